// Building blocks shared by the sections of the dimension summary: section
// headings, dimension texts and the value fields that carry them.
//
// A value line is a caption literal of 44 characters followed by a value
// field of one-character items (21 on most lines): IPOS blanks, the
// dimension text, the four cells of the unit suffix DIMUNT. A text of 1 to 6
// characters thus ends in the field's seventh cell; a longer one follows a
// single blank.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/fixed_text.hpp"
#include "host/state.hpp"
#include "report/dimension_text.hpp"

namespace dorvane {

// Unit suffix of the summary's values (DIMUNT).
using DimensionUnit = Text<4>;

// DIMUNT for lengths: four blanks in an inch run, "  MM" in a metric run.
inline DimensionUnit lengthUnitSuffix(int32_t UC) { return UC == 1 ? DimensionUnit("  MM") : DimensionUnit(); }

// A short text ends in cell IEND + 1 of its value field.
inline constexpr int32_t kDimensionTextEnd = 6;

// One dimension as text (DIMXXX over 20 cells, IEND 6).
struct DimensionText {
  DimensionCells DIMTXT;
  int32_t L = 0;     // characters of the text
  int32_t IPOS = 0;  // blanks ahead of it in the value field

  // The characters of the text (never more than its cells).
  std::string_view text() const {
    return DIMTXT.view().substr(0, static_cast<std::size_t>(std::clamp(L, 0, kDimensionCells)));
  }
};

// X in style IFMT: kFeetInchStyle, or kDecimalStyle. The summary passes UC as
// the style of lengths, so inch runs print feet-inch-sixteenths.
DimensionText dimensionText(float X, int32_t IFMT);

// The items of a value field: IPOS blanks, the text, DIMUNT, then `after`
// (the "BOTTOM" of a kettle projection line); a list longer than the field's
// W items is cut.
template <std::size_t W>
Text<W> valueField(const DimensionText& t, const DimensionUnit& DIMUNT, std::string_view after = {}) {
  std::string items(static_cast<std::size_t>(std::max(t.IPOS, 0)), ' ');
  items += t.text();
  items += DIMUNT.view();
  items += after;
  return Text<W>(items);
}

// The four lines that open a section: an empty line, a rule, the title, an
// empty line.
void writeSectionHeading(HOSTIO& io, std::string_view title);

}  // namespace dorvane
