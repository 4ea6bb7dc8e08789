// Tubesheet thickness from the bending formula
//   t = F x G/2 x sqrt(P/S) + CT,
// with the effective diameter G and the pressure P chosen by the front head:
// a bonnet or removable cover (A, B) takes the larger pressure on the shell
// side's diameter, or on the gasket reaction diameter of a removable bundle;
// a channel integral with the tubesheet (N) takes the larger pressure and the
// larger diameter; other fronts (C, D) take whichever side loads the plate
// more. A U-tube tubesheet carries the whole bundle and takes F = 1.25.
// Each side's pressure is corrected for vacuum on the other side: vacuum
// there adds its magnitude to the pressure difference across the plate.
#include <algorithm>
#include <cmath>
#include <limits>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

// Depth of the pass-partition groove, which only a multi-pass unit has.
constexpr float kGrooveInches = 0.1875f;
constexpr float kGrooveMm = 5.0f;

struct TubesheetLoad {
  float G = 0.0f;  // effective diameter, run units
  float P = 0.0f;  // pressure, psi
};

// The pressure across the tubesheet from one side: that side's pressure
// above atmosphere plus the vacuum on the other side (psi). Full vacuum on
// one side and atmosphere on the other load the plate with 14.7 psi.
float correctedForVacuum(float own, float opposite) {
  return std::max(own, 0.0f) + std::max(-opposite, 0.0f);
}

TubesheetLoad chooseLoad(const State& s) {
  const INPCOM& in = s.inp;
  const Text1& front = s.dflt.TFRONT;
  const float D1 = in.DINS(1);
  const float channelSideG = D1 + 2.0f * in.CAC;
  const float shellSideG = D1 + 2.0f * in.CAS;
  const float shellP = correctedForVacuum(in.PDS, in.PDC);
  const float channelP = correctedForVacuum(in.PDC, in.PDS);
  const float largerP = shellP > channelP ? shellP : channelP;

  TubesheetLoad load;
  if (front == "A" || front == "B") {
    load.P = largerP;
    load.G = s.msv.RBC == 1 ? in.GASD : shellSideG;
  } else if (front == "N") {
    load.G = std::max(channelSideG, shellSideG);
    load.P = largerP;
  } else if (in.GASD * std::sqrt(shellP) > channelSideG * std::sqrt(channelP)) {
    load.P = shellP;
    load.G = in.GASD;
  } else {
    load.P = channelP;
    load.G = channelSideG;
  }
  return load;
}

// Corrosion on both faces plus the groove of the pass partition; a clad
// channel face has no corrosion allowance but still its groove.
float allowance(const State& s) {
  const INPCOM& in = s.inp;
  const float groove = s.msv.UC == 1 ? kGrooveMm : kGrooveInches;
  const bool multiPass = in.NTP > 1;
  if (in.CLADC > 0.0f) {
    float CT = in.CLADC + in.CAS;
    if (multiPass) CT += groove;
    return CT;
  }
  if (multiPass) return std::max(in.CAC, groove) + in.CAS;
  return in.CAC + in.CAS;
}

void reportTubesheet(State& s, float t, float F, const TubesheetLoad& load, float CT, float SATUB) {
  static const fmt::Format kEmpty("(1X)");
  static const fmt::Format kHeading("(1X,'TUBESHEET THICKNESS')");
  static const fmt::Format kUnderline("(1X,25'-')");
  static const fmt::Format kCalculated("(1X,'CALCULATED THICKNESS....: ',G10.4)");
  static const fmt::Format kStandardInch("(1X,'STANDARD THICKNESS......: ',G10.4)");
  static const fmt::Format kStandardMm("(1X,'STANDARD THICKNESS......: ',I4)");
  static const fmt::Format kStars("(1X,79'*')");
  static const fmt::Format kDebugFrom("(1X,'DEBUG OUTPUT FROM TUBSHT')");
  static const fmt::Format kDebugFormula("(' t = (F*G/2.)*SQRT(P/S) + c')");
  static const fmt::Format kDebugF("(' F ............... ',G10.4)");
  static const fmt::Format kDebugG("(' G ............... ',G10.4)");
  static const fmt::Format kDebugP("(' Pressure (P) .... ',G10.4)");
  static const fmt::Format kDebugS("(' Stress (S) ...... ',G10.4)");
  static const fmt::Format kDebugC("(' c ............... ',G10.4)");
  static const fmt::Format kDebugT("(' t (calculated) .. ',G10.4)");
  static const fmt::Format kDebugStd("(' T (standard) .... ',G10.4)");

  HOSTIO& io = s.io;
  const float standard = s.inp.TRPT(2);
  writeReport(io, kEmpty);
  writeReport(io, kHeading);
  writeReport(io, kUnderline);
  writeReport(io, kCalculated, {t});
  if (s.msv.UC == 0) {
    writeReport(io, kStandardInch, {standard});
  } else {
    // Printed to the whole millimetre; the tubesheets keep the stepped value.
    float mm = standard;
    RND(mm, 1.0f);
    writeReport(io, kStandardMm, {fmt::wholeForIField(mm)});
  }

  if (s.msv.DBGT) {
    writeReport(io, kStars);
    writeReport(io, kDebugFrom);
    writeReport(io, kStars);
    writeReport(io, kDebugFormula);
    writeReport(io, kDebugF, {F});
    writeReport(io, kDebugG, {load.G});
    writeReport(io, kDebugP, {load.P});
    writeReport(io, kDebugS, {SATUB});
    writeReport(io, kDebugC, {CT});
    writeReport(io, kDebugT, {t});
    writeReport(io, kDebugStd, {standard});
    writeReport(io, kStars);
  }
}

}  // namespace

void TUBSHT(State& s, RunValues& rv) {
  INPCOM& in = s.inp;
  const bool uTube = s.dflt.TREAR == "U";

  const TubesheetLoad load = chooseLoad(s);
  const float F = uTube ? 1.25f : 1.0f;
  const float CT = allowance(s);
  const float t = F * load.G * 0.5f * std::sqrt(load.P / rv.SATUB) + CT;

  float standard = t;
  RNDTS(standard, s.msv.UC);
  in.TRPT(2) = standard;
  // A U-tube bundle has no rear tubesheet.
  in.TRPT(3) = uTube ? 0.0f : standard;

  reportTubesheet(s, t, F, load, CT, rv.SATUB);
}

}  // namespace dorvane
