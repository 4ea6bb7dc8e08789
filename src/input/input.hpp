// Input deck, flange data, nozzle codes and the run date.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane {

void PUTIN(State& s, RunValues& rv, int32_t& ISEV);
// The last steps of PUTIN, after the cards and their defaults: derived cells,
// stress and design-pressure checks, inside-diameter check and the girth
// flanges from the flange database (girth_flanges.hpp has its routines).
void completeInput(State& s, RunValues& rv, int32_t& ISEV);
void FIXVER(State& s);
void PUTND1(State& s, int32_t& ISEV);
void PUTNS(State& s, int32_t& ISEV);
void NVERT(State& s);
// Joins S1(1:N1) and S2(1:N2) into out(1:NOUT), cut or blank-padded to NOUT
// characters; out beyond NOUT is not touched. NOUT is bounded by the width
// of out, and characters of S1 or S2 beyond their length count as blanks.
void ADDSTR(char* out, std::size_t outLength, int32_t NOUT, std::string_view S1, int32_t N1,
            std::string_view S2, int32_t N2);
template <std::size_t M>
void ADDSTR(Text<M>& out, int32_t NOUT, std::string_view S1, int32_t N1, std::string_view S2, int32_t N2) {
  ADDSTR(out.data(), M, NOUT, S1, N1, S2, N2);
}
// Sets the debug switches from the submitted-by field of the header card:
// "DEBUG" followed by a group letter (P, T, N, W, S, C, G, H, or A for all).
void DEBUG0(State& s);
void CONVRT(State& s);
// The run date DATTIM, "hh:mm:ss Www dd-Mmm-yyyy", from the local time of
// s.io.localTime (the system clock when that is empty).
void TIME_DATE(State& s);
// The same text for a given local time.
Text<24> runDateText(const std::tm& local);

}  // namespace dorvane
