// The last two sections of the dimension summary: the nozzle projections
// (with the elbow and miter end connections of a vertical unit) and the
// calculated bundle, shipping and full-of-water weights.
#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "report/dimension_summary.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

// "NOZZLE PROJECTIONS": nozzle face to the unit's centre line. A kettle
// gives its channel projection and then the bottom and top nozzles of the
// kettle shell.
void writeProjections(State& s) {
  static const fmt::Format kProjection("(' NOZZLE FACE TO CENTER LINE OF ',A7,'...:  ',A21)");
  static const fmt::Format kSecond("('                                            ',A21)");
  static const fmt::Format kKettleShell("(' NOZZLE FACE TO CENTER LINE OF ',A7,'...:  ',A31)");
  static const fmt::Format kInletElbow("(' INLET  ELBOW NOZZLE FACE TO CL SHELL....:  ',A21)");
  static const fmt::Format kOutletElbow("(' OUTLET ELBOW NOZZLE FACE TO CL SHELL....:  ',A21)");
  static const fmt::Format kInletMiter("(' INLET  MITER NOZZLE FACE TO CL SHELL....:  ',A21)");
  static const fmt::Format kOutletMiter("(' OUTLET MITER NOZZLE FACE TO CL SHELL....:  ',A21)");

  HOSTIO& io = s.io;
  const PRJCOM& p = s.prj;
  const DEFLTS& d = s.dflt;
  const INPCOM& in = s.inp;
  const int32_t style = s.msv.UC;
  const DimensionUnit DIMUNT = lengthUnitSuffix(s.msv.UC);
  auto field = [&](float X) { return valueField<21>(dimensionText(X, style), DIMUNT); };
  const bool kettle = d.TSHELL == "K";

  writeSectionHeading(io, "NOZZLE PROJECTIONS");
  writeReport(io, kProjection, {Text<7>(kettle ? "CHANNEL" : "SHELL.."), field(p.CPROJ)});
  // A second channel projection stands under the first.
  if (p.CPROJ2 != p.CPROJ) writeReport(io, kSecond, {field(p.CPROJ2)});
  if (kettle) {
    writeReport(io, kKettleShell,
                {Text<7>("SHELL.."), valueField<31>(dimensionText(p.SPROJ, style), DIMUNT, " BOTTOM")});
    writeReport(io, kKettleShell,
                {Text<7>("SHELL.."), valueField<31>(dimensionText(p.CNN2, style), DIMUNT, " TOP")});
  }

  if (!s.msv.VERT) return;
  // An end connection ("E" elbow, "R" reducer, reported as a miter) serves
  // the tube nozzle located at its end: the inlet when it sits there,
  // otherwise the outlet.
  auto endFitting = [&](const Text1& end, const fmt::Format& inlet, float inletLength, const fmt::Format& outlet,
                        float outletLength) {
    if (in.ND1(1, 5) == end) {
      writeReport(io, inlet, {field(inletLength)});
    } else if (in.ND1(2, 5) == end) {
      writeReport(io, outlet, {field(outletLength)});
    }
  };
  const Text1 top("L");
  const Text1 bottom("R");
  if (d.LEFT == "E") endFitting(top, kInletElbow, p.ELBIN, kOutletElbow, p.ELBOUT);
  if (d.RIGHT == "E") endFitting(bottom, kInletElbow, p.ELBIN, kOutletElbow, p.ELBOUT);
  if (d.LEFT == "R") endFitting(top, kInletMiter, p.REDIN, kOutletMiter, p.REDOUT);
  if (d.RIGHT == "R") endFitting(bottom, kInletMiter, p.REDIN, kOutletMiter, p.REDOUT);
}

// "CALCULATED WEIGHTS": bundle, shipping and full-of-water weights.
void writeWeights(State& s) {
  static const fmt::Format kBundle("(' BUNDLE WEIGHT...........................: ',F8.1,A4)");
  static const fmt::Format kShipping("(' SHIPPING WEIGHT.........................: ',F8.1,A4)");
  static const fmt::Format kWater("(' FULL OF WATER WEIGHT....................: ',F8.1,A4)");
  // The largest kettles weigh 1,000,000 lb and more full of water: a weight
  // field then grows by the extra digits, with the same decimal.
  static const fmt::Format kHeavyBundle("(' BUNDLE WEIGHT...........................: ',F0.1,A4)");
  static const fmt::Format kHeavyShipping("(' SHIPPING WEIGHT.........................: ',F0.1,A4)");
  static const fmt::Format kHeavyWater("(' FULL OF WATER WEIGHT....................: ',F0.1,A4)");

  HOSTIO& io = s.io;
  const PRJCOM& p = s.prj;
  auto& RES = s.res.RES;
  const DimensionUnit DIMUNT(s.msv.UC == 1 ? "  KG" : "  LB");

  writeSectionHeading(io, "CALCULATED WEIGHTS");
  RES(10) = p.BWT;
  RES(201) = p.SWT;
  RES(52) = p.WWT;
  writeReport(io, fmt::fittingFormat(p.BWT, kBundle, kHeavyBundle), {p.BWT, DIMUNT});
  writeReport(io, fmt::fittingFormat(p.SWT, kShipping, kHeavyShipping), {p.SWT, DIMUNT});
  writeReport(io, fmt::fittingFormat(p.WWT, kWater, kHeavyWater), {p.WWT, DIMUNT});
}

}  // namespace

void writeProjectionAndWeightSections(State& s, RunValues&) {
  writeProjections(s);
  writeWeights(s);
}

}  // namespace dorvane
