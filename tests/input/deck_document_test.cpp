// docs/deck.md against the program: every card the reader takes has its
// section, every counted card a table with as many item rows as the reader
// counts, and every default the tables state is what a run takes for a card
// left out. A default is checked by running a deck without the card and the
// same deck with the card written out of the stated defaults: the two runs
// must hand the host the same report, messages and properties.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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
// report lines the statement names and lacks those it rules out, ends with
// the status and posts the messages the statement names, hands the host
// the result values it names and not those it rules out, and, for a
// statement that two decks give the same unit (or do not), the run of its
// twin deck. Same compares everything the host receives; SameReport the
// status, report and messages only, for twins whose results differ by
// what the statement names.
enum class Twin { None, Same, SameReport, Differs };

using Numbers = std::vector<int>;

// The calculation holds lengths in 4-byte reals: a value widened for the
// host is within this of its decimal statement.
constexpr double kResultTolerance = 1e-6;

// A result property by its key and qualifier, with the value the run
// hands over (inches and pounds in both decks).
struct ResultValue {
  int16_t key;
  const char* qualifier;
  double value;
  double tolerance = kResultTolerance;
};

struct ResultKey {
  int16_t key;
  const char* qualifier;
};

struct DocumentedFact {
  const char* name;
  const char* example;
  Lines cards;
  Lines holds = {};   // report lines the run holds, exactly
  Lines lacks = {};   // beginnings of lines the run does not hold
  Twin twin = Twin::None;
  Lines twinCards = {};  // in place of `cards`, on the same example
  Lines dropped = {};    // card numbers left out of the example (and of its twin)
  // The status the run ends with, where the statement names one; otherwise
  // any but a stop.
  std::optional<int32_t> status = std::nullopt;
  std::optional<Numbers> messages = std::nullopt;  // the numbers of the messages posted, in order
  std::vector<ResultValue> results = {};
  std::vector<ResultKey> unset = {};  // result properties the run does not set
};

void PrintTo(const DocumentedFact& f, std::ostream* os) { *os << f.name; }

testing::RunOutput runFact(const DocumentedFact& f, const Lines& cards) {
  return testing::runAlone(&rivodo, testing::exampleWith(f.example, cards, f.dropped),
                           testing::examplePresets(f.example));
}

Numbers messageNumbers(const testing::RunOutput& out) {
  Numbers numbers;
  for (const auto& m : out.messages) numbers.push_back(m.number);
  return numbers;
}

// The value a key and qualifier last took in the run, or null.
const memhost::PropertyWrite* lastWrite(const testing::RunOutput& out, int16_t key, const std::string& qualifier) {
  const auto found = std::find_if(out.writes.rbegin(), out.writes.rend(), [&](const memhost::PropertyWrite& w) {
    return w.key == key && w.qualifier == qualifier;
  });
  return found == out.writes.rend() ? nullptr : &*found;
}

class DocumentedFactRun : public ::testing::TestWithParam<DocumentedFact> {};

TEST_P(DocumentedFactRun, HoldsInARun) {
  const DocumentedFact& f = GetParam();
  const testing::RunOutput out = runFact(f, f.cards);
  if (f.status) {
    EXPECT_EQ(out.isev, *f.status);
  } else {
    ASSERT_NE(out.isev, 5);
  }
  if (f.messages) {
    EXPECT_EQ(messageNumbers(out), *f.messages);
  }
  for (const std::string& line : f.holds) {
    EXPECT_NE(std::find(out.report.begin(), out.report.end(), line), out.report.end()) << line;
  }
  for (const std::string& start : f.lacks) {
    for (const std::string& line : out.report) EXPECT_NE(line.rfind(start, 0), 0u) << line;
  }
  for (const ResultValue& r : f.results) {
    const memhost::PropertyWrite* w = lastWrite(out, r.key, r.qualifier);
    ASSERT_NE(w, nullptr) << r.key << " " << r.qualifier;
    EXPECT_NEAR(w->value, r.value, r.tolerance) << r.key << " " << r.qualifier;
  }
  for (const ResultKey& k : f.unset) {
    EXPECT_EQ(lastWrite(out, k.key, k.qualifier), nullptr) << k.key << " " << k.qualifier;
  }
  if (f.twin == Twin::None) return;
  const testing::RunOutput twin = runFact(f, f.twinCards);
  ASSERT_NE(twin.isev, 5);
  if (f.twin == Twin::Same) {
    EXPECT_TRUE(out == twin) << firstDifference(twin, out);
  } else if (f.twin == Twin::SameReport) {
    EXPECT_EQ(out.isev, twin.isev);
    EXPECT_EQ(out.report, twin.report);
    EXPECT_EQ(out.messages, twin.messages);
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

const auto kFactName = [](const ::testing::TestParamInfo<DocumentedFact>& info) {
  return std::string(info.param.name);
};

// ---------------------------------------------------------------- card 205

// The girth flanges' pressure classes. Flange 1, the front cover's flange,
// follows the channel: on the 25 in AES of examples/aes-inch.deck its line
// in FLANGE DATA is the database row of the class the channel pressure
// picks (thickness, length through the hub, bolt size).
const std::string kFlange1In75 = "   1        1.875      4.000       0.8750";
const std::string kFlange1In150 = "   1        2.375      4.625       0.8750";
const std::string kFlange1In225 = "   1        2.750      5.063       1.0000";
const std::string kFlange1In300 = "   1        3.125      5.563       1.1250";
const std::string kFlange1In375 = "   1        3.438      5.938       1.1250";
const std::string kFlange1In450 = "   1        3.750      6.375       1.2500";
const std::string kFlange1In525 = "   1        4.063      6.813       1.2500";
const std::string kFlange1In600 = "   1        4.313      7.125       1.3750";

DocumentedFact channelAt(const char* name, const std::string& psi, const std::string& flange1) {
  return {.name = name, .example = "aes-inch", .cards = {"205,150," + psi + ",0.125,0.125,500,450,0,0,0"},
          .holds = {flange1}};
}

// The same on the 610 mm BEM of examples/bem-metric.deck made an AEM, with
// the channel pressure in kg/sq cm.
const std::string kMetricFlange1In75 = "   1        1.813      3.875       0.8750";
const std::string kMetricFlange1In150 = "   1        2.313      4.500       0.8750";

DocumentedFact metricChannelAt(const char* name, const std::string& kgPerSqCm, const std::string& flange1) {
  return {.name = name, .example = "bem-metric",
          .cards = {"203,AEM", "205,10," + kgPerSqCm + ",3,3,200,150,0,0,0"}, .holds = {flange1}};
}

const std::vector<DocumentedFact> kPressureClassFacts = {
    // Each band's two ends.
    channelAt("LeastPressureTakesThe75Class", "0.001", kFlange1In75),
    channelAt("Psi100TakesThe75Class", "100", kFlange1In75),
    channelAt("AbovePsi100TakesThe150Class", "100.01", kFlange1In150),
    channelAt("Psi175TakesThe150Class", "175", kFlange1In150),
    channelAt("AbovePsi175TakesThe225Class", "175.01", kFlange1In225),
    channelAt("Psi250TakesThe225Class", "250", kFlange1In225),
    channelAt("AbovePsi250TakesThe300Class", "250.01", kFlange1In300),
    channelAt("Psi325TakesThe300Class", "325", kFlange1In300),
    channelAt("AbovePsi325TakesThe375Class", "325.01", kFlange1In375),
    channelAt("Psi400TakesThe375Class", "400", kFlange1In375),
    channelAt("AbovePsi400TakesThe450Class", "400.01", kFlange1In450),
    channelAt("Psi475TakesThe450Class", "475", kFlange1In450),
    channelAt("AbovePsi475TakesThe525Class", "475.01", kFlange1In525),
    channelAt("Psi550TakesThe525Class", "550", kFlange1In525),
    channelAt("AbovePsi550TakesThe600Class", "550.01", kFlange1In600),
    channelAt("Psi625TakesThe600Class", "625", kFlange1In600),
    // No pressure and vacuum take the 150 class; 15 psi thins flange 1 and
    // the front cover, which goes with it.
    channelAt("NoPressureTakesThe150Class", "0", kFlange1In150),
    channelAt("FullVacuumTakesThe150Class", "-14.7", kFlange1In150),
    DocumentedFact{.name = "NoPressureThickensTheFrontCover",
                   .example = "aes-inch",
                   .cards = {"205,150,0,0.125,0.125,500,450,0,0,0"},
                   .holds = {" FRONT COVER PLATE THICKNESS....:  1.6875"}},
    DocumentedFact{.name = "Psi15ThinsTheFrontCover",
                   .example = "aes-inch",
                   .cards = {"205,150,15,0.125,0.125,500,450,0,0,0"},
                   .holds = {kFlange1In75, " FRONT COVER PLATE THICKNESS....:  1.1875"}},
    // A metric pressure is placed once turned into psi to 0.01 psi:
    // 7.031 x 14.2233 = 100.004 is 100.00 psi, 7.0311 gives 100.01 psi and
    // 0.0003 gives 0.
    metricChannelAt("MetricPsi100TakesThe75Class", "7.031", kMetricFlange1In75),
    metricChannelAt("MetricAbovePsi100TakesThe150Class", "7.0311", kMetricFlange1In150),
    metricChannelAt("MetricPressureTurnedToNoneTakesThe150Class", "0.0003", kMetricFlange1In150),
    metricChannelAt("MetricLeastPressureTakesThe75Class", "0.001", kMetricFlange1In75),
    // Which pressure each flange follows. Shell 300 psi, channel 150 psi on
    // the AES: flange 1 the channel's (150 class), flanges 2, 3 and the
    // floating head's 7 the higher (300 class), the bonnet's flanges 4 and
    // 5 the shell's (300 class); at 150 psi on both sides they are the
    // 150 class rows below.
    DocumentedFact{.name = "FloatingHeadFlangesByShellChannelAndHigher",
                   .example = "aes-inch",
                   .cards = {"205,300,150,0.125,0.125,500,450,0,0,0"},
                   .holds = {kFlange1In150, "   2        3.125      5.563       1.1250",
                             "   3        3.125      5.563       1.1250", "   4        3.250      5.813       1.1250",
                             "   5        3.438      6.000       1.1250", "   7        0.000      4.500       1.1250"}},
    DocumentedFact{.name = "FloatingHeadFlangesWithTheChannelHigher",
                   .example = "aes-inch",
                   .cards = {},
                   .holds = {kFlange1In300, "   2        3.125      5.563       1.1250",
                             "   3        3.125      5.563       1.1250", "   4        2.500      4.875       1.0000",
                             "   5        2.563      4.938       1.0000", "   7        0.000      4.500       1.1250"}},
    DocumentedFact{.name = "FloatingHeadFlangesAtOneClass",
                   .example = "aes-inch",
                   .cards = {"205,150,150,0.125,0.125,500,450,0,0,0"},
                   .holds = {kFlange1In150, "   2        2.375      4.625       0.8750",
                             "   3        2.375      4.625       0.8750", "   4        2.500      4.875       1.0000",
                             "   5        2.563      4.938       1.0000", "   7        0.000      3.625       0.8750"}},
    // A fixed tubesheet's flanges all follow the channel.
    DocumentedFact{.name = "FixedTubesheetFlangesFollowTheChannel",
                   .example = "aes-inch",
                   .cards = {"203,AEL", "205,300,150,0.125,0.125,500,450,0,0,0"},
                   .holds = {kFlange1In150, "   2        2.375      4.625       0.8750",
                             "   5        2.375      4.625       0.8750", "   6        2.375      4.625       0.8750",
                             " REAR  COVER PLATE THICKNESS....:  1.6875"}},
    // With front head C flange 3 follows the shell.
    DocumentedFact{.name = "IntegralChannelShellFlangeFollowsTheShell",
                   .example = "aes-inch",
                   .cards = {"203,CET"},
                   .holds = {kFlange1In300, "   3        2.375      4.625       0.8750"}},
};

INSTANTIATE_TEST_SUITE_P(PressureClasses, DocumentedFactRun, ::testing::ValuesIn(kPressureClassFacts), kFactName);

// ------------------------------------------------------- cards 207 to 213

// A given flange beyond its own lines, on examples/aes-inch.deck at its
// pressures (flanges 2 and 3 at 34.375 in OD, flange 4 and 5 of the AES at
// 36.75 in).
const std::vector<DocumentedFact> kGivenFlangeFacts = {
    // One set of bolts through the bonnet's flanges 4 and 5.
    DocumentedFact{.name = "BonnetFlangeTakesTheGivenBolts",
                   .example = "aes-inch",
                   .cards = {"210,2.5,4.875,1.2,36.75"},
                   .holds = {"   5        2.563      4.938       1.2000"}},
    // On an AEL the rear cover, flange 6 and flanges 4 + 5 are weighed on
    // the larger of the cover plate OD and the front pair's diameter (each
    // 34.375 in; the weights 657 and 689 lb at that diameter).
    DocumentedFact{.name = "FrontPairDiameterWeighsTheRearEnd",
                   .example = "aes-inch",
                   .cards = {"203,AEL", "208,3.125,5.5625,1.125,40,28.75"},
                   .holds = {" TUBESHEETS....................      1234. lb",
                             " FLNG#2 + FLNG#3...............      1207. lb",
                             " REAR COVER (OR 2X1 HEAD)......       890. lb",
                             " FLNG#6........................      1207. lb",
                             " FLNG#4 + FLNG#5...............      1207. lb"}},
    DocumentedFact{.name = "CoverPlateDiameterWeighsTheRearEnd",
                   .example = "aes-inch",
                   .cards = {"203,AEL", "207,2.5,3.125,5.5625,1.125,42"},
                   .holds = {" REAR COVER (OR 2X1 HEAD)......       981. lb",
                             " FLNG#6........................      1410. lb",
                             " FLNG#4 + FLNG#5...............      1410. lb"}},
    DocumentedFact{.name = "RearPairDiameterWeighsNothingOnAFixedTubesheet",
                   .example = "aes-inch",
                   .cards = {"203,AEL", "211,3.125,5.5625,1.125,40"},
                   .holds = {" REAR SHELL/CHANNEL FLANGE OD...: 40.0000",
                             " TUBESHEETS....................       861. lb",
                             " REAR COVER (OR 2X1 HEAD)......       657. lb",
                             " FLNG#6........................       689. lb",
                             " FLNG#4 + FLNG#5...............       689. lb"}},
    // The rear pair's diameter: a given flange 5 keeps it on an S rear head
    // though flange 4 is looked up, and weighs flanges 4 and 5 (1347 lb at
    // the database's 36.75 in).
    DocumentedFact{.name = "GivenBonnetFlangeKeepsItsDiameter",
                   .example = "aes-inch",
                   .cards = {"211,2.5625,4.9375,1.0,44.1"},
                   .holds = {" REAR SHELL/CHANNEL FLANGE OD...: 44.1000",
                             " FLNG#4 + FLNG#5...............      2644. lb"}},
    DocumentedFact{.name = "GivenBonnetFlangeOfABonnetFrontKeepsItsDiameter",
                   .example = "aes-inch",
                   .cards = {"203,BES", "211,2.5625,4.9375,1.0,44.1"},
                   .holds = {" REAR SHELL/CHANNEL FLANGE OD...: 44.1000",
                             " FLNG#4 + FLNG#5...............      2644. lb"}},
    DocumentedFact{.name = "PullThroughHeadFlangeTakesTheDatabaseDiameter",
                   .example = "aes-inch",
                   .cards = {"203,AET", "211,2.5625,4.9375,1.0,44.1"},
                   .holds = {" REAR SHELL/CHANNEL FLANGE OD...: 32.1250"}},
    DocumentedFact{.name = "ShellRearFlangeTakesTheDatabaseDiameter",
                   .example = "aes-inch",
                   .cards = {"210,2.5,4.875,1.0,44.1"},
                   .holds = {" REAR SHELL/CHANNEL FLANGE OD...: 36.7500",
                             " FLNG#4 + FLNG#5...............      1347. lb"}},
};

INSTANTIATE_TEST_SUITE_P(GivenFlanges, DocumentedFactRun, ::testing::ValuesIn(kGivenFlangeFacts), kFactName);

// ------------------------------------------------------ cards 203 and 204

const std::string kSchedule30Pipe14 = " SCHE 30  PIPE WITH OD 14.000 INCHES";

// Metric shells on examples/bem-metric.deck with 100 tubes (shell design
// pressure 10 kg/sq cm, 142.23 psi; 3 mm allowance).
DocumentedFact metricShell(const char* name, const char* diameter, Lines holds) {
  return {.name = name, .example = "bem-metric",
          .cards = {std::string("204,") + diameter + ",4880,1", "220,19.05,0,2.11,100,0,1.75"},
          .holds = std::move(holds)};
}

// Inch shells on examples/aes-inch.deck made an AEM with 20 tubes and 2 in
// nozzles, small enough for an 8 in shell.
DocumentedFact inchShell(const char* name, const char* tema, const char* diameter, Lines holds) {
  return {.name = name, .example = "aes-inch",
          .cards = {std::string("203,") + tema, std::string("204,") + diameter + ",192,2",
                    "220,0.75,0,0.083,20,0,1.75", "216,2,2,2,2,0,180,0,180"},
          .holds = std::move(holds)};
}

const std::vector<DocumentedFact> kShellFacts = {
    // Pipe: 8, 10 and 12 in, and the odd sizes 13 to 23 in in the pipe of
    // the next even size; every other diameter is rolled plate.
    inchShell("InchTwelveIsPipe", "AEM", "12", {" SCHE 30  PIPE WITH OD 12.750 INCHES"}),
    inchShell("InchThirteenIsFourteenInchPipe", "AEM", "13", {kSchedule30Pipe14}),
    inchShell("InchTwelveAndAQuarterIsPlate", "AEM", "12.25",
              {" CALCULATED THICKNESS....: 0.1884    (BASED ON PLATE EQUATION)"}),
    inchShell("InchFourteenIsPlate", "AEM", "14", {" CALCULATED THICKNESS....: 0.1973    (BASED ON PLATE EQUATION)"}),
    inchShell("InchTwentyThreeIsTwentyFourInchPipe", "AEM", "23", {" STANDARD PIPE WITH OD 24.000 INCHES"}),
    // A 9 in AES: rolled plate shell, 13 in bonnet of 14 in OD pipe.
    inchShell("BonnetOnItsOwnDiameter", "AES", "9",
              {" CALCULATED THICKNESS....: 0.1719    (BASED ON PLATE EQUATION)", kSchedule30Pipe14}),
    // Metric: the diameter to the nearest whole inch, halves up. 311.15 mm
    // is 12.25 in (12), 330 mm 12.99 in (13), 317.5 mm 12.5 in (13),
    // 342.9 mm 13.5 in (14) and 355.6 mm 14 in.
    metricShell("MetricTwelveAndAQuarterIsTwelveInchPipe", "311.15", {" SCHE 30  PIPE WITH OD 12.750 INCHES"}),
    metricShell("MetricThirteenIsFourteenInchPipe", "330",
                {kSchedule30Pipe14, " OUTSIDE DIAMETER SHELL..................:      356  MM"}),
    metricShell("MetricTwelveAndAHalfIsFourteenInchPipe", "317.5", {kSchedule30Pipe14}),
    // Plate: the wall for the diameter rounded up to 10 mm, here 350 mm:
    // 142.23 x (175 + 3) / (17500 x 0.85 - 0.6 x 142.23) + 3 = 4.712 mm.
    metricShell("MetricThirteenAndAHalfIsPlate", "342.9",
                {" CALCULATED THICKNESS....:  4.712    (BASED ON PLATE EQUATION)"}),
    // The bore stays as given, 346 mm, and the OD is the bore and two 10 mm
    // walls; the channel's OD in the results is taken on the 350 mm.
    DocumentedFact{.name = "MetricPlateWallOfTheNextTenMillimetres",
                   .example = "bem-metric",
                   .cards = {"204,346,4880,1", "220,19.05,0,2.11,100,0,1.75"},
                   .holds = {" CALCULATED THICKNESS....:  4.712    (BASED ON PLATE EQUATION)",
                             " OUTSIDE DIAMETER SHELL..................:      366  MM"},
                   .results = {{1633, "0", 366.0 / 25.4}, {1509, "0,Front", 370.0 / 25.4}}},
    // 355.6 mm: (180 + 3) in place of (175 + 3) above, 4.760 mm; OD 375.6
    // to the whole millimetre.
    metricShell("MetricFourteenIsPlate", "355.6",
                {" CALCULATED THICKNESS....:  4.760    (BASED ON PLATE EQUATION)",
                 " OUTSIDE DIAMETER SHELL..................:      376  MM"}),
    // Pipe ends at 584.2 mm (23 in); above, the wall is for the diameter
    // given: 142.23 x (292.15 + 3) / 14789.66 + 3 = 5.838 mm.
    metricShell("MetricPipeLimitIsTwentyFourInchPipe", "584.2", {" STANDARD PIPE WITH OD 24.000 INCHES"}),
    metricShell("MetricAboveThePipeLimitIsPlateAsGiven", "584.3",
                {" CALCULATED THICKNESS....:  5.838    (BASED ON PLATE EQUATION)"}),
    // The bonnet within the flange database (85 in): the shell + 4 in, or
    // + 101.6 mm to the whole millimetre.
    DocumentedFact{.name = "LargestInchBonnet", .example = "aes-inch", .cards = {"204,81.49,192,2"}},
    DocumentedFact{.name = "InchBonnetBeyondTheDatabase", .example = "aes-inch", .cards = {"204,81.5,192,2"},
                   .status = 5, .messages = Numbers{15045}},
    DocumentedFact{.name = "InchShellThatTakesNoBonnet", .example = "aes-inch", .cards = {"204,84,192,2"},
                   .status = 5, .messages = Numbers{15045}},
    DocumentedFact{.name = "InchShellWithoutABonnet", .example = "aes-inch", .cards = {"203,AEM", "204,84,192,2"}},
    DocumentedFact{.name = "LargestMetricBonnet", .example = "bem-metric", .cards = {"203,AES", "204,2069.8,4880,2"}},
    DocumentedFact{.name = "MetricBonnetBeyondTheDatabase", .example = "bem-metric",
                   .cards = {"203,AES", "204,2069.9,4880,2"}, .status = 5, .messages = Numbers{15045}},
    // Card 204 left out: the shell taken as 0 below the minimum, and its
    // 4 in bonnet too.
    DocumentedFact{.name = "SizeCardLeftOut", .example = "aes-inch", .cards = {}, .dropped = {"204"},
                   .status = 5, .messages = Numbers{15004, 15010, 15011}},
    // Card 203: one letter's message.
    DocumentedFact{.name = "RearHeadBeforeTheShellLetter", .example = "aes-inch", .cards = {"203,AQZ"},
                   .status = 5, .messages = Numbers{15043}},
    DocumentedFact{.name = "FrontLetterAlone", .example = "aes-inch", .cards = {"203,ZQZ"}, .status = 5,
                   .messages = Numbers{15009}},
};

INSTANTIATE_TEST_SUITE_P(Shells, DocumentedFactRun, ::testing::ValuesIn(kShellFacts), kFactName);

// ---------------------------------------------------- cards 220 and 222

// The default 500 tubes (card 220 left out) against the densest packing:
// 0.9069 (D/d)**2, halved for U-tubes, holds 500 from 17.6103 in (447.30
// mm) and 24.9047 in (632.58 mm) with 3/4 in tubes.
DocumentedFact defaultTubes(const char* name, const char* example, const char* tema, std::string size,
                            bool refused) {
  DocumentedFact f{.name = name, .example = example, .cards = {std::string("203,") + tema, std::move(size)},
                   .dropped = {"220"}};
  if (refused) {
    f.status = 5;
    f.messages = Numbers{15053};
  }
  return f;
}

const std::vector<DocumentedFact> kTubeAndKettleFacts = {
    defaultTubes("DefaultTubesRefusedBelowTheLeast", "aes-inch", "AES", "204,17.6,192,2", true),
    defaultTubes("DefaultTubesFitTheLeast", "aes-inch", "AES", "204,17.62,192,2", false),
    defaultTubes("DefaultUTubesRefusedBelowTheLeast", "aes-inch", "AEU", "204,24.9,192,2", true),
    defaultTubes("DefaultUTubesFitTheLeast", "aes-inch", "AEU", "204,24.91,192,2", false),
    defaultTubes("MetricDefaultTubesRefusedBelowTheLeast", "bem-metric", "BEM", "204,447.3,4880,1", true),
    defaultTubes("MetricDefaultTubesFitTheLeast", "bem-metric", "BEM", "204,448,4880,1", false),
    defaultTubes("MetricDefaultUTubesRefusedBelowTheLeast", "bem-metric", "BEU", "204,632.57,4880,2", true),
    defaultTubes("MetricDefaultUTubesFitTheLeast", "bem-metric", "BEU", "204,633,4880,2", false),
    // No tube span check on a kettle: 240 in tubes and no baffles finish
    // without a word.
    DocumentedFact{.name = "KettleBundleWithoutBafflesFinishes", .example = "akt-inch", .cards = {},
                   .holds = {kNoBaffles, " TEMA SIZE.....:   30/  48 -  240     (IN)"}, .status = 1,
                   .messages = Numbers{}},
    // The angle in degrees is worked out with pi taken as 3.14159: 30.0001.
    DocumentedFact{.name = "KettleConeAngle", .example = "akt-inch", .cards = {},
                   .holds = {" CONE ANGLE....:   30 DEG"}, .results = {{1654, "0", 30.0, 1e-4}}},
    // The kettle diameter: not above the shell's (negative too) 15012,
    // beyond any exchanger 15053.
    DocumentedFact{.name = "NegativeKettleDiameter", .example = "akt-inch", .cards = {"222,-48,1,1,1"},
                   .status = 5, .messages = Numbers{15012}},
    DocumentedFact{.name = "KettleWiderThanAnyExchanger", .example = "akt-inch", .cards = {"222,1001,1,1,1"},
                   .status = 5, .messages = Numbers{15053}},
};

INSTANTIATE_TEST_SUITE_P(TubesAndKettles, DocumentedFactRun, ::testing::ValuesIn(kTubeAndKettleFacts), kFactName);

// ------------------------------------------------ cards 216, 217 and 226

// Flanges for nozzle sizes without a standard one.
const std::string kAllNozzleFlanges = "217,12.5,3.88,12.5,3.88,15,4,15,4";
const std::string kTubeNozzleFlanges = "217,12,4,12,4,0,0,0,0";

// A nozzle of 7 in (no pipe size) on each shell of examples/aes-inch.deck.
DocumentedFact shellNozzle(const char* name, const char* tema, const std::string& nozzles, Numbers messages,
                           const Lines& more = {}) {
  Lines cards = {std::string("203,") + tema, nozzles, kAllNozzleFlanges};
  cards.insert(cards.end(), more.begin(), more.end());
  return {.name = name, .example = "aes-inch", .cards = std::move(cards), .messages = std::move(messages)};
}

const std::string kShellInlet7 = "216,6,6,7,8,0,180,0,180";
const std::string kShellOutlet7 = "216,6,6,8,7,0,180,0,180";

const std::vector<DocumentedFact> kNozzleFacts = {
    // The pipe of the size given, in a metric deck too.
    DocumentedFact{.name = "MetricStubNozzleOfAnInchAndAQuarter",
                   .example = "bem-metric",
                   .cards = {"215,150#,150#,STUB,RF", "216,1.25,1.25,8,8,180,0,0,180"},
                   .holds = {"  T1      1.\"-150# -STUB  INLET       1.66\"-0.00\"     180.    LEFT"},
                   .results = {{1540, "0,TubeInlet", 1.66}}},
    DocumentedFact{.name = "MetricStubNozzleOfAnInchAndAHalf",
                   .example = "bem-metric",
                   .cards = {"215,150#,150#,STUB,RF", "216,1.5,1.5,8,8,180,0,0,180"},
                   .holds = {"  T1      2.\"-150# -STUB  INLET       1.90\"-0.00\"     180.    LEFT"},
                   .results = {{1540, "0,TubeInlet", 1.9}}},
    DocumentedFact{.name = "MetricNozzleOfThreeAndAHalfInches",
                   .example = "bem-metric",
                   .cards = {"216,3.5,3.5,8,8,180,0,0,180"},
                   .results = {{1540, "0,TubeInlet", 4.0}}},
    // The whole inch places the nozzle in a metric deck: 1.25 in and 1 in
    // tube nozzles with the same flanges give one report (not so in inches).
    DocumentedFact{.name = "MetricNozzlePlacedOnTheWholeInch",
                   .example = "bem-metric",
                   .cards = {"216,1.25,1.25,8,8,180,0,0,180", "217,6,2,6,2,0,0,0,0"},
                   .twin = Twin::SameReport,
                   .twinCards = {"216,1,1,8,8,180,0,0,180", "217,6,2,6,2,0,0,0,0"},
                   .status = 1,
                   .messages = Numbers{}},
    DocumentedFact{.name = "InchNozzlePlacedOnItsPipe",
                   .example = "aes-inch",
                   .cards = {"203,BEM", "204,25,192,1", "216,1.25,1.25,8,8,180,0,0,180", "217,6,2,6,2,0,0,0,0"},
                   .holds = {" OVERALL LENGTH OF EXCHANGER (OAL).......:   19'-9\""},
                   .twin = Twin::Differs,
                   .twinCards = {"203,BEM", "204,25,192,1", "216,1,1,8,8,180,0,0,180", "217,6,2,6,2,0,0,0,0"}},
    // Warning 15034, tube nozzles: with more passes the larger only, with
    // one pass each, none through a vertical unit's end.
    DocumentedFact{.name = "HalfInchTubeNozzlesWarn", .example = "aes-inch", .cards = {"216,0.5,0.5,8,8,0,180,0,180"},
                   .holds = {" WARNING: LEFT  CHANNEL NOZZLE HAS A NON-STANDARD NOMINAL SIZE"}, .status = 3,
                   .messages = Numbers{15034}},
    DocumentedFact{.name = "SmallerOfTwoTubeNozzlesDoesNotWarn", .example = "aes-inch",
                   .cards = {"216,4.5,6,8,8,0,180,0,180", kTubeNozzleFlanges}, .status = 1, .messages = Numbers{}},
    DocumentedFact{.name = "OnePassTubeNozzleWarns", .example = "aes-inch",
                   .cards = {"203,BEM", "204,25,192,1", "216,7,6,8,8,0,180,0,180", kAllNozzleFlanges},
                   .messages = Numbers{15034}},
    DocumentedFact{.name = "TubeNozzleThroughAVerticalEndDoesNotWarn", .example = "bem-vertical",
                   .cards = {"216,7,7,6,4,0,180,0,180", "217,15,4,15,4,0,0,0,0"}, .status = 1,
                   .messages = Numbers{}},
    DocumentedFact{.name = "TubeNozzleOnAVerticalChannelWarns", .example = "bem-vertical",
                   .cards = {"216,7,7,6,4,0,180,0,180", "217,15,4,15,4,0,0,0,0", "219,0,0,4"},
                   .messages = Numbers{15034, 15034}},
    // Shell nozzles by shell letter.
    shellNozzle("EShellInletWarns", "AES", kShellInlet7, {15034}),
    shellNozzle("EShellOutletWarns", "AES", kShellOutlet7, {15034}),
    shellNozzle("FixedEShellOutletWarns", "AEM", kShellOutlet7, {15034}),
    shellNozzle("LargerTwoPassShellNozzleWarns", "AFS", "216,6,6,6,7,0,180,0,180", {15034}),
    shellNozzle("SmallerTwoPassShellNozzleDoesNotWarn", "AFS", kShellOutlet7, {}),
    shellNozzle("DividedFlowEndOutletsWarn", "AJS", kShellOutlet7, {15034, 15034}, {"218,0,0,1"}),
    shellNozzle("DividedFlowMiddleOutletDoesNotWarn", "AJS", kShellOutlet7, {}, {"218,0,0,2"}),
    shellNozzle("DividedFlowEndInletsWarn", "AJS", kShellInlet7, {15034, 15034}, {"218,0,0,2"}),
    shellNozzle("KettleInletWarns", "AKT", kShellInlet7, {15034}),
    shellNozzle("KettleVapourOutletDoesNotWarn", "AKT", kShellOutlet7, {}),
    shellNozzle("SplitFlowDoesNotWarn", "AGS", "216,6,6,7,7,0,180,0,180", {}),
    shellNozzle("DoubleSplitFlowDoesNotWarn", "AHS", "216,6,6,7,7,0,180,0,180", {}),
    shellNozzle("CrossFlowDoesNotWarn", "AXS", "216,6,6,7,7,0,180,0,180", {}),
    DocumentedFact{.name = "KettleLiquidOutletWarns", .example = "akt-inch", .cards = {"226,7,0,36", "227,15,4"},
                   .messages = Numbers{15034}},
    // The rear shell nozzle of a U-tube E shell: over the bundle in the
    // report only, beyond it with 15034 and 15037.
    DocumentedFact{.name = "UTubeRearNozzleOverTheBundleWarnsInTheReport", .example = "aes-inch",
                   .cards = {"203,AEU", kShellOutlet7, kAllNozzleFlanges},
                   .holds = {" WARNING: NOZZLE OD COULD NOT BE FOUND IN ROUTINE PIPEOD"}, .status = 3,
                   .messages = Numbers{}},
    DocumentedFact{.name = "UTubeRearNozzleBeyondTheBundleWarns", .example = "aes-inch",
                   .cards = {"203,AEU", kShellOutlet7, kAllNozzleFlanges, "223,1,H,R,0"},
                   .messages = Numbers{15034, 15037}},
    // Metric: the size to the nearest whole inch for the warning.
    DocumentedFact{.name = "MetricHalfInchDoesNotWarn", .example = "bem-metric",
                   .cards = {"216,0.5,0.5,8,8,180,0,0,180"}, .status = 1, .messages = Numbers{}},
    DocumentedFact{.name = "MetricFourAndAHalfDoesNotWarn", .example = "bem-metric",
                   .cards = {"216,4.5,4.5,8,8,180,0,0,180", kTubeNozzleFlanges}, .status = 1,
                   .messages = Numbers{}},
    DocumentedFact{.name = "MetricFiveAndAHalfDoesNotWarn", .example = "bem-metric",
                   .cards = {"216,5.5,5.5,8,8,180,0,0,180", kTubeNozzleFlanges}, .status = 1,
                   .messages = Numbers{}},
    DocumentedFact{.name = "MetricSevenWarns", .example = "bem-metric",
                   .cards = {"216,7,7,8,8,180,0,0,180", kTubeNozzleFlanges}, .status = 3,
                   .messages = Numbers{15034, 15034}},
    // Card 217 takes the pipe OD out of the results, even at the standard
    // flanges.
    DocumentedFact{.name = "GivenNozzleFlangesLeaveThePipeOut",
                   .example = "aes-inch",
                   .cards = {"217,12.5,3.875,12.5,3.875,13.5,4,13.5,4"},
                   .twin = Twin::SameReport,
                   .twinCards = {},
                   .unset = {{1540, "0,TubeInlet"}, {1540, "0,TubeOutlet"}, {1540, "0,ShellInlet"},
                             {1540, "0,ShellOutlet"}}},
    // Cards 226 and 227 on a shell other than a kettle: results only. The
    // flange thickness is a third of its length (0.333 x 5).
    DocumentedFact{.name = "LiquidOutletOfAnotherShellInTheResultsOnly",
                   .example = "aes-inch",
                   .cards = {"226,6,90,36", "227,15,5"},
                   .twin = Twin::SameReport,
                   .twinCards = {},
                   .results = {{1538, "0,ShellOutletLiquid", 6.0},
                               {1552, "0,ShellOutletLiquid", 90.0},
                               {11506, "1525,0,ShellOutletLiquid", 15.0},
                               {11502, "1525,0,ShellOutletLiquid", 5.0},
                               {11501, "1525,0,ShellOutletLiquid", 1.665}}},
    DocumentedFact{.name = "NoLiquidOutletSizeOnAnotherShell", .example = "aes-inch", .cards = {"226,0,90,36"},
                   .status = 1, .messages = Numbers{}},
};

INSTANTIATE_TEST_SUITE_P(Nozzles, DocumentedFactRun, ::testing::ValuesIn(kNozzleFacts), kFactName);

// ---------------------------------------------- report-only warnings

const std::string kMarksChanged =
    " WARNING: SHELL   NOZZLE MARK INCOMPATIBLE WITH REQUESTED STACKING ARRANGEMENT";
const std::string kOverstress =
    " WARNING: AN OVERSTRESS PROBLEM MAY OCCUR AT THE INTERMEDIATE NOZZLES DUE TO";
const std::string kNoOffset = " WARNING: THIS IS A MULTIPLE TUBE PASS EXCHANGER HOWEVER TOP CHANNEL NOZZLE";

const std::vector<DocumentedFact> kReportWarningFacts = {
    // Card 224: marks changed for the stack leave the status at 1; a
    // refused stack, or a shell nozzle pointing down at the rear end,
    // ends with warnings.
    DocumentedFact{.name = "StackMarksChanged", .example = "aem-stacked", .cards = {"216,6,6,8,8,0,180,180,0"},
                   .holds = {kMarksChanged, " -------  MARK S2    CHANGED TO S4"}, .lacks = {kOverstress},
                   .status = 1, .messages = Numbers{}},
    DocumentedFact{.name = "StackNozzleDownAtTheRear", .example = "aem-stacked", .cards = {}, .holds = {kOverstress},
                   .status = 3, .messages = Numbers{}},
    DocumentedFact{.name = "StackOfStubNozzlesRefused", .example = "aem-stacked",
                   .cards = {"215,150#,150#,STUB,RF", "216,6,6,8,8,180,0,180,0"},
                   .holds = {" WARNING: PROGRAM DOES NOT SUPPORT STUB NOZZLES WITH STACKING"}, .status = 3,
                   .messages = Numbers{}},
    DocumentedFact{.name = "StackOfSideNozzlesRefused", .example = "aem-stacked",
                   .cards = {"216,6,6,8,8,90,270,180,0"},
                   .holds = {" WARNING: CHANNEL NOZZLE ORIENTATION NOT VALID WITH REQUESTED"}, .status = 3,
                   .messages = Numbers{}},
    DocumentedFact{.name = "StackOfKettlesRefused", .example = "akt-inch", .cards = {"224,2,1,2,2"},
                   .holds = {" WARNING: PROGRAM DOES NOT SUPPORT STACKING OF K-TYPE SHELLS"}, .status = 3,
                   .messages = Numbers{}},
    // Card 223 item 3: more than two U-tube passes with a tube nozzle on top
    // and no offset.
    DocumentedFact{.name = "FourPassUTubesWithoutOffset", .example = "aes-inch", .cards = {"203,AEU", "204,25,192,4"},
                   .holds = {kNoOffset}, .status = 3, .messages = Numbers{}},
    DocumentedFact{.name = "ThreePassUTubesWithoutOffset", .example = "aes-inch",
                   .cards = {"203,AEU", "204,25,192,3"}, .holds = {kNoOffset}, .status = 3, .messages = Numbers{}},
    DocumentedFact{.name = "TwoPassUTubesNeedNoOffset", .example = "aes-inch", .cards = {"203,AEU"},
                   .lacks = {kNoOffset}, .status = 1},
    DocumentedFact{.name = "FourPassUTubesOffsetToASide", .example = "aes-inch",
                   .cards = {"203,AEU", "204,25,192,4", "223,0,V,R,0"}, .lacks = {kNoOffset}, .status = 1},
    DocumentedFact{.name = "FourPassUTubesWithSideNozzles", .example = "aes-inch",
                   .cards = {"203,AEU", "204,25,192,4", "216,6,6,8,8,90,270,0,180"}, .lacks = {kNoOffset},
                   .status = 1},
    // The other warnings in the report only, each alone in its run.
    DocumentedFact{.name = "ShortInletSpacingRaised", .example = "aes-inch", .cards = {"221,5,12,0"},
                   .holds = {" WARNING: SPECIFIED INLET SPACING IS LESS THAN REQUIRED SPACING"}, .status = 3,
                   .messages = Numbers{}},
    DocumentedFact{.name = "LongUBends", .example = "aes-inch",
                   .cards = {"203,AEU", "204,60,240,2"},
                   .holds = {" WARNING: U-TUBE BENDS - CALCULATED UNSUPPORTED LENGTH IS ABOVE MAX ALLOWABLE"},
                   .status = 3, .messages = Numbers{}},
    DocumentedFact{.name = "DoubleSplitFlowRearNozzleNearItsFlange", .example = "aes-inch",
                   .cards = {"203,AHS", "204,40,96,2", "216,6,6,16,16,0,180,0,180", "221,0,0,0", "219,0,0,4"},
                   .holds = {" WARNING: DISTANCE BETWEEN REAR SHELL NOZZLE AND GIRTH FLANGE"}, .status = 3,
                   .messages = Numbers{}},
    DocumentedFact{.name = "ShellSegmentWithinTheSlack", .example = "axs-inch",
                   .cards = {"204,30,24.21875,2", "221,0,0,0", "219,0,3,4"},
                   .holds = {" WARNING: SHELL SEGMENT D(2) IS NEGATIVE:     -0.0156"}, .status = 3,
                   .messages = Numbers{}},
    DocumentedFact{.name = "BundleBeyondTheSaddleTable", .example = "aes-inch",
                   .cards = {"204,81,480,2", "220,1.0,0,0.12,4000,0,1.75"},
                   .holds = {" WARNING: CALCULATED BUNDLE WEIGHT EXCEEDS MAXIMUM"}, .status = 3,
                   .messages = Numbers{}},
    // Card 223 item 1: the location line of a U-tube E shell only.
    DocumentedFact{.name = "UTubeRearNozzleBeyondTheBundleLocated", .example = "aes-inch",
                   .cards = {"203,AEU", kBeyond}, .holds = {" REAR SHELL NOZZLE IS LOCATED BEYOND BUNDLE"}},
    DocumentedFact{.name = "UTubeRearNozzleOverTheBundleLocated", .example = "aes-inch",
                   .cards = {"203,AEU", kOver}, .holds = {" REAR SHELL NOZZLE IS LOCATED OVER BUNDLE"}},
    DocumentedFact{.name = "FloatingHeadRearNozzleNotLocated", .example = "aes-inch", .cards = {kBeyond},
                   .lacks = {" REAR SHELL NOZZLE IS LOCATED"}},
    DocumentedFact{.name = "IntegralChannelRearNozzleNotLocated", .example = "aes-inch", .cards = {"203,NEN", kBeyond},
                   .lacks = {" REAR SHELL NOZZLE IS LOCATED"}},
};

INSTANTIATE_TEST_SUITE_P(ReportWarnings, DocumentedFactRun, ::testing::ValuesIn(kReportWarningFacts), kFactName);

// ------------------------------------------------- refusals and what still runs

// A refused deck value: the run stops with 15053 alone.
const Numbers kRefused = {15053};
const Lines kAel2 = {"203,AEL", "204,25,192,2", "216,6,6,8,8,0,180,0,180"};

const DocumentedFact kRefusalFacts[] = {
    // The lines: counts read as real numbers, and an item left empty.
    DocumentedFact{"TubeCountWithAFractionIsRefused", "aes-inch", {"220,0.75,0,0.083,380.5,0,1.75"}, {}, {},
                   Twin::None, {}, {}, 5, kRefused},
    DocumentedFact{"BaffleCountWithAFractionIsRefused", "aes-inch", {"220,0.75,0,0.083,380,12.4,1.75"}, {}, {},
                   Twin::None, {}, {}, 5, kRefused},
    DocumentedFact{"ShellInletsWithAFractionAreRefused", "aes-inch", {"218,0,0,2.5"}, {}, {}, Twin::None, {}, {}, 5,
                   kRefused},
    DocumentedFact{"WholeTubeCountWithAPointRunsAsWithout", "aes-inch", {"220,0.75,0,0.083,380.0,0,1.75"}, {}, {},
                   Twin::Same, {"220,0.75,0,0.083,380,0,1.75"}},
    DocumentedFact{"ShellInletsWithAPointRunAsWithout", "aes-inch", {"218,0,0,2.0"}, {}, {}, Twin::Same,
                   {"218,0,0,2"}},
    DocumentedFact{"EmptyTubeCountIsRefused", "aes-inch", {"220,0.75,0,0.083,,0,1.75"}, {}, {}, Twin::None, {}, {},
                   5, kRefused},
    // Card 204: tubes of at most 3600 in.
    DocumentedFact{"TubesOver3600InAreRefused", "ahl-inch", {"204,33,3601,2"}, {}, {}, Twin::None, {}, {}, 5,
                   kRefused},
    DocumentedFact{"TubesOf3600InRun", "ahl-inch", {"204,33,3600,2"}},
    // Cards 207 to 211: a given diameter beyond the channel it joins.
    DocumentedFact{"CoverPlateInsideTheChannelIsRefused", "aes-inch", {"207,2.5,3.125,5.5625,1.125,25.5"}, {}, {},
                   Twin::None, {}, {}, 5, kRefused},
    DocumentedFact{"CoverPlateOfTheDatabaseRuns", "aes-inch", {"207,2.5,3.125,5.5625,1.125,34.375"}, {}, {},
                   Twin::Same, {}},
    // Only a diameter the run takes from the card is held to the cylinders:
    // a card with an item at 0 is looked up whole; a kettle's front pair
    // joins its channel, not the wide kettle shell.
    DocumentedFact{"CoverPlateOfACardNotGivenIsTheDatabases", "aes-inch", {"207,2.5,3.125,5.5625,0,20"},
                   {" COVER PLATE OD.................: 34.3750"}},
    DocumentedFact{"KettleFrontPairBeyondItsChannelRuns",
                   "akt-inch",
                   {"208,3.125,5.5625,1.125,36,28.75", "209,3.125,5.5625,1.125,36"},
                   {" FRONT CHANNEL/SHELL FLANGE OD..: 36.0000"}},
    // Card 216: orientations 0 to 360.
    DocumentedFact{"OrientationBelow0IsRefused", "aes-inch", {"216,6,6,8,8,-90,180,0,180"}, {}, {}, Twin::None, {},
                   {}, 5, kRefused},
    DocumentedFact{"Orientation360Runs", "aes-inch", {"216,6,6,8,8,360,180,0,180"}},
    // Card 217: a flange wider than its pipe.
    DocumentedFact{"FlangeInsideItsPipeIsRefused", "aes-inch", {"217,11,3.5,11,3.5,8.6,4,13.5,4"}, {}, {},
                   Twin::None, {}, {}, 5, kRefused},
    DocumentedFact{"FlangeJustWiderThanItsPipeRuns", "aes-inch", {"217,11,3.5,11,3.5,8.7,4,13.5,4"}},
    // Card 219: the rear option on a rear channel without a tube nozzle on
    // its end.
    DocumentedFact{"RearOptionOnATwoPassAELIsRefused", "aes-inch", testing::with(kAel2, {"219,0,1,4"}), {}, {},
                   Twin::None, {}, {}, 5, kRefused},
    DocumentedFact{"RearOptionOnATwoPassNENIsRefused", "nen-metric", {"219,0,1,4"}, {}, {}, Twin::None, {}, {}, 5,
                   kRefused},
    DocumentedFact{"RearOptionOnAOnePassAELRuns", "aes-inch",
                   {"203,AEL", "204,25,192,1", "216,6,6,8,8,0,180,0,180", "219,0,1,4"}},
    DocumentedFact{"NoRearOptionOnATwoPassAELRuns", "aes-inch", testing::with(kAel2, {"219,0,0,4"})},
    DocumentedFact{"RearOptionOnAFourPassBEURuns", "beu-inch", {"219,1,1,4"}},
    // Card 220: at least one tube; a coupling of 0 still finishes.
    DocumentedFact{"NoTubesAreRefused", "aes-inch", {"220,0.75,0,0.083,0,0,1.75"}, {}, {}, Twin::None, {}, {}, 5,
                   kRefused},
    DocumentedFact{"CouplingOf0Runs",
                   "aes-inch",
                   {"220,0.75,0,0.083,380,0,0"},
                   {" TUBE WALL THICKNESS.....: 0.083 IN (MIN)     NOZZLE COUPLING OD......: 0.000 IN",
                    " SHELL CENTER LINE TO BOTTOM OF SUPPORT..:   1'-8 3/4\"",
                    " NOZZLE FACE TO CENTER LINE OF SHELL.....:    1'-9\""},
                   {},
                   Twin::None,
                   {},
                   {},
                   1,
                   Numbers{}},
    // Card 223 item 1 where it acts; a kettle takes any value.
    DocumentedFact{"RearShellNozzle2OnAnAEUIsRefused", "aes-inch",
                   {"203,AEU", "204,25,192,2", "216,6,6,8,8,0,180,0,180", "223,2,H,R,0"}, {}, {}, Twin::None, {},
                   {}, 5, kRefused},
    DocumentedFact{"RearShellNozzleMinus1OnAnAESIsRefused", "aes-inch", {"223,-1,H,R,0"}, {}, {}, Twin::None, {},
                   {}, 5, kRefused},
    DocumentedFact{"RearShellNozzle2OnAKettleRunsAs0", "akt-inch", {"223,2,H,R,0"}, {}, {}, Twin::Same,
                   {"223,0,H,R,0"}},
    DocumentedFact{"RearShellNozzle2OnAFixedHShellRunsAs0", "ahl-inch", {"223,2,H,R,0"}, {}, {}, Twin::Same,
                   {"223,0,H,R,0"}},
    // Card 226: a negative weir distance, an orientation below 0.
    DocumentedFact{"NegativeWeirDistanceIsRefused", "akt-inch", {"226,2,0,-999"}, {}, {}, Twin::None, {}, {}, 5,
                   kRefused},
    DocumentedFact{"S3OrientationBelow0IsRefused", "akt-inch", {"226,2,-100,36"}, {}, {}, Twin::None, {}, {}, 5,
                   kRefused},
    DocumentedFact{"S3OrientationAbove360OnAnAESIsRefused", "aes-inch", {"226,6,400,36"}, {}, {}, Twin::None, {},
                   {}, 5, kRefused},
    // Card 227: a kettle's S3 flange wider than its pipe.
    DocumentedFact{"S3FlangeInsideItsPipeIsRefused", "akt-inch", {"226,4,0,36", "227,3,2"}, {}, {}, Twin::None, {},
                   {}, 5, kRefused},
    // Card 229: a stress typed in ksi runs on it; 100,000,000 psi is refused.
    DocumentedFact{"StressInKsiRuns", "aes-inch", {"229,17.5,15000,15000,17500,17500"},
                   {" STANDARD THICKNESS......:  59.88"}, {}, Twin::None, {}, {}, 3, Numbers{15017, 15019}},
    DocumentedFact{"StressOf100000000PsiIsRefused", "aes-inch", {"229,1E8,15000,15000,17500,17500"}, {}, {},
                   Twin::None, {}, {}, 5, kRefused},
    // Card 205: a metric temperature below 0 deg C comes back whole.
    DocumentedFact{"MetricTemperatureBelow0", "bem-metric", {"205,10,12,3,3,-10,150,0,0,0"},
                   {" DESIGN TEMPERATURE       (DEG C)  -10.00      150.0"}},
};
INSTANTIATE_TEST_SUITE_P(RefusalsAndWhatRuns, DocumentedFactRun, ::testing::ValuesIn(kRefusalFacts), kFactName);

// The lines: every item the document lists as a whole-number item refuses a
// point (message 15035), written where it would otherwise run.
TEST(DeckDocument, EveryListedWholeNumberItemRefusesAPoint) {
  const struct {
    const char* example;
    const char* card;
  } items[] = {
      {"aes-inch", "204,25,192,2.0"}, {"aes-inch", "206,0.85,0.85,3.0,3,0,0"},
      {"aes-inch", "206,0.85,0.85,3,3.0,0,0"}, {"aes-inch", "206,0.85,0.85,3,3,0.0,0"},
      {"aes-inch", "206,0.85,0.85,3,3,0,0.0"}, {"aes-inch", "218,0.0,0,1"}, {"aes-inch", "218,0,0.0,1"},
      {"bem-vertical", "219,1.0,1,4"}, {"bem-vertical", "219,1,1.0,4"}, {"bem-vertical", "219,1,1,4.0"},
      {"aes-inch", "220,0.75,0.0,0.083,380,0,1.75"}, {"aes-inch", "221,0,12,0.0"}, {"akt-inch", "222,48,1.0,1,1"},
      {"akt-inch", "222,48,1,1.0,1"}, {"akt-inch", "222,48,1,1,1.0"}, {"aes-inch", "223,0.0,H,R,0"},
      {"aes-inch", "223,0,H,R,0.0"}, {"aes-inch", "224,1.0,1,1,1"}, {"aes-inch", "224,1,1.0,1,1"},
      {"aes-inch", "224,1,1,1.0,1"}, {"aes-inch", "224,1,1,1,1.0"}, {"aes-inch", "225,1.0"}, {"aes-inch", "228,0.0"},
  };
  for (const auto& item : items) {
    const testing::RunOutput out = testing::runExample(&rivodo, item.example, {item.card});
    EXPECT_EQ(out.isev, 5) << item.card;
    EXPECT_EQ(messageNumbers(out), Numbers{15035}) << item.card;
  }
}

// ---------------------------------------------------------------- card 201

// The support file the support debug group reads from the working folder,
// on examples/aes-inch.deck: each test in an empty temporary working
// folder, the working folder restored afterwards.
class SupportFileRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvane-deckdoc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(saved_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void writeFile(const std::string& content) { std::ofstream(folder_ / "PRCSUP.DAT") << content; }

  static testing::RunOutput run(const char* submittedBy) {
    return testing::runExample(&rivodo, "aes-inch", {std::string("201,100,J-24-017,REFINERY A,") + submittedBy});
  }

  static bool holds(const testing::RunOutput& out, const std::string& line) {
    return std::find(out.report.begin(), out.report.end(), line) != out.report.end();
  }

  std::filesystem::path saved_;
  std::filesystem::path folder_;
};

// The supports 120 in apart, worked out from the 192 in tubes, stand about
// the middle of the tubes.
const std::string kSupportsAsWorkedOut = " DISTANCE BETWEEN SUPPORTS...............:   10'-0\"";
const std::string kFrontSaddleAsWorkedOut = " FRONT CHANNEL NOZZLE TO FRONT SADDLE....:   3'-11\"";

TEST_F(SupportFileRun, GivesTheDistanceBetweenTheSupports) {
  writeFile("30 100\n");
  const testing::RunOutput out = run("DEBUGS");
  EXPECT_TRUE(holds(out, " ** SUPPORT DIMENSIONS FROM FILE: PRCSUP.DAT **"));
  EXPECT_TRUE(holds(out, " DISTANCE BETWEEN SUPPORTS...............:    8'-4\""));
  EXPECT_TRUE(holds(out, " FRONT CHANNEL NOZZLE TO FRONT SADDLE....:    4'-6\""));
}

TEST_F(SupportFileRun, FirstValueMovesNoSaddle) {
  writeFile("99 120\n");
  const testing::RunOutput out = run("DEBUGS");
  EXPECT_TRUE(holds(out, " ** SUPPORT DIMENSIONS FROM FILE: PRCSUP.DAT **"));
  EXPECT_TRUE(holds(out, kSupportsAsWorkedOut));
  EXPECT_TRUE(holds(out, kFrontSaddleAsWorkedOut));
}

TEST_F(SupportFileRun, DamagedFileKeepsTheDimensionsWorkedOut) {
  writeFile("3x0 100\n");
  const testing::RunOutput out = run("DEBUGS");
  EXPECT_TRUE(holds(out, " FILE: PRCSUP.DAT COULD NOT BE READ - DEFAULTS KEPT !!!"));
  EXPECT_TRUE(holds(out, kSupportsAsWorkedOut));
}

TEST_F(SupportFileRun, NotReadWithoutTheSupportGroup) {
  writeFile("30 100\n");
  EXPECT_TRUE(holds(run("PROCESS ENG"), kSupportsAsWorkedOut));
}

}  // namespace
}  // namespace dorvane
