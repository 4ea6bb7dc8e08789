// Whole runs of the example decks with a few cards changed, each either
// finishing soundly (no shell segment beyond the rounding slack, no negative
// weight, no asterisks) or refused with a first error that names the length
// or the result that cannot be: tubes too short for the nozzles, flanges and
// cones laid out on them, a result that is not a finite number. Metric runs
// print their warnings' lengths and sizes in full.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

enum class Exit { Finished, Refused };

struct FinishedRunCase {
  const char* name;
  const char* example;
  const char* units;  // "in" or "mm", for the reader
  Lines cards;
  Exit exit;
  int16_t firstError;  // of a refused run
  // A refused run: the beginning of its first error. A finished run: a line
  // its report holds.
  std::string text;
};

void PrintTo(const FinishedRunCase& c, std::ostream* os) { *os << c.name; }

using testing::hasAsterisks;

class FinishedRun : public ::testing::TestWithParam<FinishedRunCase> {};

TEST_P(FinishedRun, FinishesSoundlyOrIsRefusedNamingTheCause) {
  const FinishedRunCase& c = GetParam();
  const testing::RunOutput out = testing::runExample(&rivodo, c.example, c.cards);

  // Whatever the outcome, the host never receives a value that is not a
  // finite number.
  for (const auto& w : out.writes) EXPECT_TRUE(std::isfinite(w.value)) << w.key << " [" << w.qualifier << "]";

  if (c.exit == Exit::Refused) {
    testing::expectRefused(out, c.firstError, c.text);
    return;
  }

  EXPECT_LT(out.isev, 5);
  const memhost::Message* error = testing::firstError(out);
  EXPECT_EQ(error, nullptr) << error->text;
  EXPECT_NE(std::find(out.report.begin(), out.report.end(), c.text), out.report.end()) << c.text;
  for (const std::string& line : out.report) EXPECT_FALSE(hasAsterisks(line)) << line;
  // The calculated weights are all above 0.
  for (const char* caption : {" BUNDLE WEIGHT....", " SHIPPING WEIGHT....", " FULL OF WATER WEIGHT...."}) {
    const auto line = std::find_if(out.report.begin(), out.report.end(),
                                   [&](const std::string& l) { return l.rfind(caption, 0) == 0; });
    ASSERT_NE(line, out.report.end()) << caption;
    EXPECT_GT(std::stod(line->substr(line->rfind(':') + 1)), 0.0) << *line;
  }
}

constexpr const char* kTooShort = "Dorvane error: The straight tube length of ";

INSTANTIATE_TEST_SUITE_P(
    Runs, FinishedRun,
    ::testing::Values(
        // A 10 in bundle in a 126 in kettle: the cone to the kettle shell is
        // far longer than the 65 in tubes, and the kettle segment behind it
        // runs backwards (today's shipping and water weights came out
        // negative).
        FinishedRunCase{"KettleSegmentBackwards", "akt-inch", "in",
                        {"203,AKL", "204,10,65,2", "220,0.75,0,0.083,40,0,1.75", "222,126,1,1,1"}, Exit::Refused,
                        15055,
                        std::string(kTooShort) +
                            "65 in is too short for the layout: the shell segment D(6) comes out at -74.0"},
        // Vertical units with 12 in tubes on a 25 in shell: horizontal, their
        // saddles would stand in one place; lugs have no position, and the
        // shell cylinder itself runs backwards.
        FinishedRunCase{"VerticalSplitFlowShortTubes", "aes-inch", "in",
                        {"203,AGT", "204,25,12,2", "221,0,0,0", "219,1,1,4"}, Exit::Refused, 15055,
                        std::string(kTooShort) +
                            "12 in is too short for the layout: the shell segment D(1) comes out at -5.125 in."},
        FinishedRunCase{"VerticalCrossFlowShortTubes", "aes-inch", "in",
                        {"203,AXS", "204,25,12,2", "221,0,0,0", "219,1,1,4"}, Exit::Refused, 15055,
                        std::string(kTooShort) +
                            "12 in is too short for the layout: the shell segment D(1) comes out at -6.9375 in."},
        FinishedRunCase{"VerticalFrontCShortTubes", "aes-inch", "in",
                        {"203,CGT", "204,25,12,2", "221,0,0,0", "219,1,1,4"}, Exit::Refused, 15055,
                        std::string(kTooShort) +
                            "12 in is too short for the layout: the shell segment D(1) comes out at -3.6875 in."},
        // A vertical 30 in cross-flow unit: its D(2) grows by half of what
        // the tubes grow, -0.125 in at 24 in tubes. Beyond the 1/32 in of
        // rounding slack it is refused; at it and within it the run finishes
        // with the warning.
        FinishedRunCase{"SegmentBeyondTheTolerance", "axs-inch", "in",
                        {"204,30,24.125,2", "221,0,0,0", "219,0,3,4"}, Exit::Refused, 15055,
                        std::string(kTooShort) +
                            "24.125 in is too short for the layout: the shell segment D(2) comes out at -0.0625 in."},
        FinishedRunCase{"SegmentAtTheTolerance", "axs-inch", "in", {"204,30,24.1875,2", "221,0,0,0", "219,0,3,4"},
                        Exit::Finished, 0, " WARNING: SHELL SEGMENT D(2) IS NEGATIVE:     -0.0313"},
        FinishedRunCase{"SegmentWithinTheTolerance", "axs-inch", "in",
                        {"204,30,24.21875,2", "221,0,0,0", "219,0,3,4"}, Exit::Finished, 0,
                        " WARNING: SHELL SEGMENT D(2) IS NEGATIVE:     -0.0156"},
        // The same in millimetres: a vertical split-flow unit on a 1200 mm
        // shell whose D(2) is -0.75 mm (refused) or -0.25 mm (finishes).
        FinishedRunCase{"MetricSegmentBeyondTheTolerance", "agt-metric", "mm",
                        {"204,1200,665.25,2", "221,0,0,0", "220,19.05,0,2.11,30,0,1.75", "219,1,1,4"}, Exit::Refused,
                        15055,
                        std::string(kTooShort) +
                            "665.25 mm is too short for the layout: the shell segment D(2) comes out at -0.75"},
        FinishedRunCase{"MetricSegmentWithinTheTolerance", "agt-metric", "mm",
                        {"204,1200,666.25,2", "221,0,0,0", "220,19.05,0,2.11,30,0,1.75", "219,1,1,4"},
                        Exit::Finished, 0, " WARNING: SHELL SEGMENT D(2) IS NEGATIVE:     -0.2500"},
        // A vertical U-tube unit on a 1200 mm shell with 5 m tubes: every
        // dimension lies within its 6985 mm overall length.
        FinishedRunCase{"MetricVerticalUTubeUnit", "bem-metric", "mm", {"203,BGU", "204,1200,5000,2", "219,1,1,4"},
                        Exit::Finished, 0, " OVERALL LENGTH OF EXCHANGER (OAL).......:     6985  MM"},
        // Kettles whose shell cover lies beyond the bundle: the cone from
        // the port shell up to the kettle shell is longer than the whole
        // shell cylinder (today the shell weight came out negative and was
        // left out of the shipping weight's sum).
        FinishedRunCase{"KettleConeLongerThanTheShell", "akt-inch", "in",
                        {"203,AKU", "204,30,96,2", "222,240,1,1,1", "221,0,0,0"}, Exit::Refused, 15055,
                        std::string(kTooShort) +
                            "96 in is too short for the layout: the length of the kettle shell at its full diameter "
                            "comes out at -40.55"},
        FinishedRunCase{"MetricKettleConeLongerThanTheShell", "agt-metric", "mm",
                        {"203,AKU", "204,762,1524,2", "222,3810,1,1,1", "221,0,0,0"}, Exit::Refused, 15055,
                        std::string(kTooShort) +
                            "1524 mm is too short for the layout: the length of the kettle shell at its full diameter "
                            "comes out at -274.1"},
        // Metric warnings print what they hold: the distances of a double
        // split-flow shell's rear nozzle in millimetres, the nominal size
        // of a U-tube unit's rear nozzle in inches.
        FinishedRunCase{"MetricRearNozzleNearTheFlange", "agt-metric", "mm",
                        {"203,AHS", "204,1219,1829,4", "221,0,0,0"}, Exit::Finished, 0,
                        " -------  IS LESS THAN 1/2(NOZZLE OD) + 4\" OR   122.3 MM <  238.1 MM"},
        FinishedRunCase{"MetricRearNozzleWithoutPipeSize", "agt-metric", "mm",
                        {"203,AEU", "214,T1,T2,S1,S2,L", "216,8,8,10,7,0,180,0,180",
                         "217,13.5,4,13.5,4,16,4.5,12.5,4"},
                        Exit::Finished, 0, " -------  NOZZLE SIZE=  7.0 IS SUBSTITUTED FOR OD TO CALCULATE"},
        // A floating-head flange 1E38 in long: the shell and the water it
        // holds would weigh more than a 4-byte real can carry (the run once
        // finished with infinite weights, written to the results as null).
        // The deck's bound names the value; the check of the results behind
        // it is shown with a poisoned result block in the export's tests.
        FinishedRunCase{"InfiniteWeightRefusedAtTheDeck", "akt-inch", "in", {"213,1E38,0.75"}, Exit::Refused, 15053,
                        "Dorvane error: Card 213 floating-head flange length is 0.1E+39; it must be less than 100 in "
                        "(far beyond any exchanger's flange)."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dorvane
