#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

struct Clearances : ::testing::Test {
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;

  Clearances() {
    host.openReport();
    fixedUnit();
  }

  // A fixed-tubesheet unit BEM, one tube pass. Length chain (in): channel
  // 20.2, front tubesheet to first nozzle 30.5, between the shell nozzles
  // 100.1, last nozzle to rear tubesheet 30.5, rear head 12.3; overall 193.6.
  void fixedUnit() {
    s.msv.UC = 0;
    s.msv.RBC = 0;
    s.inp.NTP = 1;
    s.dflt.TFRONT = "B";
    s.dflt.TSHELL = "E";
    s.dflt.TREAR = "M";
    s.dflt.T2T3 = "EM";
    const float L[8] = {20.2f, 30.5f, 100.1f, 30.5f, 0.0f, 12.3f, 0.0f, 0.0f};
    for (int i = 1; i <= 6; ++i) s.cal.L(i) = L[i - 1];
    s.cal.L(7) = 193.6f;
    s.inp.DINS(1) = 24.0f;  // channel
    s.inp.DINS(2) = 24.0f;  // shell
    s.inp.DINS(3) = 30.0f;  // front flange
    s.inp.DINS(4) = 32.0f;  // bonnet flange
    s.inp.TRPT(5) = 0.5f;
    s.inp.TRPT(6) = 0.5f;
    s.inp.LE = 192.0f;
    s.cal.C(7) = 5.0f;
    s.cal.C(8) = 10.0f;
    s.cal.C(10) = 10.5f;
    s.cal.C(12) = 5.0f;
    s.cal.C(17) = 3.5f;
    s.cal.C(18) = 20.0f;
    rv.XCH = 8.0f;
  }

  void removable(const char* front, const char* rear) {
    s.msv.RBC = 1;
    s.dflt.TFRONT = front;
    s.dflt.TREAR = rear;
    s.dflt.T2T3 = std::string("E") + rear;
  }

  void expectDim(std::initializer_list<float> expected) {
    int i = 1;
    for (float v : expected) {
      EXPECT_FLOAT_EQ(s.cal.DIM(i), v) << "DIM(" << i << ")";
      ++i;
    }
  }
};

TEST_F(Clearances, FixedUnitChainDiametersAndCovers) {
  s.cal.XLE(3) = 55.0f;  // left by an earlier run
  s.cal.CALCL = 9.0f;
  CALCS(s, rv);
  // Each dimension up to a whole inch; the overall length from L(7).
  expectDim({21.0f, 31.0f, 101.0f, 31.0f, 0.0f, 194.0f});
  EXPECT_EQ(s.cal.CALCL, 0.0f);
  // Bonnet front: the bonnet flange; shell 24 + 2 x 0.5; no third diameter.
  EXPECT_FLOAT_EQ(s.cal.XLE(1), 32.0f);
  EXPECT_FLOAT_EQ(s.cal.XLE(2), 25.0f);
  EXPECT_EQ(s.cal.XLE(3), 0.0f);
  // Front cover: 20.2 + 10 = 30.2, up to 36 in (6 in steps).
  EXPECT_FLOAT_EQ(s.msv.CVR1, 36.0f);
  // Rear cover: 10.5 + 5 + 3.5 = 19, up to 24 in.
  EXPECT_FLOAT_EQ(s.msv.CVR2, 24.0f);
  EXPECT_EQ(s.msv.BUNDL, 0.0f);
  EXPECT_FLOAT_EQ(rv.XCH, 8.0f);
  EXPECT_TRUE(host.report().empty());
}

TEST_F(Clearances, FixedUnitWithoutAFrontCoverNeedsNoRemovalSpace) {
  s.dflt.TFRONT = "N";
  s.dflt.TREAR = "N";
  s.dflt.T2T3 = "EN";
  s.msv.CVR2 = 77.0f;
  CALCS(s, rv);
  EXPECT_EQ(s.msv.CVR1, 0.0f);
  EXPECT_FLOAT_EQ(s.msv.CVR2, 77.0f);  // no rear cover: not produced
  EXPECT_EQ(s.msv.BUNDL, 0.0f);
  EXPECT_FLOAT_EQ(s.cal.XLE(1), 30.0f);
}

TEST_F(Clearances, RemovableBundlePullAndRearCover) {
  struct Case {
    const char* front;
    const char* rear;
    float BUNDL;
    float CVR2;  // 77 = kept from before
  } const cases[] = {
      // AES: 192 + 24 - 21 - 10 = 185, up to 186 (3 in steps); rear cover
      // 20 + 10.5 = 30.5, up to 36.
      {"A", "S", 186.0f, 36.0f},
      {"A", "T", 186.0f, 36.0f},
      // AEU: half the shell more for the bends: 197, up to 198; no rear cover.
      {"A", "U", 198.0f, 77.0f},
      // CEU: the bundle comes out with the channel: 21 + 10 + 5 + 12 + 192 + 24 = 264.
      {"C", "U", 264.0f, 77.0f},
  };
  for (const auto& c : cases) {
    fixedUnit();
    removable(c.front, c.rear);
    s.msv.CVR1 = 99.0f;
    s.msv.CVR2 = 77.0f;
    CALCS(s, rv);
    EXPECT_FLOAT_EQ(s.msv.BUNDL, c.BUNDL) << c.front << "E" << c.rear;
    EXPECT_FLOAT_EQ(s.msv.CVR2, c.CVR2) << c.front << "E" << c.rear;
    EXPECT_FLOAT_EQ(s.msv.CVR1, 99.0f) << "not produced for a removable bundle";
  }
}

TEST_F(Clearances, BonnetRearHeadGivesTheThirdDiameter) {
  removable("A", "S");
  s.inp.DINS(6) = 30.0f;
  s.inp.TRPT(7) = 0.625f;
  CALCS(s, rv);
  EXPECT_FLOAT_EQ(s.cal.XLE(3), 31.25f);
}

TEST_F(Clearances, SinglePassFloatingHeadAddsItsEndFittings) {
  removable("A", "T");
  s.msv.ONEPFH = true;
  rv.XRIGHT = 14.0f;
  // Rear cover removal past the outlet nozzle: 20 + 10.5 + 14 = 44.5, up to 48.
  CALCS(s, rv);
  EXPECT_FLOAT_EQ(s.msv.CVR2, 48.0f);
  EXPECT_FLOAT_EQ(s.msv.BUNDL, 186.0f);

  // An end connection on the front end takes the channel out of DIM(1) and
  // lengthens the pull: with an elbow by the connection and the elbow,
  // 192 + 24 - 0 - 10 + 12 + 13 = 231; with a reducer by the connection
  // only, 218, up to 219.
  s.dflt.LEFT = "E";
  rv.XLEFT = 12.0f;
  rv.BLEFT = 13.0f;
  CALCS(s, rv);
  EXPECT_EQ(s.cal.DIM(1), 0.0f);
  EXPECT_FLOAT_EQ(s.msv.BUNDL, 231.0f);
  s.dflt.LEFT = "R";
  rv.BLEFT = 0.0f;
  CALCS(s, rv);
  EXPECT_FLOAT_EQ(s.msv.BUNDL, 219.0f);
}

TEST_F(Clearances, KettleDiametersAndLiquidNozzleDimension) {
  removable("A", "T");
  s.dflt.TSHELL = "K";
  s.dflt.T2T3 = "KT";
  s.inp.NTP = 2;
  s.inp.DINS(5) = 40.0f;
  s.inp.NS(5, 1) = 1.0f;
  s.cal.C(20) = 6.0f;
  s.msv.CVR2 = 77.0f;
  CALCS(s, rv);
  EXPECT_FLOAT_EQ(s.cal.XLE(2), 25.0f);  // the channel
  EXPECT_FLOAT_EQ(s.cal.XLE(3), 41.0f);  // the kettle shell
  // The rear dimension ends at the liquid nozzle: 30.5 - 6 = 24.5, up to 25.
  expectDim({21.0f, 31.0f, 101.0f, 25.0f, 0.0f, 194.0f});
  EXPECT_FLOAT_EQ(s.msv.CVR2, 77.0f);  // the kettle's rear head is not removed

  // A count of 2 is no single liquid nozzle: the dimension is not listed.
  testing::HostFixture other;
  State& st = *other.state;
  st.dflt.TSHELL = "K";
  st.dflt.T2T3 = "KU";
  st.dflt.TREAR = "U";
  st.inp.NTP = 2;
  st.inp.NS(5, 1) = 2.0f;
  st.cal.L(4) = 30.5f;
  st.msv.RBC = 1;
  RunValues values;
  CALCS(st, values);
  EXPECT_EQ(st.cal.DIM(4), 0.0f);
}

TEST_F(Clearances, VerticalUnitEndConnectionsExtendTheChain) {
  struct Case {
    const char* left;
    const char* right;
    std::vector<float> dim;
    float CALCL;
    float XCH;
  } const cases[] = {
      // Nozzles on the axis, 9 in at the top and 12 in at the bottom: the top
      // connection joins the front dimension (9 + 20.2 + 30.5 = 59.7) and the
      // channel nozzle distance; the rear length falls into CALCL.
      {"N", "N", {0, 60, 101, 0, 0, 215}, 54.0f, 17.0f},
      // Elbows of 13 in at both ends.
      {"E", "E", {0, 64, 101, 0, 0, 220}, 55.0f, 21.0f},
      // Reducers: part of the channel lengths already.
      {"R", "R", {0, 51, 101, 0, 0, 194}, 42.0f, 8.0f},
      // Vent and drain on the ends: the chain as for a horizontal unit.
      {"V", "D", {21, 31, 101, 31, 0, 194}, 0.0f, 8.0f},
  };
  for (const auto& c : cases) {
    fixedUnit();
    s.cal.DIM.fill(0.0f);
    s.msv.VERT = true;
    s.dflt.LEFT = c.left;
    s.dflt.RIGHT = c.right;
    rv.XLEFT = 9.0f;
    rv.XRIGHT = 12.0f;
    rv.BLEFT = rv.BRIGHT = 13.0f;
    CALCS(s, rv);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_FLOAT_EQ(s.cal.DIM(i), c.dim[i - 1]) << c.left << c.right << " DIM(" << i << ")";
    }
    EXPECT_FLOAT_EQ(s.cal.CALCL, c.CALCL) << c.left << c.right;
    EXPECT_FLOAT_EQ(rv.XCH, c.XCH) << c.left << c.right;
  }
}

TEST_F(Clearances, MiddleDimensionsByShell) {
  struct Case {
    const char* shell;
    int32_t NTP;
    const char* right;
    std::vector<float> dim;
    float CALCL;
  } const cases[] = {
      {"F", 1, " ", {21, 31, 101, 0, 0, 194}, 0.0f},
      // A one-pass F shell with an elbow at the bottom: the rear length goes
      // into CALCL (194 + 13 = 207 overall).
      {"F", 1, "E", {21, 31, 0, 0, 0, 207}, 155.0f},
      {"G", 2, " ", {21, 31, 0, 0, 0, 194}, 0.0f},
      {"H", 2, " ", {21, 31, 101, 0, 0, 194}, 0.0f},
      {"E", 1, "R", {21, 31, 101, 0, 0, 194}, 41.0f},
      // Divided flow: both halves and, with one pass, the rear part.
      {"J", 1, " ", {21, 31, 101, 31, 1, 194}, 0.0f},
      {"J", 2, " ", {21, 31, 101, 31, 0, 194}, 0.0f},
  };
  for (const auto& c : cases) {
    fixedUnit();
    s.cal.DIM.fill(0.0f);
    s.cal.L(5) = 0.4f;
    s.dflt.TSHELL = c.shell;
    s.inp.NTP = c.NTP;
    s.dflt.RIGHT = c.right;
    rv.BRIGHT = 13.0f;
    CALCS(s, rv);
    for (int i = 1; i <= 6; ++i) {
      EXPECT_FLOAT_EQ(s.cal.DIM(i), c.dim[i - 1]) << c.shell << c.NTP << c.right << " DIM(" << i << ")";
    }
    EXPECT_FLOAT_EQ(s.cal.CALCL, c.CALCL) << c.shell << c.NTP << c.right;
  }
}

TEST_F(Clearances, MetricDimensionsAreWholeInchesThenFiveMillimetres) {
  s.msv.UC = 1;
  const float L[6] = {513.08f, 774.7f, 2542.54f, 774.7f, 0.0f, 312.42f};
  for (int i = 1; i <= 6; ++i) s.cal.L(i) = L[i - 1];
  s.cal.L(7) = 6000.4f;
  s.inp.DINS(3) = 762.3f;
  s.inp.DINS(4) = 812.6f;
  s.inp.DINS(2) = 609.6f;
  s.inp.TRPT(6) = 12.7f;
  s.cal.C(8) = 254.0f;
  s.cal.C(10) = 266.7f;
  s.cal.C(12) = 127.0f;
  s.cal.C(17) = 88.9f;
  CALCS(s, rv);
  // 6000.4 mm: up to 237 x 25.4 = 6019.8 mm, then up to 6020 mm.
  EXPECT_FLOAT_EQ(s.cal.DIM(6), 6020.0f);
  // 513.08 -> 533.4 -> 535; 774.7 (30.5 in) -> 787.4 -> 790; 2542.54 -> 2565.4 -> 2570.
  expectDim({535.0f, 790.0f, 2570.0f, 790.0f, 0.0f, 6020.0f});
  for (int i = 1; i <= 6; ++i) {
    EXPECT_FLOAT_EQ(s.cal.DIM(i) / 5.0f, static_cast<float>(static_cast<int>(s.cal.DIM(i) / 5.0f)));
  }
  // Diameters to the nearest millimetre.
  EXPECT_FLOAT_EQ(s.cal.XLE(1), 813.0f);
  EXPECT_FLOAT_EQ(s.cal.XLE(2), 635.0f);
  // Covers in 6 in steps, then 5 mm: 513.08 + 254 = 767.08 -> 914.4 -> 915;
  // 266.7 + 127 + 88.9 = 482.6 -> 609.6 -> 610.
  EXPECT_FLOAT_EQ(s.msv.CVR1, 915.0f);
  EXPECT_FLOAT_EQ(s.msv.CVR2, 610.0f);

  // Bundle pull in 3 in steps, then 5 mm: 4876.8 + 609.6 - 535 - 254 = 4697.4
  // -> 62 x 76.2 = 4724.4 -> 4725.
  removable("A", "S");
  s.inp.LE = 4876.8f;
  s.cal.C(18) = 508.0f;
  CALCS(s, rv);
  EXPECT_FLOAT_EQ(s.msv.BUNDL, 4725.0f);
}

TEST_F(Clearances, DebugBlockShowsTheChainAndClearances) {
  s.msv.DBGC = true;
  s.dflt.LEFT = "N";
  s.dflt.RIGHT = "D";
  s.msv.VERT = true;
  rv.XLEFT = 9.0f;
  CALCS(s, rv);
  const std::string stars = " " + std::string(79, '*');
  EXPECT_EQ(host.report(), (std::vector<std::string>{
                               stars,
                               " DEBUG OUTPUT FROM CALCS",
                               stars,
                               " TEMA TYPE BEM  NTP =  1  RBC = 0",
                               " LE=   192.",
                               " RESULTS:",
                               " DIM(1)=    0.0  DIM(2)=   60.0",
                               " DIM(3)=  101.0  DIM(4)=   31.0",
                               " DIM(5)=    0.0  DIM(6)=  203.0",
                               "  LEFT = N        RIGHT= D",
                               " XLEFT =    9.0  XRIGHT=    0.0",
                               " BLEFT =    0.0  BRIGHT=    0.0",
                               "",
                               " CVR1=   36.0  CVR2=   24.0  BUNDL=     0.0",
                               stars,
                           }));
}

}  // namespace
}  // namespace dorvane
