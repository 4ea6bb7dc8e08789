// Rounding onto grids, plate and tubesheet steps, and pipe outside diameters.
//
// Expected figures are exact 4-byte values unless a comment says otherwise:
// a millimetre figure is written as the 4-byte product the routine forms
// (whole inches times the 4-byte 25.4), which is how drawings in millimetres
// get their values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr int32_t kIn = 0;
constexpr int32_t kMm = 1;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Exact equality, with NaN equal to NaN.
::testing::AssertionResult same(float actual, float expected) {
  if ((std::isnan(actual) && std::isnan(expected)) || actual == expected) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "got " << ::testing::PrintToString(actual) << ", expected "
                                       << ::testing::PrintToString(expected);
}

using IncrementRoutine = void (*)(float&, float);

struct IncrementCase {
  const char* name;
  IncrementRoutine routine;
  float x;
  float inc;
  float expected;
};

TEST(RoundingTest, RoundsToIncrement) {
  const std::vector<IncrementCase> cases = {
      {"RND half goes up", RND, 2.5f, 1.0f, 3.0f},
      {"RND on a 1/16 grid stays", RND, 0.3125f, 0.0625f, 0.3125f},
      // 0.25 * (1/0.1f) is 2.99999996 in 8-byte reals; rounded to 4 bytes it
      // is 3, so the value goes to 3 * 0.1f, the 4-byte 0.3.
      {"RND sum rounded to 4 bytes", RND, 0.25f, 0.1f, 0.3f},
      {"RND negative truncates toward zero", RND, -1.7f, 1.0f, -1.0f},
      {"RNDD", RNDD, 0.99f, 0.5f, 0.5f},
      // 0.7f * (1/0.1f) is 6.9999998 in 8-byte reals and 7 in 4 bytes;
      // 7 * 0.1f is the 4-byte 0.7 again.
      {"RNDD quotient rounded to 4 bytes", RNDD, 0.7f, 0.1f, 0.7f},
      {"RNDU on the grid", RNDU, 3.0f, 1.0f, 3.0f},
      {"RNDU within tolerance", RNDU, 3.000005f, 1.0f, 3.0f},
      // 4-byte 3.00001 plus 4-byte 0.99999 is exactly 4 in 8-byte reals.
      {"RNDU beyond tolerance", RNDU, 3.00001f, 1.0f, 4.0f},
      {"RNDU 1/16 grid on it", RNDU, 0.3125f, 0.0625f, 0.3125f},
      {"RNDU 1/16 grid within tolerance", RNDU, 0.3125005f, 0.0625f, 0.3125f},
      {"RNDU 1/16 grid beyond tolerance", RNDU, 0.31251f, 0.0625f, 0.375f},
      {"RNDU negative truncates toward zero", RNDU, -0.5f, 1.0f, 0.0f},
      // On-grid values stay at any size: the quotient plus 0.99999 would
      // round up to the next whole number if the sum were a 4-byte real.
      {"RNDU 16 on 1/16 grid", RNDU, 16.0f, 0.0625f, 16.0f},
      {"RNDU 6000 on 5 grid", RNDU, 6000.0f, 5.0f, 6000.0f},
      {"RNDU 1000 on 1 grid", RNDU, 1000.0f, 1.0f, 1000.0f},
  };
  for (const IncrementCase& c : cases) {
    SCOPED_TRACE(c.name);
    float x = c.x;
    c.routine(x, c.inc);
    EXPECT_TRUE(same(x, c.expected));
  }
}

// The nearest step on both sides of zero: RND's result at 0 and above, its
// mirror below, where RND itself truncates toward zero.
TEST(RoundingTest, NearestStepOnBothSidesOfZero) {
  struct Case {
    float x, step, expected;
  };
  const Case cases[] = {
      {2.5f, 1.0f, 3.0f},
      {-2.5f, 1.0f, -3.0f},
      {-1.7f, 1.0f, -2.0f},
      {-1.3f, 1.0f, -1.0f},
      // (14 - 32) / 1.8 and (-40 - 32) / 1.8 in 4-byte reals: -10 C and
      // -40 C, where RND gives -9 and -39.
      {(14.0f - 32.0f) / 1.8f, 1.0f, -10.0f},
      {(-40.0f - 32.0f) / 1.8f, 1.0f, -40.0f},
      // (30 - 32) / 1.8 = -1.11 C: -1, where RND gives 0.
      {(30.0f - 32.0f) / 1.8f, 1.0f, -1.0f},
      // (393 - 32) / 1.8 = 200.56 C: 201, as RND gives.
      {(393.0f - 32.0f) / 1.8f, 1.0f, 201.0f},
      // Full vacuum, -14.2233 psi, to 0.01 psi: 1422 steps of the 4-byte 0.01.
      {-14.2233f, 0.01f, -(0.01f * 1422.0f)},
      {0.0f, 1.0f, 0.0f},
      {kNaN, 1.0f, kNaN},
      {-kInf, 1.0f, -kInf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_TRUE(same(nearestStep(c.x, c.step), c.expected));
    if (c.x >= 0.0f) {
      float rnd = c.x;
      RND(rnd, c.step);
      EXPECT_TRUE(same(nearestStep(c.x, c.step), rnd));
    }
  }
  // A value that rounds to nothing keeps its sign, which no field prints.
  EXPECT_TRUE(std::signbit(nearestStep(-0.4f, 1.0f)));
}

using WholeInchRoutine = void (*)(float&, int32_t, float&);

struct WholeInchCase {
  const char* name;
  WholeInchRoutine routine;
  float x;
  int32_t uc;
  float expected;
  float diff;
};

TEST(RoundingTest, RoundsLengthToWholeInch) {
  const std::vector<WholeInchCase> cases = {
      // DIFF is the 4-byte difference, exact here: 0.9 plus the 1.5e-6 by
      // which the 4-byte 37.9 (37.1) lies above (below) the decimal figure.
      {"RNDLD inches", RNDLD, 37.9f, kIn, 37.0f, 37.9f - 37.0f},
      {"RNDLU inches", RNDLU, 37.1f, kIn, 38.0f, 38.0f - 37.1f},
      {"RNDLU inches on the grid", RNDLU, 300.0f, kIn, 300.0f, 0.0f},
      // 500 mm is 19.69 in, up to 20 in; 20 * 25.4f rounds to 508 exactly.
      {"RNDLU millimetres", RNDLU, 500.0f, kMm, 508.0f, 8.0f},
      // 7620 mm is 300 in; the 4-byte 25.4 is low, so the quotient is
      // 300.0000045 and must not be pushed to 301 by a 4-byte sum.
      {"RNDLU millimetres on the grid", RNDLU, 7620.0f, kMm, 7620.0f, 0.0f},
      // 1000 mm is 39.37 in, down to 39 in.
      {"RNDLD millimetres", RNDLD, 1000.0f, kMm, 39.0f * 25.4f, 1000.0f - 39.0f * 25.4f},
      // 3 in in 4-byte millimetres is 76.2f; divided by 25.4f it is
      // 2.99999992 in 8-byte reals and 3 once rounded to 4 bytes.
      {"RNDLD millimetres on the grid", RNDLD, 3.0f * 25.4f, kMm, 3.0f * 25.4f, 0.0f},
      {"RNDLD negative truncates toward zero", RNDLD, -2.5f, kIn, -2.0f, -0.5f},
      {"RNDLD other units unchanged", RNDLD, 37.9f, 2, 37.9f, 0.0f},
      {"RNDLU other units unchanged", RNDLU, 37.1f, -1, 37.1f, 0.0f},
  };
  for (const WholeInchCase& c : cases) {
    SCOPED_TRACE(c.name);
    float x = c.x;
    float diff = -99.0f;
    c.routine(x, c.uc, diff);
    EXPECT_TRUE(same(x, c.expected));
    EXPECT_TRUE(same(diff, c.diff)) << "DIFF";
  }
}

struct ThicknessCase {
  float x;
  int32_t uc;
  float expected;
};

TEST(RoundingTest, MinimumShellPlateByDiameter) {
  const std::vector<ThicknessCase> cases = {
      {29.0f, kIn, 0.375f},     {29.5f, kIn, 0.4375f}, {39.0f, kIn, 0.4375f},
      {40.0f, kIn, 0.5f},
      // 1000 mm is 39.37 in: the top band, 1/2 in as 12.7 mm.
      {1000.0f, kMm, 12.7f},
      // 29 in in 4-byte millimetres divides back to exactly 29: lowest band.
      {29.0f * 25.4f, kMm, 9.525f}, {800.0f, kMm, 11.1125f},
  };
  for (const ThicknessCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "D " << c.x << " UC " << c.uc);
    float t = -1.0f;
    RNDMIN(t, c.x, c.uc);
    EXPECT_TRUE(same(t, c.expected));
  }
}

TEST(RoundingTest, StandardPlateThickness) {
  const std::vector<ThicknessCase> cases = {
      {0.3f, kIn, 0.3125f},     // 1/16 in steps below 5/8 in
      {0.625f, kIn, 0.625f},    // 1/8 in steps from 5/8 in
      {0.63f, kIn, 0.75f},
      {1.9f, kIn, 2.0f},
      {2.1f, kIn, 2.25f},       // 1/4 in steps from 2 in
      // RNDU leaves 0.3125005 at 0.3125, below the requirement: next step.
      {0.3125005f, kIn, 0.375f},
      {7.0f, kMm, 8.0f},        // thinnest metric plate
      {13.0f, kMm, 13.0f},
      {13.2f, kMm, 16.0f},
      {76.0f, kMm, 76.0f},      // thickest metric plate
      {77.0f, kMm, 80.0f},      // above the series: 5 mm steps
      // RNDU leaves 80.00004 at 80, below the requirement: next 5 mm.
      {80.00004f, kMm, 85.0f},
      {13.2f, 2, 16.0f},        // any units code but inches uses the metric series
  };
  for (const ThicknessCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "X " << c.x << " UC " << c.uc);
    float t = -1.0f;
    RNDBT(c.x, t, c.uc);
    EXPECT_TRUE(same(t, c.expected));
  }
}

// The cases run in this order on purpose: inches after millimetres must use
// the inch floor and step again.
TEST(RoundingTest, TubesheetThickness) {
  const std::vector<ThicknessCase> cases = {
      {1.5f, kIn, 2.0f},      // below the 2 in floor
      {2.0f, kIn, 2.0f},
      {2.01f, kIn, 2.125f},   // 1/8 in steps above
      {40.0f, kMm, 50.8f},    // below the 50.8 mm floor
      // 52 mm goes up to 17 steps of 3.175 mm; 17 * 3.175f is exactly the
      // 4-byte 53.975.
      {52.0f, kMm, 53.975f},
      {2.01f, kIn, 2.125f},
      {2.01f, 2, 2.125f},     // any units code but millimetres is inches
  };
  for (const ThicknessCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "X " << c.x << " UC " << c.uc);
    float x = c.x;
    RNDTS(x, c.uc);
    EXPECT_TRUE(same(x, c.expected));
  }
}

struct PipeCase {
  float size;
  int32_t uc;
  int32_t iodd;
  float od;
  int32_t ierr;
};

TEST(RoundingTest, PipeOutsideDiameter) {
  const std::vector<PipeCase> cases = {
      {1.0f, kIn, 0, 1.315f, kPipeSizeFound},
      {5.0f, kIn, 0, 5.563f, kPipeSizeFound},
      {12.0f, kIn, 1, 12.75f, kPipeSizeFound},  // table sizes whatever IODD
      {14.0f, kIn, 0, 14.0f, kPipeSizeFound},
      {24.0f, kIn, 0, 24.0f, kPipeSizeFound},
      {13.0f, kIn, 0, 0.0f, kPipeSizeNotFound},
      {26.0f, kIn, 0, 0.0f, kPipeSizeNotFound},
      {14.0f, kIn, 1, 0.0f, kPipeSizeNotFound},  // even sizes not offered with IODD
      {13.0f, kIn, 1, 14.0f, kPipeSizeFound},    // odd size takes the next even pipe
      {23.0f, kIn, 1, 24.0f, kPipeSizeFound},
      {25.0f, kIn, 1, 0.0f, kPipeSizeNotFound},
      {7.0f, kIn, 0, 0.0f, kPipeSizeNotFound},
      {7.0f, kIn, 1, 0.0f, kPipeSizeNotFound},
      {4.2f, kIn, 0, 0.0f, kPipeSizeNotFound},   // inch sizes must match exactly
      // 100 mm is 3.94 in, taken as 4 in: OD 4.5 in, as 4.5 * 25.4f
      // (114.29999542, one unit in the last place below the 4-byte 114.3).
      {100.0f, kMm, 0, 4.5f * 25.4f, kPipeSizeFound},
      // 38.1 mm is 1.5 in, rounded to the whole 2 in: OD 2.375 in.
      {38.1f, kMm, 0, 2.375f * 25.4f, kPipeSizeFound},
      {177.8f, kMm, 0, 0.0f, kPipeSizeNotFound},  // 7 in
      {355.6f, kMm, 0, 14.0f * 25.4f, kPipeSizeFound},
  };
  for (const PipeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "SIZE " << c.size << " UC " << c.uc << " IODD " << c.iodd);
    float od = -1.0f;
    int32_t ierr = -1;
    PIPEOD(od, c.size, c.uc, ierr, c.iodd);
    EXPECT_TRUE(same(od, c.od));
    EXPECT_EQ(ierr, c.ierr);
  }
}

// A value with no 32-bit integer truncation, or an increment that defines no
// grid, leaves the value as it was (converting it would be undefined, and on
// common hardware turns it into -2147483648 times the increment).
TEST(RoundingTest, UnroundableValuesPassThrough) {
  const IncrementRoutine routines[] = {RND, RNDU, RNDD};
  const float unroundable[] = {kNaN, kInf, -kInf, 3.0e9f, -3.0e9f, 1.0e30f};
  for (const IncrementRoutine routine : routines) {
    for (const float v : unroundable) {
      SCOPED_TRACE(::testing::Message() << "X " << v);
      float x = v;
      routine(x, 1.0f);
      EXPECT_TRUE(same(x, v));
    }
    for (const float inc : {0.0f, -0.0f, kNaN, kInf}) {
      SCOPED_TRACE(::testing::Message() << "INC " << inc);
      float x = 2.7f;
      routine(x, inc);
      EXPECT_TRUE(same(x, 2.7f));
    }
    // 3e9 on a 5 grid is a quotient of 6e8, well inside the integer range.
    float x = 3.0e9f;
    routine(x, 5.0f);
    EXPECT_TRUE(same(x, 3.0e9f));
  }

  // Both ends of the 32-bit range: -2^31 truncates, 2^31 does not.
  float low = -2147483648.0f;
  RNDD(low, 1.0f);
  EXPECT_TRUE(same(low, -2147483648.0f));
  float high = 2147483648.0f;
  RNDD(high, 1.0f);
  EXPECT_TRUE(same(high, 2147483648.0f));

  for (const WholeInchRoutine routine : {RNDLD, RNDLU}) {
    for (const int32_t uc : {kIn, kMm}) {
      for (const float v : {kNaN, kInf, -kInf, 1.0e12f}) {
        SCOPED_TRACE(::testing::Message() << "X " << v << " UC " << uc);
        float x = v;
        float diff = -99.0f;
        routine(x, uc, diff);
        EXPECT_TRUE(same(x, v));
        EXPECT_TRUE(same(diff, 0.0f)) << "DIFF";
      }
    }
  }
}

// Thickness and pipe routines on values that cannot be rounded: a NaN
// requirement gives a NaN thickness (nothing sensible can be chosen and the
// fault stays visible); infinite or huge ones keep their value where they
// would be rounded up, and the floors and tables still apply.
TEST(RoundingTest, UnroundableThicknessesAndSizes) {
  struct Case {
    const char* name;
    float x;
    int32_t uc;
    float minPlate;
    float plate;
    float tubesheet;
  };
  const std::vector<Case> cases = {
      {"NaN inches", kNaN, kIn, kNaN, kNaN, kNaN},
      {"NaN millimetres", kNaN, kMm, kNaN, kNaN, kNaN},
      {"+inf inches", kInf, kIn, 0.5f, kInf, kInf},
      {"+inf millimetres", kInf, kMm, 12.7f, kInf, kInf},
      {"-inf inches", -kInf, kIn, 0.375f, -kInf, 2.0f},
      {"-inf millimetres", -kInf, kMm, 9.525f, 8.0f, 50.8f},
      {"1e12 inches", 1.0e12f, kIn, 0.5f, 1.0e12f, 1.0e12f},
      {"1e12 millimetres", 1.0e12f, kMm, 12.7f, 1.0e12f, 1.0e12f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float t = -1.0f;
    RNDMIN(t, c.x, c.uc);
    EXPECT_TRUE(same(t, c.minPlate)) << "RNDMIN";
    t = -1.0f;
    RNDBT(c.x, t, c.uc);
    EXPECT_TRUE(same(t, c.plate)) << "RNDBT";
    float x = c.x;
    RNDTS(x, c.uc);
    EXPECT_TRUE(same(x, c.tubesheet)) << "RNDTS";
    float od = -1.0f;
    int32_t ierr = -1;
    PIPEOD(od, c.x, c.uc, ierr, 0);
    EXPECT_TRUE(same(od, 0.0f)) << "PIPEOD";
    EXPECT_EQ(ierr, kPipeSizeNotFound);
  }
}

}  // namespace
}  // namespace dorvane
