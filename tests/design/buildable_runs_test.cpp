// Whole runs of the example decks with one or two cards changed: a run that
// finishes describes a unit that can be built (no asterisks, a positive
// tubesheet), and a layout that cannot be built stops with an error that
// names its real cause.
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

// Runs the deck with the presets of the example it came from.
testing::RunOutput run(const std::string& example, const Lines& cards) {
  return testing::runExample(&rivodo, example, cards);
}

using testing::hasAsterisks;

// ---------------------------------------------------------------------------
// Layouts that cannot be built stop with their cause.

struct RefusedLayout {
  const char* name;
  const char* example;
  Lines cards;
  int16_t number;
  std::string text;  // the message, or its beginning
};

void PrintTo(const RefusedLayout& c, std::ostream* os) { *os << c.name; }

class LayoutRefused : public ::testing::TestWithParam<RefusedLayout> {};

TEST_P(LayoutRefused, StopsNamingTheCause) {
  const RefusedLayout& c = GetParam();
  testing::expectRefused(run(c.example, c.cards), c.number, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutRefused,
    ::testing::Values(
        // 60 in tubes leave 10.3 in between the end spacings of a 25 in AES.
        RefusedLayout{"SpacingBeyondTheCentralLength", "aes-inch", {"204,25,60,2"}, 15054,
                      "Dorvane error: The specified central baffle spacing of 12 in is longer than the central "
                      "baffled length of 10.3125 in that the end spacings leave."},
        // A divided-flow shell is baffled in halves: 19.66 in each.
        RefusedLayout{"SpacingBeyondHalfTheDividedFlowLength", "ajs-inch", {"204,37,108,2"}, 15054,
                      "Dorvane error: The specified central baffle spacing of 20 in is longer than the central "
                      "baffled length of 19.65625 in that the end spacings leave."},
        RefusedLayout{"MetricSpacingBeyondTheCentralLength", "bem-metric", {"204,610,1000,1", "221,0,400,0"},
                      15054,
                      "Dorvane error: The specified central baffle spacing of 400 mm is longer than the central "
                      "baffled length of 101.6 mm that the end spacings leave."},
        // No room for any baffle between the nozzles' end spacings.
        RefusedLayout{"NoCentralLengthLeft", "aes-inch", {"204,25,40,2", "221,0,0,0"}, 15055,
                      "Dorvane error: The straight tube length of 40 in is too short for the layout: the central "
                      "baffled length comes out at -9.6875 in."},
        // A 25 mm tube in an 889 mm split-flow shell: the bundle would be
        // pulled a negative distance.
        RefusedLayout{"BundlePullNotAboveZero", "agt-metric", {"204,889,25,2", "221,0,0,0"}, 15055,
                      "Dorvane error: The straight tube length of 25 mm is too short for the layout: the distance "
                      "needed to remove the bundle comes out at -145 mm."},
        // A 6 in kettle bundle: the shell nozzles' dimension runs backwards.
        RefusedLayout{"KettleDimensionRunsBackwards", "akt-inch", {"204,30,6,2", "221,0,0,0"}, 15055,
                      "Dorvane error: The straight tube length of 6 in is too short for the layout: the third nozzle "
                      "dimension of the elevation view comes out at -9 in."},
        // Saddles under a 12 in (or 6 in) double-split-flow shell stand in
        // one place (or cross).
        RefusedLayout{"SaddlesInOnePlace", "ahl-inch", {"204,33,12,2", "221,0,0,0"}, 15055,
                      "Dorvane error: The straight tube length of 12 in is too short for the layout: the distance "
                      "between supports comes out at 0 in."},
        RefusedLayout{"SaddlesCross", "ahl-inch", {"204,33,6,2", "221,0,0,0"}, 15055,
                      "Dorvane error: The straight tube length of 6 in is too short for the layout: the distance "
                      "between supports comes out at -3 in."},
        // An 82 in shell has its 86 in S-type bonnet beyond the 85 in table.
        RefusedLayout{"BonnetBeyondTheFlangeTable", "aes-inch", {"204,82,192,2"}, 15045,
                      "Dorvane error: The S-type bonnet diameter of 86\" is outside the range of the flange "
                      "selection table stored in the file " + testing::dataFolder() + "/Trov/300PSI.DAT"}),
    [](const auto& info) { return std::string(info.param.name); });

// Short units just long enough for their layout still finish, with every
// length they report above 0.
TEST(LayoutRuns, ShortUnitsThatCanBeBuiltFinish) {
  struct Case {
    const char* example;
    Lines cards;
  };
  const Case cases[] = {
      {"ahl-inch", {"204,33,16,2", "221,0,0,0"}},  // saddles 4 in apart
      {"aes-inch", {"204,25,52,2", "221,0,0,0"}},  // 2.3125 in of central baffled length
      {"agt-metric", {"204,889,1200,2", "221,0,0,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cards.front());
    const testing::RunOutput out = run(c.example, c.cards);
    EXPECT_LT(out.isev, 5);
    for (const std::string& line : out.report) EXPECT_FALSE(hasAsterisks(line)) << line;
    // The dimension summary holds no length of 0 or less: the inch mark
    // alone, or a minus sign.
    const auto summary = std::find(out.report.begin(), out.report.end(),
                                   " NOZZLE DIMENSIONS ON ELEVATION VIEW (FROM LEFT TO RIGHT)");
    ASSERT_NE(summary, out.report.end());
    for (auto it = summary; it != out.report.end(); ++it) {
      const std::string& line = *it;
      const std::size_t colon = line.rfind(':');
      if (colon == std::string::npos) continue;
      const std::size_t first = line.find_first_not_of(' ', colon + 1);
      if (first == std::string::npos) continue;
      EXPECT_NE(line.substr(first), "\"") << line;
      EXPECT_NE(line[first], '-') << line;
    }
  }
}

// ---------------------------------------------------------------------------
// Vacuum and atmospheric designs finish with a positive tubesheet.

struct VacuumCase {
  const char* name;
  const char* example;
  Lines cards;
  // No pressure and no allowance: the formula asks for no plate, and the
  // tubesheet takes its minimum.
  bool unloaded = false;
};

void PrintTo(const VacuumCase& c, std::ostream* os) { *os << c.name; }

class VacuumRun : public ::testing::TestWithParam<VacuumCase> {};

TEST_P(VacuumRun, FinishesWithAPositiveTubesheet) {
  const VacuumCase& c = GetParam();
  const testing::RunOutput out = run(c.example, c.cards);
  EXPECT_LT(out.isev, 5);
  for (const memhost::Message& m : out.messages) EXPECT_NE(m.severity, 1) << m.text;
  for (const std::string& line : out.report) EXPECT_FALSE(hasAsterisks(line)) << line;
  const auto heading = std::find(out.report.begin(), out.report.end(), " TUBESHEET THICKNESS");
  ASSERT_NE(heading, out.report.end());
  ASSERT_LT(heading + 3, out.report.end());
  const std::string calculated = *(heading + 2);
  const std::string standard = *(heading + 3);
  ASSERT_EQ(calculated.rfind(" CALCULATED THICKNESS....: ", 0), 0u) << calculated;
  ASSERT_EQ(standard.rfind(" STANDARD THICKNESS......: ", 0), 0u) << standard;
  const double t = std::stod(calculated.substr(27));
  EXPECT_TRUE(std::isfinite(t) && (c.unloaded ? t == 0.0 : t > 0.0)) << calculated;
  EXPECT_GT(std::stod(standard.substr(27)), 0.0) << standard;
}

INSTANTIATE_TEST_SUITE_P(
    Vacuum, VacuumRun,
    ::testing::Values(
        VacuumCase{"FrontABothSides", "aes-inch", {"205,-14,-14,0.125,0.125,500,450,0,0,0"}},
        VacuumCase{"FrontAChannel", "aes-inch", {"205,150,-14.7,0.125,0.125,500,450,0,0,0"}},
        VacuumCase{"FrontAShell", "aes-inch", {"205,-14.7,300,0.125,0.125,500,450,0,0,0"}},
        VacuumCase{"FrontAFixedBothSides", "ahl-inch", {"205,-14,-14,0.125,0.125,500,450,0,0,0"}},
        VacuumCase{"FrontBBothSides", "beu-inch", {"205,-14.7,-5,0.0625,0.125,400,350,1.5,0,0"}},
        VacuumCase{"FrontBChannel", "beu-inch", {"205,300,-14.7,0.0625,0.125,400,350,1.5,0,0"}},
        VacuumCase{"FrontBMetricShell", "bem-metric", {"205,-1,12,3,3,200,150,0,0,0"}},
        VacuumCase{"FrontBMetricBothSides", "bem-metric", {"205,-1,-0.5,3,3,200,150,0,0,0"}},
        VacuumCase{"FrontCBothSides", "cfu-inch", {"205,-14,-14,0.125,0.125,500,450,0,0,0"}},
        VacuumCase{"FrontCChannel", "cfu-inch", {"205,150,-14,0.125,0.125,500,450,0,0,0"}},
        VacuumCase{"FrontCShell", "cfu-inch", {"205,-14,300,0.125,0.125,500,450,0,0,0"}},
        VacuumCase{"FrontCMetricChannel", "agt-metric", {"203,CGT", "205,12,-0.5,3,3,260,230,40,0,0"}},
        VacuumCase{"FrontNMetricBothSides", "nen-metric", {"205,-1,-1.03,3,3,250,200,50,0,0"}},
        VacuumCase{"FrontNMetricChannel", "nen-metric", {"205,15,-1,3,3,250,200,50,0,0"}},
        VacuumCase{"FrontNMetricShell", "nen-metric", {"205,-1,20,3,3,250,200,50,0,0"}},
        // A stainless 19 in pipe shell at atmospheric pressure or vacuum,
        // without corrosion allowance: the lightest schedule of the 20 in
        // pipe.
        VacuumCase{"PipeShellUnderVacuum", "bem-vertical", {"204,19,144,1", "205,-14,-14,0,0,350,300,2,0,0"}},
        VacuumCase{"PipeShellAtZero", "bem-vertical", {"204,19,144,1", "205,0,0,0,0,350,300,2,0,0"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dorvane
