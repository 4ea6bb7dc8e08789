// Rounding of computed values onto the grids that drawings and standards use,
// and the outside diameter of a nominal pipe size.
//
// All values are 4-byte reals: the exact place where an intermediate value is
// rounded to `float` decides which side of a grid line a value lands on, so
// the routines keep it. `UC` is the run's units code: lengths are inches when
// it is 0 and millimetres when it is 1.
//
// Rounding goes through truncation to a 32-bit integer, toward zero. A value
// that cannot be truncated to one (NaN, infinite, or outside the 32-bit range)
// is left as it was, and so is any value rounded with an increment of zero,
// NaN or infinity: such an increment defines no grid.
#pragma once

#include <cstdint>

namespace dorvane {

// How near a length, diameter or pressure may come to a bound from the
// wrong side and still meet it: a value equal to its bound after a units
// conversion (or given in the other unit system) is accepted.
inline constexpr double kBoundTolerance = 1e-5;

// The smallest baffle spacing in general use, 2 in (50.8 mm in a metric
// run): closer baffles cannot be assembled on the tubes, however small the
// shell. The deck checks hold given spacings and counts to it, and no
// finished baffle layout goes below it.
constexpr float smallestBaffleSpacing(int32_t UC) { return UC == 1 ? 50.8f : 2.0f; }

// Result codes of PIPEOD.
inline constexpr int32_t kPipeSizeFound = 0;
inline constexpr int32_t kPipeSizeNotFound = 1;

// X := INC * INT(X/INC + 0.5): to the nearest multiple of INC, halves away
// from zero for positive values; negative values truncate toward zero.
void RND(float& X, float INC);

// To the nearest multiple of STEP, halves away from zero, on both sides of
// zero: RND of the magnitude, with the sign put back. Equal to RND for 0 and
// above; below 0, where RND truncates toward zero, -9.5 gives -10, not -9.
float nearestStep(float x, float step);

// X := INC * INT(X/INC + 0.99999): up to a multiple of INC. A quotient within
// about 0.00001 above a whole number stays at that whole number, and a value
// already on the grid stays where it is at any size.
void RNDU(float& X, float INC);

// X := INC * INT(X/INC): down (toward zero) to a multiple of INC.
void RNDD(float& X, float INC);

// Length X (run units) down to a whole inch; DIFF := old X - new X.
// Any units code other than inches or millimetres leaves X as it is.
void RNDLD(float& X, int32_t UC, float& DIFF);

// Length X (run units) up to a whole inch; DIFF := new X - old X.
// Any units code other than inches or millimetres leaves X as it is.
void RNDLU(float& X, int32_t UC, float& DIFF);

// T (run units) := minimum shell plate thickness for a diameter D (run units).
// A NaN diameter gives a NaN thickness.
void RNDMIN(float& T, float D, int32_t UC);

// T (run units) := the standard plate thickness not below the required
// thickness X (run units). Millimetre runs (any UC other than 0) use the
// metric plate series; inch runs use 1/16, 1/8 and 1/4 inch steps.
void RNDBT(float X, float& T, int32_t UC);

// X (run units) := the tubesheet thickness for a required thickness X:
// at least 2 in (50.8 mm), in steps of 1/8 in (3.175 mm).
void RNDTS(float& X, int32_t UC);

// OD (run units) := outside diameter of nominal pipe size SIZE (run units).
// With IODD not 0 the odd sizes 13..23 take the pipe of the next even size,
// and the even sizes 14..24 are not available. IERR := kPipeSizeFound, or
// kPipeSizeNotFound with OD = 0.
void PIPEOD(float& OD, float SIZE, int32_t UC, int32_t& IERR, int32_t IODD);

// Outside diameter, inches, of the neck of a nozzle of nominal size `size`
// (inches in every run): the pipe of that size. A size without a standard
// pipe (10.02, 26, 30 in) is its own outside diameter, as the nozzle
// positions take it.
float nozzlePipeOutsideDiameter(float size);

}  // namespace dorvane
