// Whole runs of the baffle check: given counts held to the smallest baffle
// spacing in general use (2 in, 50.8 mm), long units whose span needs more
// than 20 passes, given inlet spacings that leave no central length or no
// span, and counts beyond what a baffle count may be (9999). A run that
// finishes is sound (no error, no asterisks, no negative length printed, the
// report's baffle count and property 1347 alike); one that cannot be built
// ends naming its cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

using testing::firstError;
using testing::hasAsterisks;
using testing::with;

testing::RunOutput run(const std::string& example, const Lines& cards) {
  return testing::runExample(&rivodo, example, cards);
}

// A number printed with a minus sign, standing on its own.
bool hasNegativeNumber(const std::string& line) {
  static const std::regex kNegative(R"((^|[\s:=(])-\.?\d)");
  return std::regex_search(line, kNegative);
}

// The REQUIRED column of the table's count line.
int requiredBaffles(const testing::RunOutput& out) {
  const auto line = std::find_if(out.report.begin(), out.report.end(), [](const std::string& l) {
    return l.rfind(" NUMBER OF BAFFLES", 0) == 0;
  });
  if (line == out.report.end()) return -1;
  std::istringstream words(line->substr(line->size() - 10));
  int count = -1;
  words >> count;
  return count;
}

// The baffle count property as the host received it.
double baffleCountProperty(const testing::RunOutput& out) {
  for (const memhost::PropertyWrite& w : out.writes) {
    if (w.key == 1347) return w.value;
  }
  return -1.0;
}

void expectSoundFinish(const testing::RunOutput& out) {
  EXPECT_LT(out.isev, 5);
  const memhost::Message* error = firstError(out);
  EXPECT_EQ(error, nullptr) << error->text;
  for (const std::string& line : out.report) {
    EXPECT_FALSE(hasAsterisks(line)) << line;
    EXPECT_FALSE(hasNegativeNumber(line)) << line;
  }
}

// The units line of the report, for a row's "in" or "mm".
void expectUnits(const testing::RunOutput& out, const std::string& units) {
  const std::string word = units == "mm" ? "OUTPUT UNITS ARE IN MM" : "OUTPUT UNITS ARE IN IN-FT";
  EXPECT_TRUE(std::any_of(out.report.begin(), out.report.end(),
                          [&](const std::string& l) { return l.find(word) != std::string::npos; }))
      << units;
}

// A small shell with 2 in nozzles and 20 tubes, 40 baffles given and no
// central spacing: 98 in (2500 mm) tubes and a given inlet spacing set the
// central baffled length. The inlet spacings the nozzles need are 7.25 in
// and 184.15 mm; 1 in (25.4 mm) more leaves 78 in (1981.2 mm), 39 spaces
// of exactly 2 in (50.8 mm).
const Lines kSmallInch = {"204,8,98,1", "216,2,2,2,2,0,180,0,180", "220,0.75,0,0.065,20,40,1.75"};
const Lines kSmallMetric = {"204,203.2,2500,1", "216,2,2,2,2,180,0,0,180", "220,19.05,0,2.11,20,40,1.75"};

// The example floating-head unit as a U-tube unit with long tubes and no
// spacing given: 42 in with 30 ft tubes and 16 in shell nozzles, and 60 in
// with 35 ft tubes. Their spans need 23 and 27 central spacings, more than
// the 20 passes from one spacing reach.
const Lines kAeu42 = {"203,AEU", "204,42,360,2", "216,6,6,16,16,0,180,0,180", "221,0,0,0"};
const Lines kAeu60 = {"203,AEU", "204,60,420,2", "221,0,0,0"};

struct BaffleRun {
  const char* name;
  const char* example;
  const char* bore;   // the shell's inside diameter, for the reader
  const char* units;  // "in" or "mm"
  Lines cards;
  int baffles;         // a run that finishes: the required count; 0 for one that ends
  int16_t firstError = 0;  // a run that ends: its first error
  std::string text = "";   // and the beginning of its text
};

void PrintTo(const BaffleRun& c, std::ostream* os) { *os << c.name; }

class BaffleWholeRun : public ::testing::TestWithParam<BaffleRun> {};

TEST_P(BaffleWholeRun, FinishesSoundlyOrNamesTheCause) {
  const BaffleRun& c = GetParam();
  const testing::RunOutput out = run(c.example, c.cards);
  expectUnits(out, c.units);
  if (c.baffles > 0) {
    expectSoundFinish(out);
    EXPECT_EQ(requiredBaffles(out), c.baffles);
    EXPECT_EQ(baffleCountProperty(out), c.baffles);
  } else {
    testing::expectRefused(out, c.firstError, c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Baffles, BaffleWholeRun,
    ::testing::Values(
        // A given count at the smallest spacing, and 0.1 % either side.
        BaffleRun{"CountAtTheSmallestSpacing", "bem-vertical", "8", "in", with(kSmallInch, {"221,8.25,0,0"}), 40},
        BaffleRun{"CountWiderByATenthPercent", "bem-vertical", "8", "in", with(kSmallInch, {"221,8.172,0,0"}), 40},
        BaffleRun{"CountCloserByATenthPercent", "bem-vertical", "8", "in", with(kSmallInch, {"221,8.328,0,0"}), 0,
                  15054,
                  "Dorvane error: The specified number of baffles, 40, spaces the central baffled length of 77.922 "
                  "in at 1.998 in, closer than the smallest baffle spacing in general use, 2 in."},
        BaffleRun{"MetricCountAtTheSmallestSpacing", "bem-metric", "203.2", "mm",
                  with(kSmallMetric, {"221,209.55,0,0"}), 40},
        BaffleRun{"MetricCountWiderByATenthPercent", "bem-metric", "203.2", "mm",
                  with(kSmallMetric, {"221,207.5688,0,0"}), 40},
        BaffleRun{"MetricCountCloserByATenthPercent", "bem-metric", "203.2", "mm",
                  with(kSmallMetric, {"221,211.5312,0,0"}), 0, 15054,
                  "Dorvane error: The specified number of baffles, 40, spaces the central baffled length of "
                  "1979.218 mm at 50.74919 mm, closer than the smallest baffle spacing in general use, 50.8 mm."},
        // 40 baffles in an 8 in shell with 96 in tubes and 3 in nozzles:
        // 73.5 in in 39 spaces of 1.88 in.
        BaffleRun{"FortyBafflesInAnEightInchShell", "aes-inch", "8", "in",
                  {"203,BEM", "204,8,96,1", "216,3,3,3,3,0,180,0,180", "220,0.75,0,0.065,20,40,1.75", "221,0,0,0"},
                  0, 15054,
                  "Dorvane error: The specified number of baffles, 40, spaces the central baffled length of 73.5 in "
                  "at 1.884615 in, closer than the smallest baffle spacing in general use, 2 in."},
        // Long units: the passes go on past 20 until the span holds.
        BaffleRun{"LongAeu42", "aes-inch", "42", "in", kAeu42, 24},
        BaffleRun{"LongAeu60", "aes-inch", "60", "in", kAeu60, 28},
        // 103.875 in between 58 in and 19.3 in end spacings: 51 spacings of
        // 2.04 in leave a span of 60.04 in, 52 would be closer than 2 in.
        BaffleRun{"NoSpacingAtOrAboveTheSmallest", "aes-inch", "25", "in", {"221,58,0,0"}, 0, 15056,
                  "Dorvane error: The end baffle spacings of up to 58 in leave no central baffle spacing of at least "
                  "the smallest in general use, 2 in, that divides the central baffled length of 103.875 in evenly"},
        // The example's inlet spacing given: 180 in leaves no central length
        // (the other end spacings leave 161.875 in for it); 100 in alone,
        // with 2 in beside it, spans more than the 60 in of its tubes.
        BaffleRun{"InletTakesTheCentralLength", "aes-inch", "25", "in", {"221,180,12,0"}, 0, 15054,
                  "Dorvane error: The specified inlet baffle spacing of 180 in is not shorter than the baffled "
                  "length of 161.875 in that the other end spacings leave for it: no central baffled length is "
                  "left."},
        BaffleRun{"InletBeyondTheSpan", "aes-inch", "25", "in", {"221,100,0,0"}, 0, 15056,
                  "Dorvane error: The specified inlet baffle spacing of 100 in leaves no central baffle spacing that "
                  "keeps the unsupported tube span within the maximum of 60 in for the tube diameter: even with the "
                  "smallest baffle spacing in general use, 2 in, the span would be 102 in."},
        BaffleRun{"InletBeyondTheSpanWithACentralSpacing", "aes-inch", "25", "in", {"221,100,12,0"}, 0, 15056,
                  "Dorvane error: The specified inlet baffle spacing of 100 in leaves no central baffle spacing"},
        BaffleRun{"MetricInletBeyondTheSpan", "bem-metric", "610", "mm", {"221,1500,300,0"}, 0, 15056,
                  "Dorvane error: The specified inlet baffle spacing of 1500 mm leaves no central baffle spacing "
                  "that keeps the unsupported tube span within the maximum of 1524 mm for the tube diameter: even "
                  "with the smallest baffle spacing in general use, 50.8 mm, the span would be 1550.8 mm."},
        // A divided-flow shell: the inlet in the middle lies on both sides
        // of its nozzle; two inlets take one at each end.
        BaffleRun{"MiddleInletTakesTheCentralLength", "ajs-inch", "37", "in", {"221,100,0,0"}, 0, 15054,
                  "Dorvane error: The specified inlet baffle spacing of 100 in, on each side of the middle shell "
                  "nozzle, is not shorter than the baffled length of 82.15625 in that the other end spacings leave "
                  "for each"},
        BaffleRun{"EndInletsTakeTheCentralLength", "ajs-inch", "37", "in", {"218,0,0,2", "221,150,0,0"}, 0, 15054,
                  "Dorvane error: The specified inlet baffle spacing of 150 in, at each end of the shell, is not "
                  "shorter than the baffled length of 95.34375 in that the other end spacings leave for each"},
        BaffleRun{"EndInletsBeyondTheSpan", "ajs-inch", "37", "in", {"218,0,0,2", "221,90,0,0"}, 0, 15056,
                  "Dorvane error: The specified inlet baffle spacing of 90 in leaves no central baffle spacing"},
        BaffleRun{"EndInletsWithinTheSpan", "ajs-inch", "37", "in", {"218,0,0,2", "221,50,0,0"}, 6},
        // 70,000 in tubes at a given 2 in: some 35,000 baffles.
        BaffleRun{"MoreBafflesThanACountHolds", "bem-vertical", "19.25", "in", {"204,19.25,70000,1", "221,0,2,0"}, 0,
                  15054,
                  "Dorvane error: The specified central baffle spacing of 2 in would put more than 9999 baffles, "
                  "the most a baffle count may be, in the central baffled length of 69972.5 in."}),
    [](const auto& info) { return std::string(info.param.name); });

// The long units run from any given count up to the one their span needs:
// the passes start from the count and go on until the span holds.
TEST(BaffleWholeRunCounts, LongUnitsRunFromAnyGivenCount) {
  struct Unit {
    const char* name;
    Lines cards;
  };
  const Unit units[] = {{"42 in AEU", kAeu42}, {"60 in AEU", kAeu60}};
  for (const Unit& u : units) {
    for (int count = 5; count <= 24; ++count) {
      SCOPED_TRACE(std::string(u.name) + ", " + std::to_string(count) + " baffles");
      const testing::RunOutput out =
          run("aes-inch", with(u.cards, {"220,0.75,0,0.083,380," + std::to_string(count) + ",1.75"}));
      expectSoundFinish(out);
      EXPECT_GE(requiredBaffles(out), count);
      EXPECT_EQ(baffleCountProperty(out), requiredBaffles(out));
    }
  }
}

}  // namespace
}  // namespace dorvane
