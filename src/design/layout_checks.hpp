// Checks shared by the shell layout routines.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/state.hpp"

namespace dorvane {

// A shell segment D(1)..D(6) below zero means the straight tube length is too
// short for the nozzles and girth flanges placed on it. The layout still
// closes its chains (the outline is drawn as computed), but the report gets a
// warning block per negative segment so the user sees the unit cannot be
// built, and the run status becomes 3. `routine` names the layout routine.
void warnNegativeSegments(State& s, std::string_view routine, int32_t& ISEV);

}  // namespace dorvane
