// The checks of the deck's values, once every card is read and the defaults
// of the absent cards are applied: values that no real exchanger can have
// end the run before any routine works with them.
#pragma once

#include <cstdint>
#include <string>

#include "host/record_format.hpp"
#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane::deck {

// Checks the final values of the cards read: first the units code, on which
// every other bound depends, then each item in card order. The first value
// that fails writes its error block and host message, sets ISEV 5 and
// returns false; the cells are left as they are.
bool checkValues(State& s, const RunValues& rv, int32_t& ISEV);

// A value of the deck as the error text shows it.
using fmt::valueText;

}  // namespace dorvane::deck
