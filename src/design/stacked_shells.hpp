// Stacked shells: the check of a stacking request and the nozzles of the
// second shell of a stack.
#pragma once

#include <cstdint>

#include "host/fixed_text.hpp"
#include "host/state.hpp"

namespace dorvane {

// Writes the report lines of one nozzle mark changed to fit the stacking
// arrangement: the first change of a side (flag 0) opens a warning block and
// sets the flag to 1, later changes add one line each. `side` is "CHANNEL"
// or "SHELL  ".
void CKWRT(HOSTIO& io, const Text<7>& side, const Text6& oldMark, const Text<2>& newMark, int32_t& flag);

// Nozzle row `to` becomes the mirror of row `from` on the stacked shell:
// turned through 180 degrees, inlet and outlet exchanged.
void CKMIR(int32_t to, int32_t from, Table2<float, 20, 6>& NS, Table2<Text6, 20, 6>& ND1);

}  // namespace dorvane
