#pragma once

#include <cstdint>

#include "host/state.hpp"

namespace dorvane {

// Hands the results of the run to the host: sets the run status, writes
// every produced word of the result block as a keyed property of the unit
// and fills the support object of the exchanger assembly.
void EXPRES(State& s, int32_t* network, int32_t* unit, int32_t ISEV);

// Before the export of a run that finished: every value the export would
// hand the host (unit properties, support values) must be a finite number.
// The first that is not (an infinity or NaN, from a deck value beyond what
// the calculation can carry) ends the run with message 15058 naming its
// property, before anything is written; the export then writes what a run
// stopped by a fatal error hands over. A run already stopped is left as it is.
void RESCHK(State& s, int32_t* unit, int32_t& ISEV);

// Writes one real property unless the unit is null or the value was never
// produced (not greater than the not-set value; NaN included) or is not a
// finite number.
int32_t SETDBL(automation::ObjRef unit, double value, int16_t key, automation::Variant& qualifier,
               automation::Variant& unitName);

}  // namespace dorvane
