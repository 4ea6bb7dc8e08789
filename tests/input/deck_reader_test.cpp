#include "input/deck_reader.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host_fixture.hpp"
#include "input/deck_values.hpp"

namespace dorvane {
namespace {

using memhost::Message;

const std::string kRule = " " + std::string(79, '-');
const std::string kCheck = " -----  PLEASE CHECK YOUR INPUT! (ROUTINE PUTIN)";
const std::string kTerminated = "        ********** EXECUTION TERMINATED **********";

Message error(std::string text, int16_t number) { return Message{std::move(text), number, 1, 1}; }

// The four lines of an input error block around its second line.
std::vector<std::string> block(const std::string& line2, const std::string& line3 = kCheck) {
  return {kRule, line2, line3, kTerminated};
}
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A line padded with blanks so that `tail` starts in column `column`.
std::string withTailAt(std::string head, std::size_t column, std::string_view tail) {
  head.resize(column - 1, ' ');
  head += tail;
  return head;
}

// A deck in the unit's memory file 5, read by the deck reader alone.
struct DeckRun {
  testing::HostFixture host;
  State& s;
  RunValues rv;
  int32_t ISEV = kIsevOk;
  bool read = false;

  explicit DeckRun(std::vector<std::string> lines) : s(*host.state) {
    host.unit.memoryFile(5).setLines(std::move(lines));
    host.openReport();
  }
  DeckRun& run() {
    read = deck::readDeck(s, rv, ISEV);
    return *this;
  }
  std::vector<std::string> report() { return host.report(); }
  const std::vector<Message>& messages() { return host.unit.messageList().entries(); }
  bool anyCardRead() const {
    for (bool given : s.msv.CARDIN) {
      if (given) return true;
    }
    return false;
  }
};

// Cards 203 and 204, the extra cards, card 299.
std::vector<std::string> deckWith(std::vector<std::string> cards) {
  return std::vector<std::string>{"203,AES", "204,38,240,2"} + cards + std::vector<std::string>{"299"};
}

// ---------------------------------------------------------------------------
// Item counts.

struct CountCase {
  const char* name;
  std::vector<std::string> deck;
  std::vector<std::string> report;
  std::vector<Message> messages;
};

TEST(DeckReader, ItemCountsAreCheckedForEveryCardBeforeAnyIsRead) {
  const std::vector<CountCase> cases = {
      {"good cards", {"203,AES", "204,38,240,2", "299"}, {}, {}},
      {"299 with a comma",
       {"203,AES", "204,38,240,2", "299,"},
       block(" ERROR: CARD # 299HAS 1 TOO MANY PIECES OF DATA"),
       {error("Error processing Dorvane input. Card # 299 has 1 too many items of data.", 15001)}},
      {"delimiters beyond column 72",
       {"203,AES", withTailAt("204,38", 73, ",240,2"), "299"},
       block(" ERROR: CARD # 204 HAS 2 TOO FEW PIECES OF DATA"),
       {error("Error processing Dorvane input. Card # 204has 2 too few items of data.", 15002)}},
      {"blanks are no delimiters",
       {"203,AES", "204,38 240 2", "299"},
       block(" ERROR: CARD # 204 HAS 2 TOO FEW PIECES OF DATA"),
       {error("Error processing Dorvane input. Card # 204has 2 too few items of data.", 15002)}},
      {"exempt cards take any count",
       {"203,AES", "204,38,240,2", "225", "225,1,2,3", "227,,,,,,", "228", "230,A,B", "250;;;;;;", "299"},
       {},
       {}},
      {"a line that is no card must have no delimiter",
       {"203,AES", "204,38,240,2", "260,1", "299"},
       block(" ERROR: CARD # 260HAS 1 TOO MANY PIECES OF DATA"),
       {error("Error processing Dorvane input. Card # 260 has 1 too many items of data.", 15001)}},
      {"blank and unknown lines without delimiters pass",
       {"", "203,AES", "   ", "260", "204,38,240,2", "299"},
       {},
       {}},
      {"a difference of ten or more shows whole",
       {"203,AES", "204" + std::string(14, ','), "299"},
       block(" ERROR: CARD # 204HAS 11 TOO MANY PIECES OF DATA"),
       {error("Error processing Dorvane input. Card # 204 has 11 too many items of data.", 15001)}},
      {"as do the most the 72 columns of a card hold",
       {"203,AES", "204" + std::string(103, ','), "299"},
       block(" ERROR: CARD # 204HAS 66 TOO MANY PIECES OF DATA"),
       {error("Error processing Dorvane input. Card # 204 has 66 too many items of data.", 15001)}},
      {"two miscounted cards give two blocks",
       {"203,AES,X", "204,38,240,2", "205,1,2", "299"},
       block(" ERROR: CARD # 203HAS 1 TOO MANY PIECES OF DATA") +
           block(" ERROR: CARD # 205 HAS 7 TOO FEW PIECES OF DATA"),
       {error("Error processing Dorvane input. Card # 203 has 1 too many items of data.", 15001),
        error("Error processing Dorvane input. Card # 205has 7 too few items of data.", 15002)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeckRun deck(c.deck);
    deck.run();
    EXPECT_EQ(deck.report(), c.report);
    EXPECT_EQ(deck.messages(), c.messages);
    if (c.messages.empty()) {
      EXPECT_TRUE(deck.read);
      EXPECT_EQ(deck.ISEV, kIsevOk);
    } else {
      // The run stops after the count: no card read, no default applied.
      EXPECT_FALSE(deck.read);
      EXPECT_EQ(deck.ISEV, kIsevFatal);
      EXPECT_FALSE(deck.anyCardRead());
      EXPECT_TRUE(deck.s.dflt.TFRONT.isBlank());
      EXPECT_EQ(deck.s.inp.DSHELL, 0.0f);
      EXPECT_TRUE(deck.s.inp.ITEMNO.isBlank());
    }
  }
}

// ---------------------------------------------------------------------------
// End of the deck.

TEST(DeckReader, DeckThatStartsWithItsEndReadsNoCardAndMissesBothRequiredCards) {
  DeckRun deck({"299", "203,AES", "204,38,240,2"});
  deck.run();
  EXPECT_TRUE(deck.read);
  EXPECT_EQ(deck.ISEV, kIsevFatal);
  const std::vector<std::string> sizeBlock = {kRule, "  ERROR: CARD # 204 MUST BE INPUT",
                                               "  -----  THERE IS NO DEFAULT FOR ID OR LENGTH (ROUTINE PUTIN)",
                                               "         ********** EXECUTION TERMINATED **********"};
  EXPECT_EQ(deck.report(),
            block(" ERROR: CARD # 203 MUST BE INPUT", " -----  THERE IS NO TEMA TYPE DEFAULT (ROUTINE PUTIN)") +
                sizeBlock);
  EXPECT_EQ(deck.messages(),
            (std::vector<Message>{
                error("Error processing Dorvane input. Card #203 must be specified.  There is no default TEMA type.",
                      15003),
                error("Error processing Dorvane input.  Card #204 must be specified.  There is no default for "
                      "diameter or length.",
                      15004)}));
  // Every other default still applies.
  EXPECT_EQ(deck.s.inp.ITEMNO, "100");
  EXPECT_EQ(deck.rv.SATUB, 17500.0f);
}

TEST(DeckReader, WithoutCard299TheFirst99LinesAreReadAndLine100IsCounted) {
  std::vector<std::string> lines = {"203,AES", "204,38,240,2"};
  lines.resize(98);                  // blank lines 3 to 98
  lines.push_back("224,2,2,2,2");    // line 99: read
  lines.push_back("229,1,1,1,1,1");  // line 100: counted, not read
  DeckRun deck(lines);
  deck.run();
  EXPECT_TRUE(deck.read);
  EXPECT_EQ(deck.ISEV, kIsevOk);
  EXPECT_EQ(deck.s.inp.NSUNIT, 2);
  EXPECT_FALSE(deck.s.msv.CARDIN(29));
  EXPECT_EQ(deck.rv.SATUB, 17500.0f);  // the default

  lines.back() = "229,1";  // a miscount on line 100 stops the run
  DeckRun miscounted(lines);
  miscounted.run();
  EXPECT_FALSE(miscounted.read);
  EXPECT_EQ(miscounted.messages(),
            std::vector<Message>{error("Error processing Dorvane input. Card # 229has 4 too few items of data.", 15002)});
}

TEST(DeckReader, LinesAfterCard299AreNeverRead) {
  DeckRun deck(deckWith({}) + std::vector<std::string>{"204,??", "2O4", "\x01\x02\x03"});
  deck.run();
  EXPECT_TRUE(deck.read);
  EXPECT_EQ(deck.ISEV, kIsevOk);
  EXPECT_TRUE(deck.report().empty());
}

// ---------------------------------------------------------------------------
// Lines longer than the line buffer.

// The block and message of deck line `line`, `length` characters long with
// more than blanks past column 512.
std::vector<std::string> longLineBlock(int line, std::size_t length) {
  return block(" ERROR: DECK LINE " + std::to_string(line) + " IS " + std::to_string(length) +
                   " CHARACTERS LONG, NOT BLANK PAST COLUMN 512",
               " -----  AT MOST 512 CHARACTERS OF A LINE ARE READ (ROUTINE PUTIN)");
}
Message longLineMessage(int line, std::size_t length) {
  return error("Error processing Dorvane input. Deck line " + std::to_string(line) + " is " + std::to_string(length) +
                   " characters long and not blank past column 512; at most 512 characters of a line are read.",
               15035);
}

// Card 204 with its tube passes written with leading zeros, the "2" in
// column `column`: past 512 the cut would leave 0 passes.
std::string passesInColumn(std::size_t column) { return "204,38,240," + std::string(column - 12, '0') + "2"; }

TEST(DeckReader, LineWithMoreThanBlanksPastColumn512StopsTheReading) {
  std::vector<std::string> line100 = {"203,AES", "204,38,240,2"};
  line100.resize(99);  // blank lines 3 to 99, no card 299
  line100.push_back("224,2,2,2,2" + std::string(510, ' ') + "X");
  struct Case {
    const char* name;
    std::vector<std::string> deck;
    std::vector<std::string> report;
    Message message;
  };
  const std::vector<Case> cases = {
      {"a value that crosses column 512", deckWith({passesInColumn(513)}), longLineBlock(3, 513),
       longLineMessage(3, 513)},
      // Past the host's 2,048-character field too, with blanks up to it.
      {"a letter far past the blanks after a card", {"203,AES" + std::string(2100, ' ') + "X", "204,38,240,2", "299"},
       longLineBlock(1, 2108), longLineMessage(1, 2108)},
      // The long line is found while the deck's end is sought: the miscounted
      // card before it is not reported.
      {"found before the item counts", {"203,AES,X", "204,38,240,2", passesInColumn(600), "299"},
       longLineBlock(3, 600), longLineMessage(3, 600)},
      {"line 100 of a deck without card 299", line100, longLineBlock(100, 522), longLineMessage(100, 522)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeckRun deck(c.deck);
    deck.run();
    EXPECT_FALSE(deck.read);
    EXPECT_EQ(deck.ISEV, kIsevFatal);
    EXPECT_EQ(deck.report(), c.report);
    EXPECT_EQ(deck.messages(), std::vector<Message>{c.message});
    EXPECT_FALSE(deck.anyCardRead());
    EXPECT_TRUE(deck.s.inp.ITEMNO.isBlank());  // no default applied
  }
}

TEST(DeckReader, LineOf512ColumnsOrPaddedWithBlanksIsReadWhole) {
  const std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"the last value in column 512", deckWith({passesInColumn(512)})},
      {"blanks up to column 1000", deckWith({"204,38,240,2" + std::string(988, ' ')})},
      {"blanks past the host's field", deckWith({"204,38,240,2" + std::string(3000, ' ')})},
      {"a long line after card 299 is never read", deckWith({}) + std::vector<std::string>{passesInColumn(600)}},
  };
  for (const auto& [name, lines] : cases) {
    SCOPED_TRACE(name);
    DeckRun deck(lines);
    deck.run();
    EXPECT_TRUE(deck.read);
    EXPECT_EQ(deck.ISEV, kIsevOk);
    EXPECT_TRUE(deck.report().empty());
    EXPECT_TRUE(deck.messages().empty());
    EXPECT_EQ(deck.s.inp.NTP, 2);
  }
}

// ---------------------------------------------------------------------------
// Values of the cards.

TEST(DeckReader, FreeFormValuesKeepCellsWhereTheCardGivesNone) {
  DeckRun deck(deckWith({"218,1,0/", "205,,,3*0.25,2*,1.5D2,/,,", "216,6 ,6, 8 ,8,90,270,,", "224,2,1,1,2 ignored"}));
  INPCOM& in = deck.s.inp;
  in.NS(3, 1) = 1.5f;
  for (float* cell : {&in.PDS, &in.PDC, &in.CAS, &in.CAC, &in.SDT, &in.TDC, &in.THKS, &in.THKC, &in.CLADC})
    *cell = 9.0f;
  in.NS(3, 2) = in.NS(4, 2) = 45.0f;
  deck.run();
  ASSERT_EQ(deck.ISEV, kIsevOk);
  EXPECT_EQ(deck.s.msv.UC, 1);
  EXPECT_EQ(in.NXNOZ, 0);
  EXPECT_EQ(in.NS(3, 1), 1.5f);  // after "/": kept, and no default since the card was read
  // 205: two empty values, three of 0.25, two empty values, 150 (1.5D2), then "/".
  EXPECT_EQ(in.PDS, 9.0f);
  EXPECT_EQ(in.PDC, 9.0f);
  EXPECT_EQ(in.CAS, 0.25f);
  EXPECT_EQ(in.CAC, 0.25f);
  EXPECT_EQ(in.SDT, 0.25f);
  EXPECT_EQ(in.TDC, 9.0f);
  EXPECT_EQ(in.THKS, 9.0f);
  EXPECT_EQ(in.THKC, 150.0f);
  EXPECT_EQ(in.CLADC, 9.0f);
  // 216: blanks and commas mixed; two empty values at the end.
  EXPECT_EQ(in.NS(1, 3), 6.0f);
  EXPECT_EQ(in.NS(4, 3), 8.0f);
  EXPECT_EQ(in.NS(1, 2), 90.0f);
  EXPECT_EQ(in.NS(2, 2), 270.0f);
  EXPECT_EQ(in.NS(3, 2), 45.0f);
  EXPECT_EQ(in.NS(4, 2), 45.0f);
  EXPECT_EQ(in.NSHEL, 2);
}

TEST(DeckReader, CardGivenTwiceEndsWithTheLaterValues) {
  DeckRun deck({"203,AES", "204,38,240,2", "203,BEM", "204,40,,4", "299"});
  deck.run();
  EXPECT_EQ(deck.s.dflt.TFRONT, "B");
  EXPECT_EQ(deck.s.dflt.TREAR, "M");
  EXPECT_EQ(deck.s.inp.DSHELL, 40.0f);
  EXPECT_EQ(deck.s.inp.LE, 240.0f);  // empty on the second card
  EXPECT_EQ(deck.s.inp.NTP, 4);
}

TEST(DeckReader, SplitTextCardsAreCutAtTheirOwnLinesDelimiters) {
  DeckRun deck(deckWith({"202,REV 0,CASE 1", "214,N1,N2,N3,N4,M", "201,12345,,CLIENT A,DEBUGS", "215,300#,600#,RTJ,FF"}));
  deck.run();
  const INPCOM& in = deck.s.inp;
  EXPECT_EQ(in.ITEMNO, "1234");  // cut to the cell
  EXPECT_TRUE(in.JOBNO.isBlank());
  EXPECT_EQ(in.CLIENT, "CLIENT A");
  EXPECT_EQ(in.SUBBY, "DEBUGS");
  EXPECT_EQ(in.HDR2, "REV 0");
  EXPECT_EQ(in.HDR3, "CASE 1");
  const char* marks[] = {"N1", "N2", "N3", "N4"};
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(in.ND1(i, 1), marks[i - 1]);
  EXPECT_EQ(in.ND1(3, 5), "M");
  // Tube rating and facing for both tube nozzles, shell ones for both shell nozzles.
  EXPECT_EQ(in.ND1(1, 2), "300#");
  EXPECT_EQ(in.ND1(2, 2), "300#");
  EXPECT_EQ(in.ND1(3, 2), "600#");
  EXPECT_EQ(in.ND1(4, 2), "600#");
  EXPECT_EQ(in.ND1(1, 3), "RTJ");
  EXPECT_EQ(in.ND1(2, 3), "RTJ");
  EXPECT_EQ(in.ND1(3, 3), "FF");
  EXPECT_EQ(in.ND1(4, 3), "FF");
}

TEST(DeckReader, FixedLayoutCardsTakeTheirColumns) {
  const std::string note = "240 " + std::string(40, 'N') + std::string(32, 'n') + "beyond";
  const std::string wide = "247 " + std::string(32, 'a') + std::string(40, 'b') + "cut";
  const std::string header = "250 " + std::string(60, '.') + "HDR4 TEXT 12";
  DeckRun deck({"203/AKU", "204,38,240,2", "230 SHELL AND CHANNEL CARBON STEEL", note, wide, header, "299"});
  deck.run();
  const DEFLTS& d = deck.s.dflt;
  EXPECT_EQ(d.TFRONT, "A");
  EXPECT_EQ(d.TSHELL, "K");
  EXPECT_EQ(d.TREAR, "U");
  EXPECT_EQ(d.RI(1), "SHELL AND CHANNEL CARBON STEEL");
  EXPECT_EQ(d.RINOTE(1), std::string(40, 'N') + std::string(32, 'n'));  // columns 5 to 76
  EXPECT_EQ(d.RI(18), std::string(40, 'b'));                            // columns 37 to 76
  EXPECT_EQ(deck.s.inp.HDR4, "HDR4 TEXT 12");                            // columns 65 to 76
}

TEST(DeckReader, GirthFlangeCountsAsGivenWhenTheProductOfItsCardIsAtLeastATenth) {
  struct Case {
    std::string card;
    int32_t flange;
    int32_t KFLNG;
  };
  const std::vector<Case> cases = {
      {"207,0.5,1,2,0.75,25", 1, -1},  // product 18.75
      {"207,0,1,2,3,4", 1, 0},         // one value zero: looked up
      {"208,1,1,1,1,0.1", 2, -1},      // product exactly 0.1
      {"212,1,0.5,0.1", 6, 0},         // product 0.05
      {"212,-1,-1,1", 6, -1},
      {"213,1,", 7, 0},                 // the bolt size left at 0
      {"210,1,1,1,1", 4, -1},
  };
  for (const auto& c : cases) {
    DeckRun deck(deckWith({c.card}));
    deck.run();
    EXPECT_EQ(deck.s.msv.KFLNG(c.flange), c.KFLNG) << c.card;
    for (int j = 1; j <= 7; ++j) {
      if (j != c.flange) {
        EXPECT_EQ(deck.s.msv.KFLNG(j), 0) << c.card;
      }
    }
  }
}

TEST(DeckReader, CodeCardsSetTheirDerivedCells) {
  DeckRun deck(deckWith({"206,0.9,0.8,1,2,1,0", "221,10,12,1", "219,1,2,3", "228,1", "225,1"}));
  deck.s.dflt.NLUG = 0;
  deck.run();
  EXPECT_EQ(deck.rv.EFFS, 0.9f);
  EXPECT_EQ(deck.rv.EFFC, 0.8f);
  EXPECT_EQ(deck.s.inp.RADS, "RT-1");
  EXPECT_EQ(deck.s.inp.RADC, "RT-2");
  EXPECT_EQ(deck.s.inp.PWHTS, "YES ");
  EXPECT_EQ(deck.s.inp.PWHTC, "NONE");
  EXPECT_EQ(deck.s.msv.SPCIN, 10.0f);
  EXPECT_EQ(deck.s.msv.SPCCEN, 12.0f);
  EXPECT_EQ(deck.s.dflt.BCUTOR, "V");
  EXPECT_TRUE(deck.s.msv.VERT);
  EXPECT_EQ(deck.s.msv.IFRNT, 1);
  EXPECT_EQ(deck.s.msv.IREAR, 2);
  EXPECT_EQ(deck.s.dflt.NLUG, 3);
  EXPECT_EQ(deck.s.msv.IRINLT, 1);
  EXPECT_EQ(deck.s.msv.IMPACT, 1);
}

// ---------------------------------------------------------------------------
// Defaults.

TEST(DeckReader, MinimalInchDeckTakesEveryDefault) {
  DeckRun deck({"203,AES", "204,25,192,2", "299"});
  deck.s.dflt.NLUG = 6;     // whatever an earlier run left: every run starts from 4
  deck.s.inp.IRSNOZ = 1;
  deck.run();
  ASSERT_TRUE(deck.read);
  EXPECT_EQ(deck.ISEV, kIsevOk);
  EXPECT_TRUE(deck.report().empty());
  EXPECT_TRUE(deck.messages().empty());
  const INPCOM& in = deck.s.inp;
  const MAINSV& m = deck.s.msv;
  const DEFLTS& d = deck.s.dflt;
  const RunValues& rv = deck.rv;

  EXPECT_EQ(d.TFRONT, "A");
  EXPECT_EQ(d.TSHELL, "E");
  EXPECT_EQ(d.TREAR, "S");
  EXPECT_EQ(in.DSHELL, 25.0f);
  EXPECT_EQ(in.LE, 192.0f);
  EXPECT_EQ(in.NTP, 2);
  for (int n = 1; n <= 50; ++n) EXPECT_EQ(m.CARDIN(n), n == 3 || n == 4) << 200 + n;
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(m.KFLNG(j), 0);
  // 218
  EXPECT_EQ(m.UC, 0);
  EXPECT_EQ(in.NXNOZ, 0);
  EXPECT_EQ(in.NS(3, 1), 1.0f);
  // 201, 202
  EXPECT_EQ(in.ITEMNO.view(), "100 ");
  EXPECT_EQ(in.JOBNO.view(), "3T5147      ");
  EXPECT_EQ(in.CLIENT.view(), "NO CLIENT   ");
  EXPECT_EQ(in.SUBBY.view(), "EXCHANGERS  ");
  EXPECT_EQ(in.HDR2.view(), "ITEM 100    ");
  EXPECT_TRUE(in.HDR3.isBlank());
  // 205: 150 psi, 1/8 in, 650 deg F, no insulation, no clad
  EXPECT_EQ(in.PDS, 150.0f);
  EXPECT_EQ(in.PDC, 150.0f);
  EXPECT_EQ(in.CAS, 0.125f);
  EXPECT_EQ(in.CAC, 0.125f);
  EXPECT_EQ(in.SDT, 650.0f);
  EXPECT_EQ(in.TDC, 650.0f);
  EXPECT_EQ(in.THKS, 0.0f);
  EXPECT_EQ(in.THKC, 0.0f);
  EXPECT_EQ(in.CLADC, 0.0f);
  // 206
  EXPECT_EQ(rv.EFFS, 0.85f);
  EXPECT_EQ(rv.EFFC, 0.85f);
  EXPECT_EQ(in.RADS.view(), "RT-3    ");
  EXPECT_EQ(in.RADC.view(), "RT-3    ");
  EXPECT_EQ(in.PWHTS.view(), "NONE    ");
  EXPECT_EQ(in.PWHTC.view(), "NONE    ");
  // 214, 215
  EXPECT_EQ(in.ND1(1, 1).view(), "T1    ");
  EXPECT_EQ(in.ND1(2, 1).view(), "T2    ");
  EXPECT_EQ(in.ND1(3, 1).view(), "S1    ");
  EXPECT_EQ(in.ND1(4, 1).view(), "S2    ");
  EXPECT_EQ(in.ND1(3, 5).view(), "L     ");
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(in.ND1(i, 2).view(), "150#  ");
    EXPECT_EQ(in.ND1(i, 3).view(), "RF    ");
  }
  // 219 absent: horizontal, no end options, four lugs
  EXPECT_FALSE(m.VERT);
  EXPECT_EQ(m.IFRNT, 0);
  EXPECT_EQ(m.IREAR, 0);
  EXPECT_EQ(d.NLUG, 4);
  // 220: 3/4 in tubes, 0.083 in minimum wall, 500 tubes, 1.75 in couplings
  EXPECT_EQ(in.DTUBE, 0.75f);
  EXPECT_EQ(in.IWALL, 0);
  EXPECT_EQ(in.TWALL, 0.083f);
  EXPECT_EQ(in.TNUM, 500.0f);
  EXPECT_EQ(in.BNUM, 0.0f);
  EXPECT_EQ(in.COD, 1.75f);
  // 221
  EXPECT_EQ(in.IVB, 0);
  EXPECT_EQ(m.SPCIN, 0.0f);
  EXPECT_EQ(m.SPCCEN, 0.0f);
  // 222: not a kettle, nothing set
  EXPECT_EQ(in.DINS(5), 0.0f);
  // 223, 224, 225
  EXPECT_EQ(in.IRSNOZ, 0);
  EXPECT_EQ(d.PPART, "H");
  EXPECT_EQ(d.TOPSID.view(), "R       ");
  EXPECT_EQ(in.IKOPT, 0);
  EXPECT_EQ(in.NSUNIT, 1);
  EXPECT_EQ(in.NUNIT, 1);
  EXPECT_EQ(in.NSTAK, 1);
  EXPECT_EQ(in.NSHEL, 1);
  EXPECT_EQ(m.IMPACT, 0);
  // 228, 229, 250
  EXPECT_EQ(m.IRINLT, 0);
  EXPECT_EQ(rv.SATUB, 17500.0f);
  EXPECT_EQ(rv.SAPC, 15000.0f);
  EXPECT_EQ(rv.SAPS, 15000.0f);
  EXPECT_EQ(rv.SAPLC, 17500.0f);
  EXPECT_EQ(rv.SAPLS, 17500.0f);
  EXPECT_EQ(in.HDR4.view(), "NONE        ");
}

TEST(DeckReader, MinimalMetricDeckTakesMetricDefaults) {
  DeckRun deck({"203,AES", "204,610,4880,2", "218,1,,", "299"});
  deck.s.inp.NS(3, 1) = 1.0f;  // the main sequence's set-up
  deck.run();
  ASSERT_TRUE(deck.read);
  EXPECT_EQ(deck.ISEV, kIsevOk);
  const INPCOM& in = deck.s.inp;
  EXPECT_EQ(deck.s.msv.UC, 1);
  EXPECT_EQ(in.NXNOZ, 0);        // kept from the fresh state: the card ends early
  EXPECT_EQ(in.NS(3, 1), 1.0f);
  // 150 psi is 150 / 14.2233 = 10.546 kg/sq cm; 1/8 in is 3.175 mm;
  // 650 deg F is 343.33 deg C.
  EXPECT_NEAR(in.PDS, 10.5461f, 1e-4f);
  EXPECT_NEAR(in.PDC, 10.5461f, 1e-4f);
  EXPECT_NEAR(in.CAS, 3.175f, 1e-5f);
  EXPECT_NEAR(in.CAC, 3.175f, 1e-5f);
  EXPECT_NEAR(in.SDT, 343.333f, 1e-3f);
  EXPECT_NEAR(in.TDC, 343.333f, 1e-3f);
  EXPECT_EQ(in.THKS, 0.0f);
  EXPECT_EQ(in.CLADC, 0.0f);
  // 3/4 in tube and 0.083 in wall in millimetres; the count, the baffles and
  // the coupling diameter (always inches) as in an inch run.
  EXPECT_EQ(in.DTUBE, 19.05f);
  EXPECT_EQ(in.TWALL, 2.1082f);
  EXPECT_EQ(in.TNUM, 500.0f);
  EXPECT_EQ(in.COD, 1.75f);
  // Unit-free defaults are those of an inch run.
  EXPECT_EQ(deck.rv.EFFS, 0.85f);
  EXPECT_EQ(deck.rv.SATUB, 17500.0f);
  EXPECT_EQ(in.ND1(1, 2), "150#");
  EXPECT_EQ(in.ITEMNO, "100");
}

TEST(DeckReader, KettleDiameterDefaultsTwelveInchesAboveTheShell) {
  struct Case {
    std::vector<std::string> cards;
    float DINS5;
  };
  const std::vector<Case> cases = {
      {{"203,AKT", "204,38,240,2"}, 50.0f},
      {{"203,AKT", "204,1000,4880,2", "218,1,,"}, 1304.8f},  // + 304.8 mm
      // The smallest metric shells the flange database serves (190.5 mm up)
      // take millimetres too, not inches: a 191 mm bundle in a 495 mm kettle.
      {{"203,AKT", "204,190.6,4880,2", "218,1,,"}, 495.4f},
  };
  for (const auto& c : cases) {
    DeckRun deck(c.cards + std::vector<std::string>{"299"});
    deck.s.inp.IWEIR = 1;
    deck.run();
    EXPECT_FLOAT_EQ(deck.s.inp.DINS(5), c.DINS5);
    EXPECT_EQ(deck.s.inp.IWEIR, 0);
  }
  // Card 222 given: its values stand.
  DeckRun given({"203,AKT", "204,38,240,2", "222,60,1,1,1", "299"});
  given.run();
  EXPECT_EQ(given.s.inp.DINS(5), 60.0f);
  EXPECT_EQ(given.s.inp.IWEIR, 1);
  EXPECT_EQ(given.s.inp.IDEMIS, 1);
}

TEST(DeckReader, DividedFlowShellDefaultsToTwoInlets) {
  DeckRun deck({"203,AJS", "204,38,240,2", "299"});
  deck.run();
  EXPECT_EQ(deck.s.inp.NS(3, 1), 2.0f);
}

// ---------------------------------------------------------------------------
// Values the reader cannot take.

struct InvalidCase {
  const char* name;
  std::vector<std::string> deck;
  std::vector<std::string> report;
  Message message;
};

TEST(DeckReader, ValueItsCellCannotTakeStopsTheReading) {
  const std::vector<InvalidCase> cases = {
      {"a point in an integer",
       {"203,AES", "204,38,240,2.5", "299"},
       block(" ERROR: CARD # 204 HAS AN INVALID VALUE: 2.5"),
       error("Error processing Dorvane input. Card # 204 has an invalid value: 2.5", 15035)},
      {"a semicolon inside a value",
       {"203,AES", "204,38;240;2", "299"},
       block(" ERROR: CARD # 204 HAS AN INVALID VALUE: 38;240;2"),
       error("Error processing Dorvane input. Card # 204 has an invalid value: 38;240;2", 15035)},
      {"a number beyond the float range",
       {"203,AES", "204,1E39,240,2", "299"},
       block(" ERROR: CARD # 204 HAS AN INVALID VALUE: 1E39"),
       error("Error processing Dorvane input. Card # 204 has an invalid value: 1E39", 15035)},
      {"a card number that is no integer",
       {"203,AES", "2O4,38,240,2", "299"},
       block(" ERROR: CARD # 2O4 HAS AN INVALID VALUE: 2O4"),
       error("Error processing Dorvane input. Card # 2O4 has an invalid value: 2O4", 15035)},
      {"binary bytes in the card number",
       {"203,AES", "\x01\xFF\x7F,38,240,2", "299"},
       block(" ERROR: CARD # ??? HAS AN INVALID VALUE: ???"),
       error("Error processing Dorvane input. Card # ??? has an invalid value: ???", 15035)},
      {"a long value is cut in the report",
       {"203,AES", "204," + std::string(60, '9') + "X,240,2", "299"},
       block(" ERROR: CARD # 204 HAS AN INVALID VALUE: " + std::string(39, '9')),
       error("Error processing Dorvane input. Card # 204 has an invalid value: " + std::string(60, '9') + "X",
             15035)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DeckRun deck(c.deck);
    deck.run();
    EXPECT_FALSE(deck.read);
    EXPECT_EQ(deck.ISEV, kIsevFatal);
    EXPECT_EQ(deck.report(), c.report);
    EXPECT_EQ(deck.messages(), std::vector<Message>{c.message});
    // No default was applied.
    EXPECT_TRUE(deck.s.inp.ITEMNO.isBlank());
    EXPECT_EQ(deck.rv.SATUB, 0.0f);
  }
}

TEST(DeckReader, FourteenExtraShellNozzlesAreAccepted) {
  DeckRun deck(deckWith({"218,0,14,1"}));
  deck.run();
  EXPECT_TRUE(deck::checkValues(deck.s, deck.rv, deck.ISEV));
  EXPECT_EQ(deck.ISEV, kIsevOk);
  EXPECT_EQ(deck.s.inp.NXNOZ, 14);
}

}  // namespace
}  // namespace dorvane
