#include "design/baffle_spacing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kRule = " " + std::string(79, '-');

// The five lines of the convergence error, written as one text.
const Lines kConvergenceBlock = {
    kRule,
    " Error: Convergence problem during baffle check",
    " -----  Dorvane calculation terminated.",
    "        (Routine BXPASS)",
    kRule,
};

const char* kConvergenceMessage =
    "Dorvane error: Convergence problem during baffle check. Calculations terminated in routine BXPASS.";

// ---------------------------------------------------------------------------
// Odd/even rule and span table

struct OddEvenCase {
  const char* shell;
  const char* cut;
  float inlet, outlet;
  float baffles;
  bool accepted;
};

TEST(BaffleOddEvenRule, FollowsTheNozzleSidesAndTheCut) {
  const OddEvenCase cases[] = {
      // E shell, horizontal cut: opposite sides need an even count, same side odd.
      {"E", "H", 0, 180, 8, true},
      {"E", "H", 180, 0, 7, false},
      {"E", "H", 0, 0, 9, true},
      {"E", "H", 180, 180, 8, false},
      // E shell, vertical cut: the same with the side nozzles.
      {"E", "V", 90, 270, 6, true},
      {"E", "V", 270, 90, 5, false},
      {"E", "V", 90, 90, 5, true},
      {"E", "V", 270, 270, 6, false},
      // Nozzles at the side with a horizontal cut: no rule.
      {"E", "H", 90, 270, 7, true},
      // F shell with a horizontal cut: always even, whatever the nozzles.
      {"F", "H", 45, 45, 4, true},
      {"F", "H", 0, 180, 5, false},
      {"F", "V", 0, 180, 5, true},
      // J shell: only opposite nozzles give a rule (even).
      {"J", "H", 0, 180, 3, false},
      {"J", "H", 0, 0, 3, true},
      {"J", "V", 270, 90, 4, true},
      {"J", "V", 270, 90, 3, false},
      // Other shells and other cuts accept any count.
      {"G", "H", 0, 180, 3, true},
      {"E", "X", 0, 180, 3, true},
      // The count is rounded to the nearest whole number first.
      {"E", "H", 0, 180, 7.6f, true},
      {"E", "H", 0, 180, 8.4f, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CHKODD(c.baffles, c.shell, c.cut, c.inlet, c.outlet), c.accepted)
        << c.shell << " " << c.cut << " " << c.inlet << "/" << c.outlet << " N=" << c.baffles;
  }
}

TEST(BaffleSpanTable, MaximumUnsupportedSpanByTubeDiameter) {
  struct Case {
    float DTUBE;
    int32_t UC;
    float MUS;
  } const cases[] = {
      {0.75f, 0, 60.0f},    // up to 3/4 in: 60 in
      {0.625f, 0, 60.0f},
      {1.0f, 0, 74.0f},
      {1.1f, 0, 88.0f},     // between 1 and 1 1/4 in: 88 in
      {1.25f, 0, 88.0f},
      {1.5f, 0, 100.0f},
      {2.0f, 0, 125.0f},
      {19.05f, 1, 1524.0f},  // 3/4 in tube in millimetres: 60 in = 1524 mm
      {25.4f, 1, 74.0f * 25.4f},
      {50.8f, 1, 125.0f * 25.4f},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(maxUnsupportedSpan(c.DTUBE, c.UC), c.MUS) << c.DTUBE << " UC " << c.UC;
  }
}

TEST(BaffleSpanTable, SpanIsTheLongestOfTwoCentralSpacingsAndEachEndPlusOne) {
  float MUS = 0.0f;
  float SPAN = 0.0f;
  // 2 x 25 = 50 against 10 + 25, 30 + 25 = 55, 5 + 25: the middle nozzle governs.
  EXPECT_TRUE(CHKMUS(0.75f, 25.0, 10.0f, 30.0f, 5.0f, MUS, SPAN, 0));
  EXPECT_FLOAT_EQ(SPAN, 55.0f);
  EXPECT_FLOAT_EQ(MUS, 60.0f);
  // 40 + 25 = 65 exceeds the 60 in of a 3/4 in tube.
  EXPECT_FALSE(CHKMUS(0.75f, 25.0, 40.0f, 0.0f, 0.0f, MUS, SPAN, 0));
  EXPECT_FLOAT_EQ(SPAN, 65.0f);
  // Exactly the maximum is accepted.
  EXPECT_TRUE(CHKMUS(0.75f, 30.0, 0.0f, 0.0f, 0.0f, MUS, SPAN, 0));
}

TEST(BaffleEndSpacing, KeepsTheLargerAndFlagsOnlyARaisedGivenInlet) {
  struct Case {
    float given, specified, required;
    float result;
    int32_t flag;
  } const cases[] = {
      {10.0f, 10.0f, 15.5f, 15.5f, 1},  // given too small: raised and flagged
      {0.0f, 0.0f, 15.5f, 15.5f, 0},    // nothing given: raised silently
      {20.0f, 20.0f, 15.5f, 20.0f, 0},  // given is larger: the requirement follows it
  };
  for (const auto& c : cases) {
    float given = c.given;
    float required = c.required;
    int32_t flag = 0;
    BAFXI(given, c.specified, required, flag);
    EXPECT_FLOAT_EQ(given, c.result);
    EXPECT_FLOAT_EQ(required, c.result);
    EXPECT_EQ(flag, c.flag);
  }
  // A second inlet that needs no raise keeps the first inlet's flag.
  float given = 30.0f;
  float required = 12.0f;
  int32_t flag = 1;
  BAFXI(given, 10.0f, required, flag);
  EXPECT_EQ(flag, 1);
}

// ---------------------------------------------------------------------------
// Central spacing iteration

struct BaffleCentralSpacing : ::testing::Test {
  testing::HostFixture host;
  int32_t ISEV = kIsevOk;

  BaffleCentralSpacing() { host.openReport(); }

  static BaffleIteration eShell(float CL, float SPCCEN, float inlet, float outlet) {
    BaffleIteration it;
    it.SPCCEN = SPCCEN;
    it.XI = 10.0f;
    it.XO = 10.0f;
    it.BCUTOR = "H";
    it.TSHELL = "E";
    it.inletOrientation = inlet;
    it.outletOrientation = outlet;
    it.DTUBE = 0.75f;
    it.CL = CL;
    return it;
  }

  void expectConvergenceError() {
    EXPECT_EQ(ISEV, kIsevFatal);
    EXPECT_EQ(host.report(), kConvergenceBlock);
    const auto& entries = host.unit.messageList().entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].text, kConvergenceMessage);
    EXPECT_EQ(entries[0].number, 15040);
    EXPECT_EQ(entries[0].severity, kSeverityError);
  }
};

TEST_F(BaffleCentralSpacing, OppositeNozzlesTakeTheEvenCountOfTheFirstPass) {
  // 150 in at a given 20 in: 7 whole spacings, widened to 150/7 = 21.43 in;
  // 8 baffles, even, as nozzles at 0 and 180 degrees need.
  BaffleIteration it = eShell(150.0f, 20.0f, 0.0f, 180.0f);
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_NEAR(it.XC, 150.0 / 7.0, 1e-9);
  EXPECT_FLOAT_EQ(it.BNREQ, 8.0f);
  EXPECT_FLOAT_EQ(it.MUS, 60.0f);
  EXPECT_NEAR(it.SPAN, 2.0 * 150.0 / 7.0, 1e-5);
  EXPECT_TRUE(host.report().empty());
}

TEST_F(BaffleCentralSpacing, SameSideNozzlesTakeOneSpacingMoreForAnOddCount) {
  // Pass 1 gives 8 baffles (even, refused); pass 2 spaces 150 in by 8: 18.75 in, 9 baffles.
  BaffleIteration it = eShell(150.0f, 20.0f, 0.0f, 0.0f);
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_DOUBLE_EQ(it.XC, 18.75);
  EXPECT_FLOAT_EQ(it.BNREQ, 9.0f);
}

TEST_F(BaffleCentralSpacing, TooLongASpanNarrowsTheSpacingUntilItFits) {
  // 50 in spacings span 100 in > 60 in; 37.5 in gives 5 baffles (odd, refused);
  // 30 in gives 6 baffles and a span of exactly 60 in, which is accepted.
  BaffleIteration it = eShell(150.0f, 50.0f, 0.0f, 180.0f);
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_DOUBLE_EQ(it.XC, 30.0);
  EXPECT_FLOAT_EQ(it.BNREQ, 6.0f);
  EXPECT_FLOAT_EQ(it.SPAN, 60.0f);
}

TEST_F(BaffleCentralSpacing, StartsFromTheGivenBaffleCountOrTheWholeLength) {
  // No central spacing given, 6 baffles given: 5 spacings of 30 in.
  BaffleIteration it = eShell(150.0f, 0.0f, 0.0f, 180.0f);
  it.BNUM = 6.0f;
  BXPASS(host.state->io, it, ISEV);
  EXPECT_DOUBLE_EQ(it.XC, 30.0);
  EXPECT_FLOAT_EQ(it.BNREQ, 6.0f);

  // Nothing given: one spacing of the whole length, narrowed until the
  // 60 in span holds (150/5 = 30 in, 6 baffles).
  it = eShell(150.0f, 0.0f, 0.0f, 180.0f);
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_DOUBLE_EQ(it.XC, 30.0);
  EXPECT_FLOAT_EQ(it.BNREQ, 6.0f);
}

TEST_F(BaffleCentralSpacing, AGivenBaffleCountIsKeptWhereASinglePrecisionStartFallsShort) {
  // 12 baffles given over 213.4375 in: 11 spacings of 19.4034 in. In single
  // precision 213.4375/11 rounds up, 213.4375 over it is 10.9999995 and the
  // first pass would find only 10 whole spacings (11 baffles of 21.34 in),
  // which nozzles at 0 and 90 degrees (no odd/even rule) would accept.
  BaffleIteration it = eShell(213.4375f, 0.0f, 0.0f, 90.0f);
  it.BNUM = 12.0f;
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_FLOAT_EQ(it.BNREQ, 12.0f);
  EXPECT_NEAR(it.XC, 213.4375 / 11.0, 1e-9);
}

// A fatal error whose report block is its message text: the text broken at
// blanks into lines of at most 80 columns between a rule and the closing
// line, and one message with the same text.
void expectFatalText(testing::HostFixture& host, int32_t status, int32_t number, const std::string& text) {
  EXPECT_EQ(status, kIsevFatal);
  const Lines report = host.report();
  ASSERT_GE(report.size(), 3u);
  EXPECT_EQ(report.front(), kRule);
  EXPECT_EQ(report.back(), "        ********** EXECUTION TERMINATED **********");
  std::string joined;
  for (std::size_t i = 1; i + 1 < report.size(); ++i) {
    EXPECT_LE(report[i].size(), 80u);
    joined += (i == 1 ? "" : " ") + report[i];
  }
  EXPECT_EQ(joined, text);
  const auto& entries = host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].number, number);
  EXPECT_EQ(entries[0].text, text);
  EXPECT_EQ(entries[0].severity, kSeverityError);
}

// An end spacing that, with the smallest central spacing beside it, already
// spans more than the maximum: no central spacing can help, given or not.
// The error names that end spacing as what it is. Lengths equal to the
// bound within the rounding of a units conversion pass it: 58 in + 2 in is
// exactly the 60 in of a 3/4 in tube, and 1473.2 mm + 50.8 mm the 1524 mm of
// a 19.05 mm tube; 0.1 % of the floor more is refused.
TEST(BaffleEndSpacingSpan, AnEndSpacingNoCentralSpacingCanHelpIsNamed) {
  using Source = EndSpacingSource;
  struct Case {
    const char* name;
    float XI, XM, XO;
    Source sourceI, sourceO;
    float SPCCEN;
    int32_t UC;
    const char* text;  // nullptr: the check lets the passes run
  };
  const char* const kTail60 =
      " leaves no central baffle spacing that keeps the unsupported tube span within the maximum of 60 in for "
      "the tube diameter: even with the smallest baffle spacing in general use, 2 in, the span would be ";
  const std::string front = std::string("Dorvane error: The baffle spacing of 70 in that the front shell nozzle needs") +
                            kTail60 + "72 in.";
  const std::string middle =
      std::string("Dorvane error: The baffle spacing of 59.5 in that the middle shell nozzle needs") + kTail60 +
      "61.5 in.";
  const std::string rear =
      std::string("Dorvane error: The baffle spacing of 58.002 in that the rear shell nozzle needs") + kTail60 +
      "60.002 in.";
  const std::string inlet = std::string("Dorvane error: The specified inlet baffle spacing of 100 in") + kTail60 +
                            "102 in.";
  const std::string metric =
      "Dorvane error: The baffle spacing of 1474.724 mm that the front shell nozzle needs leaves no central "
      "baffle spacing that keeps the unsupported tube span within the maximum of 1524 mm for the tube diameter: "
      "even with the smallest baffle spacing in general use, 50.8 mm, the span would be 1525.524 mm.";
  const Case cases[] = {
      {"front nozzle", 70.0f, 0.0f, 10.0f, Source::FrontNozzle, Source::RearNozzle, 0.0f, 0, front.c_str()},
      {"front nozzle, spacing given", 70.0f, 0.0f, 10.0f, Source::FrontNozzle, Source::RearNozzle, 12.0f, 0,
       front.c_str()},
      {"middle nozzle", 10.0f, 59.5f, 10.0f, Source::FrontNozzle, Source::RearNozzle, 0.0f, 0, middle.c_str()},
      {"rear nozzle, 0.1 % of the floor above", 10.0f, 0.0f, 58.002f, Source::FrontNozzle, Source::RearNozzle,
       0.0f, 0, rear.c_str()},
      {"given inlet at the rear", 10.0f, 0.0f, 100.0f, Source::FrontNozzle, Source::GivenInlet, 0.0f, 0,
       inlet.c_str()},
      {"given inlet, spacing given", 100.0f, 0.0f, 10.0f, Source::GivenInlet, Source::RearNozzle, 12.0f, 0,
       inlet.c_str()},
      {"metric, 0.1 % of the floor above", 1474.724f, 0.0f, 254.0f, Source::FrontNozzle, Source::RearNozzle, 0.0f,
       1, metric.c_str()},
      {"exactly the maximum", 58.0f, 0.0f, 10.0f, Source::FrontNozzle, Source::RearNozzle, 0.0f, 0, nullptr},
      {"metric, exactly the maximum", 1473.2f, 0.0f, 254.0f, Source::FrontNozzle, Source::RearNozzle, 0.0f, 1,
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HostFixture host;
    host.openReport();
    int32_t status = kIsevOk;
    const float k = c.UC == 1 ? 25.4f : 1.0f;
    BaffleIteration it;
    it.SPCCEN = c.SPCCEN;
    it.XI = c.XI;
    it.XM = c.XM;
    it.XO = c.XO;
    it.sourceI = c.sourceI;
    it.sourceO = c.sourceO;
    it.BCUTOR = "H";
    it.TSHELL = "E";
    it.outletOrientation = 90.0f;  // no odd/even rule
    it.DTUBE = 0.75f * k;
    it.CL = 100.0f * k;
    it.UC = c.UC;
    BXPASS(host.state->io, it, status);
    if (c.text == nullptr) {
      // 100 in (2540 mm) in 50 spacings of exactly the floor: the span is
      // the maximum.
      EXPECT_EQ(status, kIsevOk);
      EXPECT_FLOAT_EQ(it.BNREQ, 51.0f);
      EXPECT_NEAR(it.XC, 2.0 * k, 1e-5 * k);
      EXPECT_TRUE(host.report().empty());
    } else {
      expectFatalText(host, status, 15056, c.text);
    }
  }
}

// From a given central spacing the passes go on past 20 as they do without
// one: 1500 in from 500 in is 3 spacings, and the 60 in span needs 50 of
// 30 in (51 baffles, no odd/even rule at 0 and 90 degrees). Only where no
// spacing of at least 2 in holds the span is the given spacing refused, and
// the text says so: 103 in holds 51 spacings of 2.0196 in, too long beside a
// 58 in end spacing, and 52 would be closer than 2 in.
TEST_F(BaffleCentralSpacing, AGivenSpacingNarrowsPastTwentyPassesAndIsRefusedOnlyWhereNoneHolds) {
  BaffleIteration it = eShell(1500.0f, 500.0f, 0.0f, 90.0f);
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_DOUBLE_EQ(it.XC, 30.0);
  EXPECT_FLOAT_EQ(it.BNREQ, 51.0f);
  EXPECT_TRUE(host.report().empty());

  testing::HostFixture fresh;
  fresh.openReport();
  int32_t status = kIsevOk;
  it = eShell(103.0f, 12.0f, 0.0f, 90.0f);
  it.XI = 58.0f;
  BXPASS(fresh.state->io, it, status);
  expectFatalText(fresh, status, 15056,
                  "Dorvane error: The end baffle spacings of up to 58 in leave no central baffle spacing of at least "
                  "the smallest in general use, 2 in, that divides the central baffled length of 103 in evenly and "
                  "keeps the unsupported tube span within the maximum of 60 in: the closest, 2.01961 in, spans "
                  "60.01961 in.");
}

// The longest refusal of the passes, with metric lengths of a 76 in U-tube
// shell's rear nozzle over the bends: its note on the bend allowance and the
// other layout of an E shell still fit the one line a message holds. 2638.425
// mm holds 51 spacings of 51.73 mm, too long beside 1472.5 mm; 52 would be
// closer than 50.8 mm.
TEST(BaffleUBends, TheRearEndSpacingsBendAllowanceIsNamedWholeInTheMessage) {
  testing::HostFixture host;
  host.openReport();
  int32_t status = kIsevOk;
  BaffleIteration it;
  it.XI = 222.25f;
  it.XO = 1472.5f;
  it.rearUBendAllowance = 1014.412f;
  it.BCUTOR = "H";
  it.TSHELL = "E";
  it.outletOrientation = 180.0f;
  it.DTUBE = 19.05f;
  it.CL = 2638.425f;
  it.UC = 1;
  BXPASS(host.state->io, it, status);
  expectFatalText(host, status, 15056,
                  "Dorvane error: The end baffle spacings of up to 1472.5 mm leave no central baffle spacing of at "
                  "least the smallest in general use, 50.8 mm, that divides the central baffled length of 2638.425 "
                  "mm evenly and keeps the unsupported tube span within the maximum of 1524 mm: the closest, "
                  "51.7338 mm, spans 1524.234 mm. 1014.412 mm of the 1472.5 mm is the allowance for the U-bends "
                  "beyond the tubes. Card 223, item 1 at 1 lays the rear shell nozzle out beyond the bundle: a longer "
                  "unit with a shell cover.");
}

// A given central spacing that the central length cannot hold once, or so
// short that its baffles outnumber a baffle count (9999), names the spacing
// and the central length (message 15054), not a convergence problem.
TEST_F(BaffleCentralSpacing, AGivenSpacingTheCentralLengthCannotTakeEndsTheRunWithItsOwnError) {
  struct Case {
    float CL, SPCCEN;
    int32_t UC;
    std::string text;
  };
  const Case cases[] = {
      {15.0f, 20.0f, 0,
       "Dorvane error: The specified central baffle spacing of 20 in is longer than the central baffled length "
       "of 15 in that the end spacings leave."},
      {261.9375f, 304.8f, 1,
       "Dorvane error: The specified central baffle spacing of 304.8 mm is longer than the central baffled "
       "length of 261.9375 mm that the end spacings leave."},
      {150.0f, 0.01f, 0,
       "Dorvane error: The specified central baffle spacing of 0.01 in would put more than 9999 baffles, "
       "the most a baffle count may be, in the central baffled length of 150 in."},
      // 9999 spacings of 2 in: 10,000 baffles.
      {19998.0f, 2.0f, 0,
       "Dorvane error: The specified central baffle spacing of 2 in would put more than 9999 baffles, "
       "the most a baffle count may be, in the central baffled length of 19998 in."},
  };
  for (const Case& c : cases) {
    testing::HostFixture fresh;
    fresh.openReport();
    int32_t status = kIsevOk;
    BaffleIteration it = eShell(c.CL, c.SPCCEN, 0.0f, 180.0f);
    it.UC = c.UC;
    BXPASS(fresh.state->io, it, status);
    expectFatalText(fresh, status, 15054, c.text);
  }
}

// A finished layout has at most 9999 baffles, the most a given count may
// be, whichever way the passes reach it.
TEST_F(BaffleCentralSpacing, NineThousandNineHundredAndNinetyNineBafflesAreTheMost) {
  // 9998 spacings of 2 in: 9999 baffles, with no odd/even rule.
  BaffleIteration it = eShell(19996.0f, 2.0f, 0.0f, 90.0f);
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_FLOAT_EQ(it.BNREQ, 9999.0f);

  // Opposite nozzles need an even count: one spacing more would be the
  // 10,000th baffle, and closer than 2 in besides, so one spacing fewer is
  // taken: 9997 spacings of 2.0002 in, 9998 baffles.
  it = eShell(19996.0f, 2.0f, 0.0f, 180.0f);
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_FLOAT_EQ(it.BNREQ, 9998.0f);
  EXPECT_NEAR(it.XC, 19996.0 / 9997.0, 1e-9);

  struct Case {
    const char* name;
    float CL, SPCCEN, XI, outlet;
    std::string text;
  };
  const Case cases[] = {
      // 57.5 in at the front leaves 2.5 in of span for the central spacing:
      // 12,000 spacings of 30,000 in, counted up to the 9999th spacing.
      {"span without a given spacing", 30000.0f, 0.0f, 57.5f, 90.0f,
       "Dorvane error: The baffle check would put more than 9999 baffles, the most a baffle count may be, in the "
       "central baffled length of 30000 in: the central spacing comes out at 3.0003 in."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HostFixture fresh;
    fresh.openReport();
    int32_t status = kIsevOk;
    BaffleIteration capped = eShell(c.CL, c.SPCCEN, 0.0f, c.outlet);
    capped.XI = c.XI;
    BXPASS(fresh.state->io, capped, status);
    expectFatalText(fresh, status, 15054, c.text);
  }
}

// A given count with no given central spacing is judged by the spacing it
// yields: the central length over one space fewer than the baffles (at
// least one space). Equal to the smallest spacing in general use (2 in,
// 50.8 mm) within the rounding of a units conversion it runs; 0.1 % closer
// it is refused, naming the count, the central length and the spacing.
TEST(BaffleGivenCount, ACountIsHeldToTheSmallestSpacing) {
  struct Case {
    const char* name;
    float CL, BNUM;
    int32_t UC;
    const char* text;  // nullptr: runs with the given count
  };
  const Case cases[] = {
      {"40 baffles at 2 in", 78.0f, 40.0f, 0, nullptr},
      {"0.1 % wider", 78.078f, 40.0f, 0, nullptr},
      {"0.1 % closer", 77.922f, 40.0f, 0,
       "Dorvane error: The specified number of baffles, 40, spaces the central baffled length of 77.922 in at "
       "1.998 in, closer than the smallest baffle spacing in general use, 2 in."},
      {"40 baffles at 50.8 mm", 1981.2f, 40.0f, 1, nullptr},
      {"metric, 0.1 % wider", 1983.1812f, 40.0f, 1, nullptr},
      {"metric, 0.1 % closer", 1979.2188f, 40.0f, 1,
       "Dorvane error: The specified number of baffles, 40, spaces the central baffled length of 1979.219 mm at "
       "50.7492 mm, closer than the smallest baffle spacing in general use, 50.8 mm."},
      // One baffle: the whole central length is its one space.
      {"one baffle in 1.5 in", 1.5f, 1.0f, 0,
       "Dorvane error: The specified number of baffles, 1, spaces the central baffled length of 1.5 in at 1.5 in, "
       "closer than the smallest baffle spacing in general use, 2 in."},
      {"one baffle in 2 in", 2.0f, 1.0f, 0, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HostFixture host;
    host.openReport();
    int32_t status = kIsevOk;
    BaffleIteration it;
    it.BNUM = c.BNUM;
    it.BCUTOR = "H";
    it.TSHELL = "E";
    it.outletOrientation = 180.0f;  // opposite nozzles: an even count, as 40 is
    it.DTUBE = c.UC == 1 ? 19.05f : 0.75f;
    it.CL = c.CL;
    it.UC = c.UC;
    BXPASS(host.state->io, it, status);
    if (c.text == nullptr) {
      EXPECT_EQ(status, kIsevOk);
      EXPECT_FLOAT_EQ(it.BNREQ, std::max(c.BNUM, 2.0f));
      EXPECT_NEAR(it.XC, c.CL / std::max(c.BNUM - 1.0, 1.0), 1e-3);
      EXPECT_TRUE(host.report().empty());
    } else {
      expectFatalText(host, status, 15054, c.text);
    }
  }
}

// Without a given central spacing the passes go on past 20, one spacing more
// each, until the span is within the maximum; at the smallest spacing the
// span alone decides, and a span that no spacing at or above it brings
// within the maximum ends the run naming the end spacings.
TEST(BaffleLongUnits, PassesGoOnPastTwentyUntilTheSpanHolds) {
  struct Case {
    const char* name;
    float CL, BNUM, XI, outlet;
    int32_t BNREQ;  // 0: refused with the text
    double XC;
    const char* text;
  };
  const Case cases[] = {
      // 1000 in between 10 in end spacings: two spacings within 60 in need
      // 34 of them (29.4 in), 35 baffles, odd; opposite nozzles want an even
      // count: 35 spacings, 36 baffles. Pass 20 had reached only 20 spacings.
      {"span and odd/even rule past pass 20", 1000.0f, 0.0f, 10.0f, 180.0f, 36, 1000.0 / 35.0, nullptr},
      // The same from 6 given baffles (5 spacings).
      {"from a given count", 1000.0f, 6.0f, 10.0f, 180.0f, 36, 1000.0 / 35.0, nullptr},
      // 58 in at the front leaves 2 in for a central spacing: 100 in holds 50
      // of exactly 2 in, 51 baffles; one spacing more would be closer than
      // 2 in, so the odd count stands against the even rule, as pass 20 takes it.
      {"the smallest spacing ends the odd/even rule", 100.0f, 0.0f, 58.0f, 180.0f, 51, 2.0, nullptr},
      {"the smallest spacing meets the odd/even rule", 100.0f, 0.0f, 58.0f, 0.0f, 51, 2.0, nullptr},
      // 103 in holds 51 spacings of 2.0196 in, too long beside 58 in, and 52
      // of 1.98 in, closer than 2 in.
      {"no spacing at or above the smallest", 103.0f, 0.0f, 58.0f, 90.0f, 0, 0.0,
       "Dorvane error: The end baffle spacings of up to 58 in leave no central baffle spacing of at least the "
       "smallest in general use, 2 in, that divides the central baffled length of 103 in evenly and keeps the "
       "unsupported tube span within the maximum of 60 in: the closest, 2.01961 in, spans 60.01961 in."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HostFixture host;
    host.openReport();
    int32_t status = kIsevOk;
    BaffleIteration it;
    it.BNUM = c.BNUM;
    it.XI = c.XI;
    it.XO = 10.0f;
    it.BCUTOR = "H";
    it.TSHELL = "E";
    it.outletOrientation = c.outlet;
    it.DTUBE = 0.75f;
    it.CL = c.CL;
    BXPASS(host.state->io, it, status);
    if (c.text == nullptr) {
      EXPECT_EQ(status, kIsevOk);
      EXPECT_FLOAT_EQ(it.BNREQ, static_cast<float>(c.BNREQ));
      EXPECT_NEAR(it.XC, c.XC, 1e-9);
      EXPECT_LE(it.SPAN, it.MUS);
      EXPECT_TRUE(host.report().empty());
    } else {
      expectFatalText(host, status, 15056, c.text);
    }
  }
}

// A spacing exactly as long as the central length is one spacing.
TEST_F(BaffleCentralSpacing, AGivenSpacingAsLongAsTheCentralLengthIsOneSpacing) {
  BaffleIteration it = eShell(25.0f, 25.0f, 0.0f, 90.0f);
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_DOUBLE_EQ(it.XC, 25.0);
  EXPECT_FLOAT_EQ(it.BNREQ, 2.0f);
}

// A given count below two baffles starts from the whole central length
// instead of a spacing longer than it.
TEST_F(BaffleCentralSpacing, AGivenCountBelowTwoStartsFromTheWholeLength) {
  BaffleIteration it = eShell(25.0f, 0.0f, 0.0f, 90.0f);
  it.BNUM = 1.5f;
  BXPASS(host.state->io, it, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_DOUBLE_EQ(it.XC, 25.0);
  EXPECT_FLOAT_EQ(it.BNREQ, 2.0f);
}

TEST_F(BaffleCentralSpacing, ANonPositiveCentralLengthEndsTheRunAtOnce) {
  for (float CL : {0.0f, -40.0f}) {
    testing::HostFixture fresh;
    fresh.openReport();
    int32_t status = kIsevOk;
    BaffleIteration it = eShell(CL, 0.0f, 0.0f, 180.0f);
    BXPASS(fresh.state->io, it, status);
    EXPECT_EQ(status, kIsevFatal) << CL;
    EXPECT_EQ(fresh.report(), kConvergenceBlock) << CL;
    EXPECT_EQ(fresh.unit.messageList().entries().size(), 1u) << CL;
  }
}

// ---------------------------------------------------------------------------
// The whole check on a state set up by hand

struct BaffleCheck : ::testing::Test {
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;
  int32_t ISEV = kIsevOk;

  BaffleCheck() {
    host.openReport();
    for (int k = 1; k <= 256; ++k) s.res.RES(k) = UNSET;
  }

  // A fixed-tubesheet E shell (rear head M) with 6 in shell nozzles whose
  // centre lines sit 10 in from the tubesheets: each end spacing needs
  // 0.75 x 6 + 10 + 1 = 15.5 in. An effective tube length of 181 in leaves
  // 181 - 2 x 15.5 = 150 in for the central spacings.
  void fixedEShell(int32_t UC) { fixedEShell(s, rv, UC); }
  static void fixedEShell(State& st, RunValues& values, int32_t UC) {
    const float k = UC == 1 ? 25.4f : 1.0f;
    st.msv.UC = UC;
    st.msv.RBC = 0;
    st.dflt.TSHELL = "E";
    st.dflt.TREAR = "M";
    st.dflt.T2T3 = "EM";
    st.dflt.BCUTOR = "H";
    st.inp.IRSNOZ = 0;
    st.inp.ND(2) = 6.0f * k;
    st.inp.ND(3) = 6.0f * k;
    st.cal.C(1) = 10.0f * k;
    st.cal.C(2) = 10.0f * k;
    st.inp.ND1(3, 5) = "L";
    st.inp.ND1(4, 5) = "R";
    st.inp.NS(3, 2) = 0.0f;
    st.inp.NS(4, 2) = 180.0f;
    st.inp.DTUBE = 0.75f * k;
    values.ETL = 181.0f * k;
    st.msv.SPCCEN = 20.0f * k;
  }

  Lines table(const std::string& inlet, const std::string& central, const std::string& outlet,
              const std::string& count) {
    return {"",
            kRule,
            " BAFFLE SPACING CHECK    SPECIFIED            REQUIRED",
            "                         ---------            --------",
            " INLET   SPACING        " + inlet,
            " CENTRAL SPACING        " + central,
            " OUTLET  SPACING        " + outlet,
            " NUMBER OF BAFFLES      " + count};
  }
};

TEST_F(BaffleCheck, InchTableShowsTwoDecimalsAndFillsTheResultBlock) {
  fixedEShell(0);
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  // No inlet spacing given: it takes the required 15.5 in without a warning.
  EXPECT_EQ(host.report(), table("     N/S              15.50 IN",
                                 "  20.00 IN            21.43 IN",
                                 "     N/S              15.50 IN",
                                 "     N/S                  8"));
  EXPECT_FLOAT_EQ(rv.BETL, 150.0f);
  EXPECT_FLOAT_EQ(rv.BNREQ, 8.0f);
  EXPECT_FLOAT_EQ(s.msv.SPCIN, 15.5f);
  EXPECT_FLOAT_EQ(s.msv.SPCOUT, 15.5f);
  EXPECT_NEAR(s.msv.SPAN, 300.0f / 7.0f, 1e-4f);
  EXPECT_FLOAT_EQ(s.res.RES(243), 150.0f / 7.0f);
  EXPECT_FLOAT_EQ(s.res.RES(246), 15.5f);
  EXPECT_FLOAT_EQ(s.res.RES(248), 8.0f);
  EXPECT_FLOAT_EQ(s.res.RES(256), 15.5f);
  EXPECT_TRUE(host.unit.messageList().entries().empty());
}

TEST_F(BaffleCheck, MetricTableShowsWholeMillimetres) {
  // The same unit in millimetres: 393.7 mm end spacings, 3810 mm central
  // length, 508 mm given: 7 spacings of 544.29 mm, 8 baffles.
  fixedEShell(1);
  s.inp.BNUM = 8.0f;
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_EQ(host.report(), table("     N/S                394 MM",
                                 "    508 MM              544 MM",
                                 "     N/S                394 MM",
                                 "      8                   8"));
  EXPECT_NEAR(rv.BETL, 3810.0f, 1e-2f);
  EXPECT_NEAR(s.res.RES(243), 3810.0f / 7.0f, 1e-2f);
  EXPECT_NEAR(s.res.RES(246), 393.7f, 1e-3f);
}

TEST_F(BaffleCheck, ASmallGivenInletSpacingIsRaisedAndWarned) {
  fixedEShell(0);
  s.msv.SPCIN = 10.0f;
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevWarning);
  Lines expected = table("  10.00 IN            15.50 IN",
                         "  20.00 IN            21.43 IN",
                         "     N/S              15.50 IN",
                         "     N/S                  8");
  expected.push_back(" WARNING: SPECIFIED INLET SPACING IS LESS THAN REQUIRED SPACING");
  EXPECT_EQ(host.report(), expected);
  EXPECT_FLOAT_EQ(s.msv.SPCIN, 15.5f);
  EXPECT_FLOAT_EQ(s.res.RES(246), 15.5f);
  EXPECT_TRUE(host.unit.messageList().entries().empty());  // the warning posts no message
}

TEST_F(BaffleCheck, ALargerGivenInletSpacingIsKeptAndShortensTheCentralLength) {
  fixedEShell(0);
  s.msv.SPCIN = 25.5f;  // 10 in more than required: the central length is 140 in
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_FLOAT_EQ(rv.BETL, 140.0f);
  EXPECT_FLOAT_EQ(s.res.RES(246), 25.5f);
  EXPECT_FLOAT_EQ(s.res.RES(243), 20.0f);  // 140 / 7
}

// A front nozzle so large that its end spacing and the smallest central
// spacing beside it span more than the maximum stops before the table,
// naming that end spacing: a 78 in front nozzle needs 0.75 x 78 + 10 + 1 =
// 69.5 in to the first baffle, more than the 60 in span of 0.75 in tubes. A
// given inlet spacing raised to it is not the one named.
TEST_F(BaffleCheck, AnEndSpacingBeyondTheSpanStopsBeforeTheTable) {
  for (float given : {0.0f, 30.0f}) {
    testing::HostFixture fresh;
    fresh.openReport();
    State& st = *fresh.state;
    RunValues values;
    fixedEShell(st, values, 0);
    for (int k = 1; k <= 256; ++k) st.res.RES(k) = UNSET;
    st.inp.ND(2) = 78.0f;
    st.msv.SPCCEN = 0.0f;
    st.msv.SPCIN = given;
    values.ETL = 300.0f;
    int32_t status = kIsevOk;
    BAFCHK(st, values, status);
    expectFatalText(fresh, status, 15056,
                    "Dorvane error: The baffle spacing of 69.5 in that the front shell nozzle needs leaves no "
                    "central baffle spacing that keeps the unsupported tube span within the maximum of 60 in for "
                    "the tube diameter: even with the smallest baffle spacing in general use, 2 in, the span would "
                    "be 71.5 in.");
    EXPECT_EQ(st.res.RES(243), UNSET);
    EXPECT_EQ(st.res.RES(248), UNSET);
  }
}

// End spacings that take the whole baffled length: the tubes are too short.
TEST_F(BaffleCheck, NoCentralLengthLeftEndsTheRunNamingTheTubeLength) {
  fixedEShell(0);
  s.inp.LE = 30.0f;
  rv.ETL = 28.0f;  // 28 - 2 x 15.5 = -3 in
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevFatal);
  const Lines expected = {kRule,
                          "Dorvane error: The straight tube length of 30 in is too short for the layout:",
                          "the central baffled length comes out at -3 in.",
                          "        ********** EXECUTION TERMINATED **********"};
  EXPECT_EQ(host.report(), expected);
  const auto& entries = host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].number, 15055);
  EXPECT_EQ(s.res.RES(248), UNSET);
}

// A given inlet spacing that leaves no central baffled length, where the
// spacings the nozzles need would leave some, is named with the baffled
// length that the other end spacings leave for it; where even the needed
// spacings leave none, or the given one was raised to the need, the tubes
// are too short. A middle inlet spacing lies on both sides of its nozzle,
// and inlets at both ends of a divided-flow shell take it twice.
TEST(BaffleInletSpacing, AGivenInletThatTakesTheCentralLengthIsNamed) {
  struct Case {
    const char* name;
    const char* shell;
    const char* inletAt;  // location of the shell inlet, "M" or "L" for a J shell
    int32_t UC;
    float ETL, given;
    int32_t number;
    const char* text;
  };
  const Case cases[] = {
      // 181 - 170 - 15.5 = -4.5 in; 181 - 15.5 = 165.5 in left for the inlet.
      {"E shell", "E", "L", 0, 181.0f, 170.0f, 15054,
       "Dorvane error: The specified inlet baffle spacing of 170 in is not shorter than the baffled length of "
       "165.5 in that the other end spacings leave for it: no central baffled length is left."},
      {"E shell, exactly the length left", "E", "L", 0, 181.0f, 165.5f, 15054,
       "Dorvane error: The specified inlet baffle spacing of 165.5 in is not shorter than the baffled length of "
       "165.5 in that the other end spacings leave for it: no central baffled length is left."},
      {"E shell, metric", "E", "L", 1, 4597.4f, 4318.0f, 15054,
       "Dorvane error: The specified inlet baffle spacing of 4318 mm is not shorter than the baffled length of "
       "4203.7 mm that the other end spacings leave for it: no central baffled length is left."},
      // 28 in: the 15.5 in the nozzles need at both ends already take more.
      {"tubes too short anyway", "E", "L", 0, 28.0f, 20.0f, 15055,
       "Dorvane error: The straight tube length of 30 in is too short for the layout: the central baffled length "
       "comes out at -7.5 in."},
      {"given inlet raised to the need", "E", "L", 0, 28.0f, 10.0f, 15055,
       "Dorvane error: The straight tube length of 30 in is too short for the layout: the central baffled length "
       "comes out at -3 in."},
      // 345 - 15.5 - 2 x 200 - 15.5 = -86 in, half of it per half; the
      // end spacings leave (345 - 31) / 2 = 157 in on each side.
      {"J shell, middle inlet", "J", "M", 0, 345.0f, 200.0f, 15054,
       "Dorvane error: The specified inlet baffle spacing of 200 in, on each side of the middle shell nozzle, is "
       "not shorter than the baffled length of 157 in that the other end spacings leave for each: no central "
       "baffled length is left."},
      // 345 - 200 - 2 x 7 - 200 = -69 in; (345 - 14) / 2 = 165.5 in at each end.
      {"J shell, inlets at both ends", "J", "L", 0, 345.0f, 200.0f, 15054,
       "Dorvane error: The specified inlet baffle spacing of 200 in, at each end of the shell, is not shorter than "
       "the baffled length of 165.5 in that the other end spacings leave for each: no central baffled length is "
       "left."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HostFixture host;
    host.openReport();
    State& s = *host.state;
    RunValues rv;
    BaffleCheck::fixedEShell(s, rv, c.UC);
    const float k = c.UC == 1 ? 25.4f : 1.0f;
    s.dflt.TSHELL = c.shell;
    s.inp.LE = 30.0f * k;
    s.msv.SPCCEN = 0.0f;
    s.msv.SPCIN = c.given;
    if (std::string(c.shell) == "J") {
      // The middle nozzle is 8 in: 0.75 x 8 + 1 = 7 in on each side.
      s.inp.ND1(3, 5) = c.inletAt;
      s.inp.ND1(4, 5) = std::string(c.inletAt) == "M" ? "L" : "M";
      s.inp.NS(3, 3) = 8.0f;
      s.inp.NS(4, 3) = 8.0f;
    }
    rv.ETL = c.ETL;
    int32_t status = kIsevOk;
    BAFCHK(s, rv, status);
    expectFatalText(host, status, c.number, c.text);
  }
}

// The end spacing named when no central spacing can keep the span: the given
// inlet spacing where it is in use, otherwise what the nozzle needs.
TEST(BaffleInletSpacing, TheEndSpacingBeyondTheSpanIsNamedAsWhatItIs) {
  struct Case {
    const char* name;
    const char* shell;
    const char* inletAt;
    float given, middleSize;
    const char* named;
    float span;
  };
  const Case cases[] = {
      {"E shell, given inlet", "E", "L", 59.0f, 0.0f, "The specified inlet baffle spacing of 59 in", 61.0f},
      {"J shell, given middle inlet", "J", "M", 59.0f, 8.0f, "The specified inlet baffle spacing of 59 in", 61.0f},
      // A 78 in middle nozzle: 0.75 x 78 + 1 = 59.5 in on each side.
      {"J shell, middle outlet", "J", "L", 0.0f, 78.0f,
       "The baffle spacing of 59.5 in that the middle shell nozzle needs", 61.5f},
      {"J shell, given inlets at both ends", "J", "L", 58.5f, 8.0f, "The specified inlet baffle spacing of 58.5 in",
       60.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::HostFixture host;
    host.openReport();
    State& s = *host.state;
    RunValues rv;
    BaffleCheck::fixedEShell(s, rv, 0);
    s.dflt.TSHELL = c.shell;
    s.msv.SPCCEN = 0.0f;
    s.msv.SPCIN = c.given;
    if (std::string(c.shell) == "J") {
      s.inp.ND1(3, 5) = c.inletAt;
      s.inp.ND1(4, 5) = std::string(c.inletAt) == "M" ? "L" : "M";
      s.inp.NS(3, 3) = c.middleSize;
      s.inp.NS(4, 3) = c.middleSize;
    }
    rv.ETL = 1000.0f;
    int32_t status = kIsevOk;
    BAFCHK(s, rv, status);
    expectFatalText(host, status, 15056,
                    "Dorvane error: " + std::string(c.named) +
                        " leaves no central baffle spacing that keeps the unsupported tube span within the maximum "
                        "of 60 in for the tube diameter: even with the smallest baffle spacing in general use, 2 in, "
                        "the span would be " +
                        fmt::valueText(c.span) + " in.");
  }
}

TEST_F(BaffleCheck, DividedFlowShellCountsTheBafflesOfOneHalf) {
  // J shell with inlets at both ends and the outlet in the middle: 15.5 in at
  // each end, 0.75 x 8 + 1 = 7 in on both sides of the 8 in middle nozzle.
  // 345 - 15.5 - 2 x 7 - 15.5 = 300 in, 150 in per half: 8 baffles per half.
  fixedEShell(0);
  s.dflt.TSHELL = "J";
  s.inp.ND1(3, 5) = "L";
  s.inp.ND1(4, 5) = "M";
  s.inp.NS(4, 3) = 8.0f;
  rv.ETL = 345.0f;
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_FLOAT_EQ(rv.BETL, 300.0f);
  EXPECT_FLOAT_EQ(rv.BNREQ, 8.0f);
  EXPECT_FLOAT_EQ(s.msv.SPCOUT, 7.0f);
  EXPECT_FLOAT_EQ(s.msv.SPCIN, 15.5f);
  EXPECT_NEAR(s.res.RES(243), 150.0f / 7.0f, 1e-5f);
}

// A given count in a divided-flow shell is the count of one half, spaced
// over half the central length: 150 in per half holds 76 baffles 2 in
// apart; 77 would be 1.97 in apart.
TEST_F(BaffleCheck, DividedFlowCountIsHeldToTheSmallestSpacingInOneHalf) {
  fixedEShell(0);
  s.dflt.TSHELL = "J";
  s.inp.ND1(3, 5) = "L";
  s.inp.ND1(4, 5) = "M";
  s.inp.NS(4, 3) = 8.0f;
  s.msv.SPCCEN = 0.0f;
  s.inp.BNUM = 76.0f;
  rv.ETL = 345.0f;
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_FLOAT_EQ(rv.BNREQ, 76.0f);
  EXPECT_NEAR(s.res.RES(243), 2.0f, 1e-6f);

  testing::HostFixture fresh;
  fresh.openReport();
  State& st = *fresh.state;
  RunValues values;
  fixedEShell(st, values, 0);
  st.dflt.TSHELL = "J";
  st.inp.ND1(3, 5) = "L";
  st.inp.ND1(4, 5) = "M";
  st.inp.NS(4, 3) = 8.0f;
  st.msv.SPCCEN = 0.0f;
  st.inp.BNUM = 77.0f;
  values.ETL = 345.0f;
  int32_t status = kIsevOk;
  BAFCHK(st, values, status);
  expectFatalText(fresh, status, 15054,
                  "Dorvane error: The specified number of baffles, 77, spaces the central baffled length of 150 in "
                  "at 1.97368 in, closer than the smallest baffle spacing in general use, 2 in.");
}

TEST_F(BaffleCheck, RemovableUBundleBendLongerThanTheSpanIsWarned) {
  // Removable U-bundle: 2 in tubesheet allowance; the shell flange adds its
  // hub less the 5/16 in recess to the front distance.
  fixedEShell(0);
  s.msv.RBC = 1;
  s.dflt.TREAR = "U";
  s.dflt.T2T3 = "EU";
  s.inp.FLNG(3, 2) = 4.3125f;
  s.inp.FLNG(4, 2) = 4.3125f;
  s.cal.C(19) = 30.0f;  // bend radius: 2 x 30 + 4 = 64 in unsupported
  rv.ETL = 191.0f;      // 191 - 2 - 2 x 19.5 = 150 in
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevWarning);
  EXPECT_FLOAT_EQ(rv.BETL, 150.0f);
  EXPECT_FLOAT_EQ(s.msv.ULEN, 64.0f);
  const Lines report = host.report();
  ASSERT_EQ(report.size(), 11u);
  EXPECT_EQ(report[4], " INLET   SPACING             N/S              19.50 IN");
  EXPECT_EQ(report[8], " WARNING: U-TUBE BENDS - CALCULATED UNSUPPORTED LENGTH IS ABOVE MAX ALLOWABLE");
  EXPECT_EQ(report[9], " -------  CALCULATED:  64.00 IN  -  MAX ALLOWABLE (R-4.52):  60.00 IN");
  EXPECT_EQ(report[10], "          SPECIAL PROVISIONS ARE NECCESSARY FOR SUPPORT OF U-BENDS (BAFCHK)");
  EXPECT_TRUE(host.unit.messageList().entries().empty());
}

TEST_F(BaffleCheck, RearNozzleBeyondTheBundleAddsTheLastSpacingToTheBend) {
  // "EU" with the rear shell nozzle beyond the bundle: no rear end spacing,
  // and the bend is unsupported over the last central spacing too.
  fixedEShell(0);
  s.msv.RBC = 1;
  s.dflt.TREAR = "U";
  s.dflt.T2T3 = "EU";
  s.inp.IRSNOZ = 1;
  s.inp.FLNG(3, 2) = 0.3125f;  // a flange hub as long as the recess: 15.5 in at the front
  s.inp.NS(4, 2) = 0.0f;       // both nozzles on top: an odd count
  s.inp.DTUBE = 1.0f;          // 74 in maximum
  s.cal.C(19) = 10.0f;         // 2 x 10 + 4 = 24 in of bend
  s.msv.SPCCEN = 30.0f;
  rv.ETL = 152.0f;  // 152 - 2 - 15.5 = 134.5 in: 4 spacings of 33.625 in, 5 baffles
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_FLOAT_EQ(rv.BNREQ, 5.0f);
  EXPECT_FLOAT_EQ(s.msv.SPCOUT, 0.0f);
  EXPECT_FLOAT_EQ(s.msv.ULEN, 24.0f + 33.625f);
  const Lines report = host.report();
  ASSERT_EQ(report.size(), 8u);  // the table only: 57.625 in is within 74 in
  EXPECT_EQ(report[6], " OUTLET  SPACING             N/S                 N/A");
}

TEST_F(BaffleCheck, SplitFlowShellWritesNothingWithoutAnInletShortfall) {
  // G shell: nozzles in the middle, no iteration; the given values stand.
  fixedEShell(0);
  s.dflt.TSHELL = "G";
  s.dflt.TREAR = "U";
  s.inp.ND1(3, 5) = "M";
  s.inp.ND1(4, 5) = "M";
  s.inp.BNUM = 5.0f;
  s.cal.C(19) = 40.0f;  // a bend longer than the span: still no warning
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_TRUE(host.report().empty());
  EXPECT_FLOAT_EQ(rv.BNREQ, 5.0f);
  EXPECT_EQ(s.res.RES(243), UNSET);
}

TEST_F(BaffleCheck, KettleWithARaisedInletShowsTheGivenSpacingAndCount) {
  fixedEShell(0);
  s.dflt.TSHELL = "K";
  s.dflt.TREAR = "T";
  s.dflt.T2T3 = "KT";
  s.msv.RBC = 1;
  s.inp.FLNG(3, 2) = 0.3125f;
  s.inp.ND1(4, 5) = "M";
  s.msv.SPCIN = 12.0f;
  s.inp.BNUM = 6.0f;
  BAFCHK(s, rv, ISEV);
  EXPECT_EQ(ISEV, kIsevWarning);
  Lines expected = table("  12.00 IN            15.50 IN",
                         "  20.00 IN            20.00 IN",
                         "     N/S                 N/A",
                         "      6                   6");
  expected.push_back(" WARNING: SPECIFIED INLET SPACING IS LESS THAN REQUIRED SPACING");
  EXPECT_EQ(host.report(), expected);
  EXPECT_FLOAT_EQ(s.res.RES(256), 0.0f);  // no outlet spacing worked out: copied as it stands
}

}  // namespace
}  // namespace dorvane
