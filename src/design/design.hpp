// Mechanical design: thicknesses, lengths, nozzles, baffles, weights,
// supports and clearances.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane {

void CKSTAK(State& s, int32_t& ISEV);
void PRCESS(State& s);
void FILL(State& s);
// Least distance (run units) from girth flange NZFL (1..6), or from the
// welded joint where it would sit, to the centre line of main nozzle
// position NZPOS (1..4). P is the design pressure (psi) of the side that
// carries the nozzle, NZWALL the index in TRPT of the wall it sits in.
// A non-standard nominal size is warned once per position in a run.
float NOZLOC(State& s, int32_t NZPOS, float P, int32_t NZFL, int32_t NZWALL, int32_t& ISEV);
// Wall of channel, shell or bonnet (the call's component) under the
// magnitude of its design pressure. A pressure beyond the range of the
// thin-wall formula (0.385 S E with the efficiency the wall ends with) ends
// the run with message 15052; an efficiency too low for any plate wall is
// raised to 1 like the efficiency of any thick wall.
void THICK(State& s, RunValues& rv, ThickCall& call, int32_t& ISEV);
// Each main nozzle of given size against the part it sits on, once THICK
// has given channel and shell their walls: tube nozzles on the channel
// (cladding included), shell nozzles on the shell, or on the kettle shell
// of a kettle, which alone has the third shell nozzle. A nozzle pipe wider
// than the part's outside diameter (beyond a relative 1e-5) ends the run
// with message 15053.
void NOZFIT(State& s, const ThickCall& channel, const ThickCall& shell, int32_t& ISEV);
// Each girth flange diameter that a card gave (cards 207 to 211: the cover
// plate OD and the diameters of the front and rear flange pairs), once THICK
// has given the cylinders their walls: it must exceed the outside diameter
// of every cylinder that the flange or its pair joins, the channel
// (cladding included), the shell (a kettle's front pair joins its channel
// only) and an S head's bonnet (`bonnetOD`, 0 without one), or the flange
// is no ring. Otherwise the run ends with message 15053.
void checkGirthFlangeFit(State& s, const RunValues& rv, const ThickCall& channel, const ThickCall& shell, float bonnetOD,
            int32_t& ISEV);
// A design pressure below 0 on either side: one warning (message 15057)
// that walls, heads and tubesheets are sized for its magnitude, with no
// external-pressure check.
void VACWRN(State& s, int32_t& ISEV);
void TUBSHT(State& s, RunValues& rv);
void SHELL1(State& s, RunValues& rv, int32_t& ISEV);
void SHELL2(State& s, RunValues& rv, int32_t& ISEV);
void FCHANN(State& s, RunValues& rv, int32_t& ISEV);
// Depth of a 2:1 ellipsoidal head on a cylinder of inside diameter D and
// wall T (run units), designed for the magnitude of pressure P (psi: vacuum
// sized like an internal pressure), plate stress S (psi),
// joint efficiency E and corrosion allowance CA. The straight flange is at
// least SFMIN; the depth C10 is rounded to the nearest RINC, SLACK is the
// rounding (may be negative) and C11 the straight flange plus SLACK. With
// `debug` the design figures go to the report. A pressure beyond the range
// of the head's thin-wall formula (0.665 S E) ends the run with message
// 15052 naming the head (`head`: "front bonnet", say), with C10, C11 and
// SLACK 0.
void ELLIPS(HOSTIO& io, float D, float T, float P, float S, float E, float CA, float SFMIN, float RINC,
            int32_t UC, float& C10, float& C11, float& SLACK, bool debug, std::string_view head, int32_t& ISEV);
// Axial length of the 30-degree conical end of a vertical unit, from inside
// diameter D down to the nozzle size on its axis, rounded to RINC.
void VCONE(float D, float RINC, float nozzleSize, float& length, float& SLACK);
// Length of the reducer end of a vertical unit: its inside diameter D,
// rounded to RINC.
void VREDUC(float D, float RINC, float& length, float& SLACK);
void RCHANR(State& s, RunValues& rv, int32_t& ISEV);
void RCHANF(State& s, RunValues& rv, int32_t& ISEV);
void BAFCHK(State& s, RunValues& rv, int32_t& ISEV);
void NOZPRJ(State& s, RunValues& rv);
// Bundle weight: fills W(1..7) (tubes, baffles, tubesheets, tie rods,
// longitudinal baffle, pull-through floating head), BWT0 and BWT (15 % more
// for a removable bundle, up to the weight step). Writes SPAN when it came
// in not positive.
void WTBNDL(State& s, RunValues& rv, int32_t& ISEV);
// Support lugs of a vertical unit: NLUG and the lug words of SUPP.
void SUPPRV(State& s);
// Saddles of a horizontal unit: positions, base plates and anchor bolts in
// SUPP, the bolt clearance in rv.BCLR. A removable bundle heavier than the
// bolt table is warned (ISEV 3).
void SUPPRT(State& s, RunValues& rv, int32_t& ISEV);
// Lengthens the saddle slots for the shell's thermal growth between the
// saddles and widens the base plates to hold them; slot length and plate
// width never shrink, so it may run again after the saddles moved.
void SUPCHK(State& s, const RunValues& rv);
// The standard metric anchor bolt (mm) for a required diameter (mm): the
// smallest size not below it, 80 above 72, 10 at or below 10.
float MBOLTS(float diameter);
void CALCS(State& s, RunValues& rv);
// Saddle interference check: moves the saddles (SUPP(1), SUPP(2)) clear of
// the shell nozzles and, on a kettle, the cone welds (arrangement flags
// MAINSV.LDIM1/LDIM2); warns moves beyond the limits and saddles it cannot
// place (ISEV 3). A kettle with rear head S is fatal (ISEV 5).
void DIMCHK(State& s, int32_t& ISEV);
// The lengths the dimension summary reports that grow with the tubes (the
// dimensions of the elevation view, the bundle-pull distance, the saddle
// positions): the first that is not above 0 (a dimension of the elevation
// view: below 0) ends the run with message 15055, which names it and the
// straight tube length.
void LENCHK(State& s, int32_t& ISEV);
// The length of a kettle's shell at its full diameter, as its weight is
// worked out and the layout check holds it: a kettle whose shell cover lies
// beyond the bundle has one cone inside the shell cylinder D(1); the other
// kettles have a cone and its straight part C(3) at each end.
float kettleShellLength(const State& s);
// Component weights W(8..29), shipping weight SWT and full-of-water weight
// WWT; copies W into the result block and writes "COMPONENT WEIGHTS".
void WEIGHT(State& s, RunValues& rv, int32_t& ISEV);

// Weights of single parts and the bundle's own parts. Lengths and weights
// are in the run's units (UC 1: millimetres and kilograms); nominal nozzle
// sizes are inches and design pressures psi in every run. DBGW writes the
// weight debug lines to the report.
//
// Weight of QTY flanged nozzles (one when QTY is 1 or less) of nominal size
// SIZE and rating text RT. Unknown rating: warning 15028, 600# used. Above
// 24 in: warning 15046, 24 in 600# used. Below 1 in: 1 in 600#. A size not
// above 0 names no nozzle: message 15029, ISEV raised to 3 and WN left as
// it was, so callers start WN at 0.
void NOZWT(HOSTIO& io, float& WN, float QTY, float SIZE, const Text6& RT, int32_t UC, bool DBGW, int32_t& ISEV);
// Adds to W the conical reducer between a tube-side end nozzle of diameter
// NDK and the channel of inside diameter DINS(1), wall T. ENDL "L" is the
// left (top) end; the reducer length is REDIN or REDOUT by the tube nozzle
// located at that end (location codes ND1(1..2,5)).
void REDWT(HOSTIO& io, float& W, const Text1& ENDL, float NDK, const Array1<float, 8>& DINS, float T, float REDIN,
           float REDOUT, const Table2<Text6, 20, 6>& ND1, float WSTL, bool DBGW);
// Adds to W QTY 90-degree elbows of nominal size SIZE bent on radius ELB;
// a size without a standard pipe is a tube of that outside diameter and
// wall T.
void ELBWT(HOSTIO& io, float& W, float QTY, float SIZE, float T, float ELB, int32_t UC, float WSTL, bool DBGW);
// Pressure class 1..4 of the floating-head tables by channel design
// pressure (psi): up to 175, 325, 475, above.
int32_t floatingHeadPressureClass(float PDC);
// Split-ring floating-head assembly for shell inside diameter DSHELL.
void SFHWT(float& WF, float PDC, float DSHELL, int32_t UC);
// Pull-through floating-head assembly for shell inside diameter DSHELL.
void FHDWT(float& WF, float PDC, float DSHELL, int32_t UC);
// Adds to WF the outlet of a single-pass floating head: pipe (PIPEP long),
// bellows (BELOW long) and a pair of flanged nozzles of the tube nozzle
// located at the rear end (else the tube inlet).
void WTPULL(HOSTIO& io, float& WF, const Text1& TREAR, float WSTL, float PIPEP, float BELOW,
            const Table2<float, 20, 6>& NS, const Table2<Text6, 20, 6>& ND1, const Array1<float, 8>& TRPT, int32_t UC,
            bool DBGW, int32_t& ISEV);
// Baffle plate thickness TB for shell diameter D and the unsupported span;
// a span not positive is worked out from BETL and BNREQ and written back.
// No baffles required: TB 0, SPAN untouched.
void BAFLT(float& TB, int32_t UC, float D, float BNREQ, float BETL, float& SPAN);
// Tie rods and spacers of a bundle of length LE in a shell of diameter D.
void TRWT(float& W4, float D, float LE, int32_t UC);
// Lugs of a vertical unit (NLUG, each a base plate with two ribs) from the
// lug dimensions SUPP(2), SUPP(3), SUPP(8), SUPP(9).
void SUPWV(HOSTIO& io, float& W, int32_t NLUG, const Array1<float, 8>& DINS, const Array1<float, 8>& TRPT,
           const Array1<float, 15>& SUPP, int32_t UC, float WSTL, bool DBGW);
// Saddles of a horizontal unit of shell diameter D.
void SUPWT(float& W, float D, int32_t UC);

}  // namespace dorvane
