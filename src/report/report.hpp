// Report output: input summary, debug dump, dimension summary.
#pragma once

#include <cstdint>

#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane {

// Input summary: restates the completed input (TEMA type, design conditions,
// flanges, nozzles, notes) and copies the input values into the result
// block. Its two arrangement warnings raise ISEV to 3; it cannot stop a run.
void PUTOUT(State& s, const RunValues& rv, int32_t& ISEV);
// Debug dump of the main sequence: lengths, chains, nozzle sizes, girth
// flanges, in the run's units and converted. Reads ISEV only.
void DEBUG1(State& s, const RunValues& rv, int32_t ISEV);
void DIMOUT(State& s, RunValues& rv);

// Page header: written on the first call of a run only (MAINSV.LFIRST); fixes
// MAINSV.DBFILE from the process's second command-line argument.
void PAGE(State& s);

// Sections of the dimension summary after the diameters, in report order.
// "SUPPORT DIMENSIONS": saddles or lugs, with their result copies and the
// option codes IOPT(8) and IOPT(10).
void writeSupportSection(State& s, RunValues& rv);
// "NOZZLE PROJECTIONS" and "CALCULATED WEIGHTS", with their result copies.
void writeProjectionAndWeightSections(State& s, RunValues& rv);

}  // namespace dorvane
