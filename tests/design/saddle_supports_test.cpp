#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;
const std::string kStars = " " + std::string(79, '*');

// A horizontal E shell set up by hand as the main sequence leaves it before
// the saddles. Inch figures (scaled by 25.4 in a metric run):
//   shell 24 inside with a 0.5 wall: SOD 25;
//   length chain L(7) 200 with L(1) 20, saddle spacing from the defaults
//   120.3: SUPP(1) = 100 - 20 - 60.15 = 19.85, rounded to 20, and the
//   spacing up to 121;
//   channel nozzle projection 30: shell centre line to saddle bottom 29.75.
class SaddleSupports : public ::testing::Test {
 protected:
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;
  int32_t ISEV = kIsevOk;

  void SetUp() override { host.openReport(); }

  void unit(int32_t UC, int32_t RBC, float BWT) {
    const float u = UC == 1 ? 25.4f : 1.0f;
    s.msv.UC = UC;
    s.msv.RBC = RBC;
    s.dflt.TSHELL = "E";
    s.inp.DINS(2) = 24.0f * u;
    s.inp.TRPT(6) = 0.5f * u;
    s.inp.NSTAK = 1;
    s.inp.SDT = 650.0f;
    s.cal.L(1) = 20.0f * u;
    s.cal.L(7) = 200.0f * u;
    s.cal.SUPP(2) = 120.3f * u;
    s.prj.CPROJ = 30.0f * u;
    s.prj.BWT = BWT;
  }

  const Array1<float, 15>& SUPP() const { return s.cal.SUPP; }
};

// The saddle bolt table by the weight of a removable bundle. The plate is
// the same in every row: length 0.866 x 25 = 21.65 up to 22.0, width 6,
// thickness 1/2 (SOD up to 35), bolt-to-bolt 22 - 4 = 18 (SOD 24 to 35).
TEST_F(SaddleSupports, BoltRowsByBundleWeight) {
  struct Case {
    float weight;
    float bolts;
    float bolt;
    float slotWidth;  // bolt + 3/16, above 1 in bolt + 5/16
    float clearance;
  };
  const Case cases[] = {
      {3800.0f, 2, 0.75f, 0.9375f, 1.383f},   // exactly the first row's limit
      {3800.5f, 2, 1.0f, 1.1875f, 1.796f},    // just above it: row 2
      {10000.0f, 2, 1.25f, 1.5625f, 2.209f},  // row 3
      {27000.0f, 2, 2.0f, 2.3125f, 3.449f},   // last two-bolt row
      {27001.0f, 4, 1.5f, 1.8125f, 2.622f},   // first four-bolt row
      {84400.0f, 4, 2.5f, 2.8125f, 4.275f},   // the table's limit: no warning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weight);
    s.cal.SUPP.fill(0.0f);
    unit(0, 1, c.weight);
    SUPPRT(s, rv, ISEV);
    const auto& P = SUPP();
    EXPECT_EQ(P(1), 20.0f);
    EXPECT_EQ(P(2), 121.0f);
    EXPECT_EQ(P(3), 6.0f);
    EXPECT_EQ(P(4), 3.0f);
    EXPECT_EQ(P(8), 29.75f);
    EXPECT_EQ(P(9), 0.5f);
    EXPECT_EQ(P(10), c.bolts);
    EXPECT_FLOAT_EQ(P(11), c.slotWidth);
    EXPECT_EQ(P(12), 2.0f * c.bolt);
    EXPECT_EQ(P(13), c.bolts);
    EXPECT_FLOAT_EQ(P(14), c.slotWidth);
    EXPECT_EQ(P(15), c.bolt);
    EXPECT_FLOAT_EQ(rv.BCLR, c.clearance);
    if (c.bolts == 4) {
      // Inner and outer bolt-to-bolt distances; the plate length stays.
      EXPECT_EQ(P(5), 9.0f);
      EXPECT_EQ(P(6), 18.0f);
      EXPECT_EQ(P(7), 22.0f);
    } else {
      EXPECT_EQ(P(5), 18.0f);
      EXPECT_EQ(P(6), 22.0f) << "two bolts: the plate length moves to SUPP(6)";
      EXPECT_EQ(P(7), 0.0f);
    }
  }
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_TRUE(host.report().empty());
}

// Above 84,400 lb the last row is used and the designer is warned; no host
// message is posted.
TEST_F(SaddleSupports, BundleAboveTableIsWarned) {
  unit(0, 1, 90000.0f);
  SUPPRT(s, rv, ISEV);
  const Lines expected = {
      "",
      kStars,
      " WARNING: CALCULATED BUNDLE WEIGHT EXCEEDS MAXIMUM",
      " -------  CALCULATED =  90000.  MAXIMUM =  84400.",
      "          PLEASE CHECK SUPPORT DATA MANUALLY",
      kStars,
      "",
  };
  EXPECT_EQ(host.report(), expected);
  EXPECT_TRUE(host.unit.messageList().entries().empty());
  EXPECT_EQ(ISEV, kIsevWarning);
  EXPECT_EQ(SUPP()(10), 4.0f);
  EXPECT_EQ(SUPP()(15), 2.5f);

  // A fatal status is never lowered.
  s.cal.SUPP(2) = 120.3f;
  ISEV = kIsevFatal;
  SUPPRT(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevFatal);
}

// A fixed bundle, or one whose weight is not known, never consults the
// table: two bolts sized by the shell (1 in above 24 in SOD), and the bolt
// clearance of the first row.
TEST_F(SaddleSupports, FixedOrWeightlessBundleTakesShellBolts) {
  for (const auto& [RBC, BWT] : {std::pair{0, 90000.0f}, std::pair{1, 0.0f}}) {
    SCOPED_TRACE(RBC);
    s.cal.SUPP.fill(0.0f);
    unit(0, RBC, BWT);
    ISEV = kIsevOk;
    SUPPRT(s, rv, ISEV);
    EXPECT_EQ(ISEV, kIsevOk);
    EXPECT_EQ(SUPP()(10), 2.0f);
    EXPECT_EQ(SUPP()(15), 1.0f);
    EXPECT_EQ(SUPP()(11), 1.1875f);
    EXPECT_EQ(SUPP()(14), 1.1875f);
    EXPECT_EQ(SUPP()(12), 2.0f);
    EXPECT_EQ(SUPP()(6), 22.0f);
    EXPECT_FLOAT_EQ(rv.BCLR, 1.383f);
  }
  EXPECT_TRUE(host.report().empty());

  // A shell of 24 in outside diameter or less takes 3/4 in bolts.
  s.inp.DINS(2) = 23.0f;
  SUPPRT(s, rv, ISEV);
  EXPECT_EQ(SUPP()(15), 0.75f);
  EXPECT_EQ(SUPP()(11), 0.9375f);
  EXPECT_EQ(SUPP()(5), 18.0f) << "plate 0.866 x 24 = 20.8 up to 21.0, less 3";
}

// Metric run: a bundle of 2000 kg looks up 4410 lb (row 2, 1 in bolts);
// 25.4 mm becomes the standard 30 mm bolt, its hole 30 + 7.9375 goes up to
// 38, and the clearance 1.796 in = 45.62 mm up to 46. The geometry is the
// inch unit in millimetres: SOD 635; plate 0.866 x 635 = 549.9 up to the
// half inch 558.8, then 559; width 152.4 -> 153 and half of it 76.2 -> 77;
// bolts 558.8 - 101.6 = 457.2 -> 458; thickness 12.7 -> the 13 mm plate;
// position 5080/2 - 508 - 3055.62/2 = 504.19 -> 505 (nearest 5 mm),
// spacing 3055.62 up to 3060.
TEST_F(SaddleSupports, MetricBoltsAndHoles) {
  unit(1, 1, 2000.0f);
  s.msv.DBGS = true;
  SUPPRT(s, rv, ISEV);
  const auto& P = SUPP();
  EXPECT_EQ(P(1), 505.0f);
  EXPECT_EQ(P(2), 3060.0f);
  EXPECT_EQ(P(3), 153.0f);
  EXPECT_EQ(P(4), 77.0f);
  EXPECT_EQ(P(5), 458.0f);
  EXPECT_EQ(P(6), 559.0f);
  EXPECT_EQ(P(7), 0.0f);
  EXPECT_EQ(P(8), 756.0f) << "762 - 6.35 up to the whole millimetre";
  EXPECT_EQ(P(9), 13.0f);
  EXPECT_EQ(P(10), 2.0f);
  EXPECT_EQ(P(11), 38.0f);
  EXPECT_EQ(P(12), 60.0f);
  EXPECT_EQ(P(13), 2.0f);
  EXPECT_EQ(P(14), 38.0f);
  EXPECT_EQ(P(15), 30.0f);
  EXPECT_EQ(rv.BCLR, 46.0f);

  // The debug report: the lookup, and the slot, hole and bolt figures
  // before their rounding to whole millimetres.
  const Lines expected = {
      kStars,
      " DEBUG OUTPUT FROM SUPPRT",
      kStars,
      " UC= 1  T2= E  BWT=  2000.",
      " SDT=  650.  RBC= 1",
      "",
      " METRIC TABLE LOOKUP FOR BOLT SIZE",
      " CALCULATED BOLT SIZE:    25.4000",
      " STANDARD METRIC SIZE:    30.0000",
      "",
      " RESULTS:",
      " SUPP(1)=   505.  SUPP(2)=  3060.",
      " SUPP(3)=  153.0  SUPP(4)=   77.0",
      " BLT-BLT DIST.= 458.0  BASE PLT WIDTH= 559.0",
      " # SLOTS=   2.0  WIDTH SLOTS=  37.9",
      " LENGTH SLOTS=  60.0  # HOLES=   2.0  HOLE DIA= 37.94",
      " BOLT SIZE= 30.00",
      kStars,
  };
  EXPECT_EQ(host.report(), expected);
}

// The debug results of four bolts per saddle: inner and outer bolt
// distances and the plate length on a line of its own.
TEST_F(SaddleSupports, FourBoltDebugResults) {
  unit(0, 1, 27001.0f);
  s.msv.DBGS = true;
  SUPPRT(s, rv, ISEV);
  const Lines r = host.report();
  const Lines expected = {
      " UC= 0  T2= E  BWT= 27001.",
      " SDT=  650.  RBC= 1",
      " RESULTS:",
      " SUPP(1)=    20.  SUPP(2)=   121.",
      " SUPP(3)=    6.0  SUPP(4)=    3.0",
      " INNER BLT-BLT=   9.0  OUTER BLT-BLT=  18.0",
      " BASE PLT WIDTH=  22.0",
      " # SLOTS=   4.0  WIDTH SLOTS=   1.8",
      " LENGTH SLOTS=   3.0  # HOLES=   4.0  HOLE DIA=  1.81",
      " BOLT SIZE=  1.50",
      kStars,
  };
  ASSERT_EQ(r.size(), 14u);
  EXPECT_EQ(Lines(r.begin() + 3, r.end()), expected);
}

// Metric fixed bundle: 30 mm bolts above 24 in SOD, hole 30 + 4.7625 up to
// 35; 20 mm bolts below.
TEST_F(SaddleSupports, MetricShellBolts) {
  unit(1, 0, 0.0f);
  SUPPRT(s, rv, ISEV);
  EXPECT_EQ(SUPP()(15), 30.0f);
  EXPECT_EQ(SUPP()(14), 35.0f);
  EXPECT_EQ(SUPP()(11), 35.0f);
  EXPECT_EQ(SUPP()(12), 60.0f);
  EXPECT_EQ(rv.BCLR, 36.0f) << "1.383 in = 35.13 mm up to 36";

  s.inp.DINS(2) = 550.0f;  // SOD 575.4 mm, below 24 in
  SUPPRT(s, rv, ISEV);
  EXPECT_EQ(SUPP()(15), 20.0f);
  EXPECT_EQ(SUPP()(14), 25.0f) << "20 + 4.7625 up to 25";
}

// A stack of large shells: the plate spans the diameter with room for the
// bolts, 8 in wide above 72 in SOD.
TEST_F(SaddleSupports, StackedShells) {
  struct Case {
    float DINS2;
    float length;  // SOD + 5 (+ 0.75 above 72), up to the half inch
    float width;
    float boltToBolt;  // less 10, or 12 above 72 in
    float thickness;
  };
  const Case cases[] = {
      {79.0f, 86.0f, 8.0f, 74.0f, 1.0f},   // SOD 80: 85.75 -> 86
      {49.0f, 55.0f, 6.0f, 45.0f, 0.75f},  // SOD 50
      {30.0f, 27.0f, 6.0f, 23.0f, 0.5f},   // SOD 31 is not above 36: 0.866 x 31 = 26.85 -> 27, less 4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.DINS2);
    s.cal.SUPP.fill(0.0f);
    unit(0, 0, 0.0f);
    s.inp.NSTAK = 2;
    s.inp.DINS(2) = c.DINS2;
    SUPPRT(s, rv, ISEV);
    EXPECT_EQ(SUPP()(3), c.width);
    EXPECT_EQ(SUPP()(4), 0.5f * c.width);
    EXPECT_EQ(SUPP()(6), c.length) << "two bolts: plate length in SUPP(6)";
    EXPECT_EQ(SUPP()(7), 0.0f);
    EXPECT_EQ(SUPP()(5), c.boltToBolt);
    EXPECT_EQ(SUPP()(9), c.thickness);
  }
}

// A kettle stands on its large shell and its shell nozzle projection.
TEST_F(SaddleSupports, KettleUsesKettleShell) {
  unit(0, 0, 0.0f);
  s.dflt.TSHELL = "K";
  s.inp.DINS(5) = 41.0f;  // SOD 42
  s.prj.SPROJ = 40.0f;
  SUPPRT(s, rv, ISEV);
  EXPECT_EQ(SUPP()(6), 36.5f) << "0.866 x 42 = 36.37 up to the half inch";
  EXPECT_EQ(SUPP()(8), 39.75f);
  EXPECT_EQ(SUPP()(9), 0.75f);
  EXPECT_EQ(SUPP()(5), 30.5f);
}

// The slot takes the bolt and the shell's growth between the saddles, in
// steps of 1/4 in; the plate holds the slot with its clearances. Bolt 2 in,
// slot 4, plate 1 in thick and 12 wide, clearance 3.449, spacing 240 in.
TEST_F(SaddleSupports, SlotLengthByDesignTemperature) {
  struct Case {
    float SDT;
    float slot;
    float width;
  };
  const Case cases[] = {
      // No growth: 2 x 1 + 1/4 = 2.25 stays below the 4 in slot.
      {70.0f, 4.0f, 12.0f},
      // ALPHA 7.3E-6, growth 7.3E-6 x 580 x 240 = 1.016: 2 x 2.016 + 0.25
      // = 4.28 -> 4.5; plate 2 x (0.5 x 7.949 + 1.5) = 10.95 stays at 12.
      {650.0f, 4.5f, 12.0f},
      // ALPHA 7.8E-6, growth 1.554: 5.36 -> 5.5; plate 2 x (0.5 x 8.949 +
      // 1.5) = 11.95 to the nearest inch, 12.
      {900.0f, 5.5f, 12.0f},
      // ALPHA 8.2E-6, growth 8.2E-6 x 1030 x 240 = 2.027: 6.30 -> 6.5;
      // plate 12.949 -> 13.
      {1100.0f, 6.5f, 13.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.SDT);
    s.msv.UC = 0;
    s.inp.SDT = c.SDT;
    s.cal.SUPP.fill(0.0f);
    s.cal.SUPP(2) = 240.0f;
    s.cal.SUPP(3) = 12.0f;
    s.cal.SUPP(9) = 1.0f;
    s.cal.SUPP(12) = 4.0f;
    s.cal.SUPP(15) = 2.0f;
    rv.BCLR = 3.449f;
    SUPCHK(s, rv);
    EXPECT_EQ(SUPP()(12), c.slot);
    EXPECT_EQ(SUPP()(3), c.width);
    EXPECT_EQ(SUPP()(4), 0.5f * c.width);

    // The second check after the saddles moved closer leaves both alone.
    s.cal.SUPP(2) = 100.0f;
    SUPCHK(s, rv);
    EXPECT_EQ(SUPP()(12), c.slot);
    EXPECT_EQ(SUPP()(3), c.width);
  }
  EXPECT_TRUE(host.report().empty());
}

// Metric: the span is taken in inches and the growth returned in
// millimetres. Spacing 3050 mm = 120.08 in, 650 deg F: growth 0.5084 in =
// 12.91 mm; slot 2 x (15 + 12.91) + 6.35 = 62.18 up to 63.5, then 64;
// plate 2 x (0.5 x (46 + 63.5) + 19.5) = 148.5 below 153, which rounds to
// 152.4 and back up to 153; its half 76.5 up to 77.
TEST_F(SaddleSupports, MetricSlotCheckWithDebug) {
  s.msv.UC = 1;
  s.msv.DBGS = true;
  s.inp.SDT = 650.0f;
  s.cal.SUPP(2) = 3050.0f;
  s.cal.SUPP(3) = 153.0f;
  s.cal.SUPP(9) = 13.0f;
  s.cal.SUPP(12) = 60.0f;
  s.cal.SUPP(15) = 30.0f;
  rv.BCLR = 46.0f;
  SUPCHK(s, rv);
  EXPECT_EQ(SUPP()(12), 64.0f);
  EXPECT_EQ(SUPP()(3), 153.0f);
  EXPECT_EQ(SUPP()(4), 77.0f);

  const Lines r = host.report();
  ASSERT_EQ(r.size(), 22u);
  EXPECT_EQ(r[1], " DEBUG OUTPUT FROM SUPCHK");
  EXPECT_EQ(r[3], " SUPP( 1)=     0.000");
  EXPECT_EQ(r[4], " SUPP( 2)=  3050.000");
  EXPECT_EQ(r[14], " SUPP(12)=    64.000");
  EXPECT_EQ(r[18], " INTERMEDIATE CALC RESULTS:");
  EXPECT_EQ(r[19], " A=  63.5000  B1= 148.5000  B2= 139.7000  B3= 153.0000");
  EXPECT_EQ(r[20], " ALPHA=0.7300E-05   DELTA= 12.91");
  EXPECT_EQ(r[21], kStars);
}

TEST(MetricBolts, SmallestStandardSizeNotBelowDiameter) {
  const std::pair<float, float> cases[] = {
      {16.0f, 16.0f}, {16.01f, 20.0f}, {25.4f, 30.0f}, {31.75f, 36.0f}, {63.5f, 64.0f},
      {72.0f, 72.0f}, {72.5f, 80.0f},  {90.0f, 80.0f}, {10.0f, 10.0f},  {5.0f, 10.0f},
  };
  for (const auto& [diameter, size] : cases) EXPECT_EQ(MBOLTS(diameter), size) << diameter;
}

}  // namespace
}  // namespace dorvane
