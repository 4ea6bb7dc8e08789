// Front channel and heads (FCHANN, ELLIPS, VCONE, VREDUC and the vent
// clearance of a U-tube channel), on the base unit of layout_fixture.hpp:
// channel 24 in with a 0.5 wall, channel nozzle 6 in at 6.5 from a bolted
// flange, girth flanges 4 long. C(1), the first shell nozzle's distance, is
// set by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/file_io.hpp"
#include "layout_fixture.hpp"

namespace dorvane {
namespace {

using testing::LayoutUnit;

constexpr float kTol = 1.0E-4f;

// Depth of a 2:1 ellipsoidal head: D/4 + straight flange + head plate, the
// plate being the next standard plate above the larger of the cylinder wall
// and P D / (2 S E - 0.2 P) + CA; the straight flange twice the wall, at
// least 2 in; the depth to the nearest 1/16 in.
TEST(ELLIPS, HeadDepth) {
  struct Case {
    const char* what;
    int32_t UC;
    float D, T, P, CA;
    float C10, C11, SLACK;
  };
  const Case cases[] = {
      {"wall governs, least straight flange", 0, 24.0f, 0.5f, 150.0f, 0.125f, 8.5f, 2.0f, 0.0f},
      {"thick wall: straight flange 2 x 1.25", 0, 24.0f, 1.25f, 150.0f, 0.125f, 9.75f, 2.5f, 0.0f},
      // 6.025 + 2 + 0.5 = 8.525 is 136.4 steps: 8.5, the flange part shrinks.
      {"depth rounded down below the straight flange", 0, 24.1f, 0.5f, 150.0f, 0.125f, 8.5f, 1.975f, -0.025f},
      // t = 600 x 24 / (29750 - 120) + 0.125 = 0.611 -> plate 0.625.
      {"pressure governs the plate", 0, 24.0f, 0.25f, 600.0f, 0.125f, 8.625f, 2.0f, 0.0f},
      // Plate 12.7 mm -> 13 from the metric series; 152.4 + 50.8 + 13 =
      // 216.2 mm, 136.19 steps of 1.5875: 215.9.
      {"metric plate series and steps", 1, 609.6f, 12.7f, 150.0f, 3.175f, 215.9f, 50.5f, -0.3f},
      // A pressure below 0 takes the plate of its magnitude: 0.625, as at
      // +600 psi (its sign would leave the 0.25 wall: 8.25).
      {"negative pressure sized by its magnitude", 0, 24.0f, 0.25f, -600.0f, 0.125f, 8.625f, 2.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HOSTIO io;
    const float SFMIN = c.UC == 1 ? 50.8f : 2.0f;
    const float RINC = c.UC == 1 ? 1.5875f : 0.0625f;
    float C10 = 0.0f, C11 = 0.0f, SLACK = 0.0f;
    int32_t ISEV = kIsevOk;
    ELLIPS(io, c.D, c.T, c.P, 17500.0f, 0.85f, c.CA, SFMIN, RINC, c.UC, C10, C11, SLACK, false, "front bonnet", ISEV);
    EXPECT_EQ(ISEV, kIsevOk);
    EXPECT_NEAR(C10, c.C10, kTol * 10.0f);
    EXPECT_NEAR(C11, c.C11, kTol * 10.0f);
    EXPECT_NEAR(SLACK, c.SLACK, kTol * 10.0f);
  }
}

TEST(ELLIPS, DebugBlock) {
  LayoutUnit u("BEM");
  float C10 = 0.0f, C11 = 0.0f, SLACK = 0.0f;
  int32_t ISEV = kIsevOk;
  ELLIPS(u.s.io, 24.0f, 0.5f, 150.0f, 17500.0f, 0.85f, 0.125f, 2.0f, 0.0625f, 0, C10, C11, SLACK, true, "front bonnet",
         ISEV);
  const std::string stars = " " + std::string(79, '*');
  const std::vector<std::string> expected = {
      stars,
      " DEBUG OUTPUT FROM ELLIPS",
      stars,
      " t = PD/(2SE-.2P) + Ca",
      " Shell design pressure (P) ....  150.0",
      " Shell ID (D) .................  24.00",
      " Max allowable stress (S) ..... 0.1750E+05",
      " Joint efficiency (E) ......... 0.8500",
      " Corrosion allowance (Ca) ..... 0.1250",
      " Initial shell thickness (T) .. 0.5000",
      " Calculated thickness (t) ..... 0.2461",
      " Thickness Tb = max(T,t) ...... 0.5000",
      " C10 and C11 ..................  8.500       2.000",
      stars,
  };
  EXPECT_EQ(u.report(), expected);
}

// Full vacuum: the debug block shows the magnitude the formula took, and a
// head thickness above the allowance: 14.7 x 24 / (29750 - 2.94) + 0.125.
TEST(ELLIPS, VacuumDebugShowsTheMagnitude) {
  LayoutUnit u("BEM");
  float C10 = 0.0f, C11 = 0.0f, SLACK = 0.0f;
  int32_t ISEV = kIsevOk;
  ELLIPS(u.s.io, 24.0f, 0.5f, -14.7f, 17500.0f, 0.85f, 0.125f, 2.0f, 0.0625f, 0, C10, C11, SLACK, true, "front bonnet",
         ISEV);
  const std::vector<std::string> lines = u.report();
  ASSERT_EQ(lines.size(), 14u);
  EXPECT_EQ(lines[4], " Shell design pressure (P) ....  14.70");
  EXPECT_EQ(lines[10], " Calculated thickness (t) ..... 0.1369");
  EXPECT_EQ(C10, 8.5f);
}

// A head is held to the range of its thin-wall formula, 0.665 S E: at
// 0.0052 the formula would give 150 x 25 / (182 - 30) = 24.7 in of plate on
// a 25 in bonnet. At the range, 0.665 x 17500 x 0.0129 = 150.1 psi, the
// head is still worked out: 150 x 25 / (451.5 - 30) + 0.125 = 9.02 in, a
// 9.25 in plate, about a third of the diameter.
TEST(ELLIPS, APressureBeyondTheThinWallRangeEndsTheRun) {
  {
    LayoutUnit u("BEM");
    float C10 = 1.0f, C11 = 1.0f, SLACK = 1.0f;
    int32_t ISEV = kIsevOk;
    ELLIPS(u.s.io, 25.0f, 0.5f, 150.0f, 17500.0f, 0.0052f, 0.125f, 2.0f, 0.0625f, 0, C10, C11, SLACK, false,
           "rear bonnet", ISEV);
    EXPECT_EQ(ISEV, kIsevFatal);
    EXPECT_EQ(C10, 0.0f);
    const auto& entries = u.host.unit.messageList().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].number, 15052);
    EXPECT_EQ(entries[0].text,
              "Dorvane error: The design pressure of 150 psi is beyond the range of the thin-wall formula for the "
              "2:1 ellipsoidal head of the rear bonnet: it must be at most 0.665 times the allowable stress times "
              "the joint efficiency, 0.665 x 17500 psi x 0.0052 = 60.515 psi. No head thickness can be calculated.");
    EXPECT_EQ(u.report().back(), "        ********** EXECUTION TERMINATED **********");
  }
  {
    LayoutUnit u("BEM");
    float C10 = 0.0f, C11 = 0.0f, SLACK = 0.0f;
    int32_t ISEV = kIsevOk;
    ELLIPS(u.s.io, 25.0f, 0.5f, 150.0f, 17500.0f, 0.0129f, 0.125f, 2.0f, 0.0625f, 0, C10, C11, SLACK, false,
           "rear bonnet", ISEV);
    EXPECT_EQ(ISEV, kIsevOk);
    // 25/4 + 2 (straight flange) + the 9.25 in plate.
    EXPECT_EQ(C10, 17.5f);
  }
}

TEST(VCONE, ConeAndReducerLengths) {
  float length = -1.0f, slack = -1.0f;
  // 0.866 x (24 - 6) = 15.588: 249.4 steps of 1/16 -> 15.5625.
  VCONE(24.0f, 0.0625f, 6.0f, length, slack);
  EXPECT_EQ(length, 15.5625f);
  EXPECT_EQ(slack, 0.0f);
  VREDUC(24.03f, 0.0625f, length, slack);
  EXPECT_EQ(length, 24.0f);
  EXPECT_EQ(slack, 0.0f);
}

// A flat cover is set 5/16 into its flange; with no cover plate at all the
// front depth is -0.3125. L(1) = -0.3125 + 6.5 + 4 = 10.1875 up to 11.
TEST(FCHANN, FlatCoverDepth) {
  LayoutUnit u("AEL");
  u.s.inp.TRPT(1) = 0.0f;
  u.C(1) = 6.5f;
  FCHANN(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.C(5), -0.3125f);
  EXPECT_EQ(u.L(1), 11.0f);
  EXPECT_EQ(u.D(7), 6.5f + 0.8125f);
  EXPECT_EQ(u.C(6), u.D(7) + 4.0f);
}

// A vertical unit whose tube nozzle leaves through the top end: no side
// nozzle on the channel, fixed straight lengths before the head, cone or
// reducer. Figures (RBC 1, front tubesheet share 0.875 + flange 3 of 4):
//   B + N: bonnet 8.5, 3 in: L(1) = 8.5 + 3 + 4 = 15.5 -> 16 (D(7) 3.5);
//     L(2) = (4 + 3) + 4.875 + 6.5 = 18.375 -> 19 (D(8) 3.625);
//   N + N (fixed, whole tubesheet 1.5, no cover flange): cone 0.866 x 18 ->
//     15.5625, 2 in: 17.5625 -> 18; L(2) = (4 + 2) + 1.5 + 6.5 = 14;
//   C + N: cone and 2 in as N: 15.5625 + 2 + 4 = 21.5625 -> 22; tubesheet
//     part of a front C is 1.5 - 0.3125: L(2) = 6 + 5.1875 + 6.5 = 17.6875 -> 18;
//   A + E (cover plate 1.3125): 1 + 0 + 4 = 5; C(1) 7.125: L(2) = 4 + 4.875 +
//     7.125 = 16, so both distances stay 0;
//   A + R: reducer 24, 3 in: L(1) = 24 + 3 + 4 = 31; L(2) = 7 + 4.875 + 6.5 =
//     18.375 -> 19;
//   A + V (vent on the end, side nozzle): as horizontal, XCH = C(8).
// XCH of an end nozzle is measured from the end: C(5) + D(7) + C(8).
TEST(FCHANN, VerticalTopEnd) {
  struct Case {
    const char* tema;
    const char* LEFT;
    float C1;
    float C5, L1, D7, L2, D8, XCH;
  };
  const Case cases[] = {
      {"BES", "N", 6.5f, 8.5f, 16, 3.5f, 19, 3.625f, 8.5f + 3.5f + 7.625f},
      {"NEN", "N", 6.5f, 15.5625f, 18, 2.4375f, 14, 2.0f, 15.5625f + 2.4375f + 6.0f},
      {"CES", "N", 6.5f, 15.5625f, 22, 2.4375f, 18, 2.3125f, 15.5625f + 2.4375f + 6.3125f},
      {"AES", "E", 7.125f, 1.0f, 5, 0.0f, 16, 0.0f, 1.0f + 0.0f + 4.0f},
      {"AES", "R", 6.5f, 24.0f, 31, 3.0f, 19, 3.625f, 24.0f + 3.0f + 7.625f},
      {"AES", "V", 6.5f, 1.1875f, 12, 6.8125f, 22, 6.625f, 10.625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tema) + " " + c.LEFT);
    LayoutUnit u(c.tema);
    u.s.msv.VERT = true;
    u.s.dflt.LEFT = c.LEFT;
    if (std::string(c.tema) == "NEN") u.weld({1, 3});
    if (std::string(c.LEFT) == "E") u.s.inp.TRPT(1) = 1.3125f;
    u.C(1) = c.C1;
    FCHANN(u.s, u.rv, u.ISEV);
    EXPECT_NEAR(u.C(5), c.C5, kTol);
    EXPECT_EQ(u.L(1), c.L1);
    EXPECT_NEAR(u.D(7), c.D7, kTol);
    EXPECT_EQ(u.L(2), c.L2);
    EXPECT_NEAR(u.D(8), c.D8, kTol);
    EXPECT_NEAR(u.rv.XCH, c.XCH, kTol);
    EXPECT_TRUE(u.messages().empty());
  }
}

// U-tube channel with a vertical pass partition: the vent must clear the
// channel nozzles' flanges, which sets the least distance from flange 1 to
// the channel weld.
//   No nozzle at 0 or 180 degrees: R = 0.5625 + 2 = 2.5625, plan distance
//     sqrt(2.5625^2 - 2^2) = 1.60 -> 2.0; weld 0.5625 + 3 + 2 = 5.5625, less
//     than the flange distance 6.5.
//   Inlet on top, outlet at the bottom (6 in, 11 in flanges): offsets
//     3 + 1 = 4; R = 0.5625 + 2 + 5.5 = 8.0625; sqrt(8.0625^2 - 6^2) = 5.39 ->
//     5.5; weld 9.0625: L(1) = 1.1875 + 9.0625 + 4 = 14.25 -> 15.
//   6 in stub ends on top: the stub (6) counts instead of half its lap-joint
//     flange (5.5): R = 8.5625; sqrt(8.5625^2 - 6^2) = 6.11 -> 6.5; weld 10.0625.
//   1 in stub ends on top with 2.5 in flanges: offset 0.5 + 1 -> 2, R =
//     0.5625 + 2 + 1.25 = 3.8125 < 2 + 2: no plan distance; weld 3.5625.
TEST(FCHANN, VentClearanceOfAVerticalPassPartition) {
  struct Case {
    const char* what;
    float size, flange;
    float inletAngle, outletAngle;
    bool stub;
    float XNDIM1, XNDIM3, XNDIM4, D7;
  };
  const Case cases[] = {
      {"no nozzle on top or bottom", 6.0f, 11.0f, 90.0f, 270.0f, false, 0.0f, 2.0f, 0.0f, 6.8125f},
      {"inlet on top, outlet below", 6.0f, 11.0f, 0.0f, 180.0f, false, 4.0f, 5.5f, 4.0f, 9.8125f},
      {"6 in stub ends", 6.0f, 11.0f, 0.0f, 90.0f, true, 4.0f, 6.5f, 0.0f, 10.8125f},
      {"1 in stub ends", 1.0f, 2.5f, 0.0f, 90.0f, true, 2.0f, 0.0f, 0.0f, 6.8125f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutUnit u("AEU");
    u.s.dflt.PPART = "V";
    u.C(1) = 6.5f;
    for (int i = 1; i <= 2; ++i) {
      u.s.inp.NS(i, 3) = c.size;
      u.s.inp.NS(i, 4) = c.flange;
      if (c.stub) u.s.inp.ND1(i, 3) = "STUB";
    }
    u.s.inp.NS(1, 2) = c.inletAngle;
    u.s.inp.NS(2, 2) = c.outletAngle;
    FCHANN(u.s, u.rv, u.ISEV);
    EXPECT_EQ(u.s.msv.XNDIM1, c.XNDIM1);
    EXPECT_EQ(u.s.msv.XNDIM2, 2.0f);
    EXPECT_EQ(u.s.msv.XNDIM3, c.XNDIM3);
    EXPECT_EQ(u.s.msv.XNDIM4, c.XNDIM4);
    EXPECT_EQ(u.D(7), c.D7);
  }
}

// The same layout in millimetres: every constant and nozzle size is scaled,
// then each result goes up to a whole millimetre (offsets 101.6 -> 102,
// vent 50.8 -> 51, plan distance 5.5 in = 139.7 -> 140, weld 230.19 -> 231).
TEST(FCHANN, VentClearanceInMillimetres) {
  LayoutUnit u("AEU", 1);
  u.s.dflt.PPART = "V";
  u.s.inp.NS(1, 2) = 0.0f;
  u.s.inp.NS(2, 2) = 180.0f;
  FCHANN(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.s.msv.XNDIM1, 102.0f);
  EXPECT_EQ(u.s.msv.XNDIM2, 51.0f);
  EXPECT_EQ(u.s.msv.XNDIM3, 140.0f);
  EXPECT_EQ(u.s.msv.XNDIM4, 102.0f);
  // D(7) = 231 before the whole-inch step of L(1) (30.1625 + 231 + 101.6).
  EXPECT_NEAR(u.L(1), 15.0f * 25.4f, 1.0E-3f);
  EXPECT_NEAR(u.D(7), 15.0f * 25.4f - 30.1625f - 101.6f, 1.0E-3f);
}

TEST(FCHANN, VentClearanceDebugBlock) {
  LayoutUnit u("AEU");
  u.s.dflt.PPART = "V";
  u.s.msv.DBGC = true;
  u.s.inp.NS(1, 2) = 0.0f;
  u.s.inp.NS(2, 2) = 180.0f;
  FCHANN(u.s, u.rv, u.ISEV);
  const std::string stars = " " + std::string(79, '*');
  const std::vector<std::string> expected = {
      stars,
      " DEBUG OUTPUT FROM TOPNOZ",
      stars,
      " TOP NOZZLE OFFSET IN FRONT VIEW (XNDIM1)..:     4.000",
      " DIST TO VENT      \"    \"     \"  (XNDIM2)..:     2.000",
      "  \"   \"   \"        \"  PLAN    \"  (XNDIM3)..:     5.500",
      " BOT NOZZLE OFFSET IN FRONT VIEW (XNDIM4)..:     4.000",
      " MAX NOZZLE SIZE..................(XNMAX)..:     4.000",
      " MAX NOZZLE FLANGE OD............(XNFLMX)..:    11.000",
      " XNFLMX/2 OR MAX(XNFLMX/2,SZI,SZO).(DMAX)..:     5.500",
      " VENT (OR DRAIN) OD..............(VENTOD)..:     1.125",
      " NEEDED DISTANCE TO THE WELD.......(WELD)..:     9.063",
      stars,
  };
  EXPECT_EQ(u.report(), expected);
}

// A non-standard channel nozzle size is measured from both flanges but
// warned once in the run.
TEST(FCHANN, NonStandardChannelNozzleWarnedOnce) {
  LayoutUnit u("AES");
  u.s.inp.ND(1) = 7.0f;
  u.C(1) = 6.5f;
  FCHANN(u.s, u.rv, u.ISEV);
  ASSERT_EQ(u.messages().size(), 1u);
  EXPECT_EQ(u.messages()[0].number, 15034);
  EXPECT_EQ(u.ISEV, kIsevWarning);
}

}  // namespace
}  // namespace dorvane
