#include "input/deck_syntax.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace dorvane::deck {
namespace {

// A line padded with blanks so that `tail` starts in column `column`.
std::string withTailAt(std::string head, std::size_t column, std::string_view tail) {
  head.resize(column - 1, ' ');
  head += tail;
  return head;
}

TEST(DeckSyntax, ItemTableAndExemptCards) {
  // The item counts of the card table, and every number outside it is 0.
  const std::vector<std::pair<int32_t, int32_t>> table = {
      {201, 4}, {202, 2}, {203, 1}, {204, 3}, {205, 9}, {206, 6}, {207, 5}, {208, 5}, {209, 4}, {210, 4},
      {211, 4}, {212, 3}, {213, 2}, {214, 5}, {215, 4}, {216, 8}, {217, 8}, {218, 3}, {219, 3}, {220, 6},
      {221, 3}, {222, 4}, {223, 4}, {224, 4}, {226, 3}, {229, 5}, {0, 0},   {200, 0}, {230, 0}, {299, 0},
      {-5, 0},  {999, 0}};
  for (const auto& [card, items] : table) EXPECT_EQ(NITEM(card), items) << card;
  for (int32_t card : {225, 227, 228, 230, 239, 240, 250}) EXPECT_TRUE(countExempt(card)) << card;
  for (int32_t card : {201, 224, 226, 229, 251, 299, 0}) EXPECT_FALSE(countExempt(card)) << card;
}

TEST(DeckSyntax, CardNumberIsReadAsI3) {
  struct Case {
    std::string line;
    bool ok;
    int32_t card;
  };
  const std::vector<Case> cases = {
      {"204,38,240,2", true, 204}, {"", true, 0},          {"   ,1", true, 0},  {"2 4,1", true, 24},
      {"2041,1", true, 204},       {"2O4,1", false, 0},    {"C  COMMENT", false, 0},
      {"-12", true, -12},          {"\x01\x02\x03", false, 0}};
  for (const auto& c : cases) {
    int32_t card = -999;
    EXPECT_EQ(readCardNumber(c.line, card), c.ok) << c.line;
    if (c.ok) {
      EXPECT_EQ(card, c.card) << c.line;
    }
  }
}

TEST(DeckSyntax, DelimitersAreCountedInColumns4To72) {
  struct Case {
    std::string line;
    int32_t found;
  };
  const std::vector<Case> cases = {
      {"204,38,240,2", 3},
      {"299,", 1},
      {"299", 0},
      {"204,38 240 2", 1},                         // blanks separate values but are no delimiters
      {"218,1,0/", 3},                             // "/" and ";" count like ","
      {"204;38;240;2", 3},
      {"204,," + std::string(100, ','), 69},      // the zone holds 69 columns
      {withTailAt("204,38", 73, ",240,2"), 1},    // beyond column 72: not counted
      {withTailAt("204,38", 72, ",240,2"), 2},    // column 72 is the last counted
      {",,,,", 1},                                 // columns 1 to 3 are the card number
  };
  for (const auto& c : cases) EXPECT_EQ(countItems(cardText(c.line)).NFOUND, c.found) << c.line;
}

TEST(DeckSyntax, SplitFieldsRunBetweenDelimitersAndEndAtTheTextEnd) {
  struct Case {
    std::string line;
    int32_t items;
    std::vector<std::string> fields;  // without trailing blanks
  };
  const std::vector<Case> cases = {
      {"201,100,JOB 17,CLIENT A,ENGINEERING", 4, {"100", "JOB 17", "CLIENT A", "ENGINEERING"}},
      {"201,100,,CLIENT,ENG", 4, {"100", "", "CLIENT", "ENG"}},  // two delimiters in a row: empty field
      {"202;REV 0/CASE 1", 2, {"REV 0", "CASE 1"}},
      // Column 4 opens field 1 whatever it holds; the later fields start
      // after the second to fourth delimiters.
      {"201 100,A,B,C,D", 4, {"100,A", "B", "C", "D"}},
      {"214,T1,T2,S1,S2,L", 5, {"T1", "T2", "S1", "S2", "L"}},
      // Column 72 non-blank: the last pair of blanks ("JOB  17") ends the
      // text, before the last delimiter, so the last field is empty.
      {withTailAt("201,100,JOB  17,CLIENT,ENG", 27, std::string(46, 'X')), 4, {"100", "JOB  17", "CLIENT", ""}},
      // Column 72 non-blank and no pair of blanks: the text ends at column 72.
      {withTailAt("202,A,", 8, std::string(65, 'Y')), 2, {"A", " " + std::string(65, 'Y')}},
      // A pair of blanks right after the last delimiter ends the text there.
      {withTailAt("202,A,", 10, std::string(63, 'Y')), 2, {"A", ""}},
  };
  for (const auto& c : cases) {
    const CardText text = cardText(c.line);
    const ItemCount count = countItems(text);
    for (int32_t k = 1; k <= c.items; ++k) {
      EXPECT_EQ(std::string(trimRight(splitField(text, count, k, c.items))), c.fields[static_cast<std::size_t>(k - 1)])
          << c.line << " field " << k;
    }
  }
}

TEST(DeckSyntax, TextEndIsBeforeTheLastPairOfBlanks) {
  EXPECT_EQ(countItems(cardText("201,A,B,C,D")).textEnd, 68);  // column 71
  EXPECT_EQ(countItems(cardText("201" + std::string(69, 'Z'))).textEnd, 69);
  EXPECT_EQ(countItems(cardText("201" + std::string(20, 'Z') + "  " + std::string(47, 'Z'))).textEnd, 20);
}

// Free-form values into a card number and three cells of each kind.
struct FreeFormCase {
  std::string line;
  bool ok;
  std::string bad;  // the value reported when !ok
  float r1, r2;
  int32_t i1;
};

void PrintTo(const FreeFormCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }

class FreeFormReals : public ::testing::TestWithParam<FreeFormCase> {};

constexpr float kKept = -7.0f;   // a cell's value before the read
constexpr int32_t kKeptI = -7;

TEST_P(FreeFormReals, ReadsOrRejects) {
  const FreeFormCase& c = GetParam();
  // The deck reader passes the line blank-padded to its buffer: the padding
  // changes nothing, not even the reported value.
  for (const std::string& line : {c.line, c.line + std::string(60, ' ')}) {
    SCOPED_TRACE(line.size() == c.line.size() ? "as given" : "blank-padded");
    int32_t card = 0;
    float r1 = kKept, r2 = kKept;
    int32_t i1 = kKeptI;
    std::string bad;
    EXPECT_EQ(readFreeForm(line, {card, r1, r2, i1}, bad), c.ok);
    if (!c.ok) {
      EXPECT_EQ(bad, c.bad);
      continue;
    }
    if (!c.line.empty()) {
      EXPECT_EQ(card, 204);
    }
    EXPECT_FLOAT_EQ(r1, c.r1);
    EXPECT_FLOAT_EQ(r2, c.r2);
    EXPECT_EQ(i1, c.i1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    DeckSyntax, FreeFormReals,
    ::testing::Values(
        FreeFormCase{"204,38,240,2", true, "", 38.0f, 240.0f, 2},
        FreeFormCase{"204 38 240 2", true, "", 38.0f, 240.0f, 2},
        FreeFormCase{"204 , 38 ,240,  2", true, "", 38.0f, 240.0f, 2},
        FreeFormCase{"204,38\t240\t\t2", true, "", 38.0f, 240.0f, 2},  // tabs are blanks
        FreeFormCase{"204,38/,240,2", true, "", 38.0f, kKept, kKeptI},   // "/" ends the values
        FreeFormCase{"204,38,/", true, "", 38.0f, kKept, kKeptI},
        FreeFormCase{"204,,,2", true, "", kKept, kKept, 2},              // empty values keep the cells
        FreeFormCase{"204, , ,2", true, "", kKept, kKept, 2},
        FreeFormCase{"204,38,240,", true, "", 38.0f, 240.0f, kKeptI},    // the line ends early
        FreeFormCase{"204,38", true, "", 38.0f, kKept, kKeptI},
        FreeFormCase{"204,2*0.125,5", true, "", 0.125f, 0.125f, 5},
        FreeFormCase{"204,2*,5", true, "", kKept, kKept, 5},             // r*: r empty values
        FreeFormCase{"204,3*", true, "", kKept, kKept, kKeptI},
        FreeFormCase{"204,99999999*1", true, "", 1.0f, 1.0f, 1},         // copies past the last cell are dropped
        FreeFormCase{"204,2147483647*1", true, "", 1.0f, 1.0f, 1},
        FreeFormCase{"204,1.5D2,1.5q-1,7", true, "", 150.0f, 0.15f, 7},  // D and Q exponents
        FreeFormCase{"204,-.5,+2.E1,+7", true, "", -0.5f, 20.0f, 7},
        FreeFormCase{"204,1E-60,3.4E38,-2147483648", true, "", 0.0f, 3.4E38f, INT32_MIN},
        FreeFormCase{"204,38,240,2,99,X Y Z", true, "", 38.0f, 240.0f, 2},  // beyond the last cell: ignored
        FreeFormCase{"", true, "", kKept, kKept, kKeptI},
        // Malformed values.
        FreeFormCase{"204,38;240;2", false, "38;240;2", 0, 0, 0},
        FreeFormCase{"204,38,240,2.5", false, "2.5", 0, 0, 0},   // a point in an integer
        FreeFormCase{"204,38,240,2E0", false, "2E0", 0, 0, 0},   // an exponent in an integer
        FreeFormCase{"204,3A,240,2", false, "3A", 0, 0, 0},
        FreeFormCase{"204,1.2.3", false, "1.2.3", 0, 0, 0},
        FreeFormCase{"204,.,1,1", false, ".", 0, 0, 0},
        FreeFormCase{"204,1E,1,1", false, "1E", 0, 0, 0},
        FreeFormCase{"204,-,1,1", false, "-", 0, 0, 0},
        FreeFormCase{"204,1E39", false, "1E39", 0, 0, 0},       // beyond the float range
        FreeFormCase{"204,-4E38", false, "-4E38", 0, 0, 0},
        FreeFormCase{"204,1,1,2147483648", false, "2147483648", 0, 0, 0},
        FreeFormCase{"204,0*1", false, "0*1", 0, 0, 0},
        FreeFormCase{"204,2147483648*1", false, "2147483648*1", 0, 0, 0},
        FreeFormCase{"204,3*1.5", false, "3*1.5", 0, 0, 0},
        FreeFormCase{"204,'38',1,1", false, "'38'", 0, 0, 0},   // quotes make a text
        FreeFormCase{"204,*5", false, "*5", 0, 0, 0},
        FreeFormCase{"204,NaN,1,1", false, "NaN", 0, 0, 0},
        FreeFormCase{"204,inf,1,1", false, "inf", 0, 0, 0},
        FreeFormCase{std::string("204,1\0,1,1", 10), false, std::string("1\0", 2), 0, 0, 0},
        FreeFormCase{"204A,1,1,1", false, "204A", 0, 0, 0}));

TEST(DeckSyntax, RepeatedIntegerCopyFailsAfterTheRealsItFilled) {
  // "2*2.5" fills one real, then the integer cell cannot take 2.5.
  int32_t card = 0;
  float r = kKept;
  int32_t i = kKeptI;
  std::string bad;
  EXPECT_FALSE(readFreeForm("204,2*2.5", {card, r, i}, bad));
  EXPECT_FLOAT_EQ(r, 2.5f);
  EXPECT_EQ(i, kKeptI);
}

TEST(DeckSyntax, TextValuesEndAtASeparatorOrStandBetweenQuotes) {
  struct Case {
    std::string line;
    bool ok;
    std::string a, b;  // a text of 1 and a text of 8
  };
  const std::vector<Case> cases = {
      {"223,1,V,L,2", true, "V", "L"},
      {"223,1,'V',\"LEFT SIDE\",2", true, "V", "LEFT SID"},  // cut to the cell
      {"223,1 HORIZ RIGHT/", true, "H", "RIGHT"},
      {"223,1,'',\"it\"\"s\",2", true, " ", "it\"s"},      // a doubled quote is one quote
      {"223,1,'a;b' 'x,y/z'", true, "a", "x,y/z"},
      {"223,1,2*Q", true, "Q", "Q"},
      {"223,1,V,L;R,2", false, "L;R", ""},
      {"223,1,'V,R,0", false, "'V,R,0", ""},                // no closing quote
      {"223,1,'V R   " + std::string(60, ' '), false, "'V R", ""},  // reported without the padding
      {"223,1,'V' \"L  \"" + std::string(60, ' '), true, "V", "L"},
      {"223,1,'V'X,R", false, "'V'X", ""},
      {"223,1,V\x01,R", false, "V\x01", ""},
  };
  for (const auto& c : cases) {
    int32_t card = 0, i1 = kKeptI, i2 = kKeptI;
    Text<1> a = "-";
    Text<8> b = "--------";
    std::string bad;
    EXPECT_EQ(readFreeForm(c.line, {card, i1, a, b, i2}, bad), c.ok) << c.line;
    if (!c.ok) {
      EXPECT_EQ(bad, c.a) << c.line;
      continue;
    }
    EXPECT_EQ(i1, 1) << c.line;
    EXPECT_EQ(a, c.a) << c.line;
    EXPECT_EQ(b, c.b) << c.line;
  }
}

TEST(DeckSyntax, ReadsNoCharacterBeyondTheLine) {
  // Views that end in the middle of a value, a quote or a repeat: the
  // characters after the view must not be read (ASan checks the heap copy).
  const std::vector<std::string> lines = {"204,12", "204,'ab", "204,3*", "204,3", "204,", "204,1.5E", "204,\"", "2"};
  for (const auto& text : lines) {
    std::vector<char> heap(text.begin(), text.end());
    int32_t card = 0;
    float r = 0.0f;
    Text<4> t;
    int32_t i = 0;
    std::string bad;
    readFreeForm(std::string_view(heap.data(), heap.size()), {card, r, t, i}, bad);
    const CardText ct = cardText(std::string_view(heap.data(), heap.size()));
    countItems(ct);
  }
}

}  // namespace
}  // namespace dorvane::deck
