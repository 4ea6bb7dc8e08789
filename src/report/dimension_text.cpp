#include "report/dimension_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>

#include "host/record_format.hpp"

namespace dorvane {
namespace {

constexpr char kInchMark = '"';

// The decimal style writes values of this magnitude and below in fixed
// point; beyond it the fixed form would grow without bound.
constexpr float kFixedPointLimit = 1.0E6f;

// Truncation toward zero of a value the caller knows to lie well inside the
// 32-bit range; NaN gives 0 and anything beyond the range its nearest end,
// so that no conversion is ever undefined.
int32_t truncateTowardZero(float v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0f) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// The cells of STR from cell P (1-based) on; none once P is past its end.
std::span<char> cellsFrom(std::span<char> STR, int32_t P) {
  if (P < 1 || static_cast<std::size_t>(P) > STR.size()) return {};
  return STR.subspan(static_cast<std::size_t>(P - 1));
}

// Stores one character into cell P when the text has such a cell.
void putCell(std::span<char> STR, int32_t P, char c) {
  if (P >= 1 && static_cast<std::size_t>(P) <= STR.size()) STR[static_cast<std::size_t>(P - 1)] = c;
}

}  // namespace

void ZEROC(int32_t N, std::span<char> STR) {
  if (N <= 0) return;
  const std::size_t n = std::min(static_cast<std::size_t>(N), STR.size());
  std::fill_n(STR.begin(), n, ' ');
}

void FCHNG(float& FR, int32_t& NUM, int32_t& DEN) {
  FR = FR * 16.0f;
  const int32_t n = truncateTowardZero(FR);
  // Even sixteenths read as the reduced fraction a rule is marked in.
  switch (n) {
    case 2: NUM = 1; DEN = 8; break;
    case 4: NUM = 1; DEN = 4; break;
    case 6: NUM = 3; DEN = 8; break;
    case 8: NUM = 1; DEN = 2; break;
    case 10: NUM = 5; DEN = 8; break;
    case 12: NUM = 3; DEN = 4; break;
    case 14: NUM = 7; DEN = 8; break;
    default: NUM = n; DEN = 16; break;
  }
}

void R2CHAR(std::span<char> STR, float X, int32_t N, int32_t& L) {
  const std::size_t room = N > 0 ? std::min(static_cast<std::size_t>(N), STR.size()) : 0;
  ZEROC(static_cast<int32_t>(room), STR);

  // The number in a work text of 20 columns, and K, its last column that
  // belongs to the text.
  std::string work;
  std::size_t K = 0;
  if (X >= -kFixedPointLimit && X <= kFixedPointLimit) {
    work = fmt::renderF(X, 20, 5);
    // Zeros that end the decimals go, and the point with them when no
    // decimal is left; zeros before the point stay.
    const std::size_t last = work.find_last_not_of("0 ");
    K = last == std::string::npos ? 0 : last + 1;
    if (K > 0 && work[K - 1] == '.') --K;
  } else {
    // Large magnitudes and values that are not numbers: the general form,
    // zeros kept.
    work = fmt::renderG(X, 10, 4);
    K = work.size();
  }

  L = 0;
  for (std::size_t col = 0; col < K; ++col) {
    if (work[col] == ' ') continue;
    ++L;
    if (static_cast<std::size_t>(L) <= room) STR[static_cast<std::size_t>(L - 1)] = work[col];
  }
  if (L == 0) {
    if (room >= 1) STR[0] = '0';
    L = 1;
  }
}

void I2CHAR(std::span<char> STR, int32_t I, int32_t N, int32_t& L) {
  R2CHAR(STR, static_cast<float>(I), N, L);
}

void POUTB(DimensionCells& STR, int32_t& L, float X) {
  const std::span<char> cells(STR.data(), STR.size());
  constexpr int32_t kCells = kDimensionCells;
  ZEROC(kCells, cells);

  // Outside the range of the feet-inch form: a negative length reads as the
  // inch mark alone, as every negative length does below; a huge one, or one
  // that is not a number, as its general number and the inch mark.
  if (X <= -kFeetInchLimit) {
    STR[0] = kInchMark;
    L = 1;
    return;
  }
  if (!(X < kFeetInchLimit)) {
    int32_t n = 0;
    R2CHAR(cells, X, kCells - 1, n);
    L = std::min(n, kCells - 1) + 1;
    putCell(cells, L, kInchMark);
    return;
  }

  // Whole feet, whole inches and the fraction, each truncated toward zero,
  // so all three take the sign of X. Every intermediate is a 4-byte real.
  const int32_t F = truncateTowardZero(X / 12.0f);
  const float R = static_cast<float>(static_cast<double>(X) - 12.0 * static_cast<double>(F));
  const int32_t I = truncateTowardZero(R);
  float FR = R - static_cast<float>(I);

  int32_t NUM = 0;
  int32_t DEN = 0;
  if (FR != 0.0f) FCHNG(FR, NUM, DEN);
  const bool fraction = NUM > 0 && DEN > 0;

  int32_t P = 1;
  int32_t n = 0;
  if (F > 0) {
    I2CHAR(cellsFrom(cells, P), F, kCells + 1 - P, n);
    P += n;
    putCell(cells, P++, '\'');
    putCell(cells, P++, '-');
  }
  if (F > 0 || I > 0) {
    I2CHAR(cellsFrom(cells, P), I, kCells + 1 - P, n);
    P += n;
    // The blank before a fraction; without one, the inch mark takes its cell.
    putCell(cells, P, ' ');
    if (fraction) ++P;
  }
  if (fraction) {
    I2CHAR(cellsFrom(cells, P), NUM, kCells + 1 - P, n);
    P += n;
    putCell(cells, P++, '/');
    I2CHAR(cellsFrom(cells, P), DEN, kCells + 1 - P, n);
    P += n;
  }
  putCell(cells, P, kInchMark);
  L = std::min(P, kCells);
}

void DIMXXX(DimensionCells& STR, int32_t N, float X, int32_t IFMT, int32_t& L, int32_t& IPOS, int32_t IEND) {
  if (IFMT == kFeetInchStyle) {
    POUTB(STR, L, X);
  } else if (IFMT == kDecimalStyle) {
    R2CHAR(std::span<char>(STR.data(), STR.size()), X, N, L);
  }
  IPOS = IEND - L + 1;
  if (IPOS <= 0) IPOS = 1;
}

}  // namespace dorvane
