// The reading of the card deck, without the completion that PUTIN runs
// after it.
#pragma once

#include <cstdint>

#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane::deck {

// The three passes over the deck of memory file 5 (end of deck, item
// counts, cards) and the defaults of the absent cards. Returns false when a
// miscounted card or a value the reader cannot take stopped the reading
// (ISEV 5, no default applied); true once the defaults are applied, even
// when a missing card 203 or 204 set ISEV 5.
bool readDeck(State& s, RunValues& rv, int32_t& ISEV);

}  // namespace dorvane::deck
