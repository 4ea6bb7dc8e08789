// Syntax of the card-image input deck.
//
// A deck line holds one card: a three-digit card number in columns 1 to 3,
// then the card's items, each preceded by one delimiter (",", ";" or "/").
// Only columns 4 to 72 are counted and cut into text fields; free-form
// numeric cards are read from the whole line. Every routine here works on
// the characters it is given and nothing beyond them, whatever bytes a line
// holds.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/fixed_text.hpp"
#include "host/record_format.hpp"

namespace dorvane::deck {

// The card that ends the deck, and the number of lines searched for it.
inline constexpr int32_t kEndCard = 299;
inline constexpr int32_t kMaxDeckLines = 99;

// Columns 4 to 72 of a line followed by blanks; position p is column p + 3.
inline constexpr std::size_t kCountZone = 69;
using CardText = Text<80>;

// Number of items card `card` must carry; 0 for every other number.
int32_t NITEM(int32_t card);

// Cards accepted with any number of delimiters: 225, 227, 228 and the text
// cards 230 to 250.
bool countExempt(int32_t card);

// Reads the card number from columns 1 to 3 in the layout I3 (blanks are
// ignored, a blank field is 0). False when the field is not an integer.
bool readCardNumber(std::string_view line, int32_t& ICARD);

// CTEXT of a line: its columns 4 to 72.
CardText cardText(std::string_view line);

// The delimiters of the counting zone of one line.
struct ItemCount {
  int32_t NFOUND = 0;
  // 1-based positions in CTEXT of the first five delimiters; 0 where the
  // line has fewer.
  std::array<int32_t, 5> delimiter{};
  // Last position of the text of a split card: the character before the
  // last pair of blanks in the zone, or 69 when there is no such pair.
  int32_t textEnd = static_cast<int32_t>(kCountZone);
};
ItemCount countItems(const CardText& CTEXT);

// Field k (1..items) of a split text card with `items` items. Field k ends
// before the (k+1)-th delimiter, the last field at the text end; the first
// field starts after column 4 whatever character stands there. A span of no
// characters gives an empty field.
std::string_view splitField(const CardText& CTEXT, const ItemCount& count, int32_t k, int32_t items);

// Reads the free-form values of a numeric card into the cells in order; the
// first cell takes the card number itself. Values are separated by a comma
// and/or blanks (tabs count as blanks); ",," or ", ," is an empty value and
// "r*" r empty values, which leave their cells as they are; "r*v" is r
// copies of v; "/" ends the values; a line that ends early leaves the
// remaining cells as they are; values beyond the last cell are ignored.
// Reals take an optional exponent with E, D or Q; integers take neither a
// point nor an exponent; texts end at a blank, comma or "/" or stand between
// apostrophes or double quotes (a doubled quote inside is one quote).
// Returns false at the first value its cell cannot take, with that value as
// written in `badValue`; cells before it keep what they received.
bool readFreeForm(std::string_view line, std::initializer_list<fmt::Target> cells, std::string& badValue);

}  // namespace dorvane::deck
