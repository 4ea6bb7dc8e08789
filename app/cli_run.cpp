#include "cli_run.hpp"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/command_line.hpp"
#include "host/entry.hpp"
#include "memhost/memhost.hpp"

#ifndef DORVANE_DEFAULT_APP_DIR
#define DORVANE_DEFAULT_APP_DIR "data"
#endif

namespace dorvane::cli {
namespace {

constexpr int16_t kRunStatusKey = 2552;

// The unit properties a caller may preset: the ones the calculation reads.
enum class PresetKind { Double, Short, Count };
struct PresetKey {
  int16_t key;
  PresetKind kind;
  const char* defaultQualifier;
  const char* meaning;
};
constexpr PresetKey kPresets[] = {
    {2529, PresetKind::Double, "", "orientation angle, degrees"},
    {1502, PresetKind::Short, "0,Rear", "rear end option"},
    {1625, PresetKind::Short, "0", "shell option"},
    {1533, PresetKind::Short, "0,ShellInlet", "shell inlet option"},
    {1300, PresetKind::Short, "0", "tube pass option"},
    {11550, PresetKind::Count, "0", "support count"},
};

struct Preset {
  const PresetKey* known;
  std::string qualifier;
  double value;
};

// Parses KEY[:QUALIFIER]=VALUE; returns an error text or nothing.
std::optional<std::string> parsePreset(const std::string& text, Preset& out) {
  const auto eq = text.find('=');
  if (eq == std::string::npos) return "property preset '" + text + "' is not KEY[:QUALIFIER]=VALUE";
  const std::string left = text.substr(0, eq);
  const std::string valueText = text.substr(eq + 1);
  const auto colon = left.find(':');
  const std::string keyText = left.substr(0, colon);
  int key = 0;
  auto [kp, kerr] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
  if (kerr != std::errc() || kp != keyText.data() + keyText.size()) {
    return "property preset '" + text + "': key '" + keyText + "' is not a number";
  }
  out.known = nullptr;
  for (const auto& known : kPresets) {
    if (known.key == key) out.known = &known;
  }
  if (out.known == nullptr) {
    return "property preset '" + text + "': key " + keyText +
           " is not one the calculation reads (2529, 1502, 1625, 1533, 1300, 11550)";
  }
  out.qualifier = colon == std::string::npos ? out.known->defaultQualifier : left.substr(colon + 1);
  char* end = nullptr;
  errno = 0;
  const double value = std::strtod(valueText.c_str(), &end);
  if (valueText.empty() || end != valueText.c_str() + valueText.size() || errno != 0 || !std::isfinite(value)) {
    return "property preset '" + text + "': value '" + valueText + "' is not a number";
  }
  if (out.known->kind != PresetKind::Double &&
      (value != std::trunc(value) || value < -32768.0 || value > 32767.0)) {
    return "property preset '" + text + "': key " + keyText + " takes a whole number from -32768 to 32767";
  }
  out.value = value;
  return std::nullopt;
}

// Reads the deck file as lines; a carriage return before a line end is dropped.
std::optional<std::vector<std::string>> readDeck(const std::string& path, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    error = "cannot read deck '" + path + "': it is a directory";
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read deck '" + path + "': " + std::strerror(errno);
    return std::nullopt;
  }
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (in.bad()) {
    error = "cannot read deck '" + path + "': read error";
    return std::nullopt;
  }
  return lines;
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

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app{"Works out the mechanical outline of a shell-and-tube heat exchanger from an input deck.",
               "dorvane"};
  std::string deckPath;
  std::string appDir = DORVANE_DEFAULT_APP_DIR;
  std::string resultsPath;
  std::vector<std::string> presetTexts;
  app.add_option("DECK", deckPath, "input deck file")->required();
  app.add_option("--app-dir", appDir, "host application folder (the flange data lie in DIR/Trov/)");
  app.add_option("--results", resultsPath, "write the properties set on the unit as JSON (- for standard output)");
  app.add_option("--property", presetTexts, "preset a unit property: KEY[:QUALIFIER]=VALUE")->take_all();

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    return kExitFinished;
  } catch (const CLI::ParseError& e) {
    err << "dorvane: " << e.what() << " (try --help)\n";
    return kExitUsage;
  }

  std::vector<Preset> presets;
  for (const auto& text : presetTexts) {
    Preset p{};
    if (auto error = parsePreset(text, p)) {
      err << "dorvane: " << *error << "\n";
      return kExitUsage;
    }
    presets.push_back(p);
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
      case PresetKind::Double:
        unit.setDouble(p.known->key, p.qualifier, p.value);
        break;
      case PresetKind::Short:
        unit.setShort(p.known->key, p.qualifier, static_cast<int16_t>(p.value));
        break;
      case PresetKind::Count:
        unit.setCount(p.known->key, p.qualifier, static_cast<int16_t>(p.value));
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

  if (unit.hasMemoryFile(6)) {
    for (const auto& line : unit.memoryFile(6).lines()) out << line << '\n';
  }
  out.flush();
  for (const auto& m : unit.messageList().entries()) {
    err << (m.severity == 1 ? "ERROR " : "WARNING ") << m.number << ": " << m.text << '\n';
  }

  if (!resultsPath.empty()) {
    const std::string text = resultsText(resultsJson(unit, isev));
    if (resultsPath == "-") {
      out << text;
    } else {
      std::ofstream file(resultsPath, std::ios::binary);
      file << text;
      if (!file) {
        err << "dorvane: cannot write results to '" << resultsPath << "'\n";
        return kExitUsage;
      }
    }
  }
  return isev >= 5 ? kExitFatal : kExitFinished;
}

}  // namespace dorvane::cli
