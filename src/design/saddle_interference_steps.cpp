// Footprint fitting, pair search steps and kettle arrangements of the
// saddle interference check.
#include <algorithm>
#include <cmath>
#include <cstddef>

#include "design/saddle_interference.hpp"

namespace dorvane {

void FITIT(float LMIN, float LMAX, float& S1, float& S2, float STEP, bool& FIT) {
  FIT = false;
  const float width = S2 - S1;
  if (width > LMAX - LMIN) return;
  // Without finite limits and a forward step the search below could not
  // end; such a footprint does not fit.
  const bool finite = std::isfinite(LMIN) && std::isfinite(LMAX) && std::isfinite(S1) && std::isfinite(S2) &&
                      std::isfinite(width) && std::isfinite(STEP);
  if (!finite || !(STEP > 0.0f)) return;

  float s1 = S1;
  bool movedUp = false;
  for (int32_t n = 0; LMIN > s1; ++n) {
    const float next = s1 + STEP;
    if (n == kMaxFitSteps || next == s1) return;  // out of reach, or the step is lost in rounding
    s1 = next;
    movedUp = true;
  }

  float s2 = s1 + width;
  bool movedDown = false;
  for (int32_t n = 0; LMAX < s2; ++n) {
    const float next = s2 - STEP;
    if (n == kMaxFitSteps || next == s2) return;
    s2 = next;
    movedDown = true;
  }
  s1 = s2 - width;

  // Pushed from both ends: the steps cannot place it, so it goes to the
  // middle of the interval.
  if (movedUp && movedDown) {
    const float M = (LMIN + LMAX) * 0.5f;
    const float H = (s2 - s1) * 0.5f;
    s1 = M - H;
    s2 = M + H;
  }

  S1 = s1;
  S2 = s2;
  FIT = true;
}

void DIMITR(PairSearch& search, float ORIG1, Array1<float, 15>& SUPP, float STEP, int32_t nitmax) {
  if (search.ITER == 0) {
    search.SAVE1 = SUPP(1);
    // The left check already pushed the left saddle right: moving the pair
    // left would only bring it back, so the search starts with the moves to
    // the right.
    if (ORIG1 < SUPP(1)) search.ITER = nitmax / 2;
  }
  ++search.ITER;
  if (search.ITER == 1) {
    search.DS = -STEP;
    search.SIDE = "LEFT ";
  }
  if (search.ITER == nitmax / 2 + 1) {
    SUPP(1) = search.SAVE1;
    search.DS = STEP;
    search.SIDE = "RIGHT";
  }
  SUPP(1) = SUPP(1) + search.DS;
  if (search.ITER == nitmax) SUPP(1) = search.SAVE1;
}

void FCASE(int32_t ICASE, bool& LDIM1, bool& LDIM2, int32_t RBC) {
  LDIM1 = false;
  LDIM2 = false;
  switch (ICASE) {
    case 1:
      LDIM1 = true;
      LDIM2 = RBC == 0;
      break;
    case 3:
      LDIM1 = true;
      break;
    case 4:
      LDIM2 = true;
      break;
    default:
      break;
  }
}

void ZEROI(int32_t N, std::span<int32_t> list) {
  const std::size_t n = std::min(list.size(), static_cast<std::size_t>(std::max(N, 0)));
  std::fill_n(list.begin(), n, 0);
}

}  // namespace dorvane
