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

// A length of the layout (`dimension`, in plain words, and its value in the
// run's units) that comes out not above 0: the straight tube length is too
// short for the unit. Writes the error block, posts message 15055 and sets
// ISEV to 5.
void reportTubesTooShort(State& s, std::string_view dimension, float value, int32_t& ISEV);

}  // namespace dorvane
