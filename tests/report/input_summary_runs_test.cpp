// Whole runs: the design temperatures of the input summary as a deck gives
// them, through the conversion of a metric deck to deg F and back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

struct TemperatureRun {
  const char* name;
  const char* example;
  std::string card205;
  std::string line;  // the summary's temperature line, exactly
};

void PrintTo(const TemperatureRun& c, std::ostream* os) { *os << c.name; }

class DesignTemperatureRun : public ::testing::TestWithParam<TemperatureRun> {};

TEST_P(DesignTemperatureRun, ShowsTheNearestWholeDegree) {
  const TemperatureRun& c = GetParam();
  const testing::RunOutput out = testing::runExample(&rivodo, c.example, {c.card205});
  EXPECT_LT(out.isev, 5);
  EXPECT_NE(std::find(out.report.begin(), out.report.end(), c.line), out.report.end()) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Decks, DesignTemperatureRun,
    ::testing::Values(
        // -10 C is 14 F and back -10 C; -1 C is 30.2 F, taken as 30 F: -1.11 C.
        TemperatureRun{"MetricMinus10AndMinus1", "bem-metric", "205,10,12,3,3,-10,-1,0,0,0",
                       " DESIGN TEMPERATURE       (DEG C)  -10.00     -1.000"},
        // -40 C is -40 F; 200.4 C is 392.72 F, taken as 393 F: 200.56 C.
        TemperatureRun{"MetricMinus40And200", "bem-metric", "205,10,12,3,3,-40,200.4,0,0,0",
                       " DESIGN TEMPERATURE       (DEG C)  -40.00      201.0"},
        // 0.3 C either side of 0: 31 F and 33 F, 0.56 C either side.
        TemperatureRun{"MetricEitherSideOfZero", "bem-metric", "205,10,12,3,3,-0.3,0.3,0,0,0",
                       " DESIGN TEMPERATURE       (DEG C)  -1.000      1.000"},
        TemperatureRun{"InchBelowZero", "aes-inch", "205,150,300,0.125,0.125,14,-40,0,0,0",
                       " DESIGN TEMPERATURE       (DEG F)   14.00     -40.00"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dorvane
