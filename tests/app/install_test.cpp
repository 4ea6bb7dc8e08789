// What cmake --install puts in place, with its prefix then moved elsewhere
// and the first one removed: the tool runs with the libraries and the data
// installed beside it, reaching neither the build tree's libraries nor the
// source tree's data, and writes its results over none of the installed
// files; a host program is built from the moved prefix alone, with
// find_package(dorvane) or with pkg-config's flags; the package, the
// libraries, the headers and the tool carry one version.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "dorvane/version.hpp"
#include "tool_files.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using testing::slurp;
using testing::tree;

const fs::path kExamples = fs::path(DORVANE_SOURCE_DIR) / "examples";
const std::string kVersion = DORVANE_VERSION;
const std::string kMajor = std::to_string(DORVANE_VERSION_MAJOR);

struct Ran {
  int exitCode = -1;
  std::string out;
  std::string err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs `args` in `workingDir`, standard output and error kept in files of
// `scratch`, with no library path and no install root from the environment,
// and the variables of `environment` set.
Ran runIn(const fs::path& workingDir, std::vector<std::string> args, const fs::path& scratch,
          const Environment& environment = {}) {
  const fs::path outPath = scratch / "stdout";
  const fs::path errPath = scratch / "stderr";
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::chdir(workingDir.c_str()) != 0) {
      ::_exit(126);
    }
    ::unsetenv("LD_LIBRARY_PATH");
    ::unsetenv("DESTDIR");
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  Ran r;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = slurp(outPath);
  r.err = slurp(errPath);
  return r;
}

// The first program of that name on PATH.
std::optional<fs::path> onPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (folder.empty()) continue;
    const fs::path candidate = fs::path(folder) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// The words of a text, split at white space.
std::vector<std::string> wordsOf(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// Whether a file is there, and when it was last written.
std::pair<bool, fs::file_time_type> stamp(const fs::path& file) {
  std::error_code ec;
  const auto written = fs::last_write_time(file, ec);
  return {!ec, ec ? fs::file_time_type{} : written};
}

class Install : public ::testing::Test {
 protected:
  fs::path dir;
  const std::string lib = DORVANE_INSTALL_LIBDIR;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "dorvane_install_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = fs::canonical(tmpl);  // as the tool finds its own folder
  }
  void TearDown() override { fs::remove_all(dir); }

  // Installs the build into `prefix` by the build's own install script, as
  // cmake --install runs it, but with the list of the installed files
  // (install_manifest.txt) written into this test's folder: in the build
  // folder that file may belong to another user (after a sudo cmake
  // --install), or the folder may be read-only.
  void install(const fs::path& prefix) {
    std::string script = slurp(fs::path(DORVANE_BINARY_DIR) / "cmake_install.cmake");
    const std::string intoBuild = "file(WRITE \"" DORVANE_BINARY_DIR "/";
    const std::string intoScratch = "file(WRITE \"" + dir.string() + "/";
    std::size_t redirected = 0;
    for (std::size_t at = script.find(intoBuild); at != std::string::npos; at = script.find(intoBuild, at + intoScratch.size())) {
      script.replace(at, intoBuild.size(), intoScratch);
      ++redirected;
    }
    ASSERT_GT(redirected, 0u) << "the install script no longer writes its manifest as this test expects";
    const fs::path copy = dir / "install.cmake";
    std::ofstream(copy, std::ios::binary) << script;
    const Ran installed =
        runIn(dir, {DORVANE_CMAKE_COMMAND, "-DCMAKE_INSTALL_PREFIX=" + prefix.string(), "-P", copy.string()}, dir);
    ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;
  }

  // Installs into a prefix, then moves it elsewhere (to `name` in this
  // test's folder), the first one removed.
  void installMoved(fs::path& moved, const std::string& name = "moved") {
    const fs::path prefix = dir / "prefix";
    ASSERT_NO_FATAL_FAILURE(install(prefix));
    moved = dir / name;
    fs::copy(prefix, moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    fs::remove_all(prefix);
  }

  // A working folder holding examples/aes-inch.deck, the path the report's
  // header names.
  fs::path workWithExample() {
    const fs::path work = dir / "work";
    fs::create_directories(work / "examples");
    fs::copy_file(kExamples / "aes-inch.deck", work / "examples" / "aes-inch.deck");
    return work;
  }
};

TEST_F(Install, MovedPrefixRunsAnExampleWithTheDataInstalledBesideIt) {
  const fs::path prefix = dir / "prefix";
  const fs::path manifest = fs::path(DORVANE_BINARY_DIR) / "install_manifest.txt";
  const auto manifestBefore = stamp(manifest);
  ASSERT_NO_FATAL_FAILURE(install(prefix));
  EXPECT_EQ(stamp(manifest), manifestBefore) << "the install wrote into the build folder";

  // The usual layout: the tool, the libraries (the shared ones by their
  // versioned names), the headers a host program includes, the CMake package
  // and the pkg-config file, the flange database, the description of the
  // deck.
  const std::string config = *DORVANE_INSTALL_CONFIG ? DORVANE_INSTALL_CONFIG : "noconfig";
  std::vector<std::string> layout = {"bin",
                                     "bin/dorvane",
                                     "include",
                                     "include/dorvane",
                                     "include/dorvane/automation.hpp",
                                     "include/dorvane/entry.hpp",
                                     "include/dorvane/host_calls.hpp",
                                     "include/dorvane/memhost.hpp",
                                     "include/dorvane/version.hpp",
                                     lib + "/cmake",
                                     lib + "/cmake/dorvane",
                                     lib + "/cmake/dorvane/dorvaneConfig.cmake",
                                     lib + "/cmake/dorvane/dorvaneConfigVersion.cmake",
                                     lib + "/cmake/dorvane/dorvaneTargets-" + config + ".cmake",
                                     lib + "/cmake/dorvane/dorvaneTargets.cmake",
                                     lib + "/libdorvane.so",
                                     lib + "/libdorvane.so." + kMajor,
                                     lib + "/libdorvane.so." + kVersion,
                                     lib + "/libdorvane_automation.so",
                                     lib + "/libdorvane_automation.so." + kMajor,
                                     lib + "/libdorvane_automation.so." + kVersion,
                                     lib + "/libdorvane_memhost.a",
                                     lib + "/pkgconfig",
                                     lib + "/pkgconfig/dorvane.pc",
                                     "share",
                                     "share/doc",
                                     "share/doc/dorvane",
                                     "share/doc/dorvane/deck.md",
                                     "share/dorvane",
                                     "share/dorvane/data",
                                     "share/dorvane/data/Trov"};
  for (fs::path folder = lib; !folder.empty(); folder = folder.parent_path()) layout.push_back(folder.string());
  for (const auto& file : fs::directory_iterator(fs::path(DORVANE_SOURCE_DIR) / "data" / "Trov")) {
    layout.push_back("share/dorvane/data/Trov/" + file.path().filename().string());
  }
  std::sort(layout.begin(), layout.end());
  EXPECT_EQ(tree(prefix), layout);
  for (const std::string name : {"libdorvane", "libdorvane_automation"}) {
    EXPECT_EQ(fs::read_symlink(prefix / lib / (name + ".so")), name + ".so." + kMajor);
    EXPECT_EQ(fs::read_symlink(prefix / lib / (name + ".so." + kMajor)), name + ".so." + kVersion);
  }
  // The version the headers, the libraries' names, dorvane.pc and the
  // tool give is one.
  EXPECT_NE(slurp(prefix / "include/dorvane/version.hpp").find("#define DORVANE_VERSION \"" + kVersion + "\"\n"),
            std::string::npos);
  EXPECT_NE(slurp(prefix / lib / "pkgconfig/dorvane.pc").find("\nVersion: " + kVersion + "\n"), std::string::npos);
  const Ran version = runIn(dir, {(prefix / "bin/dorvane").string(), "--version"}, dir);
  EXPECT_EQ(version.exitCode, 0) << version.err;
  EXPECT_EQ(version.out, "dorvane " + kVersion + "\n");

  // Moved: only a path relative to the tool's own folder can still lead to
  // the libraries and the data. The tool loads the libraries by their
  // SONAMEs: the unversioned links serve a build only.
  const fs::path moved = dir / "moved";
  fs::copy(prefix, moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  fs::remove_all(prefix);
  fs::remove(moved / lib / "libdorvane.so");
  fs::remove(moved / lib / "libdorvane_automation.so");
  const fs::path work = workWithExample();
  const std::string tool = (moved / "bin" / "dorvane").string();

  const Ran run = runIn(work, {tool, "examples/aes-inch.deck", "--results", "r.json"}, dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing::withoutRunDate(run.out), slurp(kExamples / "aes-inch.report"));
  EXPECT_EQ(run.err, slurp(kExamples / "aes-inch.messages"));
  EXPECT_EQ(slurp(work / "r.json"), slurp(kExamples / "aes-inch.results.json"));

  // The help names the description of the deck by the path where the
  // moved installation holds it, the path the results check keeps.
  const fs::path deckDocument = moved / "share/doc/dorvane/deck.md";
  const Ran help = runIn(work, {tool, "--help"}, dir);
  EXPECT_NE(help.out.find("are described in\n  " + deckDocument.string() + "\n"), std::string::npos) << help.out;
  EXPECT_EQ(slurp(deckDocument), slurp(fs::path(DORVANE_SOURCE_DIR) / "docs/deck.md"));
  const Ran keptDocument = runIn(work, {tool, "examples/aes-inch.deck", "--results", deckDocument.string()}, dir);
  EXPECT_EQ(keptDocument.err, "dorvane: cannot write results to " + deckDocument.string() +
                                  ": it is the tool's description of the deck '" + deckDocument.string() +
                                  "'; nothing was run\n");

  // The installed flange database is a file the run reads.
  const fs::path database = moved / "share/dorvane/data/Trov/150PSI.DAT";
  const std::string databaseBefore = slurp(database);
  const Ran refused = runIn(work, {tool, "examples/aes-inch.deck", "--results", database.string()}, dir);
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "dorvane: cannot write results to " + database.string() +
                             ": it is the flange database file '" + database.string() + "'; nothing was run\n");
  EXPECT_EQ(slurp(database), databaseBefore);

  // Moved to a path longer than the calculation takes for a host folder:
  // the tool says so, and runs nothing.
  const fs::path far = dir / std::string(250, 'm');
  fs::rename(moved, far);
  const Ran tooLong = runIn(work, {(far / "bin" / "dorvane").string(), "examples/aes-inch.deck"}, dir);
  fs::rename(far, moved);
  EXPECT_EQ(tooLong.exitCode, 2);
  EXPECT_EQ(tooLong.out, "");
  EXPECT_EQ(tooLong.err, "dorvane: the data folder '" + (far / "share/dorvane/data").string() +
                             "' has a longer path than the calculation takes; give it by a shorter one with "
                             "--app-dir DIR\n");

  // Without its data the tool says where it looked, and runs nothing.
  fs::remove_all(moved / "share");
  const Ran noData = runIn(work, {tool, "examples/aes-inch.deck"}, dir);
  EXPECT_EQ(noData.exitCode, 2);
  EXPECT_EQ(noData.out, "");
  EXPECT_EQ(noData.err, "dorvane: no data folder: looked for the flange database in '" + moved.string() +
                            "/share/dorvane/data/Trov/'; give the folder that holds Trov/ with --app-dir DIR\n");
}

// Built outside the project with find_package(dorvane 1.0 CONFIG REQUIRED
// COMPONENTS memhost) alone, against a moved prefix: a program that runs a
// deck through the in-memory host and a host of its own print the report
// and the messages of the installed tool. Given a folder the calculation
// would take as another, or the empty path, which names none, both refuse
// it with the one check of the installed headers, and run nothing.
TEST_F(Install, FindPackageBuildsHostProgramsAgainstAMovedPrefix) {
  fs::path moved;
  ASSERT_NO_FATAL_FAILURE(installMoved(moved));
  const fs::path build = dir / "outside";
  const Ran configured = runIn(dir,
                               {DORVANE_CMAKE_COMMAND, "-S", (kExamples / "host").string(), "-B", build.string(),
                                "-G", DORVANE_CMAKE_GENERATOR, "-DCMAKE_MAKE_PROGRAM=" DORVANE_MAKE_PROGRAM,
                                "-DCMAKE_CXX_COMPILER=" DORVANE_CXX_COMPILER,
                                "-DCMAKE_CXX_FLAGS=" DORVANE_SANITIZER_FLAGS, "-DCMAKE_PREFIX_PATH=" + moved.string()},
                               dir);
  ASSERT_EQ(configured.exitCode, 0) << configured.out << configured.err;
  const std::string found = "dorvane_DIR:PATH=" + (moved / lib / "cmake" / "dorvane").string() + "\n";
  EXPECT_NE(slurp(build / "CMakeCache.txt").find(found), std::string::npos) << "not the moved package";
  const Ran built = runIn(dir, {DORVANE_CMAKE_COMMAND, "--build", build.string(), "-j", "2"}, dir);
  ASSERT_EQ(built.exitCode, 0) << built.out << built.err;

  // The programs load the libraries by their SONAMEs too.
  fs::remove(moved / lib / "libdorvane.so");
  fs::remove(moved / lib / "libdorvane_automation.so");
  const fs::path work = workWithExample();
  const std::string data = (moved / "share" / "dorvane" / "data").string();
  const Ran tool = runIn(work, {(moved / "bin" / "dorvane").string(), "examples/aes-inch.deck"}, dir);
  ASSERT_EQ(tool.exitCode, 0) << tool.err;
  for (const char* program : {"run_deck", "own_host"}) {
    SCOPED_TRACE(program);
    const Ran run = runIn(work, {(build / program).string(), "examples/aes-inch.deck", data}, dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(testing::withoutRunDate(run.out), slurp(kExamples / "aes-inch.report"));
    EXPECT_EQ(testing::withoutRunDate(run.out), testing::withoutRunDate(tool.out));
    EXPECT_EQ(run.err, slurp(kExamples / "aes-inch.messages"));
  }

  // A folder of 253 characters holding data-10, its Trov/ empty, and the
  // data-1 lookalike with a database, which a path cut to 260 characters
  // would name.
  const std::string at = dir.string() + "/";
  ASSERT_LT(at.size(), 200u) << "the temporary folder lies too deep for this test";
  const fs::path deep = at + std::string(253 - at.size(), 'p');
  fs::create_directories(deep / "data-10" / "Trov");
  fs::create_directories(deep / "data-1");
  fs::copy(data, deep / "data-1", fs::copy_options::recursive);
  const std::string data10 = (deep / "data-10").string();
  // The empty path would send the calculation to the root's /Trov/.
  const std::pair<std::string, std::string> refused[] = {
      {data10, "its path is longer than the calculation takes (it would read '" + (deep / "data-1").string() +
                   "/Trov/'); give it by a shorter one"},
      {"", "its path is empty, which names no folder (it would read '/Trov/')"},
  };
  for (const auto& [program, says] : {std::pair<std::string, std::string>{"run_deck", "run_deck: Network::setAppDir: "},
                                      {"own_host", "own_host: "}}) {
    for (const auto& [folder, why] : refused) {
      SCOPED_TRACE(program + " '" + folder + "'");
      const Ran run = runIn(work, {(build / program).string(), "examples/aes-inch.deck", folder}, dir);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_EQ(run.out, "");  // no run, so no report from another folder's database
      EXPECT_EQ(run.err, says + "cannot use the folder '" + folder + "': " + why + "\n");
    }
  }
}

// The package meets a request for any version from the first with its
// libraries' interface up to its own, and a range that holds its own; it
// has a component for each of its targets and names one it lacks.
TEST_F(Install, PackageAnswersItsVersionsAndComponents) {
  fs::path moved;
  ASSERT_NO_FATAL_FAILURE(installMoved(moved));
  const fs::path project = dir / "probe";
  fs::create_directory(project);
  const auto configure = [&](const std::string& requests) {
    std::ofstream(project / "CMakeLists.txt")
        << "cmake_minimum_required(VERSION 3.25)\nproject(probe LANGUAGES NONE)\n" << requests;
    fs::remove_all(project / "build");
    return runIn(dir,
                 {DORVANE_CMAKE_COMMAND, "-S", project.string(), "-B", (project / "build").string(),
                  "-DCMAKE_PREFIX_PATH=" + moved.string()},
                 dir);
  };
  struct Request {
    const char* asked;  // versions, and components after COMPONENTS
    bool found;
  };
  const Request requests[] = {
      {"1.0", true},
      {"1", true},
      {DORVANE_VERSION, true},
      {"1.0 EXACT", true},
      {"0.1", true},  // the first version with these libraries' interface
      {"0.1...1.0", true},
      {"1.0...<2.0", true},
      {"0.1...<1.0", false},
      {"1.1", false},
      {"2.0", false},
      {"0.0.9", false},
      {"1.0 COMPONENTS memhost", true},
      {"COMPONENTS dorvane automation memhost", true},
      {"COMPONENTS memhost bogus", false},
      {"COMPONENTS memhost OPTIONAL_COMPONENTS bogus", true},
  };
  std::string probe;
  for (const Request& r : requests) {
    probe += "find_package(dorvane " + std::string(r.asked) + " CONFIG QUIET)\n"
             "if(dorvane_FOUND)\n  message(STATUS \"" + r.asked + ": found ${dorvane_VERSION}\")\n"
             "else()\n  message(STATUS \"" + r.asked + ": not found\")\nendif()\n";
  }
  const Ran probed = configure(probe);
  ASSERT_EQ(probed.exitCode, 0) << probed.out << probed.err;
  for (const Request& r : requests) {
    const std::string line = "-- " + std::string(r.asked) + ": " + (r.found ? "found " + kVersion : "not found") + "\n";
    EXPECT_NE(probed.out.find(line), std::string::npos) << line << probed.out;
  }

  const Ran unknown = configure("find_package(dorvane 1.0 CONFIG REQUIRED COMPONENTS memhost bogus)\n");
  EXPECT_NE(unknown.exitCode, 0);
  std::string words;  // CMake wraps its messages' lines; the words are what count
  for (const auto& word : wordsOf(unknown.err)) words += word + " ";
  EXPECT_NE(words.find("dorvane has no component bogus; its components are dorvane, automation and memhost"),
            std::string::npos)
      << unknown.err;
}

// Each installed header compiles alone as C++20, with every warning on; as
// C++17, each one that needs C++20 says so in one plain line.
TEST_F(Install, HeadersCompileAloneAndNameTheStandardTheyNeed) {
  fs::path moved;
  ASSERT_NO_FATAL_FAILURE(installMoved(moved));
  const fs::path source = dir / "header.cpp";
  for (const auto& header : fs::directory_iterator(moved / "include" / "dorvane")) {
    const std::string name = header.path().filename().string();
    SCOPED_TRACE(name);
    std::ofstream(source) << "#include <dorvane/" << name << ">\n";
    const auto compile = [&](const char* standard) {
      return runIn(dir,
                   {DORVANE_CXX_COMPILER, standard, "-Wall", "-Wextra", "-pedantic", "-Werror", "-fsyntax-only",
                    "-I" + (moved / "include").string(), source.string()},
                   dir);
    };
    const Ran cxx20 = compile("-std=c++20");
    EXPECT_EQ(cxx20.exitCode, 0) << cxx20.err;
    const Ran cxx17 = compile("-std=c++17");
    const bool plainDeclarations = name == "entry.hpp" || name == "version.hpp";
    if (plainDeclarations) {
      EXPECT_EQ(cxx17.exitCode, 0) << cxx17.err;
    } else {
      EXPECT_NE(cxx17.exitCode, 0);
      std::size_t errors = 0;
      for (std::size_t at = cxx17.err.find("error:"); at != std::string::npos; at = cxx17.err.find("error:", at + 1)) {
        ++errors;
      }
      EXPECT_EQ(errors, 1u) << cxx17.err;
      EXPECT_NE(cxx17.err.find("the dorvane headers need C++20 (-std=c++20 or later)"), std::string::npos)
          << cxx17.err;
    }
  }
}

// No results replace a file of the installation the tool runs from, by any
// path or link, whatever data folder --app-dir names: its program, its
// libraries, the in-memory host among them, its headers, its CMake package,
// its pkg-config file, its description of the deck and its flange database.
// Nor are results made anywhere inside the folders of its headers, its
// package and its description of the deck, where a new file would be taken
// up by name (the package loads every dorvaneTargets-*.cmake). Each is
// refused before the run, in one line, and the installation keeps its
// files, each with its bytes, and gains none. Beside those folders, and in
// folders of the same names elsewhere, results are written as anywhere.
TEST_F(Install, ResultsReplaceNoInstalledFile) {
  fs::path moved;
  ASSERT_NO_FATAL_FAILURE(installMoved(moved));
  const fs::path work = workWithExample();
  fs::copy(fs::path(DORVANE_SOURCE_DIR) / "data", work / "copy", fs::copy_options::recursive);
  const std::string tool = (moved / "bin" / "dorvane").string();
  fs::create_directory(moved / "include/dorvane/detail");  // a folder of a host's own among the headers
  const std::vector<std::string> installedTree = tree(moved);
  std::vector<std::pair<fs::path, std::string>> installed;
  for (const std::string& name : tree(moved)) {
    if (!fs::is_directory(fs::symlink_status(moved / name))) installed.emplace_back(moved / name, slurp(moved / name));
  }
  ASSERT_GT(installed.size(), 20u);

  // How the refusal names a file, for one of each kind.
  const auto path = [&moved](const std::string& name) { return "'" + (moved / name).string() + "'"; };
  const std::map<std::string, std::string> named = {
      {lib + "/libdorvane_memhost.a", "it is the tool's library " + path(lib + "/libdorvane_memhost.a")},
      {"include/dorvane/host_calls.hpp", "it is the tool's header " + path("include/dorvane/host_calls.hpp")},
      {lib + "/cmake/dorvane/dorvaneConfig.cmake",
       "it is the tool's CMake package file " + path(lib + "/cmake/dorvane/dorvaneConfig.cmake")},
      {lib + "/pkgconfig/dorvane.pc", "it is the tool's pkg-config file " + path(lib + "/pkgconfig/dorvane.pc")},
      {"share/doc/dorvane/deck.md",
       "it is the tool's description of the deck " + path("share/doc/dorvane/deck.md")},
      {"share/dorvane/data/Trov/300PSI.DAT",
       "it is the flange database file " + path("share/dorvane/data/Trov/300PSI.DAT")},
      {"bin/dorvane", "it is the tool's own program " + path("bin/dorvane")},
      // New files.
      {lib + "/cmake/dorvane/dorvaneTargets-zz.cmake",
       "it is in the tool's CMake package folder " + path(lib + "/cmake/dorvane")},
      {"include/dorvane/new.hpp", "it is in the tool's header folder " + path("include/dorvane")},
      {"include/dorvane/detail/new.hpp", "it is in the tool's header folder " + path("include/dorvane")},
      {"share/doc/dorvane/notes.json",
       "it is in the folder of the tool's description of the deck " + path("share/doc/dorvane")},
  };
  std::vector<std::string> targets;
  for (const auto& [file, bytes] : installed) targets.push_back(file.string());
  fs::create_symlink(moved / lib / "libdorvane_memhost.a", work / "archive");
  targets.push_back("archive");
  targets.push_back((moved / "share/dorvane/data/Trov/new.json").string());
  for (const auto& [name, refusal] : named) {
    if (!fs::exists(moved / name)) targets.push_back((moved / name).string());
  }
  // A new file through a link to the package folder, and a dangling link
  // into the header folder.
  fs::create_symlink(moved / lib / "cmake/dorvane", work / "package");
  targets.push_back("package/dorvaneTargets-zz.cmake");
  fs::create_symlink(moved / "include/dorvane/made.hpp", work / "header");
  targets.push_back("header");
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    const Ran run = runIn(work, {tool, "examples/aes-inch.deck", "--app-dir", "copy", "--results", target}, dir);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    const std::string cannot = "dorvane: cannot write results to " + target + ": it is ";
    EXPECT_EQ(run.err.rfind(cannot, 0), 0u) << run.err;
    EXPECT_TRUE(run.err.ends_with("; nothing was run\n")) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    const std::string name = fs::path(target).lexically_relative(moved).string();
    if (const auto kind = named.find(name); kind != named.end()) {
      EXPECT_EQ(run.err, "dorvane: cannot write results to " + target + ": " + kind->second + "; nothing was run\n");
    }
  }
  for (const auto& [file, bytes] : installed) EXPECT_EQ(slurp(file), bytes) << file;
  EXPECT_EQ(tree(moved), installedTree);

  // Ordinary places: the prefix itself, the folder above the description
  // of the deck, and folders named as the installation's outside it.
  const fs::path written[] = {moved / "r.json", moved / "share/doc/r.json", work / "include/dorvane/r.json",
                              work / lib / "cmake/dorvane/r.json", work / "share/doc/dorvane/r.json"};
  for (const fs::path& target : written) {
    SCOPED_TRACE(target);
    fs::create_directories(target.parent_path());
    const Ran run = runIn(work, {tool, "examples/aes-inch.deck", "--results", target.string()}, dir);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(slurp(target), slurp(kExamples / "aes-inch.results.json"));
  }
}

// pkg-config, pointed at a moved prefix whose path holds a blank, gives the
// flags that build the in-memory host's program against it, read by the
// README's lines; linked with a run path relative to its own folder and
// installed beside the tool, the program still runs when the prefix moves
// again.
TEST_F(Install, PkgConfigBuildsAHostProgramThatRunsAfterTheNextMove) {
  const auto pkgConfig = onPath("pkg-config");
  if (!pkgConfig) GTEST_SKIP() << "pkg-config is not installed";
  fs::path moved;
  ASSERT_NO_FATAL_FAILURE(installMoved(moved, "moved prefix"));
  const Environment environment = {{"PKG_CONFIG_PATH", (moved / lib / "pkgconfig").string()}};

  // pkg-config writes a blank in a path as "\ ", which the shell reads back
  // through eval: the flags become the arguments "$@", each whole.
  const std::string flagsAsArguments = "eval \"set -- $(pkg-config --cflags --libs dorvane)\"; ";
  const Ran flags = runIn(dir, {"/bin/sh", "-c", flagsAsArguments + "printf '%s\\n' \"$@\""}, dir, environment);
  ASSERT_EQ(flags.exitCode, 0) << flags.err;
  std::vector<std::string> words;
  std::istringstream lines(flags.out);
  for (std::string line; std::getline(lines, line);) words.push_back(line);
  ASSERT_EQ(words.size(), 5u) << flags.out;
  EXPECT_EQ(words[0].substr(0, 2), "-I");
  EXPECT_EQ(fs::weakly_canonical(words[0].substr(2)), moved / "include");
  EXPECT_EQ(words[1].substr(0, 2), "-L");
  EXPECT_EQ(fs::weakly_canonical(words[1].substr(2)), moved / lib);
  EXPECT_EQ(std::vector<std::string>(words.begin() + 2, words.end()),
            (std::vector<std::string>{"-ldorvane_memhost", "-ldorvane", "-ldorvane_automation"}));
  const Ran version = runIn(dir, {pkgConfig->string(), "--modversion", "dorvane"}, dir, environment);
  EXPECT_EQ(version.out, kVersion + "\n") << version.err;

  const fs::path program = moved / "bin" / "run_deck";
  const Ran compiled =
      runIn(dir,
            {"/bin/sh", "-c",
             flagsAsArguments + "\"$CXX\" -std=c++20 $SANITIZE \"$SOURCE\" \"$@\" -Wl,-rpath,'$ORIGIN/../" + lib +
                 "' -o \"$PROGRAM\""},
            dir,
            {environment.front(),
             {"CXX", DORVANE_CXX_COMPILER},
             {"SANITIZE", DORVANE_SANITIZER_FLAGS},
             {"SOURCE", (kExamples / "host" / "run_deck.cpp").string()},
             {"PROGRAM", program.string()}});
  ASSERT_EQ(compiled.exitCode, 0) << compiled.out << compiled.err;

  const fs::path again = dir / "moved again";
  fs::rename(moved, again);
  const fs::path work = workWithExample();
  const Ran run = runIn(work,
                        {(again / "bin" / "run_deck").string(), "examples/aes-inch.deck",
                         (again / "share" / "dorvane" / "data").string()},
                        dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing::withoutRunDate(run.out), slurp(kExamples / "aes-inch.report"));
  EXPECT_EQ(run.err, slurp(kExamples / "aes-inch.messages"));
}

}  // namespace
}  // namespace dorvane
