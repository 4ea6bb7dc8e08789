// Kettle and over-bundle shells.
//
// SHELL2 lays out the shells that end in a shell cover beyond the tube
// bundle: the kettle with a pull-through floating head ("KT"), the kettle
// with U-tubes ("KU") and the one-pass shell with U-tubes whose rear shell
// nozzle sits beyond the bundle ("EU"). It places the front shell nozzle,
// sizes the ellipsoidal shell cover, works out the kettle cone and lays the
// shell segments out in whole inches (whole multiples of 25.4 mm in a metric
// run). SHEC20 checks the room behind a kettle's weir plate for the liquid
// outlet and lengthens the shell when it is short.
//
// All lengths are in the run's units: inches, or millimetres when UC = 1.
#include <algorithm>
#include <cmath>

#include "design/design.hpp"
#include "design/layout_checks.hpp"
#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr int32_t kMetric = 1;

// Length constants of the over-bundle layout in the run's units.
struct CoverLengths {
  float inch;
  float K2;    // 2 in: least straight flange of the shell cover
  float RINC;  // 1/16 in: cover depth step
  float E8;    // 1/8 in: tube end and U-bend allowance
  float F5;    // 5/16 in: tubesheet set-in at the shell flange
  float Q;     // 1/4 in: face-to-face allowance over the tube length

  explicit CoverLengths(int32_t UC) {
    const bool metric = UC == kMetric;
    inch = metric ? 25.4f : 1.0f;
    K2 = metric ? 50.8f : 2.0f;
    RINC = metric ? 1.5875f : 0.0625f;
    E8 = metric ? 3.175f : 0.125f;
    F5 = metric ? 7.9375f : 0.3125f;
    Q = metric ? 6.35f : 0.25f;
  }
};

constexpr int32_t kFrontShellNozzle = 2;
constexpr int32_t kRearShellNozzle = 3;
constexpr int32_t kShellFrontFlange = 3;
constexpr int32_t kShellRearFlange = 4;
constexpr int32_t kShellWall = 6;

// Pipe outside diameter of the rear shell nozzle; the nominal size when it is
// no standard pipe size.
float rearNozzlePipeOD(const State& s, bool& found) {
  float OD = 0.0f;
  int32_t IERR = kPipeSizeFound;
  PIPEOD(OD, s.inp.ND(3), s.msv.UC, IERR, 0);
  found = IERR == kPipeSizeFound;
  return found ? OD : s.inp.ND(3);
}

void warnRearNozzleSize(State& s, float size, int32_t& ISEV) {
  static const fmt::Format kTitle("(1X,'************* WARNING FROM SHELL2 ***************')");
  static const fmt::Format kLine1("(1X,'COULD NOT LOCATE NOZZLE OD IN ROUTINE PIPEOD')");
  static const fmt::Format kLine2("(1X,'THE NOMINAL DIA= ',F4.1,'WAS SUBSTITUTED FOR THE NOZZLE OD')");
  static const fmt::Format kLine3("(1X,'TO LOCATE THE REAR SHELL NOZZLE')");
  static const fmt::Format kRule("(1X,49'*')");
  static const fmt::Format kMessage(
      "('Dorvane warning: Could not select standard pipe size',1X,'for nozzle.  The nominal diameter, ',F4.1,"
      "', was used',1X,'for the outside diameter to locate the rear shell nozzle.')");
  // A kettle nozzle of 100 in or more: the size fields grow by the extra
  // digits.
  static const fmt::Format kLine2Wide("(1X,'THE NOMINAL DIA= ',F0.1,'WAS SUBSTITUTED FOR THE NOZZLE OD')");
  static const fmt::Format kMessageWide(
      "('Dorvane warning: Could not select standard pipe size',1X,'for nozzle.  The nominal diameter, ',F0.1,"
      "', was used',1X,'for the outside diameter to locate the rear shell nozzle.')");
  writeReport(s.io, kTitle);
  writeReport(s.io, kLine1);
  writeReport(s.io, fmt::fittingFormat(size, kLine2, kLine2Wide), {size});
  writeReport(s.io, kLine3);
  writeReport(s.io, kRule);
  postMessage(s.io, Msg::NoStandardRearNozzlePipe, kSeverityWarning, fmt::fittingFormat(size, kMessage, kMessageWide),
              {size});
  raiseWarning(ISEV);
}

void unsupportedShellRear(State& s, int32_t& ISEV) {
  static const fmt::Format kTitle("(1X,'**** FATAL ERROR IN SHELL2 ****')");
  static const fmt::Format kCode("(1X,'T2T3= ',A2)");
  static const fmt::Format kRule("(1X,28'*')");
  static const fmt::Format kMessage("('Dorvane error: TEMA style (_',A1,A1,'), not supported.')");
  writeReport(s.io, kTitle);
  writeReport(s.io, kCode, {s.dflt.T2T3});
  writeReport(s.io, kRule);
  postMessage(s.io, Msg::ShellRearPairNotSupported, kSeverityError, kMessage, {s.dflt.TSHELL, s.dflt.TREAR});
  raiseFatal(ISEV);
}

void warnWeirLength(State& s, float WEIRL, float required, const Text<2>& unit) {
  static const fmt::Format kEmpty("(1X)");
  static const fmt::Format kTitle("(1X,' ************ WARNING FROM SHEC20 *************')");
  static const fmt::Format kGiven("(1X,'SPECIFIED LENGTH PAST WEIR PLATE: ',G10.4,A2)");
  static const fmt::Format kRequired("(1X,'IS LESS THAN THE REQUIRED LENGTH: ',G10.4,A2)");
  static const fmt::Format kIgnored("(1X,'SPECIFIED LENGTH IS IGNORED.')");
  static const fmt::Format kMessage(
      "('Dorvane warning: The specified length past the weir',1X,'plate, ',G10.4,A2,1X,"
      "'is less than the required length,',1X,G10.4,1X,A2,'.  The specified length is ignored.')");
  writeReport(s.io, kEmpty);
  writeReport(s.io, kTitle);
  writeReport(s.io, kGiven, {WEIRL, unit});
  writeReport(s.io, kRequired, {required, unit});
  writeReport(s.io, kIgnored);
  writeReport(s.io, kEmpty);
  postMessage(s.io, Msg::WeirLengthTooShort, kSeverityWarning, kMessage, {WEIRL, unit, required, unit});
}

void debugHeader(State& s) {
  static const fmt::Format kRule("(1X,79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM SHELL2')");
  writeReport(s.io, kRule);
  writeReport(s.io, kTitle);
  writeReport(s.io, kRule);
}

// SHEC20: a kettle's third shell nozzle (the liquid outlet) sits behind the
// weir plate, or near the shell cover when there is no weir. C(20) is its
// distance from the cover tangent line; CX, the rear allowance that the
// shell length carries beyond the bundle (C(12) for "KT", C(18) for "KU"),
// grows when the outlet needs more room, and the shell cylinder D(1) with it.
// REQ is the room the bundle end needs, counted in steps of INC.
void SHEC20(State& s, float& CX, float REQ, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  CALCOM& c = s.cal;
  const bool metric = s.msv.UC == kMetric;
  // The weir layout works in whole steps of 1 in or 25 mm.
  const float INC = metric ? 25.0f : 1.0f;
  const float ADDL = metric ? 76.0f : 3.0f;
  const Text<2> unit = metric ? "MM" : "IN";
  const float C11 = c.C(11);

  float DIST = NOZLOC(s, kRearShellNozzle, in.PDS, kShellRearFlange, kShellWall, ISEV);
  float XREQ = 0.0f;
  if (in.IWEIR == 0) {
    c.C(20) = DIST;
    RND(c.C(20), INC);
    // A floating head's bundle end stands in front of the outlet.
    if (s.dflt.TREAR == "T") {
      bool found = false;
      const float OD = rearNozzlePipeOD(s, found);
      XREQ = OD / 2.0f + ADDL + c.C(20);
    }
  } else {
    // The outlet sits midway between the weir plate and the cover tangent
    // line, and at least DIST from the cover's end.
    DIST = DIST + C11;
    float HW = in.WEIRL / 2.0f;
    auto placeOutlet = [&]() {
      c.C(20) = HW - C11;
      RND(c.C(20), INC);
      return c.C(20) + C11;
    };
    float X2 = placeOutlet();
    if (X2 < DIST) {
      // The specified weir distance is too short for the outlet: it is
      // ignored in this run's layout, and the outlet is placed once more
      // from the least distance (a second placement from the same distance
      // would give the same result).
      warnWeirLength(s, in.WEIRL, 2.0f * DIST, unit);
      raiseWarning(ISEV);
      HW = DIST;
      X2 = placeOutlet();
    }
    XREQ = REQ * INC + HW + X2 - C11;
  }

  if (CX < XREQ) {
    c.D(1) = c.D(1) + (XREQ - CX);
    CX = XREQ;
  }
}

}  // namespace

void SHELL2(State& s, RunValues& rv, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  CALCOM& c = s.cal;
  const DEFLTS& d = s.dflt;
  const MAINSV& m = s.msv;
  const int32_t UC = m.UC;
  const CoverLengths k(UC);
  const float LE = in.LE;
  const bool KT = d.T2T3 == "KT";
  const bool KU = d.T2T3 == "KU";
  const bool EU = d.T2T3 == "EU";

  if (m.DBGH) debugHeader(s);

  c.C(1) = NOZLOC(s, kFrontShellNozzle, in.PDS, kShellFrontFlange, kShellWall, ISEV);

  // Rear end beyond the bundle and the shell cylinder.
  float coverDiameter = 0.0f;
  if (KT) {
    // Floating head: a 4 in starting room behind the floating-head flange.
    c.C(12) = 4.0f * k.inch;
    c.C(13) = in.FLNG(7, 2) - k.F5;
    c.D(1) = LE - 2.0f * k.E8 - in.TRPT(2) - in.FLNG(3, 2) + k.F5 + c.C(12) + c.C(13);
    coverDiameter = in.DINS(5);
  } else if (KU) {
    // U-bends: 3 in beyond the tube ends plus the bend radius.
    c.C(18) = 3.0f * k.inch;
    c.C(19) = in.DINS(2) / 2.0f - k.inch;
    c.D(1) = LE - k.E8 - in.TRPT(2) - in.FLNG(3, 2) + k.F5 + c.C(18) + c.C(19);
    coverDiameter = in.DINS(5);
  } else if (EU) {
    // The rear shell nozzle stands beyond the U-bends, clear of them by half
    // its pipe OD and 1.5 in.
    c.C(2) = NOZLOC(s, kRearShellNozzle, in.PDS, kShellRearFlange, kShellWall, ISEV);
    bool found = false;
    const float OD = rearNozzlePipeOD(s, found);
    // The nominal size is shown in inches, as sizes are given: a metric
    // run holds it in millimetres, which the field cannot print.
    if (!found) warnRearNozzleSize(s, s.msv.UC == 1 ? in.ND(3) / 25.4f : in.ND(3), ISEV);
    c.C(18) = OD / 2.0f + 1.5f * k.inch;
    c.C(19) = in.DINS(2) / 2.0f - k.inch;
    c.D(1) = LE - k.E8 - in.TRPT(2) - in.FLNG(3, 2) + k.F5 + c.C(18) + c.C(19) + c.C(2);
    coverDiameter = in.DINS(2);
  } else {
    unsupportedShellRear(s, ISEV);
    return;
  }

  float slack = 0.0f;
  ELLIPS(s.io, coverDiameter, in.TRPT(6), in.PDS, rv.SAPLS, rv.EFFS, in.CAS, k.K2, k.RINC, UC, c.C(10), c.C(11),
         slack, m.DBGH, "shell cover", ISEV);
  if (ISEV > 4) return;

  float added = 0.0f;
  float removed = 0.0f;
  if (EU) {
    float L3 = c.D(1) - c.C(1) - c.C(2);
    RNDLU(L3, UC, added);
    c.L(3) = L3;
    c.C(18) = c.C(18) + added;
    c.D(1) = c.D(1) + added;

    float L4 = c.C(2) + c.C(10);
    RNDLU(L4, UC, added);
    c.L(4) = L4;
    c.C(2) = c.C(2) + added;
    c.D(1) = c.D(1) + added;
  } else {
    // Kettle cone from the port shell up to the kettle shell.
    c.C(4) = (in.DINS(5) - in.DINS(2)) / 2.0f;
    c.D(5) = c.C(4) / std::tan(in.THETA);
    c.L(5) = c.C(10);

    if (in.NS(5, 1) == 1.0f) {
      if (KT) {
        SHEC20(s, c.C(12), 9.0f, ISEV);
      } else {
        SHEC20(s, c.C(18), 3.75f, ISEV);
      }
    }

    // Half the effective tube length less the front nozzle distance and the
    // shell flange: the front shell nozzle to mid-bundle.
    const float tubeEnds = KT ? 2.0f * k.E8 : k.E8;
    float L3 = (LE - in.TRPT(2) - in.TRPT(3) - tubeEnds) / 2.0f - c.C(1) - in.FLNG(3, 2) + k.F5;
    float L4 = c.D(1) - L3 - c.C(1);
    RNDLD(L3, UC, removed);
    L4 = L4 + removed;
    if (KT) {
      c.D(3) = L4;
      c.D(2) = L3 - c.D(5);
    } else {
      c.D(2) = L3;
      c.D(3) = L4;
    }
    RNDLU(L4, UC, added);
    c.L(3) = L3;
    c.L(4) = L4;
    c.D(3) = c.D(3) + added;
    c.D(1) = c.D(1) + added;
    if (KT) {
      c.C(12) = c.C(12) + added;
    } else {
      c.C(18) = c.C(18) + added;
    }
  }

  rv.F2F = d.TREAR == "U" ? LE - k.E8 : LE - k.Q;
  rv.ETL = rv.F2F - in.TRPT(2) - in.TRPT(3);

  warnNegativeSegments(s, "SHELL2", ISEV);
}

}  // namespace dorvane
