// The cards of the input deck: the cells each card fills, and the defaults
// of the cards a deck leaves out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/run_values.hpp"
#include "host/state.hpp"
#include "input/deck_syntax.hpp"

namespace dorvane::deck {

// Most extra shell nozzles a unit can have: the nozzle table has 20 rows and
// the extra nozzles start at row 7.
inline constexpr int32_t kMaxExtraNozzles = 14;

// Codes that cards carry for a cell derived from them. They hold for one
// reading of the deck, so a code left empty on a card given twice keeps the
// earlier card's code.
struct CardCodes {
  int32_t IRADS = 0, IRADC = 0;    // radiography of shell and channel: 1 RT-1, 2 RT-2, else RT-3
  int32_t IPWHS = 0, IPWHC = 0;    // post-weld heat treatment of shell and channel: 1 yes
  int32_t IBCUT = 0;               // baffle cut: 1 vertical
};

// Why a card could not be taken.
enum class CardFault {
  None,
  InvalidValue,  // a value its cell cannot take
};

struct CardProblem {
  CardFault fault = CardFault::None;
  std::string reportText;   // what is wrong, for the report line (as written, or upper case)
  std::string messageText;  // the same for the host message
};

// The line of one card with what the item count found on it.
struct CardLine {
  int32_t card = 0;
  std::string_view line;  // the whole line as read
  CardText CTEXT;
  ItemCount count;
};

// Reads one card 201 to 250 into its cells and marks it as given.
CardProblem readCard(State& s, RunValues& rv, CardCodes& codes, const CardLine& card);

// Applies the defaults of every card not given, in their fixed order; a
// missing card 203 or 204 writes its error block and message and sets ISEV 5.
void applyDefaults(State& s, RunValues& rv, int32_t& ISEV);

}  // namespace dorvane::deck
