// Report output: input summary, debug dump, dimension summary.
#pragma once

#include <cstdint>

#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane {

void PUTOUT(State& s, RunValues& rv);
void DEBUG1(State& s, RunValues& rv);
void DIMOUT(State& s, RunValues& rv);

}  // namespace dorvane
