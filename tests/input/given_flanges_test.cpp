// Girth flanges given on cards 207 to 213 at the flange database's own
// values describe the same exchanger as the run that looks them up: every
// report line, message, status and result property the same, for every
// TEMA type the program lays out, inch and metric, at several shell
// diameters and pressure classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "host/run_values.hpp"
#include "host_fixture.hpp"
#include "input/input.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

// The shortest text that reads back as the same 4-byte value.
std::string exact(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string card(int number, std::initializer_list<float> values) {
  std::string text = std::to_string(number);
  for (float v : values) text += "," + exact(v);
  return text;
}

struct Unit {
  std::string tema;
  bool metric;
  float diameterInches;
  float pressurePsi;  // both sides, so that every flange takes one class
};

std::string unitName(const Unit& u) {
  std::string name = u.tema + (u.metric ? "_metric_" : "_inch_") + std::to_string(static_cast<int>(u.diameterInches)) +
                     "in_" + std::to_string(static_cast<int>(u.pressurePsi)) + "psi";
  return name;
}

void PrintTo(const Unit& u, std::ostream* os) { *os << unitName(u); }

// 192 in tubes, two passes, 6 in tube and 8 in shell nozzles; a metric deck
// gives the same unit in millimetres and kg/sq cm.
Lines deckOf(const Unit& u, const std::string& rear = "") {
  const std::string tema = rear.empty() ? u.tema : u.tema.substr(0, 2) + rear;
  Lines deck = {"203," + tema};
  if (u.metric) {
    const float kgPerSqCm = u.pressurePsi / 14.2233f;
    deck.push_back("218,1,0,1");
    deck.push_back("204," + exact(u.diameterInches * 25.4f) + ",4877,2");
    deck.push_back("205," + exact(kgPerSqCm) + "," + exact(kgPerSqCm) + ",3.175,3.175,343,343,0,0,0");
  } else {
    deck.push_back("204," + exact(u.diameterInches) + ",192,2");
    deck.push_back("205," + exact(u.pressurePsi) + "," + exact(u.pressurePsi) + ",0.125,0.125,650,650,0,0,0");
  }
  deck.push_back("216,6,6,8,8,0,180,0,180");
  deck.push_back("299");
  return deck;
}

// The girth flange cells as the deck reader leaves them: flange data in
// inches, before the metric conversion.
struct FlangeCells {
  Array1<int32_t, 7> KFLNG;
  INPCOM in;
};

FlangeCells readFlanges(const Lines& deck) {
  testing::HostFixture host;
  host.unit.memoryFile(5).setLines(deck);
  host.openReport();
  host.state->io.APPDIR = testing::dataFolder();
  RunValues rv;
  int32_t ISEV = kIsevOk;
  PUTIN(*host.state, rv, ISEV);
  EXPECT_LT(ISEV, kIsevFatal) << deck[0];
  return {host.state->msv.KFLNG, host.state->inp};
}

bool removable(const std::string& tema) { return tema[2] == 'S' || tema[2] == 'T' || tema[2] == 'U'; }

// Each flange's card with the values the database gave it. A fixed
// tubesheet takes no gasket diameter from the database; card 208 gives the
// one the database holds for the class, which a U-tube bundle of
// the same shell takes.
float databaseGasket(const Unit& u, const FlangeCells& f) {
  return removable(u.tema) ? f.in.GASD : readFlanges(deckOf(u, "U")).in.GASD;
}

std::vector<std::string> databaseCards(const FlangeCells& f, float gasket) {
  const INPCOM& in = f.in;
  std::vector<std::string> cards(8);
  cards[1] = card(207, {in.TRPT(1), in.FLNG(1, 1), in.FLNG(1, 2), in.BOLT(1), in.DINS(3)});
  cards[2] = card(208, {in.FLNG(2, 1), in.FLNG(2, 2), in.BOLT(2), in.DINS(4), gasket});
  cards[3] = card(209, {in.FLNG(3, 1), in.FLNG(3, 2), in.BOLT(3), in.DINS(4)});
  cards[4] = card(210, {in.FLNG(4, 1), in.FLNG(4, 2), in.BOLT(4), in.DINS(7)});
  cards[5] = card(211, {in.FLNG(5, 1), in.FLNG(5, 2), in.BOLT(5), in.DINS(7)});
  cards[6] = card(212, {in.FLNG(6, 1), in.FLNG(6, 2), in.BOLT(6)});
  cards[7] = card(213, {in.FLNG(7, 2), in.BOLT(7)});
  return cards;
}

Lines withCards(Lines deck, const Lines& cards) {
  deck.insert(deck.end() - 1, cards.begin(), cards.end());
  return deck;
}

testing::RunOutput run(const Lines& deck) { return testing::runAlone(&rivodo, deck); }

// The gasket diameter of flange 2 as the host receives it (inches).
template <typename Output>
auto gasketWrite(Output& out) -> decltype(&out.writes[0]) {
  for (auto& w : out.writes) {
    if (w.key == 11507) return &w;
  }
  return nullptr;
}

class GivenFlanges : public ::testing::TestWithParam<Unit> {};

TEST_P(GivenFlanges, AtTheDatabaseValuesChangeNothing) {
  const Unit& u = GetParam();
  const Lines deck = deckOf(u);
  const FlangeCells looked = readFlanges(deck);
  const float gasket = databaseGasket(u, looked);
  const std::vector<std::string> cards = databaseCards(looked, gasket);
  auto has = [&](int j) { return looked.KFLNG(j) > 0; };

  // Each card alone, the two pairs that share a diameter, and all at once.
  std::vector<Lines> sets;
  Lines all;
  for (int j = 1; j <= 7; ++j) {
    if (!has(j)) continue;
    sets.push_back({cards[j]});
    all.push_back(cards[j]);
  }
  if (has(2) && has(3)) sets.push_back({cards[2], cards[3]});
  if (has(4) && has(5)) sets.push_back({cards[4], cards[5]});
  sets.push_back(all);

  const testing::RunOutput expected = run(deck);
  EXPECT_NE(expected.isev, 5) << "the unit should be laid out";
  for (const Lines& given : sets) {
    testing::RunOutput out = run(withCards(deck, given));
    // A fixed tubesheet's gasket diameter is the deck's alone: the host
    // receives card 208's item 5 in place of the 0 of the run without it.
    const bool gasketGiven =
        !removable(u.tema) && std::find(given.begin(), given.end(), cards[2]) != given.end();
    if (gasketGiven) {
      memhost::PropertyWrite* w = gasketWrite(out);
      const memhost::PropertyWrite* base = gasketWrite(expected);
      ASSERT_NE(w, nullptr);
      ASSERT_NE(base, nullptr);
      EXPECT_NEAR(w->value, gasket, 1e-4 * gasket);
      w->value = base->value;
    }
    std::string shown;
    for (const auto& c : given) shown += " " + c;
    EXPECT_TRUE(out == expected) << "given:" << shown;
    if (out.report != expected.report) {
      for (std::size_t i = 0; i < std::min(out.report.size(), expected.report.size()); ++i) {
        if (out.report[i] != expected.report[i]) {
          ADD_FAILURE() << "first report difference, line " << i + 1 << ":\n  " << expected.report[i] << "\n  "
                        << out.report[i];
          break;
        }
      }
    }
  }
}

// The two units that lost a part with a flange given: a U-tube bundle with
// front head A or B lost the diameter of its front flange pair (and with it
// the pair's and the tubesheet's weights), a rear channel (L, N) with flange
// 6 given lost its cover plate. Both keep them, in inch and metric decks.
struct KeptPart {
  const char* name;
  Lines deck;
  Lines cards;  // the database's own values for the unit
  std::vector<std::string> lines;  // report lines the unit keeps (beginnings)
};

void PrintTo(const KeptPart& c, std::ostream* os) { *os << c.name; }

class GivenFlangeKeepsPart : public ::testing::TestWithParam<KeptPart> {};

TEST_P(GivenFlangeKeepsPart, AsTheLookedUpFlangeDoes) {
  const KeptPart& c = GetParam();
  const testing::RunOutput looked = run(c.deck);
  const testing::RunOutput given = run(withCards(c.deck, c.cards));
  for (const std::string& line : c.lines) {
    const auto holds = [&](const std::string& l) { return l.rfind(line, 0) == 0; };
    EXPECT_TRUE(std::any_of(given.report.begin(), given.report.end(), holds)) << line;
  }
  EXPECT_TRUE(given == looked);
}

const Lines kBeu = {"203,BEU", "204,25,192,2", "216,6,6,8,8,0,180,0,180", "299"};
const Lines kBeuMetric = {"203,BEU", "218,1,0,1", "204,635,4877,2", "216,6,6,8,8,0,180,0,180", "299"};
const Lines kAel = {"203,AEL", "204,25,192,2", "216,6,6,8,8,0,180,0,180", "299"};
const Lines kAelMetric = {"203,AEL", "218,1,0,1", "204,635,4877,2", "216,6,6,8,8,0,180,0,180", "299"};
const Lines kNen = {"203,NEN", "204,25,192,2", "216,6,6,8,8,0,180,0,180", "299"};
// 25 in, 150#: the database's rows for the unit's flanges.
const Lines kFrontPair = {"208,2.375,4.625,0.875,32.125,27.85", "209,2.375,4.625,0.875,32.125"};
const Lines kRearCoverFlange = {"212,2.375,4.625,0.875"};

INSTANTIATE_TEST_SUITE_P(
    Classes, GivenFlangeKeepsPart,
    ::testing::Values(
        KeptPart{"UTubeFrontPairInch", kBeu, kFrontPair,
                 {" FRONT CHANNEL/SHELL FLANGE OD..: 32.1250", " FLNG#2 + FLNG#3......", " TUBESHEETS.........",
                  " OUTSIDE DIAMETER FLANGE #2..............:   32.125\""}},
        KeptPart{"UTubeFrontPairMetric", kBeuMetric, kFrontPair,
                 {" FRONT CHANNEL/SHELL FLANGE OD..:", " FLNG#2 + FLNG#3......", " TUBESHEETS........."}},
        KeptPart{"RearCoverInch", kAel, kRearCoverFlange,
                 {" REAR  COVER PLATE THICKNESS....:  1.6875", " REAR COVER (OR 2X1 HEAD)......"}},
        KeptPart{"RearCoverMetric", kAelMetric, kRearCoverFlange,
                 {" REAR  COVER PLATE THICKNESS....:  1.6875", " REAR COVER (OR 2X1 HEAD)......"}},
        KeptPart{"RearCoverFrontN", kNen, kRearCoverFlange,
                 {" REAR  COVER PLATE THICKNESS....:  1.6875", " REAR COVER (OR 2X1 HEAD)......"}}));

// A vertical unit whose rear end is closed by its tube nozzle's arrangement
// (card 219) has no rear cover, with flange 6 given or not.
TEST(GivenFlanges, VerticalRearEndArrangementStillHasNoCover) {
  const Lines vertical = withCards(kAel, {"219,0,1,4"});
  const testing::RunOutput looked = run(vertical);
  const testing::RunOutput given = run(withCards(vertical, kRearCoverFlange));
  EXPECT_TRUE(given == looked);
  for (const std::string& line : given.report) EXPECT_EQ(line.find("REAR  COVER"), std::string::npos) << line;
}

// Every TEMA type the program lays out, each in inch and metric, with the
// shell diameters 25, 37 and 49 in and the classes of 150 and 300 psi.
std::vector<Unit> units() {
  const char* fronts = "ABCN";
  const char* shells = "EFGHJKX";
  const char* rears = "LMNSTU";
  std::vector<Unit> out;
  for (const char* f = fronts; *f != '\0'; ++f) {
    for (const char* s = shells; *s != '\0'; ++s) {
      for (const char* r = rears; *r != '\0'; ++r) {
        const std::string tema{*f, *s, *r};
        // The rear heads each front head is made with; a kettle with a
        // split-ring floating head is not laid out.
        const bool made = (*f == 'A' || *f == 'B')   ? std::string("LMSTU").find(*r) != std::string::npos
                          : *f == 'C'                ? (*r == 'T' || *r == 'U')
                                                     : std::string("NMU").find(*r) != std::string::npos;
        if (!made || (*s == 'K' && *r == 'S')) continue;
        for (bool metric : {false, true}) {
          for (float diameter : {25.0f, 37.0f, 49.0f}) {
            for (float pressure : {150.0f, 300.0f}) out.push_back({tema, metric, diameter, pressure});
          }
        }
      }
    }
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(EveryType, GivenFlanges, ::testing::ValuesIn(units()),
                         [](const ::testing::TestParamInfo<Unit>& info) { return unitName(info.param); });

}  // namespace
}  // namespace dorvane
