// Wall thickness of a cylindrical component under internal pressure, and the
// pipe-schedule look-up it uses for components made from pipe.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/fixed_text.hpp"
#include "host/state.hpp"

namespace dorvane {

// Pipe schedule walls (inches) by schedule and pipe outside diameter.
inline constexpr int kSchedules = 11;
inline constexpr int kScheduleDiameters = 9;
// Outside diameters (inches) of the columns of the schedule table.
inline constexpr float kScheduleOD[kScheduleDiameters] = {8.625f, 10.75f, 12.75f, 14.0f, 16.0f,
                                                          18.0f,  20.0f,  22.0f,  24.0f};

// Schedule name of a row of the schedule table (1-based).
const Text<8>& SCHNAM(int row);
// Wall (inches) of schedule `row` at diameter column `column` (both 1-based);
// 0 where the schedule has no wall for that size.
float SCHTAB(int row, int column);

// Standard pipe wall TSTD covering the calculated thickness TCALC for the pipe
// of outside diameter OD (both in the run's units): the thinnest schedule
// whose wall less the 12.5 % mill tolerance is at least TCALC. On success
// SCHED names the schedule; otherwise a fatal error (15025, 15026 or 15027)
// is reported and ISEV set to 5, with TSTD 0 and SCHED blank.
void FINDTH(HOSTIO& io, float TCALC, float& TSTD, float OD, int32_t UC, Text<8>& SCHED, int32_t& ISEV);

// True when a design pressure P (psi, its magnitude) is beyond the range of
// the thin-wall formulas for allowable stress S (psi) and joint efficiency
// E: above 0.385 S E, or any pressure where S E is not above zero.
bool beyondThinWallRange(float P, float S, float E);

// Ends the run for a thickness whose formula (`formulaFor`: "shell wall
// (plate equation)", say) is taken beyond the thin-wall range: the error
// block and message 15052 naming the pressure, the limit and its figures,
// and that no `thickness` ("wall", "head") can be calculated. ISEV is the
// caller's to raise.
void reportBeyondThinWallRange(HOSTIO& io, std::string_view formulaFor, std::string_view thickness, float PD,
                               float S, float E);

}  // namespace dorvane
