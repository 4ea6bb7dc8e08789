#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "host/command_line.hpp"
#include "host/run_driver.hpp"
#include "host_fixture.hpp"
#include "report/dimension_summary.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kRule = " " + std::string(79, '-');
// Numbered dimension lines: "(" in column 5, the value field from column 22.
std::string numbered(int n, const std::string& field) {
  return "    (" + std::to_string(n) + ")" + std::string(14, ' ') + field;
}

// The design routines' results set by hand, as the main sequence leaves them
// before the summary; the input summary has already written the page header.
class DimensionSummaryTest : public ::testing::Test {
 protected:
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;

  void SetUp() override {
    INIRES(s, &host.networkRef, &host.unitRef);
    s.msv.LFIRST = false;
    s.dflt.TFRONT = "A";
    s.dflt.TSHELL = "E";
    s.dflt.TREAR = "S";
  }

  // The report of the dimension summary up to the end of the diameters: the
  // sections after it are checked elsewhere.
  Lines run(std::size_t lines) {
    DIMOUT(s, rv);
    Lines report = host.report();
    EXPECT_GE(report.size(), lines);
    report.resize(std::min(report.size(), lines));
    return report;
  }

  bool reports(const std::string& caption) {
    const Lines r = host.report();
    return std::any_of(r.begin(), r.end(), [&](const std::string& l) { return l.rfind(caption, 0) == 0; });
  }
};

// An inch run with a floating head (AES): feet-inch-sixteenths lengths, and
// decimal diameters followed by the inch mark.
TEST_F(DimensionSummaryTest, InchRunWithFloatingHead) {
  s.msv.UC = 0;
  s.cal.DIM(1) = 63.5f;
  s.cal.DIM(2) = 0.0f;  // not present: no line, no number used up
  s.cal.DIM(3) = 120.0f;
  s.cal.DIM(6) = 183.5f;
  s.cal.CALCL = 30.25f;
  rv.XCH = 17.03f;
  s.msv.BUNDL = 190.0f;
  s.msv.CVR2 = 24.0f;
  s.cal.XLE(1) = 36.75f;
  s.cal.XLE(2) = 32.0f;
  s.cal.XLE(3) = 34.5f;
  s.inp.DINS(7) = 30.12345f;

  const Lines expected = {
      "",
      kRule,
      " NOZZLE DIMENSIONS ON ELEVATION VIEW (FROM LEFT TO RIGHT)",
      "",
      " DIMENSION " + std::string(10, ' ') + "  VALUE",
      " --------- " + std::string(10, ' ') + "-----------",
      numbered(1, " 5'-3 1/2\""),
      numbered(2, " 10'-0\""),    // DIM(3)
      numbered(3, " 2'-6 1/4\""),  // CALCL
      "",
      " OVERALL LENGTH OF EXCHANGER (OAL).......:   15'-3 1/2\"",
      // 17.03 in rounded up to the sixteenth: 17 1/16 in.
      " CL CHANNEL NOZZLE TO TUBESHEET FACE.....:   1'-5 1/16\"",
      " DISTANCE NEEDED TO REMOVE BUNDLE........:   15'-10\"",
      // A five-character text ends in the field's seventh cell.
      " DISTANCE NEEDED TO REMOVE REAR..........:    2'-0\"",
      "",
      kRule,
      " EXCHANGER DIAMETERS ON ELEVATION VIEW",
      "",
      " OUTSIDE DIAMETER FLANGE #1..............:    36.75\"",
      " OUTSIDE DIAMETER SHELL..................:       32\"",
      " OUTSIDE DIAMETER BONNET.................:     34.5\"",
      // DINS(7) rounded to the nearest thousandth.
      " OUTSIDE DIAMETER FLANGE #5..............:   30.123\"",
  };
  EXPECT_EQ(run(expected.size()), expected);

  const auto& RES = s.res.RES;
  EXPECT_EQ(RES(29), 63.5f);
  EXPECT_EQ(RES(30), 0.0f) << "an absent dimension keeps its start value";
  EXPECT_EQ(RES(31), 120.0f);
  EXPECT_EQ(RES(34), 183.5f);
  EXPECT_EQ(RES(35), 30.25f);
  EXPECT_EQ(RES(16), 17.03f) << "the host receives the distance before its rounding";
  EXPECT_EQ(rv.XCH, 17.0625f);
  EXPECT_EQ(RES(9), 190.0f);
  EXPECT_EQ(RES(18), 24.0f);
  EXPECT_EQ(RES(253), 36.75f);
  EXPECT_EQ(RES(254), 32.0f);
  EXPECT_EQ(RES(255), 34.5f);
  EXPECT_EQ(RES(27), 30.12345f) << "the rear flange diameter before its rounding";
  EXPECT_FLOAT_EQ(s.inp.DINS(7), 30.123f);
}

// A metric fixed-tubesheet unit with a bonnet front head (BEM): decimal
// lengths, every value followed by "  MM", no removal lines.
TEST_F(DimensionSummaryTest, MetricRunWithBonnetFront) {
  s.msv.UC = 1;
  s.dflt.TFRONT = "B";
  s.dflt.TREAR = "M";
  s.cal.DIM(2) = 1612.0f;
  s.cal.DIM(5) = 609.6f;
  s.cal.DIM(6) = 1524.0f;
  rv.XCH = 100.0f;
  s.cal.XLE(1) = 933.5f;
  s.cal.XLE(2) = 610.0f;
  s.cal.XLE(3) = 700.0f;  // no bonnet rear head: neither reported nor copied singly

  const Lines expected = {
      "",
      kRule,
      " NOZZLE DIMENSIONS ON ELEVATION VIEW (FROM LEFT TO RIGHT)",
      "",
      " DIMENSION " + std::string(10, ' ') + "  VALUE",
      " --------- " + std::string(10, ' ') + "-----------",
      numbered(1, "   1612  MM"),
      // The 4-byte value of 609.6 to five decimals.
      numbered(2, " 609.59998  MM"),
      "",
      " OVERALL LENGTH OF EXCHANGER (OAL).......:     1524  MM",
      // 100 mm up to a sixteenth of an inch (63 x 1.5875 = 100.0125), then
      // up to the whole millimetre.
      " CL CHANNEL NOZZLE TO TUBESHEET FACE.....:      101  MM",
      "",
      kRule,
      " EXCHANGER DIAMETERS ON ELEVATION VIEW",
      "",
      " OUTSIDE DIAMETER FLANGE #2..............:    933.5  MM",
      " OUTSIDE DIAMETER SHELL..................:      610  MM",
  };
  EXPECT_EQ(run(expected.size()), expected);
  EXPECT_EQ(host.report()[9].find("1524"), 47u) << "value field from column 45, three blanks first";

  const auto& RES = s.res.RES;
  EXPECT_EQ(RES(30), 1612.0f);
  EXPECT_EQ(RES(33), 609.6f);
  EXPECT_EQ(RES(35), 0.0f);
  EXPECT_EQ(RES(16), 100.0f);
  EXPECT_EQ(rv.XCH, 101.0f);
  EXPECT_EQ(RES(9), UNSET);
  EXPECT_EQ(RES(18), UNSET);
  EXPECT_EQ(RES(255), 700.0f) << "the array copy before the first line";
}

// A metric floating head (AES): bonnet and rear flange diameters in
// millimetres (a text longer than six characters follows one blank), the
// rear flange to the nearest whole millimetre.
TEST_F(DimensionSummaryTest, MetricRearFlangeToTheWholeMillimetre) {
  s.msv.UC = 1;
  s.cal.XLE(1) = 940.0f;
  s.cal.XLE(2) = 812.8f;
  s.cal.XLE(3) = 876.3f;
  s.inp.DINS(7) = 812.6f;
  DIMOUT(s, rv);
  const Lines r = host.report();
  const auto heading = std::find(r.begin(), r.end(), " EXCHANGER DIAMETERS ON ELEVATION VIEW");
  ASSERT_LE(heading + 6, r.end());
  const Lines expected = {
      " OUTSIDE DIAMETER FLANGE #1..............:      940  MM",
      " OUTSIDE DIAMETER SHELL..................:   812.79999  MM",
      " OUTSIDE DIAMETER BONNET.................:   876.29999  MM",
      " OUTSIDE DIAMETER FLANGE #5..............:      813  MM",
  };
  EXPECT_EQ(Lines(heading + 2, heading + 6), expected);
  EXPECT_EQ(s.res.RES(27), 812.6f);
  EXPECT_EQ(s.inp.DINS(7), 813.0f);
}

// Kettle (AKT): channel and kettle shell diameters and the offset of their
// centre lines; no bonnet line even with a rear head S.
TEST_F(DimensionSummaryTest, KettleDiametersAndCentreLineOffset) {
  struct Case {
    int32_t UC;
    float DINS1, DINS5, CLADC;
    std::string offsetLine;
  };
  const Case cases[] = {
      // (60 - (30 - 2 x 0.25)) / 2 = 15.25 in.
      {0, 30.0f, 60.0f, 0.25f, " CHANNEL/SHELL CENTERLINE DISTANCE.......:    15.25\""},
      // (1525 - (762 - 2 x 3)) / 2 = 384.5 mm, to the nearest millimetre: 385.
      {1, 762.0f, 1525.0f, 3.0f, " CHANNEL/SHELL CENTERLINE DISTANCE.......:      385  MM"},
  };
  for (const auto& c : cases) {
    testing::HostFixture h;
    State& k = *h.state;
    INIRES(k, &h.networkRef, &h.unitRef);
    k.msv.LFIRST = false;
    k.msv.UC = c.UC;
    k.dflt.TFRONT = "A";
    k.dflt.TSHELL = "K";
    k.dflt.TREAR = "S";
    k.inp.DINS(1) = c.DINS1;
    k.inp.DINS(5) = c.DINS5;
    k.inp.DINS(7) = 20.0f;
    k.inp.CLADC = c.CLADC;
    k.cal.XLE(1) = 40.0f;
    k.cal.XLE(2) = 32.0f;
    k.cal.XLE(3) = 62.0f;
    RunValues r;
    DIMOUT(k, r);
    const Lines report = h.report();
    const auto heading = std::find(report.begin(), report.end(), " EXCHANGER DIAMETERS ON ELEVATION VIEW");
    ASSERT_NE(heading, report.end());
    const std::string unit = c.UC == 1 ? "  MM" : "\"";
    const Lines diameters(heading + 2, heading + 6);
    const Lines expected = {
        " OUTSIDE DIAMETER FLANGE #1..............:       40" + unit,
        " OUTSIDE DIAMETER CHANNEL................:       32" + unit,
        " OUTSIDE DIAMETER SHELL..................:       62" + unit,
        c.offsetLine,
    };
    EXPECT_EQ(diameters, expected) << "UC " << c.UC;
    EXPECT_EQ(k.res.RES(255), 62.0f);
    EXPECT_EQ(k.res.RES(27), 20.0f) << "only the array copy: no rear flange line";
    EXPECT_EQ(k.inp.DINS(7), 20.0f);
    EXPECT_EQ(std::count(report.begin(), report.end(), diameters[3]), 1);
  }
}

struct RearCase {
  const char* TSHELL;
  const char* TREAR;
  bool bundleLine;
  bool rearLine;
};

void PrintTo(const RearCase& c, std::ostream* os) { *os << c.TSHELL << c.TREAR; }

class RemovalLinesTest : public DimensionSummaryTest, public ::testing::WithParamInterface<RearCase> {};

// Bundle removal for every removable bundle, rear cover removal for a
// floating head outside a kettle; each copied only with its line, zero
// included.
TEST_P(RemovalLinesTest, FollowTheRearHead) {
  s.dflt.TSHELL = GetParam().TSHELL;
  s.dflt.TREAR = GetParam().TREAR;
  s.msv.BUNDL = 0.0f;
  s.msv.CVR2 = 18.0f;
  DIMOUT(s, rv);
  EXPECT_EQ(reports(" DISTANCE NEEDED TO REMOVE BUNDLE"), GetParam().bundleLine);
  EXPECT_EQ(reports(" DISTANCE NEEDED TO REMOVE REAR"), GetParam().rearLine);
  EXPECT_EQ(s.res.RES(9), GetParam().bundleLine ? 0.0f : UNSET);
  EXPECT_EQ(s.res.RES(18), GetParam().rearLine ? 18.0f : UNSET);
}

INSTANTIATE_TEST_SUITE_P(RearHeads, RemovalLinesTest,
                         ::testing::Values(RearCase{"E", "S", true, true}, RearCase{"E", "T", true, true},
                                           RearCase{"E", "U", true, false}, RearCase{"K", "U", true, false},
                                           RearCase{"K", "T", true, false}, RearCase{"E", "M", false, false},
                                           RearCase{"E", "L", false, false}, RearCase{"F", "P", false, false}));

// The copies made before the first line: array elements only when produced
// (greater than zero), the projections whatever they hold, the kettle
// projections only for a kettle.
TEST_F(DimensionSummaryTest, ResultCopiesBeforeTheLines) {
  s.dflt.TREAR = "M";
  s.inp.DINS(1) = 24.0f;
  s.inp.DINS(3) = -1.0f;
  s.cal.DIM(4) = 12.0f;
  s.cal.DIM(5) = -3.0f;
  s.cal.SUPP(1) = 40.0f;
  s.cal.SUPP(4) = 5.0f;  // never reported, still handed over
  s.cal.SUPP(15) = 0.0f;
  s.cal.XLE(3) = 44.0f;
  s.prj.CPROJ = 0.0f;
  s.prj.CPROJ2 = -2.0f;
  s.prj.SPROJ = 9.0f;
  s.prj.CNN2 = 8.0f;
  DIMOUT(s, rv);

  const auto& RES = s.res.RES;
  EXPECT_EQ(RES(21), 24.0f);
  EXPECT_EQ(RES(23), UNSET);
  EXPECT_EQ(RES(32), 12.0f);
  EXPECT_EQ(RES(33), 0.0f);
  EXPECT_EQ(RES(186), 40.0f);
  EXPECT_EQ(RES(189), 5.0f);
  EXPECT_EQ(RES(255), 44.0f);
  EXPECT_EQ(RES(249), 0.0f);
  EXPECT_EQ(RES(250), -2.0f);
  EXPECT_EQ(RES(251), UNSET);
  EXPECT_EQ(RES(252), UNSET);
  // Always-written lines carry their value whatever it is.
  EXPECT_EQ(RES(34), 0.0f);
  EXPECT_EQ(RES(253), 0.0f);
  EXPECT_EQ(RES(254), 0.0f);

  testing::HostFixture h;
  State& k = *h.state;
  INIRES(k, &h.networkRef, &h.unitRef);
  k.msv.LFIRST = false;
  k.dflt.TSHELL = "K";
  k.prj.SPROJ = 9.0f;
  k.prj.CNN2 = 8.0f;
  RunValues r;
  DIMOUT(k, r);
  EXPECT_EQ(k.res.RES(251), 9.0f);
  EXPECT_EQ(k.res.RES(252), 8.0f);
}

// Zero and negative values on the always-written lines print as their
// texts: the inch mark alone for a length, a number for a diameter.
TEST_F(DimensionSummaryTest, ZeroValuesOnAlwaysWrittenLines) {
  s.dflt.TREAR = "M";
  rv.XCH = -2.0f;
  s.cal.XLE(1) = -1.5f;
  DIMOUT(s, rv);
  const Lines r = host.report();
  EXPECT_NE(std::find(r.begin(), r.end(), " OVERALL LENGTH OF EXCHANGER (OAL).......:        \""), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), " CL CHANNEL NOZZLE TO TUBESHEET FACE.....:        \""), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), " OUTSIDE DIAMETER FLANGE #1..............:     -1.5\""), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), " OUTSIDE DIAMETER SHELL..................:        0\""), r.end());
  EXPECT_EQ(s.res.RES(16), -2.0f);
}

// With the input summary not yet run in this run, the summary's request for
// the page header is the first one and writes it ahead of the sections.
TEST_F(DimensionSummaryTest, FirstRequestOfTheRunWritesThePageHeader) {
  ScopedCommandLine commandLine({"dorvane", "bem.deck"});
  s.msv.LFIRST = true;
  DIMOUT(s, rv);
  const Lines r = host.report();
  ASSERT_GT(r.size(), 10u);
  EXPECT_EQ(r[0], " " + std::string(79, '='));
  EXPECT_EQ(r[6], " Input dbFile : bem.dvn");
  EXPECT_EQ(r[10], " NOZZLE DIMENSIONS ON ELEVATION VIEW (FROM LEFT TO RIGHT)");
}

// The value field of the later sections: text, suffix and a trailer, cut at
// the field's width.
TEST(ValueField, ItemsAreCutAtTheFieldWidth) {
  const DimensionText t = dimensionText(30.0f, kFeetInchStyle);  // 2'-6", L 5
  EXPECT_EQ(valueField<31>(t, lengthUnitSuffix(0), " BOTTOM").view(),
            "  2'-6\"     BOTTOM" + std::string(13, ' '));
  EXPECT_EQ(valueField<10>(t, lengthUnitSuffix(1), " BOTTOM").view(), "  2'-6\"  M");
}

}  // namespace
}  // namespace dorvane
