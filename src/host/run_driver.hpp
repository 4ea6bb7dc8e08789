#pragma once

#include <cstdint>

#include "host/state.hpp"

namespace dorvane {

// Runs one calculation of the unit: connects to the host, resets the result
// block, runs the main sequence, ends a finished run whose results hold a
// value that is not a finite number, and exports the results, whatever
// happened on the way. The state is the run's own, fresh for every call of the entry.
void CALCDRV(State& s, int32_t* network, int32_t* unit, int32_t* ISEV);

// Opens the report memory file, marks the run as under way on the unit and
// resets the result block and the export's option codes.
void INIRES(State& s, int32_t* network, int32_t* unit);

// Runs one calculation on a fresh state (what the exported entry does).
void runCalculation(int32_t* network, int32_t* unit, int32_t* ISEV);

}  // namespace dorvane
