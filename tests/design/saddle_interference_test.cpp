#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "design/design.hpp"
#include "design/saddle_interference.hpp"
#include "host/messages.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;
const std::string kDashes = " " + std::string(79, '-');
const std::string kStars = " " + std::string(79, '*');

// FITIT -------------------------------------------------------------------

struct FitCase {
  const char* what;
  float LMIN, LMAX, S1, S2;
  bool fit;
  float newS1, newS2;
};

TEST(FitFootprint, MovesByWholeStepsOrCentres) {
  const FitCase cases[] = {
      {"inside: unchanged", 10.0f, 40.0f, 20.0f, 26.0f, true, 20.0f, 26.0f},
      {"below: up until it starts at or after LMIN", 21.5f, 84.0f, 12.0f, 18.0f, true, 24.0f, 30.0f},
      {"above: down until it ends at or before LMAX", 10.0f, 148.5f, 147.0f, 153.0f, true, 141.0f, 147.0f},
      {"exactly on the limits: unchanged", 10.0f, 16.0f, 10.0f, 16.0f, true, 10.0f, 16.0f},
      // Up 3 steps to 19..25 overshoots 24; down once to 16..22 falls
      // below 17 again: the steps cannot place it, so it is centred on 20.5.
      {"pushed from both ends: centred", 17.0f, 24.0f, 10.0f, 16.0f, true, 17.5f, 23.5f},
      {"wider than the interval: no move", 10.0f, 15.0f, 20.0f, 26.0f, false, 20.0f, 26.0f},
      {"inverted interval", 30.0f, 20.0f, 20.0f, 26.0f, false, 20.0f, 26.0f},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    float S1 = c.S1;
    float S2 = c.S2;
    bool FIT = !c.fit;
    FITIT(c.LMIN, c.LMAX, S1, S2, 3.0f, FIT);
    EXPECT_EQ(FIT, c.fit);
    EXPECT_EQ(S1, c.newS1);
    EXPECT_EQ(S2, c.newS2);
  }
}

// A search that could not end - an infinite limit, a NaN, a step of zero,
// or a footprint far out of reach - ends as "does not fit", unchanged.
TEST(FitFootprint, UnreachableOrNonFiniteDoesNotFit) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    float LMIN, LMAX, S1, S2, STEP;
  };
  const Case cases[] = {
      {"infinite lower limit", inf, inf, 20.0f, 26.0f, 3.0f},
      {"NaN limit", nan, 100.0f, 20.0f, 26.0f, 3.0f},
      {"NaN footprint", 0.0f, 100.0f, nan, 26.0f, 3.0f},
      {"zero step", 30.0f, 100.0f, 20.0f, 26.0f, 0.0f},
      {"negative step", 30.0f, 100.0f, 20.0f, 26.0f, -3.0f},
      {"beyond the step limit", 1.0E7f, 2.0E7f, 20.0f, 26.0f, 3.0f},
      {"step lost in rounding", 1.0E9f, 2.0E9f, 9.0E8f, 9.0E8f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    float S1 = c.S1;
    float S2 = c.S2;
    bool FIT = true;
    FITIT(c.LMIN, c.LMAX, S1, S2, c.STEP, FIT);
    EXPECT_FALSE(FIT);
    EXPECT_TRUE(S1 == c.S1 || (std::isnan(S1) && std::isnan(c.S1)));
    EXPECT_EQ(S2, c.S2);
  }
}

// DIMITR, FCASE, ZEROI ----------------------------------------------------

// The pair goes 3, 6, ... 15 to the left, back, 3 ... 15 to the right, and
// is at its start again on step 11.
TEST(PairSearchStep, LeftThenRightThenBack) {
  Array1<float, 15> SUPP;
  SUPP(1) = 30.0f;
  PairSearch search;
  std::vector<std::pair<int32_t, float>> steps;
  std::vector<std::string> sides;
  while (search.ITER < NITMAX) {
    DIMITR(search, 30.0f, SUPP, 3.0f, NITMAX);
    steps.emplace_back(search.ITER, SUPP(1));
    sides.emplace_back(search.SIDE.view());
  }
  const std::vector<std::pair<int32_t, float>> expected = {
      {1, 27.0f}, {2, 24.0f}, {3, 21.0f}, {4, 18.0f}, {5, 15.0f},  {6, 33.0f},
      {7, 36.0f}, {8, 39.0f}, {9, 42.0f}, {10, 45.0f}, {11, 30.0f},
  };
  EXPECT_EQ(steps, expected);
  EXPECT_EQ(sides.front(), "LEFT ");
  EXPECT_EQ(sides[5], "RIGHT");
  EXPECT_EQ(sides.back(), "RIGHT");
}

// A left saddle already pushed right of its start begins with step 6.
TEST(PairSearchStep, PushedRightStartsWithRightMoves) {
  Array1<float, 15> SUPP;
  SUPP(1) = 36.0f;
  PairSearch search;
  DIMITR(search, 30.0f, SUPP, 3.0f, NITMAX);
  EXPECT_EQ(search.ITER, 6);
  EXPECT_EQ(search.SIDE, "RIGHT");
  EXPECT_EQ(search.SAVE1, 36.0f);
  EXPECT_EQ(SUPP(1), 39.0f);
}

TEST(KettleCases, Flags) {
  struct Case {
    int32_t ICASE, RBC;
    bool LDIM1, LDIM2;
  };
  const Case cases[] = {
      {1, 0, true, true}, {1, 1, true, false}, {2, 0, false, false}, {3, 0, true, false},
      {4, 0, false, true}, {4, 1, false, true}, {7, 0, false, false},
  };
  for (const Case& c : cases) {
    bool L1 = !c.LDIM1;
    bool L2 = !c.LDIM2;
    FCASE(c.ICASE, L1, L2, c.RBC);
    EXPECT_EQ(L1, c.LDIM1) << c.ICASE << " " << c.RBC;
    EXPECT_EQ(L2, c.LDIM2) << c.ICASE << " " << c.RBC;
  }
}

TEST(KettleCases, ZeroiClearsOnlyTheFirstN) {
  std::array<int32_t, 4> list = {1, 2, 3, 4};
  ZEROI(2, list);
  EXPECT_EQ(list, (std::array<int32_t, 4>{0, 0, 3, 4}));
  ZEROI(9, list);  // never beyond the end
  EXPECT_EQ(list, (std::array<int32_t, 4>{0, 0, 0, 0}));
}

// DIMCHK ------------------------------------------------------------------

// A horizontal unit with the saddle pair centred on the overall length.
// Inch base: overall length DIM(6) 200 from DIM(1) 10, spacing 120 and a
// 6 in plate (half 3): the left saddle starts at 100 - 10 - 60 = 30, its
// footprint 27..33, the right one 147..153. Nozzle clearance CN = 3 + 3,
// end clearance 4, step 3; all shell nozzle flanges 11 in.
class SaddleCheckTest : public ::testing::Test {
 protected:
  testing::HostFixture host;
  State& s = *host.state;
  int32_t ISEV = kIsevOk;

  void SetUp() override {
    host.openReport();
    shell("E");
    s.cal.DIM(1) = 10.0f;
    s.cal.DIM(6) = 200.0f;
    s.cal.SUPP(2) = 120.0f;
    s.cal.SUPP(3) = 6.0f;
    s.cal.SUPP(4) = 3.0f;
    for (int p = 1; p <= 4; ++p) s.inp.FD(p) = 11.0f;
    s.inp.NS(3, 4) = 11.0f;
    s.inp.NS(4, 4) = 11.0f;
  }

  void shell(const char* letter) { s.dflt.TSHELL = letter; }

  void run() { DIMCHK(s, ISEV); }

  float left() const { return s.cal.SUPP(1); }
  float spacing() const { return s.cal.SUPP(2); }
  const std::vector<memhost::Message>& messages() { return host.unit.messageList().entries(); }

  // The passes of the search as the debug step blocks show them: step
  // count, step word and the left saddle position at the start of the pass.
  struct Pass {
    int32_t ITER;
    std::string SIDE;
    float position;
    bool operator==(const Pass&) const = default;
  };
  std::vector<Pass> passes() {
    std::vector<Pass> out;
    const Lines r = host.report();
    for (std::size_t i = 0; i + 1 < r.size(); ++i) {
      if (r[i].rfind(" ITER=", 0) != 0) continue;
      const std::string side = r[i].substr(11, 5);
      if (side == "END  ") continue;
      out.push_back({std::stoi(r[i].substr(6, 2)), side, std::stof(r[i + 1].substr(35))});
    }
    return out;
  }
  int searches() {
    int n = 0;
    for (const Pass& p : passes()) n += p.SIDE == "START" ? 1 : 0;
    return n;
  }
};

// E shell: left zone from the channel-side nozzle (DIM(2) + 5.5 + CN) to
// the middle of the shell (DIM(2) + (D(1) - C(1))/2 - CN), right zone from
// the middle to the rear nozzle (DIM(2) + DIM(3) - 5.5 - CN).
void eShell(State& s, float DIM2, float halfShell, float DIM3) {
  s.cal.DIM(2) = DIM2;
  s.cal.C(1) = 10.0f;
  s.cal.D(1) = 10.0f + 2.0f * halfShell;
  s.cal.DIM(3) = DIM3;
}

// Both saddles clear: nothing moves, nothing is reported.
TEST_F(SaddleCheckTest, ClearSaddlesStay) {
  eShell(s, 0.0f, 80.0f, 170.0f);  // left zone 11.5..74, right 86..158.5
  run();
  EXPECT_EQ(left(), 30.0f);
  EXPECT_EQ(spacing(), 120.0f);
  EXPECT_TRUE(host.report().empty());
  EXPECT_EQ(ISEV, kIsevOk);
}

// The start is rounded: to the nearest inch (or 5 mm) and the spacing up.
// A shell letter without zones gives only the start and the move check.
TEST_F(SaddleCheckTest, StartIsRoundedAndUnknownShellOnlyCentres) {
  shell("Z");
  s.cal.DIM(6) = 201.0f;
  s.cal.SUPP(2) = 120.4f;  // 100.5 - 10 - 60.2 = 30.3
  run();
  EXPECT_EQ(left(), 30.0f);
  EXPECT_EQ(spacing(), 121.0f);

  s.msv.UC = 1;
  s.cal.SUPP(4) = 77.0f;
  s.cal.DIM(1) = 250.0f;
  s.cal.DIM(6) = 5003.0f;
  s.cal.SUPP(2) = 3001.0f;  // 2501.5 - 250 - 1500.5 = 751
  run();
  EXPECT_EQ(left(), 750.0f);
  EXPECT_EQ(spacing(), 3005.0f);
  EXPECT_TRUE(host.report().empty());
}

// The right saddle overlaps the rear nozzle zone (ends at 153, the zone at
// 147): the pair is tried 3 in to the left, then 6, where the right
// footprint 141..147 needs no move. The spacing stays.
TEST_F(SaddleCheckTest, PairMovesLeftUntilTheRightSaddleFits) {
  s.msv.DBGS = true;
  eShell(s, 0.0f, 80.0f, 158.5f);  // right zone 86..147
  run();
  EXPECT_EQ(left(), 24.0f);
  EXPECT_EQ(spacing(), 120.0f);
  const std::vector<Pass> expected = {{0, "START", 30.0f}, {1, "LEFT ", 27.0f}, {2, "LEFT ", 24.0f}};
  EXPECT_EQ(passes(), expected);
  EXPECT_TRUE(messages().empty());

  // The whole debug report of the check.
  const Lines r = host.report();
  const Lines head = {
      kStars,
      " DEBUG OUTPUT FROM DIMCHK",
      kStars,
      " SUPPORT DIMENSIONS:    ORIGINAL        NEW",
      " ITER= 0   START        --------     --------",
      "                  1       30.000       30.000",
      "                  2      120.000      120.000",
      "",
      "           AFTER  1                    30.000",
      "                  2                   120.000",
      "",
      "",
      " SUPPORT DIMENSIONS:    ORIGINAL        NEW",
      " ITER= 1   LEFT         --------     --------",
      "                  1       30.000       27.000",
  };
  ASSERT_GE(r.size(), head.size());
  EXPECT_EQ(Lines(r.begin(), r.begin() + static_cast<long>(head.size())), head);
  const Lines tail = {
      " SUPPORT DIMENSIONS:    ORIGINAL        NEW",
      " ITER= 2   END          --------     --------",
      "                  1       30.000       24.000",
      "                  2      120.000      120.000",
      "",
      "",
      "",
      // Limits before their clearances: left zone 0 + 5.5 and 0 + 80,
      // right zone 80 and 158.5 - 5.5; the footprints of the last pass.
      " L21=    0.000 L22=    5.500 S11=   21.000 S12=   27.000",
      " L31=  153.000 L32=    0.000 S21=  141.000 S22=  147.000",
      " SUPP(4)=    3.000 LMAX=   80.000 LMIN=   80.000",
      " L1=    0.000 L3=    0.000",
      kStars,
  };
  ASSERT_GE(r.size(), tail.size());
  EXPECT_EQ(Lines(r.end() - static_cast<long>(tail.size()), r.end()), tail);
}

// No step serves (the right saddle must come 27 in closer): five steps to
// the left, five to the right, back at the start on step 11, and the
// spacing takes the right saddle's own move: 120 - 27 = 93, beyond the
// 24 in limit.
TEST_F(SaddleCheckTest, SpacingTakesTheMoveWhenNoStepServes) {
  s.msv.DBGS = true;
  eShell(s, 0.0f, 80.0f, 140.0f);  // right zone ends at 128.5: 153 -> 126
  run();
  EXPECT_EQ(left(), 30.0f);
  EXPECT_EQ(spacing(), 93.0f);
  const std::vector<Pass> expected = {
      {0, "START", 30.0f}, {1, "LEFT ", 27.0f},  {2, "LEFT ", 24.0f},  {3, "LEFT ", 21.0f},
      {4, "LEFT ", 18.0f}, {5, "LEFT ", 15.0f},  {6, "RIGHT", 33.0f},  {7, "RIGHT", 36.0f},
      {8, "RIGHT", 39.0f}, {9, "RIGHT", 42.0f},  {10, "RIGHT", 45.0f}, {11, "RIGHT", 30.0f},
  };
  EXPECT_EQ(passes(), expected);

  const Lines r = host.report();
  const Lines warning = {
      kDashes,
      " WARNING: RIGHT SUPPORT WAS MOVED MORE THAN  24 in FROM",
      " -------  ITS ORIGINAL POSITION DURING AN INTERFERENCE CHECK",
      "          NEED TO VERIFY SUPPORT LOCATIONS MANUALLY",
  };
  // The warning comes before the closing debug block.
  const auto at = std::search(r.begin(), r.end(), warning.begin(), warning.end());
  ASSERT_NE(at, r.end());
  EXPECT_EQ(*(at + 4), " SUPPORT DIMENSIONS:    ORIGINAL        NEW");
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], (memhost::Message{"Dorvane warning: RIGHT support was moved more than   24 in from its "
                                             "original position during an interference check.",
                                             15024, kSeverityWarning, 1}));
  EXPECT_EQ(ISEV, kIsevWarning);
}

// The left check pushes the left saddle 6 in right (out of the nozzle
// zone from 72.5); the right saddle then starts below its zone (113 <
// 118), so the pair search begins with the moves to the right: step 6 at
// 79 still short, step 7 at 82 fits.
TEST_F(SaddleCheckTest, PushedLeftSaddleSearchesRightFirst) {
  s.msv.DBGS = true;
  s.cal.SUPP(2) = 40.0f;  // start 90 - 20 = 70
  eShell(s, 61.0f, 51.0f, 200.0f);
  run();
  EXPECT_EQ(left(), 82.0f);
  EXPECT_EQ(spacing(), 40.0f);
  const std::vector<Pass> expected = {{0, "START", 70.0f}, {6, "RIGHT", 79.0f}, {7, "RIGHT", 82.0f}};
  EXPECT_EQ(passes(), expected);
  EXPECT_TRUE(messages().empty()) << "a move of exactly 12 in is not warned";
}

// A saddle that cannot be placed: the fit warning with its side and code,
// and the pair back at the start.
TEST_F(SaddleCheckTest, FitWarningsBySideAndShell) {
  struct Case {
    const char* shell;
    float DIM2, C1, D1, DIM3, FD2, mx;
    const char* side;
    int code;
    int16_t number;
  };
  const Case cases[] = {
      // Left zone 31.5..24.
      {"E", 20.0f, 10.0f, 30.0f, 150.0f, 11.0f, 11.0f, "LEFT ", 1, 15017},
      // Left zone from the tubesheet 14 to the nozzle 8.5.
      {"G", 20.0f, 10.0f, 150.0f, 150.0f, 11.0f, 11.0f, "LEFT ", 2, 15018},
      // Right zone 56..48.5.
      {"E", 0.0f, 10.0f, 110.0f, 60.0f, 11.0f, 11.0f, "RIGHT", 3, 15019},
      // Right zone from the 60 in nozzle, 56, to the shell end, 56.
      {"F", 20.0f, 10.0f, 50.0f, 150.0f, 0.0f, 60.0f, "RIGHT", 5, 15020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    testing::HostFixture h;
    State& st = *h.state;
    h.openReport();
    st.dflt.TSHELL = c.shell;
    st.cal.DIM(1) = 10.0f;
    st.cal.DIM(6) = 200.0f;
    st.cal.SUPP(2) = 120.0f;
    st.cal.SUPP(4) = 3.0f;
    st.cal.DIM(2) = c.DIM2;
    st.cal.DIM(3) = c.DIM3;
    st.cal.C(1) = c.C1;
    st.cal.D(1) = c.D1;
    st.inp.FD(2) = c.FD2;
    st.inp.FD(3) = 11.0f;
    st.inp.NS(3, 4) = c.mx;
    int32_t isev = kIsevOk;
    DIMCHK(st, isev);
    const std::string side = c.side;
    const Lines expected = {
        kDashes,
        " WARNING: PROBLEM ENCOUNTERED ADJUSTING " + side + " SUPPORT - NEED",
        " -------  TO CHECK SUPPORT DIMENSIONS MANUALLY ... ERROR: " + std::to_string(c.code),
        "          THIS IS OFTEN CAUSED BY INCORRECT NOZZLE DIMENSIONS",
    };
    EXPECT_EQ(h.report(), expected);
    const auto& msgs = h.unit.messageList().entries();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0], (memhost::Message{"Dorvane warning: Problem encountered adjusting " + side +
                                             " support.  Check positioning of supports. (" +
                                             std::to_string(c.code) + ")",
                                         c.number, kSeverityWarning, 1}));
    EXPECT_EQ(isev, kIsevWarning);
    EXPECT_EQ(st.cal.SUPP(1), 30.0f);
    EXPECT_EQ(st.cal.SUPP(2), 120.0f);
  }
}

// Move warnings: the left saddle beyond 12 in (15023), the spacing beyond
// 24 in (15024, above), both together only 15022.
TEST_F(SaddleCheckTest, LeftMovedBeyondLimit) {
  eShell(s, 30.0f, 50.0f, 160.0f);  // left zone from 41.5: 27 -> 42, 15 in
  run();
  EXPECT_EQ(left(), 45.0f);
  EXPECT_EQ(spacing(), 120.0f);
  const Lines expected = {
      kDashes,
      " WARNING: LEFT  SUPPORT WAS MOVED MORE THAN  12 in FROM",
      " -------  ITS ORIGINAL POSITION DURING AN INTERFERENCE CHECK",
      "          NEED TO VERIFY SUPPORT LOCATIONS MANUALLY",
  };
  EXPECT_EQ(host.report(), expected);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].number, 15023);
  EXPECT_EQ(messages()[0].text,
            "Dorvane warning: LEFT  support was moved more than   12 in from its original position during an "
            "interference check.");
  EXPECT_EQ(ISEV, kIsevWarning);
}

// The left saddle pushed 15 in right (to 45), and a rear nozzle zone that
// ends at 143.5: the pair search, which starts to the right, cannot help,
// and the right footprint comes down from 162..168 to 135..141, spacing
// 135 - 45 + 3 = 93, 27 in less.
TEST_F(SaddleCheckTest, BothMovedGivesOneWarning) {
  eShell(s, 30.0f, 50.0f, 125.0f);
  run();
  EXPECT_EQ(left(), 45.0f);
  EXPECT_EQ(spacing(), 93.0f);
  const Lines expected = {
      kDashes,
      " WARNING: BOTH SUPPORTS WERE MOVED SIGNIFICANT DISTANCE FROM ORIGINAL POSITIONS",
      " -------  DURING INTERFERENCE CHECK - NEED TO VERIFY SUPPORT LOCATIONS MANUALLY",
  };
  EXPECT_EQ(host.report(), expected);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0],
            (memhost::Message{"Dorvane warning: Both supports were moved from the original locations.", 15022,
                              kSeverityWarning, 1}));
  EXPECT_EQ(ISEV, kIsevWarning);
}

// Metric: limits 304.8 and 609.6 mm printed truncated, unit text "mm".
// Start 2500 - 250 - 1500 = 750, plate half 77, CN = 154, flanges 280,
// steps of 75 mm.
TEST_F(SaddleCheckTest, MetricMoveWarnings) {
  struct Case {
    float DIM2, halfShell, DIM3;
    float left, spacing;
    const char* line;
    int16_t number;
    const char* text;
  };
  const Case cases[] = {
      // Left zone from 700 + 140 + 154 = 994: 673 -> 1048 (5 steps, 375).
      {700.0f, 1300.0f, 4000.0f, 1125.0f, 3000.0f, " WARNING: LEFT  SUPPORT WAS MOVED MORE THAN 304 mm FROM", 15023,
       "Dorvane warning: LEFT  support was moved more than  304 mm from its original position during an "
       "interference check."},
      // Right zone ends at 3400 - 294 = 3106: 3827 -> 3077, spacing 2923 -
      // 750 + 77 = 2250, 750 closer.
      {0.0f, 1500.0f, 3400.0f, 750.0f, 2250.0f, " WARNING: RIGHT SUPPORT WAS MOVED MORE THAN 609 mm FROM", 15024,
       "Dorvane warning: RIGHT support was moved more than  609 mm from its original position during an "
       "interference check."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    testing::HostFixture h;
    State& st = *h.state;
    h.openReport();
    st.msv.UC = 1;
    st.dflt.TSHELL = "E";
    st.cal.DIM(1) = 250.0f;
    st.cal.DIM(6) = 5000.0f;
    st.cal.SUPP(2) = 3000.0f;
    st.cal.SUPP(4) = 77.0f;
    for (int p = 1; p <= 4; ++p) st.inp.FD(p) = 280.0f;
    eShell(st, c.DIM2, c.halfShell, c.DIM3);
    int32_t isev = kIsevOk;
    DIMCHK(st, isev);
    EXPECT_EQ(st.cal.SUPP(1), c.left);
    EXPECT_EQ(st.cal.SUPP(2), c.spacing);
    const Lines r = h.report();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[1], c.line);
    const auto& msgs = h.unit.messageList().entries();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0], (memhost::Message{c.text, c.number, kSeverityWarning, 1}));
    EXPECT_EQ(isev, kIsevWarning);
  }
}

// A warning never lowers a fatal status.
TEST_F(SaddleCheckTest, WarningKeepsFatalStatus) {
  eShell(s, 30.0f, 50.0f, 160.0f);
  ISEV = kIsevFatal;
  run();
  EXPECT_EQ(ISEV, kIsevFatal);
  EXPECT_EQ(messages().size(), 1u);
}

// Kettle ------------------------------------------------------------------

// A kettle with a cone of 45 degrees: its length is the full diameter
// difference DINS(5) - DINS(1). With C(3), C(7), C(8), C(9) at 0 the
// first weld stands at the cone length.
class KettleCheckTest : public SaddleCheckTest {
 protected:
  void kettle(int32_t RBC, const char* rear, float cone) {
    shell("K");
    s.dflt.TREAR = rear;
    s.msv.RBC = RBC;
    s.inp.THETA = 0.7853982f;
    s.inp.DINS(1) = 24.0f;
    s.inp.DINS(5) = 24.0f + cone;
    s.msv.DBGS = true;
  }
};

TEST_F(KettleCheckTest, SplitRingRearHeadIsFatal) {
  kettle(1, "S", 14.0f);
  s.msv.DBGS = false;
  s.cal.SUPP(2) = 119.5f;
  run();
  const Lines expected = {
      kDashes,
      " ERROR: FATAL ERROR IN DIMCHK - ILLEGAL REAR CHANNEL: S",
      " -----  THIS TEMA DESIGNATION IS NOT SUPPORTED",
      "        ********** EXECUTION TERMINATED **********",
  };
  EXPECT_EQ(host.report(), expected);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0], (memhost::Message{"Dorvane error: Rear channel TEMA type (S) is not supported.", 15016,
                                             kSeverityError, 1}));
  EXPECT_EQ(ISEV, kIsevFatal);
  // The saddles keep the rounded start: 100 - 10 - 59.75 = 30.25 -> 30.
  EXPECT_EQ(left(), 30.0f);
  EXPECT_EQ(spacing(), 120.0f);
}

// The saddle can stand in no arrangement: the left zone before the weld at
// 14 (11.5..10) and after it (18..20) are both too short. A fixed bundle
// starts with case 2 (the saddle at 30 stands after the weld) and then
// tries cases 1, 2, 3, 4, each from a fresh search; a removable bundle
// tries cases 1 and 2 only. Then the case warning, and the pair at its
// start in case 2.
class KettleNoArrangement : public KettleCheckTest {
 protected:
  void check(int32_t RBC) {
    kettle(RBC, RBC == 1 ? "U" : "L", 14.0f);
    s.cal.DIM(2) = 0.0f;
    s.cal.DIM(3) = 20.0f;
    s.cal.D(3) = 100.0f;
    run();
    EXPECT_EQ(searches(), RBC == 1 ? 3 : 5);
    EXPECT_EQ(left(), 30.0f);
    EXPECT_EQ(spacing(), 120.0f);
    EXPECT_FALSE(s.msv.LDIM1);
    EXPECT_FALSE(s.msv.LDIM2);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              (memhost::Message{"Dorvane warning: Problem encountered adjusting support. Check support dimensions.  "
                                "This is often caused by incorrect nozzle dimensions. ( 9)",
                                15021, kSeverityWarning, 1}));
    EXPECT_EQ(ISEV, kIsevWarning);
    const Lines r = host.report();
    const Lines warning = {
        kDashes,
        " WARNING: PROBLEM ENCOUNTERED ADJUSTING SUPPORTS - NEED TO",
        " -------  CHECK SUPPORT DIMENSIONS MANUALLY ... ERROR: 9",
        "          THIS IS OFTEN CAUSED BY INCORRECT NOZZLE DIMENSIONS",
    };
    EXPECT_NE(std::search(r.begin(), r.end(), warning.begin(), warning.end()), r.end());
    const Lines kettleLines = {
        " KETTLE:  THETA=    0.785",
        " LEN OF CONE (LCONE)=   14.000",
        " DIST FROM NOZ 1 TO WELD 1 (LWELD1)=   14.000",
    };
    EXPECT_NE(std::search(r.begin(), r.end(), kettleLines.begin(), kettleLines.end()), r.end());
  }
};

TEST_F(KettleNoArrangement, FixedBundleTriesFourCases) { check(0); }
TEST_F(KettleNoArrangement, RemovableBundleTriesTwoCases) { check(1); }

// A cone angle of zero puts the welds at an infinite distance: no saddle
// can be fitted, and the case search ends with its warning, the pair at
// its start.
TEST_F(KettleCheckTest, ZeroConeAngleEndsWithCaseWarning) {
  kettle(0, "L", 14.0f);
  s.msv.DBGS = false;
  s.inp.THETA = 0.0f;
  s.cal.DIM(3) = 100.0f;
  s.cal.D(3) = 100.0f;
  run();
  EXPECT_EQ(left(), 30.0f);
  EXPECT_EQ(spacing(), 120.0f);
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].number, 15021);
  EXPECT_EQ(ISEV, kIsevWarning);
}

// Fixed bundle, weld at 30: the saddle at 30 starts in case 1 (left before
// the weld), whose zone 21..26 is shorter than the plate. Case 1 is tried
// once more, then case 2 places the left saddle after the weld (34 up:
// 27 -> 36, at 39) and the right one before the second weld at 170; the
// spacing stays and no warning is given (9 in).
TEST_F(KettleCheckTest, SecondArrangementServes) {
  kettle(0, "L", 30.0f);
  s.inp.FD(2) = 30.0f;
  s.cal.DIM(2) = 0.0f;
  s.cal.DIM(3) = 60.0f;
  s.cal.D(3) = 140.0f;  // second weld 60 + 140 - 30 = 170
  run();
  EXPECT_EQ(searches(), 3);
  EXPECT_EQ(left(), 39.0f);
  EXPECT_EQ(spacing(), 120.0f);
  EXPECT_FALSE(s.msv.LDIM1);
  EXPECT_FALSE(s.msv.LDIM2);
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(ISEV, kIsevOk);
  const Lines r = host.report();
  EXPECT_NE(std::find(r.begin(), r.end(), " DIST FROM NOZ 1 TO WELD 1 (LWELD1)=   30.000"), r.end());
  EXPECT_NE(std::find(r.begin(), r.end(), R"(  "    "    "  "  "   "  2 (LWELD2)=  170.000)"), r.end());
}

// Both saddles between the welds (case 2): the right saddle overlaps the
// second weld zone (ends at 153, zone at 152) and the pair moves 3 in
// left; the spacing is recomputed from the fitted footprint.
TEST_F(KettleCheckTest, PairSearchBetweenTheWelds) {
  kettle(0, "L", 14.0f);
  s.cal.DIM(2) = 0.0f;
  s.cal.DIM(3) = 100.0f;
  s.cal.D(3) = 70.0f;  // second weld 100 + 70 - 14 = 156
  run();
  EXPECT_EQ(searches(), 1);
  EXPECT_EQ(left(), 27.0f);
  EXPECT_EQ(spacing(), 120.0f);
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace dorvane
