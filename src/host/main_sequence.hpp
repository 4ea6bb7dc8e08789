#pragma once

#include <cstdint>

#include "host/state.hpp"

namespace dorvane {

// The main sequence of one calculation: per-run set-up, then the input,
// design and report routines in their fixed order, returning at once after
// a routine that raised a fatal error.
void CALMAIN(State& s, int32_t& ISEV);

}  // namespace dorvane
