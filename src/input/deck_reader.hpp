// The reading of the card deck, without the completion that PUTIN runs
// after it.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane::deck {

// The three passes over the deck of memory file 5 (end of deck, item
// counts, cards) and the defaults of the absent cards. Returns false when a
// miscounted card, a line with more than blanks past the 512 columns of the
// line buffer or a value the reader cannot take stopped the reading (ISEV
// 5, no default applied); true once the defaults are applied, even when a
// missing card 203 or 204 set ISEV 5.
bool readDeck(State& s, RunValues& rv, int32_t& ISEV);

// The error block and host message 15035 of a value the reader cannot take
// (or a count beyond its table): the card number field and what is wrong,
// for the report line and for the message; bytes that are not printable
// show as "?".
void reportInvalidValue(HOSTIO& io, std::string_view cardField, std::string_view reportText,
                        std::string_view messageText);

// The error block and host message 15036 of a units code other than 0 and 1.
void reportInvalidUnitsCode(HOSTIO& io, std::string_view code);

}  // namespace dorvane::deck
