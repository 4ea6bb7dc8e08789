// Every bound of the deck's values from both sides, in whole runs: a value
// 0.1 % inside its bound runs (or meets the next check), 0.1 % beyond it
// ends the run with message 15053, in inch and in metric runs; counts are
// met or missed by one. Where a later check reports the real cause (a shell
// below the flange database's smallest), that check speaks first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

using testing::kMetricKettle;
using testing::with;

struct BoundCase {
  const char* name;
  const char* example;
  const char* bore;   // the shell's inside diameter, for the reader
  const char* units;  // "in" or "mm"
  Lines cards;
  int exit;           // 0 finished, 1 ended by an error
  int16_t firstError; // the first error message of a run that ends
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class DeckBound : public ::testing::TestWithParam<BoundCase> {};

TEST_P(DeckBound, RunsInsideAndStopsBeyond) {
  const BoundCase& c = GetParam();
  const testing::RunOutput out = testing::runExample(&rivodo, c.example, c.cards);
  const memhost::Message* error = testing::firstError(out);
  if (c.exit == 0) {
    EXPECT_LT(out.isev, 5);
    EXPECT_EQ(error, nullptr) << error->text;
    return;
  }
  EXPECT_EQ(out.isev, 5);
  // The diameter errors of a metric run close with a hint after the line
  // that ends the run.
  EXPECT_TRUE(std::any_of(out.report.end() - std::min<std::ptrdiff_t>(out.report.size(), 8), out.report.end(),
                          [](const std::string& l) { return l.find("EXECUTION TERMINATED") != std::string::npos; }));
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->number, c.firstError) << error->text;
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, DeckBound,
    ::testing::Values(
        // Design pressure at least full vacuum: -14.7 psi, -1.033515 kg/sq cm.
        BoundCase{"VacuumInside", "aes-inch", "25", "in", {"205,-14.6853,300,0.125,0.125,500,450,0,0,0"}, 0, 0},
        BoundCase{"VacuumBeyond", "aes-inch", "25", "in", {"205,-14.7147,300,0.125,0.125,500,450,0,0,0"}, 1, 15053},
        BoundCase{"MetricVacuumInside", "bem-metric", "610", "mm", {"205,-1.032481,12,3,3,200,150,0,0,0"}, 0, 0},
        BoundCase{"MetricVacuumBeyond", "bem-metric", "610", "mm", {"205,-1.034549,12,3,3,200,150,0,0,0"}, 1, 15053},
        // Corrosion allowance, insulation and cladding below 10 in (254 mm).
        BoundCase{"AllowanceInside", "aes-inch", "25", "in", {"205,150,300,9.99,0.125,500,450,0,0,0"}, 0, 0},
        BoundCase{"AllowanceBeyond", "aes-inch", "25", "in", {"205,150,300,10.01,0.125,500,450,0,0,0"}, 1, 15053},
        BoundCase{"MetricInsulationInside", "bem-metric", "610", "mm", {"205,10,12,3,3,200,150,253.746,0,0"}, 0, 0},
        BoundCase{"MetricInsulationBeyond", "bem-metric", "610", "mm", {"205,10,12,3,3,200,150,254.254,0,0"}, 1, 15053},
        // Straight tube length at most 3600 in (91,440 mm).
        BoundCase{"TubesInside", "ahl-inch", "33", "in", {"204,33,3596.4,2"}, 0, 0},
        BoundCase{"TubesBeyond", "ahl-inch", "33", "in", {"204,33,3603.6,2"}, 1, 15053},
        BoundCase{"MetricTubesInside", "agt-metric", "889", "mm", {"204,889,91348.56,2"}, 0, 0},
        BoundCase{"MetricTubesBeyond", "agt-metric", "889", "mm", {"204,889,91531.44,2"}, 1, 15053},
        // Tube outside diameter at most 9.999 in (253.9 mm): one tube in one
        // pass, so that the packing does not speak first.
        BoundCase{"TubeDiameterInside", "aes-inch", "25", "in", {"204,25,192,1", "220,9.989,0,0.083,1,0,1.75"}, 0, 0},
        BoundCase{"TubeDiameterBeyond", "aes-inch", "25", "in", {"204,25,192,1", "220,10.009,0,0.083,1,0,1.75"}, 1,
                  15053},
        BoundCase{"MetricTubeDiameterInside", "bem-metric", "610", "mm", {"220,253.6461,0,2.11,1,0,1.75"}, 0, 0},
        BoundCase{"MetricTubeDiameterBeyond", "bem-metric", "610", "mm", {"220,254.1539,0,2.11,1,0,1.75"}, 1, 15053},
        // The tubes in the densest packing: 1007 of 0.75 in in 25 in, 929
        // of 19.05 mm in 610 mm.
        BoundCase{"TubeCountInside", "aes-inch", "25", "in", {"220,0.75,0,0.083,1007,0,1.75"}, 0, 0},
        BoundCase{"TubeCountBeyond", "aes-inch", "25", "in", {"220,0.75,0,0.083,1008,0,1.75"}, 1, 15053},
        BoundCase{"MetricTubeCountInside", "bem-metric", "610", "mm", {"220,19.05,0,2.11,929,0,1.75"}, 0, 0},
        BoundCase{"MetricTubeCountBeyond", "bem-metric", "610", "mm", {"220,19.05,0,2.11,930,0,1.75"}, 1, 15053},
        // Coupling outside diameter, in inches, at most the shell's bore:
        // 25 in, or 610 mm = 24.016 in.
        BoundCase{"CouplingInside", "aes-inch", "25", "in", {"220,0.75,0,0.083,380,0,24.975"}, 0, 0},
        BoundCase{"CouplingBeyond", "aes-inch", "25", "in", {"220,0.75,0,0.083,380,0,25.025"}, 1, 15053},
        BoundCase{"MetricCouplingInside", "bem-metric", "610", "mm", {"220,19.05,0,2.11,400,0,23.992"}, 0, 0},
        BoundCase{"MetricCouplingBeyond", "bem-metric", "610", "mm", {"220,19.05,0,2.11,400,0,24.04"}, 1, 15053},
        // Central baffle spacing at least 2 in (50.8 mm).
        BoundCase{"SpacingInside", "aes-inch", "25", "in", {"221,0,2.002,0"}, 0, 0},
        BoundCase{"SpacingBeyond", "aes-inch", "25", "in", {"221,0,1.998,0"}, 1, 15053},
        BoundCase{"MetricSpacingInside", "bem-metric", "610", "mm", {"221,0,50.8508,0"}, 0, 0},
        BoundCase{"MetricSpacingBeyond", "bem-metric", "610", "mm", {"221,0,50.7492,0"}, 1, 15053},
        // A split-flow or double-split-flow shell's given count (no central
        // spacing given): 120 baffles need 121 spacings of 2 in, 242 in; 96
        // baffles 97 x 50.8 mm = 4927.6 mm.
        BoundCase{"BaffleCountInside", "ahl-inch", "33", "in",
                  {"204,33,242.242,2", "220,0.75,0,0.083,380,120,1.75", "221,0,0,0"}, 0, 0},
        BoundCase{"BaffleCountBeyond", "ahl-inch", "33", "in",
                  {"204,33,241.758,2", "220,0.75,0,0.083,380,120,1.75", "221,0,0,0"}, 1, 15053},
        BoundCase{"MetricBaffleCountInside", "agt-metric", "889", "mm",
                  {"204,889,4932.528,2", "220,25,0,2.11,300,96,1.75", "221,0,0,0"}, 0, 0},
        BoundCase{"MetricBaffleCountBeyond", "agt-metric", "889", "mm",
                  {"204,889,4922.672,2", "220,25,0,2.11,300,96,1.75", "221,0,0,0"}, 1, 15053},
        // Shell inlets: at most 99.
        BoundCase{"InletCountInside", "aes-inch", "25", "in", {"218,0,0,99"}, 0, 0},
        BoundCase{"InletCountBeyond", "aes-inch", "25", "in", {"218,0,0,100"}, 1, 15053},
        // Kettle bore at most 1000 in (25,400 mm), its length past the weir
        // at most 300 in (7620 mm).
        // A kettle that wide needs long tubes for its cones.
        BoundCase{"KettleInside", "akt-inch", "30", "in", {"204,30,1800,2", "222,999,1,1,1"}, 0, 0},
        BoundCase{"KettleBeyond", "akt-inch", "30", "in", {"222,1001,1,1,1"}, 1, 15053},
        BoundCase{"MetricKettleInside", "akt-inch", "762", "mm",
                  with(kMetricKettle, {"204,762,45720,2", "222,25375,1,1,1"}), 0, 0},
        BoundCase{"MetricKettleBeyond", "akt-inch", "762", "mm", with(kMetricKettle, {"222,25425,1,1,1"}), 1, 15053},
        BoundCase{"WeirInside", "akt-inch", "30", "in", {"226,2,0,299.7"}, 0, 0},
        BoundCase{"WeirBeyond", "akt-inch", "30", "in", {"226,2,0,300.3"}, 1, 15053},
        BoundCase{"MetricWeirInside", "akt-inch", "762", "mm", with(kMetricKettle, {"226,2,0,7612.38"}), 0, 0},
        BoundCase{"MetricWeirBeyond", "akt-inch", "762", "mm", with(kMetricKettle, {"226,2,0,7627.62"}), 1, 15053},
        // Flange data, in inches in both unit systems: thickness, length and
        // bolt size less than 100 in, girth flange diameters at most 1000 in,
        // nozzle flange diameters at most 99.99 in.
        BoundCase{"FlangeInside", "bem-metric", "610", "mm", {"209,99.9,3,0.75,25"}, 0, 0},
        BoundCase{"FlangeBeyond", "bem-metric", "610", "mm", {"209,100.1,3,0.75,25"}, 1, 15053},
        BoundCase{"FlangeDiameterInside", "aes-inch", "25", "in", {"208,2,3,0.75,25,999"}, 0, 0},
        BoundCase{"FlangeDiameterBeyond", "aes-inch", "25", "in", {"208,2,3,0.75,25,1001"}, 1, 15053},
        BoundCase{"MetricFlangeDiameterInside", "bem-metric", "610", "mm", {"217,99.89,4,11,3.5,13.5,4,13.5,4"}, 0,
                  0},
        BoundCase{"MetricFlangeDiameterBeyond", "bem-metric", "610", "mm", {"217,100.09,4,11,3.5,13.5,4,13.5,4"}, 1,
                  15053},
        // The lug count is replaced by 2 or 4: any count runs.
        BoundCase{"AnyLugCount", "bem-vertical", "19.25", "in", {"219,1,1,100"}, 0, 0},
        // A metric deck whose card 204 is written in inches is reported as
        // such, before the spacing that its tube length cannot hold.
        BoundCase{"MetricShellInInchesFirst", "bem-metric", "24", "mm", {"204,24,192,1", "221,0,356,0"}, 1, 15010},
        // A kettle no wider than its bundle is reported as such, before the
        // nozzle it cannot carry.
        BoundCase{"KettleNotWiderFirst", "akt-inch", "24", "in",
                  {"204,24,240,2", "216,8,8,6,26,0,180,180,0", "222,24.3,1,1,1"}, 1, 15012}),
    [](const auto& info) { return std::string(info.param.name); });

// More tubes than the report's four-digit field: a 72 in shell holds about
// 11,000 tubes of 0.5 in; the field grows by the extra digit.
TEST(DeckBound, TubeCountWiderThanItsFieldWidensIt) {
  memhost::Network network;
  network.setAppDir(testing::dataFolder());
  const auto line = [&](const std::string& tubes) {
    const testing::RunOutput out = testing::runDeck(
        &rivodo, network, testing::exampleWith("aes-inch", {"204,72,240,2", "220,0.5,0,0.049," + tubes + ",0,1.75"}));
    EXPECT_LT(out.isev, 5);
    const auto at = std::find_if(out.report.begin(), out.report.end(), [](const std::string& l) {
      return l.find("NUMBER OF TUBES") != std::string::npos;
    });
    return at == out.report.end() ? std::string() : *at;
  };
  EXPECT_EQ(line("10500"), " TUBE DIAMETER...........: 0.500 IN           NUMBER OF TUBES.........: 10500");
  EXPECT_EQ(line("9999"), " TUBE DIAMETER...........: 0.500 IN           NUMBER OF TUBES.........: 9999");
  EXPECT_EQ(line("950"), " TUBE DIAMETER...........: 0.500 IN           NUMBER OF TUBES.........:  950");
}

}  // namespace
}  // namespace dorvane
