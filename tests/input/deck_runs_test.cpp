// Runs of whole decks one after the other in one process: each run must give
// exactly what it gives alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/run_driver.hpp"
#include "memhost/memhost.hpp"

namespace dorvane {
namespace {

std::vector<std::string> deckLines(const std::string& name) {
  std::ifstream in(std::string(DORVANE_SOURCE_DIR) + "/examples/" + name);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Everything a run hands to the host.
struct Outcome {
  int32_t ISEV = 0;
  std::vector<std::string> report;
  std::vector<memhost::Message> messages;
  std::vector<std::string> properties;  // key, qualifier, value and unit of every property
  bool operator==(const Outcome&) const = default;
};

Outcome runDeck(memhost::Network& network, const std::vector<std::string>& deck) {
  memhost::Unit& unit = network.addUnit("E-" + std::to_string(network.unitCount()));
  unit.memoryFile(5).setLines(deck);
  auto state = std::make_unique<State>();
  state->io.localTime = [] {
    std::tm t{};
    t.tm_year = 2009 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 5;
    t.tm_wday = 2;
    t.tm_hour = 14;
    return t;
  };
  int32_t networkRef = network.ref();
  int32_t unitRef = unit.ref();
  Outcome out;
  CALCDRV(*state, &networkRef, &unitRef, &out.ISEV);
  out.report = unit.memoryFile(6).lines();
  out.messages = unit.messageList().entries();
  for (const auto& [key, p] : unit.doubles()) {
    char value[64];
    std::snprintf(value, sizeof value, "%.9g", p.value);
    out.properties.push_back(std::to_string(key.key) + " " + key.qualifier + " " + value + " " + p.unitName);
  }
  for (const auto& [key, v] : unit.shorts()) {
    out.properties.push_back(std::to_string(key.key) + " " + key.qualifier + " short " + std::to_string(v));
  }
  return out;
}

TEST(DeckRuns, EachDeckGivesWhatItGivesAloneWhateverRanBefore) {
  const auto inch = deckLines("aes-inch.deck");
  const auto metric = deckLines("bem-metric.deck");
  ASSERT_FALSE(inch.empty());
  ASSERT_FALSE(metric.empty());
  // A deck with input errors between them, to leave as much behind as a
  // failed run can.
  const std::vector<std::string> broken = {"201,7,J,C,DEBUGA", "218,1,3", "203,AKU,", "299"};

  memhost::Network network;
  network.setAppDir(std::string(DORVANE_SOURCE_DIR) + "/data");
  const Outcome inchAlone = runDeck(network, inch);
  const Outcome metricAlone = runDeck(network, metric);
  runDeck(network, broken);
  const Outcome metricAfter = runDeck(network, metric);
  const Outcome inchAfter = runDeck(network, inch);

  EXPECT_FALSE(inchAlone.report.empty());
  EXPECT_EQ(inchAfter, inchAlone);
  EXPECT_EQ(metricAfter, metricAlone);
  EXPECT_NE(inchAlone.report, metricAlone.report);
}

}  // namespace
}  // namespace dorvane
