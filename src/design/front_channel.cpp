// Front channel and heads.
//
// FCHANN lays out the front (left) end of the unit: the depth of the front
// cover or head C(5), the channel nozzle between girth flanges 1 and 2
// (D(7), D(8)), and the first two lengths of the nozzle-to-nozzle chain:
// L(1) from the front end to the channel nozzle and L(2) from it to the first
// shell nozzle, both whole inches (whole multiples of 25.4 mm in a metric
// run). The head routines here also serve the rear end and the shell covers:
// ELLIPS (2:1 ellipsoidal head), VCONE (30-degree cone of a vertical unit's
// axial nozzle) and VREDUC (reducer end of a vertical unit).
//
// All lengths are in the run's units: inches, or millimetres when UC = 1.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "design/design.hpp"
#include "design/wall_thickness.hpp"
#include "host/file_io.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr int32_t kMetric = 1;

// Length constants of the front channel in the run's units.
struct ChannelLengths {
  float F;             // 5/16 in: cover and tubesheet set-in at a girth flange
  float removableTs;   // 5/8 in: tubesheet set-in of a removable bundle
  float shortNozzle;   // 2 in: nozzle distance on an integral cone end
  float longNozzle;    // 3 in: nozzle distance on a head, reducer or fixed end
  float SFMIN;         // 2 in: least straight flange of a head
  float RINC;          // 1/16 in: head depth step

  explicit ChannelLengths(int32_t UC) {
    const bool metric = UC == kMetric;
    F = metric ? 7.9375f : 0.3125f;
    removableTs = metric ? 15.875f : 0.625f;
    shortNozzle = metric ? 50.8f : 2.0f;
    longNozzle = metric ? 76.2f : 3.0f;
    SFMIN = metric ? 50.8f : 2.0f;
    RINC = metric ? 1.5875f : 0.0625f;
  }
};

constexpr int32_t kChannelNozzle = 1;
constexpr int32_t kCoverFlange = 1;
constexpr int32_t kTubesheetFlange = 2;
constexpr int32_t kChannelWall = 5;

// Distance from a girth flange of the front channel to the channel nozzle
// when a vertical unit's tube nozzle leaves through the top end (on the axis
// "N", through an elbow "E" or a reducer "R"): the channel then carries no
// side nozzle, only a fixed straight length before the head, cone or reducer.
float topEndNozzleDistance(const Text1& TFRONT, const Text1& LEFT, const ChannelLengths& k) {
  if (TFRONT == "B" || LEFT == "R") return k.longNozzle;
  if ((TFRONT == "N" || TFRONT == "C") && LEFT == "N") return k.shortNozzle;
  return 0.0f;
}

bool leavesThroughTopEnd(const State& s) {
  const Text1& LEFT = s.dflt.LEFT;
  return s.msv.VERT && (LEFT == "N" || LEFT == "E" || LEFT == "R");
}

void ellipsDebug(HOSTIO& io, float P, float D, float S, float E, float CA, float T, float t, float Tb, float C10,
                 float C11) {
  static const fmt::Format kRule("(1X,79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM ELLIPS')");
  static const fmt::Format kFormula("(' t = PD/(2SE-.2P) + Ca')");
  static const fmt::Format kP("(' Shell design pressure (P) .... ',G10.4)");
  static const fmt::Format kD("(' Shell ID (D) ................. ',G10.4)");
  static const fmt::Format kS("(' Max allowable stress (S) ..... ',G10.4)");
  static const fmt::Format kE("(' Joint efficiency (E) ......... ',G10.4)");
  static const fmt::Format kCA("(' Corrosion allowance (Ca) ..... ',G10.4)");
  static const fmt::Format kT("(' Initial shell thickness (T) .. ',G10.4)");
  static const fmt::Format kTReq("(' Calculated thickness (t) ..... ',G10.4)");
  static const fmt::Format kTb("(' Thickness Tb = max(T,t) ...... ',G10.4)");
  static const fmt::Format kC("(' C10 and C11 .................. ',G10.4,2X,G10.4)");
  writeReport(io, kRule);
  writeReport(io, kTitle);
  writeReport(io, kRule);
  writeReport(io, kFormula);
  writeReport(io, kP, {P});
  writeReport(io, kD, {D});
  writeReport(io, kS, {S});
  writeReport(io, kE, {E});
  writeReport(io, kCA, {CA});
  writeReport(io, kT, {T});
  writeReport(io, kTReq, {t});
  writeReport(io, kTb, {Tb});
  writeReport(io, kC, {C10, C11});
  writeReport(io, kRule);
}

// Result of the vent clearance layout of a U-tube channel.
struct TopNozzleLayout {
  float XNDIM1 = 0.0f;  // top nozzle offset in the front view
  float XNDIM2 = 0.0f;  // vent distance in the front view
  float XNDIM3 = 0.0f;  // vent distance in the plan view
  float XNDIM4 = 0.0f;  // bottom nozzle offset in the front view
  float WELD = 0.0f;    // distance the vent needs from girth flange 1 to the weld
};

void topnozDebug(HOSTIO& io, const TopNozzleLayout& r, float XNMAX, float XNFLMX, float DMAX, float VENTOD) {
  static const fmt::Format kRule("(1X,79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM TOPNOZ')");
  static const fmt::Format kLine("(1X,A43,F10.3)");
  // Captions of 43 characters; a double quote is a ditto mark of the line above.
  static constexpr std::string_view kCaptions[9] = {
      "TOP NOZZLE OFFSET IN FRONT VIEW (XNDIM1)..:",
      "DIST TO VENT      \"    \"     \"  (XNDIM2)..:",
      " \"   \"   \"        \"  PLAN    \"  (XNDIM3)..:",
      "BOT NOZZLE OFFSET IN FRONT VIEW (XNDIM4)..:",
      "MAX NOZZLE SIZE..................(XNMAX)..:",
      "MAX NOZZLE FLANGE OD............(XNFLMX)..:",
      "XNFLMX/2 OR MAX(XNFLMX/2,SZI,SZO).(DMAX)..:",
      "VENT (OR DRAIN) OD..............(VENTOD)..:",
      "NEEDED DISTANCE TO THE WELD.......(WELD)..:",
  };
  static_assert(kCaptions[0].size() == 43 && kCaptions[1].size() == 43 && kCaptions[2].size() == 43 &&
                kCaptions[3].size() == 43 && kCaptions[4].size() == 43 && kCaptions[5].size() == 43 &&
                kCaptions[6].size() == 43 && kCaptions[7].size() == 43 && kCaptions[8].size() == 43);
  const float values[9] = {r.XNDIM1, r.XNDIM2, r.XNDIM3, r.XNDIM4, XNMAX, XNFLMX, DMAX, VENTOD, r.WELD};
  writeReport(io, kRule);
  writeReport(io, kTitle);
  writeReport(io, kRule);
  for (int i = 0; i < 9; ++i) writeReport(io, kLine, {kCaptions[i], values[i]});
  writeReport(io, kRule);
}

// TOPNOZ: a U-tube channel with a vertical pass partition has its inlet and
// outlet nozzles side by side at the top and bottom; the vent on top of the
// channel must clear their flanges. Works out how far from girth flange 1
// the channel weld has to be for the vent to fit (lengths in inches, every
// constant and the two nozzle sizes scaled to millimetres in a metric run).
TopNozzleLayout TOPNOZ(State& s, bool debug) {
  const INPCOM& in = s.inp;
  const bool metric = s.msv.UC == kMetric;
  const float u = metric ? 25.4f : 1.0f;

  const float SZI = in.NS(1, 3) * u;  // tube inlet size
  const float SZO = in.NS(2, 3) * u;  // tube outlet size

  // Offset of the nozzle standing at the given orientation, with its flange.
  auto offsetAt = [&](float degrees, float& flangeOD) {
    float offset = 0.0f;
    flangeOD = 0.0f;
    if (in.NS(1, 2) == degrees) {
      offset = SZI / 2.0f + 1.0f * u;
      flangeOD = in.NS(1, 4);
    } else if (in.NS(2, 2) == degrees) {
      offset = SZO / 2.0f + 1.0f * u;
      flangeOD = in.NS(2, 4);
    }
    RNDU(offset, 1.0f * u);
    return offset;
  };

  TopNozzleLayout r;
  float topFlange = 0.0f;
  float bottomFlange = 0.0f;
  r.XNDIM1 = offsetAt(0.0f, topFlange);
  r.XNDIM4 = offsetAt(180.0f, bottomFlange);

  const float XNMAX = std::max(r.XNDIM1, r.XNDIM4);
  const float XNFLMX = std::max(topFlange, bottomFlange);
  float DMAX = XNFLMX / 2.0f;
  // A stub end carries a lap-joint flange that can be swung; the stub itself
  // (its nominal size) is what the vent must clear.
  if (in.ND1(1, 3) == "STUB" || in.ND1(2, 3) == "STUB") DMAX = std::max({SZI, SZO, XNFLMX / 2.0f});

  r.XNDIM2 = 2.0f * u;
  const float VENTOD = 1.125f * u;
  const float R = VENTOD / 2.0f + r.XNDIM2 + DMAX;

  // The vent stands XNDIM2 off the nozzle in the front view; in the plan view
  // it must be far enough for its centre to be R from the nozzle flange
  // centre. When the front-view offset alone already gives R, no plan
  // distance is needed.
  const float reach = XNMAX + r.XNDIM2;
  const float square = R * R - reach * reach;
  r.XNDIM3 = square > 0.0f ? std::sqrt(square) : 0.0f;
  RNDU(r.XNDIM3, 0.5f * u);

  r.WELD = VENTOD / 2.0f + 3.0f * u + r.XNDIM3;

  if (metric) {
    RNDU(r.XNDIM1, 1.0f);
    RNDU(r.XNDIM2, 1.0f);
    RNDU(r.XNDIM3, 1.0f);
    RNDU(r.XNDIM4, 1.0f);
    RNDU(r.WELD, 1.0f);
  }

  if (debug) topnozDebug(s.io, r, XNMAX, XNFLMX, DMAX, VENTOD);
  return r;
}

}  // namespace

void ELLIPS(HOSTIO& io, float D, float T, float P, float S, float E, float CA, float SFMIN, float RINC,
            int32_t UC, float& C10, float& C11, float& SLACK, bool debug, std::string_view head, int32_t& ISEV) {
  // Required thickness of a 2:1 ellipsoidal head under internal pressure;
  // vacuum is sized like an internal pressure of its magnitude.
  P = std::fabs(P);
  // The head is held to the range of its thin-wall formula, as the walls
  // are to theirs: beyond it (a stress typed in the wrong unit, an
  // efficiency no joint has) the formula gives a head thicker than a third
  // of its diameter, or none at all.
  if (beyondThinWallRange(P, S, E, kEllipsoidalHead)) {
    C10 = 0.0f;
    C11 = 0.0f;
    SLACK = 0.0f;
    reportBeyondThinWallRange(io, "2:1 ellipsoidal head of the " + std::string(head), "head", P, S, E,
                              kEllipsoidalHead);
    raiseFatal(ISEV);
    return;
  }
  const float t = P * D / (2.0f * S * E - 0.2f * P) + CA;
  float Tb = 0.0f;
  RNDBT(std::max(T, t), Tb, UC);
  // The straight flange follows the cylinder it is welded to.
  const float SF = std::max(2.0f * T, SFMIN);
  // Depth: a quarter of the diameter for the 2:1 ellipse, plus straight
  // flange and head plate.
  const float X = D / 4.0f + SF + Tb;
  C10 = X;
  RND(C10, RINC);
  SLACK = C10 - X;
  C11 = SF + SLACK;
  if (debug) ellipsDebug(io, P, D, S, E, CA, T, t, Tb, C10, C11);
}

void VCONE(float D, float RINC, float nozzleSize, float& length, float& SLACK) {
  // Axial length of a cone of 30 degrees half angle: cos 30 = 0.866.
  length = 0.866f * (D - nozzleSize);
  RND(length, RINC);
  SLACK = 0.0f;
}

void VREDUC(float D, float RINC, float& length, float& SLACK) {
  length = D;
  RND(length, RINC);
  SLACK = 0.0f;
}

void FCHANN(State& s, RunValues& rv, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  CALCOM& c = s.cal;
  const DEFLTS& d = s.dflt;
  const MAINSV& m = s.msv;
  const int32_t UC = m.UC;
  const ChannelLengths k(UC);
  const bool throughTopEnd = leavesThroughTopEnd(s);

  // Front cover or head depth.
  c.C(5) = in.TRPT(1) - k.F;
  float slack = 0.0f;
  if (d.TFRONT == "B") {
    float ignoredC11 = 0.0f;
    ELLIPS(s.io, in.DINS(1), in.TRPT(5), in.PDC, rv.SAPLC, rv.EFFC, in.CAC, k.SFMIN, k.RINC, UC, c.C(5),
           ignoredC11, slack, m.DBGC, "front bonnet", ISEV);
    if (ISEV > 4) return;
  } else if (m.VERT && d.LEFT == "N") {
    VCONE(in.DINS(1), k.RINC, in.ND(1), c.C(5), slack);
  } else if (m.VERT && d.LEFT == "R") {
    VREDUC(in.DINS(1), k.RINC, c.C(5), slack);
  }

  // Channel nozzle from the cover-end girth flange.
  if (throughTopEnd) {
    c.D(7) = topEndNozzleDistance(d.TFRONT, d.LEFT, k);
  } else {
    c.D(7) = NOZLOC(s, kChannelNozzle, in.PDC, kCoverFlange, kChannelWall, ISEV);
  }
  if (d.TREAR == "U" && d.PPART == "V") {
    const TopNozzleLayout top = TOPNOZ(s, m.DBGC);
    s.msv.XNDIM1 = top.XNDIM1;
    s.msv.XNDIM2 = top.XNDIM2;
    s.msv.XNDIM3 = top.XNDIM3;
    s.msv.XNDIM4 = top.XNDIM4;
    c.D(7) = std::max(c.D(7), top.WELD);
  }

  float L1 = c.C(5) + c.D(7) + in.FLNG(1, 2);
  float added = 0.0f;
  RNDLU(L1, UC, added);
  c.L(1) = L1;
  c.D(7) = c.D(7) + added;
  c.C(6) = c.D(7) + in.FLNG(1, 2);

  // Channel nozzle from the tubesheet-end girth flange.
  if (throughTopEnd) {
    c.D(8) = topEndNozzleDistance(d.TFRONT, d.LEFT, k);
  } else {
    c.D(8) = NOZLOC(s, kChannelNozzle, in.PDC, kTubesheetFlange, kChannelWall, ISEV);
  }
  c.C(8) = in.FLNG(2, 2) + c.D(8);

  // Share of the front tubesheet counted in the channel length: a removable
  // bundle's tubesheet is set into the shell flange, a fixed one into the
  // channel flange; an integral (N) channel carries the whole tubesheet.
  float L2 = 0.0f;
  if (m.RBC == 1) {
    c.C(7) = d.TFRONT == "C" ? in.TRPT(2) - k.F : in.TRPT(2) - k.removableTs;
    c.C(9) = c.C(7) + in.FLNG(3, 2);
    L2 = c.C(8) + c.C(9) + c.C(1);
  } else {
    c.C(7) = d.TFRONT == "N" ? in.TRPT(2) : in.TRPT(2) - k.F;
    L2 = c.C(8) + c.C(7) + c.C(1);
  }
  RNDLU(L2, UC, added);
  c.L(2) = L2;
  c.C(8) = c.C(8) + added;
  c.D(8) = c.D(8) + added;

  // Channel nozzle to tubesheet distance for the clearances; a nozzle that
  // leaves through the top end is measured from the end of the head.
  rv.XCH = c.C(8);
  if (m.VERT && !(d.LEFT == "V")) rv.XCH = c.C(5) + c.D(7) + c.C(8);
}

}  // namespace dorvane
