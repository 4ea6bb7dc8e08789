// Kettle and over-bundle shells (SHELL2, SHEC20), on the base unit of
// layout_fixture.hpp: kettle 40 in on a 24 in port, cover depth on the
// kettle 40/4 + 2 + 0.5 = 12.5 with C(11) = 2, front shell nozzle 6.5.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "layout_fixture.hpp"

namespace dorvane {
namespace {

using testing::LayoutUnit;

constexpr float kTol = 1.0E-4f;

bool contains(const std::vector<std::string>& lines, const std::vector<std::string>& block) {
  for (std::size_t i = 0; i + block.size() <= lines.size(); ++i) {
    if (std::equal(block.begin(), block.end(), lines.begin() + static_cast<std::ptrdiff_t>(i))) return true;
  }
  return false;
}

// "KT" without a third shell nozzle: the room behind the floating-head
// flange stays 4 in plus the rounding of L(4) (0.25, see the chain test);
// no weir check is made, so C(20) is not set.
TEST(SHELL2, PullThroughKettleWithoutThirdNozzle) {
  LayoutUnit u("AKT");
  u.C(20) = -1.0f;  // marks "not written"
  SHELL2(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.C(12), 4.25f);
  EXPECT_EQ(u.C(13), 3.6875f);
  EXPECT_EQ(u.C(10), 12.5f);
  EXPECT_EQ(u.C(11), 2.0f);
  EXPECT_EQ(u.L(5), 12.5f);
  EXPECT_EQ(u.C(20), -1.0f);
  EXPECT_EQ(u.ISEV, kIsevOk);
}

// Third shell nozzle without a weir: its distance DIST = 6.5 goes to the
// nearest inch, C(20) = 7. A pull-through head needs OD/2 + 3 + C(20) =
// 3.3125 + 3 + 7 = 13.3125 behind the flange: C(12) and D(1) grow by 9.3125
// (D(1) 194.25 -> 203.5625). Then L(3) = 84.1875 down to 84, L(4) =
// 203.5625 - 84.1875 - 6.5 + 0.1875 = 113.0625 up to 114.
// U-tubes need nothing (XREQ = 0): the layout is that of the chain test,
// but C(20) is set.
TEST(SHELL2, ThirdNozzleWithoutWeir) {
  LayoutUnit kt("AKT");
  kt.s.inp.NS(5, 1) = 1.0f;
  SHELL2(kt.s, kt.rv, kt.ISEV);
  EXPECT_EQ(kt.C(20), 7.0f);
  EXPECT_EQ(kt.C(12), 13.3125f + 0.9375f);
  EXPECT_EQ(kt.D(1), 204.5f);
  EXPECT_EQ(kt.L(3), 84.0f);
  EXPECT_EQ(kt.L(4), 114.0f);
  EXPECT_EQ(kt.D(3), 114.0f);

  LayoutUnit ku("AKU");
  ku.s.inp.NS(5, 1) = 1.0f;
  SHELL2(ku.s, ku.rv, ku.ISEV);
  EXPECT_EQ(ku.C(20), 7.0f);
  EXPECT_EQ(ku.C(18), 3.8125f);
  EXPECT_EQ(ku.D(1), 201.5f);
  EXPECT_EQ(ku.ISEV, kIsevOk);
}

// Weir plate. With girth flange 4 12.5 in thick the outlet's least distance
// from it is max(12.5 + 2 + 5.5, 4 + 6.3125) - 4 = 16, so DIST = 16 + C(11)
// 2 = 18.
//   WEIRL 30: half 15, C(20) = 13 and X2 = 15 < 18: warning with 30 and
//     2 x 18 = 36; the outlet is placed from 18: C(20) = 16, X2 = 18;
//     XREQ = 9 + 18 + 18 - 2 = 43 (C(12) 4 -> 43, D(1) 194.25 -> 233.25).
//   WEIRL 40: half 20, C(20) = 18, X2 = 20: no warning; XREQ = 9 + 20 + 20 - 2.
TEST(SHEC20, WeirPlateLength) {
  struct Case {
    float WEIRL;
    bool warned;
    float C20, XREQ;
  };
  const Case cases[] = {{30.0f, true, 16.0f, 43.0f}, {40.0f, false, 18.0f, 47.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.WEIRL);
    LayoutUnit u("AKT");
    u.flange(4, 12.5f, 4.0f, 0.75f);
    u.s.inp.NS(5, 1) = 1.0f;
    u.s.inp.IWEIR = 1;
    u.s.inp.WEIRL = c.WEIRL;
    SHELL2(u.s, u.rv, u.ISEV);
    EXPECT_EQ(u.C(20), c.C20);
    // L(4) is rounded up afterwards; its slack lands in C(12) and D(1) alike.
    const float slack = u.C(12) - c.XREQ;
    EXPECT_GE(slack, 0.0f);
    EXPECT_LT(slack, 1.0f);
    EXPECT_NEAR(u.D(1), 194.25f + (c.XREQ - 4.0f) + slack, kTol);
    EXPECT_EQ(u.s.inp.WEIRL, c.WEIRL);  // the specified length is kept
    if (!c.warned) {
      EXPECT_EQ(u.ISEV, kIsevOk);
      EXPECT_TRUE(u.messages().empty());
      EXPECT_TRUE(u.report().empty());
      continue;
    }
    const std::vector<std::string> expected = {
        "",
        "  ************ WARNING FROM SHEC20 *************",
        " SPECIFIED LENGTH PAST WEIR PLATE:  30.00    IN",
        " IS LESS THAN THE REQUIRED LENGTH:  36.00    IN",
        " SPECIFIED LENGTH IS IGNORED.",
        "",
    };
    EXPECT_EQ(u.report(), expected);
    ASSERT_EQ(u.messages().size(), 1u);
    EXPECT_EQ(u.messages()[0].number, 15039);
    EXPECT_EQ(u.messages()[0].severity, 0);
    EXPECT_EQ(u.messages()[0].text,
              "Dorvane warning: The specified length past the weir plate,  30.00    IN is less than the required "
              "length,  36.00     IN.  The specified length is ignored.");
    EXPECT_EQ(u.ISEV, kIsevWarning);
  }
}

// The outlet placed from the least distance is itself rounded to the nearest
// inch and may still fall short of it: DIST = 16.4 + 2 = 18.4 gives C(20) =
// 16 and X2 = 18 again. The check is not repeated: one warning, and the
// layout goes on with XREQ = 9 + 18.4 + 18 - 2 = 43.4.
TEST(SHEC20, SecondPlacementIsFinal) {
  LayoutUnit u("AKT");
  u.flange(4, 12.9f, 4.0f, 0.75f);
  u.s.inp.NS(5, 1) = 1.0f;
  u.s.inp.IWEIR = 1;
  u.s.inp.WEIRL = 30.0f;
  SHELL2(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.messages().size(), 1u);
  EXPECT_EQ(u.C(20), 16.0f);
  const float slack = u.C(12) - 43.4f;
  EXPECT_GE(slack, -kTol);
  EXPECT_LT(slack, 1.0f);
}

// A metric weir check works in 25 mm steps (not 25.4): C(20) is a multiple
// of 25 and the bundle end needs 9 x 25 = 225 mm. WEIRL 2000 mm: half 1000,
// C(20) = 1000 - C(11) to the nearest 25; XREQ = 225 + 1000 + C(20).
TEST(SHEC20, MetricStepsAre25Millimetres) {
  LayoutUnit u("AKT", 1);
  u.s.inp.NS(5, 1) = 1.0f;
  u.s.inp.IWEIR = 1;
  u.s.inp.WEIRL = 2000.0f;
  SHELL2(u.s, u.rv, u.ISEV);
  float expectedC20 = 1000.0f - u.C(11);
  expectedC20 = 25.0f * std::floor(expectedC20 / 25.0f + 0.5f);
  EXPECT_EQ(u.C(20), expectedC20);
  const float XREQ = 225.0f + 1000.0f + expectedC20;
  const float slack = u.C(12) - XREQ;
  EXPECT_GE(slack, 0.0f);
  EXPECT_LT(slack, 25.4f);
  EXPECT_EQ(u.ISEV, kIsevOk);
}

// "EU" with a 10 in rear nozzle (pipe OD 10.75, flange 16): C(2) =
// max(3 + 2 + 8, 4 + 5.375 + 3) - 4 = 9; C(18) = 5.375 + 1.5 = 6.875;
// D(1) = 192 - 0.125 - 1.5 - 4 + 0.3125 + 6.875 + 11 + 9 = 213.5625.
// L(3) = 213.5625 - 6.5 - 9 = 198.0625 up to 199 (C(18) and D(1) + 0.9375);
// L(4) = 9 + cover 8.5 = 17.5 up to 18 (C(2) and D(1) + 0.5).
TEST(SHELL2, RearNozzleBeyondTheBundle) {
  LayoutUnit u("AEU");
  u.s.inp.IRSNOZ = 1;
  u.s.inp.ND(3) = 10.0f;
  u.s.inp.FD(3) = 16.0f;
  SHELL2(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.L(3), 199.0f);
  EXPECT_EQ(u.L(4), 18.0f);
  EXPECT_EQ(u.C(18), 6.875f + 0.9375f);
  EXPECT_EQ(u.C(19), 11.0f);
  EXPECT_EQ(u.C(2), 9.5f);
  EXPECT_EQ(u.D(1), 215.0f);
  EXPECT_EQ(u.C(10), 8.5f);
  EXPECT_EQ(u.rv.F2F, 191.875f);
  EXPECT_EQ(u.ISEV, kIsevOk);
}

// A 7 in rear nozzle is no pipe size: the nominal size stands in for the OD
// (C(18) = 3.5 + 1.5), with warning 15037 after the flange distance's own
// non-standard-size warning.
TEST(SHELL2, RearNozzleWithoutPipeSize) {
  LayoutUnit u("AEU");
  u.s.inp.IRSNOZ = 1;
  u.s.inp.ND(3) = 7.0f;
  SHELL2(u.s, u.rv, u.ISEV);
  const std::vector<std::string> block = {
      " ************* WARNING FROM SHELL2 ***************",
      " COULD NOT LOCATE NOZZLE OD IN ROUTINE PIPEOD",
      " THE NOMINAL DIA=  7.0WAS SUBSTITUTED FOR THE NOZZLE OD",
      " TO LOCATE THE REAR SHELL NOZZLE",
      " " + std::string(49, '*'),
  };
  EXPECT_TRUE(contains(u.report(), block));
  ASSERT_FALSE(u.messages().empty());
  const memhost::Message& m = u.messages().back();
  EXPECT_EQ(m.number, 15037);
  EXPECT_EQ(m.severity, 0);
  EXPECT_EQ(m.text,
            "Dorvane warning: Could not select standard pipe size for nozzle.  The nominal diameter,  7.0, was used "
            "for the outside diameter to locate the rear shell nozzle.");
  EXPECT_EQ(u.ISEV, kIsevWarning);
  // D(1) before rounding: 192 - 0.125 - 1.5 - 4 + 0.3125 + 5 + 11 + C(2).
  const float slack3 = u.C(18) - 5.0f;
  EXPECT_GE(slack3, 0.0f);
  EXPECT_LT(slack3, 1.0f);
}

// In a metric run the warning shows the nominal size in inches, as sizes are
// given; the millimetres (177.8) would not fit its field.
TEST(SHELL2, MetricRearNozzleWithoutPipeSizeIsShownInInches) {
  LayoutUnit u("AEU", 1);
  u.s.inp.IRSNOZ = 1;
  u.s.inp.ND(3) = 7.0f * 25.4f;
  SHELL2(u.s, u.rv, u.ISEV);
  const std::vector<std::string> report = u.report();
  EXPECT_NE(std::find(report.begin(), report.end(), " THE NOMINAL DIA=  7.0WAS SUBSTITUTED FOR THE NOZZLE OD"),
            report.end());
  ASSERT_FALSE(u.messages().empty());
  EXPECT_EQ(u.messages().back().number, 15037);
  EXPECT_NE(u.messages().back().text.find("The nominal diameter,  7.0, was used"), std::string::npos);
}

// A shell-and-rear code that has no over-bundle layout stops the run; the
// main sequence never passes one, the routine still refuses it.
TEST(SHELL2, UnsupportedCodeIsFatal) {
  LayoutUnit u("AES");
  u.rv.F2F = -3.0f;
  SHELL2(u.s, u.rv, u.ISEV);
  const std::vector<std::string> expected = {
      " **** FATAL ERROR IN SHELL2 ****",
      " T2T3= ES",
      " " + std::string(28, '*'),
  };
  EXPECT_EQ(u.report(), expected);
  ASSERT_EQ(u.messages().size(), 1u);
  EXPECT_EQ(u.messages()[0].number, 15038);
  EXPECT_EQ(u.messages()[0].severity, 1);
  EXPECT_EQ(u.messages()[0].text, "Dorvane error: TEMA style (_ES), not supported.");
  EXPECT_EQ(u.ISEV, kIsevFatal);
  EXPECT_EQ(u.D(1), 0.0f);
  EXPECT_EQ(u.C(10), 0.0f);
  EXPECT_EQ(u.rv.F2F, -3.0f);
}

// The shell debug group writes the SHELL2 heading, then the cover's block.
TEST(SHELL2, DebugHeadingPrecedesTheCoverBlock) {
  LayoutUnit u("AKU");
  u.s.msv.DBGH = true;
  SHELL2(u.s, u.rv, u.ISEV);
  const std::vector<std::string> lines = u.report();
  ASSERT_GE(lines.size(), 6u);
  const std::string stars = " " + std::string(79, '*');
  EXPECT_EQ(lines[0], stars);
  EXPECT_EQ(lines[1], " DEBUG OUTPUT FROM SHELL2");
  EXPECT_EQ(lines[2], stars);
  EXPECT_EQ(lines[3], stars);
  EXPECT_EQ(lines[4], " DEBUG OUTPUT FROM ELLIPS");
  EXPECT_EQ(lines.back(), stars);
}

// Tubes too short for the kettle: the segment before the cone goes negative
// and is reported.
TEST(SHELL2, NegativeSegmentIsReported) {
  LayoutUnit u("AKT");
  u.s.inp.LE = 40.0f;
  SHELL2(u.s, u.rv, u.ISEV);
  EXPECT_LT(u.D(2), 0.0f);
  const std::vector<std::string> lines = u.report();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].rfind(" WARNING: SHELL SEGMENT D(2) IS NEGATIVE:", 0), 0u);
  EXPECT_EQ(lines[3], "          (ROUTINE SHELL2)");
  EXPECT_EQ(u.ISEV, kIsevWarning);
}

}  // namespace
}  // namespace dorvane
