// Process items prepared before any dimension is worked out: the default
// saddle dimensions, the vent and drain couplings of channel and shell, and
// the list of extra shell nozzles.
#pragma once

#include <cstdint>

#include "host/state.hpp"

namespace dorvane {

// Largest number of entries of the extra shell nozzle list.
inline constexpr int32_t kNozzleListCapacity = 20;

// Name of the optional file with two saddle dimensions (inches), read from
// the current working folder when the support debug group is on.
inline constexpr const char* kSupportFileName = "PRCSUP.DAT";

// Default saddle dimensions SUPP(1) = AA and SUPP(2) = BB, in inches, from
// the tube length LE (run units); with the support debug group on, a dump
// and the dimensions of "PRCSUP.DAT" when that file exists.
void PRCSUP(State& s);

// Builds the extra shell nozzle list PRC6/PRN from the nozzle rows 7 to 20
// and the second positions of the extra nozzles of count 2, sets IPR60 and
// the location counts LCT; NX receives the number of entries.
void PRCSRT(State& s, int32_t& NX);

// The process debug dump: saddle dimensions, NCPL couplings, NX list entries.
void PRCBUG(State& s, int32_t NCPL, int32_t NX);

}  // namespace dorvane
