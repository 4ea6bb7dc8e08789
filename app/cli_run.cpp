#include "cli_run.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "dorvane/host_calls.hpp"
#include "dorvane/version.hpp"
#include "host/command_line.hpp"
#include "host/entry.hpp"
#include "memhost/memhost.hpp"
#include "results_file.hpp"
#include "shown_text.hpp"
#include "system_files.hpp"

// The installation's files, relative to the folder the tool is installed
// in.
#ifndef DORVANE_DATA_FROM_PROGRAM
#define DORVANE_DATA_FROM_PROGRAM "../share/dorvane/data"
#endif
#ifndef DORVANE_LIBRARIES_FROM_PROGRAM
#define DORVANE_LIBRARIES_FROM_PROGRAM "../lib"
#endif
#ifndef DORVANE_HEADERS_FROM_PROGRAM
#define DORVANE_HEADERS_FROM_PROGRAM "../include/dorvane"
#endif
#ifndef DORVANE_PACKAGE_FROM_PROGRAM
#define DORVANE_PACKAGE_FROM_PROGRAM "../lib/cmake/dorvane"
#endif
#ifndef DORVANE_PKGCONFIG_FROM_PROGRAM
#define DORVANE_PKGCONFIG_FROM_PROGRAM "../lib/pkgconfig/dorvane.pc"
#endif
#ifndef DORVANE_DECK_DOCUMENT_FROM_PROGRAM
#define DORVANE_DECK_DOCUMENT_FROM_PROGRAM "../share/doc/dorvane/deck.md"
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

  // A key is a whole number with an optional sign, as a value may have; a
  // negative one, as one too large for an int, is a number that names no
  // key.
  const bool hasSign = !keyText.empty() && (keyText.front() == '-' || keyText.front() == '+');
  std::size_t end = hasSign ? 1 : 0;
  if (!digits(keyText, end) || end != keyText.size()) {
    return preset + "key " + inQuotes(keyText) + " is not a number";
  }
  // from_chars reads no leading plus sign.
  const std::string_view keyNumber = keyText.front() == '+' ? keyText.substr(1) : keyText;
  int key = 0;
  const bool inRange = std::from_chars(keyNumber.data(), keyNumber.data() + keyNumber.size(), key).ec == std::errc();
  out.known = nullptr;
  for (const auto& known : kPresets) {
    if (inRange && known.key == key) out.known = &known;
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

bool sameFolder(const std::filesystem::path& a, const char* b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b, &sb) == 0 && sameFile(sa, sb);
}

// The installation the tool runs from, found from the program's own folder,
// so that an installed tool finds its files wherever its prefix is moved. A
// program run from its build tree has the files an install copies: the
// source tree's data folder, headers and description of the deck, and
// what the build writes, the libraries built beside it, the folder of the
// generated version.hpp, the package's files (its targets files in the
// folder CMake exports them to, kept whole) and dorvane.pc (the build's
// paths, which CMake defines together).
// Nothing when the system does not tell where the program lies.
std::optional<Installation> toolInstallation() {
  const std::string programFile = programPath();
  if (programFile.empty()) return std::nullopt;
  const std::filesystem::path program = std::filesystem::path(programFile).parent_path();
#ifdef DORVANE_BUILD_PROGRAM_DIR
  if (sameFolder(program, DORVANE_BUILD_PROGRAM_DIR)) {
    return Installation{.dataFolder = DORVANE_SOURCE_DATA_DIR,
                        .libraryFolder = program.string(),
                        .headerFolders = {DORVANE_SOURCE_HEADER_DIR, DORVANE_BUILD_HEADER_DIR},
                        .packageFolder = DORVANE_BUILD_EXPORT_DIR,
                        .packageFiles = {DORVANE_BUILD_CONFIG_FILE, DORVANE_BUILD_CONFIG_VERSION_FILE},
                        .pkgConfigFile = DORVANE_BUILD_PKGCONFIG_FILE,
                        .deckDocument = DORVANE_SOURCE_DECK_DOCUMENT};
  }
#endif
  const auto installed = [&program](const char* fromProgram) {
    return (program / fromProgram).lexically_normal().string();
  };
  return Installation{.dataFolder = installed(DORVANE_DATA_FROM_PROGRAM),
                      .libraryFolder = installed(DORVANE_LIBRARIES_FROM_PROGRAM),
                      .headerFolders = {installed(DORVANE_HEADERS_FROM_PROGRAM)},
                      .packageFolder = installed(DORVANE_PACKAGE_FROM_PROGRAM),
                      .packageFiles = {},
                      .pkgConfigFile = installed(DORVANE_PKGCONFIG_FROM_PROGRAM),
                      .deckDocument = installed(DORVANE_DECK_DOCUMENT_FROM_PROGRAM)};
}

// A data folder given with --app-dir, checked before the run as the
// installation's is: a folder by the very path given, one the calculation
// takes as given (appDirRefusal), which holds the flange database folder
// Trov/. Gives the folder of its flange database, or the one-line reason of
// a refusal.
std::optional<std::string> givenDataFolder(const std::string& folder, std::string& error) {
  const std::string cannot = "cannot use the data folder " + inQuotes(folder) + ": ";
  struct stat st {};
  const int missing = ::stat(folder.c_str(), &st) != 0 ? errno : !S_ISDIR(st.st_mode) ? ENOTDIR : 0;
  if (missing != 0) {
    error = cannot + std::strerror(missing);
    return std::nullopt;
  }
  if (const std::string refusal = appDirRefusal(folder); !refusal.empty()) {
    error = cannot + shown(refusal);
    return std::nullopt;
  }
  const std::string database = appDirDatabaseFolder(folder);
  std::error_code ec;
  if (!std::filesystem::is_directory(database, ec)) {
    error = cannot + "it holds no flange database folder (looked for " + inQuotes(database) + ")";
    return std::nullopt;
  }
  return database;
}

// The data folder the tool takes without --app-dir: the installation's.
// Gives the folder, or the one-line reason why there is none; `database` is
// the folder of its flange database.
std::optional<std::string> defaultDataFolder(const std::optional<Installation>& installation, std::string& database,
                                             std::string& error) {
  if (!installation) {
    error = "cannot tell where the tool lies (/proc/self/exe), so its data folder is unknown; give the folder "
            "that holds Trov/ with --app-dir DIR";
    return std::nullopt;
  }
  const std::string& folder = installation->dataFolder;
  // The calculation takes a host folder's path up to a length of its own
  // and would look for the database under a shortened one.
  if (!appDirRefusal(folder).empty()) {
    error = "the data folder " + inQuotes(folder) +
            " has a longer path than the calculation takes; give it by a shorter one with --app-dir DIR";
    return std::nullopt;
  }
  const std::string taken = appDirDatabaseFolder(folder);
  std::error_code ec;
  if (!std::filesystem::is_directory(taken, ec)) {
    error = "no data folder: looked for the flange database in " + inQuotes(taken) +
            "; give the folder that holds Trov/ with --app-dir DIR";
    return std::nullopt;
  }
  database = taken;
  return folder;
}

// Where the deck's cards are described, for --help: the description by
// the path where the installation the tool runs from holds it, the path
// the results check keeps (the source tree's docs/deck.md for a tool run
// from its build tree).
std::string deckHelp(const std::optional<Installation>& installation) {
  const std::string where = installation ? "  " + shown(installation->deckDocument)
                                         : std::string("  deck.md, in the tool's documentation folder");
  return "The deck's cards, with their items, units and defaults, are described in\n" + where + "\n\n";
}

// The exit statuses, for --help.
constexpr const char* kExitStatusHelp =
    "Exit status:\n"
    "  0  the run finished, with or without warnings; or the help or the version printed\n"
    "  1  the run stopped on a fatal error\n"
    "  2  a usage error, a refused preset, data folder or results target, no data folder, an\n"
    "     unreadable or oversized deck file, or a failed write of the report, the messages or\n"
    "     the results (one line on standard error names the cause)\n"
    "  128 + N  ended by signal N (as a shell shows it); 141 also for a closed pipe when the tool\n"
    "     was started with SIGPIPE ignored";

}  // namespace

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const RunHooks& hooks) {
  CLI::App app{"Works out the mechanical outline of a shell-and-tube heat exchanger from an input deck.",
               "dorvane"};
  std::string deckPath;
  std::string appDir;
  std::string resultsPath;
  std::vector<std::string> presetTexts;
  app.add_option("DECK", deckPath, "input deck file (at most 1 MiB and 1000 lines)")->required();
  auto* appDirOption =
      app.add_option("--app-dir", appDir,
                     "host application folder, with the flange database in DIR/Trov/ (default: the tool's data folder)");
  auto* resultsOption =
      app.add_option("--results", resultsPath, "write the properties set on the unit as JSON (- for standard output)");
  // One preset to each --property, so that the deck after one is the deck,
  // not a second preset; the option is given again for each further one.
  app.add_option("--property", presetTexts, "preset a unit property: KEY[:QUALIFIER]=VALUE")
      ->allow_extra_args(false)
      ->take_all();
  app.set_version_flag("--version", std::string("dorvane ") + DORVANE_VERSION, "print the version and exit");
  const std::optional<Installation> installation = toolInstallation();
  app.footer(deckHelp(installation) + kExitStatusHelp);

  // A write that fails with a closed pipe ends the tool quietly, as a Unix
  // filter ends, with the status SIGPIPE would give; any other failed write
  // is reported on one line.
  errno = 0;
  const auto writeFailed = [&](const std::string& what, int error) {
    if (error == EPIPE) return kExitClosedPipe;
    err << "dorvane: cannot write " << what << ": " << systemReason(error) << '\n';
    err.flush();
    return kExitUsage;
  };

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    if (auto error = flushFailed(out)) return writeFailed("to standard output", *error);
    return kExitFinished;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << '\n';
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

  // The data folder, given or installed, is checked before the run the same
  // way; the folder of its flange database is the one the calculation forms.
  std::string error;
  std::string database;
  if (appDirOption->count() == 0) {
    const auto folder = defaultDataFolder(installation, database, error);
    if (!folder) {
      err << "dorvane: " << error << "\n";
      return kExitUsage;
    }
    appDir = *folder;
  } else if (const auto given = givenDataFolder(appDir, error)) {
    database = *given;
  } else {
    err << "dorvane: " << error << "\n";
    return kExitUsage;
  }

  ResultsFile results;
  const bool wantResults = resultsOption->count() > 0;
  const bool resultsToStandardOutput = wantResults && resultsPath == "-";
  if (wantResults && !resultsToStandardOutput) {
    if (auto refused = results.check(resultsPath, {deckPath, database, installation.value_or(Installation{})})) {
      err << "dorvane: " << *refused << "\n";
      return kExitUsage;
    }
  }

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
    if (resultsToStandardOutput) {
      errno = 0;
      out << text;
      if (auto failed = flushFailed(out)) return writeFailed("results to standard output", *failed);
    } else if (const int failed = results.write(text, hooks.beforeResultsRename); failed != 0) {
      return writeFailed("results to " + shown(resultsPath), failed);
    }
  }
  return isev >= 5 ? kExitFatal : kExitFinished;
}

}  // namespace dorvane::cli
