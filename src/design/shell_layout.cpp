// Shell lengths and shell nozzle positions.
//
// SHELL1 lays the shell out along its axis from the straight tube length:
// the face-to-face length F2F, the effective tube length ETL, the shell
// cylinder D(1), the allowances behind the rear tubesheet, the shell nozzle
// distances C(1), C(2) from the girth flanges and the segments between the
// nozzles. Nozzle-to-nozzle distances go on the drawing, so they are brought
// to whole inches (whole multiples of 25.4 mm in a metric run); the slack is
// put into the nozzle-to-flange distances so that the chain still adds up to
// the shell length.
//
// All lengths are in the run's units: inches, or millimetres when UC = 1.
#include <algorithm>
#include <cmath>

#include "design/design.hpp"
#include "design/layout_checks.hpp"
#include "host/file_io.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr int32_t kMetric = 1;

// Length constants of the shell layout in the run's units.
struct ShellLengths {
  float K2;  // 2 in: least nozzle-to-weld allowance, least bolting allowance
  float Q;   // 1/4 in: face-to-face allowance over the tube length
  float F5;  // 5/16 in: tubesheet set-in at the shell flange
  float G5;  // 1 1/4 in: split-ring allowance of a pull-through floating head
  float E8;  // 1/8 in: U-bend and shell cover allowance
  float inch;

  explicit ShellLengths(int32_t UC) {
    const bool metric = UC == kMetric;
    K2 = metric ? 50.8f : 2.0f;
    Q = metric ? 6.35f : 0.25f;
    F5 = metric ? 7.9375f : 0.3125f;
    G5 = metric ? 31.75f : 1.25f;
    E8 = metric ? 3.175f : 0.125f;
    inch = metric ? 25.4f : 1.0f;
  }
};

// Main nozzle positions, girth flanges and walls measured by NOZLOC.
constexpr int32_t kFrontShellNozzle = 2;
constexpr int32_t kRearShellNozzle = 3;
constexpr int32_t kShellFrontFlange = 3;
constexpr int32_t kShellRearFlange = 4;
constexpr int32_t kShellWall = 6;

float frontShellNozzle(State& s, int32_t& ISEV) {
  return NOZLOC(s, kFrontShellNozzle, s.inp.PDS, kShellFrontFlange, kShellWall, ISEV);
}

float rearShellNozzle(State& s, int32_t& ISEV) {
  return NOZLOC(s, kRearShellNozzle, s.inp.PDS, kShellRearFlange, kShellWall, ISEV);
}

void warnRearNozzleSize(State& s, float size) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine1("(' WARNING: NOZZLE OD COULD NOT BE FOUND IN ROUTINE PIPEOD')");
  static const fmt::Format kLine2("(' -------  NOZZLE SIZE= ',F4.1,' IS SUBSTITUTED FOR OD TO CALCULATE')");
  // A size of 100 in or more: the field grows by the extra digits.
  static const fmt::Format kLine2Wide("(' -------  NOZZLE SIZE= ',F0.1,' IS SUBSTITUTED FOR OD TO CALCULATE')");
  static const fmt::Format kLine3("('          POSITION OF THE REAR SHELL NOZZLE (ROUTINE SHELL1)')");
  writeReport(s.io, kRule);
  writeReport(s.io, kLine1);
  writeReport(s.io, fmt::fittingFormat(size, kLine2, kLine2Wide), {size});
  writeReport(s.io, kLine3);
  writeReport(s.io, kRule);
}

// Both distances are in the run's units; millimetres need a wider field
// than inches, and name their unit since the rule itself is in inches. The
// inch fields (F4.1) grow for a distance of -10 in or less, or of 100 in or
// more, which short tubes and wide flanges reach.
void warnRearNozzleNearFlange(State& s, float distance, float required) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine1("(' WARNING: DISTANCE BETWEEN REAR SHELL NOZZLE AND GIRTH FLANGE')");
  static const fmt::Format kLine2("(' -------  IS LESS THAN 1/2(NOZZLE OD) + 4\" OR ',A,' <',A)");
  static const fmt::Format kLine2Mm("(' -------  IS LESS THAN 1/2(NOZZLE OD) + 4\" OR ',F7.1,' MM <',F7.1,' MM')");
  writeReport(s.io, kRule);
  writeReport(s.io, kLine1);
  if (s.msv.UC == kMetric) {
    writeReport(s.io, kLine2Mm, {distance, required});
  } else {
    writeReport(s.io, kLine2, {fmt::fittingF(distance, 4, 1), fmt::fittingF(required, 4, 1)});
  }
  writeReport(s.io, kRule);
}

// Rear shell nozzle of a U-tube unit: it sits over the U-bends, clear of the
// rear shell weld by two weld allowances beyond the U-bend allowances.
float rearNozzleOverUBend(State& s, const ShellLengths& k, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  const CALCOM& c = s.cal;
  float OD = 0.0f;
  int32_t IERR = kPipeSizeFound;
  PIPEOD(OD, in.ND(3), s.msv.UC, IERR, 0);
  if (IERR != kPipeSizeFound) {
    OD = in.ND(3);
    // The nominal size is shown in inches, as sizes are given: a metric run
    // holds it in millimetres, which the field cannot print.
    warnRearNozzleSize(s, s.msv.UC == kMetric ? in.ND(3) / 25.4f : in.ND(3));
    raiseWarning(ISEV);
  }
  return OD / 2.0f + 2.0f * k.K2 + c.C(18) + c.C(19);
}

// E shell: inlet near the front tubesheet, outlet near the rear one. The
// nozzle-to-nozzle length goes down to a whole inch; the rear nozzle moves
// back by what was taken off.
void layOutE(State& s, const ShellLengths& k, bool uTubes, int32_t& ISEV) {
  CALCOM& c = s.cal;
  c.C(1) = frontShellNozzle(s, ISEV);
  c.C(2) = uTubes ? rearNozzleOverUBend(s, k, ISEV) : rearShellNozzle(s, ISEV);
  float L3 = c.D(1) - c.C(1) - c.C(2);
  float removed = 0.0f;
  RNDLD(L3, s.msv.UC, removed);
  c.L(3) = L3;
  c.C(2) = c.C(2) + removed;
  c.D(2) = c.D(1) - c.C(1) - c.C(2);
  c.D(3) = c.C(2);
}

// J shell: one nozzle in the middle, one at each end. Both halves must be
// whole inches, so the outer nozzle-to-nozzle length is made an even number
// of inches (not for U-tubes, whose rear nozzle takes all the slack).
void layOutJ(State& s, const ShellLengths& k, bool uTubes, int32_t& ISEV) {
  CALCOM& c = s.cal;
  const int32_t UC = s.msv.UC;
  c.C(1) = frontShellNozzle(s, ISEV);
  if (uTubes) {
    c.C(2) = rearNozzleOverUBend(s, k, ISEV);
  } else {
    c.C(2) = rearShellNozzle(s, ISEV);
    const float larger = std::max(c.C(1), c.C(2));
    c.C(1) = larger;
    c.C(2) = larger;
  }
  float X = c.D(1) - c.C(1) - c.C(2);
  float removed = 0.0f;
  RNDLD(X, UC, removed);
  if (!uTubes) {
    // X is a whole number of inches here; count them in inches in both units.
    const long inches = std::lround(UC == kMetric ? X / 25.4f : X);
    if (inches % 2 != 0) {
      X = X - k.K2 / 2.0f;
      removed = removed + k.K2 / 2.0f;
    }
  }
  c.L(3) = X / 2.0f;
  c.L(4) = X / 2.0f;
  if (uTubes) {
    c.C(2) = c.C(2) + removed;
  } else {
    c.C(1) = c.C(1) + removed / 2.0f;
    c.C(2) = c.C(2) + removed / 2.0f;
  }
  c.D(2) = c.L(3);
  c.D(3) = c.L(4);
  c.D(4) = c.C(2);
}

// K shell (kettle) with a rear head that needs no shell cover: the front
// shell nozzle stands on the kettle cone's straight part; the cone joins the
// port shell to the kettle shell.
void layOutK(State& s, const ShellLengths& k, float ETL) {
  CALCOM& c = s.cal;
  const INPCOM& in = s.inp;
  const int32_t UC = s.msv.UC;
  const float wall = in.TRPT(6);
  c.C(3) = std::max(3.0f * wall, 2.0f * k.K2);

  float OD = 0.0f;
  int32_t IERR = kPipeSizeFound;
  PIPEOD(OD, in.ND(2), UC, IERR, 0);
  if (IERR != kPipeSizeFound) OD = in.ND(2);

  // Weld clearance of the nozzle by pressure class; a nozzle of 2 in or less
  // is always in the low class.
  float X = 0.0f;
  const float weldAllowance = std::max(k.K2, 2.5f * wall);
  if (in.ND(2) <= k.K2 || in.PDS <= 150.0f) {
    X = OD / 2.0f + 1.5f * k.K2;
  } else if (in.PDS <= 300.0f) {
    X = OD / 2.0f + 1.5f * k.K2 + weldAllowance;
  } else {
    X = weldAllowance + OD;
  }
  c.C(1) = c.C(3) + X;

  c.C(4) = (in.DINS(5) - in.DINS(2)) / 2.0f;
  c.D(5) = c.C(4) / std::tan(in.THETA);

  float D2 = ETL / 2.0f - in.FLNG(3, 2) + k.F5 - c.C(1);
  float removed = 0.0f;
  RNDLD(D2, UC, removed);
  c.D(2) = D2;
  c.L(3) = D2;
  c.D(3) = c.D(1) - c.D(2) - c.C(1);
  c.D(6) = c.D(3) - c.D(5) - c.C(3);
}

// H shell (double split flow): nozzles at the quarter points of the tubes.
void layOutH(State& s, const ShellLengths& k, float ETL, int32_t& ISEV) {
  CALCOM& c = s.cal;
  const INPCOM& in = s.inp;
  const int32_t UC = s.msv.UC;
  const Text1& TREAR = s.dflt.TREAR;

  c.C(1) = ETL / 4.0f - in.FLNG(3, 2);
  if (s.msv.RBC == 1) {
    c.C(1) = c.C(1) + k.F5;

    // The larger shell nozzle must clear the rear girth flange or the
    // shell cover weld by half its pipe OD and two weld allowances.
    float size = std::max(in.NS(3, 3), in.NS(4, 3));
    if (UC == kMetric) size = size * 25.4f;
    float OD = 0.0f;
    int32_t IERR = kPipeSizeFound;
    PIPEOD(OD, size, UC, IERR, 0);
    if (IERR != kPipeSizeFound) OD = std::max(in.NS(3, 4), in.NS(4, 4));
    const float required = OD / 2.0f + 2.0f * k.K2;

    if (TREAR == "S" || TREAR == "T") {
      c.C(2) = ETL / 4.0f - in.FLNG(4, 2) - c.C(14);
    } else {
      c.C(2) = ETL / 4.0f;
    }
    if (required > c.C(2)) {
      warnRearNozzleNearFlange(s, c.C(2), required);
      raiseWarning(ISEV);
      c.C(2) = required;
    }
    if (TREAR == "U") c.C(2) = c.C(2) + c.C(18) + c.C(19);
  } else {
    c.C(2) = c.C(1);
  }

  // Up to a whole inch; both nozzles move in by half the amount added.
  float L3 = c.D(1) - c.C(1) - c.C(2);
  float added = 0.0f;
  RNDLU(L3, UC, added);
  c.L(3) = L3;
  c.C(1) = c.C(1) - added / 2.0f;
  c.C(2) = c.C(2) - added / 2.0f;
  c.D(2) = c.L(3);
  c.D(3) = c.C(2);
}

}  // namespace

void warnNegativeSegments(State& s, std::string_view routine, int32_t& ISEV) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine1("(' WARNING: SHELL SEGMENT D(',I1,') IS NEGATIVE:',F12.4)");
  static const fmt::Format kLine2("(' -------  THE TUBES ARE TOO SHORT FOR THE NOZZLES AND GIRTH FLANGES')");
  static const fmt::Format kLine3("('          (ROUTINE ',A,')')");
  for (int32_t i = 1; i <= 6; ++i) {
    const float segment = s.cal.D(i);
    if (!(segment < 0.0f)) continue;
    writeReport(s.io, kRule);
    writeReport(s.io, kLine1, {i, segment});
    writeReport(s.io, kLine2);
    writeReport(s.io, kLine3, {routine});
    writeReport(s.io, kRule);
    raiseWarning(ISEV);
  }
}

void SHELL1(State& s, RunValues& rv, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  CALCOM& c = s.cal;
  const Text1& TSHELL = s.dflt.TSHELL;
  const Text1& TREAR = s.dflt.TREAR;
  const ShellLengths k(s.msv.UC);
  const float LE = in.LE;
  const bool uTubes = TREAR == "U";

  // Rear allowances and the shell cylinder. A floating head needs room behind
  // the rear tubesheet for its bolting (and, for S, the split ring); U-tubes
  // need the U-bends and a weld allowance beyond the tube ends.
  if (TREAR == "S" || TREAR == "T") {
    c.C(16) = in.FLNG(4, 2) - k.E8;
    c.C(14) = std::max(2.5f * in.BOLT(7), k.K2);
    if (TREAR == "S") c.C(14) = c.C(14) + k.G5;
    c.D(1) = LE - k.Q - (in.TRPT(2) - k.F5) - in.FLNG(3, 2) - in.FLNG(4, 2) - c.C(14) - in.TRPT(3);
  } else if (uTubes) {
    c.C(18) = k.K2;
    c.C(19) = in.DINS(2) / 2.0f - k.K2 / 2.0f;
    c.D(1) = LE - k.E8 + c.C(18) + c.C(19) - in.TRPT(2) - in.FLNG(3, 2) + k.F5;
  } else {
    c.D(1) = LE - k.Q - in.TRPT(2) - in.TRPT(3);
  }

  rv.F2F = uTubes ? LE - k.E8 : LE - k.Q;
  rv.ETL = rv.F2F - in.TRPT(2) - in.TRPT(3);

  if (TSHELL == "G" || TSHELL == "X") {
    // One nozzle pair at mid-length of the tubes.
    c.C(1) = rv.ETL / 2.0f - in.FLNG(3, 2) + k.F5;
    c.D(2) = c.D(1) - c.C(1);
  } else if (TSHELL == "F") {
    c.C(1) = frontShellNozzle(s, ISEV);
    c.D(2) = c.D(1) - c.C(1);
  } else if (TSHELL == "E") {
    layOutE(s, k, uTubes, ISEV);
  } else if (TSHELL == "J") {
    layOutJ(s, k, uTubes, ISEV);
  } else if (TSHELL == "K") {
    layOutK(s, k, rv.ETL);
  } else {
    layOutH(s, k, rv.ETL, ISEV);
  }

  warnNegativeSegments(s, "SHELL1", ISEV);
}

}  // namespace dorvane
