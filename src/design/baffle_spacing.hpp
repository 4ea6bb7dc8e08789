// Baffle spacing: the end spacings that the shell nozzles need, the central
// spacing and baffle count that divide the rest of the bundle evenly, and the
// unsupported tube span that results. BAFCHK (design.hpp) runs the whole
// check; the steps below are exposed for the tests.
#pragma once

#include <cstdint>

#include "host/result_block.hpp"
#include "host/rounding.hpp"
#include "host/state.hpp"

namespace dorvane {

// Largest unsupported span (run units) of a straight tube of outside
// diameter DTUBE (run units), from the TEMA table of maximum spans, which is
// given in inches for the tube diameter in inches.
float maxUnsupportedSpan(float DTUBE, int32_t UC);

// Keeps the larger of a given and a required end spacing in both. When the
// requirement raises an inlet spacing that the input gave (specifiedInlet
// positive), inletFlag is set to 1; it is never cleared here, so a second
// inlet of the same shell cannot hide the first one's shortfall.
void BAFXI(float& given, float specifiedInlet, float& required, int32_t& inletFlag);

// The odd/even rule for the number of baffles: the baffle next to each shell
// nozzle must leave the window on the nozzle's side, so with a horizontal
// (vertical) cut nozzles on opposite sides need an even number of baffles
// and nozzles on the same side an odd number. inletOrientation and
// outletOrientation are NS(3,2) and NS(4,2) in degrees.
bool CHKODD(float number, const Text1& TSHELL, const Text1& BCUTOR, float inletOrientation,
            float outletOrientation);

// Largest unsupported span of the layout against the TEMA maximum: MUS and
// SPAN (run units) are written; true when the span is within the maximum.
bool CHKMUS(float DTUBE, double XC, float XI, float XM, float XO, float& MUS, float& SPAN, int32_t UC);

// Where an end spacing comes from: what the shell nozzle at that end needs,
// or the inlet spacing given in the input where it is the one in use (not
// raised by the nozzle's need).
enum class EndSpacingSource { FrontNozzle, MiddleNozzle, RearNozzle, GivenInlet };

// The most baffles a layout may have, like a given count: the report's and
// the results' baffle count holds no more.
inline constexpr int32_t kMostBaffles = 9999;

// True when a spacing (run units) is closer than the smallest baffle spacing
// in general use; a spacing equal to it within a relative 1e-5 (the rounding
// of a units conversion) is not.
bool belowSmallestSpacing(double spacing, int32_t UC);

// The central-spacing iteration of one baffled length.
struct BaffleIteration {
  // in
  float SPCCEN = 0.0f;   // central spacing given in the input (0 when not given)
  float BNUM = 0.0f;     // number of baffles given in the input (0 when not given)
  float XI = 0.0f, XM = 0.0f, XO = 0.0f;  // end spacings at the front, middle and rear nozzle
  // The part of XO that is the allowance for U-bends beyond the tubes (run
  // units): the rear shell nozzle over a U-tube bundle is placed from the
  // shell end, past the bends. 0 where XO holds none.
  float rearUBendAllowance = 0.0f;
  // What each end spacing is, for the error that names it.
  EndSpacingSource sourceI = EndSpacingSource::FrontNozzle;
  EndSpacingSource sourceM = EndSpacingSource::MiddleNozzle;
  EndSpacingSource sourceO = EndSpacingSource::RearNozzle;
  Text1 BCUTOR, TSHELL;
  float inletOrientation = 0.0f, outletOrientation = 0.0f;  // NS(3,2), NS(4,2), degrees
  float DTUBE = 0.0f;
  float CL = 0.0f;       // central length that the central spacings fill
  int32_t UC = 0;
  // out
  double XC = 0.0;       // central spacing
  float BNREQ = 0.0f;    // required number of baffles
  float SPAN = 0.0f;     // largest unsupported span
  float MUS = 0.0f;      // maximum unsupported span
};

// Widens the central spacing until the central length holds a whole number
// of spacings, the baffle count obeys the odd/even rule and the span is
// within the maximum.
//
// Before the passes: an end spacing that exceeds the maximum span even with
// the smallest central spacing in general use ends the run with message
// 15056 naming that end spacing; a given central spacing longer than the
// central length, or a given count (no spacing given) that would space the
// baffles closer than the smallest spacing, with message 15054.
//
// The passes start from the given spacing, the given count or the whole
// central length, and take one spacing more each until the odd/even rule and
// the span are met (in pass 20 the span alone); past pass 20 they go on, one
// spacing more each, until the span is met. No pass goes below the smallest
// spacing: where one spacing more would, one spacing fewer is taken if it
// meets the odd/even rule and the span, otherwise the current count if its
// span holds (the odd/even rule then unmet), and otherwise the run ends with
// message 15056. More than kMostBaffles baffles end the run with message
// 15054. A central length that is not positive (the caller stops such a
// layout first) writes the convergence error block, posts message 15040 and
// sets ISEV to 5.
void BXPASS(HOSTIO& io, BaffleIteration& it, int32_t& ISEV);

// The values of the BAFFLE SPACING CHECK table.
struct BaffleTable {
  float requiredInlet = 0.0f;   // inlet spacing in use (after BAFXI)
  float SPCCEN = 0.0f;          // central spacing given in the input
  float SPCOUT = 0.0f;          // required outlet spacing
  float specifiedInlet = 0.0f;  // inlet spacing given in the input
  double XC = 0.0;              // required central spacing
  float BNUM = 0.0f, BNREQ = 0.0f;
  Text<2> units;                // "IN" or "MM"
  int32_t UC = 0;
};

// Writes the table to the report and copies its REQUIRED column into the
// result block (words 243, 246, 248, 256).
void BAFWRT(HOSTIO& io, ResultBlock& RES, const BaffleTable& t);

}  // namespace dorvane
