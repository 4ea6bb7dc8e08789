#pragma once

#include <cstdint>

#include "host/state.hpp"

namespace dorvane {

// Hands the results of the run to the host: sets the run status, writes
// every produced word of the result block as a keyed property of the unit
// and fills the support object of the exchanger assembly.
void EXPRES(State& s, int32_t* network, int32_t* unit, int32_t ISEV);

// Writes one real property unless the unit is null or the value was never
// produced (not greater than the not-set value; NaN included).
int32_t SETDBL(automation::ObjRef unit, double value, int16_t key, automation::Variant& qualifier,
               automation::Variant& unitName);

}  // namespace dorvane
