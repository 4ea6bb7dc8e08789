#include "cli_run.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/command_line.hpp"
#include "host/entry.hpp"
#include "memhost/memhost.hpp"

#ifndef DORVANE_DEFAULT_APP_DIR
#define DORVANE_DEFAULT_APP_DIR "data"
#endif

namespace dorvane::cli {
namespace {

constexpr int16_t kRunStatusKey = 2552;

// A deck is a few dozen card lines; the tool refuses a file far beyond that
// (a wrong file, an endless device) before it holds much of it in memory.
constexpr std::size_t kDeckByteLimit = 1024 * 1024;
constexpr std::size_t kDeckLineLimit = 1000;
constexpr std::size_t kReadChunk = 64 * 1024;

// Supports an assembly may be given before the run: far more than any
// exchanger has, few enough that a mistyped count makes no host objects by
// the thousand.
constexpr int kMaxPresetSupports = 100;

// The unit properties a caller may preset: the ones the calculation reads,
// each with the one qualifier it is read with.
enum class PresetKind { Angle, Short, SupportCount };
struct PresetKey {
  int16_t key;
  PresetKind kind;
  const char* qualifier;
  const char* meaning;
};
constexpr PresetKey kPresets[] = {
    {2529, PresetKind::Angle, "", "orientation angle, degrees"},
    {1502, PresetKind::Short, "0,Rear", "rear end option"},
    {1625, PresetKind::Short, "0", "shell option"},
    {1533, PresetKind::Short, "0,ShellInlet", "shell inlet option"},
    {1300, PresetKind::Short, "0", "tube pass option"},
    {11550, PresetKind::SupportCount, "0", "support count"},
};

struct Preset {
  const PresetKey* known;
  double value;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from `i`; false when there is none.
bool digits(std::string_view t, std::size_t& i) {
  const std::size_t from = i;
  while (i < t.size() && isDigit(t[i])) ++i;
  return i > from;
}

// A plain decimal number: an optional sign, digits, optionally a point and
// digits, optionally an exponent (e or E, an optional sign, digits). Nothing
// else: no blanks, no hexadecimal, no inf or nan, no "5." or ".5".
// `whole` tells whether it has neither point nor exponent.
bool plainDecimal(std::string_view t, bool& whole) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  if (!digits(t, i)) return false;
  whole = true;
  if (i < t.size() && t[i] == '.') {
    ++i;
    if (!digits(t, i)) return false;
    whole = false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (!digits(t, i)) return false;
    whole = false;
  }
  return i == t.size();
}

// Text from the command line as the tool echoes it: bytes below 32, and
// 127, written as \xHH, so that a path or preset can neither act on the
// terminal nor break a message over lines. Other bytes are left as they are.
std::string shown(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

std::string inQuotes(std::string_view t) { return "'" + shown(t) + "'"; }

// Parses KEY[:QUALIFIER]=VALUE against the keys the calculation reads;
// returns an error text or nothing.
std::optional<std::string> parsePreset(const std::string& text, Preset& out) {
  const std::string preset = "property preset " + inQuotes(text) + ": ";
  const auto eq = text.find('=');
  if (eq == std::string::npos) return "property preset " + inQuotes(text) + " is not KEY[:QUALIFIER]=VALUE";
  const std::string_view left = std::string_view(text).substr(0, eq);
  const std::string_view valueText = std::string_view(text).substr(eq + 1);
  const auto colon = left.find(':');
  const std::string_view keyText = left.substr(0, colon);

  std::size_t end = 0;
  int key = 0;
  if (!digits(keyText, end) || end != keyText.size() ||
      std::from_chars(keyText.data(), keyText.data() + keyText.size(), key).ec != std::errc()) {
    return preset + "key " + inQuotes(keyText) + " is not a number";
  }
  out.known = nullptr;
  for (const auto& known : kPresets) {
    if (known.key == key) out.known = &known;
  }
  if (out.known == nullptr) {
    return preset + "key " + shown(keyText) +
           " is not one the calculation reads (2529, 1502, 1625, 1533, 1300, 11550)";
  }
  if (colon != std::string_view::npos && left.substr(colon + 1) != out.known->qualifier) {
    const std::string accepted = *out.known->qualifier == '\0' ? std::string("the empty qualifier")
                                                               : "the qualifier " + inQuotes(out.known->qualifier);
    return preset + "the calculation reads key " + shown(keyText) + " only with " + accepted;
  }

  bool whole = false;
  if (!plainDecimal(valueText, whole)) {
    return preset + "value " + inQuotes(valueText) + " is not a plain decimal number";
  }
  // from_chars reads no leading plus sign.
  const std::string_view number = valueText.front() == '+' ? valueText.substr(1) : valueText;
  double value = 0.0;
  const auto parsed = std::from_chars(number.data(), number.data() + number.size(), value);
  if (parsed.ec != std::errc() || !std::isfinite(value)) {
    return preset + "value " + inQuotes(valueText) + " is out of range";
  }
  switch (out.known->kind) {
    case PresetKind::Angle:
      break;
    case PresetKind::Short:
      if (!whole || value < -32768.0 || value > 32767.0) {
        return preset + "key " + shown(keyText) + " takes a whole number from -32768 to 32767";
      }
      break;
    case PresetKind::SupportCount:
      if (!whole || value < 0.0 || value > kMaxPresetSupports) {
        return preset + "key 11550 takes a whole number of supports from 0 to " +
               std::to_string(kMaxPresetSupports);
      }
      break;
  }
  out.value = value;
  return std::nullopt;
}

// Reads the deck file as lines, a chunk at a time, and stops as soon as it
// passes the byte or line limit; a carriage return before a line end is
// dropped.
std::optional<std::vector<std::string>> readDeck(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read deck " + inQuotes(path) + ": it is a directory";
    return std::nullopt;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    error = "cannot read deck " + inQuotes(path) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  const std::string overLimit = "deck " + inQuotes(path) + " is over the limit of ";
  const std::string nothingRun = "; nothing was run";
  const std::string overLineLimit = overLimit + std::to_string(kDeckLineLimit) + " lines" + nothingRun;
  std::vector<std::string> lines;
  std::string line;
  std::vector<char> chunk(kReadChunk);
  std::size_t total = 0;
  const auto endLine = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    line.clear();
    return lines.size() <= kDeckLineLimit;
  };
  for (;;) {
    const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), file.get());
    if (n == 0) break;
    total += n;
    if (total > kDeckByteLimit) {
      error = overLimit + "1 MiB (" + std::to_string(kDeckByteLimit) + " bytes)" + nothingRun;
      return std::nullopt;
    }
    for (std::size_t i = 0; i < n; ++i) {
      if (chunk[i] != '\n') {
        line.push_back(chunk[i]);
      } else if (!endLine()) {
        error = overLineLimit;
        return std::nullopt;
      }
    }
  }
  if (std::ferror(file.get())) {
    error = "cannot read deck " + inQuotes(path) + ": " + std::strerror(errno);
    return std::nullopt;
  }
  if (!line.empty() && !endLine()) {
    error = overLineLimit;
    return std::nullopt;
  }
  return lines;
}

std::string systemReason(int error) { return error != 0 ? std::strerror(error) : "write error"; }

// The temporary results file: hidden, and of a fixed short length, so that
// any target name the file system accepts (up to its 255 bytes) can be
// written under it; mkstemp fills in the X's.
constexpr const char* kTemporaryName = ".dvXXXXXX";

// Where --results goes. A new or regular file is written whole or not at
// all: under a temporary name in its folder, then renamed over it. A device
// or pipe named as the target (/dev/null, a FIFO) is written directly, as
// renaming over it would replace the device itself.
struct ResultsTarget {
  std::string given;                  // as the user wrote it, for messages
  bool toStandardOutput = false;
  bool exists = false;
  bool direct = false;                // an existing file that is not a regular file
  std::filesystem::path path;         // symbolic links followed
  mode_t mode = 0;
  dev_t device = 0;                   // of an existing target
  ino_t inode = 0;
};

// The folder a results file is written in ("." for a bare file name).
std::filesystem::path folderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Links followed in a row before a chain is taken for a loop, as the
// system's own path lookup takes it.
constexpr int kMaxLinksInARow = 40;

// Where a file that does not exist yet will be made, for a path whose
// lookup ends at no file. A dangling symbolic link (or a chain of them) is
// followed to the name its last link gives, each link read relative to its
// own folder, so that the file is made there and the links stay. The folder
// is then resolved, so that two paths to one new file give the same name.
// Gives the system's error number, or 0.
int resolveNewFile(std::filesystem::path& path) {
  namespace fs = std::filesystem;
  for (int links = 0;; ++links) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      break;
    }
    if (!S_ISLNK(st.st_mode)) return EEXIST;  // made meanwhile by someone else
    if (links == kMaxLinksInARow) return ELOOP;
    std::vector<char> text(PATH_MAX);
    const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) == text.size()) return ENAMETOOLONG;
    const fs::path next(std::string(text.data(), static_cast<std::size_t>(n)));
    path = next.is_absolute() ? next : folderOf(path) / next;
  }
  // "NAME/", "." and ".." name a folder, not a file that can be made.
  const fs::path name = path.filename();
  if (name.empty() || name == "." || name == "..") return EISDIR;
  std::error_code ec;
  const fs::path folder = fs::canonical(folderOf(path), ec);
  if (ec) return ec.value();
  path = folder / name;
  return 0;
}

// Checks the target before the run: its folder exists, is a folder and can
// be written; an existing target is not a folder, a dangling link gives
// the name to make, and the target is not the deck itself.
std::optional<std::string> prepareResults(const std::string& given, const std::string& deckPath,
                                          ResultsTarget& target) {
  namespace fs = std::filesystem;
  target.given = given;
  const auto fail = [&](int error) { return "cannot write results to " + shown(given) + ": " + std::strerror(error); };
  if (given == "-") {
    target.toStandardOutput = true;
    return std::nullopt;
  }
  if (given.empty()) return fail(ENOENT);
  target.path = given;
  struct stat st {};
  if (::stat(given.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return fail(EISDIR);
    std::error_code ec;
    target.path = fs::canonical(given, ec);
    if (ec) return fail(ec.value());
    target.exists = true;
    target.direct = !S_ISREG(st.st_mode);
    target.mode = st.st_mode & 07777;
    target.device = st.st_dev;
    target.inode = st.st_ino;
  } else if (errno != ENOENT) {
    return fail(errno);
  } else {
    if (const int error = resolveNewFile(target.path); error != 0) return fail(error);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    target.mode = 0666 & ~mask;
  }
  if (target.direct) {
    if (::access(target.path.c_str(), W_OK) != 0) return fail(errno);
    return std::nullopt;
  }
  const fs::path folder = folderOf(target.path);
  struct stat fst {};
  if (::stat(folder.c_str(), &fst) != 0) return fail(errno);
  if (!S_ISDIR(fst.st_mode)) return fail(ENOTDIR);
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return fail(errno);

  const auto isTarget = [&](const struct stat& st) {
    return st.st_dev == target.device && st.st_ino == target.inode;
  };

  // The results would replace the deck: the same file by device and inode,
  // whatever path or link leads to it; where neither exists yet, the same
  // resolved name. (A device or pipe target, written in place, replaces
  // nothing and has returned above, so a terminal may be both.)
  bool isDeck = false;
  struct stat deck {};
  if (target.exists) {
    isDeck = ::stat(deckPath.c_str(), &deck) == 0 && isTarget(deck);
  } else if (::stat(deckPath.c_str(), &deck) != 0 && errno == ENOENT) {
    fs::path deckFile = deckPath;
    isDeck = resolveNewFile(deckFile) == 0 && deckFile == target.path;
  }
  if (isDeck) {
    return "cannot write results to " + shown(given) + ": it is the deck " + inQuotes(deckPath) + "; nothing was run";
  }

  // The results would replace the file that standard output or standard
  // error is redirected to (named as /dev/stdout, say): the report or the
  // messages written there would be lost under the results.
  if (target.exists && !target.direct) {
    const struct {
      int fd;
      const char* stream;
      const char* instead;
    } streams[] = {{STDOUT_FILENO, "standard output", " (--results - adds the results to it)"},
                   {STDERR_FILENO, "standard error", ""}};
    for (const auto& stream : streams) {
      struct stat st {};
      if (::fstat(stream.fd, &st) == 0 && isTarget(st)) {
        return "cannot write results to " + shown(given) + ": it is the file " + stream.stream + " goes to" +
               stream.instead + "; nothing was run";
      }
    }
  }
  return std::nullopt;
}

// Writes all of `text` to a file descriptor; false with errno set on failure.
bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The signals that end the tool at a user's or the system's request. While
// a temporary results file exists, each removes it before the tool ends, so
// that an interrupted write leaves the folder as it was. (SIGKILL cannot be
// caught; the temporary file stays after it.)
constexpr int kInterruptSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary results file while it exists, for the handler below. This
// is the tool's one piece of process-wide state: the name is complete
// before it is published and outlives its publication, and a lock-free
// atomic pointer may be read in a signal handler.
std::atomic<const char*> temporaryResultsFile{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free);

// One results file is written at a time in a process, as the handlers and
// the name above serve one write.
std::mutex resultsWrite;

// Removes the temporary file, then ends the tool by the same signal with
// its default action, so that the parent sees the usual status (128 + the
// signal's number, in a shell). Only async-signal-safe calls; the signal
// raised here waits, blocked, until the handler returns, and ends the
// process then.
void removeTemporaryAndEnd(int signal) {
  if (const char* name = temporaryResultsFile.load()) ::unlink(name);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

sigset_t interruptSet() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int signal : kInterruptSignals) ::sigaddset(&set, signal);
  return set;
}

// Holds the interrupt signals back in this thread while it lives, so that
// the temporary file and the name the handler reads change together; a
// signal that arrives meanwhile is delivered when it ends.
class InterruptsHeld {
 public:
  InterruptsHeld() {
    const sigset_t set = interruptSet();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~InterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// Installs the handler above for the interrupt signals and gives back the
// handlers it found when it ends. A signal the tool was started with
// ignored (nohup, a background job) stays ignored.
class RemovedOnInterrupt {
 public:
  RemovedOnInterrupt() {
    struct sigaction ours {};
    ours.sa_handler = &removeTemporaryAndEnd;
    ours.sa_mask = interruptSet();  // one handler at a time
    for (std::size_t i = 0; i < std::size(kInterruptSignals); ++i) {
      ::sigaction(kInterruptSignals[i], nullptr, &previous_[i]);
      const bool ignored = (previous_[i].sa_flags & SA_SIGINFO) == 0 && previous_[i].sa_handler == SIG_IGN;
      if (!ignored) ::sigaction(kInterruptSignals[i], &ours, nullptr);
    }
  }
  ~RemovedOnInterrupt() {
    InterruptsHeld held;
    end();
  }
  RemovedOnInterrupt(const RemovedOnInterrupt&) = delete;
  RemovedOnInterrupt& operator=(const RemovedOnInterrupt&) = delete;

  // Both with the interrupt signals held.
  void publish(const char* temporary) { temporaryResultsFile.store(temporary); }
  void end() {
    if (ended_) return;
    ended_ = true;
    temporaryResultsFile.store(nullptr);
    for (std::size_t i = 0; i < std::size(kInterruptSignals); ++i) {
      ::sigaction(kInterruptSignals[i], &previous_[i], nullptr);
    }
  }

 private:
  struct sigaction previous_[std::size(kInterruptSignals)] {};
  bool ended_ = false;
};

// Writes the results file; returns the system's error number, 0 on success.
// On failure or an interrupt the previous file is untouched and no
// temporary file is left.
int writeResultsFile(const ResultsTarget& target, const std::string& text, const RunHooks& hooks) {
  if (target.direct) {
    const int fd = ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = writeAll(fd, text) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
  }
  std::string temporary = (folderOf(target.path) / kTemporaryName).string();
  const std::lock_guard<std::mutex> oneAtATime(resultsWrite);
  RemovedOnInterrupt cleanup;
  int fd = -1;
  {
    InterruptsHeld held;
    fd = ::mkstemp(temporary.data());
    if (fd < 0) return errno;
    cleanup.publish(temporary.c_str());
  }
  int error = 0;
  if (::fchmod(fd, target.mode) != 0 || !writeAll(fd, text) || ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && hooks.beforeResultsRename) hooks.beforeResultsRename(temporary);
  InterruptsHeld held;
  if (error == 0 && ::rename(temporary.c_str(), target.path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  cleanup.end();
  return error;
}

// Flushes a stream; gives the system's error number of a failed write (0
// when unknown), or nothing when every write went through.
std::optional<int> flushFailed(std::ostream& stream) {
  stream.flush();
  if (stream) return std::nullopt;
  return errno;
}

nlohmann::json resultsJson(memhost::Unit& unit, int32_t isev) {
  using nlohmann::json;
  json doubles = json::array();
  json shorts = json::array();
  for (const auto& w : unit.writes()) {
    if (w.kind == memhost::PropertyKind::Double) {
      doubles.push_back({{"key", w.key}, {"qualifier", w.qualifier}, {"value", w.value}, {"unit", w.unitName}});
    } else {
      shorts.push_back({{"key", w.key}, {"qualifier", w.qualifier}, {"value", static_cast<int>(w.value)}});
    }
  }
  json supports = json::array();
  auto& output = unit.outputExchanger();
  if (output.assemblyCount() > 0) {
    auto& assembly = output.assembly(0);
    for (std::size_t i = 0; i < assembly.supportCount(); ++i) {
      json values = json::array();
      for (const auto& [key, value] : assembly.support(i).setShortLog()) {
        values.push_back({{"key", key}, {"value", value}});
      }
      supports.push_back({{"shorts", values}});
    }
  }
  const auto runStatus = unit.shortProperty(kRunStatusKey, "");
  return json{{"status", isev},
              {"RUNSTAT", runStatus ? json(*runStatus) : json(nullptr)},
              {"properties", doubles},
              {"shortProperties", shorts},
              {"supports", supports}};
}

// Pretty-printed with one array element (one property write) per line, so
// that result files read and compare line by line.
std::string resultsText(const nlohmann::json& results) {
  std::string out = "{\n";
  bool first = true;
  for (const auto& [key, value] : results.items()) {
    if (!first) out += ",\n";
    first = false;
    out += "  " + nlohmann::json(key).dump() + ": ";
    if (value.is_array() && !value.empty()) {
      out += "[\n";
      for (std::size_t i = 0; i < value.size(); ++i) {
        out += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
      }
      out += "  ]";
    } else {
      out += value.dump();
    }
  }
  return out + "\n}\n";
}

}  // namespace

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const RunHooks& hooks) {
  CLI::App app{"Works out the mechanical outline of a shell-and-tube heat exchanger from an input deck.",
               "dorvane"};
  std::string deckPath;
  std::string appDir = DORVANE_DEFAULT_APP_DIR;
  std::string resultsPath;
  std::vector<std::string> presetTexts;
  app.add_option("DECK", deckPath, "input deck file (at most 1 MiB and 1000 lines)")->required();
  app.add_option("--app-dir", appDir, "host application folder (the flange data lie in DIR/Trov/)");
  auto* resultsOption =
      app.add_option("--results", resultsPath, "write the properties set on the unit as JSON (- for standard output)");
  app.add_option("--property", presetTexts, "preset a unit property: KEY[:QUALIFIER]=VALUE")->take_all();

  // A write that fails with a closed pipe ends the tool quietly, as a Unix
  // filter ends; any other failed write is reported on one line.
  errno = 0;
  const auto writeFailed = [&](const std::string& what, int error) {
    if (error != EPIPE) {
      err << "dorvane: cannot write " << what << ": " << systemReason(error) << '\n';
      err.flush();
    }
    return kExitUsage;
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    if (auto error = flushFailed(out)) return writeFailed("to standard output", *error);
    return kExitFinished;
  } catch (const CLI::ParseError& e) {
    err << "dorvane: " << shown(e.what()) << " (try --help)\n";
    return kExitUsage;
  }

  // Every preset is checked; for each key the last one given stands, as a
  // later setting of a property replaces an earlier one. The support count
  // in particular is a count, not a number of supports to add per preset.
  std::vector<Preset> presets;
  for (const auto& text : presetTexts) {
    Preset p{};
    if (auto error = parsePreset(text, p)) {
      err << "dorvane: " << *error << "\n";
      return kExitUsage;
    }
    const auto same = std::find_if(presets.begin(), presets.end(),
                                   [&](const Preset& q) { return q.known == p.known; });
    if (same != presets.end()) {
      *same = p;
    } else {
      presets.push_back(p);
    }
  }

  ResultsTarget results;
  const bool wantResults = resultsOption->count() > 0;
  if (wantResults) {
    if (auto error = prepareResults(resultsPath, deckPath, results)) {
      err << "dorvane: " << *error << "\n";
      return kExitUsage;
    }
  }

  std::string error;
  auto deck = readDeck(deckPath, error);
  if (!deck) {
    err << "dorvane: " << error << "\n";
    return kExitUsage;
  }

  memhost::Network network;
  network.setAppDir(appDir);
  memhost::Unit& unit = network.addUnit("unit");
  unit.memoryFile(5).setLines(std::move(*deck));
  for (const auto& p : presets) {
    switch (p.known->kind) {
      case PresetKind::Angle:
        unit.setDouble(p.known->key, p.known->qualifier, p.value);
        break;
      case PresetKind::Short:
        unit.setShort(p.known->key, p.known->qualifier, static_cast<int16_t>(p.value));
        break;
      case PresetKind::SupportCount:
        unit.addSupports(static_cast<int>(p.value));
        break;
    }
  }

  // The page header names the input file from the host process's command
  // line; this host's input file is the deck, wherever it stands among the
  // options.
  ScopedCommandLine commandLine({argv[0], deckPath});

  int32_t networkRef = network.ref();
  int32_t unitRef = unit.ref();
  int32_t isev = 0;
  rivodo(&networkRef, &unitRef, &isev);

  errno = 0;
  if (unit.hasMemoryFile(6)) {
    for (const auto& line : unit.memoryFile(6).lines()) out << line << '\n';
  }
  if (auto failed = flushFailed(out)) return writeFailed("the report to standard output", *failed);
  errno = 0;
  for (const auto& m : unit.messageList().entries()) {
    err << (m.severity == 1 ? "ERROR " : "WARNING ") << m.number << ": " << m.text << '\n';
  }
  if (auto failed = flushFailed(err)) return writeFailed("the messages to standard error", *failed);

  if (wantResults) {
    const std::string text = resultsText(resultsJson(unit, isev));
    if (results.toStandardOutput) {
      errno = 0;
      out << text;
      if (auto failed = flushFailed(out)) return writeFailed("results to standard output", *failed);
    } else if (const int failed = writeResultsFile(results, text, hooks); failed != 0) {
      return writeFailed("results to " + shown(results.given), failed);
    }
  }
  return isev >= 5 ? kExitFatal : kExitFinished;
}

}  // namespace dorvane::cli
