// Mechanical design: thicknesses, lengths, nozzles, baffles, weights,
// supports and clearances.
#pragma once

#include <cstdint>

#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane {

void CKSTAK(State& s);
void PRCESS(State& s);
void FILL(State& s);
void THICK(State& s, RunValues& rv, ThickCall& call, int32_t& ISEV);
void TUBSHT(State& s, RunValues& rv);
void SHELL1(State& s, RunValues& rv);
void SHELL2(State& s, RunValues& rv, int32_t& ISEV);
void FCHANN(State& s, RunValues& rv);
void RCHANR(State& s, RunValues& rv, int32_t& ISEV);
void RCHANF(State& s, RunValues& rv, int32_t& ISEV);
void BAFCHK(State& s, RunValues& rv, int32_t& ISEV);
void NOZPRJ(State& s, RunValues& rv);
void WTBNDL(State& s, RunValues& rv);
void SUPPRV(State& s);
void SUPPRT(State& s, RunValues& rv);
void SUPCHK(State& s, RunValues& rv);
void CALCS(State& s, RunValues& rv);
void DIMCHK(State& s, int32_t& ISEV);
void WEIGHT(State& s, RunValues& rv);

}  // namespace dorvane
