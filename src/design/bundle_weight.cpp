// Bundle weight: tubes, baffles, tubesheets, tie rods with their spacers,
// the longitudinal baffle of a two-pass or split-flow shell and the
// floating-head assembly of a pull-through head, with the outlet that passes
// through the floating-head cover of a single-pass unit.
//
// Lengths and weights are in the run's units (inches and pounds, or
// millimetres and kilograms); the engineering tables are held in inches and
// pounds and looked up with the dimensions turned back into inches.
#include <array>
#include <cstddef>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr float kPi = 3.14159f;
constexpr float kMmPerInch = 25.4f;
constexpr float kKgPerLb = 0.454f;           // the factor of the weight tables
constexpr float kDebugKgPerLb = 0.4536f;     // the factor of the debug columns
constexpr float kRodSteelDensity = 0.2833f;  // lb per cu in
// Baffles are cut to three quarters of the full disc (a 25 % window).
constexpr float kBaffleAreaShare = 0.75f;
// A removable bundle is weighed with 15 % for weld metal and attachments.
constexpr float kBundleAllowance = 1.15f;

// Two plate thicknesses of the bundle, in the run's units: 3/8 in (tubesheet
// edge of a small pull-through head) and 1/2 in (longitudinal baffle, large
// tubesheet edge, U-bend clearance).
struct BundlePlates {
  float t8;
  float t2;
};
BundlePlates bundlePlates(int32_t UC) {
  if (UC == 1) return {9.525f, 12.7f};
  return {0.375f, 0.5f};
}

// TBAFL: baffle plate thickness (in) by shell inside diameter class (rows:
// up to 14, 28, 38, 60 in and above) and unsupported span class (columns:
// up to 24, 36, 48 in and above).
constexpr std::array<std::array<float, 4>, 5> TBAFL{{
    {0.125f, 0.1875f, 0.25f, 0.375f},
    {0.1875f, 0.25f, 0.375f, 0.375f},
    {0.25f, 0.3125f, 0.375f, 0.5f},
    {0.25f, 0.375f, 0.5f, 0.625f},
    {0.375f, 0.5f, 0.625f, 0.75f},
}};

std::size_t shellClass(float Din) {
  if (Din <= 14.0f) return 0;
  if (Din <= 28.0f) return 1;
  if (Din <= 38.0f) return 2;
  if (Din <= 60.0f) return 3;
  return 4;
}

std::size_t spanClass(float Sin) {
  if (Sin <= 24.0f) return 0;
  if (Sin <= 36.0f) return 1;
  if (Sin <= 48.0f) return 2;
  return 3;
}

// TIEROD: number and diameter (in) of the tie rods by shell inside
// diameter (in).
struct TieRods {
  int count;
  float diameter;
};
TieRods tieRods(float Din) {
  if (Din <= 15.0f) return {6, 0.375f};
  if (Din <= 27.0f) return {8, 0.375f};
  if (Din <= 33.0f) return {8, 0.5f};
  if (Din <= 48.0f) return {10, 0.5f};
  return {12, 0.5f};
}

// TFHD: pull-through floating-head assembly (lb) for shell inside diameters
// of 12, 14, ..., 50 in, by pressure class 1 to 4.
constexpr int kPullThroughRows = 20;
constexpr float kPullThroughFirstSize = 12.0f;
constexpr std::array<std::array<float, 4>, kPullThroughRows> TFHD{{
    {40.0f, 40.0f, 40.0f, 45.0f},     {50.0f, 50.0f, 50.0f, 55.0f},     {65.0f, 65.0f, 70.0f, 80.0f},
    {85.0f, 85.0f, 85.0f, 100.0f},    {105.0f, 110.0f, 110.0f, 120.0f}, {130.0f, 130.0f, 130.0f, 145.0f},
    {155.0f, 155.0f, 160.0f, 190.0f}, {175.0f, 175.0f, 190.0f, 230.0f}, {205.0f, 205.0f, 230.0f, 280.0f},
    {250.0f, 250.0f, 265.0f, 330.0f}, {285.0f, 285.0f, 330.0f, 400.0f}, {320.0f, 320.0f, 385.0f, 475.0f},
    {360.0f, 360.0f, 460.0f, 550.0f}, {400.0f, 400.0f, 515.0f, 630.0f}, {475.0f, 475.0f, 610.0f, 740.0f},
    {530.0f, 530.0f, 705.0f, 840.0f}, {595.0f, 610.0f, 780.0f, 950.0f}, {650.0f, 685.0f, 860.0f, 1060.0f},
    {730.0f, 785.0f, 990.0f, 1210.0f}, {860.0f, 860.0f, 1130.0f, 1355.0f},
}};

void debugOutlet(HOSTIO& io, float OD, float ID, float th, const Text1& TREAR, float PIPEP, float BELOW, float WSTL,
                 float SZ, const Text6& RT, float WP, float WB, float WN, float WF) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kPipe("(1X,'OD,ID,TH,T3.......:',3(F10.4,2X),A1)");
  static const fmt::Format kLengths("(1X,'PIPEP,BELOW,WSTL..:',3(F10.4,2X))");
  static const fmt::Format kNozzle("(1X,'NOZZLE (NSZ,RAT)..:',F10.4,2X,A6)");
  static const fmt::Format kPipeWeight("(1X,'PIPE  WT (WP).....:',F10.4)");
  static const fmt::Format kBellowsWeight("(1X,'BELOW WT (WB).....:',F10.4)");
  static const fmt::Format kNozzleWeight("(1X,'NOZZL WT (WN).....:',F10.4)");
  static const fmt::Format kTotal("(1X,'TOTAL OUT WT (W)..:',F10.4)");
  static const fmt::Format kRule("(1X,'-----------------------------')");
  writeReport(io, kBlank);
  writeReport(io, kPipe, {OD, ID, th, TREAR});
  writeReport(io, kLengths, {PIPEP, BELOW, WSTL});
  writeReport(io, kNozzle, {SZ, RT});
  writeReport(io, kPipeWeight, {WP});
  writeReport(io, kBellowsWeight, {WB});
  writeReport(io, kNozzleWeight, {WN});
  writeReport(io, kTotal, {WF});
  writeReport(io, kRule);
  writeReport(io, kBlank);
}

void debugBundle(HOSTIO& io, int32_t UC, const Array1<float, 30>& W, float BWT, float BWT0) {
  static const fmt::Format kStars("(1X,79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM WTBNDL')");
  static const fmt::Format kUnits("(1X,'OUTPUT UNITS: ',A7)");
  static const fmt::Format kColumns("(1X,8X,3X,A7,10X,3X,A7)");
  static const fmt::Format kUnderline("(1X,8X,10'-',10X,10'-')");
  static const fmt::Format kSlot("(1X,'W(',I2,') = ',F10.2,10X,F10.2)");
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kBundle("(1X,'BUNDLE WEIGHT (BWT) .....: ',F10.2)");
  static const fmt::Format kBare("(1X,'  \"      \"    (BWT0) ....: ',F10.2)");
  const Text<7> british("BRITISH");
  const Text<7> metric("METRIC ");
  const bool metricRun = UC == 1;

  writeReport(io, kStars);
  writeReport(io, kTitle);
  writeReport(io, kStars);
  if (metricRun) {
    writeReport(io, kUnits);  // the caption alone, without a unit word
    writeReport(io, kUnits, {metric});
    writeReport(io, kColumns, {metric, british});
  } else {
    writeReport(io, kUnits, {british});
    writeReport(io, kColumns, {british, metric});
  }
  writeReport(io, kUnderline);
  for (int32_t I = 1; I <= 7; ++I) {
    const float other = metricRun ? W(I) / kDebugKgPerLb : W(I) * kDebugKgPerLb;
    writeReport(io, kSlot, {I, W(I), other});
  }
  writeReport(io, kBlank);
  writeReport(io, kBundle, {BWT});
  writeReport(io, kBare, {BWT0});
  writeReport(io, kStars);
}

}  // namespace

void BAFLT(float& TB, int32_t UC, float D, float BNREQ, float BETL, float& SPAN) {
  const bool metric = UC == 1;
  const float Din = metric ? D / kMmPerInch : D;
  const float B = metric ? BETL / kMmPerInch : BETL;
  float S = metric ? SPAN / kMmPerInch : SPAN;

  if (!(BNREQ > 0.0f)) {
    TB = 0.0f;
    return;
  }
  // Without a span from the baffle check, the tubes are taken as supported
  // at every second baffle of an even spacing.
  if (!(S > 0.0f)) {
    S = 2.0f * B / (BNREQ + 1.0f);
    SPAN = metric ? S * kMmPerInch : S;
  }
  TB = TBAFL[shellClass(Din)][spanClass(S)];
  if (metric) TB = TB * kMmPerInch;
}

void TRWT(float& W4, float D, float LE, int32_t UC) {
  const bool metric = UC == 1;
  const float Din = metric ? D / kMmPerInch : D;
  const float L = metric ? LE / kMmPerInch : LE;
  const TieRods rods = tieRods(Din);
  const float N = static_cast<float>(rods.count);
  const float d = rods.diameter;
  const float rodWeight = d * d * 0.7854f * L * kRodSteelDensity * N;
  // Spacers: tubes over the rods, 0.13 in larger in outside diameter, along
  // the whole bundle.
  const float spacerWeight = ((d + 0.13f) * (d + 0.13f) - d * d) * 0.7854f * L * N * kRodSteelDensity;
  W4 = rodWeight + spacerWeight;
  if (metric) W4 = W4 * kKgPerLb;
}

void FHDWT(float& WF, float PDC, float DSHELL, int32_t UC) {
  const auto column = static_cast<std::size_t>(floatingHeadPressureClass(PDC) - 1);
  const float D = UC == 1 ? DSHELL / kMmPerInch : DSHELL;
  if (D <= 50.0f) {
    std::size_t row = 0;
    while (row + 1 < kPullThroughRows && kPullThroughFirstSize + 2.0f * static_cast<float>(row) < D) ++row;
    WF = TFHD[row][column];
  } else {
    // 36 lb per inch of shell, counted from 49 in.
    WF = (D - 49.0f) * 72.0f * 0.5f + TFHD[kPullThroughRows - 1][column];
  }
  if (UC == 1) WF = WF * kKgPerLb;
}

void WTPULL(HOSTIO& io, float& WF, const Text1& TREAR, float WSTL, float PIPEP, float BELOW,
            const Table2<float, 20, 6>& NS, const Table2<Text6, 20, 6>& ND1, const Array1<float, 8>& TRPT, int32_t UC,
            bool DBGW, int32_t& ISEV) {
  // The tube-side outlet passes through the floating-head cover: the tube
  // outlet when it sits at the rear end, otherwise the tube inlet.
  const int k = ND1(2, 5) == "R" ? 2 : 1;
  const float SZ = NS(k, 3);  // nominal size, inches in every run
  const Text6 RT = ND1(k, 2);

  const float SZU = UC == 1 ? SZ * kMmPerInch : SZ;
  float OD = 0.0f;
  int32_t IERR = kPipeSizeFound;
  PIPEOD(OD, SZU, UC, IERR, 0);
  const float th = TREAR == "S" ? TRPT(7) : TRPT(6);
  float ID = SZU;
  // A size without a standard pipe is taken as the outside diameter with the
  // floating-head wall inside it; a standard pipe keeps the nominal bore.
  if (IERR == kPipeSizeNotFound || !(SZU < OD)) {
    OD = SZU;
    ID = SZU - 2.0f * th;
  }

  float WP = 0.0f;
  float WB = 0.0f;
  if (ID > 0.0f) {
    const float A = (OD * OD - ID * ID) * kPi * 0.25f;
    WP = A * PIPEP * WSTL;
    WB = A * BELOW * WSTL;
  }

  // A pair of flanged nozzles: the outlet and its mate on the bellows.
  float WN = 0.0f;
  NOZWT(io, WN, 2.0f, SZ, RT, UC, DBGW, ISEV);

  if (ISEV <= 4) WF = WF + WP + WB + WN;

  if (DBGW) debugOutlet(io, OD, ID, th, TREAR, PIPEP, BELOW, WSTL, SZ, RT, WP, WB, WN, WF);
}

void WTBNDL(State& s, RunValues& rv, int32_t& ISEV) {
  const MAINSV& m = s.msv;
  const DEFLTS& d = s.dflt;
  const INPCOM& in = s.inp;
  Array1<float, 30>& W = s.msv.W;
  const int32_t UC = m.UC;
  const BundlePlates plate = bundlePlates(UC);
  const float WSTL = rv.WSTL;
  const bool uTubes = d.TREAR == "U";
  const bool kettle = d.TSHELL == "K";

  // Tubes; a U-tube runs both legs and the mean bend, taken on the shell
  // diameter less 1 in.
  float LT = in.LE;
  if (uTubes) LT = 2.0f * in.LE + (in.DINS(2) - 2.0f * plate.t2) * kPi * 0.25f;
  // A minimum-wall tube is weighed on its average wall, the minimum / 0.875.
  const float tw = in.IWALL == 1 ? in.TWALL : in.TWALL / 0.875f;
  W(1) = WSTL * kPi * in.TNUM * LT * (in.DTUBE - tw) * tw;

  // Baffles: three quarters of a disc of the shell bore less the tube holes.
  float TB = 0.0f;
  BAFLT(TB, UC, kettle ? in.DINS(1) : in.DINS(2), rv.BNREQ, rv.BETL, s.msv.SPAN);
  const float NH = uTubes ? 2.0f * in.TNUM : in.TNUM;
  const float WB1 =
      (in.DSHELL * in.DSHELL - NH * (in.DTUBE * in.DTUBE)) * kPi * 0.25f * kBaffleAreaShare * TB * WSTL;
  W(2) = WB1 * rv.BNREQ;
  // A divided-flow shell has baffles on both sides of its central inlet.
  if (d.TSHELL == "J") W(2) = 2.0f * W(2) + WB1;
  // A removable bundle carries one more plate at its floating or U end.
  if (!kettle && m.RBC == 1 && in.IRSNOZ == 0) W(2) = W(2) + WB1;

  // Tubesheets.
  float DT = 0.0f;
  if (m.RBC == 0) {
    DT = d.TFRONT == "N" ? in.DINS(1) + 2.0f * in.TRPT(5) : in.DINS(4);
  } else if (d.TFRONT == "B") {
    DT = in.DINS(4);
  } else {
    DT = in.GASD + (in.DINS(1) > rv.PSLIM ? plate.t2 : plate.t8);
  }
  // Two tubesheets of the front thickness, or the one tubesheet of a U-tube
  // bundle that takes both tube ends.
  const float holes = uTubes ? 2.0f : 1.0f;
  const float sheets = uTubes ? 1.0f : 2.0f;
  // The tube-hole area is the count times the squared tube diameter, the
  // square formed first as the formula states it.
  W(3) = (DT * DT - holes * in.TNUM * (in.DTUBE * in.DTUBE)) * kPi * 0.25f * in.TRPT(2) * WSTL * sheets;

  TRWT(W(4), in.DINS(2), in.LE, UC);

  // Longitudinal baffle: full length in a two-pass shell, a third of it in
  // split flow.
  if (d.TSHELL == "F") {
    W(5) = in.DINS(2) * in.LE * plate.t2 * WSTL;
  } else if (d.TSHELL == "G" || d.TSHELL == "H") {
    W(5) = in.DINS(2) * in.LE / 3.0f * plate.t2 * WSTL;
  }

  if (d.TREAR == "T") {
    FHDWT(W(7), in.PDC, in.DSHELL, UC);
    if (m.ONEPFH) {
      WTPULL(s.io, W(7), d.TREAR, WSTL, d.PIPEP, d.BELOW, in.NS, in.ND1, in.TRPT, UC, m.DBGW, ISEV);
    }
    if (ISEV > 4) return;
  }

  rv.BWT0 = W(1) + W(2) + W(3) + W(4) + W(5) + W(6) + W(7);
  float& BWT = s.prj.BWT;
  BWT = rv.BWT0;
  if (m.RBC == 1) BWT = BWT * kBundleAllowance;
  RNDU(BWT, rv.WSTEP);
  if (UC == 1) RNDU(BWT, 1.0f);

  if (m.DBGW) debugBundle(s.io, UC, W, BWT, rv.BWT0);
}

}  // namespace dorvane
