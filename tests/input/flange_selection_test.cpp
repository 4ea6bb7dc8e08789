// Which girth flanges each TEMA type has and which pressure class supplies
// each one, through the whole completion (classes from the design pressures,
// nominal diameter 25 in, the test database whose values name their class,
// record and column).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "completion_fixture.hpp"
#include "input/girth_flanges.hpp"

namespace dorvane {
namespace {

using testing::DeckState;
using testing::flangeValue;

constexpr float kPrevious = 7777.0f;  // what the cells held before the run
constexpr float kTol = 1e-3f;

void fillFlangeCells(State& s, float v) {
  for (int j = 1; j <= 7; ++j) {
    s.inp.FLNG(j, 1) = v;
    s.inp.FLNG(j, 2) = v;
    s.inp.BOLT(j) = v;
  }
  for (int k = 1; k <= 8; ++k) {
    s.inp.TRPT(k) = v;
    if (k != 5) s.inp.DINS(k) = v;  // DINS(5) is the kettle diameter
  }
  s.inp.GASD = v;
}

// Flange sources, flanges 1 to 7: '-' no such flange (cleared), 'C' the
// channel class, 'S' the shell class, 'M' the higher of the two.
struct TemaCase {
  const char* tema;
  const char* sources;
};

const TemaCase kTemaCases[] = {
    {"AES", "CMMSS-M"},  // floating head with backing device, bonnet-type shell cover
    {"AET", "CMMSS-M"},  // pull-through floating head
    {"AKT", "CMM---M"},  // kettle: the shell ends in a head, no rear joint
    {"AEU", "CMM----"},  // U-tubes
    {"BEU", "-MM----"},  // bonnet front: no cover flange
    {"AEL", "CC--CC-"},  // fixed tubesheets, channel with cover at the rear
    {"BEM", "-C--C--"},  // fixed tubesheets, bonnets at both ends
    {"CET", "C-SSS-M"},  // channel integral with the tubesheet
    {"CEU", "C-S----"},
    {"CKT", "C-S---M"},
    {"NEN", "C----C-"},  // channel and tubesheet welded to the shell
    {"NEM", "C---C--"},
    {"NEU", "C------"},
};

// The cells flange j receives from its class row (record 25) or, for rear
// head S, the bonnet row (record 29).
struct Expected {
  float thickness, length, bolt;
};
Expected lookedUp(int j, int c, char rear, int bonnetClass) {
  auto v = [&](int k) { return flangeValue(c, 25, k); };
  auto vs = [&](int k) { return flangeValue(c, 29, k); };
  if (rear == 'S' && j == 4) return {v(7), v(8), vs(5)};
  if (rear == 'S' && j == 5) return {vs(2), vs(3), flangeValue(bonnetClass, 29, 5)};
  if (j == 7 && rear == 'S') return {0.0f, v(11), v(12)};
  if (j == 7) return {0.0f, v(9), v(10)};
  return {v(2), v(3), v(5)};
}

TEST(GirthFlangeSelection, FlangesAndTheirClassByTemaType) {
  // Channel class 2 with shell class 4, and the reverse, so that each of
  // channel, shell and higher class shows as a different file.
  struct Pressures {
    float PDC, PDS;
    int CH, SH;
  };
  const Pressures pressures[] = {{150.0f, 300.0f, 2, 4}, {300.0f, 150.0f, 4, 2}};
  for (const TemaCase& t : kTemaCases) {
    for (const Pressures& p : pressures) {
      SCOPED_TRACE(std::string(t.tema) + " channel class " + std::to_string(p.CH));
      DeckState deck(t.tema);
      fillFlangeCells(deck.s, kPrevious);
      deck.s.inp.PDC = p.PDC;
      deck.s.inp.PDS = p.PDS;
      deck.run();
      ASSERT_EQ(deck.ISEV, kIsevOk);
      ASSERT_TRUE(deck.messages().empty());
      const char rear = t.tema[2];
      const INPCOM& in = deck.s.inp;
      for (int j = 1; j <= 7; ++j) {
        SCOPED_TRACE("flange " + std::to_string(j));
        const char source = t.sources[j - 1];
        const int mark = deck.s.msv.KFLNG(j);
        if (source == '-') {
          EXPECT_EQ(mark, 0);
          if (j != 7) {
            EXPECT_EQ(in.FLNG(j, 1), 0.0f);
          }
          EXPECT_EQ(in.FLNG(j, 2), 0.0f);
          continue;
        }
        const int c = source == 'C' ? p.CH : source == 'S' ? p.SH : std::max(p.CH, p.SH);
        EXPECT_EQ(mark, c);
        const Expected e = lookedUp(j, c, rear, deck.s.msv.KFLNG(4));
        if (j != 7) {
          EXPECT_NEAR(in.FLNG(j, 1), e.thickness, kTol);
        }
        EXPECT_NEAR(in.FLNG(j, 2), e.length, kTol);
        EXPECT_NEAR(in.BOLT(j), e.bolt, kTol);
      }
    }
  }
}

// Every cell of an AES unit, channel class 2 and shell class 4.
TEST(GirthFlangeSelection, AesUnitCells) {
  DeckState deck("AES");
  fillFlangeCells(deck.s, kPrevious);
  deck.s.inp.PDS = 300.0f;
  deck.run();
  ASSERT_EQ(deck.ISEV, kIsevOk);
  const INPCOM& in = deck.s.inp;
  auto ch = [](int k) { return flangeValue(2, 25, k); };
  auto sh = [](int k) { return flangeValue(4, 25, k); };
  auto bonnet = [](int k) { return flangeValue(4, 29, k); };  // 25 in shell + 4 in

  // Front cover flange: channel class, with its cover plate and outside diameter.
  EXPECT_NEAR(in.FLNG(1, 1), ch(2), kTol);
  EXPECT_NEAR(in.TRPT(1), ch(6), kTol);
  EXPECT_NEAR(in.DINS(3), ch(1), kTol);
  // Channel-shell joint: the higher class.
  EXPECT_NEAR(in.DINS(4), sh(1), kTol);
  // Shell rear flange: its own columns of the shell row, the bonnet's bolts.
  EXPECT_NEAR(in.FLNG(4, 1), sh(7), kTol);
  EXPECT_NEAR(in.FLNG(4, 2), sh(8), kTol);
  EXPECT_NEAR(in.BOLT(4), bonnet(5), kTol);
  // Bonnet flange: the bonnet row, the same bolts as flange 4.
  EXPECT_NEAR(in.FLNG(5, 1), bonnet(2), kTol);
  EXPECT_NEAR(in.BOLT(5), in.BOLT(4), 0.0f);
  EXPECT_NEAR(in.DINS(7), bonnet(1), kTol);
  // No rear cover.
  EXPECT_EQ(in.FLNG(6, 1), 0.0f);
  EXPECT_EQ(in.BOLT(6), 0.0f);
  EXPECT_EQ(in.TRPT(4), 0.0f);
  // Floating head of an S rear: columns 11 and 12 of the higher class.
  EXPECT_NEAR(in.FLNG(7, 2), sh(11), kTol);
  EXPECT_NEAR(in.BOLT(7), sh(12), kTol);
  // Removable bundle: gasket of the higher class.
  EXPECT_NEAR(in.GASD, sh(4), kTol);
  EXPECT_EQ(deck.s.inp.DREAR, 29.0f);
}

TEST(GirthFlangeSelection, FlangeGivenByTheDeckKeepsItsValues) {
  DeckState deck("AES");
  fillFlangeCells(deck.s, kPrevious);
  // Card 207: cover 1.5, flange 2.25 x 4.5, bolt 0.875, outside diameter 33.
  deck.s.msv.KFLNG(1) = -1;
  deck.s.inp.TRPT(1) = 1.5f;
  deck.s.inp.FLNG(1, 1) = 2.25f;
  deck.s.inp.FLNG(1, 2) = 4.5f;
  deck.s.inp.BOLT(1) = 0.875f;
  deck.s.inp.DINS(3) = 33.0f;
  // Card 208 with a gasket diameter: the database's wins for a removable bundle.
  deck.s.inp.GASD = 27.0f;
  deck.run();
  ASSERT_EQ(deck.ISEV, kIsevOk);
  EXPECT_EQ(deck.s.msv.KFLNG(1), -1);
  EXPECT_EQ(deck.s.inp.TRPT(1), 1.5f);
  EXPECT_EQ(deck.s.inp.FLNG(1, 1), 2.25f);
  EXPECT_EQ(deck.s.inp.FLNG(1, 2), 4.5f);
  EXPECT_EQ(deck.s.inp.BOLT(1), 0.875f);
  EXPECT_EQ(deck.s.inp.DINS(3), 33.0f);
  EXPECT_NEAR(deck.s.inp.GASD, flangeValue(2, 25, 4), kTol);
}

TEST(GirthFlangeSelection, GivenFlangeThatTheTypeLacksIsCleared) {
  DeckState deck("BEM");
  deck.s.msv.KFLNG(1) = -1;
  deck.s.inp.FLNG(1, 1) = 2.25f;
  deck.s.inp.TRPT(1) = 1.5f;
  deck.s.inp.GASD = 27.0f;  // fixed tubesheets: the deck's gasket stays
  deck.run();
  ASSERT_EQ(deck.ISEV, kIsevOk);
  EXPECT_EQ(deck.s.inp.FLNG(1, 1), 0.0f);
  EXPECT_EQ(deck.s.inp.TRPT(1), 0.0f);
  EXPECT_EQ(deck.s.inp.GASD, 27.0f);
}

TEST(GirthFlangeSelection, SameClassBothSidesTakesTheSharedRow) {
  DeckState deck("AET");
  deck.run();  // 150 psi on both sides: class 2
  ASSERT_EQ(deck.ISEV, kIsevOk);
  EXPECT_NEAR(deck.s.inp.FLNG(1, 1), flangeValue(2, 25, 2), kTol);
  EXPECT_NEAR(deck.s.inp.FLNG(3, 1), flangeValue(2, 25, 2), kTol);
  EXPECT_NEAR(deck.s.inp.FLNG(4, 1), flangeValue(2, 25, 2), kTol);
  EXPECT_NEAR(deck.s.inp.FLNG(7, 2), flangeValue(2, 25, 9), kTol);
  EXPECT_NEAR(deck.s.inp.GASD, flangeValue(2, 25, 4), kTol);
}

// Rear heads a front head cannot take, and front heads the system has no
// rules for: report block and message, the run stops.
TEST(GirthFlangeSelection, UnsupportedCombinations) {
  const std::string stars(79, '*');
  const std::string dashes(79, '-');
  struct Case {
    const char* tema;
    int number;
    std::vector<std::string> lines;
    std::string message;
  };
  const Case cases[] = {
      {"AEN", 15043,
       {" " + stars, " ERROR IN PUTAB: EXCHANGER TYPE IS A_N", " THIS REAR IS NOT SUPPORTED BY THE PROGRAM", " " + stars},
       "Dorvane error: Rear channel TEMA type (A_N) is not supported."},
      {"BEP", 15043,
       {" " + stars, " ERROR IN PUTAB: EXCHANGER TYPE IS B_P", " THIS REAR IS NOT SUPPORTED BY THE PROGRAM", " " + stars},
       "Dorvane error: Rear channel TEMA type (B_P) is not supported."},
      {"CES", 15042,
       {" " + stars, " ERROR IN PUTC: EXCHANGER TYPE IS C_S", " THIS REAR IS NOT SUPPORTED BY THE PROGRAM", " " + stars},
       "Dorvane error: Rear channel TEMA type (C_S) is not supported."},
      {"CEM", 15042,
       {" " + stars, " ERROR IN PUTC: EXCHANGER TYPE IS C_M", " THIS REAR IS NOT SUPPORTED BY THE PROGRAM", " " + stars},
       "Dorvane error: Rear channel TEMA type (C_M) is not supported."},
      {"NET", 15044,
       {" " + stars, " ERROR IN PUTN: EXCHANGER TYPE IS N_T", " THIS REAR IS NOT SUPPORTED BY THE PROGRAM", " " + stars},
       "Dorvane error: Rear channel TEMA type (N_T) is not supported."},
      {"NEL", 15044,
       {" " + stars, " ERROR IN PUTN: EXCHANGER TYPE IS N_L", " THIS REAR IS NOT SUPPORTED BY THE PROGRAM", " " + stars},
       "Dorvane error: Rear channel TEMA type (N_L) is not supported."},
      {"DEU", 15009,
       {" " + dashes, " ERROR: UNRECOGNIZED TEMA TYPE (DEU) IN ROUTINE PUTIN",
        " -----  THIS TEMA TYPE IS NOT SUPPORTED BY THE PROGRAM",
        "         ********** EXECUTION TERMINATED **********"},
       "Dorvane error: Unsupported TEMA type (DEU ).  This type is not supported in the Dorvane."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tema);
    DeckState deck(c.tema);
    fillFlangeCells(deck.s, kPrevious);
    deck.run();
    EXPECT_EQ(deck.ISEV, kIsevFatal);
    EXPECT_EQ(deck.report(), c.lines);
    ASSERT_EQ(deck.messages().size(), 1u);
    EXPECT_EQ(deck.messages()[0].number, c.number);
    EXPECT_EQ(deck.messages()[0].severity, 1);
    EXPECT_EQ(deck.messages()[0].text, c.message);
    // Nothing copied from the database.
    EXPECT_EQ(deck.s.inp.GASD, kPrevious);
    EXPECT_EQ(deck.s.inp.BOLT(1), c.tema[0] == 'B' ? 0.0f : kPrevious);
  }
}

TEST(GirthFlangeSelection, UnsupportedRearHeadStillReadsTheChannelFile) {
  DeckState deck("AEN");
  std::filesystem::remove(deck.db.path("150PSI.DAT"));
  deck.run();
  EXPECT_EQ(deck.ISEV, kIsevFatal);
  EXPECT_EQ(deck.messageNumbers(), (std::vector<int>{15043, 15015}));

  // A front head without rules reads no file at all.
  DeckState front("DEU");
  std::filesystem::remove(front.db.path("150PSI.DAT"));
  front.run();
  EXPECT_EQ(front.messageNumbers(), (std::vector<int>{15009}));
}

}  // namespace
}  // namespace dorvane
