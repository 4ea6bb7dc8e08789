#include "report/dimension_text.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace dorvane {
namespace {

struct TextCase {
  float X;
  std::string text;  // the dimension text, inch mark included
  int32_t L;
  int32_t IPOS;  // with IEND = 6, as the dimension summary passes it
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << "X=" << c.X << " -> [" << c.text << "]"; }

// Runs DIMXXX as the dimension summary does: 20 cells, IEND 6.
TextCase textOf(float X, int32_t IFMT) {
  DimensionCells STR("####################");
  int32_t L = -99;
  int32_t IPOS = -99;
  DIMXXX(STR, 20, X, IFMT, L, IPOS, 6);
  // Cells after the text stay blank.
  const std::string all(STR.view());
  EXPECT_EQ(all.substr(static_cast<std::size_t>(L)), std::string(20 - static_cast<std::size_t>(L), ' '))
      << "[" << all << "]";
  return {X, all.substr(0, static_cast<std::size_t>(L)), L, IPOS};
}

class FeetInchTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(FeetInchTextTest, TruncatesToTheSixteenthAndReducesTheFraction) {
  const TextCase got = textOf(GetParam().X, kFeetInchStyle);
  EXPECT_EQ(got.text, GetParam().text);
  EXPECT_EQ(got.L, GetParam().L);
  EXPECT_EQ(got.IPOS, GetParam().IPOS);
}

// The worked examples of the feet-inch-sixteenths style.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, FeetInchTextTest,
                         ::testing::Values(TextCase{63.5f, "5'-3 1/2\"", 9, 1},
                                           TextCase{60.0f, "5'-0\"", 5, 2},
                                           TextCase{144.0f, "12'-0\"", 6, 1},
                                           TextCase{3.0f, "3\"", 2, 5},
                                           TextCase{0.5f, "1/2\"", 4, 3},
                                           TextCase{0.0625f, "1/16\"", 5, 2},
                                           TextCase{12.1875f, "1'-0 3/16\"", 10, 1},
                                           // 0.3 inch holds 4.8 sixteenths, truncated to 4/16 = 1/4.
                                           TextCase{25.3f, "2'-1 1/4\"", 9, 1},
                                           TextCase{150.9375f, "12'-6 15/16\"", 12, 1},
                                           // 0.99 inch holds 15.84 sixteenths: never rounded up to 8".
                                           TextCase{7.99f, "7 15/16\"", 8, 1},
                                           TextCase{1200.5f, "100'-0 1/2\"", 11, 1},
                                           TextCase{0.03f, "\"", 1, 6},
                                           TextCase{0.0f, "\"", 1, 6},
                                           TextCase{-5.0f, "\"", 1, 6}));

// Beyond the worked examples: odd sixteenths stay sixteenths, a whole-inch
// length has no blank before its mark, and the largest length of the range.
INSTANTIATE_TEST_SUITE_P(MoreLengths, FeetInchTextTest,
                         ::testing::Values(TextCase{0.1875f, "3/16\"", 5, 2},
                                           TextCase{11.0f, "11\"", 3, 4},
                                           TextCase{23.75f, "1'-11 3/4\"", 10, 1},
                                           TextCase{-0.5f, "\"", 1, 6},
                                           TextCase{-1.0E30f, "\"", 1, 6},
                                           // 11,999,999 in: the last float below a million feet.
                                           TextCase{11999999.0f, "999999'-11\"", 11, 1}));

class DecimalTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(DecimalTextTest, TrimsZerosAndThePoint) {
  const TextCase got = textOf(GetParam().X, kDecimalStyle);
  EXPECT_EQ(got.text, GetParam().text);
  EXPECT_EQ(got.L, GetParam().L);
  EXPECT_EQ(got.IPOS, GetParam().IPOS);
}

// The worked examples of the decimal style.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, DecimalTextTest,
                         ::testing::Values(TextCase{24.0f, "24", 2, 5},
                                           TextCase{100.0f, "100", 3, 4},
                                           TextCase{1524.0f, "1524", 4, 3},
                                           TextCase{24.375f, "24.375", 6, 1},
                                           TextCase{0.5f, "0.5", 3, 4},
                                           TextCase{-2.5f, "-2.5", 4, 3},
                                           TextCase{0.0f, "0", 1, 6},
                                           // Rounds to 0.00000.
                                           TextCase{0.000004f, "0", 1, 6},
                                           TextCase{1000000.0f, "1000000", 7, 1},
                                           // The 4-byte value 609.5999755859375 written to five decimals.
                                           TextCase{609.6f, "609.59998", 9, 1}));

// The bounds of the fixed-point form and what lies beyond it: both limits
// are included; above them the general form G10.4 with its zeros.
INSTANTIATE_TEST_SUITE_P(Limits, DecimalTextTest,
                         ::testing::Values(TextCase{-1000000.0f, "-1000000", 8, 1},
                                           TextCase{1000000.125f, "0.1000E+07", 10, 1},
                                           TextCase{1.5E6f, "0.1500E+07", 10, 1},
                                           TextCase{-2.5E7f, "-.2500E+08", 10, 1},
                                           TextCase{-0.000004f, "0", 1, 6},
                                           TextCase{std::numeric_limits<float>::quiet_NaN(), "**********", 10, 1},
                                           TextCase{std::numeric_limits<float>::infinity(), "**********", 10, 1}));

// Lengths the feet-inch form cannot hold (a million feet and more, or not a
// number): the general number and the inch mark, within the 20 cells.
INSTANTIATE_TEST_SUITE_P(BeyondTheFeetInchRange, FeetInchTextTest,
                         ::testing::Values(TextCase{12.0E6f, "0.1200E+08\"", 11, 1},
                                           TextCase{3.0E38f, "0.3000E+39\"", 11, 1},
                                           TextCase{std::numeric_limits<float>::infinity(), "**********\"", 11, 1},
                                           TextCase{std::numeric_limits<float>::quiet_NaN(), "**********\"", 11, 1}));

// Every sixteenth up to 200 feet, on the grid and a little above it, reads
// back as that sixteenth: the text is truncated, never rounded, and always
// fits the 20 cells.
TEST(FeetInchText, EverySixteenthReadsBack) {
  // Parses F'-I n/d" (each part optional) back into sixteenths.
  auto sixteenths = [](const std::string& t) -> long {
    long feet = 0, inches = 0, num = 0, den = 16;
    std::string rest = t.substr(0, t.size() - 1);  // without the inch mark
    if (auto q = rest.find("'-"); q != std::string::npos) {
      feet = std::stol(rest.substr(0, q));
      rest = rest.substr(q + 2);
    }
    if (auto slash = rest.find('/'); slash != std::string::npos) {
      const auto blank = rest.find(' ');
      const std::size_t start = blank == std::string::npos ? 0 : blank + 1;
      if (blank != std::string::npos) inches = std::stol(rest.substr(0, blank));
      num = std::stol(rest.substr(start, slash - start));
      den = std::stol(rest.substr(slash + 1));
    } else if (!rest.empty()) {
      inches = std::stol(rest);
    }
    return (feet * 12 + inches) * 16 + num * (16 / den);
  };
  for (long k = 1; k <= 200 * 12 * 16; ++k) {
    for (float above : {0.0f, 0.03f}) {
      const float X = static_cast<float>(k) / 16.0f + above;
      const TextCase got = textOf(X, kFeetInchStyle);
      ASSERT_LE(got.L, 18);
      ASSERT_EQ(got.text.back(), '"');
      ASSERT_EQ(sixteenths(got.text), k) << "X=" << X << " text " << got.text;
    }
  }
}

struct FractionCase {
  float FR;
  int32_t NUM;
  int32_t DEN;
};

TEST(Fchng, EvenSixteenthsAreReducedOddOnesStay) {
  const FractionCase cases[] = {
      {0.0f, 0, 16},       {0.0625f, 1, 16}, {0.125f, 1, 8},   {0.1875f, 3, 16}, {0.25f, 1, 4},
      {0.375f, 3, 8},      {0.5f, 1, 2},     {0.625f, 5, 8},   {0.75f, 3, 4},    {0.875f, 7, 8},
      {0.9375f, 15, 16},   {0.99f, 15, 16},  {0.1249f, 1, 16}, {-0.25f, -4, 16}, {-0.03f, 0, 16},
  };
  for (const auto& c : cases) {
    float FR = c.FR;
    int32_t NUM = -99, DEN = -99;
    FCHNG(FR, NUM, DEN);
    EXPECT_EQ(NUM, c.NUM) << c.FR;
    EXPECT_EQ(DEN, c.DEN) << c.FR;
    EXPECT_EQ(FR, c.FR * 16.0f) << "FR returns in sixteenths";
  }
}

// A text longer than the cells it may fill: only the first N characters are
// stored, L still counts them all, and no cell beyond N or beyond the span is
// touched.
TEST(R2char, StoresOnlyTheCellsItIsGiven) {
  std::array<char, 12> buffer;
  buffer.fill('#');
  int32_t L = 0;
  R2CHAR(std::span<char>(buffer.data() + 1, 10), 24.375f, 4, L);
  EXPECT_EQ(L, 6);
  EXPECT_EQ(std::string(buffer.data(), buffer.size()), "#24.3#######");

  // N larger than the span: the span's end bounds the writes.
  buffer.fill('#');
  R2CHAR(std::span<char>(buffer.data() + 1, 3), -1234.5f, 20, L);
  EXPECT_EQ(L, 7);
  EXPECT_EQ(std::string(buffer.data(), buffer.size()), "#-12########");

  // No cell at all: nothing written, the text still counted.
  buffer.fill('#');
  R2CHAR(std::span<char>(buffer.data(), 0), 0.0f, 5, L);
  R2CHAR(std::span<char>(buffer.data(), 5), 7.0f, 0, L);
  EXPECT_EQ(L, 1);
  EXPECT_EQ(std::string(buffer.data(), buffer.size()), std::string(12, '#'));

  // Cells up to N are blanked even where the text is shorter.
  buffer.fill('#');
  R2CHAR(std::span<char>(buffer.data(), 12), 5.0f, 6, L);
  EXPECT_EQ(std::string(buffer.data(), buffer.size()), "5     ######");
}

TEST(I2char, WritesTheIntegerAsADecimalText) {
  const std::pair<int32_t, std::string> cases[] = {
      {0, "0"}, {12, "12"}, {-7, "-7"}, {999999, "999999"}, {2000000, "0.2000E+07"}};
  for (const auto& [I, text] : cases) {
    Text<20> STR;
    int32_t L = 0;
    I2CHAR(std::span<char>(STR.data(), STR.size()), I, 20, L);
    EXPECT_EQ(STR.trimmed(), text);
    EXPECT_EQ(L, static_cast<int32_t>(text.size()));
  }
}

TEST(Zeroc, BlanksOnlyTheFirstNCells) {
  std::array<char, 6> cells{'a', 'b', 'c', 'd', 'e', 'f'};
  ZEROC(0, cells);
  ZEROC(-3, cells);
  EXPECT_EQ(std::string(cells.data(), 6), "abcdef");
  ZEROC(2, cells);
  EXPECT_EQ(std::string(cells.data(), 6), "  cdef");
  ZEROC(100, std::span<char>(cells.data(), 4));
  EXPECT_EQ(std::string(cells.data(), 6), "    ef");
}

// A style that is neither leaves the text and its length as they were; the
// blanks ahead follow from that length, at least one.
TEST(Dimxxx, UnknownStyleKeepsTheText) {
  DimensionCells STR("12'-0\"");
  int32_t L = 6;
  int32_t IPOS = 0;
  DIMXXX(STR, 20, 99.0f, 2, L, IPOS, 6);
  EXPECT_EQ(STR.trimmed(), "12'-0\"");
  EXPECT_EQ(L, 6);
  EXPECT_EQ(IPOS, 1);
  L = 2;
  DIMXXX(STR, 20, 99.0f, -1, L, IPOS, 10);
  EXPECT_EQ(IPOS, 9);
}

}  // namespace
}  // namespace dorvane
