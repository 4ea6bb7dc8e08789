// Main nozzle sizes and the distance from a girth flange to a main nozzle.
//
// The channel and shell lengths are laid out around four main nozzle
// positions, numbered from the front (left) end to the rear (right) end:
//   1  the tube nozzle on the front channel
//   2  the shell nozzle nearest the front tubesheet
//   3  the shell nozzle nearest the rear tubesheet
//   4  the tube nozzle on the rear channel (one tube pass only)
#include <algorithm>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr int kPositions = 4;
constexpr int kSize = 3;      // NS column of the nominal size
constexpr int kFlangeOD = 4;  // NS column of the flange outside diameter

// Position p takes the size and flange diameter of nozzle (table row) k.
void takeNozzle(INPCOM& in, int p, int k) {
  in.ND(p) = in.NS(k, kSize);
  in.FD(p) = in.NS(k, kFlangeOD);
}

// Position p takes the larger size and the larger flange diameter of two
// nozzles, each compared by itself: the channel or shell must leave room
// for the larger of the two.
void takeLarger(INPCOM& in, int p, int k1, int k2) {
  in.ND(p) = std::max(in.NS(k1, kSize), in.NS(k2, kSize));
  in.FD(p) = std::max(in.NS(k1, kFlangeOD), in.NS(k2, kFlangeOD));
}

bool locatedAt(const INPCOM& in, int k, char end) { return in.ND1(k, 5)[0] == end; }

// Names of the positions in the warning text.
constexpr const char* kPositionName[kPositions] = {
    "LEFT  CHANNEL NOZZLE",
    "LEFT  SHELL  NOZZLE ",
    "RIGHT  SHELL  NOZZLE",
    "RIGHT CHANNEL NOZZLE",
};

void warnNonStandardSize(State& s, int32_t NZPOS, float sizeInches, int32_t& ISEV) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine1("(1X,'WARNING: ',A20,' HAS A NON-STANDARD NOMINAL SIZE')");
  static const fmt::Format kLine2("(1X,'-------  ASSUMING SPECIFIED DIAMETER',F6.2,'\" IS THE PIPE OD')");
  static const fmt::Format kMessage(
      "('Dorvane warning: ',A20,' has a non-standard nominal',1X,'size.  Assuming specified diameter ',"
      "F6.2,'\" is the pipe',1X,'outside diameter.')");
  // A size of 1000 in or more (a kettle's widest): the fields grow by the
  // extra digits.
  static const fmt::Format kLine2Wide("(1X,'-------  ASSUMING SPECIFIED DIAMETER',F0.2,'\" IS THE PIPE OD')");
  static const fmt::Format kMessageWide(
      "('Dorvane warning: ',A20,' has a non-standard nominal',1X,'size.  Assuming specified diameter ',"
      "F0.2,'\" is the pipe',1X,'outside diameter.')");
  const Text<20> name = kPositionName[NZPOS - 1];
  writeReport(s.io, kRule);
  writeReport(s.io, kLine1, {name});
  writeReport(s.io, fmt::fittingFormat(sizeInches, kLine2, kLine2Wide), {sizeInches});
  postMessage(s.io, Msg::NonStandardNozzleSize, kSeverityWarning,
              fmt::fittingFormat(sizeInches, kMessage, kMessageWide), {name, sizeInches});
  raiseWarning(ISEV);
}

enum class PressureClass { Low, Medium, High };

// The pressure class decides how much shell or channel wall around the
// nozzle must stay clear of the flange hub: nozzles of 2 in and below, and
// any nozzle up to 150 psi, need room for the nozzle weld only; at higher
// pressures the reinforcement of the opening needs room as well.
PressureClass pressureClass(float size, float P, float U) {
  if (size <= 2.0f * U || P <= 150.0f) return PressureClass::Low;
  if (P <= 300.0f) return PressureClass::Medium;
  return PressureClass::High;
}

// Clearance W from the flange hub (or welded joint) to the nozzle centre
// line for a pipe of outside diameter OD and nominal size `size` in a wall
// of thickness T, all in run units.
float weldClearance(PressureClass cls, float OD, float size, float T, float U) {
  const float pad = std::max(2.0f * U, 2.5f * T);
  switch (cls) {
    case PressureClass::Low:
      return OD / 2.0f + 3.0f * U;
    case PressureClass::Medium:
      return OD / 2.0f + 3.0f * U + pad;
    case PressureClass::High:
      break;
  }
  return size + pad;
}

// The flange across the tubesheet from girth flange NZFL, or 0 for the
// cover flanges, which have none.
int flangeAcross(int32_t NZFL) {
  switch (NZFL) {
    case 2: return 3;
    case 3: return 2;
    case 4: return 5;
    case 5: return 4;
    default: return 0;
  }
}

}  // namespace

// Sizes and flange diameters are copied in inches, as the nozzle table holds
// them; a metric run converts them right after.
void FILL(State& s) {
  INPCOM& in = s.inp;
  const Text1& shell = s.dflt.TSHELL;

  // A position without a nozzle holds 0: the readers that look at every
  // position (the inlet baffle spacing reads position 2 for all shells) then
  // see no nozzle there instead of a size left over from elsewhere.
  in.ND.fill(0.0f);
  in.FD.fill(0.0f);

  // Tube side.
  if (in.NTP == 1) {
    // One pass: inlet and outlet on opposite channels.
    if (locatedAt(in, 1, 'R')) {
      takeNozzle(in, 1, 2);
      takeNozzle(in, 4, 1);
    } else {
      takeNozzle(in, 1, 1);
      takeNozzle(in, 4, 2);
    }
  } else {
    // More passes: both tube nozzles on one channel, taken as position 1.
    // Position 4 stays empty (0).
    takeLarger(in, 1, 1, 2);
  }

  // Shell side.
  if (shell == "E") {
    if (locatedAt(in, 3, 'L')) {
      takeNozzle(in, 2, 3);
      takeNozzle(in, 3, 4);
    } else {
      takeNozzle(in, 2, 4);
      takeNozzle(in, 3, 3);
    }
  } else if (shell == "F") {
    // Two-pass shell: both nozzles at the same end.
    takeLarger(in, 2, 3, 4);
  } else if (shell == "J") {
    // Divided flow: the end nozzles are the outlets when there is one inlet
    // (in the middle), the inlets otherwise.
    const int endNozzle = in.NS(3, 1) == 1.0f ? 4 : 3;
    takeNozzle(in, 2, endNozzle);
    takeNozzle(in, 3, endNozzle);
  } else if (shell == "K") {
    takeNozzle(in, 2, 3);
    if (in.NS(5, 1) == 1.0f) takeNozzle(in, 3, 5);
  }
  // G, H and X shells have their nozzles in the middle: no end positions.
}

float NOZLOC(State& s, int32_t NZPOS, float P, int32_t NZFL, int32_t NZWALL, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  const int32_t UC = s.msv.UC;
  const bool metric = UC == 1;
  const float U = metric ? 25.4f : 1.0f;       // one inch in run units
  const float small = metric ? 3.175f : 0.125f;  // 1/8 in in run units

  const float size = in.ND(NZPOS);
  const float nozzleFlangeOD = in.FD(NZPOS);

  // Odd sizes 13..23 in are not standard pipe for a nozzle neck.
  float OD = 0.0f;
  int32_t IERR = kPipeSizeFound;
  PIPEOD(OD, size, UC, IERR, 0);
  if (IERR != kPipeSizeFound) {
    OD = size;
    bool& warned = s.msv.nozzleSizeWarned(NZPOS);
    if (!warned) {
      warnNonStandardSize(s, NZPOS, metric ? size / 25.4f : size, ISEV);
      warned = true;
    }
  }

  const float W = weldClearance(pressureClass(size, P, U), OD, size, in.TRPT(NZWALL), U);

  const float thickness = in.FLNG(NZFL, 1);
  if (thickness != 0.0f) {
    // The nozzle flange must clear the girth flange's bolting, and the nozzle
    // weld the flange hub; the distance is taken from the end of the hub.
    const float hub = in.FLNG(NZFL, 2);
    const float boltClear = thickness + std::max(2.0f * U, 2.0f * in.BOLT(NZFL)) + nozzleFlangeOD / 2.0f;
    return std::max(boltClear, hub + W) - hub;
  }

  // Welded joint: only the weld clearance counts, unless the flange across
  // the tubesheet is bolted; its bolts need room on this side too.
  const int across = flangeAcross(NZFL);
  if (across != 0 && in.FLNG(across, 1) != 0.0f) {
    const float boltClear = nozzleFlangeOD / 2.0f + std::max(2.0f * U, 2.0f * in.BOLT(across)) - 2.0f * small;
    return std::max(W, boltClear);
  }
  return W;
}

}  // namespace dorvane
