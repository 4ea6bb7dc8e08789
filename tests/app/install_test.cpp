// The tool as cmake --install puts it in place, with its prefix then moved
// elsewhere and the first one removed: it runs with the libraries and the
// data installed beside it, reaching neither the build tree's libraries nor
// the source tree's data.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tool_files.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

namespace fs = std::filesystem;
using testing::slurp;
using testing::tree;

const fs::path kExamples = fs::path(DORVANE_SOURCE_DIR) / "examples";

struct Ran {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs `args` in `workingDir`, standard output and error kept in files of
// `scratch`, with no library path from the environment.
Ran runIn(const fs::path& workingDir, std::vector<std::string> args, const fs::path& scratch) {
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

class Install : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "dorvane_install_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = fs::canonical(tmpl);  // as the tool finds its own folder
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(Install, MovedPrefixRunsAnExampleWithTheDataInstalledBesideIt) {
  const fs::path prefix = dir / "prefix";
  const Ran installed =
      runIn(dir, {DORVANE_CMAKE_COMMAND, "--install", DORVANE_BINARY_DIR, "--prefix", prefix.string()}, dir);
  ASSERT_EQ(installed.exitCode, 0) << installed.out << installed.err;

  // The usual layout: the tool, the library and the platform it needs, the
  // headers a host program includes, the flange database.
  const std::string lib = DORVANE_INSTALL_LIBDIR;
  std::vector<std::string> layout = {"bin",
                                     "bin/dorvane",
                                     "include",
                                     "include/dorvane",
                                     "include/dorvane/automation.hpp",
                                     "include/dorvane/entry.hpp",
                                     lib + "/libdorvane.so",
                                     lib + "/libdorvane_automation.so",
                                     "share",
                                     "share/dorvane",
                                     "share/dorvane/data",
                                     "share/dorvane/data/Trov"};
  for (fs::path folder = lib; !folder.empty(); folder = folder.parent_path()) layout.push_back(folder.string());
  for (const auto& file : fs::directory_iterator(fs::path(DORVANE_SOURCE_DIR) / "data" / "Trov")) {
    layout.push_back("share/dorvane/data/Trov/" + file.path().filename().string());
  }
  std::sort(layout.begin(), layout.end());
  EXPECT_EQ(tree(prefix), layout);

  // Moved: only a path relative to the tool's own folder can still lead to
  // the libraries and the data.
  const fs::path moved = dir / "moved";
  fs::copy(prefix, moved, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  fs::remove_all(prefix);
  const fs::path work = dir / "work";
  fs::create_directories(work / "examples");
  fs::copy_file(kExamples / "aes-inch.deck", work / "examples" / "aes-inch.deck");
  const std::string tool = (moved / "bin" / "dorvane").string();

  const Ran run = runIn(work, {tool, "examples/aes-inch.deck", "--results", "r.json"}, dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(testing::withoutRunDate(run.out), slurp(kExamples / "aes-inch.report"));
  EXPECT_EQ(run.err, slurp(kExamples / "aes-inch.messages"));
  EXPECT_EQ(slurp(work / "r.json"), slurp(kExamples / "aes-inch.results.json"));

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

}  // namespace
}  // namespace dorvane
