#include "results_file.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <linux/capability.h>
#include <pthread.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "automation/automation.hpp"
#include "design/process_words.hpp"
#include "shown_text.hpp"
#include "system_files.hpp"

namespace dorvane::cli {
namespace {

// ---------------------------------------------------------------------------
// Where a name leads.

// A name in a folder held open: an existing file, or where one is to be made.
struct Place {
  Fd folder;
  std::string name;
  bool exists = false;
  struct stat file {};  // of an existing file
};

// Links followed in a row before a chain is taken for a loop, as the
// system's own path lookup takes it.
constexpr int kMaxLinksInARow = 40;

// Splits a path at its last slash into its folder ("." for a bare name, "/"
// for a name in the root) and its last name, empty when the path ends in a
// slash.
std::pair<std::string, std::string> splitPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {".", std::string(path)};
  return {slash == 0 ? std::string("/") : std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

// Finds the place `path` names, from the working folder. Symbolic links are
// followed, each read relative to its own folder, up to a name that is no
// link: an existing file, or, after a dangling link, the name its last link
// gives, so that a file made there leaves the links as they are. Only folders
// held open and the names in them are used, so no path grows beyond the
// ones given. Gives the system's error number, or 0.
int locate(std::string path, Place& place) {
  int from = AT_FDCWD;
  Fd linkFolder;  // the folder of the link being followed
  for (int links = 0;; ++links) {
    auto [folderPath, name] = splitPath(path);
    // "NAME/", "." and ".." name a folder, not a file that can be made.
    if (name.empty() || name == "." || name == "..") return EISDIR;
    Fd folder(::openat(from, folderPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return errno;
    struct stat st {};
    if (::fstatat(folder.get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) return errno;
      place = Place{std::move(folder), std::move(name), false, {}};
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      place = Place{std::move(folder), std::move(name), true, st};
      return 0;
    }
    if (links == kMaxLinksInARow) return ELOOP;
    std::vector<char> text(PATH_MAX);
    const ssize_t n = ::readlinkat(folder.get(), name.c_str(), text.data(), text.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) == text.size()) return ENAMETOOLONG;
    path.assign(text.data(), static_cast<std::size_t>(n));
    linkFolder = std::move(folder);
    from = linkFolder.get();
  }
}

// Two places are one: the same existing file, whatever path or link leads
// to it, or the same new name in the same folder.
bool samePlace(const Place& a, const Place& b) {
  if (a.exists != b.exists) return false;
  if (a.exists) return sameFile(a.file, b.file);
  struct stat folderA {}, folderB {};
  return a.name == b.name && ::fstat(a.folder.get(), &folderA) == 0 && ::fstat(b.folder.get(), &folderB) == 0 &&
         sameFile(folderA, folderB);
}

// ---------------------------------------------------------------------------
// What the write will need.

// A file or folder marked immutable or append-only (chattr +i, +a): neither
// can lose a name, so a rename over the file, or out of the folder, fails.
bool unchangeable(int folder, const char* name, int flags) {
  struct statx st {};
  if (::statx(folder, name, flags | AT_SYMLINK_NOFOLLOW, STATX_TYPE, &st) != 0) return false;
  constexpr uint64_t kKept = STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND;
  return (st.stx_attributes & st.stx_attributes_mask & kKept) != 0;
}

// Whether the tool may act on files of any owner (CAP_FOWNER).
bool mayActForAnyOwner() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
  return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// In a folder with the sticky bit (as /tmp, mode 1777) a file may be
// replaced only by the owner of the file or of the folder, or by a process
// that may act for any owner; for anyone else the rename over it fails.
bool stickyKeeps(const struct stat& folder, const struct stat& file) {
  if ((folder.st_mode & S_ISVTX) == 0) return false;
  const uid_t me = ::geteuid();
  return file.st_uid != me && folder.st_uid != me && !mayActForAnyOwner();
}

// The name under which an entry of `folder` is the file `file`, or nothing.
std::optional<std::string> entryThatIs(int folder, const struct stat& file) {
  DIR* entries = ::fdopendir(::dup(folder));
  if (entries == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (const dirent* entry = ::readdir(entries)) {
    struct stat st {};
    if (::fstatat(folder, entry->d_name, &st, 0) == 0 && S_ISREG(st.st_mode) && sameFile(st, file)) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(entries);
  return found;
}

// ---------------------------------------------------------------------------
// The files the tool runs on.

// A file the results must not replace, and how a refusal names it.
struct KeptFile {
  struct stat file;
  std::string refusal;
};

// Adds the file at `path`, with every link followed, unless it is there
// already; a path that leads to no file adds nothing.
void keep(std::vector<KeptFile>& kept, const std::string& path, std::string refusal) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return;
  for (const auto& k : kept) {
    if (sameFile(k.file, st)) return;
  }
  kept.push_back({st, std::move(refusal)});
}

// Adds the entries of `folder` that `wanted` takes by their names, in name
// order, each followed through its links; `refusal` gives how a refusal
// names an entry's path.
void keepEntries(std::vector<KeptFile>& kept, const std::string& folder,
                 const std::function<bool(std::string_view name)>& wanted,
                 const std::function<std::string(const std::string& path)>& refusal) {
  if (folder.empty()) return;
  DIR* entries = ::opendir(folder.c_str());
  if (entries == nullptr) return;
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != ".." && wanted(name)) names.emplace_back(name);
  }
  ::closedir(entries);
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    const std::string path = folder + "/" + name;
    keep(kept, path, refusal(path));
  }
}

// A library's file by any of its names: `library` itself and its versioned
// names (libdorvane.so.1, libdorvane.so.1.0.0).
std::function<bool(std::string_view)> namesOf(std::string_view library) {
  return [library](std::string_view name) {
    return name == library || (name.starts_with(library) && name[library.size()] == '.');
  };
}

// The calculation library as installed beside a folder's automation
// library: libdorvane.so and its versioned names, whichever are there. A
// refusal names the first in name order, the name a host links with when it
// is there.
void keepCalculationLibraries(std::vector<KeptFile>& kept, const std::string& folder) {
  keepEntries(kept, folder, namesOf("libdorvane.so"),
              [](const std::string& path) { return "it is the calculation library " + inQuotes(path) + ", which hosts load"; });
}

// The files of the installation the tool runs from: its libraries by all
// their names (in a build tree also the static calculation library the
// others are built from), its headers, its CMake package, its pkg-config
// file and its description of the deck. (Its flange database is kept as
// the run's own is.)
void keepInstallation(std::vector<KeptFile>& kept, const Installation& installation) {
  const auto library = namesOf("libdorvane.so");
  const auto automation = namesOf("libdorvane_automation.so");
  const auto memhost = namesOf("libdorvane_memhost.a");
  const auto core = namesOf("libdorvane_core.a");
  keepEntries(
      kept, installation.libraryFolder,
      [&](std::string_view name) { return library(name) || automation(name) || memhost(name) || core(name); },
      [](const std::string& path) { return "it is the tool's library " + inQuotes(path); });
  const auto every = [](std::string_view) { return true; };
  const auto header = [](const std::string& path) { return "it is the tool's header " + inQuotes(path); };
  for (const std::string& folder : installation.headerFolders) keepEntries(kept, folder, every, header);
  const auto packageFile = [](const std::string& path) {
    return "it is the tool's CMake package file " + inQuotes(path);
  };
  keepEntries(kept, installation.packageFolder, every, packageFile);
  for (const std::string& file : installation.packageFiles) keep(kept, file, packageFile(file));
  if (!installation.pkgConfigFile.empty()) {
    keep(kept, installation.pkgConfigFile, "it is the tool's pkg-config file " + inQuotes(installation.pkgConfigFile));
  }
  if (!installation.deckDocument.empty()) {
    keep(kept, installation.deckDocument,
         "it is the tool's description of the deck " + inQuotes(installation.deckDocument));
  }
}

// A folder of the installation kept whole: no results anywhere inside it,
// over a file of it or as a new file, since a file there becomes part of
// the package (its dorvaneTargets.cmake loads every dorvaneTargets-*.cmake
// beside it; a host includes <dorvane/NAME> from the header folder).
struct KeptFolder {
  struct stat folder;
  std::string refusal;
};

// The folders of the installation the tool runs from that are kept whole:
// its header folders, its CMake package folder and the folder of its
// description of the deck, each followed through its links. A path that
// leads to no folder adds nothing.
std::vector<KeptFolder> foldersKeptWhole(const Installation& installation) {
  std::vector<KeptFolder> kept;
  const auto keepFolder = [&kept](const std::string& path, const std::string& what) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
    kept.push_back({st, "it is in " + what + " " + inQuotes(path)});
  };
  for (const std::string& folder : installation.headerFolders) keepFolder(folder, "the tool's header folder");
  keepFolder(installation.packageFolder, "the tool's CMake package folder");
  if (!installation.deckDocument.empty()) {
    keepFolder(splitPath(installation.deckDocument).first, "the folder of the tool's description of the deck");
  }
  return kept;
}

// How the refusal names the kept folder that `folder` is or lies anywhere
// under, or nothing. The folder's parents are followed up to the root
// through ".." (which the system resolves in its tree of folders, so the
// walk ends), each compared by device and inode, so that no path or link
// leads around a kept folder.
std::optional<std::string> inKeptFolder(int folder, const std::vector<KeptFolder>& kept) {
  if (kept.empty()) return std::nullopt;
  Fd current(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
  while (current) {
    struct stat st {};
    if (::fstat(current.get(), &st) != 0) return std::nullopt;
    for (const auto& k : kept) {
      if (sameFile(k.folder, st)) return k.refusal;
    }
    Fd parent(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat up {};
    if (!parent || ::fstat(parent.get(), &up) != 0 || sameFile(up, st)) return std::nullopt;  // the root
    current = std::move(parent);
  }
  return std::nullopt;
}

// Everything the tool runs on, compared by device and inode, so that no
// name or link leads the results over it: the program itself; the
// calculation library installed beside the automation library the tool has
// loaded (the tool carries the calculation in itself, but every host loads
// that library); every object the dynamic loader has loaded; and every
// other file the process has mapped; and the files of the installation it
// runs from.
std::vector<KeptFile> filesTheToolRunsOn(const Installation& installation) {
  std::vector<KeptFile> kept;
  if (const std::string program = programPath(); !program.empty()) {
    keep(kept, program, "it is the tool's own program " + inQuotes(program));
  }

  // The object that holds the automation code, wherever it was loaded
  // from; the folder it names, and the folder it lies in after its links.
  Dl_info automation{};
  const auto automationCode = static_cast<std::u16string (*)(std::string_view)>(&automation::toWide);
  if (::dladdr(reinterpret_cast<const void*>(automationCode), &automation) != 0 && automation.dli_fname != nullptr &&
      *automation.dli_fname != '\0') {
    const std::string named = automation.dli_fname;
    keepCalculationLibraries(kept, splitPath(named).first);
    if (char* resolved = ::realpath(named.c_str(), nullptr)) {
      const std::string path = resolved;
      std::free(resolved);
      keepCalculationLibraries(kept, splitPath(path).first);
    }
  }

  std::vector<std::string> loaded;
  ::dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* names) {
        if (info->dlpi_name != nullptr && *info->dlpi_name != '\0') {
          static_cast<std::vector<std::string>*>(names)->push_back(info->dlpi_name);
        }
        return 0;
      },
      &loaded);
  // The mapped files: the path after address, permissions, offset, device
  // and inode; inode 0 is no file, and a file deleted since is not there.
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    std::istringstream fields(line);
    std::string skipped;
    unsigned long inode = 0;
    fields >> skipped >> skipped >> skipped >> skipped >> inode >> std::ws;
    std::string path;
    std::getline(fields, path);
    if (inode != 0 && path.starts_with('/') && !path.ends_with(" (deleted)")) loaded.push_back(path);
  }
  for (const auto& path : loaded) keep(kept, path, "it is " + inQuotes(path) + ", which the tool has loaded");
  keepInstallation(kept, installation);
  return kept;
}

// ---------------------------------------------------------------------------
// The write, and the signals that may end it.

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

// The temporary file: hidden, and of a fixed short length (".dv" and six
// characters), so that any target name the file system accepts (up to its
// 255 bytes) can be written under it.
struct Temporary {
  int folder = -1;
  char name[10] = ".dvXXXXXX";
};

// Makes the temporary file, empty and new, under a random name in `folder`.
Fd makeTemporary(int folder, Temporary& temporary) {
  static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr uint64_t kCount = sizeof kCharacters - 1;
  for (uint64_t attempt = 0; attempt < 100; ++attempt) {
    uint64_t random = 0;
    if (::getrandom(&random, sizeof random, GRND_NONBLOCK) != sizeof random) {
      timespec now{};
      ::clock_gettime(CLOCK_REALTIME, &now);
      random = static_cast<uint64_t>(now.tv_nsec) ^ (static_cast<uint64_t>(::getpid()) << 32) ^ (attempt << 20);
    }
    for (int i = 3; i < 9; ++i, random /= kCount) temporary.name[i] = kCharacters[random % kCount];
    Fd fd(::openat(folder, temporary.name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return Fd();
}

// Every signal a process can catch whose default action ends it, with or
// without a core dump. (SIGKILL cannot be caught; SIGSTOP, SIGTSTP, SIGTTIN
// and SIGTTOU stop a process; SIGCHLD, SIGURG, SIGWINCH and SIGCONT are
// ignored by default.) One the tool was started with ignored stays ignored
// (below): SIGPIPE when the parent ignores it, and SIGXFSZ, which the tool
// ignores itself; a closed pipe or a file-size limit then shows as a failed
// write.
const std::vector<int>& endingSignals() {
  static const std::vector<int> signals = [] {
    std::vector<int> s = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
                          SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGXCPU, SIGXFSZ,
                          SIGVTALRM, SIGPROF, SIGSYS, SIGIO,  SIGSTKFLT, SIGPWR};
    for (int realTime = SIGRTMIN; realTime <= SIGRTMAX; ++realTime) s.push_back(realTime);
    return s;
  }();
  return signals;
}

sigset_t endingSet() {
  sigset_t set;
  ::sigemptyset(&set);
  for (const int signal : endingSignals()) ::sigaddset(&set, signal);
  return set;
}

// The temporary file while it exists, for the handler below. This is the
// tool's one piece of process-wide state: the file and its name are
// complete before they are published and outlive their publication, and a
// lock-free atomic pointer may be read in a signal handler.
std::atomic<const Temporary*> publishedTemporary{nullptr};
static_assert(std::atomic<const Temporary*>::is_always_lock_free);

// One results file is written at a time in a process, as the handlers and
// the pointer above serve one write.
std::mutex resultsWrite;

// Removes the temporary file, then ends the tool by the same signal with
// its default action, so that the parent sees the usual status (128 + the
// signal's number, in a shell). Only async-signal-safe calls; the signal
// raised here waits, blocked, until the handler returns, and ends the
// process then.
void removeTemporaryAndEnd(int signal) {
  if (const Temporary* temporary = publishedTemporary.load()) ::unlinkat(temporary->folder, temporary->name, 0);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

// Holds the ending signals back in this thread while it lives, so that the
// temporary file and the pointer the handler reads change together; a
// signal that arrives meanwhile is delivered when it ends.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t set = endingSet();
    ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

// Installs the handler above for the ending signals and gives back the
// handlers it found when it ends. A signal the tool was started with
// ignored (nohup, a background job, SIGXFSZ in the tool) stays ignored.
class RemovedOnSignal {
 public:
  RemovedOnSignal() : previous_(endingSignals().size()) {
    struct sigaction ours {};
    ours.sa_handler = &removeTemporaryAndEnd;
    ours.sa_mask = endingSet();  // one handler at a time
    for (std::size_t i = 0; i < previous_.size(); ++i) {
      const int signal = endingSignals()[i];
      ::sigaction(signal, nullptr, &previous_[i]);
      const bool ignored = (previous_[i].sa_flags & SA_SIGINFO) == 0 && previous_[i].sa_handler == SIG_IGN;
      if (!ignored) ::sigaction(signal, &ours, nullptr);
    }
  }
  ~RemovedOnSignal() {
    SignalsHeld held;
    end();
  }
  RemovedOnSignal(const RemovedOnSignal&) = delete;
  RemovedOnSignal& operator=(const RemovedOnSignal&) = delete;

  // Both with the ending signals held.
  void publish(const Temporary* temporary) { publishedTemporary.store(temporary); }
  void end() {
    if (ended_) return;
    ended_ = true;
    publishedTemporary.store(nullptr);
    for (std::size_t i = 0; i < previous_.size(); ++i) ::sigaction(endingSignals()[i], &previous_[i], nullptr);
  }

 private:
  std::vector<struct sigaction> previous_;
  bool ended_ = false;
};

}  // namespace

const char* refusedFileType(mode_t mode) {
  if (S_ISBLK(mode)) return "it is a block device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return nullptr;
}

std::optional<std::string> ResultsFile::check(const std::string& given, const RunInputs& inputs) {
  given_ = given;
  const std::string cannot = "cannot write results to " + shown(given) + ": ";
  const auto fail = [&](int error) { return cannot + std::strerror(error); };
  const auto refuse = [&](const std::string& why) { return cannot + why + "; nothing was run"; };
  if (given.empty()) return fail(ENOENT);

  struct stat st {};
  const bool existed = ::stat(given.c_str(), &st) == 0;
  if (!existed && errno != ENOENT) return fail(errno);
  if (existed && S_ISDIR(st.st_mode)) return fail(EISDIR);

  // Standard output or error named as the results (as /dev/stdout): in a
  // file the results would replace the report or the messages, in a pipe
  // or socket they would be mixed into them unasked; --results - is the
  // way to add them to standard output. (A terminal or /dev/null is
  // written in place, as any device.)
  if (existed) {
    const struct {
      int fd;
      const char* stream;
      const char* instead;
    } streams[] = {{STDOUT_FILENO, "standard output", " (--results - adds the results to it)"},
                   {STDERR_FILENO, "standard error", ""}};
    for (const auto& stream : streams) {
      struct stat streamFile {};
      if (::fstat(stream.fd, &streamFile) != 0 || !sameFile(streamFile, st)) continue;
      const char* what = S_ISREG(st.st_mode)    ? "file"
                         : S_ISFIFO(st.st_mode) ? "pipe"
                         : S_ISSOCK(st.st_mode) ? "socket"
                                                : nullptr;
      if (what != nullptr) {
        return refuse(std::string("it is the ") + what + " " + stream.stream + " goes to" + stream.instead);
      }
    }
  }

  const std::string isTheDeck = "it is the deck " + inQuotes(inputs.deck);

  // A character device or pipe is written in place and replaces nothing.
  // A device is opened now, so that one that cannot be (a terminal the tool
  // does not have) is refused before the run; a pipe would wait here for its
  // reader, so it is only checked now and opened for the write. A pipe
  // that is also the deck is refused as a deck file is: the tool would wait
  // for ever to write what only it could read. (A terminal may be both.)
  if (existed && !S_ISREG(st.st_mode)) {
    if (const char* refused = refusedFileType(st.st_mode)) return refuse(refused);
    if (S_ISFIFO(st.st_mode)) {
      struct stat deck {};
      if (::stat(inputs.deck.c_str(), &deck) == 0 && sameFile(deck, st)) return refuse(isTheDeck);
      kind_ = Kind::Pipe;
      if (::access(given.c_str(), W_OK) != 0) return fail(errno);
      return std::nullopt;
    }
    kind_ = Kind::Device;
    device_ = Fd(::open(given.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!device_) return fail(errno);
    return std::nullopt;
  }

  Place target;
  if (const int error = locate(given, target); error != 0) return fail(error);
  if (target.exists != existed) return fail(existed ? ENOENT : EEXIST);  // changed meanwhile by someone else

  struct stat folder {};
  if (::fstat(target.folder.get(), &folder) != 0) return fail(errno);

  // What the target is comes first, so that a file the tool must keep is
  // named as such also where it could not be replaced anyway (a read-only
  // installation). The files the run reads: the deck, the flange database
  // and the support dimensions file, by whatever path or link.
  Place deck;
  if (locate(inputs.deck, deck) == 0 && samePlace(deck, target)) return refuse(isTheDeck);
  Place support;
  if (locate(kSupportFileName, support) == 0 && samePlace(support, target)) {
    return refuse(std::string("it is the support dimensions file ") + kSupportFileName +
                  ", which a run with support debugging reads");
  }
  // The run's flange database, and the tool's own, which a later run
  // without --app-dir reads.
  const std::string& installed = inputs.installation.dataFolder;
  for (const std::string& databasePath : {inputs.flangeDatabase, installed.empty() ? installed : installed + "/Trov/"}) {
    const Fd database(::open(databasePath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat databaseStat {};
    if (!database || ::fstat(database.get(), &databaseStat) != 0) continue;
    if (target.exists) {
      if (const auto entry = entryThatIs(database.get(), target.file)) {
        return refuse("it is the flange database file " + inQuotes(databasePath + *entry));
      }
    }
    if (sameFile(databaseStat, folder)) return refuse("it is in the flange database folder " + inQuotes(databasePath));
  }
  if (target.exists) {
    for (const auto& kept : filesTheToolRunsOn(inputs.installation)) {
      if (sameFile(kept.file, target.file)) return refuse(kept.refusal);
    }
  }
  // Any other file, new or not, in the installation's folders kept whole.
  if (const auto inside = inKeptFolder(target.folder.get(), foldersKeptWhole(inputs.installation))) {
    return refuse(*inside);
  }

  // The temporary file is made in the target's folder and renamed over the
  // target: the folder must take a new name and lose one, and the target
  // must be free to be replaced. A folder that has been deleted (a working
  // folder removed under the tool) still opens, with no links left, but
  // takes no new name.
  if (folder.st_nlink == 0) return refuse("its folder has been deleted");
  if (::faccessat(target.folder.get(), ".", W_OK | X_OK, 0) != 0) return fail(errno);
  if (unchangeable(target.folder.get(), "", AT_EMPTY_PATH)) {
    return refuse("its folder is marked immutable or append-only");
  }
  if (target.exists && unchangeable(target.folder.get(), target.name.c_str(), 0)) {
    return refuse("it is marked immutable or append-only");
  }
  if (target.exists && stickyKeeps(folder, target.file)) {
    return refuse("it is another user's file in another user's folder with the sticky bit, where the tool may not "
                  "replace it");
  }

  if (target.exists) {
    mode_ = target.file.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode_ = 0666 & ~mask;
  }
  folder_ = std::move(target.folder);
  name_ = std::move(target.name);
  return std::nullopt;
}

int ResultsFile::write(std::string_view text, const BeforeRename& beforeRename) {
  if (kind_ != Kind::Replaced) {
    const int fd = kind_ == Kind::Device ? device_.release()
                                         : ::open(given_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = writeAll(fd, text) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    return error;
  }

  const std::lock_guard<std::mutex> oneAtATime(resultsWrite);
  Temporary temporary;
  RemovedOnSignal cleanup;
  Fd fd;
  {
    SignalsHeld held;
    fd = makeTemporary(folder_.get(), temporary);
    if (!fd) return errno;
    temporary.folder = folder_.get();
    cleanup.publish(&temporary);
  }
  int error = 0;
  if (::fchmod(fd.get(), mode_) != 0 || !writeAll(fd.get(), text) || ::fsync(fd.get()) != 0) error = errno;
  if (::close(fd.release()) != 0 && error == 0) error = errno;
  // The folder is reached through its descriptor, as it may lie deeper than
  // a path can reach.
  const int folder = folder_.get();
  if (error == 0 && beforeRename) beforeRename("/proc/self/fd/" + std::to_string(folder) + "/" + temporary.name);
  SignalsHeld held;
  if (error == 0 && ::renameat(folder, temporary.name, folder, name_.c_str()) != 0) error = errno;
  if (error != 0) ::unlinkat(folder, temporary.name, 0);
  cleanup.end();
  return error;
}

}  // namespace dorvane::cli
