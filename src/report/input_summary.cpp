// The input summary: the report's restatement of the completed input before
// any design step, with the copies of input values into the result block.
//
// At this point of the run design pressures are psi and temperatures deg F
// in every run (the metric input was converted when the deck was read), the
// shell and tube lengths are in the run's units, and the girth-flange and
// nozzle data are still inches in both unit systems: their metric conversion
// comes after the summary. The result-block copies are made here, before
// that conversion, so the export knows those words hold inches.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"
#include "report/input_summary.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace input_summary {

void writeSectionOpening(HOSTIO& io, std::string_view title) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kTitle("(1X,A)");
  writeReport(io, kBlank);
  writeReport(io, kRule);
  writeReport(io, kTitle, {title});
  writeReport(io, kBlank);
}

int32_t wholeNumber(float x) {
  const float v = x + 0.5f;
  constexpr float kLimit = 2147483648.0f;  // 2**31, exact in a float
  if (std::isnan(v) || v >= kLimit) return std::numeric_limits<int32_t>::max();
  if (v <= -kLimit) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace input_summary

namespace {

using input_summary::wholeNumber;
using input_summary::writeSectionOpening;

// Kettle cone angle in degrees from the angle in radians; the report and the
// result block both use this 4-byte value of pi.
float coneAngleDegrees(float THETA) { return THETA * 180.0f / 3.14159f; }

// Array copy into the result block: only elements greater than zero reach
// their words; the others keep what the words held.
void copyPositive(ResultBlock& RES, int word, float value) {
  if (value > 0.0f) RES(word) = value;
}

// The copies made as the summary starts: bolt sizes, flange table, nozzle
// table and thicknesses, positive elements only. The flange words are
// copied again in full with the flange data.
void copyInputArrays(State& s) {
  ResultBlock& RES = s.res.RES;
  const INPCOM& in = s.inp;
  for (int j = 1; j <= 7; ++j) copyPositive(RES, 1 + j, in.BOLT(j));
  for (int j = 1; j <= 2; ++j) {
    for (int k = 1; k <= 7; ++k) copyPositive(RES, 37 + k + 7 * (j - 1), in.FLNG(k, j));
  }
  for (int j = 1; j <= 6; ++j) {
    for (int k = 1; k <= 20; ++k) copyPositive(RES, 55 + k + 20 * (j - 1), in.NS(k, j));
  }
  for (int k = 1; k <= 8; ++k) copyPositive(RES, 203 + k, in.TRPT(k));
}

void writeTemaSpecifications(State& s) {
  static const fmt::Format kTypeVertical("(' TEMA TYPE.....: ',1X,3A1,3X,A20)");
  static const fmt::Format kType("(' TEMA TYPE.....: ',1X,3A1)");
  static const fmt::Format kKettleSize("(' TEMA SIZE.....: ',I4,'/',I4,' -',I5,5X,A4)");
  // A metric kettle of 10,000 mm or more: its field grows by the extra
  // digits.
  static const fmt::Format kWideKettleSize("(' TEMA SIZE.....: ',I4,'/',A,' -',I5,5X,A4)");
  static const fmt::Format kConeAngle("(' CONE ANGLE....: ',I4,' DEG')");
  static const fmt::Format kSize("(' TEMA SIZE.....: ',I4,' -',I5,5X,A4)");
  static const fmt::Format kPasses("(' TUBE PASSES...: ',I4)");

  const DEFLTS& d = s.dflt;
  const INPCOM& in = s.inp;
  const MAINSV& m = s.msv;
  ResultBlock& RES = s.res.RES;
  const std::string_view unit = m.UC == 0 ? "(IN)" : "(MM)";

  writeSectionOpening(s.io, "TEMA SPECIFICATIONS");
  if (m.VERT) {
    writeReport(s.io, kTypeVertical, {d.TFRONT, d.TSHELL, d.TREAR, "(VERTICAL EXCHANGER)"});
  } else {
    writeReport(s.io, kType, {d.TFRONT, d.TSHELL, d.TREAR});
  }
  RES(54) = in.LE;

  if (d.TSHELL == "K") {
    const int32_t kettleDiameter = wholeNumber(in.DINS(5));
    if (kettleDiameter > 9999) {
      writeReport(s.io, kWideKettleSize,
                  {wholeNumber(in.DSHELL), fmt::valueText(kettleDiameter), wholeNumber(in.LE), unit});
    } else {
      writeReport(s.io, kKettleSize, {wholeNumber(in.DSHELL), kettleDiameter, wholeNumber(in.LE), unit});
    }
    const float angle = coneAngleDegrees(in.THETA);
    writeReport(s.io, kConeAngle, {wholeNumber(angle)});
    RES(1) = angle;
  } else {
    writeReport(s.io, kSize, {wholeNumber(in.DSHELL), wholeNumber(in.LE), unit});
  }
  writeReport(s.io, kPasses, {in.NTP});
}

// Shell column first, channel column second. Pressures and temperatures are
// stored in psi and deg F; a metric report converts them for display only.
void writeDesignConditions(State& s, const RunValues& rv) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kHeading("(1X,'DESIGN CONDITIONS & DATA',9X,'  SHELL    CHANNEL ')");
  static const fmt::Format kUnderline("(34X,'--------  ---------')");
  static const fmt::Format kPressure("(' DESIGN PRESSURE         ',A8,2X,G10.4,1X,G10.4)");
  static const fmt::Format kTemperature("(' DESIGN TEMPERATURE      ',A8,2X,G10.4,1X,G10.4)");
  static const fmt::Format kStressPipe("(' ALLOWABLE STRESS PIPE      ',A5,I8,3X,I8)");
  static const fmt::Format kStressPlate("(' ALLOWABLE STRESS PLATE     ',A5,I8,3X,I8)");
  // Inch allowances and insulation are held below 10 in: a value that
  // rounds to 10.000 grows its field by the extra digit.
  static const fmt::Format kCorrosionIn("(' CORROSION ALLOWANCE         (IN)',3X,A,6X,A)");
  static const fmt::Format kInsulationIn("(' INSULATION THICKNESS        (IN)',3X,A,6X,A)");
  static const fmt::Format kCorrosionMm("(' CORROSION ALLOWANCE         (MM)',3X,F5.1,6X,F5.1)");
  static const fmt::Format kInsulationMm("(' INSULATION THICKNESS        (MM)',3X,F5.1,6X,F5.1)");
  static const fmt::Format kHeatTreatment("(' PWHT                            ',4X,A8,3X,A8)");
  static const fmt::Format kRadiography("(' RADIOGRAPHY                     ',4X,A8,3X,A8)");
  static const fmt::Format kStressTubesheet("(' ALLOWABLE STRESS TUBESHEET (PSI)',I8)");
  static const fmt::Format kCladIn("(' CHANNEL HAS ',F5.4,' IN CLAD')");
  static const fmt::Format kCladMm("(' CHANNEL HAS',F5.1,' MM CLAD')");
  // Cladding of an inch or more (it is held below 10 in): the field grows
  // by the extra digit, with the same four decimals.
  static const fmt::Format kThickCladIn("(' CHANNEL HAS ',F0.4,' IN CLAD')");

  const INPCOM& in = s.inp;
  const bool inch = s.msv.UC == 0;

  writeReport(s.io, kBlank);
  writeReport(s.io, kRule);
  writeReport(s.io, kHeading);
  writeReport(s.io, kUnderline);

  if (inch) {
    writeReport(s.io, kPressure, {"  (PSIG)", in.PDS, in.PDC});
    writeReport(s.io, kTemperature, {" (DEG F)", in.SDT, in.TDC});
  } else {
    float shellPressure = in.PDS / 14.2233f;
    float channelPressure = in.PDC / 14.2233f;
    RND(shellPressure, 0.001f);
    RND(channelPressure, 0.001f);
    // Back to the nearest whole deg C below 0 as above it: 14 F is -10 C.
    const float shellTemperature = nearestStep((in.SDT - 32.0f) / 1.8f, 1.0f);
    const float channelTemperature = nearestStep((in.TDC - 32.0f) / 1.8f, 1.0f);
    writeReport(s.io, kPressure, {"(KG/CM2)", shellPressure, channelPressure});
    writeReport(s.io, kTemperature, {" (DEG C)", shellTemperature, channelTemperature});
  }
  // Allowable stresses are psi in both unit systems.
  writeReport(s.io, kStressPipe, {"(PSI)", wholeNumber(rv.SAPS), wholeNumber(rv.SAPC)});
  writeReport(s.io, kStressPlate, {"(PSI)", wholeNumber(rv.SAPLS), wholeNumber(rv.SAPLC)});
  if (inch) {
    writeReport(s.io, kCorrosionIn, {fmt::fittingF(in.CAS, 5, 3), fmt::fittingF(in.CAC, 5, 3)});
    writeReport(s.io, kInsulationIn, {fmt::fittingF(in.THKS, 5, 3), fmt::fittingF(in.THKC, 5, 3)});
  } else {
    writeReport(s.io, kCorrosionMm, {in.CAS, in.CAC});
    writeReport(s.io, kInsulationMm, {in.THKS, in.THKC});
  }
  writeReport(s.io, kHeatTreatment, {in.PWHTS, in.PWHTC});
  writeReport(s.io, kRadiography, {in.RADS, in.RADC});
  writeReport(s.io, kBlank);
  writeReport(s.io, kStressTubesheet, {wholeNumber(rv.SATUB)});
  if (in.CLADC != 0.0f) {
    writeReport(s.io, inch ? fmt::fittingFormat(in.CLADC, kCladIn, kThickCladIn) : kCladMm, {in.CLADC});
  }
}

// Girth flanges 1 to 7 (thickness, length through hub, bolt size) and the
// cover and flange diameters, all in inches in both unit systems here.
void writeFlangeData(State& s) {
  static const fmt::Format kHeading("(' FLNG #   THICKNESS   LENGTH     BOLT SIZE')");
  static const fmt::Format kUnderline("(' ------   ---------   ------     ---------')");
  static const fmt::Format kFlange("(3X,I1,7X,F6.3,5X,F6.3,6X,F7.4)");
  static const fmt::Format kNone("('  N/A        N/A       N/A          N/A   ')");
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kGasket("(' GASKET RXN DIAMETER IS.........: ',F7.4)");
  static const fmt::Format kCover("(' ',A5,' COVER PLATE THICKNESS....: ',F7.4)");
  static const fmt::Format kCoverOd("(' COVER PLATE OD.................: ',F7.4)");
  static const fmt::Format kFrontOd("(' FRONT CHANNEL/SHELL FLANGE OD..: ',F7.4)");
  static const fmt::Format kRearOd("(' REAR SHELL/CHANNEL FLANGE OD...: ',F7.4)");
  // Girth flanges of the largest shells, and their covers and gaskets, are
  // 100 in across and more: the diameter field then grows by the extra
  // digits, with the same four decimals.
  static const fmt::Format kWideGasket("(' GASKET RXN DIAMETER IS.........: ',F0.4)");
  static const fmt::Format kWideCoverOd("(' COVER PLATE OD.................: ',F0.4)");
  static const fmt::Format kWideFrontOd("(' FRONT CHANNEL/SHELL FLANGE OD..: ',F0.4)");
  static const fmt::Format kWideRearOd("(' REAR SHELL/CHANNEL FLANGE OD...: ',F0.4)");

  const DEFLTS& d = s.dflt;
  const INPCOM& in = s.inp;
  ResultBlock& RES = s.res.RES;

  writeSectionOpening(s.io, "FLANGE DATA");
  writeReport(s.io, kHeading);
  writeReport(s.io, kUnderline);

  // A flange without a length through its hub does not exist in this unit.
  bool listed = false;
  for (int k = 1; k <= 7; ++k) {
    if (in.FLNG(k, 2) > 0.0f) {
      writeReport(s.io, kFlange, {k, in.FLNG(k, 1), in.FLNG(k, 2), in.BOLT(k)});
      listed = true;
    }
  }
  if (!listed) writeReport(s.io, kNone);
  writeReport(s.io, kBlank);

  // Every bolt size and flange element goes to the host, zeros included:
  // the export decides from the length which flanges exist.
  for (int j = 1; j <= 7; ++j) RES(1 + j) = in.BOLT(j);
  for (int j = 1; j <= 2; ++j) {
    for (int k = 1; k <= 7; ++k) RES(37 + k + 7 * (j - 1)) = in.FLNG(k, j);
  }
  RES(53) = in.GASD;

  // Only a removable bundle has a floating-head gasket.
  if (s.msv.RBC != 0) writeReport(s.io, fmt::fittingFormat(in.GASD, kGasket, kWideGasket), {in.GASD});

  const bool frontCover = d.TFRONT == "A" || d.TFRONT == "C" || d.TFRONT == "N";
  if (in.TRPT(1) > 0.0f && frontCover) {
    writeReport(s.io, kCover, {"FRONT", in.TRPT(1)});
    RES(204) = in.TRPT(1);
  }
  if ((in.TRPT(1) > 0.0f || in.TRPT(4) > 0.0f) && in.DINS(3) != 0.0f) {
    writeReport(s.io, fmt::fittingFormat(in.DINS(3), kCoverOd, kWideCoverOd), {in.DINS(3)});
    RES(23) = in.DINS(3);
  }
  if (in.DINS(4) != 0.0f) {
    writeReport(s.io, fmt::fittingFormat(in.DINS(4), kFrontOd, kWideFrontOd), {in.DINS(4)});
    RES(24) = in.DINS(4);
  }
  if (in.DINS(7) != 0.0f) {
    writeReport(s.io, fmt::fittingFormat(in.DINS(7), kRearOd, kWideRearOd), {in.DINS(7)});
    RES(27) = in.DINS(7);
  }
  const bool rearCover = d.TREAR == "L" || d.TREAR == "N";
  if (in.TRPT(4) > 0.0f && rearCover) {
    writeReport(s.io, kCover, {"REAR ", in.TRPT(4)});
    RES(207) = in.TRPT(4);
  }
}

}  // namespace

void PUTOUT(State& s, const RunValues& rv, int32_t& ISEV) {
  PAGE(s);
  copyInputArrays(s);
  writeTemaSpecifications(s);
  writeDesignConditions(s, rv);
  writeFlangeData(s);
  input_summary::writeNozzleSections(s);
  PAGE(s);
  input_summary::writeNotes(s, ISEV);
}

}  // namespace dorvane
