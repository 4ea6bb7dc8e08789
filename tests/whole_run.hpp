// Whole runs through the in-memory host, with everything the host receives
// collected for comparison.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "memhost/memhost.hpp"

namespace dorvane::testing {

inline std::vector<std::string> readDeckLines(const std::string& name) {
  std::ifstream in(std::filesystem::path(DORVANE_SOURCE_DIR) / "examples" / name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The names of the example decks (examples/NAME.deck), in order.
inline std::vector<std::string> exampleNames() {
  std::vector<std::string> names;
  const std::filesystem::path folder = std::filesystem::path(DORVANE_SOURCE_DIR) / "examples";
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".deck") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The example deck without the cards numbered in `dropped`, and with each of
// `cards` in place of the line of the same card number; a card the example
// lacks, or a card given a second time, goes before card 299.
inline std::vector<std::string> exampleWith(const std::string& example, const std::vector<std::string>& cards,
                                            const std::vector<std::string>& dropped = {}) {
  std::vector<std::string> deck = readDeckLines(example + ".deck");
  for (const std::string& number : dropped) {
    std::erase_if(deck, [&](const std::string& l) { return l.rfind(number, 0) == 0; });
  }
  std::vector<std::string> replaced;
  for (const std::string& card : cards) {
    const std::string number = card.substr(0, 3);
    const auto at =
        std::find_if(deck.begin(), deck.end(), [&](const std::string& l) { return l.rfind(number, 0) == 0; });
    if (at != deck.end() && std::find(replaced.begin(), replaced.end(), number) == replaced.end()) {
      replaced.push_back(number);
      *at = card;
    } else {
      deck.insert(std::find(deck.begin(), deck.end(), "299"), card);
    }
  }
  return deck;
}

inline std::string dataFolder() { return (std::filesystem::path(DORVANE_SOURCE_DIR) / "data").string(); }

// A metric kettle: the kettle reboiler example (akt-inch) in millimetres,
// kg/sq cm and deg C, a 762 mm bundle with 6096 mm tubes (nozzle sizes stay
// inches).
inline const std::vector<std::string> kMetricKettle = {
    "218,1,0,1",   "204,762,6096,2", "205,7,10.5,3,3,204,232,0,0,0", "220,19.05,0,2.11,500,0,1.75",
    "221,0,610,0", "222,1219,1,1,1", "226,2,0,914"};

// Cards of a deck followed by more of them (a card given twice takes its
// later values).
inline std::vector<std::string> with(std::vector<std::string> cards, const std::vector<std::string>& more) {
  cards.insert(cards.end(), more.begin(), more.end());
  return cards;
}

// A report line that holds asterisks other than a rule of them or the
// framing of a block: a value wider than its field.
inline bool hasAsterisks(const std::string& line) {
  if (line.find("**") == std::string::npos) return false;
  return line.find_first_not_of("* ") != std::string::npos && line.find("EXECUTION TERMINATED") == std::string::npos;
}

// The report line that carries the clock time of the run.
inline std::string maskRunDate(const std::string& line) {
  static const std::string kRunDate = " Run Date.....: ";
  return line.rfind(kRunDate, 0) == 0 ? kRunDate + "<run date>" : line;
}

// A whole report as the tool prints it, with the run date masked.
inline std::string withoutRunDate(const std::string& report) {
  std::istringstream in(report);
  std::string out;
  for (std::string line; std::getline(in, line);) out += maskRunDate(line) + "\n";
  return out;
}

struct RunOutput {
  int32_t isev = 0;
  std::vector<std::string> report;  // the run date masked
  std::vector<memhost::Message> messages;
  std::vector<memhost::PropertyWrite> writes;
  std::vector<std::pair<int16_t, int16_t>> supportShorts;

  bool operator==(const RunOutput& o) const {
    if (isev != o.isev || report != o.report || messages != o.messages || supportShorts != o.supportShorts ||
        writes.size() != o.writes.size()) {
      return false;
    }
    for (std::size_t i = 0; i < writes.size(); ++i) {
      const auto& a = writes[i];
      const auto& b = o.writes[i];
      if (a.kind != b.kind || a.key != b.key || a.qualifier != b.qualifier || a.unitName != b.unitName ||
          !(a.value == b.value)) {
        return false;
      }
    }
    return true;
  }
};

inline RunOutput collect(memhost::Unit& unit, int32_t isev) {
  RunOutput out;
  out.isev = isev;
  if (unit.hasMemoryFile(6)) {
    for (const auto& line : unit.memoryFile(6).lines()) out.report.push_back(maskRunDate(line));
  }
  out.messages = unit.messageList().entries();
  out.writes = unit.writes();
  if (unit.outputExchanger().assemblyCount() > 0 && unit.assembly().supportCount() > 0) {
    out.supportShorts = unit.assembly().support(0).setShortLog();
  }
  return out;
}

using Entry = void (*)(int32_t*, int32_t*, int32_t*);

// Unit properties an example presets before its run: the "KEY=VALUE" lines
// after "--property" in examples/NAME.args, with the qualifier and type the
// command-line host gives each key (the orientation angle is a real, the
// four option values are shorts, the support count gives the unit that many
// supports).
struct Preset {
  int16_t key;
  std::string qualifier;
  double value;
};

inline std::vector<Preset> examplePresets(const std::string& name) {
  std::ifstream in(std::filesystem::path(DORVANE_SOURCE_DIR) / "examples" / (name + ".args"));
  std::vector<Preset> presets;
  for (std::string line; std::getline(in, line);) {
    const auto eq = line.find('=');
    if (line.empty() || line[0] == '-' || eq == std::string::npos) continue;
    const auto key = static_cast<int16_t>(std::stoi(line.substr(0, eq)));
    std::string qualifier = key == 1502 ? "0,Rear" : key == 1533 ? "0,ShellInlet" : key == 2529 ? "" : "0";
    presets.push_back({key, qualifier, std::stod(line.substr(eq + 1))});
  }
  return presets;
}

inline void applyPreset(memhost::Unit& unit, const Preset& p) {
  switch (p.key) {
    case 2529:
      unit.setDouble(p.key, p.qualifier, p.value);
      break;
    case 11550:
      unit.addSupports(static_cast<int>(p.value));
      break;
    default:
      unit.setShort(p.key, p.qualifier, static_cast<int16_t>(p.value));
      break;
  }
}

// Runs one deck on a new unit of the network through the given entry.
inline RunOutput runDeck(Entry entry, memhost::Network& network, const std::vector<std::string>& deck,
                         const std::vector<Preset>& presets = {}) {
  auto& unit = network.addUnit("unit " + std::to_string(network.unitCount()));
  unit.memoryFile(5).setLines(deck);
  for (const auto& p : presets) applyPreset(unit, p);
  int32_t net = network.ref();
  int32_t ref = unit.ref();
  int32_t isev = 0;
  entry(&net, &ref, &isev);
  return collect(unit, isev);
}

// Runs one deck on a network of its own that reads the project's flange
// database.
inline RunOutput runAlone(Entry entry, const std::vector<std::string>& deck, const std::vector<Preset>& presets = {}) {
  memhost::Network network;
  network.setAppDir(dataFolder());
  return runDeck(entry, network, deck, presets);
}

// Runs an example deck with `cards` in place of its own (exampleWith) and
// the example's presets, on a network of its own.
inline RunOutput runExample(Entry entry, const std::string& example, const std::vector<std::string>& cards) {
  return runAlone(entry, exampleWith(example, cards), examplePresets(example));
}

// The first error the run posted, or null when it posted none.
inline const memhost::Message* firstError(const RunOutput& out) {
  const auto error = std::find_if(out.messages.begin(), out.messages.end(),
                                  [](const memhost::Message& m) { return m.severity == 1; });
  return error == out.messages.end() ? nullptr : &*error;
}

// A run that stopped on an error: status 5, a report that ends with the
// line that ends the run, and `number` as its first error, whose text begins
// with `text`.
inline void expectRefused(const RunOutput& out, int16_t number, const std::string& text) {
  EXPECT_EQ(out.isev, 5);
  ASSERT_FALSE(out.report.empty());
  EXPECT_NE(out.report.back().find("EXECUTION TERMINATED"), std::string::npos) << out.report.back();
  const memhost::Message* error = firstError(out);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->number, number) << error->text;
  EXPECT_EQ(error->text.substr(0, text.size()), text);
}

}  // namespace dorvane::testing
