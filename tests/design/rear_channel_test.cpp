// Rear channel and floating head (RCHANF, RCHANR and the pull length of a
// single-pass floating head), on the base unit of layout_fixture.hpp. The
// shell segments D(2)..D(5) that the shell layout would leave are set by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "layout_fixture.hpp"

namespace dorvane {
namespace {

using testing::LayoutUnit;

constexpr float kTol = 1.0E-4f;

// Two tube passes: the rear channel is a return cover without a nozzle, so
// both nozzle distances are the fixed 3 in and no flange distance is worked
// out (a non-standard position-4 size would be warned by that). With only
// D(2) set the last length is L(3).
//   L(6) = cover (1.5 - 0.3125) + 3 + 4 = 8.1875 -> 9 (D(9) 3.8125);
//   L(3) = 100 + 1.1875 + (3 + 4) = 108.1875 -> 109 (D(10) 3.8125).
TEST(RCHANF, ReturnCoverOfAMultiPassUnit) {
  LayoutUnit u("AEL");
  u.s.inp.ND(4) = 7.0f;
  u.D(2) = 100.0f;
  RCHANF(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.C(10), 1.1875f);
  EXPECT_EQ(u.C(11), 0.0f);
  EXPECT_EQ(u.L(6), 9.0f);
  EXPECT_EQ(u.D(9), 3.8125f);
  EXPECT_EQ(u.C(12), 7.8125f);
  EXPECT_EQ(u.C(16), 1.1875f);
  EXPECT_EQ(u.L(3), 109.0f);
  EXPECT_EQ(u.D(10), 3.8125f);
  EXPECT_EQ(u.C(17), 7.8125f);
  EXPECT_EQ(u.L(4), 0.0f);
  EXPECT_TRUE(u.messages().empty());
  EXPECT_EQ(u.ISEV, kIsevOk);
}

// The last length follows the last shell segment set: L(4) after D(3), L(5)
// after D(4); a kettle's cone segment D(5) closes on D(3) (L(4)).
TEST(RCHANF, LastLengthIndex) {
  struct Case {
    const char* tema;
    float D2, D3, D4, D5;
    int k;
  };
  const Case cases[] = {
      {"AEL", 100, 7.5f, 0, 0, 4},
      {"AJL", 50, 50, 7.5f, 0, 5},
      {"AKL", 76, 98.375f, 0, 13.86f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    LayoutUnit u(c.tema);
    u.D(2) = c.D2;
    u.D(3) = c.D3;
    u.D(4) = c.D4;
    u.D(5) = c.D5;
    RCHANF(u.s, u.rv, u.ISEV);
    EXPECT_EQ(u.ISEV, kIsevOk);
    const float before = (c.k == 5 ? c.D4 : c.D3) + 1.1875f + 7.0f;
    EXPECT_EQ(u.L(c.k), std::ceil(before));
    for (int i = 3; i <= 5; ++i) {
      if (i == c.k) continue;
      EXPECT_EQ(u.L(i), 0.0f) << "L(" << i << ")";
    }
  }
}

// A cone segment behind a shell that is not a kettle cannot be closed.
TEST(RCHANF, ConeSegmentOfANonKettleIsFatal) {
  LayoutUnit u("AEL");
  u.D(2) = 100.0f;
  u.D(5) = 1.0f;
  RCHANF(u.s, u.rv, u.ISEV);
  const std::vector<std::string> expected = {
      " *** FATAL ERROR IN RCHANF ***",
      "       AT POSITION 5001",
      " " + std::string(29, '*'),
  };
  EXPECT_EQ(u.report(), expected);
  ASSERT_EQ(u.messages().size(), 1u);
  EXPECT_EQ(u.messages()[0].number, 15033);
  EXPECT_EQ(u.messages()[0].severity, 1);
  EXPECT_EQ(u.messages()[0].text,
            "Dorvane error: Error locating position relative to rear channel. Dimension, D(5) cannot be resolved.");
  EXPECT_EQ(u.ISEV, kIsevFatal);
  EXPECT_EQ(u.L(3), 0.0f);
  EXPECT_EQ(u.L(4), 0.0f);
}

// Bottom end of a vertical unit whose tube nozzle leaves through the end.
//   M + N: the bonnet governs (8.5), 3 in;   L + N: cone on the nozzle size;
//   N + N: cone, 2 in;   L + R: reducer 24, 3 in;   L + E: cover, 0 in.
// Two tube passes with both tube nozzles at the bottom: the rear position
// holds no nozzle size of its own (0), and the cone is taken down to a point:
// 0.866 x 24 = 20.78 -> 20.8125. With one pass the 6 in nozzle: 15.5625.
// D(2) = 98.8125 makes L(3) = 98.8125 + 1.1875 + D(10) + 4 a whole inch, so
// D(10) shows its value before any slack.
TEST(RCHANF, VerticalBottomEnd) {
  struct Case {
    const char* what;
    const char* tema;
    const char* RIGHT;
    int32_t NTP;
    float ND4;
    float C10, D10;
  };
  const Case cases[] = {
      {"bonnet over a cone", "AEM", "N", 1, 6.0f, 8.5f, 3.0f},
      {"cone on the 6 in nozzle", "AEL", "N", 1, 6.0f, 15.5625f, 0.0f},
      {"cone, two passes at the bottom", "AEL", "N", 2, 0.0f, 20.8125f, 0.0f},
      {"cone on an integral cover", "AEN", "N", 1, 6.0f, 15.5625f, 2.0f},
      {"reducer", "AEL", "R", 1, 6.0f, 24.0f, 3.0f},
      {"elbow", "AEL", "E", 1, 6.0f, 1.1875f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutUnit u(c.tema);
    u.s.msv.VERT = true;
    u.s.dflt.RIGHT = c.RIGHT;
    u.s.inp.NTP = c.NTP;
    u.s.inp.ND(4) = c.ND4;
    u.D(2) = std::string(c.tema) == "AEN" ? 98.5f : 98.8125f;  // N: whole tubesheet 1.5
    RCHANF(u.s, u.rv, u.ISEV);
    EXPECT_NEAR(u.C(10), c.C10, kTol);
    EXPECT_EQ(u.D(10), c.D10);
    EXPECT_EQ(u.L(6), std::ceil(c.C10 + c.D10 + 4.0f - kTol));
    EXPECT_NEAR(u.L(6), u.C(10) + u.C(12), kTol);
    EXPECT_NEAR(u.C(12), u.D(9) + 4.0f, kTol);
    EXPECT_TRUE(u.messages().empty());
  }
}

// Split ring of a pull-through (S) head: the flange-5 side of C(18) must be
// at least 6 in. Bolting C(14) 3.25, tubesheet 0.5, flange 7 of 0.4375
// (C(13) = 0.125): C(18) = 0.125 + 3.25 + 0.5 + 0.125 + 4 = 8, C(15) = 4;
// C(12) grows by 2 to 6, C(15) becomes 6.
TEST(RCHANR, SplitRingClearance) {
  LayoutUnit u("AES");
  u.C(14) = 3.25f;
  u.s.inp.TRPT(3) = 0.5f;
  u.s.inp.FLNG(7, 2) = 0.4375f;
  u.D(2) = 100.0f;
  u.D(3) = 7.0f;
  RCHANR(u.s, u.rv, u.ISEV);
  EXPECT_EQ(u.C(12), 6.0f);
  EXPECT_EQ(u.C(18), 10.0f);
  EXPECT_EQ(u.C(15), 6.0f);
  // Shell cover on the 30 in bonnet: 7.5 + 2 + 0.5.
  EXPECT_EQ(u.C(10), 10.0f);
  EXPECT_EQ(u.L(6), 10.0f);
  // L(4) = D(3) + C(16) + C(18), not rounded (C(16) 0 here).
  EXPECT_EQ(u.L(4), 17.0f);
  EXPECT_EQ(u.ISEV, kIsevOk);
}

// Pull length of a single-pass floating head (rear T, cover on the shell
// 8.5 deep): the dished cover of a 24 in shell has diameter 19.2 and dish
// radius 15.36 with a 1 in plate; its crown is 16.36 - sqrt(16.36^2 - 9.6^2)
// = 3.1128, less 0.5. PLEN = crown + outlet pipe + bellows + fitting + a
// third of the fitting + half the shell wall 0.25.
float pullLength(float pipe, float bellows, float fitting) {
  const float crown = 16.36f - std::sqrt(16.36f * 16.36f - 9.6f * 9.6f) - 0.5f;
  return crown + pipe + bellows + fitting + fitting / 3.0f + 0.25f;
}

// With the standard 3 + 12 + 6 in outlet the 4 in starting room is short:
// C(12) grows by the shortfall and the outlet pipe keeps its length. With a
// short outlet (0.5, 1, 1.5) the starting room is more than enough: C(12)
// stays 4 and the outlet pipe takes the surplus 4 + 8.5 - PLEN.
TEST(RCHANR, SinglePassFloatingHeadPullLength) {
  struct Case {
    const char* what;
    float pipe, bellows, fitting;
  };
  const Case cases[] = {{"standard outlet", 3.0f, 12.0f, 6.0f}, {"short outlet", 0.5f, 1.0f, 1.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutUnit u("AET");
    u.s.msv.ONEPFH = true;
    u.s.inp.NTP = 1;
    u.s.dflt.PIPEP = c.pipe;
    u.s.dflt.BELOW = c.bellows;
    u.s.dflt.PIPED = c.fitting;
    u.C(14) = 2.0f;
    u.D(2) = 100.0f;
    RCHANR(u.s, u.rv, u.ISEV);
    const float PLEN = pullLength(c.pipe, c.bellows, c.fitting);
    const float surplus = 4.0f + 8.5f - PLEN;
    if (surplus < 0.0f) {
      EXPECT_NEAR(u.C(12), 4.0f - surplus, kTol);
      EXPECT_NEAR(u.s.dflt.PIPEP, c.pipe, kTol);
    } else {
      EXPECT_EQ(u.C(12), 4.0f);
      EXPECT_NEAR(u.s.dflt.PIPEP, c.pipe + surplus, kTol);
    }
    // Room behind the floating-head flange plus the shell cover against what
    // the pull needs beyond the tubesheet face: equal once lengthened,
    // otherwise longer by the surplus.
    const float required = 0.125f + 2.0f + 1.5f + 3.6875f + PLEN;
    EXPECT_NEAR(u.C(18) + u.C(10) - required, std::max(surplus, 0.0f), kTol);
    EXPECT_EQ(u.ISEV, kIsevOk);
  }
}

// The pull-through head needs both: the split ring first, then the pull.
TEST(RCHANR, PullThroughHeadNeedsRingAndPull) {
  LayoutUnit u("AES");
  u.s.msv.ONEPFH = true;
  u.s.inp.NTP = 1;
  u.C(14) = 3.25f;
  u.D(2) = 100.0f;
  RCHANR(u.s, u.rv, u.ISEV);
  EXPECT_GE(u.C(15), 6.0f - kTol);
  // Cover thickness of an S head is the bonnet's (0.5 here too).
  const float required = 0.125f + 3.25f + 1.5f + 3.6875f + pullLength(3.0f, 12.0f, 6.0f);
  EXPECT_NEAR(u.C(18) + u.C(10), required, kTol);
  EXPECT_NEAR(u.s.dflt.PIPEP, 3.0f, kTol);
}

TEST(RCHANR, PullLengthDebugBlocks) {
  LayoutUnit u("AET");
  u.s.msv.ONEPFH = true;
  u.s.msv.DBGC = true;
  u.s.inp.NTP = 1;
  u.C(14) = 2.0f;
  u.D(2) = 100.0f;
  RCHANR(u.s, u.rv, u.ISEV);
  // After the shell cover's own block: the cover design (24 in shell above
  // the 23 in pipe limit: plate, design ID 23.5, dish 18.8; channel side
  // governs at equal pressure: 5 x 150 x 18.8 / (6 x 17500) + 0.25 = 0.384,
  // + 3/16 -> plate 0.625), then the pull length.
  std::vector<std::string> lines = u.report();
  const std::string ellipsEnd = " " + std::string(79, '*');
  ASSERT_GE(lines.size(), 14u);
  const std::vector<std::string> tail(lines.end() - 11, lines.end());
  const float A2 = std::sqrt(16.36f * 16.36f - 9.6f * 9.6f);
  char pull[200];
  std::snprintf(pull, sizeof pull, " A2,B2,DRL,PLEN  =%10.4f  %10.4f  %10.4f  %10.4f", A2, 16.36f - A2,
                16.36f - A2 - 0.5f, pullLength(3.0f, 12.0f, 6.0f));
  const std::vector<std::string> expected = {
      "",
      " ----- DEBUG FROM STHEAD -----",
      " SHELL ID,OD,MPS........:   24.0000      0.0000     23.0000",
      " P,S,CCA,SCA............:  150.0000  17500.0000      0.1250      0.1250",
      " IDFH,IDR,THD...........:   23.5000     18.8000      0.6250",
      "",
      "",
      " ----- DEBUG FROM GETPLN -----",
      " ID,IDFH,IDR,THD =   24.0000     19.2000     15.3600      1.0000",
      pull,
      " " + std::string(29, '-'),
  };
  EXPECT_EQ(tail, expected);
}

// The side with the larger pressure, vacuum by its magnitude, designs the
// dished cover with its own stress (shell 20000 psi, channel 17500 psi);
// the channel on a tie. 24 in plate shell: dish radius 18.8, allowances
// 0.125 + 0.125, margin 3/16 in.
TEST(RCHANR, DishedCoverUnderVacuumTakesTheLargerMagnitude) {
  struct Case {
    float PDS, PDC;
    const char* design;  // P and S of the debug line
    const char* cover;
  };
  const Case cases[] = {
      // Both under vacuum: 5 x 14 x 18.8 / (6 x 20000) + 0.25 = 0.261 ->
      // 0.5.
      {-14.0f, -5.0f, "   14.0000  20000.0000", "      0.5000"},
      // Full vacuum on the shell beats 10 psi in the channel.
      {-14.7f, 10.0f, "   14.7000  20000.0000", "      0.5000"},
      // Full vacuum in the channel beats 5 psi on the shell.
      {5.0f, -14.0f, "   14.0000  17500.0000", "      0.5000"},
      // A tie: the channel.
      {-10.0f, 10.0f, "   10.0000  17500.0000", "      0.5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.design);
    LayoutUnit u("AET");
    u.s.msv.ONEPFH = true;
    u.s.msv.DBGC = true;
    u.s.inp.NTP = 1;
    u.s.inp.PDS = c.PDS;
    u.s.inp.PDC = c.PDC;
    u.rv.SAPLS = 20000.0f;
    u.rv.SAPLC = 17500.0f;
    u.D(2) = 100.0f;
    RCHANR(u.s, u.rv, u.ISEV);
    const std::vector<std::string> lines = u.report();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        std::string(" P,S,CCA,SCA............:") + c.design + "      0.1250      0.1250"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        std::string(" IDFH,IDR,THD...........:   23.5000     18.8000") + c.cover),
              lines.end());
  }
}

// A shell of pipe (19 in, made from 20 in pipe; within the 23 in limit) has
// the smaller inside allowance 3/8; the dished cover plate of the pull
// length is 1 in, or 25.4 mm in a metric run.
TEST(RCHANR, DishedCoverOfPipeShellAndMetricPlate) {
  LayoutUnit u("AET");
  u.s.msv.ONEPFH = true;
  u.s.msv.DBGC = true;
  u.s.inp.NTP = 1;
  u.s.inp.DINS(2) = 19.0f;
  u.D(2) = 100.0f;
  RCHANR(u.s, u.rv, u.ISEV);
  std::vector<std::string> lines = u.report();
  auto find = [&](const std::string& prefix) {
    for (const std::string& l : lines)
      if (l.rfind(prefix, 0) == 0) return l;
    return std::string();
  };
  EXPECT_EQ(find(" SHELL ID,OD,MPS"), " SHELL ID,OD,MPS........:   19.0000     20.0000     23.0000");
  EXPECT_EQ(find(" IDFH,IDR,THD").substr(0, 35), " IDFH,IDR,THD...........:   18.6250");

  LayoutUnit m("AET", 1);
  m.s.msv.ONEPFH = true;
  m.s.msv.DBGC = true;
  m.s.inp.NTP = 1;
  m.D(2) = 2540.0f;
  RCHANR(m.s, m.rv, m.ISEV);
  lines = m.report();
  EXPECT_EQ(find(" ID,IDFH,IDR,THD"), " ID,IDFH,IDR,THD =  609.6000    487.6800    390.1440     25.4000");
}

// A cone segment cannot be closed by a removable rear end, kettle or not.
// A kettle with a split-ring floating head is a construction that is not
// laid out, and its message says so; the report block is the same.
TEST(RCHANR, ConeSegmentIsFatal) {
  struct Case {
    const char* tema;
    const char* message;
  };
  const Case cases[] = {
      {"AKS",
       "Dorvane error: A kettle with a split-ring floating head (shell K with rear head S) is not laid out: distance "
       "relative to rear channel cannot be resolved at position 5001."},
      {"BKS",
       "Dorvane error: A kettle with a split-ring floating head (shell K with rear head S) is not laid out: distance "
       "relative to rear channel cannot be resolved at position 5001."},
      {"AES", "Dorvane error: Distance relative to rear channel cannot be resolved at position  5001."},
      {"AKT", "Dorvane error: Distance relative to rear channel cannot be resolved at position  5001."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    LayoutUnit u(c.tema);
    u.D(2) = 76.0f;
    u.D(3) = 98.0f;
    u.D(5) = 13.86f;
    RCHANR(u.s, u.rv, u.ISEV);
    const std::vector<std::string> expected = {
        " *** FATAL ERROR IN RCHANR ***",
        "       AT POSITION 5001",
        " " + std::string(29, '*'),
    };
    EXPECT_EQ(u.report(), expected);
    ASSERT_EQ(u.messages().size(), 1u);
    EXPECT_EQ(u.messages()[0].number, 15041);
    EXPECT_EQ(u.messages()[0].severity, 1);
    EXPECT_EQ(u.messages()[0].text, c.message);
    EXPECT_EQ(u.ISEV, kIsevFatal);
    EXPECT_EQ(u.L(4), 0.0f);
  }
}

// A room behind the floating-head flange that never settles (here the
// allowances are so large that the 4-byte sum cannot take the split ring's
// few inches) stops after a bounded number of passes instead of looping.
TEST(RCHANR, UnsettledShellCoverStopsTheRun) {
  LayoutUnit u("AES");
  u.C(14) = 1.0E12f;
  u.s.inp.FLNG(5, 2) = 1.0E12f;
  u.D(2) = 100.0f;
  RCHANR(u.s, u.rv, u.ISEV);
  const std::vector<std::string> expected = {
      " *** FATAL ERROR IN RCHANR ***",
      "       AT POSITION 5002",
      " " + std::string(29, '*'),
  };
  EXPECT_EQ(u.report(), expected);
  ASSERT_EQ(u.messages().size(), 1u);
  EXPECT_EQ(u.messages()[0].number, 15041);
  EXPECT_EQ(u.messages()[0].text, "Dorvane error: Distance relative to rear channel cannot be resolved at position  5002.");
  EXPECT_EQ(u.ISEV, kIsevFatal);
  EXPECT_EQ(u.L(3), 0.0f);
}

// U-bundle: the last length goes up to a whole inch and the slack lengthens
// the shell behind the last nozzle: D(1), the last segment, the U-bend room
// C(18) and, for shells with a rear nozzle distance, C(2).
TEST(RCHANR, UBundleSlackLengthensTheShell) {
  struct Case {
    const char* tema;
    int last;
    bool movesC2;
  };
  const Case cases[] = {{"AEU", 4, true}, {"AJU", 5, true}, {"AHU", 4, true}, {"AGU", 3, false}, {"AFU", 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    LayoutUnit u(c.tema);
    u.D(1) = 200.0f;
    u.D(2) = 100.25f;
    if (c.last >= 4) u.D(3) = 20.25f;
    if (c.last == 5) u.D(4) = 20.25f;
    u.C(2) = 20.25f;
    u.C(18) = 2.0f;
    RCHANR(u.s, u.rv, u.ISEV);
    // The cover on the shell is 8.5 deep.
    EXPECT_EQ(u.L(6), 8.5f);
    EXPECT_EQ(u.L(c.last), c.last == 3 ? 101.0f : 21.0f);
    EXPECT_EQ(u.D(1), 200.75f);
    EXPECT_EQ(u.D(c.last - 1), c.last == 3 ? 101.0f : 21.0f);
    EXPECT_EQ(u.C(18), 2.75f);
    EXPECT_EQ(u.C(2), c.movesC2 ? 21.0f : 20.25f);
  }
}

}  // namespace
}  // namespace dorvane
