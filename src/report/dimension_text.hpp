// Dimension texts: one length or diameter as the short text the dimension
// summary prints in its value fields.
//
// Two styles: feet, inches and sixteenths (5'-3 1/2" - lengths of an inch
// run) and a trimmed decimal number (24.375 - lengths of a metric run and
// diameters of both). Texts are held in one-character cells; no routine
// writes a cell beyond the ones it is given, whatever the value.
#pragma once

#include <cstdint>
#include <span>

#include "host/fixed_text.hpp"

namespace dorvane {

// Text styles (IFMT).
inline constexpr int32_t kFeetInchStyle = 0;
inline constexpr int32_t kDecimalStyle = 1;

// Cells of a dimension text (DIMTXT).
inline constexpr int32_t kDimensionCells = 20;
using DimensionCells = Text<kDimensionCells>;

// Feet-inch-sixteenths texts are defined for lengths below this many inches
// (a million feet); a longer length, or one that is not a number, is written
// as its general number followed by the inch mark.
inline constexpr float kFeetInchLimit = 12.0E6f;

// Blanks cells 1..N of STR (none when N <= 0, never beyond STR).
void ZEROC(int32_t N, std::span<char> STR);

// FR, a fraction of an inch (|FR| < 1), becomes FR * 16; NUM/DEN the
// truncated sixteenths, reduced to eighths, quarters or a half where even
// (0.99 gives 15/16, 0.5 gives 1/2, 0 gives 0/16).
void FCHNG(float& FR, int32_t& NUM, int32_t& DEN);

// X as a decimal number rounded to 5 decimals without trailing zeros or a
// trailing point ("24", "24.375", "-2.5", "0"); beyond +-1.0E6, or NaN, the
// general-number form G10.4 ("0.1500E+07"). The first min(N, STR.size())
// cells are blanked and filled; L counts every character of the text, also
// those that found no cell.
void R2CHAR(std::span<char> STR, float X, int32_t N, int32_t& L);

// I as R2CHAR writes it, after conversion to a 4-byte real.
void I2CHAR(std::span<char> STR, int32_t I, int32_t N, int32_t& L);

// X (inches) as feet, inches and sixteenths, truncated to the sixteenth and
// ended by the inch mark: 5'-3 1/2", 12'-0", 3", 1/16". Zero, negative
// lengths and lengths below 1/16 are the inch mark alone. L <= 20 is the
// number of cells used; a text that would need more is cut.
void POUTB(DimensionCells& STR, int32_t& L, float X);

// The text of X in style IFMT (kFeetInchStyle or kDecimalStyle; any other
// style leaves STR and L as they are) and IPOS, the blanks that right-align
// it: IEND - L + 1, at least 1. N is the cells of STR the decimal style may
// fill (at most 20).
void DIMXXX(DimensionCells& STR, int32_t N, float X, int32_t IFMT, int32_t& L, int32_t& IPOS, int32_t IEND);

}  // namespace dorvane
