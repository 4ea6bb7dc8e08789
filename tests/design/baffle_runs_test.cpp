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
using testing::kMetricKettle;
using testing::with;

testing::RunOutput run(const std::string& example, const Lines& cards) {
  return testing::runExample(&rivodo, example, cards);
}

// A number printed with a minus sign, standing on its own.
bool hasNegativeNumber(const std::string& line) {
  static const std::regex kNegative(R"((^|[\s:=(])-\.?\d)");
  return std::regex_search(line, kNegative);
}

// The REQUIRED column of the table's count line (not the input summary's
// "NUMBER OF BAFFLES.......:" of a given count).
int requiredBaffles(const testing::RunOutput& out) {
  const auto line = std::find_if(out.report.begin(), out.report.end(), [](const std::string& l) {
    return l.rfind(" NUMBER OF BAFFLES  ", 0) == 0;
  });
  if (line == out.report.end()) return -1;
  std::istringstream words(line->substr(line->size() - 10));
  int count = -1;
  words >> count;
  return count;
}

// A property as the host received it (the last write of the key), or -1.
double property(const testing::RunOutput& out, int16_t key) {
  double value = -1.0;
  for (const memhost::PropertyWrite& w : out.writes) {
    if (w.key == key) value = w.value;
  }
  return value;
}

// The baffle count and the required central spacing (in inches whatever
// the run's units) as the host received them.
double baffleCountProperty(const testing::RunOutput& out) { return property(out, 1347); }
double centralSpacingProperty(const testing::RunOutput& out) { return property(out, 1345); }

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
  double spacing = 0.0;    // a run that finishes: its central spacing in inches, where a row says
};

// A finished run: the required count and central spacing (inches).
BaffleRun finishes(const char* name, const char* example, const char* bore, const char* units, Lines cards,
                   int baffles, double spacing) {
  return BaffleRun{name, example, bore, units, std::move(cards), baffles, 0, "", spacing};
}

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
    // No finished layout spaces its baffles closer than 2 in (50.8 mm).
    EXPECT_GE(centralSpacingProperty(out), 2.0 * (1.0 - 1e-5));
    if (c.spacing > 0.0) {
      EXPECT_NEAR(centralSpacingProperty(out), c.spacing, 1e-4 * c.spacing);
    }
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
                  "1979.218 mm at 50.7492 mm, closer than the smallest baffle spacing in general use, 50.8 mm."},
        // 40 baffles in an 8 in shell with 96 in tubes and 3 in nozzles:
        // 73.5 in in 39 spaces of 1.88 in.
        BaffleRun{"FortyBafflesInAnEightInchShell", "aes-inch", "8", "in",
                  {"203,BEM", "204,8,96,1", "216,3,3,3,3,0,180,0,180", "220,0.75,0,0.065,20,40,1.75", "221,0,0,0"},
                  0, 15054,
                  "Dorvane error: The specified number of baffles, 40, spaces the central baffled length of 73.5 in "
                  "at 1.88462 in, closer than the smallest baffle spacing in general use, 2 in."},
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
        BaffleRun{"EndInletsWithinTheSpan", "ajs-inch", "37", "in", {"218,0,0,2", "221,50,0,0"}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal of the example kettle's given layout: `count` baffles at the
// given 12 in behind the 16.5625 in that its front shell nozzle needs, on
// the 233.75 in of baffled length that its 240 in tubes give.
std::string kettleLayoutRefusal(const std::string& count, const std::string& needed) {
  return "Dorvane error: The specified " + count + " baffles at the specified central baffle spacing of 12 in, with "
         "the end baffle spacing of 16.5625 in at the front shell nozzle, need a baffled length of " + needed +
         " in, longer than the baffled length of 233.75 in that the tubes give.";
}

// Shells whose baffles the check does not lay out take a given count and
// central spacing as they stand; they must fit the baffled length, a
// kettle's behind the end spacing its front shell nozzle needs.
INSTANTIATE_TEST_SUITE_P(
    GivenLayouts, BaffleWholeRun,
    ::testing::Values(
        // The kettle's 240 in tubes leave 233.75 in of baffled length; the
        // front shell nozzle needs 16.5625 in. 19 baffles at 12 in take
        // 16.5625 + 18 x 12 = 232.5625 in; 20 take 244.5625 in, and 24
        // take 292.5625 in.
        finishes("KettleGivenLayoutThatFits", "akt-inch", "30", "in",
                 {"220,0.75,0,0.083,500,19,1.75", "221,6,12,0"}, 19, 12.0),
        BaffleRun{"KettleOneBaffleMoreThanFits", "akt-inch", "30", "in",
                  {"220,0.75,0,0.083,500,20,1.75", "221,6,12,0"}, 0, 15054, kettleLayoutRefusal("20", "244.5625")},
        BaffleRun{"KettleGivenLayoutLongerThanItsTubes", "akt-inch", "30", "in",
                  {"220,0.75,0,0.083,500,24,1.75", "221,6,12,0"}, 0, 15054, kettleLayoutRefusal("24", "292.5625")},
        // Refused also where no inlet spacing is given and the table would
        // not be written: the baffles are weighed all the same.
        BaffleRun{"KettleGivenLayoutWithoutInletSpacing", "akt-inch", "30", "in",
                  {"220,0.75,0,0.083,500,24,1.75", "221,0,12,0"}, 0, 15054, kettleLayoutRefusal("24", "292.5625")},
        // In millimetres: 5937.25 mm behind 420.6875 mm take 10 baffles at
        // 610 mm (5910.6875 mm), not 11 (6520.6875 mm).
        finishes("MetricKettleGivenLayoutThatFits", "akt-inch", "762", "mm",
                 with(kMetricKettle, {"220,19.05,0,2.11,500,10,1.75", "221,1,610,0"}), 10, 610.0 / 25.4),
        BaffleRun{"MetricKettleOneBaffleMoreThanFits", "akt-inch", "762", "mm",
                  with(kMetricKettle, {"220,19.05,0,2.11,500,11,1.75", "221,1,610,0"}), 0, 15054,
                  "Dorvane error: The specified 11 baffles at the specified central baffle spacing of 610 mm, with "
                  "the end baffle spacing of 420.6875 mm at the front shell nozzle, need a baffled length of "
                  "6520.688 mm, longer than the baffled length of 5937.25 mm that the tubes give."},
        // A double split-flow shell takes its count and spacing as given too;
        // its nozzles at the quarter points have baffles on both sides, so
        // only the baffles' own length counts: 234.75 in takes 20 baffles at
        // 12 in (228 in, below), not 21 (240 in).
        BaffleRun{"DoubleSplitFlowGivenLayoutLongerThanItsTubes", "ahl-inch", "33", "in",
                  {"220,0.75,0,0.083,380,21,1.75", "221,0,12,0"}, 0, 15054,
                  "Dorvane error: The specified 21 baffles at the specified central baffle spacing of 12 in need a "
                  "baffled length of 240 in, longer than the baffled length of 234.75 in that the tubes give."}),
    [](const auto& info) { return std::string(info.param.name); });

// The double split-flow shell above with the 20 baffles that fit: it
// finishes and weighs them. Its nozzles are not at the front end, so no
// table of spacings is written.
TEST(GivenBaffleLayout, DoubleSplitFlowThatFitsFinishes) {
  const testing::RunOutput out = run("ahl-inch", {"220,0.75,0,0.083,380,20,1.75", "221,0,12,0"});
  expectSoundFinish(out);
  EXPECT_NE(std::find(out.report.begin(), out.report.end(), " NUMBER OF BAFFLES.......:   20"), out.report.end());
}

// Cards of the designs below that differ from the examples: one pressure
// class for both sides, no saddle-interference option.
const Lines kDesign = {"205,150,150,0.125,0.125,500,450,0,0,0", "215,150#,150#,RF,RF", "225,0"};

// The units of a U-tube design whose rear shell nozzle lies over the bundle:
// a 76 in shell puts the rear nozzle past the bends, and its end spacing
// alone spans more than the 60 in that 3/4 in tubes allow.
const Lines kAeu76 = with(kDesign, {"203,AEU", "204,76,288,2", "216,6,6,12,12,0,180,0,180",
                                    "220,0.75,0,0.083,2000,0,1.75", "221,0,0,0"});

// A 79 in U-tube unit with 30 ft tubes and 18 in shell nozzles: its span
// needs 43 central spacings of 5.78 in.
const Lines kAeu79 = with(kDesign, {"203,AEU", "204,79,360,2", "216,16,16,18,18,0,180,0,180",
                                    "220,1,0,0.083,1000,0,1.75", "221,0,0,0"});

// A 60 in U-tube unit with 35 ft tubes: 99 central spacings of 3.29 in.
const Lines kAeu60Long = with(kDesign, {"203,AEU", "204,60,420,2", "216,8,8,16,16,0,180,0,180",
                                        "220,0.75,0,0.083,1000,0,1.75", "221,0,0,0"});

INSTANTIATE_TEST_SUITE_P(
    SmallestSpacing, BaffleWholeRun,
    ::testing::Values(
        // An 8 in shell with 22 in tubes leaves 3 in between the end spacings
        // of its 2 in nozzles (7.25 in and 7.5 in); a given inlet spacing
        // takes all but 2 in of it, and 0.1 % either side.
        finishes("CentralLengthWiderByATenthPercent", "bem-vertical", "8", "in",
                 {"204,8,22,1", "216,2,2,2,2,0,180,0,180", "220,0.75,0,0.065,20,0,1.75", "221,8.248,0,0"}, 2,
                 2.002),
        BaffleRun{"CentralLengthCloserByATenthPercent", "bem-vertical", "8", "in",
                  {"204,8,22,1", "216,2,2,2,2,0,180,0,180", "220,0.75,0,0.065,20,0,1.75", "221,8.252,0,0"}, 0,
                  15054,
                  "Dorvane error: The specified inlet baffle spacing of 8.252 in, with 7.5 in at the rear shell "
                  "nozzle, leaves a central baffled length of 1.998 in, shorter than the smallest baffle spacing in "
                  "general use, 2 in. Layouts with fewer than two baffles are not made."},
        // The same in millimetres: 260.35 mm between the rear end spacing and
        // the central length's far end, less the inlet spacing.
        finishes("MetricCentralLengthWiderByATenthPercent", "bem-metric", "203.2", "mm",
                 {"204,203.2,560,1", "216,2,2,2,2,180,0,0,180", "220,19.05,0,2.11,20,0,1.75", "221,209.4992,0,0"},
                 2, 50.8508 / 25.4),
        BaffleRun{"MetricCentralLengthCloserByATenthPercent", "bem-metric", "203.2", "mm",
                  {"204,203.2,560,1", "216,2,2,2,2,180,0,0,180", "220,19.05,0,2.11,20,0,1.75",
                   "221,209.6008,0,0"},
                  0, 15054,
                  "Dorvane error: The specified inlet baffle spacing of 209.6008 mm, with 191.7 mm at the rear "
                  "shell nozzle, leaves a central baffled length of 50.7492 mm, shorter than the smallest baffle "
                  "spacing in general use, 50.8 mm. Layouts with fewer than two baffles are not made."},
        // A divided-flow shell is baffled in halves, each held to the whole
        // 2 in: 80 in tubes leave 5.66 in in each half beside the middle
        // nozzle's 8.5 in, which a given middle inlet spacing takes up.
        finishes("HalfLengthWiderByATenthPercent", "ajs-inch", "37", "in", {"204,37,80,2", "221,12.15425,0,0"}, 2,
                 2.002),
        BaffleRun{"HalfLengthCloserByATenthPercent", "ajs-inch", "37", "in", {"204,37,80,2", "221,12.15825,0,0"}, 0,
                  15054,
                  "Dorvane error: The specified inlet baffle spacing of 12.15825 in, on each side of the middle "
                  "shell nozzle, with 20.40625 in at the front shell nozzle and 19.96875 in at the rear shell "
                  "nozzle, leaves a central baffled length of 1.998 in in each half of the shell, shorter than the "
                  "smallest baffle spacing in general use, 2 in. Layouts with fewer than two baffles in each half of "
                  "the shell are not made."},
        // Inlet spacings of 63.5 in at both ends of a 144 in divided-flow
        // shell leave 1/32 in in each half.
        BaffleRun{"InletsLeaveAlmostNoHalfLength", "aes-inch", "37", "in",
                  with(kDesign, {"203,BJT", "204,37,144,2", "216,6,6,10,4,0,180,0,180", "218,0,0,2",
                                 "220,2,0,0.134,150,0,1.75", "221,63.5,0,0"}),
                  0, 15054,
                  "Dorvane error: The specified inlet baffle spacing of 63.5 in, at each end of the shell, with 4 in "
                  "on each side of the middle shell nozzle, leaves a central baffled length of 0.03125 in in each "
                  "half of the shell, shorter than the smallest baffle spacing in general use, 2 in."},
        // 24 in tubes in an 8 in shell leave 1.5 in between the nozzles' own
        // end spacings: no layout with a baffle at each end of it.
        BaffleRun{"ShortUnitHasNoLayout", "aes-inch", "8", "in",
                  with(kDesign, {"203,BEM", "204,8,24,2", "216,3,3,3,3,0,180,0,180", "220,0.75,0,0.083,20,0,1.75",
                                 "221,0,0,0"}),
                  0, 15055,
                  "Dorvane error: The straight tube length of 24 in is too short for the layout: the central baffled "
                  "length that the end baffle spacings of 8.75 in at the front shell nozzle and 9.5 in at the rear "
                  "shell nozzle leave comes out at 1.5 in, shorter than the smallest baffle spacing in general use, "
                  "2 in. Layouts with fewer than two baffles are not made."},
        BaffleRun{"MetricShortUnitHasNoLayout", "bem-metric", "203.2", "mm",
                  {"204,203.2,610,2", "216,3,3,3,3,180,0,0,180", "220,19.05,0,2.11,20,0,1.75", "221,0,0,0"}, 0,
                  15055,
                  "Dorvane error: The straight tube length of 610 mm is too short for the layout: the central "
                  "baffled length that the end baffle spacings of 222.25 mm at the front shell nozzle and 241.7 mm "
                  "at the rear shell nozzle leave comes out at 38.1 mm, shorter than the smallest baffle spacing "
                  "in general use, 50.8 mm."},
        // 37 baffles given over 73.5 in: 36 spacings of 2.04 in and an odd
        // count, where opposite nozzles want an even one. One spacing more
        // would be 1.99 in: one fewer is taken, 36 baffles at 2.1 in.
        finishes("OddEvenRuleTakesOneSpacingFewer", "aes-inch", "8", "in",
                 with(kDesign, {"203,BEM", "204,8,96,2", "216,3,3,3,3,0,180,0,180", "220,0.75,0,0.083,20,37,1.75",
                                "221,0,0,0"}),
                 36, 73.5 / 35.0),
        BaffleRun{"MetricOddEvenRuleTakesOneSpacingFewer", "bem-metric", "203.2", "mm",
                  {"204,203.2,2438.4,2", "216,3,3,3,3,180,0,0,180", "220,19.05,0,2.11,20,37,1.75", "221,0,0,0"}, 36},
        // A given 2 in over 76 in: 38 spacings, 39 baffles, odd; 39 spacings
        // would be 1.95 in, so 37 of 2.054 in (38 baffles) are taken.
        finishes("GivenSmallestSpacingTakesOneSpacingFewer", "bem-vertical", "8", "in",
                 {"204,8,98,1", "216,2,2,2,2,0,180,0,180", "220,0.75,0,0.065,20,0,1.75", "221,10.25,2,0"}, 38,
                 76.0 / 37.0),
        // A given 50.8 mm over 36 of them (1828.8 mm and a hair).
        BaffleRun{"MetricGivenSmallestSpacingTakesOneSpacingFewer", "bem-metric", "203.2", "mm",
                  {"204,203.2,2500,1", "216,2,2,2,2,180,0,0,180", "220,19.05,0,2.11,20,0,1.75", "221,361.94,50.8,0"},
                  36},
        // A given central spacing goes on past pass 20 as none does.
        BaffleRun{"GivenSpacingPastTwentyPasses", "aes-inch", "79", "in", with(kAeu79, {"221,0,12,0"}), 44},
        // 58 in at the front leaves 2 in of span for the central spacing;
        // 103.875 in holds 51 spacings of 2.04 in, 52 would be closer than 2 in.
        BaffleRun{"GivenSpacingRefusedOnlyAtTheSmallest", "aes-inch", "25", "in", {"221,58,12,0"}, 0, 15056,
                  "Dorvane error: The end baffle spacings of up to 58 in leave no central baffle spacing of at least "
                  "the smallest in general use, 2 in, that divides the central baffled length of 103.875 in evenly "
                  "and keeps the unsupported tube span within the maximum of 60 in: the closest, 2.03676 in, spans "
                  "60.03677 in."},
        // The rear shell nozzle over U-bends: its end spacing holds the bend
        // allowance, 2 in + (77.125 in / 2 - 1 in), and the refusal says so;
        // an E shell's also names the layout with the nozzle beyond the bundle.
        BaffleRun{"UBendsInTheRearEndSpacing", "aes-inch", "76", "in", kAeu76, 0, 15056,
                  "Dorvane error: The baffle spacing of 59.6875 in that the rear shell nozzle needs leaves no central "
                  "baffle spacing that keeps the unsupported tube span within the maximum of 60 in for the tube "
                  "diameter: even with the smallest baffle spacing in general use, 2 in, the span would be 61.6875 "
                  "in. 39.5625 in of the 59.6875 in is the allowance for the U-bends beyond the tubes. Card 223, item "
                  "1 at 1 lays the rear shell nozzle out beyond the bundle: a longer unit with a shell cover."},
        BaffleRun{"MetricUBendsInTheRearEndSpacing", "bem-metric", "1930.4", "mm",
                  {"203,AEU", "204,1930.4,7315.2,2", "216,6,6,12,12,180,0,0,180", "220,19.05,0,2.11,2000,0,1.75",
                   "221,0,0,0"},
                  0, 15056,
                  "Dorvane error: The baffle spacing of 1541.463 mm that the rear shell nozzle needs leaves no "
                  "central baffle spacing that keeps the unsupported tube span within the maximum of 1524 mm for the "
                  "tube diameter: even with the smallest baffle spacing in general use, 50.8 mm, the span would be "
                  "1592.263 mm. 1014.412 mm of the 1541.463 mm is the allowance for the U-bends beyond the tubes. "
                  "Card 223, item 1 at 1 lays the rear shell nozzle out beyond the bundle: a longer unit with a shell "
                  "cover."},
        // A divided-flow shell has no layout with the nozzle beyond the bundle.
        BaffleRun{"DividedFlowUBendsInTheRearEndSpacing", "aes-inch", "76", "in",
                  with(kAeu76, {"203,AJU", "223,1,H,R,0"}), 0, 15056,
                  "Dorvane error: The baffle spacing of 59.6875 in that the rear shell nozzle needs leaves no central "
                  "baffle spacing that keeps the unsupported tube span within the maximum of 60 in for the tube "
                  "diameter: even with the smallest baffle spacing in general use, 2 in, the span would be 61.6875 "
                  "in. 39.5625 in of the 59.6875 in is the allowance for the U-bends beyond the tubes."},
        // A 60 in unit: the rule drives its central spacing down to 3.29 in.
        BaffleRun{"UBendsDriveTheSpacingDown", "aes-inch", "60", "in", kAeu60Long, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal of a layout over U-bends ends where the rows say: a divided
// flow shell gets no pointer to the other layout.
TEST(BaffleWholeRunTexts, DividedFlowNamesNoOtherLayout) {
  const testing::RunOutput out = run("aes-inch", with(kAeu76, {"203,AJU", "223,1,H,R,0"}));
  const memhost::Message* error = firstError(out);
  ASSERT_NE(error, nullptr);
  const std::string end = "beyond the tubes.";
  EXPECT_EQ(error->text.substr(error->text.size() - end.size()), end) << error->text;
}

// A given central spacing is where the passes start: from any spacing the
// 79 in and 60 in U-tube units finish as they do with none given.
TEST(BaffleWholeRunCounts, AGivenSpacingIteratesLikeNone) {
  struct Unit {
    const char* name;
    Lines cards;
    std::vector<int> spacings;
  };
  const Unit units[] = {{"79 in AEU", kAeu79, {10, 12, 20}},
                        {"60 in AEU", kAeu60Long, {6, 8, 10, 12, 14, 16, 18, 20}}};
  for (const Unit& u : units) {
    const testing::RunOutput none = run("aes-inch", u.cards);
    expectSoundFinish(none);
    for (int spacing : u.spacings) {
      SCOPED_TRACE(std::string(u.name) + ", " + std::to_string(spacing) + " in given");
      const testing::RunOutput out = run("aes-inch", with(u.cards, {"221,0," + std::to_string(spacing) + ",0"}));
      expectSoundFinish(out);
      EXPECT_EQ(requiredBaffles(out), requiredBaffles(none));
      EXPECT_EQ(centralSpacingProperty(out), centralSpacingProperty(none));
    }
  }
}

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
