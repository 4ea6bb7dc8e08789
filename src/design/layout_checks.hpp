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
// A segment below the tolerance of segmentTolerance() ends the run later, in
// LENCHK, before any weight is worked out from it.
void warnNegativeSegments(State& s, std::string_view routine, int32_t& ISEV);

// How far below zero a shell segment may come out and the unit still be
// built, in the run's units: 1/32 in, or 0.5 mm in a metric run. Within it
// the segment is rounding slack of the whole-inch nozzle distances.
float segmentTolerance(int32_t UC);

// A length of the layout (`dimension`, in plain words, and its value in the
// run's units) that comes out not above 0: the straight tube length is too
// short for the unit. Writes the error block, posts message 15055 and sets
// ISEV to 5.
void reportTubesTooShort(State& s, std::string_view dimension, float value, int32_t& ISEV);

// The same error for a length that comes out too short for what must fit
// in it: `rest` follows the length's value and ends the text (", shorter
// than ... ." and any sentences after it).
void reportTubesTooShortBecause(State& s, std::string_view dimension, float value, std::string_view rest,
                                int32_t& ISEV);

// The same error for a length that comes out longer than the overall length
// of the exchanger (`overall`, run's units), which it is a part of: some
// other length of the chain came out negative.
void reportTubesTooShort(State& s, std::string_view dimension, float value, float overall, int32_t& ISEV);

}  // namespace dorvane
