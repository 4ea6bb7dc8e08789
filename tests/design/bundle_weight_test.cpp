#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;
const std::string kStars = " " + std::string(79, '*');

void expectWeight(float actual, double expected) { EXPECT_NEAR(actual, expected, std::abs(expected) * 2e-5 + 1e-4); }

// Baffle plate thickness by shell diameter class (14, 28, 38, 60 in) and
// span class (24, 36, 48 in); a span not given is 2 x BETL / (BNREQ + 1).
TEST(BaffleThickness, ShellAndSpanClasses) {
  struct Case {
    float D, BNREQ, BETL, SPAN;
    int32_t UC;
    float TB, spanAfter;
  };
  const Case cases[] = {
      {14.0f, 5.0f, 100.0f, 24.0f, 0, 0.125f, 24.0f},    // both on their upper bounds
      {14.01f, 5.0f, 100.0f, 24.0f, 0, 0.1875f, 24.0f},  // next shell class
      {14.0f, 5.0f, 100.0f, 24.01f, 0, 0.1875f, 24.01f}, // next span class
      {28.0f, 5.0f, 100.0f, 36.0f, 0, 0.25f, 36.0f},
      {38.0f, 5.0f, 100.0f, 48.0f, 0, 0.375f, 48.0f},
      {60.0f, 5.0f, 100.0f, 48.1f, 0, 0.625f, 48.1f},
      {60.1f, 5.0f, 100.0f, 10.0f, 0, 0.375f, 10.0f},
      {60.1f, 5.0f, 100.0f, 60.0f, 0, 0.75f, 60.0f},
      // No span from the baffle check: 2 x 240 / 10 = 48 in, class 3.
      {24.0f, 9.0f, 240.0f, 0.0f, 0, 0.375f, 48.0f},
      // The same in millimetres: 9.525 mm plate, span 1219.2 mm.
      {609.6f, 9.0f, 6096.0f, 0.0f, 1, 9.525f, 1219.2f},
      // No baffles: no plate, and the span is left alone.
      {24.0f, 0.0f, 240.0f, 0.0f, 0, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.D << " / " << c.SPAN);
    float TB = -1.0f;
    float SPAN = c.SPAN;
    BAFLT(TB, c.UC, c.D, c.BNREQ, c.BETL, SPAN);
    EXPECT_FLOAT_EQ(TB, c.TB);
    EXPECT_FLOAT_EQ(SPAN, c.spanAfter);
  }
}

// Tie rods d^2 x 0.7854 x L x 0.2833 x N and spacer tubes 0.13 in larger
// over the same length, for a 100 in bundle.
TEST(TieRods, CountAndDiameterByShell) {
  auto expected = [](int n, double d) {
    return (d * d + ((d + 0.13) * (d + 0.13) - d * d)) * 0.7854 * 100.0 * 0.2833 * n;
  };
  struct Case {
    float D;
    int n;
    double d;
  };
  const Case cases[] = {{15.0f, 6, 0.375}, {15.5f, 8, 0.375}, {27.0f, 8, 0.375}, {27.5f, 8, 0.5},
                        {33.0f, 8, 0.5},   {33.5f, 10, 0.5},  {48.0f, 10, 0.5},  {48.5f, 12, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.D);
    float W4 = 0.0f;
    TRWT(W4, c.D, 100.0f, 0);
    expectWeight(W4, expected(c.n, c.d));
  }
  // Metric: the same rods in kilograms with the table factor 0.454.
  float W4 = 0.0f;
  TRWT(W4, 15.0f * 25.4f, 2540.0f, 1);
  expectWeight(W4, expected(6, 0.375) * 0.454);
}

// Pull-through floating heads by shell diameter (rows 12, 14, ..., 50 in)
// and pressure class; beyond 50 in 36 lb per inch counted from 49 in.
TEST(PullThroughFloatingHead, TableRowsClassesAndLargeShells) {
  struct Case {
    float PDC, D;
    int32_t UC;
    float expected;
  };
  const Case cases[] = {
      {150.0f, 11.0f, 0, 40.0f},   {150.0f, 12.5f, 0, 50.0f},   {150.0f, 50.0f, 0, 860.0f},
      {150.0f, 51.0f, 0, 932.0f},  // 860 + 2 x 36
      {175.0f, 44.0f, 0, 595.0f},  {175.1f, 44.0f, 0, 610.0f},  {400.0f, 44.0f, 0, 780.0f},
      {500.0f, 44.0f, 0, 950.0f},  {150.0f, 609.6f, 1, 155.0f * 0.454f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.PDC << " psi, " << c.D);
    float WF = -1.0f;
    FHDWT(WF, c.PDC, c.D, c.UC);
    EXPECT_FLOAT_EQ(WF, c.expected);
  }
}

// A 24 in bundle of 300 tubes 3/4 in x 0.065 in minimum wall, 192 in long;
// 10 baffles over a 30 in span (1/4 in plates); 1 1/2 in tubesheets; a
// gasket diameter of 25 in and a 30 in tubesheet flange bore.
struct BundleWeight : ::testing::Test {
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;
  int32_t ISEV = kIsevOk;

  // Weights of the base unit (inch run), 0.2833 lb/cu in, pi = 3.14159:
  // tubes: rho pi N L (d - tw) tw with tw = 0.065 / 0.875.
  static constexpr double kTubes = 2573.27955;
  // one baffle: (24^2 - 300 x 0.75^2) pi/4 x 0.75 x 0.25 x rho.
  static constexpr double kBaffle = 16.9901985;
  // tie rods: 8 rods of 3/8 in with spacers over 192 in.
  static constexpr double kTieRods = 87.1588404;
  // two tubesheets of diameter DT less 300 holes, 1.5 thick.
  static double tubesheets(double DT) { return (DT * DT - 300 * 0.5625) * 3.14159 * 0.25 * 1.5 * 0.2833 * 2; }

  BundleWeight() { host.openReport(); }

  void unit(const char* tema, int32_t UC = 0) {
    const float u = UC == 1 ? 25.4f : 1.0f;
    s.msv.W.fill(0.0f);  // as the main sequence leaves it
    s.msv.UC = UC;
    s.dflt.TFRONT = std::string(1, tema[0]);
    s.dflt.TSHELL = std::string(1, tema[1]);
    s.dflt.TREAR = std::string(1, tema[2]);
    s.msv.RBC = (s.dflt.TREAR == "S" || s.dflt.TREAR == "T" || s.dflt.TREAR == "U") ? 1 : 0;
    s.inp.DSHELL = 24.0f * u;
    s.inp.DINS(1) = 24.0f * u;
    s.inp.DINS(2) = 24.0f * u;
    s.inp.DINS(4) = 30.0f * u;
    s.inp.GASD = 25.0f * u;
    s.inp.TNUM = 300.0f;
    s.inp.DTUBE = 0.75f * u;
    s.inp.TWALL = 0.065f * u;
    s.inp.IWALL = 0;
    s.inp.LE = 192.0f * u;
    s.inp.TRPT(2) = 1.5f * u;
    s.inp.TRPT(5) = 0.5f * u;
    s.inp.TRPT(6) = 0.5f * u;
    s.inp.PDC = 150.0f;
    rv.BNREQ = 10.0f;
    rv.BETL = 180.0f * u;
    s.msv.SPAN = 30.0f * u;
    rv.PSLIM = UC == 1 ? 584.2f : 23.0f;
    rv.WSTL = UC == 1 ? 7.85E-6f : 0.2833f;
    rv.WWAT = UC == 1 ? 1.0E-6f : 0.03611f;
    rv.WSTEP = UC == 1 ? 45.36f : 100.0f;
  }
  const Array1<float, 30>& W() { return s.msv.W; }
};

// Removable bundle (AES): 11 baffle plates (one more at the floating end),
// tubesheets on the gasket diameter + 1/2 in (channel above the pipe
// limit), 15 % allowance, up to 100 lb.
TEST_F(BundleWeight, FloatingHeadBundleInInches) {
  unit("AES");
  WTBNDL(s, rv, ISEV);
  expectWeight(W()(1), kTubes);
  expectWeight(W()(2), 11 * kBaffle);
  expectWeight(W()(3), tubesheets(25.5));
  expectWeight(W()(4), kTieRods);
  EXPECT_EQ(W()(5), 0.0f);
  EXPECT_EQ(W()(6), 0.0f);
  EXPECT_EQ(W()(7), 0.0f) << "the split-ring head is a component weight";
  expectWeight(rv.BWT0, 3168.7363);
  EXPECT_EQ(s.prj.BWT, 3700.0f) << "3168.74 x 1.15 = 3644.05, up to 3700";
  EXPECT_EQ(s.msv.SPAN, 30.0f) << "a span from the baffle check is kept";
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_TRUE(host.report().empty());
}

// The same bundle in millimetres: every slot in kilograms, the bundle
// weight 1438.83 x 1.15 = 1654.65 kg up to 37 x 45.36 = 1678.32 kg, then up
// to the whole kilogram.
TEST_F(BundleWeight, FloatingHeadBundleInMillimetres) {
  unit("AES", 1);
  WTBNDL(s, rv, ISEV);
  expectWeight(W()(1), 1168.45287);
  expectWeight(W()(2), 11 * 7.71476473);
  expectWeight(W()(3), 145.941185);
  expectWeight(W()(4), kTieRods * 0.454);
  expectWeight(rv.BWT0, 1438.82658);
  EXPECT_EQ(s.prj.BWT, 1679.0f);
}

// Fixed tubesheets (BEM): no extra plate, no allowance; the tubesheets take
// the flange bore DINS(4) (front N: the channel's outside diameter).
TEST_F(BundleWeight, FixedBundle) {
  unit("BEM");
  WTBNDL(s, rv, ISEV);
  expectWeight(W()(2), 10 * kBaffle);
  expectWeight(W()(3), tubesheets(30.0));
  expectWeight(rv.BWT0, 3318.45657);
  EXPECT_EQ(s.prj.BWT, 3400.0f) << "3318.46 up to the next 100 lb, no allowance";
}

TEST_F(BundleWeight, TubesheetDiameterByFrontHeadAndBundle) {
  struct Case {
    const char* tema;
    float channel;  // DINS(1)
    double DT;
  };
  const Case cases[] = {
      {"AEL", 24.0f, 30.0},     // fixed: flange bore
      {"NEN", 24.0f, 25.0},     // fixed, front N: 24 + 2 x 0.5
      {"BES", 24.0f, 30.0},     // removable behind a bonnet: flange bore
      {"AES", 24.0f, 25.5},     // removable, plate channel: gasket + 1/2 in
      {"AES", 20.0f, 25.375},   // removable, pipe channel: gasket + 3/8 in
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tema) + " " + std::to_string(c.channel));
    unit(c.tema);
    s.inp.DINS(1) = c.channel;
    WTBNDL(s, rv, ISEV);
    expectWeight(W()(3), tubesheets(c.DT));
  }
}

// Baffle plates: BNREQ, twice over plus one for divided flow (J), one more
// for a removable bundle unless the rear shell nozzle is beyond it or the
// shell is a kettle.
TEST_F(BundleWeight, BafflePlateCount) {
  struct Case {
    const char* tema;
    int32_t IRSNOZ;
    int plates;
  };
  const Case cases[] = {
      {"AEL", 0, 10}, {"AES", 0, 11}, {"AES", 1, 10}, {"AJL", 0, 21}, {"AJS", 0, 22}, {"AKT", 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tema) + " IRSNOZ " + std::to_string(c.IRSNOZ));
    unit(c.tema);
    s.inp.IRSNOZ = c.IRSNOZ;
    WTBNDL(s, rv, ISEV);
    expectWeight(W()(2), c.plates * kBaffle);
  }

  // A kettle classifies its plates by the channel (tube bundle) diameter:
  // a 40 in shell diameter would give 3/8 in plates, the 24 in bundle 1/4 in.
  unit("AKT");
  s.inp.DINS(2) = 40.0f;
  WTBNDL(s, rv, ISEV);
  expectWeight(W()(2), 10 * kBaffle);

  // No baffles required: no baffle weight, whatever else.
  unit("AJS");
  rv.BNREQ = 0.0f;
  s.msv.SPAN = 0.0f;
  WTBNDL(s, rv, ISEV);
  EXPECT_EQ(W()(2), 0.0f);
  EXPECT_EQ(s.msv.SPAN, 0.0f);
}

// U-tubes: each tube runs 2 x 192 + (24 - 1) x pi/4 in, each baffle has
// 600 holes, one tubesheet carries both tube ends.
TEST_F(BundleWeight, UTubeBundle) {
  unit("AEU");
  WTBNDL(s, rv, ISEV);
  expectWeight(W()(1), 5388.66372);
  expectWeight(W()(2), 11 * 9.95006103);
  expectWeight(W()(3), 104.381772);
}

// The tube-hole area is the count times the squared tube diameter, the
// square formed first: with 500 tubes of 0.8 in (0.64 sq in each, not
// exact in single precision) the baffles and tubesheets come out to the
// last bit of pi/4 (D^2 - N d^2) x ...; multiplying the count by the
// diameter twice loses a bit in both. Expected: single-precision
// evaluation of the formulas with the square formed first.
TEST_F(BundleWeight, TubeHolesTakeTheSquaredDiameter) {
  unit("AES");
  s.inp.TNUM = 500.0f;
  s.inp.DTUBE = 0.8f;
  WTBNDL(s, rv, ISEV);
  EXPECT_EQ(W()(2), 117.48162841796875f) << "11 plates of (24^2 - 500 x 0.8^2) pi/4 x 0.75 x 0.25 x 0.2833";
  EXPECT_EQ(W()(3), 220.4449462890625f) << "two (25.5^2 - 500 x 0.8^2) pi/4 x 1.5 x 0.2833";
}

TEST_F(BundleWeight, AverageWallTubes) {
  unit("AEL");
  s.inp.IWALL = 1;
  WTBNDL(s, rv, ISEV);
  expectWeight(W()(1), 2282.56152);  // the wall taken as given
}

// Longitudinal baffle, 1/2 in plate: the shell diameter over the tube
// length in a two-pass shell (24 x 192 x 0.5 x 0.2833 = 652.7232 lb), a
// third of it in split flow.
TEST_F(BundleWeight, LongitudinalBaffleByShell) {
  struct Case {
    const char* tema;
    double expected;
  };
  const Case cases[] = {{"AFL", 652.7232}, {"AGL", 217.5744}, {"AHL", 217.5744}, {"AEL", 0.0}, {"AXL", 0.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    unit(c.tema);
    WTBNDL(s, rv, ISEV);
    expectWeight(W()(5), c.expected);
  }
}

// Pull-through head (T): the 24 in, class 1 assembly, 155 lb. A single-pass
// head adds its outlet: a 6 in pipe (OD 6.625, bore 6: 6.197277 sq in) 3 in
// long and a 12 in bellows, plus two 6 in 150# nozzles (120 lb).
TEST_F(BundleWeight, PullThroughFloatingHead) {
  unit("AET");
  WTBNDL(s, rv, ISEV);
  EXPECT_FLOAT_EQ(W()(7), 155.0f);

  unit("AET");
  s.msv.ONEPFH = true;
  s.inp.NS(2, 3) = 6.0f;
  s.inp.ND1(2, 2) = "150#";
  s.inp.ND1(2, 5) = "R";
  WTBNDL(s, rv, ISEV);
  expectWeight(W()(7), 155.0 + 5.26706585 + 21.0682634 + 120.0);
  expectWeight(rv.BWT0, W()(1) + W()(2) + W()(3) + W()(4) + W()(7));
}

struct PullThroughOutlet : ::testing::Test {
  testing::HostFixture host;
  State& s = *host.state;
  int32_t ISEV = kIsevOk;

  PullThroughOutlet() {
    host.openReport();
    s.inp.NS(1, 3) = 8.0f;
    s.inp.ND1(1, 2) = "300#";
    s.inp.NS(2, 3) = 6.0f;
    s.inp.ND1(2, 2) = "150#";
    s.inp.TRPT(6) = 0.5f;
    s.inp.TRPT(7) = 0.25f;
  }
  void pull(float& WF, const char* TREAR, bool debug = false) {
    WTPULL(s.io, WF, Text1(TREAR), 0.2833f, 3.0f, 12.0f, s.inp.NS, s.inp.ND1, s.inp.TRPT, 0, debug, ISEV);
  }
};

TEST_F(PullThroughOutlet, NozzleAtTheRearEnd) {
  // The tube outlet at the rear: 6 in, as above.
  s.inp.ND1(2, 5) = "R";
  float WF = 100.0f;
  pull(WF, "T");
  expectWeight(WF, 100.0 + 5.26706585 + 21.0682634 + 120.0);

  // Otherwise the tube inlet: 8 in (OD 8.625, bore 8: 8.17771 sq in), two
  // 300# nozzles of 115 lb. (8.625^2 - 64) pi/4 x 15 x 0.2833.
  s.inp.ND1(2, 5) = "L";
  WF = 0.0f;
  pull(WF, "T");
  expectWeight(WF, (8.625 * 8.625 - 64.0) * 3.14159 / 4 * 15 * 0.2833 + 230.0);
}

// A size without a standard pipe is a tube of that diameter with the
// floating-head wall inside: TRPT(6), or the bonnet wall TRPT(7) for S.
TEST_F(PullThroughOutlet, SizeWithoutPipeTakesTheHeadWall) {
  s.inp.ND1(2, 5) = "R";
  s.inp.NS(2, 3) = 7.0f;
  float WF = 0.0f;
  pull(WF, "S");
  // (49 - 6.5^2) pi/4 x 15 x 0.2833 + 2 x 60 lb (7 in takes the 6 in 150# row).
  expectWeight(WF, (49.0 - 42.25) * 3.14159 / 4 * 15 * 0.2833 + 120.0);
}

// An outlet without a size: no pipe (its bore is negative), no nozzle
// (warning 15029), and the weight keeps what it had.
TEST_F(PullThroughOutlet, OutletWithoutSizeAddsNothing) {
  s.inp.ND1(2, 5) = "R";
  s.inp.NS(2, 3) = 0.0f;
  float WF = 155.0f;
  pull(WF, "T");
  EXPECT_EQ(WF, 155.0f);
  EXPECT_EQ(ISEV, kIsevWarning);
  ASSERT_EQ(host.unit.messageList().entries().size(), 1u);
  EXPECT_EQ(host.unit.messageList().entries()[0].number, 15029);
}

TEST_F(PullThroughOutlet, DebugLines) {
  s.inp.ND1(2, 5) = "R";
  float WF = 0.0f;
  pull(WF, "T", true);
  Lines report = host.report();
  ASSERT_EQ(report.size(), 16u);  // 6 nozzle lines, then the outlet's
  report.erase(report.begin(), report.begin() + 6);
  const Lines expected = {
      "",
      " OD,ID,TH,T3.......:    6.6250      6.0000      0.5000  T",
      " PIPEP,BELOW,WSTL..:    3.0000     12.0000      0.2833",
      " NOZZLE (NSZ,RAT)..:    6.0000  150#",
      " PIPE  WT (WP).....:    5.2671",
      " BELOW WT (WB).....:   21.0683",
      " NOZZL WT (WN).....:  120.0000",
      " TOTAL OUT WT (W)..:  146.3353",
      " -----------------------------",
      "",
  };
  EXPECT_EQ(report, expected);
}

TEST_F(BundleWeight, DebugBlockInInches) {
  unit("AEL");
  s.msv.DBGW = true;
  s.inp.TNUM = 0.0f;  // plain figures: only baffles, tubesheets and tie rods
  rv.BNREQ = 0.0f;
  WTBNDL(s, rv, ISEV);
  // Tubesheets: 30^2 pi/4 x 1.5 x 0.2833 x 2 = 600.7584 lb (272.504 kg);
  // tie rods 87.1588 lb (39.54 kg); bundle 687.92 lb, up to 700 lb.
  const Lines expected = {
      kStars,
      " DEBUG OUTPUT FROM WTBNDL",
      kStars,
      " OUTPUT UNITS: BRITISH",
      "            BRITISH             METRIC",
      "         ----------          ----------",
      " W( 1) =       0.00                0.00",
      " W( 2) =       0.00                0.00",
      " W( 3) =     600.76              272.50",
      " W( 4) =      87.16               39.54",
      " W( 5) =       0.00                0.00",
      " W( 6) =       0.00                0.00",
      " W( 7) =       0.00                0.00",
      "",
      " BUNDLE WEIGHT (BWT) .....:     700.00",
      "   \"      \"    (BWT0) ....:     687.92",
      kStars,
  };
  EXPECT_EQ(host.report(), expected);
}

// A metric run first writes the caption without a unit word, then the
// metric heading with pounds in the second column.
TEST_F(BundleWeight, DebugHeadingInMillimetres) {
  unit("AEL", 1);
  s.msv.DBGW = true;
  WTBNDL(s, rv, ISEV);
  const Lines report = host.report();
  ASSERT_GE(report.size(), 7u);
  EXPECT_EQ(report[3], " OUTPUT UNITS:");
  EXPECT_EQ(report[4], " OUTPUT UNITS: METRIC");
  EXPECT_EQ(report[5], "            METRIC              BRITISH");
  const std::string w1 = report[7];
  EXPECT_EQ(w1.substr(0, 9), " W( 1) = ");
  // Second column: kilograms / 0.4536.
  EXPECT_NEAR(std::stod(w1.substr(29)), s.msv.W(1) / 0.4536, 0.006);
}

}  // namespace
}  // namespace dorvane
