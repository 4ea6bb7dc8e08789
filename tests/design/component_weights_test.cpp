#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "host/run_driver.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

void expectWeight(float actual, double expected) { EXPECT_NEAR(actual, expected, std::abs(expected) * 2e-5 + 1e-4); }

// Plate shapes of an inch run (0.2833 lb/cu in, pi = 3.14159), to state
// which diameters, thicknesses and lengths each component takes.
constexpr double kPi = 3.14159;
constexpr double kSteel = 0.2833;
double disc(double d, double t) { return kPi / 4 * d * d * t * kSteel; }
double ring(double a, double b, double l) { return kPi / 4 * (a * a - b * b) * l * kSteel; }
double shell(double d, double t, double l) { return ring(d + 2 * t, d, l); }
// Flat blank of a 2:1 head: 1.22 d + 4 in across, 1/16 in thicker.
double blank(double d, double t) { return kPi / 4 * std::pow(1.22 * d + 4 + t, 2) * (t + 0.0625) * kSteel; }
double cone(double r1, double r2, double h, double t) {
  return kPi * (r1 + r2) * std::sqrt((r2 - r1) * (r2 - r1) + h * h) * t * kSteel;
}

// A unit set up by hand as the main sequence leaves it before WEIGHT.
// Distinct diameters and thicknesses show which one a component takes:
//   DINS: channel 24, shell 24, flange 1 bore 31, flange 2 bore 30, kettle
//   40, bonnet 30.5, floating-head flange 36; TRPT: front cover 1.5, rear
//   cover 1.25, channel 0.5, shell 0.375, bonnet 0.625.
//   Flange lengths 4, 4.5, 5, 5.5, 6, 3.5 (flanges 1..6).
//   Chains: D(1) 150 shell, D(5) 20 kettle cone, D(7) + D(8) 16 front
//   channel, D(9) + D(10) 12 rear channel, C(3) 5, C(5) 12, C(10) 14,
//   C(15) 18; L(7) 200.
//   Nozzles: four 6 in 150# (60 lb each); bare bundle 1000 lb.
struct ComponentWeights : ::testing::Test {
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;
  int32_t ISEV = kIsevOk;

  ComponentWeights() { host.openReport(); }

  void unit(const char* tema, int32_t UC = 0) {
    const float u = UC == 1 ? 25.4f : 1.0f;
    MAINSV& m = s.msv;
    INPCOM& in = s.inp;
    DEFLTS& d = s.dflt;
    CALCOM& cal = s.cal;
    m.W.fill(0.0f);
    m.UC = UC;
    d.TFRONT = std::string(1, tema[0]);
    d.TSHELL = std::string(1, tema[1]);
    d.TREAR = std::string(1, tema[2]);
    d.T2T3 = std::string(tema + 1, 2);
    in.DSHELL = 24.0f * u;
    const float dins[8] = {24.0f, 24.0f, 31.0f, 30.0f, 40.0f, 30.5f, 36.0f, 0.0f};
    const float trpt[8] = {1.5f, 1.5f, 1.5f, 1.25f, 0.5f, 0.375f, 0.625f, 0.0f};
    const float flangeLength[7] = {4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 3.5f, 0.0f};
    for (int k = 1; k <= 8; ++k) {
      in.DINS(k) = dins[k - 1] * u;
      in.TRPT(k) = trpt[k - 1] * u;
    }
    for (int j = 1; j <= 7; ++j) in.FLNG(j, 2) = flangeLength[j - 1] * u;
    cal.D(1) = 150.0f * u;
    cal.D(5) = 20.0f * u;
    cal.D(7) = 10.0f * u;
    cal.D(8) = 6.0f * u;
    cal.D(9) = 8.0f * u;
    cal.D(10) = 4.0f * u;
    cal.C(3) = 5.0f * u;
    cal.C(5) = 12.0f * u;
    cal.C(10) = 14.0f * u;
    cal.C(15) = 18.0f * u;
    cal.L(7) = 200.0f * u;
    in.ND(1) = 6.0f * u;
    in.ND(4) = 8.0f * u;
    for (int i = 1; i <= 4; ++i) {
      in.NS(i, 1) = 1.0f;
      in.NS(i, 3) = 6.0f;
      in.ND1(i, 2) = "150#";
    }
    in.ND1(1, 5) = "L";
    in.ND1(2, 5) = "R";
    in.PDC = 150.0f;
    rv.WSTL = UC == 1 ? 7.85E-6f : 0.2833f;
    rv.WWAT = UC == 1 ? 1.0E-6f : 0.03611f;
    rv.WSTEP = UC == 1 ? 45.36f : 100.0f;
    rv.BWT0 = 1000.0f * (UC == 1 ? 0.4536f : 1.0f);
  }
  float W(int i) { return s.msv.W(i); }
  void weigh() { WEIGHT(s, rv, ISEV); }
};

// The plain fixed unit (AEL) slot by slot, and its totals:
// components 4747.71 lb + bundle 1000 lb, x 1.15 = 6609.87, up to 6700 lb;
// water 0.03611 x pi/4 x 24^2 x 200 = 3267.15 lb; 6700 + 3267.15 to the
// nearest 100 lb: 10000 lb.
TEST_F(ComponentWeights, FixedUnitInInches) {
  unit("AEL");
  weigh();
  expectWeight(W(8), 320.738236);  // flat cover on the 31 in flange bore, 1.5 thick
  expectWeight(W(9), ring(31, 24, 4));
  expectWeight(W(10), ring(30, 24, 4.5 + 5));
  expectWeight(W(11), shell(24, 0.5, 16));
  EXPECT_FLOAT_EQ(W(12), 60.0f);
  EXPECT_FLOAT_EQ(W(13), 60.0f);
  expectWeight(W(14), disc(31, 1.25));
  expectWeight(W(15), ring(31, 24, 3.5));
  expectWeight(W(16), ring(31, 24, 5.5) + ring(31, 24, 6));
  expectWeight(W(17), shell(24, 0.5, 12));
  EXPECT_EQ(W(18), 0.0f);
  expectWeight(W(21), shell(24, 0.375, 150));
  EXPECT_EQ(W(22), 0.0f);
  EXPECT_EQ(W(23), 0.0f);
  expectWeight(W(24), 81.65);  // saddles: 3.85 x 24 - 10.75
  EXPECT_FLOAT_EQ(W(25), 60.0f);
  EXPECT_FLOAT_EQ(W(26), 60.0f);
  EXPECT_EQ(W(27), 0.0f);
  EXPECT_EQ(W(28), 0.0f) << "a horizontal unit has no end vent or drain";
  expectWeight(W(29), 3267.15307);
  EXPECT_EQ(s.prj.SWT, 6700.0f);
  EXPECT_EQ(s.prj.WWT, 10000.0f);
  EXPECT_EQ(ISEV, kIsevOk);
}

// The same unit in millimetres and kilograms: components 2155.78 kg + bundle
// 453.6 kg, x 1.15 = 3000.78, up to 67 x 45.36 = 3039.12 and up to the
// kilogram: 3040 kg. Water 1482.67 kg; 3039.12 + 1482.67 = 4521.79 to the
// nearest 45.36 kg: 4536 kg, already whole.
TEST_F(ComponentWeights, FixedUnitInMillimetres) {
  unit("AEL", 1);
  weigh();
  const double mm3 = 25.4 * 25.4 * 25.4 * 7.85E-6 / kSteel;  // inch-shape weight to kilograms
  expectWeight(W(8), disc(31, 1.5) * mm3);
  expectWeight(W(12), 60.0 * 0.454);
  expectWeight(W(24), 81.65 * 0.454);
  expectWeight(W(29), 1482.66537);
  EXPECT_EQ(s.prj.SWT, 3040.0f);
  EXPECT_EQ(s.prj.WWT, 4536.0f);
}

// Heads and channels by front and rear head type.
TEST_F(ComponentWeights, HeadsAndChannelsByHeadType) {
  struct Case {
    const char* tema;
    double front;          // W(8)
    double rearCover;      // W(14)
    double rearFlanges;    // W(16)
    double rearChannel;    // W(17)
    double floatingHead;   // W(18)
  };
  const double flanges45 = ring(31, 24, 5.5) + ring(31, 24, 6);
  const Case cases[] = {
      // Bonnet front: blank of the channel with the channel wall.
      {"BEL", blank(24, 0.5), disc(31, 1.25), flanges45, shell(24, 0.5, 12), 0},
      {"AEN", disc(31, 1.5), disc(31, 1.25), flanges45, shell(24, 0.5, 12), 0},
      // Formed heads on the channel: shell wall for T and U, channel wall for M.
      {"AEM", disc(31, 1.5), blank(24, 0.5), flanges45, shell(24, 0.5, 12), 0},
      {"AET", disc(31, 1.5), blank(24, 0.375), flanges45, shell(24, 0.375, 18), 0},
      {"AEU", disc(31, 1.5), blank(24, 0.375), flanges45, 0, 0},
      // Split ring: bonnet head and flanges, split-ring assembly 310 lb
      // (24 in takes the 25 in row, class 1).
      {"AES", disc(31, 1.5), blank(30.5, 0.625), ring(36, 24, 5.5) + ring(36, 30.5, 6), shell(30.5, 0.625, 18), 310},
      // Kettles with a pull-through or U bundle: the kettle head, no channel.
      {"AKT", disc(31, 1.5), blank(40, 0.375), flanges45, 0, 0},
      {"AKU", disc(31, 1.5), blank(40, 0.375), flanges45, 0, 0},
      {"AKL", disc(31, 1.5), disc(31, 1.25), flanges45, shell(24, 0.5, 12), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    unit(c.tema);
    weigh();
    expectWeight(W(8), c.front);
    expectWeight(W(14), c.rearCover);
    expectWeight(W(16), c.rearFlanges);
    expectWeight(W(17), c.rearChannel);
    expectWeight(W(18), c.floatingHead);
  }
}

// The flat rear cover and flange 6 take the larger of the two front flange
// bores, whichever it is.
TEST_F(ComponentWeights, FlatRearCoverTakesTheLargerBore) {
  unit("AEL");
  s.inp.DINS(3) = 28.0f;  // now flange 2's 30 in bore is the larger
  weigh();
  expectWeight(W(14), disc(30, 1.25));
  expectWeight(W(15), ring(30, 24, 3.5));
  expectWeight(W(16), ring(30, 24, 5.5) + ring(30, 24, 6));

  // With a floating head the rear cover is a formed head, yet flange 6 and
  // the shell's rear flange still take the larger bore.
  unit("AET");
  weigh();
  expectWeight(W(15), ring(31, 24, 3.5));
}

// A flat cover is pi/4 x d^2 x t x density with the square formed first:
// the 43.125 in cover of 3.0625 in (a 33 in 300# channel) weighs
// 1267.27368 lb in single precision; multiplying by the diameter twice
// gives one bit more. Both covers of a fixed unit with rear head L.
TEST_F(ComponentWeights, CoverTakesTheSquaredDiameter) {
  unit("AHL");
  s.inp.DINS(3) = 43.125f;
  s.inp.DINS(4) = 43.125f;
  s.inp.TRPT(1) = 3.0625f;
  s.inp.TRPT(4) = 3.0625f;
  weigh();
  EXPECT_EQ(W(8), 1267.273681640625f);
  EXPECT_EQ(W(14), 1267.273681640625f);
}

// Shell cylinder and kettle cones; the kettle's supports sit on its large
// shell.
TEST_F(ComponentWeights, ShellsAndKettleCones) {
  struct Case {
    const char* tema;
    double cylinder;  // W(21)
    double cone1, cone2;
    double supports;  // W(24)
  };
  const double kettleCone = cone(20.375, 12.375, 20, 0.375);
  const Case cases[] = {
      {"AEL", shell(24, 0.375, 150), 0, 0, 81.65},
      // Over-bundle kettles: D(1) - D(5); one cone.
      {"AKT", shell(40, 0.375, 130), kettleCone, 0, 363.9},  // 12.22 x 40 - 124.9
      {"AKU", shell(40, 0.375, 130), kettleCone, 0, 363.9},
      // Other kettles: D(1) - 2 (C(3) + D(5)); two cones.
      {"AKL", shell(40, 0.375, 100), kettleCone, kettleCone, 363.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    unit(c.tema);
    weigh();
    expectWeight(W(21), c.cylinder);
    expectWeight(W(22), c.cone1);
    expectWeight(W(23), c.cone2);
    expectWeight(W(24), c.supports);
  }
}

// The kettle's extra outlet (row 5) is weighed only with a count of
// exactly 1; the kettle holds water in its large shell between the cones.
TEST_F(ComponentWeights, KettleExtraOutletAndWater) {
  for (const float count : {1.0f, 2.0f}) {
    SCOPED_TRACE(count);
    unit("AKL");
    s.inp.NS(5, 1) = count;
    s.inp.NS(5, 3) = 4.0f;
    s.inp.ND1(5, 2) = "300#";
    weigh();
    EXPECT_FLOAT_EQ(W(27), count == 1.0f ? 50.0f : 0.0f);
  }
  auto water = [](double large) { return 0.03611 * kPi / 4 * (1600 * large + 576 * (200 - large)); };
  unit("AKL");
  weigh();
  expectWeight(W(29), water(130));  // D(1) - D(5)
  unit("AKU");
  weigh();
  expectWeight(W(29), water(140));  // D(1) - D(5)/2 behind a U or pull-through bundle
}

// A vertical unit: cones or reducers at the channel ends, elbows on the
// tube nozzles, vent and drain, lugs.
TEST_F(ComponentWeights, VerticalUnitEndsAndLugs) {
  unit("AEL");
  s.msv.VERT = true;
  s.dflt.LEFT = "N";
  s.dflt.RIGHT = "N";
  s.dflt.NLUG = 4;
  s.inp.DINS(2) = 24.0f;
  s.cal.SUPP(2) = 3.0f;
  s.cal.SUPP(3) = 8.0f;
  s.cal.SUPP(8) = 16.0f;
  s.cal.SUPP(9) = 0.75f;
  weigh();
  // Conical ends from the nozzle to the channel over C(5) and C(10).
  expectWeight(W(11), shell(24, 0.5, 16) + cone(3.5, 12.5, 12, 0.5));
  expectWeight(W(17), shell(24, 0.5, 12) + cone(4.5, 12.5, 14, 0.5));
  EXPECT_EQ(W(28), 0.0f) << "a conical end carries no vent or drain";
  // Lugs: LL = 19 - sqrt(144 - 0.375^2); base LL x 8 x 0.75; ribs
  // (LL^2 - (LL - 1)^2 / 2) x 0.75; four lugs.
  const double LL = 19.0 - std::sqrt(144.0 - 0.140625);
  expectWeight(W(24), 4 * (2 * (LL * LL - (LL - 1) * (LL - 1) * 0.5) * 0.75 + LL * 8 * 0.75) * kSteel);

  // Elbow ends with vent and drain: 1.5 in (the 1 in row) 150#, 10 lb each.
  unit("AEL");
  s.msv.VERT = true;
  s.dflt.LEFT = "E";
  s.dflt.RIGHT = "E";
  s.dflt.VDSIZE = 1.5f;
  s.prj.VNTRAT = "150#";
  s.prj.DRNRAT = "150#";
  s.prj.ELBIN = 9.0f;
  s.prj.ELBOUT = 12.0f;
  weigh();
  EXPECT_FLOAT_EQ(W(28), 20.0f);
  // 6 in elbows (OD 6.625, bore 6) on radius 9 and 12 added to the nozzles.
  const double area = kPi / 4 * (6.625 * 6.625 - 36.0);
  expectWeight(W(12), 60.0 + area * kPi / 2 * 9 * kSteel);
  expectWeight(W(13), 60.0 + area * kPi / 2 * 12 * kSteel);

  // Reducer ends: the channel cylinders take a reducer each (REDIN at the
  // top with the inlet there, REDOUT at the bottom).
  unit("AEL");
  s.msv.VERT = true;
  s.dflt.LEFT = "R";
  s.dflt.RIGHT = "R";
  s.dflt.VDSIZE = 1.5f;
  s.prj.VNTRAT = "150#";
  s.prj.DRNRAT = "150#";
  s.prj.REDIN = 10.0f;
  s.prj.REDOUT = 20.0f;
  weigh();
  expectWeight(W(11), shell(24, 0.5, 16) + cone(3.5, 12.5, kPi / 2 * 10, 0.5));
  expectWeight(W(17), shell(24, 0.5, 12) + cone(4.5, 12.5, kPi / 2 * 20, 0.5));
  EXPECT_FLOAT_EQ(W(28), 20.0f);

  // Only a vent (top end V), bottom end without an arrangement.
  unit("AEL");
  s.msv.VERT = true;
  s.dflt.LEFT = "V";
  s.dflt.RIGHT = " ";
  s.prj.VNTRAT = "150#";
  weigh();
  EXPECT_FLOAT_EQ(W(28), 10.0f);
}

// A single-pass split-ring head adds the outlet through its cover: a 6 in
// pipe and bellows and two 6 in 150# nozzles, as the bundle weight does.
TEST_F(ComponentWeights, SinglePassSplitRingHead) {
  unit("AES");
  s.msv.ONEPFH = true;
  weigh();
  const double ring6 = kPi / 4 * (6.625 * 6.625 - 36.0);
  expectWeight(W(18), 310.0 + ring6 * (3.0 + 12.0) * kSteel + 120.0);
}

// A nozzle without a size weighs nothing and the weights go on; the run
// ends with a warning status.
TEST_F(ComponentWeights, UnidentifiedNozzleWeighsNothing) {
  unit("AEL");
  s.inp.NS(1, 3) = 0.0f;
  weigh();
  EXPECT_EQ(W(12), 0.0f);
  EXPECT_FLOAT_EQ(W(26), 60.0f);
  EXPECT_EQ(ISEV, kIsevWarning);
  EXPECT_EQ(s.prj.SWT, 6600.0f) << "6609.87 - 60 x 1.15 = 6540.87, up to 6600";
}

// Every positive weight reaches the result block and the report; the other
// words stay not set.
TEST_F(ComponentWeights, ResultCopiesAndReport) {
  INIRES(s, &host.networkRef, &host.unitRef);
  unit("AEL");
  s.msv.W(1) = 2573.28f;  // bundle slots as the bundle weight left them
  s.msv.W(3) = 321.41f;
  weigh();
  const auto& RES = s.res.RES;
  EXPECT_EQ(RES(213), 2573.28f);
  EXPECT_EQ(RES(214), UNSET);
  EXPECT_EQ(RES(215), 321.41f);
  EXPECT_EQ(RES(220), W(8));
  EXPECT_EQ(RES(230), UNSET) << "no split-ring head";
  EXPECT_EQ(RES(241), W(29));
  EXPECT_EQ(RES(242), UNSET);

  const std::string rule = " " + std::string(79, '-');
  const Lines expected = {
      "",
      rule,
      " COMPONENT WEIGHTS",
      "",
      " TUBES.........................      2573. lb",
      " TUBESHEETS....................       321. lb",
      " FRNT COVER (OR 2X1 HEAD)......       321. lb",
      " FLNG#1........................       343. lb",
      " FLNG#2 + FLNG#3...............       685. lb",
      " CHAN CYL (+ CONE OR MITER)....       174. lb",
      " CHAN INLET  NOZZLES (+ ELBOWS)        60. lb",
      " CHAN OUTLET NOZZLES (+   \"   )        60. lb",
      " REAR COVER (OR 2X1 HEAD)......       267. lb",
      " FLNG#6........................       300. lb",
      " FLNG#4 + FLNG#5...............       985. lb",
      " CHAN CYL (+ CONE OR MITER)....       131. lb",
      " SHELL CYLINDER................      1220. lb",
      " SUPPORTS......................        82. lb",
      " SHELL INLET  NOZZLES..........        60. lb",
      " SHELL OUTLET NOZZLES..........        60. lb",
      " WATER WEIGHT..................      3267. lb",
      "",
      " NOTICE:",
      " Components weights do not include the 15% allowance for weld metal",
      " and miscellaneous attachments.",
  };
  EXPECT_EQ(host.report(), expected);
}

TEST_F(ComponentWeights, ReportUnitInMetricRun) {
  unit("AEL", 1);
  weigh();
  const Lines report = host.report();
  ASSERT_GE(report.size(), 5u);
  EXPECT_EQ(report[4], " FRNT COVER (OR 2X1 HEAD)......       146. kg");  // 145.64 kg
}

}  // namespace
}  // namespace dorvane
