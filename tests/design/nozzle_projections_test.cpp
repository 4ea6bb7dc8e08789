#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

struct NozzleProjections : ::testing::Test {
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;

  NozzleProjections() {
    host.openReport();
    bareHorizontalUnit(0);
  }

  // A horizontal unit with a 24 in channel and shell, 1/2 in walls, no
  // insulation, 1.75 in couplings and 4 in flange lengths on all four main
  // nozzles: P1 = 12 + 0.5 = 12.5, TINS = 1 (the least allowance), so each
  // projection is 12.5 + 3 + 1 + 1.75 + 4 = 22.25, rounded up to 23 in.
  void bareHorizontalUnit(int32_t UC) { bareHorizontalUnit(s, UC); }
  static void bareHorizontalUnit(State& s, int32_t UC) {
    const float k = UC == 1 ? 25.4f : 1.0f;
    s.msv.UC = UC;
    s.dflt.TFRONT = "A";
    s.dflt.TSHELL = "E";
    s.dflt.TREAR = "S";
    s.inp.DINS(1) = 24.0f * k;
    s.inp.DINS(2) = 24.0f * k;
    s.inp.TRPT(5) = 0.5f * k;
    s.inp.TRPT(6) = 0.5f * k;
    s.inp.COD = 1.75f * k;
    s.inp.THKC = 0.0f;
    s.inp.THKS = 0.0f;
    for (int i = 1; i <= 4; ++i) {
      s.inp.NS(i, 1) = 1.0f;
      s.inp.NS(i, 5) = 4.0f * k;
      s.inp.ND1(i, 2) = "150#";
      s.inp.ND1(i, 3) = "RF";
    }
    s.inp.ND1(1, 5) = "L";
    s.inp.ND1(2, 5) = "R";
    s.inp.ND1(3, 5) = "L";
    s.inp.ND1(4, 5) = "R";
  }

  // A vertical unit; the tube nozzles' flange lengths are 3 in, the end
  // nozzle sizes 6 in (pipe outside diameter 6.625 in).
  void verticalUnit(const char* left, const char* right, const char* inletAt, const char* outletAt) {
    s.msv.VERT = true;
    s.dflt.LEFT = left;
    s.dflt.RIGHT = right;
    s.inp.ND1(1, 5) = inletAt;
    s.inp.ND1(2, 5) = outletAt;
    const float k = s.msv.UC == 1 ? 25.4f : 1.0f;
    s.inp.NS(1, 5) = 3.0f * k;
    s.inp.NS(2, 5) = 3.0f * k;
    s.inp.ND(1) = 6.0f * k;
    s.inp.ND(4) = 6.0f * k;
  }
};

TEST_F(NozzleProjections, HorizontalUnitTakesTheLargestProjection) {
  struct Case {
    const char* what;
    std::function<void(State&)> change;
    float CPROJ;
  } const cases[] = {
      {"bare channel and shell", [](State&) {}, 23.0f},
      // 3 in of shell insulation and a 5 in inlet flange: 12.5 + 3 + 3 + 1.75 + 5 = 25.25.
      {"insulated shell", [](State& st) { st.inp.THKS = 3.0f; st.inp.NS(3, 5) = 5.0f; }, 26.0f},
      // Insulation thinner than an inch still takes the inch.
      {"thin insulation", [](State& st) { st.inp.THKC = 0.5f; st.inp.THKS = 0.5f; }, 23.0f},
      // 2 in of channel insulation: 12.5 + 3 + 2 + 1.75 + 4 = 23.25.
      {"insulated channel", [](State& st) { st.inp.THKC = 2.0f; }, 24.0f},
  };
  for (const auto& c : cases) {
    testing::HostFixture fresh;
    State& st = *fresh.state;
    bareHorizontalUnit(st, 0);
    c.change(st);
    RunValues values;
    NOZPRJ(st, values);
    EXPECT_FLOAT_EQ(st.prj.CPROJ, c.CPROJ) << c.what;
    EXPECT_FLOAT_EQ(st.prj.CPROJ2, c.CPROJ) << c.what;
    EXPECT_FLOAT_EQ(st.prj.CNN, 2.0f * c.CPROJ) << c.what;
  }
}

TEST_F(NozzleProjections, EndFittingsOfAnEarlierRunAreCleared) {
  s.prj.ELBIN = s.prj.ELBOUT = s.prj.REDIN = s.prj.REDOUT = 5.0f;
  rv.XLEFT = rv.XRIGHT = rv.BLEFT = rv.BRIGHT = 7.0f;
  s.prj.SPROJ = s.prj.CNN2 = s.prj.SNN = 11.0f;
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 23.0f);
  for (float v : {s.prj.ELBIN, s.prj.ELBOUT, s.prj.REDIN, s.prj.REDOUT, rv.XLEFT, rv.XRIGHT, rv.BLEFT,
                  rv.BRIGHT}) {
    EXPECT_EQ(v, 0.0f);
  }
  // The kettle values are left to a kettle.
  EXPECT_FLOAT_EQ(s.prj.SPROJ, 11.0f);
  EXPECT_FLOAT_EQ(s.prj.CNN2, 11.0f);
  EXPECT_FLOAT_EQ(s.prj.SNN, 11.0f);
  EXPECT_TRUE(host.report().empty());
}

TEST_F(NozzleProjections, StubEndStandsAtLeastNineInches) {
  // A 4 in channel and shell with 1/4 in walls, 3/4 in couplings and no
  // flange lengths: 2.25 + 3 + 1 + 0.75 = 7 in; the stub end takes 9 in.
  for (int i = 1; i <= 2; ++i) s.inp.DINS(i) = 4.0f;
  s.inp.TRPT(5) = s.inp.TRPT(6) = 0.25f;
  s.inp.COD = 0.75f;
  for (int i = 1; i <= 4; ++i) s.inp.NS(i, 5) = 0.0f;
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 7.0f);

  s.inp.ND1(2, 3) = "STUB";
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 9.0f);
}

TEST_F(NozzleProjections, MetricProjectionRoundsToWholeInchesThenFiveMillimetres) {
  // The bare unit in millimetres: 565.15 mm, up to 23 x 25.4 = 584.2 mm,
  // then up to 585 mm.
  bareHorizontalUnit(1);
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 585.0f);
  EXPECT_FLOAT_EQ(s.prj.CNN, 1170.0f);
}

TEST_F(NozzleProjections, VerticalUnitWithBothTubeNozzlesAtTheTopGetsVentAndDrain) {
  // Two passes, both tube nozzles at the top: the inlet's end takes the vent,
  // the outlet is given the bottom code and the drain. Each plain connection
  // stands 9 in from the axis; the side nozzles keep their projections.
  verticalUnit("V", "D", "L", "L");
  s.inp.ND1(2, 2) = "300#";
  for (int j = 1; j <= 6; ++j) s.inp.NS(8, j) = s.inp.NS(9, j) = -3.0f;
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(rv.XLEFT, 9.0f);
  EXPECT_FLOAT_EQ(rv.XRIGHT, 9.0f);
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 23.0f);
  EXPECT_EQ(s.prj.VNTRAT, "150#");
  EXPECT_EQ(s.prj.DRNRAT, "300#");
  // The 1.5 in vent and drain flanges from the weld-neck table; the blank
  // facing is taken as a raised face.
  EXPECT_EQ(s.dflt.VDFACE, "RF");
  struct Row {
    int f;
    const char* rating;
    float od, length;
  } const rows[] = {{8, "150#", 5.0f, 2.4375f}, {9, "300#", 6.125f, 2.6875f}};
  for (const auto& r : rows) {
    EXPECT_EQ(s.inp.ND1(r.f, 2), r.rating);
    EXPECT_EQ(s.inp.ND1(r.f, 3), "RF");
    EXPECT_FLOAT_EQ(s.inp.NS(r.f, 3), 1.5f);
    EXPECT_FLOAT_EQ(s.inp.NS(r.f, 4), r.od);
    EXPECT_FLOAT_EQ(s.inp.NS(r.f, 5), r.length);
    EXPECT_FLOAT_EQ(s.inp.NS(r.f, 6), 1.9f);  // 1 1/2 in pipe
    EXPECT_FLOAT_EQ(s.inp.NS(r.f, 1), -3.0f);  // count and orientation are not the fitting's
  }
}

TEST_F(NozzleProjections, MetricVentAndDrainConvertTheirFlangeColumns) {
  // 9 in = 228.6 mm, up to 230 mm. The flange columns are millimetres like
  // every converted row; size and neck stay in inches.
  bareHorizontalUnit(1);
  verticalUnit("V", "D", "L", "L");
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(rv.XLEFT, 230.0f);
  EXPECT_FLOAT_EQ(rv.XRIGHT, 230.0f);
  EXPECT_FLOAT_EQ(s.inp.NS(8, 3), 1.5f);
  EXPECT_FLOAT_EQ(s.inp.NS(8, 4), 5.0f * 25.4f);
  EXPECT_FLOAT_EQ(s.inp.NS(8, 5), 2.4375f * 25.4f);
  EXPECT_FLOAT_EQ(s.inp.NS(8, 6), 1.9f);
}

TEST_F(NozzleProjections, VentWithoutAStandardFlangeGetsZeroFlangeDimensions) {
  verticalUnit("V", "D", "L", "L");
  s.inp.ND1(1, 2) = "900#";  // a rating outside the weld-neck table
  for (int j = 4; j <= 6; ++j) s.inp.NS(8, j) = 99.0f;
  NOZPRJ(s, rv);
  EXPECT_EQ(s.prj.VNTRAT, "900#");
  EXPECT_EQ(s.inp.ND1(8, 2), "900#");
  EXPECT_FLOAT_EQ(s.inp.NS(8, 3), 1.5f);
  EXPECT_EQ(s.inp.NS(8, 4), 0.0f);
  EXPECT_EQ(s.inp.NS(8, 5), 0.0f);
  EXPECT_EQ(s.inp.NS(8, 6), 0.0f);
  EXPECT_FLOAT_EQ(rv.XLEFT, 9.0f);
}

TEST_F(NozzleProjections, ElbowsAtTheTopAndBottom) {
  // One pass, inlet on the top end and outlet on the bottom end, both turned
  // by 6 in long-radius elbows (base 1.5 x 6 = 9 in):
  //   elbow projection 9 + 3 + 1 = 13 in;
  //   vent/drain on the end: 9 + 6.625/2 = 12.31, down to 12 in;
  //   elbow dimension 9 + 3 + 1.9 (1 1/2 in pipe) + 3 = 16.9, up to 17 in.
  verticalUnit("E", "E", "L", "R");
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(rv.BLEFT, 13.0f);
  EXPECT_FLOAT_EQ(rv.BRIGHT, 13.0f);
  EXPECT_FLOAT_EQ(rv.XLEFT, 12.0f);
  EXPECT_FLOAT_EQ(rv.XRIGHT, 12.0f);
  EXPECT_FLOAT_EQ(s.prj.ELBIN, 17.0f);
  EXPECT_FLOAT_EQ(s.prj.ELBOUT, 17.0f);
  EXPECT_EQ(s.prj.REDIN, 0.0f);
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 23.0f);  // the shell nozzles; the tube nozzles are on the ends
  EXPECT_EQ(s.inp.ND1(8, 2), "150#");
  EXPECT_EQ(s.inp.ND1(9, 2), "150#");
}

TEST_F(NozzleProjections, MetricElbowsRoundToFiveMillimetres) {
  // 228.6 + 76.2 + 25.4 = 330.2 mm (13 in), up to 335 mm; the vent on a
  // 152.4 mm (6 in) nozzle: 228.6 + 84.14 = 312.74, down to 304.8, up to
  // 305 mm; the elbow 228.6 + 76.2 + 48.26 + 76.2 = 429.26, up to 431.8, 435 mm.
  bareHorizontalUnit(1);
  verticalUnit("E", "E", "L", "R");
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(rv.BLEFT, 335.0f);
  EXPECT_FLOAT_EQ(rv.XLEFT, 305.0f);
  EXPECT_FLOAT_EQ(s.prj.ELBIN, 435.0f);
  EXPECT_FLOAT_EQ(rv.BRIGHT, 335.0f);
  EXPECT_FLOAT_EQ(rv.XRIGHT, 305.0f);
  EXPECT_FLOAT_EQ(s.prj.ELBOUT, 435.0f);
}

TEST_F(NozzleProjections, NozzleOnTheAxisAndReducer) {
  // Top: a bonnet with the inlet on its axis: 3 + 3 + 1 + 1.75 = 8.75, up to 9 in.
  // Bottom: a reducer to a 6 in nozzle: 3 + 2 x 3 + 1.25 x 24 = 39 in long,
  // with the drain 12 in from the axis.
  s.dflt.TFRONT = "B";
  verticalUnit("N", "R", "L", "R");
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(rv.XLEFT, 9.0f);
  EXPECT_FLOAT_EQ(rv.XRIGHT, 12.0f);
  EXPECT_FLOAT_EQ(s.prj.REDOUT, 39.0f);
  EXPECT_EQ(s.prj.REDIN, 0.0f);
  EXPECT_EQ(s.inp.ND1(9, 2), "150#");

  // Other front heads: the flange length alone; a stub end still 9 in.
  s.dflt.TFRONT = "A";
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(rv.XLEFT, 3.0f);
  s.inp.ND1(1, 3) = "STUB";
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(rv.XLEFT, 9.0f);
}

TEST_F(NozzleProjections, SinglePassFloatingHeadOutletOnTheAxis) {
  // Horizontal single-pass floating head: only the rear outlet is on the
  // axis, past the outlet fitting: 4 + 3 + 1 + 1.75 + 2 x 6/3 - 0.5/2 = 13.5,
  // up to 14 in. The inlet keeps its side projection.
  s.msv.ONEPFH = true;
  s.dflt.LEFT = "N";  // no end code applies to the front of a horizontal unit
  s.dflt.RIGHT = "N";
  s.dflt.PIPED = 6.0f;
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(rv.XRIGHT, 14.0f);
  EXPECT_EQ(rv.XLEFT, 0.0f);
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 23.0f);
}

TEST_F(NozzleProjections, KettleLinesTheChannelAndShellNozzlesUp) {
  // Kettle shell 40 in over a 24 in channel: rise (40 - 24)/2 = 8 in. Shell
  // nozzles on the kettle: 20.5 + 3 + 1 + 1.75 + 4 = 30.25, up to 31 in.
  s.dflt.TSHELL = "K";
  s.inp.DINS(5) = 40.0f;
  NOZPRJ(s, rv);
  // 23 + 8 reaches the shell's 31 in: the channel projection governs.
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 23.0f);
  EXPECT_FLOAT_EQ(s.prj.SPROJ, 31.0f);
  EXPECT_FLOAT_EQ(s.prj.CPROJ2, 23.0f);
  EXPECT_FLOAT_EQ(s.prj.CNN, 46.0f);
  EXPECT_FLOAT_EQ(s.prj.CNN2, 31.0f);
  EXPECT_FLOAT_EQ(s.prj.SNN, 62.0f);

  // 3 in of shell insulation: the shell nozzles stand 20.5 + 3 + 3 + 1.75 + 4
  // = 32.25, 33 in; the channel projection becomes 33 - 8 = 25 in so that
  // the faces line up.
  s.inp.THKS = 3.0f;
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 25.0f);
  EXPECT_FLOAT_EQ(s.prj.SPROJ, 33.0f);
  EXPECT_FLOAT_EQ(s.prj.CPROJ2, 23.0f);
  EXPECT_FLOAT_EQ(s.prj.CNN, 48.0f);
  EXPECT_FLOAT_EQ(s.prj.CNN2, 33.0f);
  EXPECT_FLOAT_EQ(s.prj.SNN, 66.0f);

  // A third shell nozzle with an 8 in flange: 20.5 + 3 + 3 + 1.75 + 8 = 36.25, 37 in.
  s.inp.NS(5, 1) = 1.0f;
  s.inp.NS(5, 5) = 8.0f;
  s.inp.ND1(5, 3) = "RF";
  NOZPRJ(s, rv);
  EXPECT_FLOAT_EQ(s.prj.SPROJ, 37.0f);
  EXPECT_FLOAT_EQ(s.prj.CPROJ, 29.0f);
}

TEST_F(NozzleProjections, DebugBlockShowsEachProjection) {
  s.msv.DBGN = true;
  NOZPRJ(s, rv);
  const std::vector<std::string> report = host.report();
  const std::string stars = " " + std::string(79, '*');
  ASSERT_EQ(report.size(), 14u + 4u * 3u + 2u);
  const std::vector<std::string> head(report.begin(), report.begin() + 17);
  EXPECT_EQ(head, (std::vector<std::string>{
                      stars,
                      " DEBUG OUTPUT FROM NOZPRJ",
                      stars,
                      " ENTERING NOZPRJ WITH: COD=  1.8  THKC=  0.0",
                      " THKS=  0.0UC= 0",
                      " NOZZLE FLANGE THICKNESSES ARE:",
                      " 1) 4.00  2) 4.00  3) 4.00  4) 4.00",
                      " NOZZLE PROJECTIONS",
                      " ------------------",
                      " P1 ....... OD OF SHELL OR CHANNEL (D/2 + t)",
                      " P2 ....... 3\"",
                      " TINS ..... INSULATION THICKNESS",
                      " COD ...... COUPLING OD",
                      " NS(I,5) .. NOZZLE FLANGE LENGTH",
                      " CHANNEL (INLET)     I=1",
                      "  PR(1) =   P1  +   P2  +  TINS +  COD + NS(1,5)",
                      "   22.3 =  12.5 +   3.0 +   1.0 +   1.8 +   4.0",
                  }));
  EXPECT_EQ(report[23], " SHELL   (OUTLT)     I=4");
  EXPECT_EQ(report[26], " NOZZLE PROJECTION=   23.0  NOZZ-NOZZ DIMEN=   46.0");
  EXPECT_EQ(report[27], stars);
}

TEST_F(NozzleProjections, VerticalDebugBlockShowsTheEndFittings) {
  s.msv.DBGN = true;
  verticalUnit("E", "E", "L", "R");
  NOZPRJ(s, rv);
  const std::vector<std::string> report = host.report();
  ASSERT_EQ(report.size(), 14u + 4u * 3u + 6u);
  EXPECT_EQ(report[27], " XLEFT=  12.0  XRIGHT=  12.0");
  EXPECT_EQ(report[28], " BLEFT=  13.0  BRIGHT=  13.0");
  EXPECT_EQ(report[29], " ELBIN=  17.0  ELBOUT=  17.0");
  EXPECT_EQ(report[30], " REDIN=   0.0  REDOUT=   0.0");
}

}  // namespace
}  // namespace dorvane
