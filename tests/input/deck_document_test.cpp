// docs/deck.md against the program: every card the reader takes has its
// section, every counted card a table with as many item rows as the reader
// counts, and every default the tables state is what a run takes for a card
// left out. A default is checked by running a deck without the card and the
// same deck with the card written out of the stated defaults: the two runs
// must hand the host the same report, messages and properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "input/deck_syntax.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kItemTableHeader =
    "| # | item | inch deck | metric deck | default, inch deck | default, metric deck |";
constexpr std::size_t kDefaultColumn[2] = {5, 6};  // cells of a row split at "|": inch, metric
const char* const kUnitsName[2] = {"inch", "metric"};

// One row of a card's item table.
struct ItemRow {
  std::vector<std::string> cells;
};

// What docs/deck.md says of the cards: the numbers its headings name (a
// range "Cards 230 to 250" names each card in it) and each card's item
// table.
struct Document {
  std::set<int> named;
  std::map<int, std::vector<ItemRow>> tables;
};

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> splitRow(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t from = 0;
  for (std::size_t bar = line.find('|'); bar != std::string::npos; bar = line.find('|', from)) {
    cells.push_back(trim(line.substr(from, bar - from)));
    from = bar + 1;
  }
  cells.push_back(trim(line.substr(from)));
  return cells;
}

Document readDocument() {
  std::ifstream in(std::filesystem::path(DORVANE_SOURCE_DIR) / "docs" / "deck.md");
  EXPECT_TRUE(in) << "docs/deck.md";
  static const std::regex kOneCard(R"(^#+ Card (\d{3})\b.*)");
  static const std::regex kCardRange(R"(^#+ Cards (\d{3}) to (\d{3})\b.*)");
  Document doc;
  std::optional<int> card;  // the card of the latest heading that names one card
  bool inTable = false;
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (std::regex_match(line, m, kOneCard)) {
      card = std::stoi(m[1]);
      doc.named.insert(*card);
    } else if (std::regex_match(line, m, kCardRange)) {
      card.reset();
      for (int c = std::stoi(m[1]); c <= std::stoi(m[2]); ++c) doc.named.insert(c);
    }
    if (line == kItemTableHeader) {
      EXPECT_TRUE(card.has_value()) << "an item table outside a card's section";
      EXPECT_EQ(doc.tables.count(card.value_or(0)), 0u) << "card " << card.value_or(0) << " has two item tables";
      inTable = card.has_value();
      continue;
    }
    if (!inTable) continue;
    if (line.rfind("|---", 0) == 0) continue;
    if (line.rfind("|", 0) != 0) {
      inTable = false;
      continue;
    }
    doc.tables[*card].push_back({splitRow(line)});
  }
  return doc;
}

// The decks a default is checked against: the least a deck must hold, for
// the shell letters the tables name.
struct BaseDeck {
  std::string tema;
  float shellDiameter[2];  // card 204 item 1, inch and metric
};
const std::map<char, BaseDeck> kBaseDecks = {
    {'E', {"AES", {25.0f, 635.0f}}},
    {'J', {"AJS", {25.0f, 635.0f}}},
    {'K', {"AKT", {25.0f, 635.0f}}},
};

Lines baseDeck(const BaseDeck& base, int units) {
  char size[64];
  std::snprintf(size, sizeof size, "204,%g,%s,2", base.shellDiameter[units], units == 0 ? "192" : "4877");
  Lines deck = {"203," + base.tema, size, "216,6,6,8,8,0,180,0,180"};
  if (units == 1) deck.push_back("218,1,0,1");
  deck.push_back("299");
  return deck;
}

// A default as the card is written with it, for one base deck. A default
// cell is "—" (none), or parts separated by "; ", each a value or
// "X shell: value" for shell letter X. A value is a number, a text in
// backquotes, "blank", or "shell inside diameter + N"; a remark in
// parentheses may follow it. Returns nothing for a cell it cannot read.
struct Default {
  std::optional<std::string> anyShell;
  std::map<char, std::string> byShell;
};

std::optional<std::string> readValue(const std::string& text, float shellDiameter) {
  static const std::regex kNumber(R"(^(-?[0-9]+(\.[0-9]+)?)( \(.*\))?$)");
  static const std::regex kText(R"(^`([^`]*)`( \(.*\))?$)");
  static const std::regex kAboveShell(R"(^shell inside diameter \+ ([0-9]+(\.[0-9]+)?)$)");
  std::smatch m;
  if (std::regex_match(text, m, kNumber)) return m[1].str();
  if (std::regex_match(text, m, kText)) return m[1].str();
  if (text == "blank") return std::string();
  if (std::regex_match(text, m, kAboveShell)) {
    char value[32];
    std::snprintf(value, sizeof value, "%g", shellDiameter + std::stof(m[1]));
    return std::string(value);
  }
  return std::nullopt;
}

// Reads a cell; false when it is none of the forms above. The shell
// diameter of each base deck is filled in where the value depends on it.
bool readDefault(const std::string& cell, int units, Default& out) {
  std::size_t from = 0;
  while (from <= cell.size()) {
    const std::size_t end = std::min(cell.find("; ", from), cell.size());
    std::string part = cell.substr(from, end - from);
    from = end + 2;
    static const std::regex kShell(R"(^([A-Z]) shell: (.*)$)");
    std::smatch m;
    if (std::regex_match(part, m, kShell)) {
      const auto base = kBaseDecks.find(m[1].str()[0]);
      if (base == kBaseDecks.end()) return false;
      const auto value = readValue(m[2].str(), base->second.shellDiameter[units]);
      if (!value) return false;
      out.byShell[base->first] = *value;
    } else {
      const auto value = readValue(part, kBaseDecks.at('E').shellDiameter[units]);
      if (!value) return false;
      out.anyShell = *value;
    }
  }
  return true;
}

// The first report line where two runs part, to show with a failure.
std::string firstDifference(const testing::RunOutput& a, const testing::RunOutput& b) {
  if (a.isev != b.isev) return "status " + std::to_string(a.isev) + " / " + std::to_string(b.isev);
  const std::size_t n = std::min(a.report.size(), b.report.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (a.report[i] != b.report[i]) return "left out: " + a.report[i] + "\nwritten:  " + b.report[i];
  }
  if (a.report.size() != b.report.size()) return "report lengths differ";
  return "messages or properties differ";
}

testing::RunOutput run(const Lines& deck) { return testing::runAlone(&rivodo, deck); }

TEST(DeckDocument, NamesEveryCardTheReaderTakesAndListsEachCountedCardsItems) {
  const Document doc = readDocument();
  for (int card = 201; card <= 250; ++card) {
    EXPECT_TRUE(doc.named.count(card)) << "card " << card << " has no section";
    const int items = deck::NITEM(card);
    if (items == 0) continue;
    const auto table = doc.tables.find(card);
    ASSERT_NE(table, doc.tables.end()) << "card " << card << " has no item table";
    EXPECT_EQ(static_cast<int>(table->second.size()), items) << "card " << card;
    for (std::size_t k = 0; k < table->second.size(); ++k) {
      EXPECT_EQ(table->second[k].cells.size(), 8u) << "card " << card << " row " << k + 1;
      if (table->second[k].cells.size() > 1) {
        EXPECT_EQ(table->second[k].cells[1], std::to_string(k + 1)) << "card " << card << " row " << k + 1;
      }
    }
  }
  EXPECT_TRUE(doc.named.count(deck::kEndCard));
}

TEST(DeckDocument, EveryStatedDefaultIsWhatARunTakesForTheCardLeftOut) {
  const Document doc = readDocument();
  int compared = 0;
  for (const auto& [card, rows] : doc.tables) {
    for (int units : {0, 1}) {
      const std::string where = "card " + std::to_string(card) + ", " + kUnitsName[units] + " deck";
      std::vector<Default> defaults;
      int stated = 0;
      for (const ItemRow& row : rows) {
        if (row.cells.size() <= kDefaultColumn[units]) {
          ADD_FAILURE() << where << ": a short row";
          continue;
        }
        const std::string& cell = row.cells[kDefaultColumn[units]];
        Default d;
        if (cell != "—") {
          ++stated;
          EXPECT_TRUE(readDefault(cell, units, d)) << where << ": cannot read the default \"" << cell << "\"";
        }
        defaults.push_back(d);
      }
      if (stated == 0) continue;
      // A card's defaults apply together: a card with some is written whole.
      ASSERT_EQ(stated, static_cast<int>(rows.size())) << where << ": defaults for some items only";

      std::set<char> shells;
      for (const Default& d : defaults) {
        if (d.anyShell) shells.insert('E');
        for (const auto& [letter, value] : d.byShell) shells.insert(letter);
      }
      for (char shell : shells) {
        std::string written = std::to_string(card);
        bool complete = true;
        for (const Default& d : defaults) {
          const auto own = d.byShell.find(shell);
          if (own != d.byShell.end()) {
            written += "," + own->second;
          } else if (d.anyShell) {
            written += "," + *d.anyShell;
          } else {
            complete = false;
          }
        }
        EXPECT_TRUE(complete) << where << ": no default for every item of a " << shell << " shell";
        if (!complete) continue;

        const Lines leftOut = baseDeck(kBaseDecks.at(shell), units);
        Lines given = leftOut;
        given.insert(given.end() - 1, written);
        const testing::RunOutput without = run(leftOut);
        const testing::RunOutput with = run(given);
        ASSERT_NE(without.isev, 5) << where << ": the deck without the card stops";
        EXPECT_TRUE(without == with) << where << ", " << kBaseDecks.at(shell).tema << ": " << written << "\n"
                                     << firstDifference(without, with);
        ++compared;
      }
    }
  }
  EXPECT_GT(compared, 0) << "no default read from docs/deck.md";
}

// Statements of the document that are facts of a run, each checked on the
// deck the document names or one of the examples: a run that holds the
// report lines the statement names and lacks those it rules out, and, for
// a statement that two decks give the same unit (or do not), the run of
// its twin deck.
enum class Twin { None, Same, Differs };

struct DocumentedFact {
  const char* name;
  const char* example;
  Lines cards;
  Lines holds = {};   // report lines the run holds, exactly
  Lines lacks = {};   // beginnings of lines the run does not hold
  Twin twin = Twin::None;
  Lines twinCards = {};  // in place of `cards`, on the same example
};

void PrintTo(const DocumentedFact& f, std::ostream* os) { *os << f.name; }

class DocumentedFactRun : public ::testing::TestWithParam<DocumentedFact> {};

TEST_P(DocumentedFactRun, HoldsInARun) {
  const DocumentedFact& f = GetParam();
  const testing::RunOutput out = testing::runExample(&rivodo, f.example, f.cards);
  ASSERT_NE(out.isev, 5);
  for (const std::string& line : f.holds) {
    EXPECT_NE(std::find(out.report.begin(), out.report.end(), line), out.report.end()) << line;
  }
  for (const std::string& start : f.lacks) {
    for (const std::string& line : out.report) EXPECT_NE(line.rfind(start, 0), 0u) << line;
  }
  if (f.twin == Twin::None) return;
  const testing::RunOutput twin = testing::runExample(&rivodo, f.example, f.twinCards);
  ASSERT_NE(twin.isev, 5);
  if (f.twin == Twin::Same) {
    EXPECT_TRUE(out == twin) << firstDifference(twin, out);
  } else {
    EXPECT_FALSE(out == twin);
  }
}

const std::string kNoBaffles = " NUMBER OF BAFFLES.......:    0";
const std::string kBaffleWeight = " BAFFLES......";
// Card 223 with item 1 at 1, and at 0.
const std::string kBeyond = "223,1,H,R,0";
const std::string kOver = "223,0,H,R,0";

INSTANTIATE_TEST_SUITE_P(
    Statements, DocumentedFactRun,
    ::testing::Values(
        // Card 220: on G, H, K and X shells 0 baffles are none.
        DocumentedFact{"SplitFlowZeroBafflesAreNone", "agt-metric", {"220,19.05,0,2.11,650,0,1.75"}, {kNoBaffles},
                       {kBaffleWeight}},
        DocumentedFact{"DoubleSplitFlowZeroBafflesAreNone", "ahl-inch", {"220,0.75,0,0.083,380,0,1.75"},
                       {kNoBaffles}, {kBaffleWeight}},
        DocumentedFact{"KettleZeroBafflesAreNone", "akt-inch", {"220,0.75,0,0.083,500,0,1.75"}, {kNoBaffles},
                       {kBaffleWeight}},
        DocumentedFact{"CrossFlowZeroBafflesAreNone", "axs-inch", {"220,0.75,0,0.083,380,0,1.75"}, {kNoBaffles},
                       {kBaffleWeight}},
        // Card 218: 0 shell inlets weigh as one.
        DocumentedFact{"NoShellInletWeighsAsOne", "aes-inch", {"218,0,0,0"},
                       {" SHELL INLET  NOZZLES..........        90. lb"}, {}, Twin::Same, {"218,0,0,1"}},
        // Card 223 item 1: every E shell, the U-tube E shell's layout, the
        // support plate of every removable bundle but a kettle's; nothing
        // on a kettle or a fixed tubesheet of another shell.
        DocumentedFact{"RearNozzleOutOfTheBafflesOfAnEShell", "aes-inch", {kBeyond},
                       {" OUTLET  SPACING             N/S                 N/A"}, {}, Twin::Differs, {kOver}},
        DocumentedFact{"RearNozzleOutOfTheBafflesOfAFixedEShell", "aes-inch", {"203,AEM", kBeyond},
                       {" OUTLET  SPACING             N/S                 N/A"}, {}, Twin::Differs,
                       {"203,AEM", kOver}},
        DocumentedFact{"RearNozzleBeyondTheUTubes", "beu-inch", {"223,1,H,R,0"}, {}, {}, Twin::Differs,
                       {"223,0,H,R,0"}},
        DocumentedFact{"SupportPlateOfATwoPassUTubeBundle", "aes-inch", {"203,AFU", kBeyond}, {}, {},
                       Twin::Differs, {"203,AFU", kOver}},
        DocumentedFact{"SupportPlateOfADividedFlowUTubeBundle", "ajs-inch", {"203,AJU", kBeyond}, {}, {},
                       Twin::Differs, {"203,AJU", kOver}},
        DocumentedFact{"NothingOnATwoPassFixedTubesheet", "aes-inch", {"203,AFM", kBeyond}, {}, {}, Twin::Same,
                       {"203,AFM", kOver}},
        DocumentedFact{"NothingOnAKettle", "akt-inch", {kBeyond}, {}, {}, Twin::Same, {kOver}},
        // Cards 208 to 211: one diameter to each flange pair, from the card
        // read last, replaced by the database's where one flange of the
        // pair is looked up.
        DocumentedFact{"FrontPairDiameterFromTheCardReadLast",
                       "aes-inch",
                       {"203,AEM", "208,3.2,5.2,1.2,34.2,29.2", "209,3.3,5.3,1.3,40"},
                       {" FRONT CHANNEL/SHELL FLANGE OD..: 40.0000"}},
        DocumentedFact{"FrontPairDiameterFromTheDatabase",
                       "aes-inch",
                       {"205,150,150,0.125,0.125,500,450,0,0,0", "208,2.375,4.625,0.875,34.2,27.85"},
                       {" FRONT CHANNEL/SHELL FLANGE OD..: 32.1250"}},
        DocumentedFact{"RearPairDiameterFromTheCardReadLast",
                       "aes-inch",
                       {"203,AEL", "211,2.375,4.625,0.875,32.125", "210,3,5,1,40"},
                       {" REAR SHELL/CHANNEL FLANGE OD...: 40.0000"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dorvane
