#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/run_driver.hpp"
#include "host_fixture.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const Lines kHeading = {"", " " + std::string(79, '-'), " SUPPORT DIMENSIONS", ""};

Lines withHeading(const Lines& body) {
  Lines all = kHeading;
  all.insert(all.end(), body.begin(), body.end());
  return all;
}

// The support words set by hand as the support design leaves them; the
// result block as the run driver resets it.
class SupportSection : public ::testing::Test {
 protected:
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;
  Array1<float, 15>& SUPP = s.cal.SUPP;

  void SetUp() override { INIRES(s, &host.networkRef, &host.unitRef); }

  Lines run() {
    writeSupportSection(s, rv);
    return host.report();
  }
};

// Inch saddles with two bolts: the plate length is SUPP(6), one
// center-center line; every length in feet-inch-sixteenths, right-aligned
// to end in the value field's seventh cell.
TEST_F(SupportSection, InchSaddlesWithTwoBolts) {
  s.msv.UC = 0;
  SUPP(1) = 20.0f;
  SUPP(2) = 121.0f;
  SUPP(3) = 6.0f;
  SUPP(5) = 18.0f;
  SUPP(6) = 22.0f;
  SUPP(8) = 29.75f;
  SUPP(9) = 0.5f;
  SUPP(10) = 2.0f;
  SUPP(11) = 0.75f;
  SUPP(12) = 1.25f;
  SUPP(13) = 2.0f;
  SUPP(14) = 1.1875f;
  SUPP(15) = 0.875f;

  const Lines expected = withHeading({
      " FRONT CHANNEL NOZZLE TO FRONT SADDLE....:    1'-8\"",
      " DISTANCE BETWEEN SUPPORTS...............:   10'-1\"",
      " SHELL CENTER LINE TO BOTTOM OF SUPPORT..:   2'-5 3/4\"",
      "",
      " BASE PLATE LENGTH.......................:   1'-10\"",
      " BASE PLATE WIDTH........................:       6\"",
      " BASE PLATE THICKNESS....................:     1/2\"",
      " CENTER-CENTER BOLT HOLES................:    1'-6\"",
      // A bolt size is a length like any other: 7/8 and the inch mark.
      " ANCHOR BOLT SIZE........................:     7/8\"",
      " HOLE DIAMETER...........................:   1 3/16\"",
      // The slot value starts right at column 45.
      " SLOT SIZE...............................:  3/4\" x 1 1/4\"",
  });
  EXPECT_EQ(run(), expected);

  const auto& RES = s.res.RES;
  EXPECT_EQ(s.opt.IOPT(8), 2);
  EXPECT_EQ(s.opt.IOPT(10), 0) << "a horizontal unit keeps the start value";
  EXPECT_EQ(RES(186), 20.0f);
  EXPECT_EQ(RES(187), 121.0f);
  EXPECT_EQ(RES(188), 6.0f);
  EXPECT_EQ(RES(190), 18.0f);
  EXPECT_EQ(RES(191), 22.0f) << "plate length of two bolts";
  EXPECT_EQ(RES(192), UNSET);
  EXPECT_EQ(RES(193), 29.75f);
  EXPECT_EQ(RES(194), 0.5f);
  EXPECT_EQ(RES(196), 0.75f);
  EXPECT_EQ(RES(197), 1.25f);
  EXPECT_EQ(RES(199), 1.1875f);
  EXPECT_EQ(RES(200), 0.875f);
  EXPECT_EQ(RES(189), UNSET) << "half the plate width is not reported";
}

// Metric saddles with four bolts: the plate length is SUPP(7), and inner
// and outer center-center lines; decimal values followed by "  MM".
TEST_F(SupportSection, MetricSaddlesWithFourBolts) {
  s.msv.UC = 1;
  SUPP(1) = 510.0f;
  SUPP(2) = 3050.0f;
  SUPP(3) = 229.0f;
  SUPP(5) = 694.0f;
  SUPP(6) = 1388.0f;
  SUPP(7) = 1500.0f;
  SUPP(8) = 756.0f;
  SUPP(9) = 25.0f;
  SUPP(10) = 4.0f;
  SUPP(11) = 19.0f;
  SUPP(12) = 32.0f;
  SUPP(13) = 4.0f;
  SUPP(14) = 64.0f;
  SUPP(15) = 56.0f;

  const Lines expected = withHeading({
      " FRONT CHANNEL NOZZLE TO FRONT SADDLE....:      510  MM",
      " DISTANCE BETWEEN SUPPORTS...............:     3050  MM",
      " SHELL CENTER LINE TO BOTTOM OF SUPPORT..:      756  MM",
      "",
      " BASE PLATE LENGTH.......................:     1500  MM",
      " BASE PLATE WIDTH........................:      229  MM",
      " BASE PLATE THICKNESS....................:       25  MM",
      " CENTER-CENTER BOLT HOLES (INNER)........:      694  MM",
      " CENTER-CENTER BOLT HOLES (OUTER)........:     1388  MM",
      " ANCHOR BOLT SIZE........................:       56  MM",
      " HOLE DIAMETER...........................:       64  MM",
      " SLOT SIZE...............................:  19 x 32  MM",
  });
  EXPECT_EQ(run(), expected);

  const auto& RES = s.res.RES;
  EXPECT_EQ(s.opt.IOPT(8), 4);
  EXPECT_EQ(s.opt.IOPT(10), 0);
  EXPECT_EQ(RES(190), 694.0f);
  EXPECT_EQ(RES(191), 1388.0f);
  EXPECT_EQ(RES(192), 1500.0f) << "plate length of four bolts";
}

// A count of 3.9 truncates to 3: the two-bolt layout. A reported member of
// zero still reaches its result word.
TEST_F(SupportSection, BoltCountTruncatesAndZeroIsCopied) {
  s.msv.UC = 1;
  SUPP(10) = 3.9f;
  SUPP(6) = 500.0f;
  SUPP(7) = 0.0f;
  const Lines r = run();
  EXPECT_EQ(s.opt.IOPT(8), 3);
  ASSERT_EQ(r.size(), 15u);
  EXPECT_EQ(r[8], " BASE PLATE LENGTH.......................:      500  MM");
  EXPECT_EQ(r[11], " CENTER-CENTER BOLT HOLES................:        0  MM");
  EXPECT_EQ(s.res.RES(186), 0.0f);
  EXPECT_EQ(s.res.RES(191), 500.0f);
  EXPECT_EQ(s.res.RES(192), UNSET);
}

// Lugs of a vertical unit: the lug count line, bolt circle and edge
// distance, an empty line after the plate, no saddle, length or slot lines.
TEST_F(SupportSection, VerticalUnitLugs) {
  s.msv.UC = 0;
  s.msv.VERT = true;
  s.dflt.NLUG = 4;
  SUPP(1) = 42.0f;  // from the saddle defaults: not reported
  SUPP(2) = 2.0f;
  SUPP(3) = 12.0f;
  SUPP(5) = 6.0f;
  SUPP(6) = 6.0f;
  SUPP(8) = 24.0f;
  SUPP(9) = 0.75f;
  SUPP(13) = 2.0f;
  SUPP(14) = 1.25f;
  SUPP(15) = 1.0f;

  const Lines expected = withHeading({
      " UNIT HAS 4 SUPPORT LUGS (WITH 2 BOLT HOLES PER LUG)",
      " SHELL CENTER LINE TO CENTER OF BOLTS....:    2'-0\"",
      " CENTER OF BOLTS TO END OF SUPPORT LUG...:       2\"",
      " BASE PLATE WIDTH........................:    1'-0\"",
      " BASE PLATE THICKNESS....................:     3/4\"",
      "",
      " CENTER-CENTER BOLT HOLES................:       6\"",
      " ANCHOR BOLT SIZE........................:       1\"",
      " HOLE DIAMETER...........................:   1 1/4\"",
  });
  EXPECT_EQ(run(), expected);

  const auto& RES = s.res.RES;
  EXPECT_EQ(s.opt.IOPT(8), 2);
  EXPECT_EQ(s.opt.IOPT(10), 4);
  EXPECT_EQ(RES(186), UNSET);
  EXPECT_EQ(RES(187), 2.0f);
  EXPECT_EQ(RES(193), 24.0f);
  EXPECT_EQ(RES(196), UNSET);
  EXPECT_EQ(RES(197), UNSET);
}

}  // namespace
}  // namespace dorvane
