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

// The range of a thin-wall formula, as a factor of the allowable stress
// times the joint efficiency. Beyond it the stress is far from uniform
// through the wall and the formula gives no safe thickness.
struct ThinWallRange {
  double factor;
};
// A cylinder's wall: up to 0.385 S E, where the wall reaches half the
// inside radius.
inline constexpr ThinWallRange kCylinderWall{0.385};
// A 2:1 ellipsoidal head, whose formula is that of a spherical shell on the
// head's diameter: up to 0.665 S E, where the head reaches about a third of
// that diameter.
inline constexpr ThinWallRange kEllipsoidalHead{0.665};

// True when a design pressure P (psi, its magnitude) is beyond the range of
// a thin-wall formula for allowable stress S (psi) and joint efficiency E,
// or any pressure where S E is not above zero.
bool beyondThinWallRange(float P, float S, float E, ThinWallRange limit = kCylinderWall);

// Ends the run for a thickness whose formula (`formulaFor`: "shell wall
// (plate equation)", say) is taken beyond its range: the error block and
// message 15052 naming the pressure, the limit and its figures, and that no
// `thickness` ("wall", "head") can be calculated. ISEV is the caller's to
// raise.
void reportBeyondThinWallRange(HOSTIO& io, std::string_view formulaFor, std::string_view thickness, float PD,
                               float S, float E, ThinWallRange limit = kCylinderWall);

}  // namespace dorvane
