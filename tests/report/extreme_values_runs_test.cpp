// Extreme values in every numeric item of a few sound decks: each run either
// stops on an error or finishes with a report whose every number fits its
// field (no field of asterisks) and whose component weights are none of them
// negative. The report lists only the weights above 0, so a negative one
// shows as a shipping weight below the listed weights with their allowance.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

// Values a mistyped or careless deck gives: signs, fractions, the edges of
// the report's fields and of a turn, and magnitudes no exchanger reaches.
const char* const kValues[] = {"-999", "-1",  "-0.5", "0",   "0.5",  "2.5",   "9.9999", "10",
                               "99.99", "100", "360",  "361", "1000", "99999", "1E6"};

// A report line that shows a number as asterisks: framing lines of warning
// and error blocks are rules of asterisks around words.
bool numberAsAsterisks(const std::string& line) {
  if (!testing::hasAsterisks(line)) return false;
  for (const char* frame : {"WARNING", "ERROR", "EXECUTION TERMINATED"}) {
    if (line.find(frame) != std::string::npos) return false;
  }
  return true;
}

// The weight of a component weight line ("FLNG#1.....     57. lb"), or
// nothing for another line.
std::optional<double> listedWeight(const std::string& line) {
  for (const char* unit : {" lb", " kg"}) {
    const std::string u(unit);
    if (line.size() <= u.size() || line.compare(line.size() - u.size(), u.size(), u) != 0) continue;
    std::istringstream in(line.substr(line.rfind(' ', line.size() - u.size() - 1)));
    double weight = 0.0;
    if (in >> weight) return weight;
  }
  return std::nullopt;
}

// The shipping weight is the component weights (water aside) with a 15 %
// allowance, rounded up: never below them, each listed to the whole unit.
void expectShippingCoversTheComponents(const Lines& report, const std::string& deckLine) {
  static const std::string kShipping = " SHIPPING WEIGHT.........................:";
  double listed = 0.0;
  int count = 0;
  std::optional<double> shipping;
  for (const std::string& l : report) {
    if (l.rfind(kShipping, 0) == 0) shipping = std::stod(l.substr(kShipping.size()));
    if (l.find("WATER WEIGHT") != std::string::npos) continue;
    if (const std::optional<double> w = listedWeight(l)) {
      EXPECT_GE(*w, 0.0) << deckLine << ": " << l;
      listed += *w;
      ++count;
    }
  }
  if (!shipping || count == 0) return;
  EXPECT_GE(*shipping, 1.15 * (listed - 0.5 * count)) << deckLine;
}

struct SweptDeck {
  const char* example;
  Lines added;  // cards the example lacks, at sound values, so that their items are swept too
};

void PrintTo(const SweptDeck& c, std::ostream* os) { *os << c.example; }

class ExtremeValues : public ::testing::TestWithParam<SweptDeck> {};

TEST_P(ExtremeValues, FinishedRunsShowEveryNumberAndNoNegativeWeight) {
  const SweptDeck& c = GetParam();
  const Lines deck = testing::exampleWith(c.example, c.added);
  const std::vector<testing::Preset> presets = testing::examplePresets(c.example);
  int finished = 0;
  for (std::size_t at = 0; at < deck.size(); ++at) {
    const std::string& line = deck[at];
    if (line.size() < 4 || line[3] != ',') continue;
    const int card = std::stoi(line.substr(0, 3));
    if (card < 204 || card > 229 || card == 214 || card == 215) continue;
    // The items between the delimiters after the card number.
    Lines items;
    std::stringstream fields(line.substr(4));
    for (std::string item; std::getline(fields, item, ',');) items.push_back(item);
    for (std::size_t i = 0; i < items.size(); ++i) {
      for (const char* value : kValues) {
        Lines changed = items;
        changed[i] = value;
        std::string sweptLine = line.substr(0, 4);
        for (std::size_t k = 0; k < changed.size(); ++k) sweptLine += (k > 0 ? "," : "") + changed[k];
        Lines swept = deck;
        swept[at] = sweptLine;
        const testing::RunOutput out = testing::runAlone(&rivodo, swept, presets);
        if (out.isev >= 5) continue;
        ++finished;
        for (const std::string& l : out.report) EXPECT_FALSE(numberAsAsterisks(l)) << sweptLine << ": " << l;
        expectShippingCoversTheComponents(out.report, sweptLine);
      }
    }
  }
  // The sweep reaches finished runs, not only refusals.
  EXPECT_GT(finished, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, ExtremeValues,
    ::testing::Values(SweptDeck{"aes-inch",
                                {"217,11,3.5,11,3.5,13.5,4,13.5,4", "207,2.5,3.125,5.5625,1.125,34.375",
                                 "208,3.125,5.5625,1.125,34.375,28.75", "209,3.125,5.5625,1.125,34.375",
                                 "210,2.5,4.875,1.0,36.75", "211,2.5625,4.9375,1.0,36.75", "213,4.5,1.125"}},
                      SweptDeck{"bem-metric", {"217,11,3.5,11,3.5,13.5,4,13.5,4"}},
                      SweptDeck{"akt-inch", {"227,6,2.5"}},
                      SweptDeck{"bem-vertical", {}}),
    [](const auto& info) {
      std::string name = info.param.example;
      std::erase(name, '-');
      return name;
    });

}  // namespace
}  // namespace dorvane
