#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "host/messages.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;
const std::string kStars = " " + std::string(79, '*');

// Relative tolerance of computed weights: a few dozen 4-byte operations.
void expectWeight(float actual, double expected) { EXPECT_NEAR(actual, expected, std::abs(expected) * 2e-5 + 1e-6); }

struct PartWeights : ::testing::Test {
  testing::HostFixture host;
  State& s = *host.state;
  int32_t ISEV = kIsevOk;

  PartWeights() { host.openReport(); }
  const std::vector<memhost::Message>& messages() { return host.unit.messageList().entries(); }
};

// Flanged nozzles: row by nominal size (largest tabulated size not above
// it), column by rating; tabulated pounds, x 0.454 in a metric run.
TEST_F(PartWeights, NozzleWeightTable) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float size;
    const char* rating;
    float qty;
    int32_t UC;
    float expected;
    int message;  // 0: none
    const char* why;
  };
  const Case cases[] = {
      {4.0f, "300#", 1.0f, 0, 50.0f, 0, "4 in row, 300# column"},
      {4.0f, "300#", 1.0f, 1, 22.7f, 0, "50 lb x 0.454"},
      {6.0f, "150 #", 1.0f, 0, 60.0f, 0, "a blank before # still names 150#"},
      {6.0f, "900#", 1.0f, 0, 145.0f, 0, "900# column"},
      {6.0f, "1500#", 1.0f, 0, 200.0f, 0, "1500# column"},
      {0.75f, "1500#", 1.0f, 0, 10.0f, 0, "below 1 in: 1 in 600#, not the 15 lb of 1500#"},
      {1.5f, "150#", 1.0f, 0, 10.0f, 0, "1.5 in takes the 1 in row"},
      {5.0f, "300#", 1.0f, 0, 50.0f, 0, "5 in takes the 4 in row"},
      {22.0f, "900#", 1.0f, 0, 940.0f, 0, "22 in takes the 20 in row"},
      {24.0f, "150#", 1.0f, 0, 390.0f, 0, "largest tabulated size"},
      {30.0f, "150#", 1.0f, 0, 960.0f, 15046, "above 24 in: 24 in 600#"},
      {nan, "150#", 1.0f, 0, 960.0f, 15046, "not a number: as above 24 in"},
      {6.0f, "250#", 1.0f, 0, 115.0f, 15028, "unknown rating: 600# column"},
      {6.0f, "150#", 2.0f, 0, 120.0f, 0, "two nozzles"},
      {6.0f, "150#", 3.0f, 0, 180.0f, 0, "three nozzles"},
      {6.0f, "150#", 0.0f, 0, 60.0f, 0, "quantity 0 weighs one nozzle"},
      {6.0f, "150#", 0.5f, 0, 60.0f, 0, "quantity below 1 weighs one nozzle"},
      {30.0f, "150#", 2.0f, 1, 871.68f, 15046, "2 x 960 lb x 0.454"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    testing::HostFixture h;
    h.openReport();
    int32_t isev = kIsevOk;
    float WN = 0.0f;
    NOZWT(h.state->io, WN, c.qty, c.size, Text6(c.rating), c.UC, false, isev);
    expectWeight(WN, c.expected);
    const auto& entries = h.unit.messageList().entries();
    if (c.message == 0) {
      EXPECT_EQ(isev, kIsevOk);
      EXPECT_TRUE(entries.empty());
      EXPECT_TRUE(h.report().empty());
    } else {
      EXPECT_EQ(isev, kIsevWarning);
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].number, c.message);
      EXPECT_EQ(entries[0].severity, kSeverityWarning);
    }
  }
}

TEST_F(PartWeights, NozzleWarningsTextsAndReportLines) {
  float WN = 0.0f;
  NOZWT(s.io, WN, 1.0f, 6.0f, "RTJ", 0, false, ISEV);
  NOZWT(s.io, WN, 1.0f, 30.0f, "150#", 0, false, ISEV);
  // The rating failure is always reported; the size warning only in the
  // weight debug group.
  EXPECT_EQ(host.report(), Lines{" FLNG RATING SEARCH FAILURE- USING 600#"});
  ASSERT_EQ(messages().size(), 2u);
  EXPECT_EQ(messages()[0].text, "Dorvane warning: Flange rating search failed.  Dorvane will use 600#.");
  EXPECT_EQ(messages()[1].text,
            "Dorvane warning: Nozzle size is greater than 24\" - nozzle weight calculation defaults to "
            "24\"-600# nozzle");
  EXPECT_EQ(messages()[1].number, 15046);
}

// A size not above zero names no nozzle: the weight keeps what it had and
// the run goes on with a warning status, although the message is an error.
TEST_F(PartWeights, NozzleWithoutSizeLeavesWeightUnwritten) {
  float WN = 7.0f;
  NOZWT(s.io, WN, 1.0f, 0.0f, "150#", 0, false, ISEV);
  EXPECT_EQ(WN, 7.0f);
  EXPECT_EQ(ISEV, kIsevWarning);
  EXPECT_EQ(host.report(), Lines{" ******* FATAL ERROR IN NOZWT ********"});
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].number, 15029);
  EXPECT_EQ(messages()[0].severity, kSeverityError);
  EXPECT_EQ(messages()[0].text,
            "Dorvane warning: Unable to identify standard nozzle, (size of 0.0), for weight estimate calculation.");

  // An unknown rating is judged first; a fatal status is never lowered.
  int32_t fatal = kIsevFatal;
  NOZWT(s.io, WN, 1.0f, -2.0f, "XX", 0, false, fatal);
  EXPECT_EQ(fatal, kIsevFatal);
  EXPECT_EQ(WN, 7.0f);
  ASSERT_EQ(messages().size(), 3u);
  EXPECT_EQ(messages()[1].number, 15028);
  EXPECT_EQ(messages()[2].number, 15029);
}

TEST_F(PartWeights, NozzleDebugLines) {
  float WN = 0.0f;
  NOZWT(s.io, WN, 1.0f, 5.0f, "300#", 0, true, ISEV);
  NOZWT(s.io, WN, 1.0f, 30.0f, "150#", 0, true, ISEV);
  const Lines expected = {
      kStars,
      " DEBUG OUTPUT FROM NOZWT",
      kStars,
      " NOZZLE RATING= 300#    NOZZLE SIZE=    5.",
      " SIZE SEARCH FAILURE- LOOKING FOR CLOSEST SIZE",
      " WEIGHT FOUND:ROW= 5  COL= 3",
      " WT(R,C)=   50.  RETURNING WITH W=   50.",
      kStars,
      " DEBUG OUTPUT FROM NOZWT",
      kStars,
      " NOZZLE RATING= 150#    NOZZLE SIZE=   30.",
      "Dorvane warning: Nozzle size is greater than 24\" - nozzle weight calculation defaults to 24\"-600# nozzle",
      // Row 14 does not fit the one-digit field of the debug line.
      " WEIGHT FOUND:ROW= *  COL= 4",
      " WT(R,C)=  960.  RETURNING WITH W=  960.",
  };
  EXPECT_EQ(host.report(), expected);
}

// Reducer between a 6 in end nozzle and a 24 in channel with a 1/2 in wall:
// r1 = 3.5, r2 = 12.5, slant over pi/2 x H; 0.2833 lb/cu in.
// pi (r1 + r2) sqrt(9^2 + (pi/2 H)^2) t rho: H 10 -> 128.8993, H 20 -> 232.6823.
TEST_F(PartWeights, ReducerTakesTheLengthOfTheNozzleAtItsEnd) {
  struct Case {
    const char* end;
    const char* inletAt;
    const char* outletAt;
    double expected;  // REDIN 10, REDOUT 20
  };
  const Case cases[] = {
      {"L", "L", "R", 128.8993},  // top end, inlet there: REDIN
      {"L", "L", "L", 232.6823},  // top end with the outlet there: REDOUT
      {"R", "L", "R", 232.6823},  // bottom end, outlet there: REDOUT
      {"R", "R", "L", 128.8993},  // bottom end with the inlet there: REDIN
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.end) + c.inletAt + c.outletAt);
    s.inp.DINS(1) = 24.0f;
    s.inp.ND1(1, 5) = c.inletAt;
    s.inp.ND1(2, 5) = c.outletAt;
    float W = 100.0f;
    REDWT(s.io, W, Text1(c.end), 6.0f, s.inp.DINS, 0.5f, 10.0f, 20.0f, s.inp.ND1, 0.2833f, false);
    expectWeight(W, 100.0 + c.expected);
  }
}

TEST_F(PartWeights, ReducerDebugLines) {
  s.inp.DINS(1) = 24.0f;
  s.inp.ND1(1, 5) = "L";
  float W = 0.0f;
  REDWT(s.io, W, "L", 6.0f, s.inp.DINS, 0.5f, 10.0f, 20.0f, s.inp.ND1, 0.2833f, true);
  const Lines expected = {
      "",
      " ----- DEBUG FROM REDWT -----",
      " RN,RS,CL,T,WSTL=    3.5000     12.5000     15.7080      0.5000      0.2833",
      " WT OF RED (MINUS CYLINDER)...:  128.8993",
      " TOTAL WEIGHT OF REDUCER......:  128.8993",
  };
  EXPECT_EQ(host.report(), expected);
}

// 90-degree elbows on radius ELB: centre line pi/2 x ELB; ring area of the
// pipe. 6 in standard pipe (OD 6.625, bore 6), ELB 9: 24.82044 lb each.
// 16 in (no bore from the pipe table, so a 16 in tube with the 1/2 in wall
// inside), ELB 24: 260.03304 lb. Metric 6 in (168.275 / 152.4 mm), ELB
// 228.6 mm, 7.85E-6 kg/cu mm: 11.270255 kg.
TEST_F(PartWeights, ElbowWeights) {
  struct Case {
    float size, qty, elb;
    int32_t UC;
    double expected;
    const char* why;
  };
  const Case cases[] = {
      {6.0f, 2.0f, 9.0f, 0, 2 * 24.820442, "two standard-pipe elbows"},
      {16.0f, 1.0f, 24.0f, 0, 260.033041, "size not below the pipe diameter: wall inside"},
      {0.75f, 1.0f, 9.0f, 0, 0.0, "no pipe size, bore 0.75 - 1 not positive: nothing"},
      {6.0f, 1.0f, 228.6f, 1, 11.270255, "metric: nominal inches to millimetres"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const float t = c.UC == 1 ? 12.7f : 0.5f;
    const float density = c.UC == 1 ? 7.85E-6f : 0.2833f;
    float W = 10.0f;
    ELBWT(s.io, W, c.qty, c.size, t, c.elb, c.UC, density, false);
    expectWeight(W, 10.0 + c.expected);
  }
}

TEST_F(PartWeights, ElbowDebugLines) {
  float W = 0.0f;
  ELBWT(s.io, W, 2.0f, 6.0f, 0.5f, 9.0f, 0, 0.2833f, true);
  const Lines expected = {
      "",
      " ----- DEBUG FROM ELBWT -----",
      " OD,ID,CL,WSTL=    6.6250      6.0000     14.1372      0.2833",
      " WT OF 1 ELBOW (WTELB1)...:   24.8204",
      " NO OF NOZZLES............:2.",
      " TOTAL WEIGHT OUTPUT......:   49.6409",
  };
  EXPECT_EQ(host.report(), expected);
}

// Split-ring floating heads by shell diameter (rows 13, 15, ..., 49 in) and
// channel pressure class (175, 325, 475 psi); 50 lb per inch beyond 49 in.
TEST(SplitRingFloatingHead, TableRowsClassesAndLargeShells) {
  struct Case {
    float PDC, D;
    int32_t UC;
    float expected;
  };
  const Case cases[] = {
      {150.0f, 12.0f, 0, 105.0f},          // below the table: 13 in row
      {150.0f, 13.0f, 0, 105.0f},
      {150.0f, 13.5f, 0, 135.0f},          // next size up
      {175.0f, 20.0f, 0, 225.0f},          // 21 in row, class 1 up to 175 psi
      {175.1f, 20.0f, 0, 235.0f},          // class 2
      {325.0f, 20.0f, 0, 235.0f},
      {325.1f, 20.0f, 0, 265.0f},          // class 3
      {475.0f, 20.0f, 0, 265.0f},
      {475.1f, 20.0f, 0, 350.0f},          // class 4
      {150.0f, 49.5f, 0, 1230.0f},         // between 49 and 50: the 49 in row
      {150.0f, 50.0f, 0, 1280.0f},         // 1230 + 50 x (50 - 49)
      {500.0f, 52.0f, 0, 2635.0f},         // 2485 + 50 x 3
      {150.0f, 609.6f, 1, 310.0f * 0.454f},  // 24 in: 25 in row, in kg
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.PDC << " psi, " << c.D);
    float WF = -1.0f;
    SFHWT(WF, c.PDC, c.D, c.UC);
    EXPECT_FLOAT_EQ(WF, c.expected);
  }
}

// Saddle weight lines over shell diameter (in), and their joins.
TEST(SaddleWeight, LinesByShellDiameter) {
  struct Case {
    float D;
    int32_t UC;
    double expected;
  };
  const Case cases[] = {
      {35.0f, 0, 124.0},    // 3.85 x 35 - 10.75
      {36.0f, 0, 315.02},   // 12.22 x 36 - 124.9
      {45.0f, 0, 425.0},
      {46.0f, 0, 518.0},    // 20.5 x 46 - 425
      {66.0f, 0, 928.0},
      {67.0f, 0, 902.2},    // 23.6 x 67 - 679
      {74.0f, 0, 1067.4},
      {75.0f, 0, 1090.0},   // 25 x 75 - 785
      {889.0f, 1, 124.0 * 0.454},  // 35 in in millimetres, in kg
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.D);
    float W = 0.0f;
    SUPWT(W, c.D, c.UC);
    expectWeight(W, c.expected);
  }
}

// Four lugs on a 36 in shell with a 1/2 in wall; bolt centre 22 in from the
// axis, 3 in from the lug's end; base 8 in wide, 3/4 in thick.
// LL = 25 - sqrt(18^2 - 0.5^2) = 7.0069458; VB = LL x 8 x 0.75 = 42.041675;
// VR = (LL^2 - (LL - 1)^2 / 2) x 0.75 = 23.291693; VL = 2 VR + VB = 88.62506;
// W = 4 x VL x 0.2833 = 100.42992 lb. A metric run of the same lugs weighs
// the same volume in kilograms.
TEST_F(PartWeights, LugWeights) {
  for (const int32_t UC : {0, 1}) {
    SCOPED_TRACE(UC);
    const float u = UC == 1 ? 25.4f : 1.0f;
    const float density = UC == 1 ? 7.85E-6f : 0.2833f;
    s.inp.DINS(2) = 36.0f * u;
    s.inp.TRPT(6) = 0.5f * u;
    s.cal.SUPP(2) = 3.0f * u;
    s.cal.SUPP(8) = 22.0f * u;
    s.cal.SUPP(3) = 8.0f * u;
    s.cal.SUPP(9) = 0.75f * u;
    float W = 0.0f;
    SUPWV(s.io, W, 4, s.inp.DINS, s.inp.TRPT, s.cal.SUPP, UC, density, false);
    expectWeight(W, 4 * 88.62506 * u * u * u * density);
  }

  float W = 0.0f;
  s.inp.DINS(2) = 36.0f;
  s.inp.TRPT(6) = 0.5f;
  s.cal.SUPP(2) = 3.0f;
  s.cal.SUPP(8) = 22.0f;
  s.cal.SUPP(3) = 8.0f;
  s.cal.SUPP(9) = 0.75f;
  SUPWV(s.io, W, 4, s.inp.DINS, s.inp.TRPT, s.cal.SUPP, 0, 0.2833f, true);
  const Lines expected = {
      "",
      "SUPPORT WEIGHTS - VERTICAL",
      " LENGTH/WIDTH/THICK    (PER LUG).......:    7.0069    8.0000    0.7500",
      " VOLUME BASE/RIB/TOTAL ( \"   \" ).......:   42.0417   23.2917   88.6251",
      " WEIGHT DENSITY STEEL..................: 0.2833",
      " NO OF LUGS AND TOT WEIGHT (ALL LUGS)..: 4    100.4299",
      "",
  };
  EXPECT_EQ(host.report(), expected);
}

}  // namespace
}  // namespace dorvane
