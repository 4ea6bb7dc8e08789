// The length chain L, the position chain C and the segment chain D from the
// front cover to the rear head, for every TEMA type the layout supports, on
// the base unit of layout_fixture.hpp (24 in shell, 192 in tubes, 6 in
// nozzles at 6.5 in from a bolted girth flange).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "layout_fixture.hpp"

namespace dorvane {
namespace {

using testing::LayoutUnit;

// Lengths worked by hand are multiples of 1/64 in and come out exactly in
// 4-byte reals; the tolerance only covers the cone length of a kettle.
constexpr float kTol = 1.0E-4f;

struct ChainCase {
  const char* what;
  const char* tema;
  std::vector<int> welded;  // girth flanges absent in this construction
  int32_t NTP;              // one pass puts a tube nozzle on the rear channel
  int32_t IRSNOZ;
  float F2F, ETL;
  float L[6];  // L(1)..L(6)
  float D[4];  // D(1)..D(4)
  float C1, C2;
  bool kettleCone;  // D(5) is the cone length, D(2) of "KT" shortened by it
};

// How the figures were worked (inches; K = constants 2, 1/4, 5/16, 1 1/4, 1/8):
//
// AES: floating-head bolting C(14) = max(2.5 x 0.75, 2) + 1.25 = 3.25; shell
//   D(1) = 192 - 0.25 - (1.5 - 0.3125) - 4 - 4 - 3.25 - 1.5 = 177.8125;
//   F2F = 191.75, ETL = 188.75. Nozzles 6.5 and 6.5: 164.8125 between them,
//   down to 164, the 0.8125 goes to C(2) = 7.3125 = D(3). Front: flat cover
//   1.5 - 0.3125 + 6.5 + 4 = 11.6875 up to L(1) = 12; channel flange 4 + 6.5
//   + removable tubesheet part (1.5 - 0.625) + flange 4 + C(1) 6.5 = 21.875 up
//   to L(2) = 22. Rear: shell cover on the 30 in bonnet 7.5 + 2 + 0.5 = 10 =
//   L(6); C(18) = 0.125 + 3.25 + 1.5 + (4 - 0.3125) + 4 = 12.5625 (split ring
//   C(15) = 8.5625 clears 6); L(4) = 7.3125 + (4 - 0.125) + 12.5625 = 23.75.
// AET: C(14) = 2; D(1) = 179.0625; 166.0625 down to 166, C(2) = 6.5625;
//   cover on the shell 8.5 = L(6); C(18) = 11.3125;
//   L(4) = 6.5625 + 3.875 + 11.3125 = 21.75.
// AEU: U-bends C(18) = 2, C(19) = 12 - 1 = 11; D(1) = 192 - 0.125 + 2 + 11 -
//   1.5 - 4 + 0.3125 = 199.6875; F2F = 191.875, ETL = 190.375. Rear nozzle
//   over the bends 3.3125 + 4 + 2 + 11 = 20.3125; 172.875 down to 172, C(2) =
//   21.1875. Rear: L(4) = D(3) + 0 + 0 = 21.1875 up to 22, the 0.8125 goes to
//   D(1) = 200.5, D(3) = 22, C(18) and C(2) = 22. L(6) = 8.5.
// Fixed tubesheets (BEM, AEL, AEN, NEN) are single-pass: the rear channel
//   nozzle is placed like the front one.
// BEM (flanges 1, 3, 4, 6 welded): D(1) = 192 - 0.25 - 3 = 188.75; shell
//   nozzles 7.25 (bolting of flanges 2 and 5 across the tubesheets); 174.25
//   down to 174, C(2) = 7.5. Front: bonnet 8.5 + weld clearance 6.3125 =
//   14.8125 up to 15; 4 + 6.5 + (1.5 - 0.3125) + 7.25 = 18.9375 up to 19.
//   Rear: bonnet 8.5 + 6.3125 up to L(6) = 15; last length 7.5 + 1.1875 +
//   (6.5 + 4) = 19.1875 up to 20.
// AEL (3, 4 welded): as BEM at the shell; flat covers: L(1) = L(6) = 12,
//   L(2) = 19, L(4) = 20.
// AEN (3, 4, 5 welded): rear nozzle 6.3125 (nothing bolted across): 175.1875
//   down to 175, C(2) = 6.5. Rear: integral cover counts the whole tubesheet
//   1.5: 6.5 + 1.5 + 6.3125 = 14.3125 up to L(4) = 15.
// CEU (2 welded): shell as AEU; front channel nozzle from the welded
//   tubesheet joint 7.25 (bolting of flange 3 across); tubesheet part of a
//   front C is 1.5 - 0.3125: 7.25 + 1.1875 + 4 + 6.5 = 18.9375 up to 19.
// NEN (2, 3, 4, 5 welded): all shell and tubesheet-side nozzle distances are
//   the weld clearance 6.3125. Shell 188.75 - 12.625 = 176.125 down to 176,
//   C(2) = 6.4375. Front: 6.3125 + 1.5 (whole tubesheet) + 6.3125 = 14.125
//   up to 15. Rear: 6.4375 + 1.5 + 6.3125 = 14.25 up to 15.
// AKT: starting room C(12) = 4, C(13) = 3.6875; D(1) = 192 - 0.25 - 1.5 - 4 +
//   0.3125 + 4 + 3.6875 = 194.25. Kettle cover on 40 in: 10 + 2 + 0.5 = 12.5
//   = L(5). L(3) = 188.75/2 - 6.5 - 4 + 0.3125 = 84.1875, down to 84; L(4) =
//   194.25 - 84.1875 - 6.5 + 0.1875 = 103.75 up to 104: D(1) = 194.5. D(2) is
//   84 less the cone 8 / tan(0.5236).
// AKU: C(18) = 3, C(19) = 11; D(1) = 200.6875; L(3) = 190.375/2 - 6.5 - 4 +
//   0.3125 = 85; L(4) = 109.1875 up to 110: D(1) = 201.5.
// AEU with the rear shell nozzle beyond the bundle: C(18) = 3.3125 + 1.5;
//   D(1) = 192 - 0.125 - 1.5 - 4 + 0.3125 + 4.8125 + 11 + 6.5 = 209;
//   L(3) = 209 - 13 = 196; L(4) = 6.5 + cover 8.5 = 15. No rear routine runs.
// AJT: both end nozzles 6.5; 166.0625 down to 166 (even): halves of 83 and
//   each end nozzle 6.5 + 0.03125. L(5) = 6.53125 + 3.875 + 11.3125.
// AHT: C(1) = 188.75/4 - 4 + 0.3125 = 43.5; C(2) = 47.1875 - 4 - 2 = 41.1875
//   (the 7.3125 the nozzle needs is less); 94.375 up to 95, each nozzle
//   0.3125 nearer the flanges. L(2) = 10.5 + 4.875 + 43.1875 = 58.5625 up to 59.
// AGT, AXT: C(1) = 94.375 - 4 + 0.3125 = 90.6875, D(2) = 88.375;
//   L(2) = 15.375 + 90.6875 up to 107; L(3) = 88.375 + 15.1875, not rounded.
// AFT: C(1) = 6.5, D(2) = 172.5625; L(3) = 172.5625 + 15.1875 = 187.75.
TEST(LayoutChain, EveryTemaTypeAgainstHandFigures) {
  const ChainCase cases[] = {
      {"AES", "AES", {}, 2, 0, 191.75f, 188.75f, {12, 22, 164, 23.75f, 0, 10}, {177.8125f, 164, 7.3125f, 0}, 6.5f,
       7.3125f, false},
      {"AET", "AET", {}, 2, 0, 191.75f, 188.75f, {12, 22, 166, 21.75f, 0, 8.5f}, {179.0625f, 166, 6.5625f, 0}, 6.5f,
       6.5625f, false},
      {"AEU", "AEU", {}, 2, 0, 191.875f, 190.375f, {12, 22, 172, 22, 0, 8.5f}, {200.5f, 172, 22, 0}, 6.5f, 22, false},
      {"BEM", "BEM", {1, 3, 4, 6}, 1, 0, 191.75f, 188.75f, {15, 19, 174, 20, 0, 15}, {188.75f, 174, 7.5f, 0}, 7.25f,
       7.5f, false},
      {"AEL", "AEL", {3, 4}, 1, 0, 191.75f, 188.75f, {12, 19, 174, 20, 0, 12}, {188.75f, 174, 7.5f, 0}, 7.25f, 7.5f,
       false},
      {"AEN", "AEN", {3, 4, 5}, 1, 0, 191.75f, 188.75f, {12, 19, 175, 15, 0, 12}, {188.75f, 175, 6.5f, 0}, 7.25f,
       6.5f, false},
      {"CEU", "CEU", {2}, 2, 0, 191.875f, 190.375f, {12, 19, 172, 22, 0, 8.5f}, {200.5f, 172, 22, 0}, 6.5f, 22, false},
      {"NEN", "NEN", {2, 3, 4, 5}, 1, 0, 191.75f, 188.75f, {12, 15, 176, 15, 0, 12}, {188.75f, 176, 6.4375f, 0},
       6.3125f, 6.4375f, false},
      {"AKT", "AKT", {}, 2, 0, 191.75f, 188.75f, {12, 22, 84, 104, 12.5f, 0}, {194.5f, 84, 104, 0}, 6.5f, 0, true},
      {"AKU", "AKU", {}, 2, 0, 191.875f, 190.375f, {12, 22, 85, 110, 12.5f, 0}, {201.5f, 85, 110, 0}, 6.5f, 0, true},
      {"AEU, rear shell nozzle beyond the bundle", "AEU", {}, 2, 1, 191.875f, 190.375f, {12, 22, 196, 15, 0, 0},
       {209, 0, 0, 0}, 6.5f, 6.5f, false},
      {"AJT", "AJT", {}, 2, 0, 191.75f, 188.75f, {12, 22, 83, 83, 21.71875f, 8.5f}, {179.0625f, 83, 83, 6.53125f},
       6.53125f, 6.53125f, false},
      {"AHT", "AHT", {}, 2, 0, 191.75f, 188.75f, {12, 59, 95, 56.0625f, 0, 8.5f}, {179.0625f, 95, 40.875f, 0},
       43.1875f, 40.875f, false},
      {"AGT", "AGT", {}, 2, 0, 191.75f, 188.75f, {12, 107, 103.5625f, 0, 0, 8.5f}, {179.0625f, 88.375f, 0, 0},
       90.6875f, 0, false},
      {"AFT", "AFT", {}, 2, 0, 191.75f, 188.75f, {12, 22, 187.75f, 0, 0, 8.5f}, {179.0625f, 172.5625f, 0, 0}, 6.5f, 0,
       false},
      {"AXT", "AXT", {}, 2, 0, 191.75f, 188.75f, {12, 107, 103.5625f, 0, 0, 8.5f}, {179.0625f, 88.375f, 0, 0},
       90.6875f, 0, false},
  };
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.what);
    LayoutUnit u(c.tema);
    for (int k : c.welded) u.flange(k, 0.0f, 0.0f, 0.0f);
    u.s.inp.NTP = c.NTP;
    u.s.inp.IRSNOZ = c.IRSNOZ;
    u.layOut();

    EXPECT_EQ(u.ISEV, kIsevOk);
    EXPECT_TRUE(u.messages().empty());
    EXPECT_NEAR(u.rv.F2F, c.F2F, kTol);
    EXPECT_NEAR(u.rv.ETL, c.ETL, kTol);
    for (int i = 1; i <= 6; ++i) EXPECT_NEAR(u.L(i), c.L[i - 1], kTol) << "L(" << i << ")";
    float cone = 0.0f;
    if (c.kettleCone) {
      cone = 8.0f / std::tan(0.5236f);
      EXPECT_NEAR(u.D(5), cone, kTol);
      EXPECT_EQ(u.C(4), 8.0f);
    }
    const bool KT = std::string(c.tema) == "AKT";
    EXPECT_NEAR(u.D(1), c.D[0], kTol) << "D(1)";
    EXPECT_NEAR(u.D(2), KT ? c.D[1] - cone : c.D[1], kTol) << "D(2)";
    EXPECT_NEAR(u.D(3), c.D[2], kTol) << "D(3)";
    EXPECT_NEAR(u.D(4), c.D[3], kTol) << "D(4)";
    EXPECT_NEAR(u.C(1), c.C1, kTol);
    EXPECT_NEAR(u.C(2), c.C2, kTol);
  }
}

// Properties every layout keeps, whatever the type: the nozzle-to-nozzle
// lengths that go on the drawing are whole inches, and the front channel
// chain adds up: L(1) is cover depth + D(7) + flange 1 and L(2) is C(8) +
// tubesheet part + C(1) with the rounding slack inside D(7) and D(8).
TEST(LayoutChain, FrontChainIsWholeInchesAndCloses) {
  for (const char* tema : {"AES", "BEM", "CEU", "NEN", "AKT", "AHT"}) {
    SCOPED_TRACE(tema);
    LayoutUnit u(tema);
    u.layOut();
    EXPECT_EQ(u.L(1), std::round(u.L(1)));
    EXPECT_EQ(u.L(2), std::round(u.L(2)));
    EXPECT_NEAR(u.L(1), u.C(5) + u.D(7) + u.s.inp.FLNG(1, 2), kTol);
    EXPECT_NEAR(u.C(6), u.D(7) + u.s.inp.FLNG(1, 2), kTol);
    EXPECT_NEAR(u.C(8), u.D(8) + u.s.inp.FLNG(2, 2), kTol);
    const float tubesheetPart = u.s.msv.RBC == 1 ? u.C(9) : u.C(7);
    EXPECT_NEAR(u.L(2), u.C(8) + tubesheetPart + u.C(1), kTol);
  }
}

// The same unit in millimetres: with flat covers at both ends (no head plate
// from the metric plate series) every length is the inch figure times 25.4,
// so every metric constant of the layout is the inch constant in millimetres.
TEST(LayoutChain, MetricRunIsTheInchLayoutInMillimetres) {
  for (const char* tema : {"AEL", "AJL", "AHL"}) {
    SCOPED_TRACE(tema);
    LayoutUnit inch(tema);
    inch.weld({3, 4});
    inch.layOut();
    LayoutUnit metric(tema, 1);
    metric.weld({3, 4});
    metric.layOut();
    EXPECT_EQ(metric.ISEV, kIsevOk);
    EXPECT_NEAR(metric.rv.F2F, inch.rv.F2F * 25.4f, 1.0E-3f);
    EXPECT_NEAR(metric.rv.ETL, inch.rv.ETL * 25.4f, 1.0E-3f);
    for (int i = 1; i <= 8; ++i) EXPECT_NEAR(metric.L(i), inch.L(i) * 25.4f, 1.0E-3f) << "L(" << i << ")";
    for (int i = 1; i <= 20; ++i) {
      EXPECT_NEAR(metric.C(i), inch.C(i) * 25.4f, 1.0E-3f) << "C(" << i << ")";
      EXPECT_NEAR(metric.D(i), inch.D(i) * 25.4f, 1.0E-3f) << "D(" << i << ")";
    }
  }
}

// ---------------------------------------------------------------------------
// LENCHK: the lengths of a finished layout, set by hand on the base unit
// (inch figures, times 25.4 in a metric run). A sound AES: elevation view
// 12, 22, 164, 24 with an overall length of 240; saddles 60 from the
// channel nozzle and 120 apart; bundle pulled 200; shell cylinder 177.8125
// with segments 164 and 7.3125. Kettles: cylinder 150 with a cone of 100
// and 4 of straight cone end C(3).

struct LengthCase {
  const char* what;
  const char* tema;
  int32_t UC;
  bool vertical;
  void (*change)(CALCOM& c, float u);  // u: one inch in the run's units
  std::string error;  // the 15055 text after "... is too short for the layout: the "; empty: no error
};

void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.what; }

class LengthCheck : public ::testing::TestWithParam<LengthCase> {};

TEST_P(LengthCheck, RefusesOnlyWhatCannotBeBuilt) {
  const LengthCase& c = GetParam();
  LayoutUnit u(c.tema, c.UC);
  const float k = u.unit;
  CALCOM& cal = u.s.cal;
  const float dims[6] = {12, 22, 164, 24, 0, 240};
  for (int i = 1; i <= 6; ++i) cal.DIM(i) = dims[i - 1] * k;
  cal.CALCL = 0.0f;
  cal.SUPP(1) = 60 * k;
  cal.SUPP(2) = 120 * k;
  u.s.msv.BUNDL = 200 * k;
  u.s.msv.VERT = c.vertical;
  cal.D(1) = 177.8125f * k;
  cal.D(2) = 164 * k;
  cal.D(3) = 7.3125f * k;
  if (u.s.dflt.TSHELL == "K") {
    cal.D(1) = 150 * k;
    cal.D(5) = 100 * k;
    cal.C(3) = 4 * k;
  }
  c.change(cal, k);

  LENCHK(u.s, u.ISEV);
  if (c.error.empty()) {
    EXPECT_EQ(u.ISEV, kIsevOk);
    EXPECT_TRUE(u.messages().empty());
    EXPECT_TRUE(u.report().empty());
    return;
  }
  const std::string tubes = c.UC == 1 ? "4876.8 mm" : "192 in";
  EXPECT_EQ(u.ISEV, kIsevFatal);
  ASSERT_EQ(u.messages().size(), 1u);
  EXPECT_EQ(u.messages()[0].number, 15055);
  EXPECT_EQ(u.messages()[0].severity, 1);
  EXPECT_EQ(u.messages()[0].text,
            "Dorvane error: The straight tube length of " + tubes + " is too short for the layout: the " + c.error);
  ASSERT_FALSE(u.report().empty());
  EXPECT_NE(u.report().back().find("EXECUTION TERMINATED"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    FinishedLayouts, LengthCheck,
    ::testing::Values(
        LengthCase{"SoundUnit", "AES", 0, false, [](CALCOM&, float) {}, ""},
        // Each dimension is rounded up like the overall length, so a
        // dimension may reach it but never pass it.
        LengthCase{"DimensionAsLongAsTheUnit", "AES", 0, false, [](CALCOM& c, float u) { c.DIM(3) = 240 * u; }, ""},
        LengthCase{"DimensionLongerThanTheUnit", "AES", 0, false, [](CALCOM& c, float u) { c.DIM(2) = 241 * u; },
                   "second nozzle dimension of the elevation view comes out at 241 in, longer than the overall "
                   "length of 240 in."},
        LengthCase{"MetricDimensionLongerThanTheUnit", "AES", 1, false,
                   [](CALCOM& c, float) {
                     c.DIM(6) = 6985.0f;
                     c.DIM(1) = 7700.0f;
                   },
                   "first nozzle dimension of the elevation view comes out at 7700 mm, longer than the overall "
                   "length of 6985 mm."},
        LengthCase{"SaddlesFartherApartThanTheUnitIsLong", "AES", 0, false,
                   [](CALCOM& c, float u) { c.SUPP(2) = 250 * u; },
                   "distance between supports comes out at 250 in, longer than the overall length of 240 in."},
        LengthCase{"FrontSaddleBeyondTheUnit", "AES", 0, false, [](CALCOM& c, float u) { c.SUPP(1) = 241 * u; },
                   "distance from the front channel nozzle to the front saddle comes out at 241 in, longer than "
                   "the overall length of 240 in."},
        // A vertical unit's SUPP(1) is the saddle table's figure, no
        // position: lugs hang on the shell wherever it is.
        LengthCase{"LugsHaveNoPosition", "AES", 0, true,
                   [](CALCOM& c, float u) {
                     c.SUPP(1) = 300 * u;
                     c.SUPP(2) = 0.0f;
                   },
                   ""},
        // Segments: down to -1/32 in (-0.5 mm) is the rounding slack of the
        // whole-inch nozzle distances; beyond it the run stops.
        LengthCase{"SegmentAtTheTolerance", "AES", 0, false, [](CALCOM& c, float) { c.D(2) = -0.03125f; }, ""},
        LengthCase{"SegmentBeyondTheTolerance", "AES", 0, false, [](CALCOM& c, float) { c.D(2) = -0.0313f; },
                   "shell segment D(2) comes out at -0.0313 in."},
        LengthCase{"ShellCylinderBackwards", "AGT", 0, true, [](CALCOM& c, float) { c.D(1) = -5.125f; },
                   "shell segment D(1) comes out at -5.125 in."},
        LengthCase{"MetricSegmentAtTheTolerance", "AES", 1, false, [](CALCOM& c, float) { c.D(3) = -0.5f; }, ""},
        LengthCase{"MetricSegmentBeyondTheTolerance", "AES", 1, false, [](CALCOM& c, float) { c.D(3) = -0.51f; },
                   "shell segment D(3) comes out at -0.51 mm."},
        LengthCase{"KettleSegmentBackwards", "AKL", 0, false, [](CALCOM& c, float) { c.D(6) = -74.02117f; },
                   "shell segment D(6) comes out at -74.02117 in."},
        // The kettle shell at full diameter, as the shell weight takes it:
        // over the bundle (KT, KU) D(1) less one cone, 150 - 160 = -10;
        // other kettles less a cone and its straight end at each end,
        // 150 - 2 x (4 + 100) = -58.
        LengthCase{"KettleConeLongerThanTheShell", "AKU", 0, false, [](CALCOM& c, float u) { c.D(5) = 160 * u; },
                   "length of the kettle shell at its full diameter comes out at -10 in."},
        LengthCase{"KettleConeJustInsideTheShell", "AKU", 0, false,
                   [](CALCOM& c, float u) { c.D(5) = 150 * u + 0.015625f; }, ""},
        LengthCase{"FixedKettleConesLongerThanTheShell", "AKL", 0, false, [](CALCOM&, float) {},
                   "length of the kettle shell at its full diameter comes out at -58 in."},
        LengthCase{"MetricKettleConeLongerThanTheShell", "AKT", 1, false,
                   [](CALCOM& c, float u) { c.D(5) = 160 * u; },
                   "length of the kettle shell at its full diameter comes out at -254 mm."}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace dorvane
