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

// A value that a looked-up flange takes and that no flange can have (0 or
// below) is a damaged record: the run stops as for a record that carries
// another diameter, 15013 for the shell record and 15014 for the bonnet
// record, before any cell changes. The same value in a column the unit does
// not take changes nothing. Values are patched into the test database,
// whose channel class is 2 (150 psi) and whose shell is 25 in (bonnet 29
// in).
TEST(GirthFlangeSelection, ValueNotAboveZeroThatTheUnitTakes) {
  struct Case {
    const char* name;
    const char* tema;
    float PDS;          // shell design pressure: 150 psi class 2, 300 psi class 4
    bool flange1Given;  // card 207
    int cls, record, column;
    const char* field;  // the eight columns written into the value
    int number;         // 0: the run is that of the sound record
    std::string text;   // the message from "The record" to the file name
  };
  const Case cases[] = {
      {"flange thickness below 0", "AES", 150.0f, false, 2, 25, 2, "  -3.500", 15013,
       "The record for ID   25\" holds -3.5 as its value 2 (flange thickness)"},
      {"flange thickness 0", "AES", 150.0f, false, 2, 25, 2, "  0.0000", 15013,
       "The record for ID   25\" holds 0 as its value 2 (flange thickness)"},
      {"blank flange length", "AES", 150.0f, false, 2, 25, 3, "        ", 15013,
       "The record for ID   25\" holds 0 as its value 3 (flange length through the hub)"},
      // The bonnet's own flange, from the 29 in record.
      {"bonnet flange thickness", "AES", 150.0f, false, 2, 29, 2, "   -1.00", 15014,
       "The record for ID   29\" holds -1 as its value 2 (flange thickness)"},
      // Flange 4 of rear head S is bolted with the bonnet record's bolts, in
      // the shell's class.
      {"bonnet bolt in the shell class", "AES", 300.0f, false, 4, 29, 5, "   -0.50", 15014,
       "The record for ID   29\" holds -0.5 as its value 5 (bolt size)"},
      {"floating head of rear head T", "AET", 150.0f, false, 2, 25, 9, "  0.0000", 15013,
       "The record for ID   25\" holds 0 as its value 9 (T-type floating-head flange length)"},
      // The rear cover of a rear channel is the only taker of column 6 in a
      // BEL unit.
      {"rear cover plate", "BEL", 150.0f, false, 2, 25, 6, "  0.0000", 15013,
       "The record for ID   25\" holds 0 as its value 6 (cover plate thickness)"},
      // A removable bundle's gasket.
      {"gasket of a removable bundle", "AEU", 150.0f, false, 2, 25, 4, "  -1.000", 15013,
       "The record for ID   25\" holds -1 as its value 4 (gasket reaction diameter)"},
      // Columns the unit does not take.
      {"floating head of rear head T in an AES", "AES", 150.0f, false, 2, 25, 9, "  0.0000", 0, ""},
      {"gasket column of the bonnet record", "AES", 150.0f, false, 2, 29, 4, "  -1.000", 0, ""},
      {"cover plate of a BEM", "BEM", 150.0f, false, 2, 25, 6, "  0.0000", 0, ""},
      {"gasket of fixed tubesheets", "BEM", 150.0f, false, 2, 25, 4, "  -1.000", 0, ""},
      // Flange 1 alone takes the channel class when the shell is class 4;
      // given on its card, nothing is taken from the 150 psi file.
      {"channel class of a given flange 1", "AES", 300.0f, true, 2, 25, 2, "  -3.500", 0, ""},
      {"channel class of a looked-up flange 1", "AES", 300.0f, false, 2, 25, 2, "  -3.500", 15013,
       "The record for ID   25\" holds -3.5 as its value 2 (flange thickness)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto prepare = [&](DeckState& deck) {
      fillFlangeCells(deck.s, kPrevious);
      deck.s.inp.PDS = c.PDS;
      if (c.flange1Given) {
        deck.s.msv.KFLNG(1) = -1;
        deck.s.inp.TRPT(1) = 1.5f;
        deck.s.inp.FLNG(1, 1) = 2.25f;
        deck.s.inp.FLNG(1, 2) = 4.5f;
        deck.s.inp.BOLT(1) = 0.875f;
        deck.s.inp.DINS(3) = 33.0f;
      }
    };
    DeckState sound(c.tema);
    prepare(sound);
    sound.run();
    ASSERT_EQ(sound.ISEV, kIsevOk);

    DeckState deck(c.tema);
    prepare(deck);
    const std::string file = testing::kClassFiles[c.cls];
    deck.db.patchValue(file, c.record, c.column, c.field);
    deck.run();
    const INPCOM& in = deck.s.inp;
    if (c.number == 0) {
      EXPECT_EQ(deck.ISEV, kIsevOk);
      EXPECT_TRUE(deck.messages().empty());
      EXPECT_EQ(deck.report(), sound.report());
      for (int j = 1; j <= 7; ++j) {
        EXPECT_EQ(in.FLNG(j, 1), sound.s.inp.FLNG(j, 1));
        EXPECT_EQ(in.FLNG(j, 2), sound.s.inp.FLNG(j, 2));
        EXPECT_EQ(in.BOLT(j), sound.s.inp.BOLT(j));
      }
      for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(in.TRPT(k), sound.s.inp.TRPT(k));
        EXPECT_EQ(in.DINS(k), sound.s.inp.DINS(k));
      }
      EXPECT_EQ(in.GASD, sound.s.inp.GASD);
      continue;
    }
    EXPECT_EQ(deck.ISEV, kIsevFatal);
    ASSERT_EQ(deck.messages().size(), 1u);
    EXPECT_EQ(deck.messages()[0].number, c.number);
    EXPECT_EQ(deck.messages()[0].severity, 1);
    EXPECT_EQ(deck.messages()[0].text,
              "Dorvane error: Data for the requested pressure classification appears to be corrupted.  " + c.text +
                  ", which must be above 0.  The file is " + deck.db.path(file) + ".");
    const std::vector<std::string> lines = deck.report();
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], " ERROR: FATAL ERROR ENCOUNTERED - DATA BASE FOR THE REQUESTED");
    EXPECT_EQ(lines[4], "        FILE: " + deck.db.path(file));
    EXPECT_EQ(lines[5], c.number == 15014 ? "        ROUTINE: PICKFL (S-TYPE)" : "        ROUTINE: PICKFL");
    // Nothing copied: flange 2, which every unit here looks up, and the
    // gasket keep what they held.
    EXPECT_EQ(in.FLNG(2, 1), kPrevious);
    EXPECT_EQ(in.BOLT(2), kPrevious);
    EXPECT_EQ(in.GASD, kPrevious);
  }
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
