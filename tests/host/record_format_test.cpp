// Record formats: rendering of each field kind, the format engine's record
// handling, the notation parser, and reading of fixed-layout fields.
//
// Expected texts are worked out by hand from the field rules: Iw right-
// justifies the digits; Fw.d rounds the exact binary value to d decimals,
// a tie away from zero; Ew.d writes 0.ddd and a signed two-digit exponent;
// Gw.d picks F(w-4).(d-k) plus four blanks when 0.1 <= N < 10**d.

#include "host/record_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace dorvane::fmt {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// ---------------------------------------------------------------------------
// Single fields.

struct IntCase {
  int32_t value;
  int w;
  const char* expected;
};

TEST(RecordFormatOutput, IntegerField) {
  const IntCase cases[] = {
      {7, 1, "7"},
      {12, 1, "*"},  // two digits in one column
      {0, 3, "  0"},
      {-5, 2, "-5"},
      {-5, 1, "*"},  // the sign needs its column
      {123456, 6, "123456"},
      {std::numeric_limits<int32_t>::max(), 10, "2147483647"},
      {std::numeric_limits<int32_t>::min(), 11, "-2147483648"},
      {std::numeric_limits<int32_t>::min(), 10, "**********"},
  };
  for (const IntCase& c : cases) {
    EXPECT_EQ(renderI(c.value, c.w), c.expected) << c.value << " in I" << c.w;
  }
}

struct RealCase {
  double value;
  int w;
  int d;
  const char* expected;
};

TEST(RecordFormatOutput, FixedField) {
  const RealCase cases[] = {
      // Examples of the field rules.
      {250.5, 6, 1, " 250.5"},
      {250.5, 4, 1, "****"},
      {-0.25, 5, 2, "-0.25"},
      {-0.25, 4, 2, "-.25"},  // no room for the 0
      {12.0, 4, 0, " 12."},
      {0.5, 4, 2, "0.50"},
      {0.5, 3, 2, ".50"},
      // A tie (exact in binary) rounds away from zero, for either sign.
      {2.5, 2, 0, "3."},
      {2.5, 3, 0, " 3."},
      {1.5625, 6, 3, " 1.563"},
      {-1.5625, 6, 3, "-1.563"},
      {0.125, 4, 2, "0.13"},
      // A negative value that rounds to zero loses its sign.
      {-0.001, 5, 2, " 0.00"},
      {-0.0, 5, 2, " 0.00"},
      {-0.004, 4, 2, "0.00"},
      // Rounding sees the exact binary value, not its shortest decimal:
      // 0.015 is 0.01499999..., 2.675 is 2.67499999..., 0.005 is 0.00500...01.
      {0.015, 4, 2, "0.01"},
      {2.675, 4, 2, "2.67"},
      {0.005, 4, 2, "0.01"},
      // A 4-byte real widened exactly: 609.6f is 609.5999755859375.
      {static_cast<double>(609.6f), 9, 5, "609.59998"},
      {static_cast<double>(609.6f), 5, 1, "609.6"},
      {static_cast<double>(0.1f), 12, 10, "0.1000000015"},
      // A carry across a decade may need one more column.
      {9.96, 4, 1, "10.0"},
      {99.96, 4, 1, "****"},
      {0.996, 4, 2, "1.00"},
      // With no decimals the zero before the point is the only digit.
      {0.3, 2, 0, "0."},
      {0.3, 1, 0, "*"},
      {0.7, 2, 0, "1."},
      {0.0, 4, 2, "0.00"},
      // Too wide, and more decimals than the field holds.
      {1.0e10, 8, 1, "********"},
      {1.0e300, 10, 2, "**********"},
      {0.5, 3, 3, "***"},
      // The least subnormal, either sign.
      {5e-324, 6, 2, "  0.00"},
      {-5e-324, 6, 2, "  0.00"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(renderF(c.value, c.w, c.d), c.expected) << c.value << " in F" << c.w << '.' << c.d;
  }
}

TEST(RecordFormatOutput, ExponentField) {
  const RealCase cases[] = {
      {0.05, 10, 4, "0.5000E-01"},
      {1.0e24, 10, 4, "0.1000E+25"},
      {-1.0e24, 10, 4, "-.1000E+25"},  // no room for the 0
      {-1.0e24, 9, 4, "*********"},
      {1.0, 9, 4, ".1000E+01"},
      {1.0, 8, 4, "********"},
      {0.0, 10, 4, "0.0000E+00"},
      {-0.0, 10, 4, "0.0000E+00"},
      {0.125, 8, 2, "0.13E+00"},  // exact tie, away from zero
      {999996.0, 10, 4, "0.1000E+07"},  // rounding carries into the exponent
      {1.0e-100, 10, 4, "0.1000E-99"},
      // Three exponent digits take the column of the "E".
      {1.0e100, 10, 4, "0.1000+101"},
      {-1.0e-101, 11, 4, "-0.1000-100"},
      {1.7976931348623157e308, 10, 4, "0.1798+309"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(renderE(c.value, c.w, c.d), c.expected) << c.value << " in E" << c.w << '.' << c.d;
  }
}

TEST(RecordFormatOutput, GeneralField) {
  const RealCase cases[] = {
      {150.0, 10, 4, " 150.0    "},
      {0.125, 10, 4, "0.1250    "},
      {23.0, 10, 4, " 23.00    "},
      {0.05, 10, 4, "0.5000E-01"},
      {0.0, 10, 4, " 0.000    "},  // zero: one digit before the point
      {1.0, 10, 4, " 1.000    "},
      {0.1, 10, 4, "0.1000    "},
      {-150.0, 10, 4, "-150.0    "},
      {-0.125, 10, 4, "-.1250    "},
      {150.0, 11, 4, "  150.0    "},
      // N counts after rounding to 4 significant digits.
      {9.99996, 10, 4, " 10.00    "},
      {0.099996, 10, 4, "0.1000    "},
      {0.09999, 10, 4, "0.9999E-01"},
      {9999.4, 10, 4, " 9999.    "},
      {9999.6, 10, 4, "0.1000E+05"},
      {1234.5, 10, 4, " 1235.    "},  // exact tie, away from zero
      {12345.0, 10, 4, "0.1235E+05"},
      {static_cast<double>(609.6f), 10, 4, " 609.6    "},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(renderG(c.value, c.w, c.d), c.expected) << c.value << " in G" << c.w << '.' << c.d;
  }
}

// F0.d: the field as wide as the value needs, the decimals kept; and the
// test that chooses it where an Fw.d field would show asterisks.
TEST(RecordFormatOutput, FieldAsWideAsItsValue) {
  struct Case {
    double value;
    int d;
    const char* expected;
  };
  const Case cases[] = {
      {100.0, 4, "100.0000"},
      {109.25, 4, "109.2500"},
      {1000.0, 4, "1000.0000"},
      {-100.0, 4, "-100.0000"},
      {1004700.0, 1, "1004700.0"},
      {11.125, 2, "11.13"},  // a tie away from zero, as in Fw.d
      {99.99996, 4, "100.0000"},  // rounding carries into a new digit
      // Below 1 there is no room for the "0", unless it is the only digit.
      {0.5, 2, ".50"},
      {-0.25, 2, "-.25"},
      {0.3, 0, "0."},
      {-0.001, 2, ".00"},
      {12.0, 0, "12."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(renderF(c.value, 0, c.d), c.expected) << c.value << " in F0." << c.d;
  }
  for (double v : {kNaN, kInf, -kInf}) EXPECT_EQ(renderF(v, 0, 2), "*");

  // Needs a wider field exactly where Fw.d gives asterisks for a finite value.
  struct WidthCase {
    double value;
    int w;
    int d;
  };
  const WidthCase widths[] = {
      {99.9999, 7, 4}, {99.99996, 7, 4}, {100.0, 7, 4}, {-10.0, 7, 4}, {-9.9999, 7, 4}, {9.999, 5, 3},
      {9.9995, 5, 3},  {10.0, 5, 3},     {9.995, 4, 2}, {999999.9, 8, 1}, {999999.95, 8, 1},
      {0.3, 1, 0},     {0.3, 2, 0},      {0.5, 3, 3},   {0.5, 4, 3},    {0.0, 4, 2},
  };
  for (const WidthCase& c : widths) {
    const bool stars = renderF(c.value, c.w, c.d).find('*') != std::string::npos;
    EXPECT_EQ(needsWiderF(c.value, c.w, c.d), stars) << c.value << " in F" << c.w << '.' << c.d;
    if (stars) {
      EXPECT_GT(renderF(c.value, 0, c.d).size(), static_cast<std::size_t>(c.w)) << c.value;
    }
  }
  for (double v : {kNaN, kInf, -kInf}) EXPECT_FALSE(needsWiderF(v, 8, 2));

  // The line that grows is chosen only for a value too wide for its field.
  static const Format line("(1X,'OD: ',F7.4)");
  static const Format wide("(1X,'OD: ',F0.4)");
  EXPECT_EQ(&fittingFormat(99.9999, line, wide), &line);
  EXPECT_EQ(&fittingFormat(100.0, line, wide), &wide);
  EXPECT_EQ(&fittingFormat(kNaN, line, wide), &line);
  // The field's columns come from the line: a second number before it
  // does not move which field is judged.
  static const Format pair("(F5.1,F5.3)");
  static const Format pairWide("(F5.1,F0.3)");
  EXPECT_EQ(&fittingFormat(9.999, pair, pairWide), &pair);
  EXPECT_EQ(&fittingFormat(10.0, pair, pairWide), &pairWide);
  // A grown line that does not match its line is a programming error.
  static const Format otherDecimals("(1X,'OD: ',F0.3)");
  static const Format noGrowth("(1X,'OD: ',F8.4)");
  EXPECT_THROW(fittingFormat(1.0, line, otherDecimals), std::invalid_argument);
  EXPECT_THROW(fittingFormat(1.0, line, noGrowth), std::invalid_argument);

  // In a line the field takes its columns and the items after it follow.
  static const Format f("(1X,'OD: ',F0.4,' IN|',A4)");
  EXPECT_EQ(render(f, {100.0f, "  LB"}), " OD: 100.0000 IN|  LB");
  EXPECT_EQ(render(f, {int32_t{7}, "  LB"}), " OD: * IN|  LB");  // a value of the wrong kind

  // One field of several that grow, as a text: Fw.d while the value fits.
  EXPECT_EQ(fittingF(8.3, 4, 1), " 8.3");
  EXPECT_EQ(fittingF(-9.9, 4, 1), "-9.9");
  EXPECT_EQ(fittingF(-16.0, 4, 1), "-16.0");
  EXPECT_EQ(fittingF(504.25, 4, 1), "504.3");
}

// A length in a message: 5 decimals of an inch, 4 of a millimetre, at most
// 7 significant digits, trailing zeros dropped, and a number of 3 decimals
// where the value lies within 0.00015 mm of it, or 0.00005 in (a step of
// the 4-byte real, 2**-14 in, from 512 to 1000 in). The noise that
// single-precision sums, differences and products leave goes; real digits
// stay.
TEST(MessageNumbers, LengthsShowFiveDecimalsOfAnInchAndFourOfAMillimetre) {
  constexpr int32_t kInch = 0;
  constexpr int32_t kMm = 1;
  struct Case {
    float value;
    int32_t UC;
    const char* text;
  };
  const Case cases[] = {
      // 0.09 in worked out as a difference of lengths near 30 in.
      {0.0900002f, kInch, "0.09"},
      // Sixteenths and thirty-seconds of an inch are exact.
      {0.40625f, kInch, "0.40625"},
      {0.03125f, kInch, "0.03125"},
      {82.15625f, kInch, "82.15625"},
      {292.5625f, kInch, "292.5625"},
      {60.01961f, kInch, "60.01961"},
      {-74.02117f, kInch, "-74.02117"},
      {2.019608f, kInch, "2.01961"},
      // 64ths and lengths given to 4 decimals lie 0.0001 to 0.000125 in from
      // a number of 3 decimals; inch noise stays within 0.00005 in.
      {2.171875f, kInch, "2.17188"},
      {17.3111f, kInch, "17.3111"},
      {-61.953125f, kInch, "-61.95313"},
      {17.311f, kInch, "17.311"},
      {45.25004f, kInch, "45.25"},
      // From 512 in the noise reaches a step of the 4-byte real: 21 spacings
      // of 33.143 in are 696.003 in. A length given to 4 decimals, or in
      // 64ths, still lies more than a step from a shorter number.
      {static_cast<float>(21.0 * 33.143f), kInch, "696.003"},
      {696.0031f, kInch, "696.0031"},
      {696.0001f, kInch, "696.0001"},
      {581.796875f, kInch, "581.7969"},
      {8593.051f, kInch, "8593.051"},
      // The same distances in millimetres are the noise of converted sums.
      {2.171875f, kMm, "2.172"},
      {17.3111f, kMm, "17.311"},
      // Noise around 0 is 0, without its sign.
      {-1.9e-6f, kInch, "0"},
      {0.0f, kInch, "0"},
      // A 24.024 in nozzle is 610.2096 mm: every digit is the value's.
      {24.024f * 25.4f, kMm, "610.2096"},
      // Millimetre lengths left with noise by sums of converted inches.
      {12.70001f, kMm, "12.7"},
      {19.05002f, kMm, "19.05"},
      {45.21196f, kMm, "45.212"},
      {std::nextafter(-88.9f, 0.0f), kMm, "-88.9"},
      {38.10002f, kMm, "38.1"},
      // Noise of a tenth of a micrometre beside lengths worked out of tube
      // lengths of a few metres.
      {191.7001f, kMm, "191.7"},
      {311.1501f, kMm, "311.15"},
      {-361.9499f, kMm, "-361.95"},
      {92.07489f, kMm, "92.075"},
      // Real digits: thousandths of an inch in millimetres, and a value
      // given to 4 decimals, lie at least 0.0002 from a shorter number.
      {13.0f * 0.0254f, kMm, "0.3302"},
      {209.6008f, kMm, "209.6008"},
      {1979.218f, kMm, "1979.218"},
      {50.74919f, kMm, "50.7492"},
      // Seven significant digits at most; exponent form from 10 million.
      {1234567.8f, kMm, "1234568"},
      {1.0e9f, kInch, "0.1E+10"},
  };
  for (const Case& c : cases) EXPECT_EQ(lengthText(c.value, c.UC), c.text) << c.value << " UC " << c.UC;
  // A value that is no length keeps the seven digits of a 4-byte real.
  EXPECT_EQ(valueText(38.10002f), "38.10002");
}

// NaN and infinities have no digits to show: the field is asterisks, as for
// a value that does not fit.
TEST(RecordFormatOutput, NonFiniteValuesGiveAsterisks) {
  for (double v : {kNaN, kInf, -kInf}) {
    EXPECT_EQ(renderF(v, 8, 2), "********");
    EXPECT_EQ(renderE(v, 10, 4), "**********");
    EXPECT_EQ(renderG(v, 10, 4), "**********");
  }
  static const Format f("(1X,F6.1,G10.4)");
  EXPECT_EQ(render(f, {kNaN, kInf}), " " + std::string(16, '*'));
}

// Fixed-point rendering against the C library on random doubles: the two
// agree except on exact ties, where the library rounds to even.
TEST(RecordFormatOutput, FixedFieldMatchesExactExpansion) {
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-12, 37);  // finite as a float too
  std::uniform_int_distribution<int> decimals(0, 8);
  char ref[512];
  char exact[2048];
  for (int n = 0; n < 20000; ++n) {
    double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (n % 3 == 0) v = static_cast<double>(static_cast<float>(v));
    const int d = decimals(rng);
    std::snprintf(ref, sizeof ref, "%.*f", d, v);
    std::string expected = ref;
    if (d == 0) expected += '.';  // F w.0 keeps its point
    if (expected[0] == '-' && expected.find_first_of("123456789") == std::string::npos) {
      expected.erase(0, 1);  // rounded to zero: no sign
    }
    const std::string got = renderF(v, 100, d);
    if (got.substr(got.find_first_not_of(' ')) != expected) {
      // Only a tie may differ: the digits after the last kept one are 5000...
      std::snprintf(exact, sizeof exact, "%.1100f", v);
      const std::string tail = std::string(exact).substr(std::string(exact).find('.') + 1 + d);
      EXPECT_EQ(tail.find_first_not_of('0', 1), std::string::npos) << v << " F." << d;
      EXPECT_EQ(tail[0], '5') << v << " F." << d;
    }
  }
}

// Exponent rendering against the C library over the whole double range: the
// digits and the exponent agree except on exact ties, where the library
// rounds to even.
TEST(RecordFormatOutput, ExponentFieldMatchesExactExpansion) {
  std::mt19937_64 rng(20240612);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-307, 307);
  std::uniform_int_distribution<int> digits(1, 20);
  char ref[512];
  char exact[2048];
  for (int n = 0; n < 20000; ++n) {
    double v = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (n % 3 == 0) v = std::nearbyint(v);  // an integer now and then
    if (n % 5 == 0) v = static_cast<double>(static_cast<float>(std::fmin(v, 1.0e38)));
    if (!(v > 0.0)) continue;
    const int d = digits(rng);
    std::snprintf(ref, sizeof ref, "%.*e", d - 1, v);  // D.DDDe+XX: d digits, exponent one less
    const std::string r = ref;
    std::string expected = r.substr(0, 1) + (d > 1 ? r.substr(2, static_cast<std::size_t>(d - 1)) : "");
    const int expectedExponent = std::stoi(r.substr(r.find('e') + 1)) + 1;

    const std::string got = renderE(v, d + 10, d);  // "  0.DDDDE+XX" or "0.DDDD+XXX"
    const std::size_t point = got.find('.');
    ASSERT_NE(point, std::string::npos) << got;
    const std::string gotDigits = got.substr(point + 1, static_cast<std::size_t>(d));
    std::string tail = got.substr(point + 1 + static_cast<std::size_t>(d));
    if (tail[0] == 'E') tail.erase(0, 1);
    const int gotExponent = std::stoi(tail);
    if (gotDigits != expected || gotExponent != expectedExponent) {
      // Only a tie may differ: the digits after the last kept one are 5000...
      std::snprintf(exact, sizeof exact, "%.1000e", v);
      const std::string all = std::string(exact).substr(0, std::string(exact).find('e'));
      const std::string rest = all.substr(static_cast<std::size_t>(d) + 1);
      EXPECT_EQ(rest[0], '5') << v << " E." << d << ": " << got;
      EXPECT_EQ(rest.find_first_not_of('0', 1), std::string::npos) << v << " E." << d << ": " << got;
    }
  }
}

// Values at the reach of the fast rounding and beyond it, where the full
// decimal expansion takes over: both give the exact value's digits.
TEST(RecordFormatOutput, LargeSmallAndLongFieldsKeepTheExactDigits) {
  // 2^80 = 1208925819614629174706176 exactly; 2^-70 = 8.470329472543003...E-22.
  const double big = std::ldexp(1.0, 80);
  const double tiny = std::ldexp(1.0, -70);
  EXPECT_EQ(renderF(big, 30, 1), "   1208925819614629174706176.0");
  EXPECT_EQ(renderF(big + std::ldexp(1.0, 28), 30, 2), "  1208925819614629443141632.00");
  EXPECT_EQ(renderF(1.0e22, 26, 2), "10000000000000000000000.00");
  EXPECT_EQ(renderF(1.0e23, 26, 1), " 99999999999999991611392.0");
  EXPECT_EQ(renderF(0.1, 45, 40), "   0.1000000000000000055511151231257827021182");
  EXPECT_EQ(renderF(tiny, 30, 25), "   0.0000000000000000000008470");
  EXPECT_EQ(renderF(tiny, 30, 21), "       0.000000000000000000001");
  EXPECT_EQ(renderF(-tiny, 25, 21), " -0.000000000000000000001");
  EXPECT_EQ(renderE(tiny, 12, 6), "0.847033E-21");
  EXPECT_EQ(renderE(big, 12, 6), "0.120893E+25");
  EXPECT_EQ(renderE(0.1, 40, 32), "  0.10000000000000000555111512312578E+00");
  EXPECT_EQ(renderE(5e-324, 12, 6), "0.494066-323");
  EXPECT_EQ(renderG(1.0e22, 10, 4), "0.1000E+23");
  EXPECT_EQ(renderG(9999.5, 10, 4), "0.1000E+05");  // a tie carried into the next decade
  EXPECT_EQ(renderG(999.95, 10, 4), " 1000.    ");  // 999.95 is 999.9500000000000454...
  EXPECT_EQ(renderG(1.0e-30, 10, 4), "0.1000E-29");
}

// ---------------------------------------------------------------------------
// The format engine.

TEST(RecordFormatWrite, FieldsAndLiteralsInOrder) {
  Text<512> line("left over");
  static const Format f("(1X,'WARNING: ',A8,I6,F8.2)");
  write(line, f, {Text<8>("NOZZLE"), int32_t{42}, 3.14159});
  EXPECT_EQ(line.trimmed(), " WARNING: NOZZLE      42    3.14");
}

// Texts carry their declared width, trailing blanks included.
TEST(RecordFormatWrite, TextsKeepTheirDeclaredWidth) {
  static const Format a12("(A12,'|')");
  static const Format a10("(A10,'|')");
  static const Format bare("(1X,A,'|')");
  static const Format cut("(A4,'|')");
  EXPECT_EQ(render(a12, {Text<12>("NO CLIENT")}), "NO CLIENT   |");
  EXPECT_EQ(render(a10, {Text<4>("ABCD")}), "      ABCD|");
  EXPECT_EQ(render(a10, {Text<6>("AB")}), "    AB    |");
  EXPECT_EQ(render(bare, {Text<6>("XY")}), " XY    |");
  EXPECT_EQ(render(cut, {Text<8>("ABCDEFGH")}), "ABCD|");
  EXPECT_EQ(render(a10, {std::string("STD")}), "       STD|");
}

struct LineCase {
  const char* notation;
  std::vector<Value> values;
  const char* expected;
};

// write/render take an initializer_list; the table holds up to four values.
std::string renderValues(const Format& f, const std::vector<Value>& v) {
  switch (v.size()) {
    case 0: return render(f, {});
    case 1: return render(f, {v[0]});
    case 2: return render(f, {v[0], v[1]});
    case 3: return render(f, {v[0], v[1], v[2]});
    default: return render(f, {v[0], v[1], v[2], v[3]});
  }
}

TEST(RecordFormatWrite, Layout) {
  const std::string rule = " " + std::string(79, '-');
  const LineCase cases[] = {
      {"(1X,79'-')", {}, rule.c_str()},
      {"(2(I3,'/'))", {int32_t{1}, int32_t{2}}, "  1/  2/"},
      {"(2(1X,2I2))", {int32_t{1}, int32_t{2}, int32_t{3}, int32_t{4}}, "  1 2  3 4"},
      {"(3A1)", {"X", "Y", "Z"}, "XYZ"},
      {"(1X,2'ab',3X,'c')", {}, " abab   c"},
      // Processing ends at a field item with no value; literals before it
      // are written, the ones after it are not.
      {"(1X,'A=',I3,' B=',I3,' END')", {int32_t{1}}, " A=  1 B="},
      {"(1X,'A=',I3,' B=',I3,' END')", {}, " A="},
      {"(1X,I3,' MM')", {int32_t{5}}, "   5 MM"},
      // Tn moves either way; nX skips without blanking.
      {"(T10,'X',T3,'Y')", {}, "  Y      X"},
      {"('ABCDEF',T3,'z')", {}, "ABzDEF"},
      {"('ABCDEF',T2,2X,'z')", {}, "ABCzEF"},
      // Quotes inside literals; the two-character line-break marker is text.
      {"('IT''S 3\" LONG')", {}, "IT'S 3\" LONG"},
      {"('A\\nB')", {}, "A\\nB"},
      // Case and blanks outside literals do not matter.
      {"( 1x , i3 , f6 . 2 , ' a b' )", {int32_t{7}, 1.5}, "   7  1.50 a b"},
      // A value of the wrong kind shows as asterisks.
      {"(I3,F5.1,A2,A)", {"x", int32_t{3}, 1.0, int32_t{1}}, "***********"},
      {"(1X,F9.5,E11.4)", {609.6f, -1.0e24}, " 609.59998-0.1000E+25"},
  };
  for (const LineCase& c : cases) {
    const Format f(c.notation);
    EXPECT_EQ(renderValues(f, c.values), c.expected) << c.notation;
  }
}

// Nothing is written past column 512, however far Tn or a field reaches.
TEST(RecordFormatWrite, ClipsAtTheEndOfTheRecord) {
  Text<512> line;
  write(line, Format("(T510,'ABCDEFG')"), {});
  EXPECT_EQ(line.substr(505, 7), "    ABC");
  write(line, Format("(T505,A20)"), {Text<20>("12345678901234567890")});
  EXPECT_EQ(line.substr(500, 12), "    12345678");
  write(line, Format("(T600,'X',A)"), {"Y"});
  EXPECT_TRUE(line.isBlank());
  write(line, Format("(1X,I3)"), {int32_t{5}});
  EXPECT_EQ(line.trimmed(), "   5");  // blanked before each use
}

// write returns how far the record was written; every column after that is
// blank, whatever the record held before.
TEST(RecordFormatWrite, ReturnsTheLengthWritten) {
  Text<512> line(std::string(512, '#'));
  EXPECT_EQ(write(line, Format("(1X,I3)"), {int32_t{5}}), 4u);
  EXPECT_EQ(line.substr(0, 6), "   5  ");
  EXPECT_TRUE(line.substr(4, 508).find_first_not_of(' ') == std::string_view::npos);
  EXPECT_EQ(write(line, Format("('AB  ')"), {}), 4u);      // written blanks count
  EXPECT_EQ(write(line, Format("('A',5X)"), {}), 1u);      // a skip writes nothing
  EXPECT_EQ(write(line, Format("(T10,'X',T3,'Y')"), {}), 10u);
  EXPECT_EQ(line.view().substr(0, 10), "  Y      X");
  EXPECT_EQ(write(line, Format("(T600,'X')"), {}), 0u);
  EXPECT_EQ(write(line, Format("(T510,'ABCDEFG')"), {}), 512u);
}

// A value may be a view of the record it is written into: the values are
// read before the record changes.
TEST(RecordFormatWrite, AValueMayViewItsOwnRecord) {
  Text<512> line("NOZZLE  N1");
  write(line, Format("(1X,A6,'-',A2)"), {line.substr(0, 6), line.substr(8, 2)});
  EXPECT_EQ(line.trimmed(), " NOZZLE-N1");
}

TEST(RecordFormatWrite, FormatIsMovable) {
  Format a("(I2)");
  Format b(std::move(a));
  Format c("(A1)");
  c = std::move(b);
  EXPECT_EQ(render(c, {int32_t{9}}), " 9");
}

// ---------------------------------------------------------------------------
// The notation parser.

TEST(RecordFormatNotation, EveryDocumentedItemParses) {
  const char* valid[] = {
      "'text'", "'it''s'", "'3\" nozzle'", "5X", "T12", "A8", "A", "I6", "F8.2", "F4.0",
      "G10.4", "E10.4", "3(I2,1X)", "2(1X,3(A1))", "21A1", "4I5", "3F8.2", "79'-'",
      "(1X,'WARNING: ',A8,I6,F8.2)", "1X,I3", "(T20,A)", "F0.4",
  };
  for (const char* n : valid) {
    EXPECT_NO_THROW(Format{n}) << n;
  }
}

TEST(RecordFormatNotation, MalformedNotationThrows) {
  const char* invalid[] = {
      "",          "()",        "(I5",       "I5)",     "(1X,79'-'/)", "'abc",
      "''",        "X",         "0X",        "I",       "I0",          "A0",
      "F8",        "F8.",       "E10.0",     "G10.0",   "3T5",         "T",
      "E0.4",      "G0.4",      "F0",
      "T0",        "I5,",       ",I5",       "Q5",      "I5 I6",       "I5.3",
      "2()",       "5",         "10000X",    "(((((((((((((((((((I1)))))))))))))))))))",
      "9999(9999(I1))",
  };
  for (const char* n : invalid) {
    EXPECT_THROW(Format{n}, std::invalid_argument) << n;
  }
}

// ---------------------------------------------------------------------------
// Reading fixed-layout fields.

TEST(RecordFormatRead, IntegerField) {
  struct Case {
    const char* field;
    int32_t expected;
  };
  const Case good[] = {
      {" 12", 12},     {"   ", 0},         {"", 0},           {"-7", -7},
      {"+7", 7},       {" 1 2", 12},       {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : good) {
    int32_t v = -99;
    EXPECT_TRUE(readI(c.field, v)) << '|' << c.field << '|';
    EXPECT_EQ(v, c.expected) << '|' << c.field << '|';
  }
  const char* bad[] = {"1-2", "12a", "-", "+ ", "1.0", "2147483648", "99999999999999999999", "1,2"};
  for (const char* f : bad) {
    int32_t v = -99;
    EXPECT_FALSE(readI(f, v)) << '|' << f << '|';
    EXPECT_EQ(v, -99) << "left unchanged: |" << f << '|';
  }
}

TEST(RecordFormatRead, RealField) {
  struct Case {
    const char* field;
    int d;
    float expected;
  };
  const Case good[] = {
      {"   12.50", 0, 12.5f},
      {"     125", 0, 125.0f},
      {"     125", 2, 1.25f},  // no point: 125 / 10**2
      {"  -125", 2, -1.25f},
      {"", 0, 0.0f},
      {"        ", 3, 0.0f},
      {"1.5E2", 3, 150.0f},    // a point overrides d
      {"1.5D2", 0, 150.0f},
      {"1.5e-2", 0, 0.015f},
      {"1.5+3", 0, 1500.0f},   // sign-only exponent
      {"1.5-3", 0, 0.0015f},
      {"125E1", 2, 12.5f},     // 1.25 scaled by 10
      {"-.5", 0, -0.5f},
      {"5.", 0, 5.0f},
      {"1 2 . 5", 0, 12.5f},
      {"0.1", 0, 0.1f},        // nearest float of the decimal, rounded once
      {"16777217", 0, 16777216.0f},
      {"3.4E38", 0, 3.4e38f},
      {"1E-60", 0, 0.0f},      // below the least float
      {"0E99999", 0, 0.0f},
  };
  for (const Case& c : good) {
    float v = -99.0f;
    EXPECT_TRUE(readF(c.field, c.d, v)) << '|' << c.field << '|';
    EXPECT_EQ(v, c.expected) << '|' << c.field << "| F." << c.d;
  }
  const char* bad[] = {"abc", ".", "1.2.3", "1E", "E5", "--1", "+", "1.5E+", "1,5",
                       "12 a", "1E39", "1E99999999", "-4E38", "1.5E2.0", "1.5EE2"};
  for (const char* f : bad) {
    float v = -99.0f;
    EXPECT_FALSE(readF(f, 0, v)) << '|' << f << '|';
    EXPECT_EQ(v, -99.0f) << "left unchanged: |" << f << '|';
  }
}

// Reals against the C library's correctly rounded conversion: short
// mantissas with small exponents, and longer or larger ones.
TEST(RecordFormatRead, RealFieldIsTheNearestFloat) {
  std::mt19937_64 rng(20240613);
  std::uniform_int_distribution<int> length(1, 12);
  std::uniform_int_distribution<int> exponent(-25, 25);  // normal floats only
  for (int n = 0; n < 50000; ++n) {
    std::string field = n % 2 == 0 ? "-" : "";
    const int digits = length(rng);
    const int point = static_cast<int>(rng() % static_cast<unsigned>(digits + 1));
    for (int i = 0; i < digits; ++i) {
      if (i == point) field.push_back('.');
      field.push_back(static_cast<char>('0' + rng() % 10));
    }
    if (n % 3 != 0) field += "E" + std::to_string(exponent(rng));
    float got = -99.0f;
    ASSERT_TRUE(readF(field, 0, got)) << field;
    const float expected = std::strtof(field.c_str(), nullptr);
    EXPECT_EQ(got, expected) << field;
  }
}

TEST(RecordFormatRead, TextField) {
  std::string field;
  for (int col = 1; col <= 72; ++col) field.push_back(static_cast<char>('0' + col % 10));
  Text<40> wide;
  readA(field, wide);  // A72 into 40 characters: columns 33 to 72
  EXPECT_EQ(wide.view(), field.substr(32, 40));

  Text<6> shortVar("zzzzzz");
  readA("ABC", shortVar);  // A3 into 6 characters: blank-filled
  EXPECT_EQ(shortVar.view(), "ABC   ");

  char raw[4];
  readA("WXYZ", raw, 4);
  EXPECT_EQ(std::string(raw, 4), "WXYZ");
}

// A deck card: number fields and a text field, the record shorter than its
// format (a card cut after its last non-blank column).
TEST(RecordFormatRead, FormattedRecord) {
  static const Format card("(I5,F10.0,5X,A8,I3)");
  int32_t count = -1;
  float length = -1.0f;
  Text<8> mark("????????");
  int32_t tail = -1;
  EXPECT_TRUE(read("   12    150.25     N1A", card, {count, length, mark, tail}));
  EXPECT_EQ(count, 12);
  EXPECT_EQ(length, 150.25f);
  EXPECT_EQ(mark.view(), "N1A     ");
  EXPECT_EQ(tail, 0);  // past the record's end: blanks

  // Groups, Tn and a bare A (as wide as its variable).
  static const Format grouped("(2(I2,1X),T10,A)");
  int32_t a = 0, b = 0;
  Text<3> t;
  EXPECT_TRUE(read(" 1  2    XYZW", grouped, {a, b, t}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(t.view(), "XYZ");

  // Fewer variables than fields: reading stops.
  int32_t only = 0;
  EXPECT_TRUE(read("    7    8", Format("(2I5)"), {only}));
  EXPECT_EQ(only, 7);
}

TEST(RecordFormatRead, StopsAtTheFirstBadField) {
  static const Format f("(3I5)");
  int32_t a = -1, b = -1, c = -1;
  EXPECT_FALSE(read("    1  abc    3", f, {a, b, c}));
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(c, -1);
}

TEST(RecordFormatRead, ProgrammingErrorsThrow) {
  int32_t i = 0;
  float x = 0.0f;
  EXPECT_THROW(read("  1", Format("(F3.0)"), {i}), std::invalid_argument);
  EXPECT_THROW(read("  1", Format("(I3)"), {x}), std::invalid_argument);
  EXPECT_THROW(read("  1", Format("('A',I3)"), {i}), std::invalid_argument);
  EXPECT_THROW(read("  1", Format("(F0.2)"), {x}), std::invalid_argument);
}

}  // namespace
}  // namespace dorvane::fmt
