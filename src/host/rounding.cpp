// Rounding onto drawing and standard grids, plate and tubesheet thickness
// steps, and nominal pipe outside diameters.
#include "host/rounding.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace dorvane {
namespace {

constexpr int32_t kInches = 0;
constexpr int32_t kMillimetres = 1;

// Both constants are the 4-byte reals nearest the decimal figures; the grid
// decisions below depend on those exact values.
constexpr float kMmPerInch = 25.4f;
// Added before truncation to round up while leaving a quotient that is within
// about 1e-5 above a whole number (round-off of a value on the grid) in place.
constexpr float kNearlyOne = 0.99999f;

// Truncates toward zero to a 32-bit integer. A value that has no such
// integer (NaN, infinite, out of range) gives nothing: converting it would be
// undefined, and the callers then leave their value as it was.
std::optional<int32_t> truncateToInt32(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return std::nullopt;
  return static_cast<int32_t>(v);
}

// As `truncateToInt32`, after first rounding v to a 4-byte real.
std::optional<int32_t> truncateAsFloat(double v) {
  // Far outside the integer range, and NaN or infinite: decided without the
  // conversion to float, which would itself be undefined beyond float range.
  if (!(std::fabs(v) < 4294967296.0)) return std::nullopt;
  return truncateToInt32(static_cast<float>(v));
}

// An increment of zero, NaN or infinity defines no grid.
bool definesGrid(float inc) { return std::isfinite(inc) && inc != 0.0f; }

// X / INC, with the reciprocal and the product in 8-byte reals.
double quotient(float x, float inc) {
  return static_cast<double>(x) * (1.0 / static_cast<double>(inc));
}

// Up to the step with RNDU; RNDU's tolerance may leave the result just below
// x, and a thickness must never come out below what is required.
float roundUpNotBelow(float x, float step) {
  float t = x;
  RNDU(t, step);
  if (t < x) t += step;
  return t;
}

// Metric standard plate thicknesses, mm, ascending.
constexpr std::array<float, 18> PLTMM = {8.0f,  10.0f, 13.0f, 16.0f, 19.0f, 22.0f, 25.0f, 28.0f, 31.0f,
                                         35.0f, 38.0f, 41.0f, 44.0f, 47.0f, 50.0f, 60.0f, 70.0f, 76.0f};
// Above the series, metric plate goes in 5 mm steps.
constexpr float kMetricPlateStepMm = 5.0f;

struct PipeSize {
  float nominal;  // inches
  float od;       // inches
};

// Nominal sizes up to 12 in whose outside diameter differs from the size.
constexpr std::array<PipeSize, 13> kPipeSizes = {{
    {1.0f, 1.315f},
    {1.25f, 1.66f},
    {1.5f, 1.9f},
    {2.0f, 2.375f},
    {2.5f, 2.875f},
    {3.0f, 3.5f},
    {3.5f, 4.0f},
    {4.0f, 4.5f},
    {5.0f, 5.563f},
    {6.0f, 6.625f},
    {8.0f, 8.625f},
    {10.0f, 10.75f},
    {12.0f, 12.75f},
}};

// From 14 in on the outside diameter equals the nominal size; the even sizes
// 14..24 in are covered.
constexpr float kFirstLargePipe = 14.0f;
constexpr float kLastLargePipe = 24.0f;

}  // namespace

void RND(float& X, float INC) {
  if (!definesGrid(INC)) return;
  // The sum is rounded to a 4-byte real before truncation, so that a value
  // which misses a half only by the round-off of a 4-byte increment (0.25 on
  // a 0.1 grid) still goes up.
  const auto n = truncateAsFloat(quotient(X, INC) + 0.5);
  if (!n) return;
  X = INC * static_cast<float>(*n);
}

float nearestStep(float x, float step) {
  float magnitude = std::fabs(x);
  RND(magnitude, step);
  return std::copysign(magnitude, x);
}

void RNDU(float& X, float INC) {
  if (!definesGrid(INC)) return;
  // Sum truncated in 8-byte reals: a 4-byte sum would round a large on-grid
  // quotient plus 0.99999 up to the next whole number.
  const auto n = truncateToInt32(quotient(X, INC) + static_cast<double>(kNearlyOne));
  if (!n) return;
  X = INC * static_cast<float>(*n);
}

void RNDD(float& X, float INC) {
  if (!definesGrid(INC)) return;
  // The quotient is rounded to a 4-byte real before truncation, so that a
  // value on the grid of a 4-byte increment (0.7 on a 0.1 grid) stays there.
  const auto n = truncateAsFloat(quotient(X, INC));
  if (!n) return;
  X = INC * static_cast<float>(*n);
}

void RNDLD(float& X, int32_t UC, float& DIFF) {
  std::optional<float> lowered;
  if (UC == kInches) {
    if (const auto n = truncateToInt32(X)) lowered = static_cast<float>(*n);
  } else if (UC == kMillimetres) {
    // The quotient is rounded to a 4-byte real first, so that a length that
    // is a whole number of inches in 4-byte millimetres counts as that number.
    if (const auto n = truncateAsFloat(static_cast<double>(X) / static_cast<double>(kMmPerInch))) {
      lowered = static_cast<float>(*n) * kMmPerInch;
    }
  }
  DIFF = 0.0f;
  if (lowered) {
    DIFF = X - *lowered;
    X = *lowered;
  }
}

void RNDLU(float& X, int32_t UC, float& DIFF) {
  // Sum (and quotient) in 8-byte reals, truncated as they stand, so that a
  // length already on a whole inch stays there at any size.
  const double nearlyOne = static_cast<double>(kNearlyOne);
  std::optional<float> raised;
  if (UC == kInches) {
    if (const auto n = truncateToInt32(static_cast<double>(X) + nearlyOne)) raised = static_cast<float>(*n);
  } else if (UC == kMillimetres) {
    if (const auto n = truncateToInt32(static_cast<double>(X) / static_cast<double>(kMmPerInch) + nearlyOne)) {
      raised = static_cast<float>(*n) * kMmPerInch;
    }
  }
  DIFF = 0.0f;
  if (raised) {
    DIFF = *raised - X;
    X = *raised;
  }
}

void RNDMIN(float& T, float D, int32_t UC) {
  // Minimum shell plate by diameter band; the bands are set in inches.
  const bool metric = UC == kMillimetres;
  const float dIn = metric ? D / kMmPerInch : D;
  if (std::isnan(dIn)) {
    T = dIn;
  } else if (dIn <= 29.0f) {
    T = metric ? 9.525f : 0.375f;
  } else if (dIn <= 39.0f) {
    T = metric ? 11.1125f : 0.4375f;
  } else {
    T = metric ? 12.7f : 0.5f;
  }
}

void RNDBT(float X, float& T, int32_t UC) {
  if (UC == kInches) {
    // Plate is stocked in 1/16 in steps below 5/8 in, 1/8 in below 2 in,
    // and 1/4 in above.
    const float step = X < 0.625f ? 0.0625f : X < 2.0f ? 0.125f : 0.25f;
    T = roundUpNotBelow(X, step);
    return;
  }
  if (X > PLTMM.back()) {
    T = roundUpNotBelow(X, kMetricPlateStepMm);
    return;
  }
  for (const float plate : PLTMM) {
    if (plate >= X) {
      T = plate;
      return;
    }
  }
  T = X;  // only NaN gets here: no plate can be chosen for it
}

void RNDTS(float& X, int32_t UC) {
  const bool metric = UC == kMillimetres;
  const float minimum = metric ? 50.8f : 2.0f;
  const float step = metric ? 3.175f : 0.125f;
  X = X <= minimum ? minimum : roundUpNotBelow(X, step);
}

void PIPEOD(float& OD, float SIZE, int32_t UC, int32_t& IERR, int32_t IODD) {
  OD = 0.0f;
  float sizeIn = SIZE;
  if (UC == kMillimetres) {
    // A metric size always names a whole number of inches.
    sizeIn = SIZE / kMmPerInch;
    RND(sizeIn, 1.0f);
  }

  IERR = kPipeSizeFound;
  for (const PipeSize& p : kPipeSizes) {
    if (sizeIn == p.nominal) OD = p.od;
  }
  for (float even = kFirstLargePipe; even <= kLastLargePipe; even += 2.0f) {
    // With IODD set, an odd size takes the pipe of the next even size.
    const float asked = IODD == 0 ? even : even - 1.0f;
    if (sizeIn == asked) OD = even;
  }
  if (OD == 0.0f) IERR = kPipeSizeNotFound;

  if (UC == kMillimetres) OD *= kMmPerInch;
}

float nozzlePipeOutsideDiameter(float size) {
  float OD = 0.0f;
  int32_t IERR = kPipeSizeNotFound;
  PIPEOD(OD, size, 0, IERR, 0);
  return IERR == kPipeSizeFound ? OD : size;
}

}  // namespace dorvane
