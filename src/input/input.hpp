// Input deck, flange data, nozzle codes and the run date.
#pragma once

#include <cstdint>

#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane {

void PUTIN(State& s, RunValues& rv, int32_t& ISEV);
void FIXVER(State& s);
void PUTND1(State& s, int32_t& ISEV);
void PUTNS(State& s, int32_t& ISEV);
void NVERT(State& s);
void ADDSTR(State& s);
void DEBUG0(State& s);
void CONVRT(State& s);
void TIME_DATE(State& s);

}  // namespace dorvane
