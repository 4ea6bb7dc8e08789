#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/run_driver.hpp"
#include "host_fixture.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kRule = " " + std::string(79, '-');
const Lines kProjectionHeading = {"", kRule, " NOZZLE PROJECTIONS", ""};
const Lines kWeightHeading = {"", kRule, " CALCULATED WEIGHTS", ""};

Lines concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// The projection and weight sections written on their own, after the
// design routines' results were set by hand.
struct WeightSections : ::testing::Test {
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;

  WeightSections() {
    INIRES(s, &host.networkRef, &host.unitRef);
    s.dflt.TFRONT = "A";
    s.dflt.TSHELL = "E";
    s.dflt.TREAR = "S";
    s.inp.ND1(1, 5) = "L";
    s.inp.ND1(2, 5) = "R";
  }
  Lines write() {
    writeProjectionAndWeightSections(s, rv);
    return host.report();
  }
  void weights(float BWT, float SWT, float WWT) {
    s.prj.BWT = BWT;
    s.prj.SWT = SWT;
    s.prj.WWT = WWT;
  }
};

// Horizontal unit, inch run: one projection line (the second projection is
// the same), no end-connection lines whatever the end codes hold, weights in
// pounds from column 44.
TEST_F(WeightSections, HorizontalUnitInInches) {
  s.msv.UC = 0;
  s.prj.CPROJ = 23.0f;
  s.prj.CPROJ2 = 23.0f;
  s.dflt.LEFT = "E";
  s.dflt.RIGHT = "R";
  s.prj.ELBIN = 15.0f;
  s.prj.REDOUT = 8.0f;
  weights(3700.0f, 6700.0f, 10000.0f);
  const Lines expected = concat({
      kProjectionHeading,
      // 1'-11" has six characters: one blank ahead of it.
      {" NOZZLE FACE TO CENTER LINE OF SHELL.....:   1'-11\""},
      kWeightHeading,
      {
          " BUNDLE WEIGHT...........................:   3700.0  LB",
          " SHIPPING WEIGHT.........................:   6700.0  LB",
          " FULL OF WATER WEIGHT....................:  10000.0  LB",
      },
  });
  EXPECT_EQ(write(), expected);
  EXPECT_EQ(s.res.RES(10), 3700.0f);
  EXPECT_EQ(s.res.RES(201), 6700.0f);
  EXPECT_EQ(s.res.RES(52), 10000.0f);
}

// Horizontal unit, metric run: a second channel projection stands under the
// first; weights in kilograms.
TEST_F(WeightSections, HorizontalUnitInMillimetres) {
  s.msv.UC = 1;
  s.prj.CPROJ = 585.0f;
  s.prj.CPROJ2 = 610.0f;
  weights(1679.0f, 5579.3f, 8437.0f);
  const Lines expected = concat({
      kProjectionHeading,
      {
          " NOZZLE FACE TO CENTER LINE OF SHELL.....:      585  MM",
          std::string(44, ' ') + "    610  MM",  // under the first
      },
      kWeightHeading,
      {
          " BUNDLE WEIGHT...........................:   1679.0  KG",
          " SHIPPING WEIGHT.........................:   5579.3  KG",
          " FULL OF WATER WEIGHT....................:   8437.0  KG",
      },
  });
  EXPECT_EQ(write(), expected);
}

// Kettle, inch run: the channel projection, then the kettle shell's bottom
// and top nozzles with their words after the unit cells.
TEST_F(WeightSections, KettleInInches) {
  s.msv.UC = 0;
  s.dflt.TSHELL = "K";
  s.dflt.TREAR = "U";
  s.prj.CPROJ = 23.0f;
  s.prj.CPROJ2 = 23.0f;
  s.prj.SPROJ = 35.5f;
  s.prj.CNN2 = 40.0f;
  weights(2500.0f, 9100.0f, 21000.0f);
  const Lines expected = concat({
      kProjectionHeading,
      {
          " NOZZLE FACE TO CENTER LINE OF CHANNEL...:   1'-11\"",
          " NOZZLE FACE TO CENTER LINE OF SHELL.....:   2'-11 1/2\"     BOTTOM",
          " NOZZLE FACE TO CENTER LINE OF SHELL.....:    3'-4\"     TOP",
      },
      kWeightHeading,
      {
          " BUNDLE WEIGHT...........................:   2500.0  LB",
          " SHIPPING WEIGHT.........................:   9100.0  LB",
          " FULL OF WATER WEIGHT....................:  21000.0  LB",
      },
  });
  EXPECT_EQ(write(), expected);
}

TEST_F(WeightSections, KettleInMillimetres) {
  s.msv.UC = 1;
  s.dflt.TSHELL = "K";
  s.dflt.TREAR = "U";
  s.prj.CPROJ = 585.0f;
  s.prj.CPROJ2 = 610.0f;
  s.prj.SPROJ = 901.5f;
  s.prj.CNN2 = 1015.0f;
  weights(1134.0f, 4128.0f, 9526.0f);
  const Lines expected = concat({
      kProjectionHeading,
      {
          " NOZZLE FACE TO CENTER LINE OF CHANNEL...:      585  MM",
          std::string(44, ' ') + "    610  MM",  // under the first
          " NOZZLE FACE TO CENTER LINE OF SHELL.....:    901.5  MM BOTTOM",
          " NOZZLE FACE TO CENTER LINE OF SHELL.....:     1015  MM TOP",
      },
      kWeightHeading,
      {
          " BUNDLE WEIGHT...........................:   1134.0  KG",
          " SHIPPING WEIGHT.........................:   4128.0  KG",
          " FULL OF WATER WEIGHT....................:   9526.0  KG",
      },
  });
  EXPECT_EQ(write(), expected);
}

// Vertical unit: each end connection names the tube nozzle that sits at
// its end (inlet first), elbows before reducers ("MITER").
TEST_F(WeightSections, VerticalUnitEndConnections) {
  struct Case {
    int32_t UC;
    const char* left;
    const char* right;
    const char* inletAt;
    const char* outletAt;
    Lines endLines;
  };
  const Case cases[] = {
      // Top elbow on the inlet, bottom reducer on the outlet.
      {0, "E", "R", "L", "R",
       {" INLET  ELBOW NOZZLE FACE TO CL SHELL....:    1'-3\"",
        " OUTLET MITER NOZZLE FACE TO CL SHELL....:       8\""}},
      // Elbows on both ends; the inlet at the top.
      {0, "E", "E", "L", "R",
       {" INLET  ELBOW NOZZLE FACE TO CL SHELL....:    1'-3\"",
        " OUTLET ELBOW NOZZLE FACE TO CL SHELL....:    1'-6\""}},
      // Top elbow with the outlet at the top: the outlet's elbow.
      {0, "E", "D", "R", "L", {" OUTLET ELBOW NOZZLE FACE TO CL SHELL....:    1'-6\""}},
      // Reducers on both ends, inlet at the bottom: the top end's line
      // (the outlet) comes first.
      {0, "R", "R", "R", "L",
       {" OUTLET MITER NOZZLE FACE TO CL SHELL....:       8\"",
        " INLET  MITER NOZZLE FACE TO CL SHELL....:      10\""}},
      // A vent and drain are no end connection of their own.
      {0, "V", "D", "L", "R", {}},
      // Metric: the same as the first case in millimetres.
      {1, "E", "R", "L", "R",
       {" INLET  ELBOW NOZZLE FACE TO CL SHELL....:      381  MM",
        " OUTLET MITER NOZZLE FACE TO CL SHELL....:    203.2  MM"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << c.right << c.inletAt << c.outletAt << " UC " << c.UC);
    testing::HostFixture h;
    h.openReport();
    State& st = *h.state;
    const float u = c.UC == 1 ? 25.4f : 1.0f;
    st.msv.UC = c.UC;
    st.msv.VERT = true;
    st.dflt.TSHELL = "E";
    st.dflt.TREAR = "L";
    st.dflt.LEFT = c.left;
    st.dflt.RIGHT = c.right;
    st.inp.ND1(1, 5) = c.inletAt;
    st.inp.ND1(2, 5) = c.outletAt;
    st.prj.CPROJ = st.prj.CPROJ2 = 23.0f * u;
    st.prj.ELBIN = 15.0f * u;
    st.prj.ELBOUT = 18.0f * u;
    st.prj.REDIN = 10.0f * u;
    st.prj.REDOUT = 8.0f * u;
    writeProjectionAndWeightSections(st, rv);
    const Lines report = h.report();
    ASSERT_EQ(report.size(), 5 + c.endLines.size() + 7);
    const Lines endLines(report.begin() + 5, report.begin() + 5 + static_cast<long>(c.endLines.size()));
    EXPECT_EQ(endLines, c.endLines);
  }
}

}  // namespace
}  // namespace dorvane
