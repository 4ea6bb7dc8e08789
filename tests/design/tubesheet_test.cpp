#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kStars79(79, '*');

struct TubesheetCase {
  const char* name;
  const char* front;
  const char* rear;
  int32_t RBC, NTP;
  float PDC, PDS, CAC, CAS, CLADC, GASD;
  // Expected debug lines (G10.4 of G, P and the allowance CT) and the
  // calculated and standard thickness lines.
  const char* G;
  const char* P;
  const char* c;
  const char* calculated;
  float standard;
};

void PrintTo(const TubesheetCase& c, std::ostream* os) { *os << c.name; }

class TubesheetChoice : public ::testing::TestWithParam<TubesheetCase> {};

// Channel inside diameter 30 in, tubesheet stress 17500 psi; the expected
// thickness is F x G/2 x sqrt(P/17500) + c rounded up to 1/8 in, at least 2 in.
TEST_P(TubesheetChoice, TakesDiameterPressureAndAllowanceByFrontHead) {
  const TubesheetCase& c = GetParam();
  testing::HostFixture host;
  host.openReport();
  State& s = *host.state;
  s.msv.DBGT = true;
  s.dflt.TFRONT = c.front;
  s.dflt.TREAR = c.rear;
  s.msv.RBC = c.RBC;
  s.inp.NTP = c.NTP;
  s.inp.DINS(1) = 30.0f;
  s.inp.PDC = c.PDC;
  s.inp.PDS = c.PDS;
  s.inp.CAC = c.CAC;
  s.inp.CAS = c.CAS;
  s.inp.CLADC = c.CLADC;
  s.inp.GASD = c.GASD;
  RunValues rv;
  rv.SATUB = 17500.0f;
  TUBSHT(s, rv);

  const Lines lines = host.report();
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[3], std::string(" CALCULATED THICKNESS....: ") + c.calculated);
  EXPECT_EQ(lines[10], std::string(" G ............... ") + c.G);
  EXPECT_EQ(lines[11], std::string(" Pressure (P) .... ") + c.P);
  EXPECT_EQ(lines[13], std::string(" c ............... ") + c.c);
  EXPECT_FLOAT_EQ(s.inp.TRPT(2), c.standard);
  EXPECT_FLOAT_EQ(s.inp.TRPT(3), std::string(c.rear) == "U" ? 0.0f : c.standard);
}

INSTANTIATE_TEST_SUITE_P(
    Tubesheet, TubesheetChoice,
    ::testing::Values(
        // Bonnet front, U-tube (a removable bundle): the gasket reaction
        // diameter with the larger (shell) pressure, F 1.25, c = 0.125 +
        // 0.125: 1.25 x 15.5 x 0.13093 + 0.25 = 2.787 -> 2.875; no rear
        // tubesheet.
        TubesheetCase{"FrontBUTube", "B", "U", 1, 1, 150.0f, 300.0f, 0.125f, 0.125f, 0.0f, 31.0f, " 31.00", " 300.0",
                      "0.2500", " 2.787", 2.875f},
        // The same with fixed tubesheets behind the bonnet: the shell side's
        // diameter 30 + 2 x 0.125.
        TubesheetCase{"FrontBFixedUsesShellSideDiameter", "B", "L", 0, 1, 150.0f, 300.0f, 0.125f, 0.125f, 0.0f,
                      31.0f, " 30.25", " 300.0", "0.2500", " 2.230", 2.25f},
        // Removable bundle behind a channel A: the gasket reaction diameter,
        // whatever the diameters; two passes, the groove 0.1875 governs over
        // 0.125: c = 0.3125. 16.5 x 0.09258 + 0.3125 = 1.840 -> 2.0.
        TubesheetCase{"FrontARemovableUsesGasketDiameter", "A", "S", 1, 2, 150.0f, 150.0f, 0.125f, 0.125f, 0.0f,
                      33.0f, " 33.00", " 150.0", "0.3125", " 1.840", 2.0f},
        // Fixed tubesheets behind A: shell side diameter; 0.25 channel
        // allowance governs over the groove: c = 0.25 + 0.125.
        TubesheetCase{"FrontAFixedUsesShellSideDiameter", "A", "M", 0, 2, 150.0f, 150.0f, 0.25f, 0.125f, 0.0f,
                      33.0f, " 30.25", " 150.0", "0.3750", " 1.775", 2.0f},
        // Integral channel: the larger of the two sides' diameters.
        TubesheetCase{"FrontNLargerDiameter", "N", "N", 0, 1, 400.0f, 150.0f, 0.25f, 0.125f, 0.0f, 0.0f, " 30.50",
                      " 400.0", "0.3750", " 2.681", 2.75f},
        // Front C, 16 x sqrt(400) = 320 > 30 x sqrt(100) = 300: the shell
        // side sets both G and P.
        TubesheetCase{"FrontCShellSideLarger", "C", "M", 0, 1, 100.0f, 400.0f, 0.0f, 0.0f, 0.0f, 16.0f, " 16.00",
                      " 400.0", " 0.000", " 1.209", 2.0f},
        // 15 x sqrt(400) = 300 ties with the channel side, which is taken.
        TubesheetCase{"FrontCTieTakesChannelSide", "C", "M", 0, 1, 100.0f, 400.0f, 0.0f, 0.0f, 0.0f, 15.0f,
                      " 30.00", " 100.0", " 0.000", " 1.134", 2.0f},
        // Clad channel with two passes: c = 0.25 + 0.125 + 0.1875.
        TubesheetCase{"CladTwoPassesAddsGroove", "B", "M", 0, 2, 600.0f, 150.0f, 0.0f, 0.125f, 0.25f, 0.0f,
                      " 30.25", " 600.0", "0.5625", " 3.363", 3.375f},
        // Vacuum on one side adds its magnitude to the other side's
        // pressure: the shell side carries PDS+ + PDC-, the channel side
        // PDC+ + PDS-. Both sides under vacuum behind A: the shell side
        // carries the channel's 14.7, the channel side the shell's 5; the
        // larger on the shell side's diameter:
        // 15.125 x sqrt(14.7/17500) + 0.25 = 0.6884.
        TubesheetCase{"FrontAVacuumBothSidesTakesDeeper", "A", "M", 0, 1, -14.7f, -5.0f, 0.125f, 0.125f, 0.0f,
                      33.0f, " 30.25", " 14.70", "0.2500", "0.6884", 2.0f},
        // 150 psi shell, channel under full vacuum: 164.7 psi across the
        // plate: 15.125 x sqrt(164.7/17500) + 0.25 = 1.717.
        TubesheetCase{"FrontAVacuumOneSideAddsToPressure", "A", "M", 0, 1, -14.7f, 150.0f, 0.125f, 0.125f, 0.0f,
                      33.0f, " 30.25", " 164.7", "0.2500", " 1.717", 2.0f},
        // Full vacuum on the shell side, atmosphere in the channel: 14.7 psi,
        // not 0: 15.125 x sqrt(14.7/17500) + 0.25 = 0.6884.
        TubesheetCase{"FrontBVacuumAgainstAtmosphere", "B", "M", 0, 1, 0.0f, -14.7f, 0.125f, 0.125f, 0.0f, 0.0f,
                      " 30.25", " 14.70", "0.2500", "0.6884", 2.0f},
        // U-tube behind B, both sides under vacuum: the channel side carries
        // the shell's 14.7: 1.25 x 31/2 x sqrt(14.7/17500) + 0.3125 = 0.8740.
        TubesheetCase{"FrontBUTubeVacuumBothSides", "B", "U", 1, 2, -10.0f, -14.7f, 0.125f, 0.125f, 0.0f, 31.0f,
                      " 31.00", " 14.70", "0.3125", "0.8740", 2.0f},
        // Integral channel, both under vacuum: 30.5/2 x sqrt(14.7/17500) +
        // 0.375 = 0.8170.
        TubesheetCase{"FrontNVacuumBothSides", "N", "N", 0, 1, -14.7f, -3.0f, 0.25f, 0.125f, 0.0f, 0.0f, " 30.50",
                      " 14.70", "0.3750", "0.8170", 2.0f},
        // Front C, channel under vacuum: the shell side carries 164.7 psi,
        // the channel side nothing: the shell side governs; U-tubes, two
        // passes: 1.25 x 16/2 x sqrt(164.7/17500) + 0.1875 = 1.158.
        TubesheetCase{"FrontCChannelVacuumShellGoverns", "C", "U", 1, 2, -14.7f, 150.0f, 0.0f, 0.0f, 0.0f, 16.0f,
                      " 16.00", " 164.7", "0.1875", " 1.158", 2.0f},
        // Both under vacuum: the shell side carries 14.7 (the channel's
        // vacuum), the channel side 2; 16 x sqrt(14.7) = 61.3 > 30 x sqrt(2)
        // = 42.4: the shell side, 8 x sqrt(14.7/17500) = 0.2319.
        TubesheetCase{"FrontCVacuumBothShellSideGoverns", "C", "M", 0, 1, -14.7f, -2.0f, 0.0f, 0.0f, 0.0f, 16.0f,
                      " 16.00", " 14.70", " 0.000", "0.2319", 2.0f},
        // Vacuum on the shell side: the channel side carries 114.7 psi:
        // 15 x sqrt(114.7/17500) = 1.214.
        TubesheetCase{"FrontCShellVacuumAddsToChannel", "C", "M", 0, 1, 100.0f, -14.7f, 0.0f, 0.0f, 0.0f, 16.0f,
                      " 30.00", " 114.7", " 0.000", " 1.214", 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tubesheet, InchBlockLayout) {
  testing::HostFixture host;
  host.openReport();
  State& s = *host.state;
  s.dflt.TFRONT = "B";
  s.dflt.TREAR = "U";
  s.msv.RBC = 1;
  s.inp.NTP = 1;
  s.inp.DINS(1) = 30.0f;
  s.inp.PDC = 150.0f;
  s.inp.PDS = 300.0f;
  s.inp.CAC = s.inp.CAS = 0.125f;
  s.inp.GASD = 31.0f;
  RunValues rv;
  rv.SATUB = 17500.0f;
  TUBSHT(s, rv);
  const Lines expected = {
      "",
      " TUBESHEET THICKNESS",
      " -------------------------",
      " CALCULATED THICKNESS....:  2.787",
      " STANDARD THICKNESS......:  2.875",
  };
  EXPECT_EQ(host.report(), expected);
}

// Metric: a groove of 5 mm, steps of 3.175 mm from 50.8 mm; the report
// prints the whole millimetre while the tubesheets keep the stepped value.
TEST(Tubesheet, MetricStepsAndWholeMillimetreLine) {
  testing::HostFixture host;
  host.openReport();
  State& s = *host.state;
  s.msv.UC = 1;
  s.msv.DBGT = true;
  s.dflt.TFRONT = "B";
  s.dflt.TREAR = "S";
  s.msv.RBC = 1;
  s.inp.NTP = 2;
  s.inp.DINS(1) = 762.0f;
  s.inp.PDC = s.inp.PDS = 150.0f;
  s.inp.CAC = s.inp.CAS = 3.175f;
  s.inp.GASD = 1000.0f;
  RunValues rv;
  rv.SATUB = 17500.0f;
  TUBSHT(s, rv);
  // 1000/2 x sqrt(150/17500) = 46.29; c = max(3.175, 5.0) + 3.175 = 8.175;
  // t = 54.47 -> 18 steps of 3.175 = 57.15 mm, printed as 57.
  const Lines expected = {
      "",
      " TUBESHEET THICKNESS",
      " -------------------------",
      " CALCULATED THICKNESS....:  54.47",
      " STANDARD THICKNESS......:   57",
      " " + kStars79,
      " DEBUG OUTPUT FROM TUBSHT",
      " " + kStars79,
      " t = (F*G/2.)*SQRT(P/S) + c",
      " F ...............  1.000",
      " G ...............  1000.",
      " Pressure (P) ....  150.0",
      " Stress (S) ...... 0.1750E+05",
      " c ...............  8.175",
      " t (calculated) ..  54.47",
      " T (standard) ....  57.15",
      " " + kStars79,
  };
  EXPECT_EQ(host.report(), expected);
  EXPECT_FLOAT_EQ(s.inp.TRPT(2), 57.15f);
  EXPECT_FLOAT_EQ(s.inp.TRPT(3), 57.15f);
}

TEST(Tubesheet, MetricMinimumPlate) {
  testing::HostFixture host;
  host.openReport();
  State& s = *host.state;
  s.msv.UC = 1;
  s.dflt.TFRONT = "B";
  s.dflt.TREAR = "S";
  s.msv.RBC = 1;
  s.inp.NTP = 2;
  s.inp.DINS(1) = 762.0f;
  s.inp.PDC = s.inp.PDS = 150.0f;
  s.inp.CAC = s.inp.CAS = 3.175f;
  s.inp.GASD = 800.0f;  // t = 37.03 + 8.175 = 45.21, below the 50.8 mm minimum
  RunValues rv;
  rv.SATUB = 17500.0f;
  TUBSHT(s, rv);
  EXPECT_FLOAT_EQ(s.inp.TRPT(2), 50.8f);
  EXPECT_EQ(host.report().back(), " STANDARD THICKNESS......:   51");
}

}  // namespace
}  // namespace dorvane
