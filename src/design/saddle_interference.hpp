// The building blocks of the saddle interference check (DIMCHK, declared in
// design.hpp): fitting one saddle footprint into a free interval, one step
// of the search that moves the saddle pair, and the kettle arrangements.
#pragma once

#include <cstdint>
#include <span>

#include "host/arrays.hpp"
#include "host/fixed_text.hpp"

namespace dorvane {

// Steps of one pair search: five to the left of the start, five to the
// right, and the eleventh back at the start.
inline constexpr int32_t NITMAX = 11;

// Most whole steps FITIT moves a footprint in either direction. A footprint
// that would need more (hundreds of metres away) cannot be placed and is
// reported as not fitting.
inline constexpr int32_t kMaxFitSteps = 100000;

// Fits the footprint [S1, S2] into [LMIN, LMAX] by whole steps of STEP: up
// until it starts at or after LMIN, then down until it ends at or before
// LMAX; a footprint that had to go both ways is centred in the interval.
// FIT is false, and S1 and S2 unchanged, when the footprint is wider than
// the interval, when a value is not finite or STEP not positive, or when it
// would take more than kMaxFitSteps steps.
void FITIT(float LMIN, float LMAX, float& S1, float& S2, float STEP, bool& FIT);

// One pair search: the step count ITER, the step word shown in the debug
// lines ("START", "LEFT ", "RIGHT"), the left saddle position at the first
// step and the move of each step.
struct PairSearch {
  int32_t ITER = 0;
  Text<5> SIDE = "START";
  float SAVE1 = 0.0f;
  float DS = 0.0f;
};

// One step of the pair search: moves the left saddle SUPP(1), and with it
// the pair, STEP to the left on steps 1 to NITMAX/2, back to the start and
// STEP to the right on steps NITMAX/2 + 1 to NITMAX - 1, and back to the
// start on step NITMAX. A search whose left saddle already stands right of
// ORIG1 (pushed clear of the left nozzle) starts with the moves to the right.
void DIMITR(PairSearch& search, float ORIG1, Array1<float, 15>& SUPP, float STEP, int32_t nitmax);

// Flags of kettle arrangement ICASE: LDIM1 the left saddle stands before
// the first weld of the cone (else after it), LDIM2 the right saddle after
// the second weld (else before it). Case 1: left before, right after for a
// fixed bundle (RBC 0) and before for a removable one; case 3: left before,
// right before; case 4: left after, right after; any other case (2): left
// after, right before - both between the welds.
void FCASE(int32_t ICASE, bool& LDIM1, bool& LDIM2, int32_t RBC);

// Sets the first N elements of the list to 0 (never beyond its end).
void ZEROI(int32_t N, std::span<int32_t> list);

}  // namespace dorvane
