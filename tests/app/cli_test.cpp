#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_run.hpp"
#include "dorvane/version.hpp"
#include "results_file.hpp"
#include "tool_files.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome runCli(std::vector<std::string> args) {
  args.insert(args.begin(), "dorvane");
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  std::ostringstream out, err;
  const int status = cli::run(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

const std::string kExample = std::string(DORVANE_SOURCE_DIR) + "/examples/aes-inch.deck";

TEST(Cli, RunsTheExampleDeckAndWritesResults) {
  auto r = runCli({kExample, "--results", "-", "--property", "2529=0", "--property", "1625=0"});
  EXPECT_EQ(r.status, cli::kExitFinished) << r.err;
  const auto json = nlohmann::json::parse(r.out.substr(r.out.find('{')));
  EXPECT_EQ(json["RUNSTAT"], 2);
  EXPECT_EQ(json["status"], 1);
  bool overallLength = false;
  for (const auto& p : json["properties"]) {
    if (p["key"] == 2550) overallLength = true;
  }
  EXPECT_TRUE(overallLength);
}

TEST(Cli, HelpListsTheExitStatuses) {
  const auto r = runCli({"--help"});
  EXPECT_EQ(r.status, cli::kExitFinished);
  EXPECT_NE(r.out.find("\n  --version "), std::string::npos) << r.out;
  const auto statuses = r.out.find("Exit status:\n");
  ASSERT_NE(statuses, std::string::npos) << r.out;
  for (const char* status :
       {"\n  0  the run finished", "\n  1  the run stopped on a fatal error", "\n  2  a usage error"}) {
    EXPECT_NE(r.out.find(status, statuses), std::string::npos) << status;
  }
}

// --version prints the version of the headers and libraries the tool was
// built with, and runs nothing, with or without a deck.
TEST(Cli, VersionIsPrintedAlone) {
  for (const auto& args : {std::vector<std::string>{"--version"}, std::vector<std::string>{kExample, "--version"}}) {
    const auto r = runCli(args);
    EXPECT_EQ(r.status, cli::kExitFinished) << r.err;
    EXPECT_EQ(r.out, "dorvane " DORVANE_VERSION "\n");
    EXPECT_EQ(r.err, "");
  }
}

TEST(Cli, UsageErrorsGiveOneLineAndStatusTwo) {
  const auto dir = std::filesystem::temp_directory_path();
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{}, "DECK"},
      {{"/nonexistent/deck.txt"}, "cannot read deck"},
      {{dir.string()}, "is a directory"},
      {{kExample, "--property", "1625"}, "KEY[:QUALIFIER]=VALUE"},
      {{kExample, "--bogus"}, "--bogus"},
  };
  for (const auto& c : cases) {
    auto r = runCli(c.args);
    EXPECT_EQ(r.status, cli::kExitUsage) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// Each --property takes one preset, so the deck may stand before, between
// or after the options: every order runs as the deck given first does. A
// second value after one --property is refused, not taken as a preset.
TEST(Cli, EachPropertyTakesOnePresetSoTheDeckMayStandAnywhere) {
  const auto reference = runCli({kExample, "--property", "2529=90", "--property", "1625=0", "--results", "-"});
  ASSERT_EQ(reference.status, cli::kExitFinished) << reference.err;
  // The presets reach the run: its results differ from the deck's alone.
  EXPECT_NE(testing::withoutRunDate(runCli({kExample, "--results", "-"}).out),
            testing::withoutRunDate(reference.out));
  const std::vector<std::string> orders[] = {
      {"--property", "2529=90", kExample, "--property", "1625=0", "--results", "-"},
      {"--property", "2529=90", "--property", "1625=0", kExample, "--results", "-"},
      {"--property", "2529=90", "--property", "1625=0", "--results", "-", kExample},
      {"--results", "-", "--property=2529=90", kExample, "--property=1625=0"},
  };
  for (const auto& args : orders) {
    const auto r = runCli(args);
    EXPECT_EQ(r.status, cli::kExitFinished) << r.err;
    EXPECT_EQ(testing::withoutRunDate(r.out), testing::withoutRunDate(reference.out));
    EXPECT_EQ(r.err, reference.err);
  }
  const auto second = runCli({kExample, "--property", "2529=90", "1625=0"});
  EXPECT_EQ(second.status, cli::kExitUsage);
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(second.err, "dorvane: The following argument was not expected: 1625=0 (try --help)\n");
}

// Decks and folders a new user may hand over by mistake: the run stops with
// the calculation's own fatal messages and status 1, never a crash.
TEST(Cli, BadDecksAndFoldersStopWithTheirMessages) {
  const auto dir = std::filesystem::temp_directory_path();
  const auto empty = dir / "dorvane_empty.deck";
  const auto binary = dir / "dorvane_binary.deck";
  const auto noDatabase = dir / "dorvane_no_database";  // a data folder whose Trov/ holds no database files
  std::filesystem::create_directories(noDatabase / "Trov");
  {
    std::ofstream(empty, std::ios::binary);
    std::ofstream b(binary, std::ios::binary);
    for (int i = 0; i < 512; ++i) b.put(static_cast<char>((i * 37 + 11) % 256));
  }
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{empty.string()}, "ERROR 15003: "},
      {{binary.string()}, "ERROR 150"},
      {{kExample, "--app-dir", noDatabase.string()}, "ERROR 15015: "},
  };
  for (const auto& c : cases) {
    auto r = runCli(c.args);
    EXPECT_EQ(r.status, cli::kExitFatal) << r.err;
    EXPECT_EQ(r.err.rfind(c.says, 0), 0u) << r.err;
  }
  std::filesystem::remove(empty);
  std::filesystem::remove(binary);
  std::filesystem::remove_all(noDatabase);
}

TEST(Cli, CarriageReturnsAreDropped) {
  const auto path = std::filesystem::temp_directory_path() / "dorvane_crlf.deck";
  {
    std::ofstream f(path, std::ios::binary);
    std::ifstream deck(kExample);
    for (std::string line; std::getline(deck, line);) f << line << "\r\n";
  }
  const auto data = std::string(DORVANE_SOURCE_DIR) + "/data";
  auto withCr = runCli({path.string(), "--app-dir", data});
  auto plain = runCli({kExample, "--app-dir", data});
  EXPECT_EQ(withCr.status, cli::kExitFinished) << withCr.err;
  EXPECT_EQ(withCr.err, plain.err);
  EXPECT_GT(withCr.out.size(), 1000u);
  std::filesystem::remove(path);
}

// A block device or a socket is refused by its type alone, whatever path
// names it; a character device (/dev/null, a terminal) and a named pipe
// are written in place, and a regular file replaced.
TEST(Cli, ResultsTargetsRefusedByTheirType) {
  struct Case {
    mode_t type;
    const char* refusal;
  };
  const Case cases[] = {
      {S_IFBLK, "it is a block device"}, {S_IFSOCK, "it is a socket"}, {S_IFCHR, nullptr},
      {S_IFIFO, nullptr},                {S_IFREG, nullptr},
  };
  for (const auto& c : cases) {
    const char* refusal = cli::refusedFileType(c.type | 0644);
    EXPECT_STREQ(refusal, c.refusal) << std::oct << c.type;
  }
}

void noticeSignal(int) {}

// While the results are written, SIGINT, SIGTERM and SIGHUP have the tool's
// own handler, except a signal ignored before, which stays ignored; the
// handlers found are given back after the write, so that a program running
// the tool's code keeps its own.
TEST(Cli, ResultsWriteHandlesInterruptsOnlyWhileItWrites) {
  const auto results = std::filesystem::temp_directory_path() / "dorvane_handlers.json";
  struct sigaction own {};
  own.sa_handler = &noticeSignal;
  struct sigaction ignored {};
  ignored.sa_handler = SIG_IGN;
  struct sigaction before[3] {};  // SIGINT, SIGHUP, SIGTERM
  ::sigaction(SIGINT, &own, &before[0]);
  ::sigaction(SIGHUP, &ignored, &before[1]);
  ::sigaction(SIGTERM, nullptr, &before[2]);

  struct sigaction during[3] {};
  cli::RunHooks hooks;
  hooks.beforeResultsRename = [&](const std::string&) {
    ::sigaction(SIGINT, nullptr, &during[0]);
    ::sigaction(SIGHUP, nullptr, &during[1]);
    ::sigaction(SIGTERM, nullptr, &during[2]);
  };
  const std::string resultsPath = results.string();
  const char* argv[] = {"dorvane", kExample.c_str(), "--results", resultsPath.c_str()};
  std::ostringstream out, err;
  const int status = cli::run(4, argv, out, err, hooks);

  struct sigaction after[3] {};
  ::sigaction(SIGINT, &before[0], &after[0]);
  ::sigaction(SIGHUP, &before[1], &after[1]);
  ::sigaction(SIGTERM, nullptr, &after[2]);
  EXPECT_EQ(status, cli::kExitFinished) << err.str();
  EXPECT_TRUE(std::filesystem::is_regular_file(results));
  std::filesystem::remove(results);

  EXPECT_NE(during[0].sa_handler, &noticeSignal);
  EXPECT_EQ(during[1].sa_handler, SIG_IGN);
  EXPECT_NE(during[2].sa_handler, before[2].sa_handler);
  EXPECT_EQ(after[0].sa_handler, &noticeSignal);
  EXPECT_EQ(after[1].sa_handler, SIG_IGN);
  EXPECT_EQ(after[2].sa_handler, before[2].sa_handler);
}

// ---------------------------------------------------------------------------
// The built tool as a user runs it: its own process, with its standard
// streams, signals and limits set as the shell would set them.

namespace fs = std::filesystem;
using testing::slurp;
using testing::tree;

struct ToolOptions {
  std::string stdoutPath = {};        // empty: captured
  std::string stderrPath = {};        // empty: captured
  bool stdoutClosedPipe = false;      // a pipe whose reading end is already closed
  bool stderrClosedPipe = false;      // the same for standard error
  bool pipeSignalIgnored = true;      // the tool starts with SIGPIPE ignored (else at its default)
  bool stdoutPipe = false;            // a pipe that this test reads
  rlim_t fileSizeLimit = RLIM_INFINITY;
  std::string workingDir = {};        // empty: this process's; reached a name at a time
  bool newSession = false;            // a session of its own, without a controlling terminal
  uid_t user = 0;                     // 0: this process's; else run as that user and group
  std::string program = {};           // empty: the built tool; else this one, from the working folder
  std::string libraryPath = {};       // LD_LIBRARY_PATH, when given
  bool workingDirDeleted = false;     // the working folder (a short path) removed once the tool is in it
};

// The tool run as another user could not reach its program, deck or data.
constexpr int kCannotRunAsUser = 125;

struct ToolRun {
  int exitCode = -1;  // -1 when a signal ended the tool
  int signal = 0;
  std::string out;
  std::string err;
  double seconds = 0.0;
  long maxResidentKb = 0;
};

// Reads what is waiting in a non-blocking pipe.
void drain(int fd, std::string& into) {
  char buffer[4096];
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    into.append(buffer, static_cast<std::size_t>(n));
  }
}

// Changes to `path` a name at a time, so that a folder deeper than a path
// can reach is reached too.
bool changeDirectory(const fs::path& path) {
  for (const auto& name : path) {
    if (!name.empty() && ::chdir(name.c_str()) != 0) return false;
  }
  return true;
}

// Waits for a child started at `start`, reading `pipe` meanwhile into the
// run's output; gives up (and fails) after 20 seconds.
ToolRun waitFor(pid_t pid, std::chrono::steady_clock::time_point start, int pipe = -1) {
  ToolRun r;
  int status = 0;
  rusage usage{};
  for (;;) {
    drain(pipe, r.out);
    const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
      ::kill(pid, SIGKILL);
      ::wait4(pid, &status, 0, &usage);
      ADD_FAILURE() << "the tool did not end within 20 s";
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  drain(pipe, r.out);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  r.maxResidentKb = usage.ru_maxrss;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

class ToolTest : public ::testing::Test {
 protected:
  fs::path dir;

  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "dorvane_cli_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Runs the built tool with `args`; gives up (and fails) after 20 seconds.
  ToolRun run(const std::vector<std::string>& args, const ToolOptions& options = {}) {
    const std::string outPath = options.stdoutPath.empty() ? (dir / ".stdout").string() : options.stdoutPath;
    const std::string errPath = options.stderrPath.empty() ? (dir / ".stderr").string() : options.stderrPath;
    std::vector<std::string> all = {options.program.empty() ? std::string(DORVANE_CLI) : options.program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int pipeEnds[2] = {-1, -1};
    if (options.stdoutClosedPipe || options.stdoutPipe) {
      EXPECT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    }
    if (options.stdoutClosedPipe) ::close(pipeEnds[0]);
    int errPipeEnds[2] = {-1, -1};
    if (options.stderrClosedPipe) {
      EXPECT_EQ(::pipe2(errPipeEnds, O_CLOEXEC), 0);
      ::close(errPipeEnds[0]);
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      const bool piped = options.stdoutClosedPipe || options.stdoutPipe;
      const int out = piped ? pipeEnds[1] : ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = options.stderrClosedPipe ? errPipeEnds[1]
                                               : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) ::_exit(126);
      // The harder cases for the tool: a parent that ignores a closed pipe,
      // and a file-size limit that does not kill.
      ::signal(SIGPIPE, options.pipeSignalIgnored ? SIG_IGN : SIG_DFL);
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
      if (options.newSession && ::setsid() < 0) ::_exit(126);
      if (!options.workingDir.empty() && !changeDirectory(options.workingDir)) ::_exit(126);
      if (options.workingDirDeleted && ::rmdir(options.workingDir.c_str()) != 0) ::_exit(126);
      if (!options.libraryPath.empty() && ::setenv("LD_LIBRARY_PATH", options.libraryPath.c_str(), 1) != 0) {
        ::_exit(126);
      }
      if (options.user != 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(options.user) != 0 || ::setuid(options.user) != 0 ||
            ::access(argv[0], X_OK) != 0 || ::access(kExample.c_str(), R_OK) != 0 ||
            ::access((std::string(DORVANE_SOURCE_DIR) + "/data/Trov").c_str(), X_OK) != 0) {
          ::_exit(kCannotRunAsUser);
        }
      }
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (options.stdoutClosedPipe || options.stdoutPipe) ::close(pipeEnds[1]);
    if (options.stderrClosedPipe) ::close(errPipeEnds[1]);
    if (options.stdoutPipe) ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    ToolRun r = waitFor(pid, start, options.stdoutPipe ? pipeEnds[0] : -1);
    if (options.stdoutPipe) ::close(pipeEnds[0]);
    if (options.stdoutPath.empty() && !options.stdoutClosedPipe && !options.stdoutPipe) r.out = slurp(outPath);
    if (options.stderrPath.empty() && !options.stderrClosedPipe) r.err = slurp(errPath);
    fs::remove(dir / ".stdout");
    fs::remove(dir / ".stderr");
    return r;
  }

  // Runs the tool's code in a child of this process, in `workingDir`, and
  // raises `signal` in it at the most exposed moment of a results write:
  // the whole results are in the temporary file, not yet renamed. The child
  // exits with 3 if the temporary file is not complete JSON then, and with
  // 4 if the signal did not end it; its output is not kept. With `ignored`
  // the child starts with the signal ignored, and the write goes on.
  ToolRun runInterrupted(const std::vector<std::string>& args, const fs::path& workingDir, int signal,
                         bool ignored = false) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
      // Whatever this test process was started with (nohup ignores SIGHUP,
      // a background job SIGINT and SIGQUIT), the tool starts with the
      // default action, nothing blocked, and leaves no core file.
      for (const int s : {SIGINT, SIGTERM, SIGHUP, signal}) ::signal(s, SIG_DFL);
      if (ignored) ::signal(signal, SIG_IGN);
      sigset_t none;
      ::sigemptyset(&none);
      ::sigprocmask(SIG_SETMASK, &none, nullptr);
      const rlimit noCore{0, 0};
      ::setrlimit(RLIMIT_CORE, &noCore);
      if (::chdir(workingDir.c_str()) != 0) ::_exit(126);
      cli::RunHooks hooks;
      hooks.beforeResultsRename = [signal, ignored](const std::string& temporary) {
        if (!nlohmann::json::accept(slurp(temporary))) ::_exit(3);
        ::raise(signal);
        if (!ignored) ::_exit(4);
      };
      std::vector<const char*> argv = {"dorvane"};
      for (const auto& a : args) argv.push_back(a.c_str());
      std::ostringstream out, err;
      ::_exit(cli::run(static_cast<int>(argv.size()), argv.data(), out, err, hooks));
    }
    return waitFor(pid, start);
  }
};

std::size_t lineCount(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// Every preset the calculation could misread is refused before anything
// runs; the message names the preset and what is accepted.
TEST_F(ToolTest, RefusesPresetsTheCalculationWouldMisread) {
  struct Case {
    const char* preset;
    const char* says;
  };
  const Case cases[] = {
      {"2529:x=90", "reads key 2529 only with the empty qualifier"},
      {"1502:0,Front=15", "only with the qualifier '0,Rear'"},
      {"1625:=6", "only with the qualifier '0'"},
      {"1533:0=3", "only with the qualifier '0,ShellInlet'"},
      {"11550:0,0=1", "only with the qualifier '0'"},
      {"2529=0x10", "not a plain decimal number"},
      {"2529= 90", "not a plain decimal number"},
      {"2529=90 ", "not a plain decimal number"},
      {"2529=inf", "not a plain decimal number"},
      {"2529=nan", "not a plain decimal number"},
      {"2529=.5", "not a plain decimal number"},
      {"2529=5.", "not a plain decimal number"},
      {"2529=1e", "not a plain decimal number"},
      {"2529=", "not a plain decimal number"},
      {"2529=1e999", "out of range"},
      {"1625=1.5", "whole number from -32768 to 32767"},
      {"1625=6.0", "whole number from -32768 to 32767"},
      {"1625=1e1", "whole number from -32768 to 32767"},
      {"1300=32768", "whole number from -32768 to 32767"},
      {"1502=-32769", "whole number from -32768 to 32767"},
      {"11550=-1", "whole number of supports from 0 to 100"},
      {"11550=101", "whole number of supports from 0 to 100"},
      {"999=1", "not one the calculation reads"},
      {"-1=1", "key -1 is not one the calculation reads"},
      {"-2529=90", "key -2529 is not one the calculation reads"},
      {"-=1", "key '-' is not a number"},
      {"+=1", "key '+' is not a number"},
      {"+-2529=90", "key '+-2529' is not a number"},
      {"+999=1", "key +999 is not one the calculation reads"},
      {"+2529:x=90", "reads key +2529 only with the empty qualifier"},
      {" 2529=90", "key ' 2529' is not a number"},
      {"abc=1", "key 'abc' is not a number"},
  };
  for (const auto& c : cases) {
    const auto r = run({kExample, "--property", c.preset});
    EXPECT_EQ(r.exitCode, cli::kExitUsage) << c.preset;
    EXPECT_EQ(r.out, "") << c.preset;  // nothing was run
    EXPECT_EQ(lineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find(std::string("'") + c.preset + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

TEST_F(ToolTest, AcceptsPlainPresetsWithTheirOwnQualifier) {
  for (const char* preset : {"2529=-90.0e0", "2529:=1.5E+1", "+2529=1", "1502:0,Rear=15", "1625=+0", "1300=-32768",
                             "11550:0=0", "11550=100", "+11550:0=+2"}) {
    const auto r = run({kExample, "--property", preset});
    EXPECT_EQ(r.exitCode, cli::kExitFinished) << preset << ": " << r.err;
    EXPECT_GT(r.out.size(), 1000u) << preset;
  }
}

// A data folder given with --app-dir is checked before the run as the
// installed one is: it must be a folder by the very path given, one the
// calculation takes as given, and one that holds the flange database folder
// Trov/. The calculation takes a folder's path up to 260 characters and
// drops the blanks at its end, so it would read the database of another
// folder: a "data-10" cut to its "data-1" lookalike beside it, "data   "
// read as "data".
TEST_F(ToolTest, DataFolderIsUsedExactlyAsGiven) {
  const fs::path source = fs::path(DORVANE_SOURCE_DIR) / "data";
  const auto withDatabase = [&source](const fs::path& folder) {
    fs::create_directories(folder);
    fs::copy(source / "Trov", folder / "Trov", fs::copy_options::recursive);
  };
  withDatabase(dir / "data");
  withDatabase(dir / "blank   ");  // a folder whose name ends in blanks
  withDatabase(dir / "back\\");
  std::ofstream(dir / "file") << "x";
  fs::create_directory(dir / "empty");
  fs::create_directory(dir / "trov-file");
  std::ofstream(dir / "trov-file" / "Trov") << "x";

  // A folder of 253 characters holding data-10 (its Trov/ empty) and the
  // data-1 lookalike with a database; and a path of exactly 260.
  const std::string at = dir.string() + "/";
  ASSERT_LT(at.size(), 200u) << "the temporary folder lies too deep for this test";
  const fs::path deep = at + std::string(253 - at.size(), 'p');
  fs::create_directories(deep / "data-10" / "Trov");
  withDatabase(deep / "data-1");
  const std::string data10 = (deep / "data-10").string();
  ASSERT_EQ(data10.size(), 261u);
  const fs::path longest = at + std::string(260 - at.size(), 'q');
  withDatabase(longest);
  ASSERT_EQ(longest.string().size(), 260u);

  struct Case {
    std::string appDir;
    int exitCode;
    std::string says;  // the line on standard error of a refusal
  };
  const std::string cannot = "dorvane: cannot use the data folder ";
  const Case cases[] = {
      {data10, cli::kExitUsage,
       cannot + "'" + data10 + "': its path is longer than the calculation takes (it would read '" +
           data10.substr(0, 260) + "/Trov/'); give it by a shorter one\n"},
      {"data   ", cli::kExitUsage, cannot + "'data   ': No such file or directory\n"},
      {"data   /", cli::kExitUsage, cannot + "'data   /': No such file or directory\n"},
      {"no-such-folder", cli::kExitUsage, cannot + "'no-such-folder': No such file or directory\n"},
      {"", cli::kExitUsage, cannot + "'': No such file or directory\n"},
      {"file", cli::kExitUsage, cannot + "'file': Not a directory\n"},
      {"file/", cli::kExitUsage, cannot + "'file/': Not a directory\n"},
      // Folders that are there, yet not the folders the calculation reads.
      {"blank   ", cli::kExitUsage,
       cannot + "'blank   ': the calculation drops the blanks at the end of its path (it would read 'blank/Trov/')\n"},
      {"back\\", cli::kExitUsage,
       cannot + "'back\\': the calculation drops a final backslash from its path (it would read 'back/Trov/')\n"},
      // Folders without their flange database folder.
      {"empty", cli::kExitUsage, cannot + "'empty': it holds no flange database folder (looked for 'empty/Trov/')\n"},
      {"empty/", cli::kExitUsage, cannot + "'empty/': it holds no flange database folder (looked for 'empty/Trov/')\n"},
      {".", cli::kExitUsage, cannot + "'.': it holds no flange database folder (looked for './Trov/')\n"},
      {"trov-file", cli::kExitUsage,
       cannot + "'trov-file': it holds no flange database folder (looked for 'trov-file/Trov/')\n"},
      // Folders the calculation takes as given.
      {source.string(), cli::kExitFinished, ""},
      {"data", cli::kExitFinished, ""},
      {"data/", cli::kExitFinished, ""},
      {"./data//", cli::kExitFinished, ""},
      {longest.string(), cli::kExitFinished, ""},
      {longest.string() + "/", cli::kExitFinished, ""},
  };
  const auto reference = run({kExample, "--app-dir", source.string()});
  ASSERT_EQ(reference.exitCode, cli::kExitFinished) << reference.err;
  for (const auto& c : cases) {
    SCOPED_TRACE("--app-dir '" + c.appDir + "'");
    const auto r = run({kExample, "--app-dir", c.appDir}, {.workingDir = dir.string()});
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    if (c.exitCode == cli::kExitUsage) {
      EXPECT_EQ(r.out, "");  // nothing was run
      EXPECT_EQ(r.err, c.says);
    } else {
      EXPECT_EQ(testing::withoutRunDate(r.out), testing::withoutRunDate(reference.out));
      EXPECT_EQ(r.err, reference.err);
    }
  }
}

// The help names the description of the deck by the path the tool keeps
// from its results: for a tool run from its build tree, the source tree's
// docs/deck.md.
TEST_F(ToolTest, HelpNamesTheSourceTreesDeckDescription) {
  const auto r = run({"--help"});
  EXPECT_EQ(r.exitCode, cli::kExitFinished) << r.err;
  const fs::path document = fs::path(DORVANE_SOURCE_DIR) / "docs/deck.md";
  EXPECT_NE(r.out.find("are described in\n  " + document.string() + "\n"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_regular_file(document));
}

// The tool stops reading at 1 MiB or 1000 lines: a deck of exactly either
// limit runs, one byte or one line more is refused at once, without holding
// the rest of the file; an endless device ends the same way.
TEST_F(ToolTest, DeckFilesBeyondTheLimitAreRefusedFast) {
  const std::string deck = slurp(kExample);
  const std::size_t deckLines = lineCount(deck);
  ASSERT_EQ(deck.back(), '\n');
  const auto write = [&](const std::string& name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
    return (dir / name).string();
  };
  const std::string thousandLines = write("1000-lines.deck", deck + std::string(1000 - deckLines, '\n'));
  const std::string lineTooMany = write("1001-lines.deck", deck + std::string(1001 - deckLines, '\n'));
  const std::string lastLineUnended = write("1001-unended.deck", deck + std::string(1000 - deckLines, '\n') + "x");
  // One long blank line after the closing card fills the deck to the byte.
  const std::string oneMiB = write("1MiB.deck", deck + std::string(1048576 - deck.size() - 1, ' ') + "\n");
  const std::string byteTooMany = write("1MiB+1.deck", deck + std::string(1048576 - deck.size(), ' ') + "\n");
  // A valid deck followed by 200 MB (a sparse file: zero bytes, no line end).
  const std::string huge = write("200MB.deck", deck);
  fs::resize_file(huge, 200'000'000);

  struct Case {
    std::string path;
    int exitCode;
    const char* says;
  };
  const Case cases[] = {
      {thousandLines, cli::kExitFinished, ""},
      {oneMiB, cli::kExitFinished, ""},
      {lineTooMany, cli::kExitUsage, "is over the limit of 1000 lines; nothing was run"},
      {lastLineUnended, cli::kExitUsage, "is over the limit of 1000 lines; nothing was run"},
      {byteTooMany, cli::kExitUsage, "is over the limit of 1 MiB (1048576 bytes); nothing was run"},
      {huge, cli::kExitUsage, "is over the limit of 1 MiB (1048576 bytes); nothing was run"},
      {"/dev/zero", cli::kExitUsage, "is over the limit of 1 MiB (1048576 bytes); nothing was run"},
  };
  // The peak memory of a child counts what it shared with this test process
  // before it started the tool; a run that reads no deck at all (a refused
  // preset) gives the level to compare with.
  const long baselineKb = run({kExample, "--property", "999=1"}).maxResidentKb;
  for (const auto& c : cases) {
    const auto r = run({c.path});
    EXPECT_EQ(r.exitCode, c.exitCode) << c.path << ": " << r.err;
    if (c.exitCode == cli::kExitUsage) {
      EXPECT_EQ(r.err, "dorvane: deck '" + c.path + "' " + c.says + "\n");
      EXPECT_EQ(r.out, "");
      EXPECT_LT(r.seconds, 1.0) << c.path;
      EXPECT_LT(r.maxResidentKb, baselineKb + 16 * 1024) << c.path;  // far below the 200 MB of the file
    } else {
      EXPECT_EQ(r.err, "");
      EXPECT_GT(r.out.size(), 1000u);
    }
  }
}

// A deck line with more than blanks past column 512 is refused by the run
// itself, as through any host: status 1, the report's error block and
// message 15035 naming the line and its length. The example's card 220
// with its coupling diameter 1.75 padded with zeros across column 512, and
// its twins that run as the example: the value ending in column 512, and
// the card followed by blanks.
TEST_F(ToolTest, DeckLinePastColumn512StopsTheRun) {
  const std::string deck = slurp(kExample);
  const std::string card = "220,0.75,0,0.083,380,0,1.75";
  ASSERT_NE(deck.find("\n" + card + "\n"), std::string::npos);
  const auto zerosBefore175 = [&card](std::size_t end) {
    return card.substr(0, card.size() - 4) + std::string(end - card.size(), '0') + "1.75";
  };
  struct Case {
    std::string name;
    std::string card;
    bool refused;
  };
  const Case cases[] = {
      {"plain", card, false},
      {"crossing", zerosBefore175(513), true},
      {"ending-in-512", zerosBefore175(512), false},
      {"blank-padded", card + std::string(600, ' '), false},
  };
  ToolRun plain;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each deck under the same name in a folder of its own, which the run
    // works in, so that the report's header names the same input file.
    std::string text = deck;
    text.replace(text.find(card), card.size(), c.card);
    fs::create_directory(dir / c.name);
    std::ofstream(dir / c.name / "e.deck", std::ios::binary) << text;
    const auto r = run({"e.deck"}, {.workingDir = (dir / c.name).string()});
    if (c.name == "plain") {
      ASSERT_EQ(r.exitCode, cli::kExitFinished) << r.err;
      plain = r;
    } else if (c.refused) {
      EXPECT_EQ(r.exitCode, cli::kExitFatal);
      EXPECT_EQ(r.err,
                "ERROR 15035: Error processing Dorvane input. Deck line 11 is 513 characters long and not blank "
                "past column 512; at most 512 characters of a line are read.\n");
      EXPECT_EQ(r.out, " " + std::string(79, '-') +
                           "\n ERROR: DECK LINE 11 IS 513 CHARACTERS LONG, NOT BLANK PAST COLUMN 512\n"
                           " -----  AT MOST 512 CHARACTERS OF A LINE ARE READ (ROUTINE PUTIN)\n"
                           "        ********** EXECUTION TERMINATED **********\n");
    } else {
      EXPECT_EQ(r.exitCode, cli::kExitFinished) << r.err;
      EXPECT_EQ(testing::withoutRunDate(r.out), testing::withoutRunDate(plain.out));
      EXPECT_EQ(r.err, plain.err);
    }
  }
}

// A results file is written whole or not at all: the old file stays as it
// was when the write fails, and no temporary file is left behind.
TEST_F(ToolTest, FailedResultsWriteLeavesTheOldFileWhole) {
  const fs::path results = dir / "results.json";
  const std::string old = "{\"status\": 1}\n";
  std::ofstream(results, std::ios::binary) << old;
  ToolOptions limited;
  limited.stdoutPath = "/dev/null";
  limited.fileSizeLimit = 4096;  // the results of the example take about 8 kB
  const auto r = run({kExample, "--results", results.string()}, limited);
  EXPECT_EQ(r.exitCode, cli::kExitUsage);
  EXPECT_EQ(r.err, "dorvane: cannot write results to " + results.string() + ": File too large\n");
  EXPECT_EQ(slurp(results), old);
  EXPECT_TRUE(nlohmann::json::accept(slurp(results)));
  EXPECT_EQ(entries(), std::vector<std::string>{"results.json"});
}

TEST_F(ToolTest, ResultsReplaceTheOldFileAndKeepItsPermissions) {
  const fs::path results = dir / "results.json";
  std::ofstream(results, std::ios::binary) << "old";
  fs::permissions(results, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // A fatal run still hands over what it produced, with its own status.
  const auto r = run({std::string(DORVANE_SOURCE_DIR) + "/examples/fatal-diameter.deck", "--results",
                      results.string()});
  EXPECT_EQ(r.exitCode, cli::kExitFatal) << r.err;
  const auto json = nlohmann::json::parse(slurp(results));
  EXPECT_EQ(json["status"], 5);
  EXPECT_EQ(fs::status(results).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(entries(), std::vector<std::string>{"results.json"});
}

// The results target is checked before the run: a target that cannot be
// written ends the tool before it runs anything.
TEST_F(ToolTest, ResultsTargetIsCheckedBeforeTheRun) {
  std::ofstream(dir / "plain-file") << "x";
  struct Case {
    std::string target;
    const char* reason;
  };
  const Case cases[] = {
      {(dir / "no-such-folder" / "results.json").string(), "No such file or directory"},
      {(dir / "plain-file" / "results.json").string(), "Not a directory"},
      {dir.string(), "Is a directory"},
      {"", "No such file or directory"},
  };
  for (const auto& c : cases) {
    const auto r = run({kExample, "--results", c.target});
    EXPECT_EQ(r.exitCode, cli::kExitUsage) << c.target;
    EXPECT_EQ(r.out, "") << c.target;  // no report: nothing was run
    EXPECT_EQ(r.err, "dorvane: cannot write results to " + c.target + ": " + c.reason + "\n");
  }
  EXPECT_EQ(entries(), std::vector<std::string>{"plain-file"});
}

// A working folder deleted under the tool still opens, but takes no new
// file: results named in it are refused before the run, with one line and no
// report. Results elsewhere, or on standard output, are written as ever.
TEST_F(ToolTest, ResultsInADeletedWorkingFolderAreRefusedBeforeTheRun) {
  const fs::path gone = dir / "gone";
  struct Case {
    std::string target;
    int exitCode;
    std::string says;  // the whole of standard error
  };
  const std::string refusal = "its folder has been deleted; nothing was run\n";
  const Case cases[] = {
      {"r.json", cli::kExitUsage, "dorvane: cannot write results to r.json: " + refusal},
      {"/proc/self/cwd/r.json", cli::kExitUsage, "dorvane: cannot write results to /proc/self/cwd/r.json: " + refusal},
      {(dir / "r.json").string(), cli::kExitFinished, ""},
      {"-", cli::kExitFinished, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    fs::create_directory(gone);
    const auto r = run({kExample, "--results", c.target}, {.workingDir = gone.string(), .workingDirDeleted = true});
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.err, c.says);
    if (c.exitCode == cli::kExitUsage) {
      EXPECT_EQ(r.out, "");  // nothing was run
    } else {
      EXPECT_NE(r.out.find("TEMA SPECIFICATIONS"), std::string::npos);
    }
  }
  EXPECT_TRUE(nlohmann::json::accept(slurp(dir / "r.json")));
}

TEST_F(ToolTest, FullDeviceGivesStatusTwo) {
  ToolOptions reportFull;
  reportFull.stdoutPath = "/dev/full";
  auto r = run({kExample}, reportFull);
  EXPECT_EQ(r.exitCode, cli::kExitUsage);
  EXPECT_EQ(r.err, "dorvane: cannot write the report to standard output: No space left on device\n");

  r = run({kExample, "--results", "-"}, reportFull);
  EXPECT_EQ(r.exitCode, cli::kExitUsage);

  // The messages of a fatal run go nowhere: status 2, not the run's 1.
  ToolOptions messagesFull;
  messagesFull.stderrPath = "/dev/full";
  r = run({std::string(DORVANE_SOURCE_DIR) + "/examples/fatal-diameter.deck"}, messagesFull);
  EXPECT_EQ(r.exitCode, cli::kExitUsage);
  EXPECT_NE(r.out.find("ERROR"), std::string::npos);  // the report went out
}

// `dorvane DECK | head -1`: the reader has gone, and the tool ends without a
// word, with the status 141 a shell shows for SIGPIPE. A SIGPIPE ignored
// from the start stays ignored: the failed write ends the tool with that
// status as its own.
TEST_F(ToolTest, ClosedPipeEndsQuietly) {
  const std::string fatal = std::string(DORVANE_SOURCE_DIR) + "/examples/fatal-diameter.deck";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    ToolOptions options;
  };
  const Case cases[] = {
      {"the report", {kExample}, {.stdoutClosedPipe = true}},
      {"the report and results", {kExample, "--results", "-"}, {.stdoutClosedPipe = true}},
      {"the messages", {fatal}, {.stdoutPath = "/dev/null", .stderrClosedPipe = true}},
  };
  for (const auto& c : cases) {
    for (const bool ignored : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (ignored ? ", SIGPIPE ignored" : ", SIGPIPE at its default"));
      ToolOptions options = c.options;
      options.pipeSignalIgnored = ignored;
      const auto r = run(c.args, options);
      EXPECT_EQ(r.err, "");
      if (ignored) {
        EXPECT_EQ(r.exitCode, cli::kExitClosedPipe);
        EXPECT_EQ(r.signal, 0);
      } else {
        EXPECT_EQ(r.signal, SIGPIPE);
      }
    }
  }
}

// A preset support count gives the unit that many supports before the run;
// the calculation writes its shorts to the first one.
TEST_F(ToolTest, PresetSupportsReceiveTheSupportShorts) {
  const nlohmann::json written = nlohmann::json::array({{{"key", 11555}, {"value", 2}}, {{"key", 11550}, {"value", 0}}});
  struct Case {
    std::vector<std::string> presets;
    std::size_t supports;
  };
  const Case cases[] = {
      {{}, 1},                             // none: the calculation adds one
      {{"--property", "11550=0"}, 1},
      {{"--property", "11550=1"}, 1},      // reused, not added
      {{"--property", "11550=3"}, 3},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {kExample, "--results", "-"};
    args.insert(args.end(), c.presets.begin(), c.presets.end());
    const auto r = run(args);
    ASSERT_EQ(r.exitCode, cli::kExitFinished) << r.err;
    const auto json = nlohmann::json::parse(r.out.substr(r.out.find("\n{") + 1));
    ASSERT_EQ(json["supports"].size(), c.supports);
    EXPECT_EQ(json["supports"][0]["shorts"], written);
    for (std::size_t i = 1; i < c.supports; ++i) EXPECT_TRUE(json["supports"][i]["shorts"].empty());
  }
}

// What a symbolic link points to; empty when `path` is no link.
std::string linkTo(const fs::path& path) {
  std::error_code ec;
  return fs::read_symlink(path, ec).string();
}

std::size_t supportsIn(const fs::path& results) { return nlohmann::json::parse(slurp(results))["supports"].size(); }

// The folder `relative` under `folder`, opened a name at a time (and made
// first with `make`), so that it may lie deeper than a path can reach; -1
// when it cannot be opened.
int openDeep(const fs::path& folder, const fs::path& relative, bool make) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (const auto& name : relative) {
    if (fd < 0) break;
    if (make) ::mkdirat(fd, name.c_str(), 0755);
    const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(fd);
    fd = next;
  }
  return fd;
}

std::string slurpDeep(const fs::path& folder, const fs::path& relative, const char* name) {
  std::string text;
  const int at = openDeep(folder, relative, false);
  const int fd = ::openat(at, name, O_RDONLY | O_CLOEXEC);
  char buffer[4096];
  for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
  if (fd >= 0) ::close(fd);
  if (at >= 0) ::close(at);
  return text;
}

// Sets or clears the immutable attribute of a file (chattr +i, -i); false
// where the file system or this process's privileges do not allow it.
bool markImmutable(const fs::path& file, bool on) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

// What a hostile user may do: repeat a preset, interrupt a results write,
// give links, the deck, a flange database file or a file of the tool's
// installation (the build tree's, for the built tool) as the results, targets
// the write could not replace, the longest names, a deep working folder and
// control bytes. Each case runs in a folder of its own, which is also its
// working folder (unless it names one below); afterwards the folder holds
// exactly the files named (nothing left behind, nothing replaced by
// accident) and standard error at most one line, with no control byte
// before its end. A case this machine cannot set up (another user's file
// needs root) is left out, and the test then shows as skipped.
TEST_F(ToolTest, KeepsTheFilesItIsGivenAndEchoesNoControlBytes) {
  using Check = std::function<void(const fs::path& folder)>;
  struct Case {
    std::string what;
    std::function<std::vector<std::string>(const fs::path& folder)> setUp;  // makes the files, gives the arguments
    int exitCode;
    std::string says;                // the whole message ("dorvane: ..."), or a part; empty: none;
                                     // {folder} stands for the case's folder, links resolved
    std::vector<std::string> after;  // the folder's entries after the run
    Check check = nullptr;
    int signal = 0;                  // raised in the middle of the results write; ends the tool
    bool signalIgnored = false;      // the tool starts with `signal` ignored, and goes on
    ToolOptions options = {};        // how the tool is started, its working folder aside
    fs::path workIn = {};            // the working folder, under the case's folder
    std::function<bool()> runnable = nullptr;  // whether this machine can set the case up
  };
  const auto presets = [](std::vector<std::string> values) {
    return [values](const fs::path&) {
      std::vector<std::string> args = {kExample, "--results", "r.json"};
      for (const auto& v : values) args.insert(args.end(), {"--property", "11550=" + v});
      return args;
    };
  };
  const auto args = [](std::vector<std::string> given) { return [given](const fs::path&) { return given; }; };
  // Makes the folders and files named in `files` and the links in `links`
  // (name, what it points to); the results go to the first link.
  const auto linked = [](std::vector<std::pair<std::string, std::string>> links, std::vector<std::string> files = {}) {
    return [links, files](const fs::path& folder) {
      fs::create_directory(folder / "links");
      for (const auto& f : files) std::ofstream(folder / f) << "{}";
      for (const auto& [link, to] : links) fs::create_symlink(to, folder / link);
      return std::vector<std::string>{kExample, "--results", links.front().first};
    };
  };
  // The example deck as d.deck, run with its results to `results` (empty:
  // the deck's absolute path); "r.json" is made a link to the deck.
  const auto deckAndResults = [](std::string results) {
    return [results](const fs::path& folder) {
      fs::copy_file(kExample, folder / "d.deck");
      if (results == "r.json") fs::create_symlink("d.deck", folder / "r.json");
      return std::vector<std::string>{"d.deck", "--results", results.empty() ? (folder / "d.deck").string() : results};
    };
  };
  const Check deckKept = [](const fs::path& folder) { EXPECT_EQ(slurp(folder / "d.deck"), slurp(kExample)); };
  const auto supports = [](std::size_t count) {
    return [count](const fs::path& folder) { EXPECT_EQ(supportsIn(folder / "r.json"), count); };
  };
  // An old results file, kept whole through an interrupted write.
  const std::string old = "{\"status\": 1}\n";
  const auto oldResults = [&old](const fs::path& folder) {
    std::ofstream(folder / "r.json", std::ios::binary) << old;
    return std::vector<std::string>{kExample, "--results", "r.json"};
  };
  const Check oldKept = [&old](const fs::path& folder) { EXPECT_EQ(slurp(folder / "r.json"), old); };

  // The data folder copied to app/ and run with --app-dir app, its results
  // to `results`; with `to`, `results` is made a link (symbolic, or `hard`)
  // to that file.
  const fs::path data = fs::path(DORVANE_SOURCE_DIR) / "data";
  const auto withApp = [&data](std::string results, std::string to = "", bool hard = false) {
    return [=](const fs::path& folder) {
      fs::copy(data, folder / "app", fs::copy_options::recursive);
      if (hard) fs::create_hard_link(folder / to, folder / results);
      if (!hard && !to.empty()) fs::create_symlink(to, folder / results);
      return std::vector<std::string>{kExample, "--app-dir", "app", "--results", results};
    };
  };
  std::vector<std::string> appTree = {"app"};
  for (const auto& name : tree(data)) appTree.push_back("app/" + name);
  const auto appTreeAnd = [&appTree](std::string name) {
    auto names = appTree;
    names.push_back(name);
    return names;
  };
  const Check appKept = [&data](const fs::path& folder) {
    for (const auto& file : fs::directory_iterator(data / "Trov")) {
      EXPECT_EQ(slurp(folder / "app/Trov" / file.path().filename()), slurp(file.path())) << file.path();
    }
  };
  const std::string deckDocument = (fs::path(DORVANE_SOURCE_DIR) / "docs" / "deck.md").string();
  const std::string deckDocumentBefore = slurp(deckDocument);
  const Check deckDocumentKept = [&](const fs::path& folder) {
    appKept(folder);
    EXPECT_EQ(slurp(deckDocument), deckDocumentBefore);
  };
  // No file is made in a folder of the source tree that the tool keeps
  // whole (removed if a case made one, so that no other build or test
  // takes it up).
  const auto nothingMadeIn = [&appKept](const fs::path& kept) {
    return [&appKept, kept](const fs::path& folder) {
      appKept(folder);
      if (fs::exists(fs::symlink_status(kept))) {
        ADD_FAILURE() << kept << " was made";
        fs::remove(kept);
      }
    };
  };
  const fs::path sourceHeaders = fs::path(DORVANE_SOURCE_DIR) / "include/dorvane";
  const fs::path sourceDocs = fs::path(DORVANE_SOURCE_DIR) / "docs";
  // The tool's own flange database, the source tree's for a tool run from
  // its build tree: each file as it was before the cases ran, and no other
  // (put back if a case wrote there, so that the other tests still read it).
  const std::string ownDatabase = (data / "Trov").string() + "/";
  std::map<fs::path, std::string> ownDatabaseBefore;
  for (const auto& file : fs::directory_iterator(data / "Trov")) ownDatabaseBefore[file] = slurp(file);
  const Check ownDatabaseKept = [&ownDatabaseBefore, &appKept, &data](const fs::path& folder) {
    appKept(folder);
    for (const auto& file : fs::directory_iterator(data / "Trov")) {
      if (ownDatabaseBefore.count(file) != 0) continue;
      ADD_FAILURE() << file << " was made";
      fs::remove(file);
    }
    for (const auto& [file, bytes] : ownDatabaseBefore) {
      if (slurp(file) == bytes) continue;
      ADD_FAILURE() << file << " was written over";
      std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
  };

  // A named pipe "f" as the deck, run with its results to `results`, made a
  // link to it unless it is "f".
  const auto pipeDeck = [](std::string results) {
    return [results](const fs::path& folder) {
      EXPECT_EQ(::mkfifo((folder / "f").c_str(), 0600), 0);
      if (results != "f") fs::create_symlink("f", folder / results);
      return std::vector<std::string>{"f", "--results", results};
    };
  };

  // An old results file in a folder of the same name ten times over: the
  // working folder's absolute path is far beyond PATH_MAX (4096 bytes).
  fs::path deep;
  std::vector<std::string> deepTree;
  for (int level = 0; level < 17; ++level) {
    deep /= std::string(250, 'd');
    deepTree.push_back(deep.string());
  }
  deepTree.push_back((deep / "r.json").string());
  const auto inDeepFolder = [&deep, &old](const fs::path& folder) {
    const int at = openDeep(folder, deep, true);
    const int fd = ::openat(at, "r.json", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    EXPECT_EQ(::write(fd, old.data(), old.size()), static_cast<ssize_t>(old.size()));
    ::close(fd);
    ::close(at);
    return std::vector<std::string>{kExample, "--results", "r.json"};
  };

  // Another user's results file in a folder with the sticky bit (as /tmp),
  // the tool run by a third user.
  constexpr uid_t kToolUser = 65534;
  constexpr uid_t kFileOwner = 65533;
  const auto othersFileInStickyFolder = [&oldResults](const fs::path& folder) {
    fs::permissions(folder.parent_path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::all | fs::perms::sticky_bit);
    auto args = oldResults(folder);
    EXPECT_EQ(::chown((folder / "r.json").c_str(), kFileOwner, kFileOwner), 0);
    return args;
  };
  const auto asRoot = [] { return ::geteuid() == 0; };

  // A copy of the tool in bin/, run from there with the automation library
  // copied beside it (LD_LIBRARY_PATH=bin) and a calculation library there
  // under its versioned names, as installed; `link` (if any) is made a link
  // to `to`, and the results go to `results`.
  const fs::path build = fs::path(DORVANE_CLI).parent_path();
  const std::string calculation = "the calculation library\n";
  const auto withCopiedTool = [&build, &calculation](std::string results, std::string link = "",
                                                     std::string to = "") {
    return [=](const fs::path& folder) {
      fs::create_directory(folder / "bin");
      fs::copy_file(DORVANE_CLI, folder / "bin/dorvane");
      for (const auto& file : fs::directory_iterator(build)) {
        if (file.path().filename().string().starts_with("libdorvane_automation.so")) {
          fs::copy(file.path(), folder / "bin" / file.path().filename(), fs::copy_options::copy_symlinks);
        }
      }
      std::ofstream(folder / "bin/libdorvane.so.1.0") << calculation;
      fs::create_symlink("libdorvane.so.1.0", folder / "bin/libdorvane.so.1");
      fs::create_symlink("libdorvane.so.1", folder / "bin/libdorvane.so");
      if (!link.empty()) fs::create_symlink(to, folder / link);
      return std::vector<std::string>{kExample, "--app-dir", std::string(DORVANE_SOURCE_DIR) + "/data", "--results",
                                      results};
    };
  };
  const ToolOptions copiedTool = {.program = "bin/dorvane", .libraryPath = "bin"};
  // The folder after the copies: `link` beside bin/, if any.
  const auto copiedToolTree = [&build](std::string link = "") {
    std::vector<std::string> names = {"bin", "bin/dorvane", "bin/libdorvane.so", "bin/libdorvane.so.1",
                                      "bin/libdorvane.so.1.0"};
    for (const auto& file : fs::directory_iterator(build)) {
      const std::string name = file.path().filename().string();
      if (name.starts_with("libdorvane_automation.so")) names.push_back("bin/" + name);
    }
    if (!link.empty()) names.push_back(link);
    std::sort(names.begin(), names.end());
    return names;
  };
  const Check copiedToolKept = [&calculation](const fs::path& folder) {
    EXPECT_EQ(fs::file_size(folder / "bin/dorvane"), fs::file_size(DORVANE_CLI));
    EXPECT_EQ(slurp(folder / "bin/libdorvane.so"), calculation);
  };

  // A block device node that leads to no device (major 0 has no block
  // driver), so that nothing could be written even through a fault;
  // making it takes the right to make device nodes.
  const auto blockDevice = [](const fs::path& folder) {
    EXPECT_EQ(::mknod((folder / "disk").c_str(), S_IFBLK | 0600, makedev(0, 0)), 0);
    return std::vector<std::string>{kExample, "--results", "disk"};
  };
  const auto canMakeBlockDevice = [this] {
    const fs::path probe = dir / "block-probe";
    const bool can = ::mknod(probe.c_str(), S_IFBLK | 0600, makedev(0, 0)) == 0;
    fs::remove(probe);
    return can;
  };
  const auto socketFile = [](const fs::path& folder) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / "s.sock").string();
    EXPECT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    return std::vector<std::string>{kExample, "--results", "s.sock"};
  };
  const auto canMarkImmutable = [this] {
    const fs::path probe = dir / "immutable-probe";
    std::ofstream(probe) << "x";
    const bool can = markImmutable(probe, true) && markImmutable(probe, false);
    fs::remove(probe);
    return can;
  };

  std::vector<Case> cases = {
      {"a repeated support count: the last stands", presets({"3", "2"}), 0, "", {"r.json"}, supports(2)},
      {"400 support counts of 100 give 100", presets(std::vector<std::string>(400, "100")), 0, "", {"r.json"},
       supports(100)},
      {"a count of 0 after 100: the calculation adds its one", presets({"100", "0"}), 0, "", {"r.json"}, supports(1)},

      // A link as the target is kept and the file it leads to is written;
      // a dangling link names the file to make, relative to its own folder.
      {"a link to a file", linked({{"r.json", "old.json"}}, {"old.json"}), 0, "", {"links", "old.json", "r.json"},
       [](const fs::path& folder) {
         EXPECT_EQ(linkTo(folder / "r.json"), "old.json");
         EXPECT_TRUE(nlohmann::json::accept(slurp(folder / "old.json")));
       }},
      {"a dangling link", linked({{"links/r.json", "made.json"}}), 0, "", {"links", "links/made.json", "links/r.json"},
       [](const fs::path& folder) {
         EXPECT_EQ(linkTo(folder / "links/r.json"), "made.json");
         EXPECT_TRUE(nlohmann::json::accept(slurp(folder / "links/made.json")));
       }},
      {"a chain of dangling links", linked({{"r.json", "links/next"}, {"links/next", "../made.json"}}), 0, "",
       {"links", "links/next", "made.json", "r.json"}, [](const fs::path& folder) {
         EXPECT_EQ(linkTo(folder / "r.json"), "links/next");
         EXPECT_EQ(linkTo(folder / "links/next"), "../made.json");
         EXPECT_TRUE(nlohmann::json::accept(slurp(folder / "made.json")));
       }},
      {"a link to a folder", linked({{"r.json", "links"}}), 2,
       "dorvane: cannot write results to r.json: Is a directory\n", {"links", "r.json"}},
      {"a loop of links", linked({{"r.json", "loop"}, {"loop", "r.json"}}), 2,
       "dorvane: cannot write results to r.json: Too many levels of symbolic links\n",
       {"links", "loop", "r.json"}},

      // The deck named as its own results, by any path, is refused and kept.
      {"the deck by the same path", deckAndResults("d.deck"), 2,
       "dorvane: cannot write results to d.deck: it is the deck 'd.deck'; nothing was run\n", {"d.deck"}, deckKept},
      {"the deck by ./", deckAndResults("./d.deck"), 2,
       "dorvane: cannot write results to ./d.deck: it is the deck 'd.deck'; nothing was run\n", {"d.deck"}, deckKept},
      {"the deck by its absolute path", deckAndResults(""), 2, ": it is the deck 'd.deck'; nothing was run\n",
       {"d.deck"}, deckKept},
      {"the deck through a link", deckAndResults("r.json"), 2,
       "dorvane: cannot write results to r.json: it is the deck 'd.deck'; nothing was run\n", {"d.deck", "r.json"},
       deckKept},
      // A named pipe as both would wait for ever, to be written and read by
      // the tool alone: refused before either is opened.
      {"a named pipe as deck and results", pipeDeck("f"), 2,
       "dorvane: cannot write results to f: it is the deck 'f'; nothing was run\n", {"f"}},
      {"a link to the named pipe deck as results", pipeDeck("r.json"), 2,
       "dorvane: cannot write results to r.json: it is the deck 'f'; nothing was run\n", {"f", "r.json"}},
      {"a missing deck by ./", args({"gone.deck", "--results", "./gone.deck"}), 2,
       "dorvane: cannot write results to ./gone.deck: it is the deck 'gone.deck'; nothing was run\n", {}},

      // Standard output and error go to files here: naming them as the
      // results would lose the report or the messages under the JSON.
      {"the report's file as results", args({kExample, "--results", "/dev/stdout"}), 2,
       "dorvane: cannot write results to /dev/stdout: it is the file standard output goes to (--results - adds "
       "the results to it); nothing was run\n",
       {}},
      {"the messages' file as results", args({kExample, "--results", "/dev/stderr"}), 2,
       "dorvane: cannot write results to /dev/stderr: it is the file standard error goes to; nothing was run\n", {}},

      // The longest name a file system takes is written; a longer one is
      // refused before the run.
      {"a results name of 255 bytes", args({kExample, "--results", std::string(255, 'r')}), 0, "",
       {std::string(255, 'r')}, [](const fs::path& folder) {
         EXPECT_TRUE(nlohmann::json::accept(slurp(folder / std::string(255, 'r'))));
       }},
      {"a results name of 256 bytes", args({kExample, "--results", std::string(256, 'r')}), 2,
       ": File name too long\n", {}},

      // An interrupt in the middle of the write removes the temporary file
      // and ends the tool by that signal.
      {"SIGINT during the write", oldResults, -1, "", {"r.json"}, oldKept, SIGINT},
      {"SIGTERM during the write", oldResults, -1, "", {"r.json"}, oldKept, SIGTERM},
      {"SIGHUP during the write", oldResults, -1, "", {"r.json"}, oldKept, SIGHUP},

      {"SIGUSR1 ignored from the start: the write goes on", oldResults, 0, "", {"r.json"}, supports(1), SIGUSR1, true},

      // The files the run reads are never its results: the flange database
      // files by any path or link, any new file in their folder, and the
      // support dimensions file of the working folder.
      {"a flange database file", withApp("app/Trov/150PSI.DAT"), 2,
       "dorvane: cannot write results to app/Trov/150PSI.DAT: it is the flange database file "
       "'app/Trov/150PSI.DAT'; nothing was run\n",
       appTree, appKept},
      {"a link to a flange database file", withApp("r.json", "app/Trov/300PSI.DAT"), 2,
       "dorvane: cannot write results to r.json: it is the flange database file 'app/Trov/300PSI.DAT'; nothing "
       "was run\n",
       appTreeAnd("r.json"), appKept},
      {"a hard link to a flange database file", withApp("r.json", "app/Trov/600PSI.DAT", true), 2,
       "dorvane: cannot write results to r.json: it is the flange database file 'app/Trov/600PSI.DAT'; nothing "
       "was run\n",
       appTreeAnd("r.json"), appKept},
      {"a new file in the flange database folder", withApp("app/Trov/r.json"), 2,
       "dorvane: cannot write results to app/Trov/r.json: it is in the flange database folder 'app/Trov/'; "
       "nothing was run\n",
       appTree, appKept},
      // The tool's own flange database, which a later run without
      // --app-dir reads, while --app-dir names another.
      {"the tool's own flange database file", withApp(ownDatabase + "300PSI.DAT"), 2,
       "dorvane: cannot write results to " + ownDatabase + "300PSI.DAT: it is the flange database file '" +
           ownDatabase + "300PSI.DAT'; nothing was run\n",
       appTree, ownDatabaseKept},
      {"a link to the tool's own flange database file", withApp("r.json", ownDatabase + "75PSI.DAT"), 2,
       "dorvane: cannot write results to r.json: it is the flange database file '" + ownDatabase +
           "75PSI.DAT'; nothing was run\n",
       appTreeAnd("r.json"), ownDatabaseKept},
      {"a new file in the tool's own flange database folder", withApp(ownDatabase + "r.json"), 2,
       "dorvane: cannot write results to " + ownDatabase + "r.json: it is in the flange database folder '" +
           ownDatabase + "'; nothing was run\n",
       appTree, ownDatabaseKept},
      // The tool's description of the deck, the source tree's for a tool run
      // from its build tree.
      {"the tool's description of the deck", withApp(deckDocument), 2,
       "dorvane: cannot write results to " + deckDocument + ": it is the tool's description of the deck '" +
           deckDocument + "'; nothing was run\n",
       appTree, deckDocumentKept},
      // The folders of the headers and of the description of the deck are
      // kept whole: no new file in them either.
      {"a new file in the tool's header folder", withApp((sourceHeaders / "r.json").string()), 2,
       "dorvane: cannot write results to " + (sourceHeaders / "r.json").string() +
           ": it is in the tool's header folder '" + sourceHeaders.string() + "'; nothing was run\n",
       appTree, nothingMadeIn(sourceHeaders / "r.json")},
      {"a new file beside the tool's description of the deck", withApp((sourceDocs / "r.json").string()), 2,
       "dorvane: cannot write results to " + (sourceDocs / "r.json").string() +
           ": it is in the folder of the tool's description of the deck '" + sourceDocs.string() +
           "'; nothing was run\n",
       appTree, nothingMadeIn(sourceDocs / "r.json")},
      {"the support dimensions file", args({kExample, "--results", "PRCSUP.DAT"}), 2,
       "dorvane: cannot write results to PRCSUP.DAT: it is the support dimensions file PRCSUP.DAT, which a run "
       "with support debugging reads; nothing was run\n",
       {}},

      // What the write will need is checked before the run: a rename over
      // the file, a device that can be opened.
      {.what = "another user's file in a sticky folder",
       .setUp = othersFileInStickyFolder,
       .exitCode = 2,
       .says = "dorvane: cannot write results to r.json: it is another user's file in another user's folder with "
               "the sticky bit, where the tool may not replace it; nothing was run\n",
       .after = {"r.json"},
       .check = oldKept,
       .options = {.user = kToolUser},
       .runnable = asRoot},
      {.what = "an immutable file",
       .setUp = [&oldResults](const fs::path& folder) {
         auto args = oldResults(folder);
         markImmutable(folder / "r.json", true);
         return args;
       },
       .exitCode = 2,
       .says = "dorvane: cannot write results to r.json: it is marked immutable or append-only; nothing was run\n",
       .after = {"r.json"},
       .check = [&oldKept](const fs::path& folder) {
         oldKept(folder);
         markImmutable(folder / "r.json", false);
       },
       .runnable = canMarkImmutable},
      {.what = "a block device",
       .setUp = blockDevice,
       .exitCode = 2,
       .says = "dorvane: cannot write results to disk: it is a block device; nothing was run\n",
       .after = {"disk"},
       .runnable = canMakeBlockDevice},
      {"a socket", socketFile, 2, "dorvane: cannot write results to s.sock: it is a socket; nothing was run\n",
       {"s.sock"}},
      {.what = "a terminal the tool does not have",
       .setUp = args({kExample, "--results", "/dev/tty"}),
       .exitCode = 2,
       .says = "dorvane: cannot write results to /dev/tty: No such device or address\n",
       .after = {},
       .options = {.newSession = true}},

      // The tool's program and the libraries it runs on, by any path or
      // link: refused as the files the run reads are, and kept.
      {.what = "the tool's own program",
       .setUp = withCopiedTool("bin/dorvane"),
       .exitCode = 2,
       .says = "dorvane: cannot write results to bin/dorvane: it is the tool's own program '{folder}/bin/dorvane'; "
               "nothing was run\n",
       .after = copiedToolTree(),
       .check = copiedToolKept,
       .options = copiedTool},
      {.what = "a link to the tool's own program",
       .setUp = withCopiedTool("tool", "tool", "bin/dorvane"),
       .exitCode = 2,
       .says = "dorvane: cannot write results to tool: it is the tool's own program '{folder}/bin/dorvane'; nothing "
               "was run\n",
       .after = copiedToolTree("tool"),
       .check = copiedToolKept,
       .options = copiedTool},
      {.what = "a link to the automation library it has loaded",
       .setUp = withCopiedTool("automation", "automation", "bin/libdorvane_automation.so"),
       .exitCode = 2,
       .says = "cannot write results to automation: it is 'bin/libdorvane_automation.so",  // any version after
       .after = copiedToolTree("automation"),
       .check = copiedToolKept,
       .options = copiedTool},
      {.what = "the calculation library beside the automation library, by its versioned name",
       .setUp = withCopiedTool("bin/libdorvane.so.1.0"),
       .exitCode = 2,
       .says = "dorvane: cannot write results to bin/libdorvane.so.1.0: it is the calculation library "
               "'bin/libdorvane.so', which hosts load; nothing was run\n",
       .after = copiedToolTree(),
       .check = copiedToolKept,
       .options = copiedTool},

      // A working folder deeper than an absolute path can reach.
      {.what = "a working folder deeper than PATH_MAX",
       .setUp = inDeepFolder,
       .exitCode = 0,
       .says = "",
       .after = deepTree,
       .check = [&deep, &old](const fs::path& folder) {
         const std::string written = slurpDeep(folder, deep, "r.json");
         EXPECT_NE(written, old);
         EXPECT_TRUE(nlohmann::json::accept(written));
       },
       .workIn = deep},

      // Messages that say what is wrong.
      {"a key beyond the range of int", args({kExample, "--property", "2147483648=1"}), 2,
       "dorvane: property preset '2147483648=1': key 2147483648 is not one the calculation reads (2529, 1502, "
       "1625, 1533, 1300, 11550)\n",
       {}},
      {.what = "standard output, a pipe, as results",
       .setUp = args({kExample, "--results", "/dev/stdout"}),
       .exitCode = 2,
       .says = "dorvane: cannot write results to /dev/stdout: it is the pipe standard output goes to (--results - "
               "adds the results to it); nothing was run\n",
       .after = {},
       .options = {.stdoutPipe = true}},

      // Control bytes in what the tool echoes: shown as \xHH, one line each.
      {"an escape sequence in the deck path", args({"x\x1b[2J.deck"}), 2,
       "dorvane: cannot read deck 'x\\x1b[2J.deck': No such file or directory\n", {}},
      {"a line end in a preset value", args({kExample, "--property", "2529=1\n5"}), 2,
       "dorvane: property preset '2529=1\\x0a5': value '1\\x0a5' is not a plain decimal number\n", {}},
      {"a delete byte in a preset key", args({kExample, "--property", "25\x7f" "29=1"}), 2,
       "dorvane: property preset '25\\x7f29=1': key '25\\x7f29' is not a number\n", {}},
      {"a title sequence in the results path", args({kExample, "--results", "no/\x1b]0;x\x07"}), 2,
       "dorvane: cannot write results to no/\\x1b]0;x\\x07: No such file or directory\n", {}},
      {"an escape sequence in an unknown option", args({kExample, "--\x1b[2J"}), 2, "--\\x1b[2J", {}},
  };
  // Every other signal whose default action ends a process, as the three
  // above.
  for (const int signal : {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGABRT,
                           SIGSEGV, SIGRTMIN, SIGRTMAX}) {
    const char* name = ::sigabbrev_np(signal);  // none for the real-time signals
    const std::string what = name != nullptr ? std::string("SIG") + name
                             : signal == SIGRTMIN ? "SIGRTMIN"
                                                  : "SIGRTMAX";
    cases.push_back({what + " during the write", oldResults, -1, "", {"r.json"}, oldKept, signal});
  }
  // The files of the build tree that an install copies, which the tool run
  // from its build tree keeps as an installed tool keeps the installed
  // ones: what the build writes (the generated header, in a folder also
  // kept whole, the package's files, the targets file CMake exports for
  // the install, dorvane.pc) and the libraries built beside the tool. A
  // file written over is put back, so that no install copies the results:
  // a small one with its bytes, a library removed for the next build to
  // make again.
  const fs::path binary = DORVANE_BINARY_DIR;
  const fs::path built = fs::canonical(DORVANE_CLI).parent_path();
  const auto buildFileKept = [&appKept](const fs::path& file) {
    struct stat before {};
    EXPECT_EQ(::stat(file.c_str(), &before), 0) << file;
    const std::string bytes = before.st_size < 65536 ? slurp(file) : std::string();
    return [&appKept, file, before, bytes](const fs::path& folder) {
      appKept(folder);
      struct stat after {};
      if (::stat(file.c_str(), &after) == 0 && after.st_ino == before.st_ino && after.st_size == before.st_size &&
          after.st_mtim.tv_sec == before.st_mtim.tv_sec && after.st_mtim.tv_nsec == before.st_mtim.tv_nsec) {
        return;
      }
      ADD_FAILURE() << file << " was written over";
      if (bytes.empty()) {
        fs::remove(file);
      } else {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
      }
    };
  };
  const auto refusedAs = [](const std::string& what, const fs::path& named) {
    return what + " '" + named.string() + "'";
  };
  std::vector<std::pair<fs::path, std::string>> buildFiles = {
      {binary / "include/dorvane/version.hpp", "the tool's header"},
      {binary / "dorvaneConfig.cmake", "the tool's CMake package file"},
      {binary / "dorvaneConfigVersion.cmake", "the tool's CMake package file"},
      {binary / "dorvane.pc", "the tool's pkg-config file"},
      {built / "libdorvane_core.a", "the tool's library"},
      {built / "libdorvane_memhost.a", "the tool's library"},
  };
  for (auto& [file, what] : buildFiles) what = refusedAs(what, file);
  // The exported targets file, wherever under CMakeFiles/Export/ CMake puts it.
  const fs::path exported = binary / "CMakeFiles/Export";
  for (const auto& entry : fs::recursive_directory_iterator(exported)) {
    if (entry.path().filename() == "dorvaneTargets.cmake") {
      buildFiles.emplace_back(entry.path(), refusedAs("in the tool's CMake package folder", exported));
    }
  }
  EXPECT_EQ(buildFiles.size(), 7u) << "no exported dorvaneTargets.cmake under " << exported;
  for (const auto& [file, refusal] : buildFiles) {
    cases.push_back({"the build tree's " + file.filename().string(), withApp(file.string()), 2,
                     "dorvane: cannot write results to " + file.string() + ": it is " + refusal + "; nothing was run\n",
                     appTree, buildFileKept(file)});
  }
  const fs::path newBuildHeader = binary / "include/dorvane/r.json";
  cases.push_back({"a new file in the build tree's header folder", withApp(newBuildHeader.string()), 2,
                   "dorvane: cannot write results to " + newBuildHeader.string() +
                       ": it is in the tool's header folder '" + (binary / "include/dorvane").string() +
                       "'; nothing was run\n",
                   appTree, nothingMadeIn(newBuildHeader)});

  std::vector<std::string> skipped;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.what);
    if (c.runnable && !c.runnable()) {
      skipped.push_back(c.what);
      continue;
    }
    const fs::path folder = dir / ("case" + std::to_string(i));
    fs::create_directory(folder);
    ToolOptions options = c.options;
    options.workingDir = (folder / c.workIn).string();
    const auto r = c.signal != 0 ? runInterrupted(c.setUp(folder), folder, c.signal, c.signalIgnored)
                                 : run(c.setUp(folder), options);
    if (options.user != 0 && r.exitCode == kCannotRunAsUser) {
      skipped.push_back(c.what);
      continue;
    }
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_EQ(r.signal, c.signalIgnored ? 0 : c.signal);
    if (c.exitCode == cli::kExitUsage) {
      EXPECT_EQ(r.out, "");  // refused before the run
    }
    std::string says = c.says;
    if (const auto at = says.find("{folder}"); at != std::string::npos) {
      says.replace(at, 8, fs::canonical(folder).string());
    }
    if (says.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_EQ(r.err.rfind("dorvane: ", 0), 0u) << r.err;
      EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
      if (says.rfind("dorvane: ", 0) == 0) {
        EXPECT_EQ(r.err, says);
      }
      EXPECT_EQ(r.err.back(), '\n');
      EXPECT_TRUE(std::none_of(r.err.begin(), r.err.end() - 1, [](unsigned char b) { return b < 32 || b == 127; }))
          << r.err;
    }
    EXPECT_EQ(tree(folder), c.after);
    if (c.check) c.check(folder);
  }
  if (!skipped.empty()) {
    std::string names;
    for (const auto& what : skipped) names += "\n  " + what;
    GTEST_SKIP() << "cases this machine cannot set up were left out:" << names;
  }
}

}  // namespace
}  // namespace dorvane
