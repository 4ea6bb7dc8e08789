// Shell lengths and shell nozzle positions (SHELL1), on the base unit of
// layout_fixture.hpp. Shell nozzles there stand 6.5 in from a bolted girth
// flange; a rear flat cover ("L") gives the plain shell cylinder
// D(1) = LE - 0.25 - 1.5 - 1.5.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "layout_fixture.hpp"

namespace dorvane {
namespace {

using testing::LayoutUnit;

constexpr float kTol = 1.0E-4f;

std::vector<std::string> rule(char c) { return {" " + std::string(79, c)}; }

// E shell: the nozzle-to-nozzle length goes down to a whole inch and the rear
// nozzle moves back by the rest. LE = 116.85 gives D(1) = 113.6 and
// 113.6 - 6.5 - 6.5 = 100.6 between the nozzles.
TEST(SHELL1, EShellRoundsNozzleToNozzleDown) {
  LayoutUnit u("AEL");
  u.s.inp.LE = 116.85f;
  SHELL1(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.L(3), 100.0f);
  EXPECT_NEAR(u.C(1), 6.5f, kTol);
  EXPECT_NEAR(u.C(2), 6.5f + 0.6f, kTol);
  EXPECT_NEAR(u.D(2), 100.0f, kTol);
  EXPECT_EQ(u.D(3), u.C(2));
  EXPECT_NEAR(u.C(1) + u.L(3) + u.C(2), u.D(1), kTol);
}

// J shell: both halves must be whole inches. 101.4 in between the outer
// nozzles goes down to 101, then to 100 (even); halves of 50 and each outer
// nozzle takes half of the 1.4 removed. The nozzle nearer its flange is moved
// out to the other's distance first: with flange 4 welded the rear nozzle
// needs 7.25 (bolting of flange 5 across), so both start at 7.25.
TEST(SHELL1, JShellMakesAnEvenNumberOfInches) {
  struct Case {
    const char* what;
    int32_t UC;
    bool weldRearFlange;
    float LE;     // inches
    float start;  // both outer nozzle distances before the slack
  };
  const Case cases[] = {
      {"inch", 0, false, 117.65f, 6.5f},
      {"metric: the count is taken in inches", 1, false, 117.65f, 6.5f},
      {"rear nozzle nearer its flange takes the larger distance", 0, true, 119.15f, 7.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutUnit u("AJL", c.UC);
    if (c.weldRearFlange) u.weld({4});
    u.s.inp.LE = c.LE * u.unit;
    SHELL1(u.s, u.rv, u.ISEV);
    const float tol = kTol * u.unit * 10.0f;
    EXPECT_NEAR(u.L(3), 50.0f * u.unit, tol);
    EXPECT_NEAR(u.L(4), 50.0f * u.unit, tol);
    EXPECT_NEAR(u.C(1), (c.start + 0.7f) * u.unit, tol);
    EXPECT_NEAR(u.C(2), (c.start + 0.7f) * u.unit, tol);
    EXPECT_EQ(u.D(2), u.L(3));
    EXPECT_EQ(u.D(3), u.L(4));
    EXPECT_EQ(u.D(4), u.C(2));
    EXPECT_NEAR(u.C(1) + u.L(3) + u.L(4) + u.C(2), u.D(1), tol);
  }
}

// J shell with U-tubes: no parity step, the rear nozzle (over the U-bends:
// 6.625/2 + 4 + 2 + 11 = 20.3125) takes all the slack. LE = 120.375 gives
// D(1) = 128.0625 and 101.25 between the nozzles: 101 whole inches stay odd.
TEST(SHELL1, JShellWithUTubesKeepsAnOddCount) {
  LayoutUnit u("AJU");
  u.s.inp.LE = 120.375f;
  SHELL1(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.L(3), 50.5f);
  EXPECT_EQ(u.L(4), 50.5f);
  EXPECT_EQ(u.C(1), 6.5f);
  EXPECT_EQ(u.C(2), 20.5625f);
  EXPECT_EQ(u.D(4), 20.5625f);
}

// Kettle front shell nozzle: straight part C(3) = max(3 x wall, 4 in) plus
// the nozzle's weld clearance by pressure class (nozzle 10 in, pipe OD
// 10.75; 2 in, pipe OD 2.375):
//   <= 150 psi: OD/2 + 3;  <= 300 psi: OD/2 + 3 + max(2, 2.5 x wall);
//   above: max(2, 2.5 x wall) + OD;  2 in or less: OD/2 + 3 at any pressure.
TEST(SHELL1, KettleFrontNozzleByPressureClass) {
  struct Case {
    const char* what;
    float PDS, size, wall;
    float C1;
  };
  const Case cases[] = {
      {"150 psi", 150.0f, 10.0f, 0.5f, 4.0f + 5.375f + 3.0f},
      {"200 psi", 200.0f, 10.0f, 0.5f, 4.0f + 5.375f + 3.0f + 2.0f},
      {"300 psi, thick wall governs both terms", 300.0f, 10.0f, 2.0f, 6.0f + 5.375f + 3.0f + 5.0f},
      {"400 psi", 400.0f, 10.0f, 0.5f, 4.0f + 2.0f + 10.75f},
      {"2 in nozzle at 400 psi", 400.0f, 2.0f, 0.5f, 4.0f + 1.1875f + 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutUnit u("AKL");
    u.s.inp.PDS = c.PDS;
    u.s.inp.ND(2) = c.size;
    u.s.inp.TRPT(6) = c.wall;
    SHELL1(u.s, u.rv, u.ISEV);
    EXPECT_NEAR(u.C(1), c.C1, kTol);
  }
}

// Kettle segments at 200 psi (C(1) = 14.375): to mid-tube 188.75/2 - 4 +
// 0.3125 - 14.375 = 76.3125, down to 76; the rest of the shell 188.75 - 76 -
// 14.375; the cone rise 8 over tan(0.5236) and the straight part 4 come off it.
TEST(SHELL1, KettleSegments) {
  LayoutUnit u("AKL");
  u.s.inp.PDS = 200.0f;
  u.s.inp.ND(2) = 10.0f;
  SHELL1(u.s, u.rv, u.ISEV);
  const float cone = 8.0f / std::tan(0.5236f);
  EXPECT_EQ(u.C(3), 4.0f);
  EXPECT_EQ(u.C(4), 8.0f);
  EXPECT_NEAR(u.D(5), cone, kTol);
  EXPECT_EQ(u.D(2), 76.0f);
  EXPECT_EQ(u.L(3), 76.0f);
  EXPECT_NEAR(u.D(3), 98.375f, kTol);
  EXPECT_NEAR(u.D(6), 98.375f - cone - 4.0f, kTol);
  EXPECT_EQ(u.D(4), 0.0f);
}

// H shell, fixed bundle: both nozzles at the quarter points, ETL/4 - 4 from
// the flanges. LE = 167.85 gives 90.3 in between them: up to 91, each nozzle
// 0.35 in nearer its flange.
TEST(SHELL1, HShellRoundsUpAndSharesTheSlack) {
  LayoutUnit u("AHL");
  u.s.inp.LE = 167.85f;
  SHELL1(u.s, u.rv, u.ISEV);
  const float quarter = (167.85f - 3.25f) / 4.0f - 4.0f;
  EXPECT_EQ(u.L(3), 91.0f);
  EXPECT_NEAR(u.C(1), quarter - 0.35f, kTol);
  EXPECT_NEAR(u.C(2), quarter - 0.35f, kTol);
  EXPECT_EQ(u.D(2), 91.0f);
  EXPECT_EQ(u.D(3), u.C(2));
  EXPECT_EQ(u.ISEV, kIsevOk);
}

// H shell, removable bundle: the rear nozzle must clear the rear flange or
// cover weld by half its pipe OD + 4 in. With 72 in tubes and rear T the
// quarter point leaves 68.75/4 - 4 - 2 = 11.1875; a 24 in nozzle needs 16.
TEST(SHELL1, HShellRearNozzleTooCloseToTheGirthFlange) {
  LayoutUnit u("AHT");
  u.s.inp.LE = 72.0f;
  u.s.inp.NS(3, 3) = 24.0f;
  SHELL1(u.s, u.rv, u.ISEV);
  std::vector<std::string> expected = rule('-');
  expected.push_back(" WARNING: DISTANCE BETWEEN REAR SHELL NOZZLE AND GIRTH FLANGE");
  expected.push_back(" -------  IS LESS THAN 1/2(NOZZLE OD) + 4\" OR 11.2 <16.0");
  expected.push_back(rule('-')[0]);
  EXPECT_EQ(u.report(), expected);
  EXPECT_TRUE(u.messages().empty());
  EXPECT_EQ(u.ISEV, kIsevWarning);
  // C(1) = 68.75/4 - 4 + 0.3125 = 13.5; D(1) = 72 - 0.25 - 1.1875 - 8 - 2 -
  // 1.5 = 59.0625; 59.0625 - 13.5 - 16 = 29.5625 up to 30.
  EXPECT_EQ(u.L(3), 30.0f);
  EXPECT_NEAR(u.C(1), 13.5f - 0.21875f, kTol);
  EXPECT_NEAR(u.C(2), 16.0f - 0.21875f, kTol);
}

// The H-shell nozzle pair without a standard pipe size takes the larger
// flange OD as its diameter (7 in nozzles, flanges 12.5 and 13.5: 6.75 + 4),
// and U-tubes put the bend allowances 2 + 11 behind it.
TEST(SHELL1, HShellRemovableNozzleDiameterAndUBends) {
  LayoutUnit u("AHU");
  u.s.inp.LE = 48.0f;
  u.s.inp.NS(3, 3) = 7.0f;
  u.s.inp.NS(4, 3) = 7.0f;
  u.s.inp.NS(3, 4) = 12.5f;
  u.s.inp.NS(4, 4) = 13.5f;
  SHELL1(u.s, u.rv, u.ISEV);
  // ETL = 47.875 - 1.5 = 46.375: the quarter point 11.59375 clears the 10.75
  // the nozzle needs, no warning.
  EXPECT_EQ(u.ISEV, kIsevOk);
  LayoutUnit v("AHU");
  v.s.inp.LE = 36.0f;
  v.s.inp.NS(3, 3) = 7.0f;
  v.s.inp.NS(4, 3) = 7.0f;
  v.s.inp.NS(3, 4) = 12.5f;
  v.s.inp.NS(4, 4) = 13.5f;
  SHELL1(v.s, v.rv, v.ISEV);
  // ETL = 35.875 - 1.5 = 34.375, quarter 8.59375 < 10.75: warned, C(2) =
  // 10.75 + 2 + 11 = 23.75 before the whole-inch step. D(1) = 36 - 0.125 +
  // 13 - 1.5 - 4 + 0.3125 = 43.6875; C(1) = 8.59375 - 4 + 0.3125 = 4.90625;
  // 43.6875 - 4.90625 - 23.75 = 15.03125 up to 16.
  EXPECT_EQ(v.ISEV, kIsevWarning);
  EXPECT_EQ(v.L(3), 16.0f);
  EXPECT_NEAR(v.C(2), 23.75f - 0.484375f, kTol);
  EXPECT_NEAR(v.C(1), 4.90625f - 0.484375f, kTol);
}

// Rear nozzle over the U-bends with a nozzle size that is no pipe size: the
// nominal size stands in for the OD (7/2 + 4 + 2 + 11 = 20.5).
TEST(SHELL1, RearNozzleOverUBendWithoutPipeSize) {
  LayoutUnit u("AEU");
  u.s.inp.ND(3) = 7.0f;
  SHELL1(u.s, u.rv, u.ISEV);
  std::vector<std::string> expected = rule('-');
  expected.push_back(" WARNING: NOZZLE OD COULD NOT BE FOUND IN ROUTINE PIPEOD");
  expected.push_back(" -------  NOZZLE SIZE=  7.0 IS SUBSTITUTED FOR OD TO CALCULATE");
  expected.push_back("          POSITION OF THE REAR SHELL NOZZLE (ROUTINE SHELL1)");
  expected.push_back(rule('-')[0]);
  EXPECT_EQ(u.report(), expected);
  EXPECT_TRUE(u.messages().empty());
  EXPECT_EQ(u.ISEV, kIsevWarning);
  // D(1) = 199.6875; 199.6875 - 6.5 - 20.5 = 172.6875 down to 172.
  EXPECT_EQ(u.L(3), 172.0f);
  EXPECT_NEAR(u.C(2), 20.5f + 0.6875f, kTol);
}

// The same two warnings in a metric run, without asterisks: the nominal
// size in inches, as sizes are given (177.8 mm would not fit its field),
// and the distances in millimetres in a field that holds them, with their
// unit, since the rule itself is in inches. The H shell figures are those of
// the inch run times 25.4: 11.1875 in is 284.1625 mm, 16 in is 406.4 mm.
TEST(SHELL1, MetricWarningsHoldTheirValues) {
  struct Case {
    const char* tema;
    void (*setUp)(LayoutUnit& u);
    const char* line;
  };
  const Case cases[] = {
      {"AHT",
       [](LayoutUnit& u) {
         u.s.inp.LE = 72.0f * 25.4f;
         u.s.inp.NS(3, 3) = 24.0f;
       },
       " -------  IS LESS THAN 1/2(NOZZLE OD) + 4\" OR   284.2 MM <  406.4 MM"},
      {"AEU", [](LayoutUnit& u) { u.s.inp.ND(3) = 7.0f * 25.4f; },
       " -------  NOZZLE SIZE=  7.0 IS SUBSTITUTED FOR OD TO CALCULATE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    LayoutUnit u(c.tema, 1);
    c.setUp(u);
    SHELL1(u.s, u.rv, u.ISEV);
    const std::vector<std::string> report = u.report();
    ASSERT_EQ(report.size(), c.tema[1] == 'H' ? 4u : 5u);
    EXPECT_EQ(report[2], c.line);
    EXPECT_EQ(u.ISEV, kIsevWarning);
  }
}

// A warning raised earlier in the run is not undone, and a fatal status is
// not lowered by a layout warning.
TEST(SHELL1, WarningsKeepAFatalStatus) {
  LayoutUnit u("AEU");
  u.s.inp.ND(3) = 7.0f;
  u.ISEV = kIsevFatal;
  SHELL1(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.ISEV, kIsevFatal);
}

// Tubes too short for the nozzles: the layout is still closed, but every
// negative segment is reported and the run status shows a warning.
// LE = 20 with rear S: D(1) = 20 - 0.25 - 1.1875 - 8 - 3.25 - 1.5 = 5.8125;
// between the nozzles 5.8125 - 13 = -7.1875, truncated to -7.
TEST(SHELL1, NegativeSegmentIsReported) {
  LayoutUnit u("AES");
  u.s.inp.LE = 20.0f;
  SHELL1(u.s, u.rv, u.ISEV);
  std::vector<std::string> expected = rule('-');
  expected.push_back(" WARNING: SHELL SEGMENT D(2) IS NEGATIVE:     -7.0000");
  expected.push_back(" -------  THE TUBES ARE TOO SHORT FOR THE NOZZLES AND GIRTH FLANGES");
  expected.push_back("          (ROUTINE SHELL1)");
  expected.push_back(rule('-')[0]);
  EXPECT_EQ(u.report(), expected);
  EXPECT_EQ(u.ISEV, kIsevWarning);
  EXPECT_EQ(u.D(2), -7.0f);
  EXPECT_NEAR(u.C(1) + u.D(2) + u.C(2), u.D(1), kTol);
}

}  // namespace
}  // namespace dorvane
