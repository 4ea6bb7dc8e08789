// Nozzle projections: how far each main nozzle's flange face stands out from
// the axis of the unit, the projections and nozzle-to-nozzle dimensions of
// the outline drawing, and the end fittings of the tube nozzles of a vertical
// unit or a single-pass floating head (end nozzle on the axis, elbow,
// reducer, and the vent and drain that sit on the ends).
#include <algorithm>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"
#include "input/nozzle_flanges.hpp"

namespace dorvane {
namespace {

constexpr float kMmPerInch = 25.4f;
constexpr int kVentRow = 8;
constexpr int kDrainRow = 9;

// Unit-dependent lengths of one call (run units).
struct ProjectionLengths {
  bool metric;
  float unit;       // rounding unit and least insulation allowance: 1 in
  float fixed;      // P2, fixed allowance for welding and bolting: 3 in
  float minimum;    // least projection of a stub end, vent or drain: 9 in
  float metricStep; // a metric projection is a multiple of 5 mm
};

ProjectionLengths lengthsFor(int32_t UC) {
  if (UC == 1) return {true, kMmPerInch, 76.2f, 228.6f, 5.0f};
  return {false, 1.0f, 3.0f, 9.0f, 5.0f};
}

// Up to a whole inch, and in a metric run then up to 5 mm.
void roundUp(float& x, const ProjectionLengths& len) {
  RNDU(x, len.unit);
  if (len.metric) RNDU(x, len.metricStep);
}

// Pipe outside diameter of a nominal size (units of UC); a size that names no
// standard pipe stands for its own diameter.
float pipeOrSize(float size, int32_t UC) {
  float od = 0.0f;
  int32_t ierr = kPipeSizeFound;
  PIPEOD(od, size, UC, ierr, 0);
  return ierr == kPipeSizeFound ? od : size;
}

// Sets up the end vent (code "V", row 8) or drain (code "D", row 9) of the
// nozzle tables from the rating of the tube nozzle in row I, and gives its
// projection from the axis: 9 in, or for a connection on an end nozzle of
// nominal size `size` (run units) 9 in past the nozzle's outside radius.
void ASSNVD(const Text1& code, float size, int I, int32_t UC, Text6& rating, Table2<Text6, 20, 6>& ND1,
            Table2<float, 20, 6>& NS, float VDSIZE, Text6& VDFACE, float& projection) {
  const ProjectionLengths len = lengthsFor(UC);

  rating = ND1(I, 2);
  const NozzleRating r = RATING(rating);
  // A rating or size without a standard flange leaves the flange at zero.
  const NozzleFlange flange = FNSIZE(r.IRAT, VDSIZE, VDFACE);

  projection = len.minimum;
  if (size > 0.0f) {
    projection = projection + pipeOrSize(size, UC) / 2.0f;
    RNDD(projection, len.unit);
  } else {
    RNDU(projection, len.unit);
  }
  if (len.metric) RNDU(projection, len.metricStep);

  const int f = code == "V" ? kVentRow : kDrainRow;
  ND1(f, 2) = rating;
  ND1(f, 3) = VDFACE;
  NS(f, 3) = VDSIZE;
  // The flange columns of every row are millimetres once a metric run has
  // converted its inch-given input; size and neck stay in inches.
  const float scale = len.metric ? kMmPerInch : 1.0f;
  NS(f, 4) = flange.FLGOD * scale;
  NS(f, 5) = flange.FLGTHK * scale;
  NS(f, 6) = flange.NECKOD;
}

void debugHeader(HOSTIO& io, const INPCOM& in, int32_t UC) {
  static const fmt::Format kStars("(1X,79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM NOZPRJ')");
  static const fmt::Format kEntering("(1X,'ENTERING NOZPRJ WITH: COD= ',F4.1,2X,'THKC= ',F4.1)");
  static const fmt::Format kShell("(1X,'THKS= ',F4.1,'UC= ',I1)");
  static const fmt::Format kFlanges("(1X,'NOZZLE FLANGE THICKNESSES ARE:')");
  static const fmt::Format kLengths("(1X,'1)',F5.2,2X,'2)',F5.2,2X,'3)',F5.2,2X,'4)',F5.2)");
  static const fmt::Format kHeading("(1X,'NOZZLE PROJECTIONS')");
  static const fmt::Format kUnderline("(1X,'------------------')");
  static const fmt::Format kP1("(1X,'P1 ....... OD OF SHELL OR CHANNEL (D/2 + t)')");
  static const fmt::Format kP2("(1X,'P2 ....... 3\"')");
  static const fmt::Format kTins("(1X,'TINS ..... INSULATION THICKNESS')");
  static const fmt::Format kCod("(1X,'COD ...... COUPLING OD')");
  static const fmt::Format kLength("(1X,'NS(I,5) .. NOZZLE FLANGE LENGTH')");
  writeReport(io, kStars);
  writeReport(io, kTitle);
  writeReport(io, kStars);
  writeReport(io, kEntering, {in.COD, in.THKC});
  writeReport(io, kShell, {in.THKS, UC});
  writeReport(io, kFlanges);
  writeReport(io, kLengths, {in.NS(1, 5), in.NS(2, 5), in.NS(3, 5), in.NS(4, 5)});
  writeReport(io, kHeading);
  writeReport(io, kUnderline);
  writeReport(io, kP1);
  writeReport(io, kP2);
  writeReport(io, kTins);
  writeReport(io, kCod);
  writeReport(io, kLength);
}

void debugNozzle(HOSTIO& io, int I, float PR, float P1, float P2, float TINS, float COD, float length) {
  static const fmt::Format kCaption("(1X,A15,5X,'I=',I1)");
  static const fmt::Format kEquation("(1X,' PR(',I1,') =   P1  +   P2  +  TINS +  COD + NS(',I1,',5)')");
  static const fmt::Format kValues("(1X,F6.1,' =',4(F6.1,' +'),F6.1)");
  static const Text<15> kCaptions[5] = {"CHANNEL (INLET)", "CHANNEL (OUTLT)", "SHELL   (INLET)",
                                        "SHELL   (OUTLT)", "SHELL   (OUTLT)"};
  const int32_t row = I;
  writeReport(io, kCaption, {kCaptions[I - 1], row});
  writeReport(io, kEquation, {row, row});
  writeReport(io, kValues, {PR, P1, P2, TINS, COD, length});
}

void debugResults(HOSTIO& io, const PRJCOM& p, const RunValues& rv, bool kettle, bool vertical) {
  static const fmt::Format kKettle1("(1X,'CHANNEL PROJECTION= ',F6.1,2X,'SHELL PROJECTION= ',F6.1)");
  static const fmt::Format kKettle2("(1X,'CHANN NOZZ-NOZZ DIMEN= ',F6.1,2X,'SHELL NOZZ-NOZZ DIMEN= ',F6.1)");
  static const fmt::Format kOther("(1X,'NOZZLE PROJECTION= ',F6.1,2X,'NOZZ-NOZZ DIMEN= ',F6.1)");
  static const fmt::Format kEnds("(1X,'XLEFT=',F6.1,2X,'XRIGHT=',F6.1)");
  static const fmt::Format kElbowBases("(1X,'BLEFT=',F6.1,2X,'BRIGHT=',F6.1)");
  static const fmt::Format kElbows("(1X,'ELBIN=',F6.1,2X,'ELBOUT=',F6.1)");
  static const fmt::Format kReducers("(1X,'REDIN=',F6.1,2X,'REDOUT=',F6.1)");
  static const fmt::Format kStars("(1X,79'*')");
  if (kettle) {
    writeReport(io, kKettle1, {p.CPROJ, p.SPROJ});
    writeReport(io, kKettle2, {p.CNN, p.SNN});
  } else {
    writeReport(io, kOther, {p.CPROJ, p.CNN});
    if (vertical) {
      writeReport(io, kEnds, {rv.XLEFT, rv.XRIGHT});
      writeReport(io, kElbowBases, {rv.BLEFT, rv.BRIGHT});
      writeReport(io, kElbows, {p.ELBIN, p.ELBOUT});
      writeReport(io, kReducers, {p.REDIN, p.REDOUT});
    }
  }
  writeReport(io, kStars);
}

// End code of tube nozzle I: the fitting on the end that the nozzle serves.
Text1 endCode(const State& s, int I) {
  const INPCOM& in = s.inp;
  const DEFLTS& d = s.dflt;
  const MAINSV& m = s.msv;
  Text1 code;
  if (m.VERT) {
    if (in.ND1(I, 5) == "L") code = d.LEFT;
    if (in.ND1(I, 5) == "R") code = d.RIGHT;
    // Both tube nozzles at the top: the second one's drain sits on the bottom.
    if (I == 2 && in.ND1(1, 5) == "L" && in.ND1(2, 5) == "L") code = d.RIGHT;
  } else if (m.ONEPFH) {
    if (in.ND1(I, 5) == "R") code = d.RIGHT;
  }
  return code;
}

}  // namespace

void NOZPRJ(State& s, RunValues& rv) {
  MAINSV& m = s.msv;
  INPCOM& in = s.inp;
  DEFLTS& d = s.dflt;
  PRJCOM& p = s.prj;
  const int32_t UC = m.UC;
  const ProjectionLengths len = lengthsFor(UC);
  const float P2 = len.fixed;
  const bool kettle = d.TSHELL == "K";

  rv.XLEFT = rv.XRIGHT = rv.BLEFT = rv.BRIGHT = 0.0f;
  p.ELBIN = p.ELBOUT = p.REDIN = p.REDOUT = 0.0f;

  if (m.DBGN) debugHeader(s.io, in, UC);

  Array1<float, 5> PR;
  const int nozzles = kettle && in.NS(5, 1) == 1.0f ? 5 : 4;
  for (int I = 1; I <= nozzles; ++I) {
    const bool tubeSide = I <= 2;
    const float wall = tubeSide ? in.TRPT(5) : in.TRPT(6);
    const float diameter = tubeSide ? in.DINS(1) : (kettle ? in.DINS(5) : in.DINS(2));
    const float TINS = std::max(tubeSide ? in.THKC : in.THKS, len.unit);
    const float P1 = diameter / 2.0f + wall;
    const float flangeLength = in.NS(I, 5);
    const bool stubEnd = in.ND1(I, 3) == "STUB";

    PR(I) = P1 + P2 + TINS + in.COD + flangeLength;
    if (stubEnd) PR(I) = std::max(PR(I), len.minimum);
    if (m.DBGN) debugNozzle(s.io, I, PR(I), P1, P2, TINS, in.COD, flangeLength);

    if (tubeSide) {
      const Text1 code = endCode(s, I);
      const bool left = in.ND1(I, 5) == "L";
      const bool right = in.ND1(I, 5) == "R";
      if (code == "V") {
        ASSNVD("V", 0.0f, I, UC, p.VNTRAT, in.ND1, in.NS, d.VDSIZE, d.VDFACE, rv.XLEFT);
      } else if (code == "D") {
        ASSNVD("D", 0.0f, I, UC, p.DRNRAT, in.ND1, in.NS, d.VDSIZE, d.VDFACE, rv.XRIGHT);
      } else if (code == "N") {
        // The nozzle stands on the axis of the end; a bonnet or a single-pass
        // floating head's outlet adds the allowances of a side nozzle.
        PR(I) = 0.0f;
        if (left) {
          rv.XLEFT = flangeLength;
          if (d.TFRONT == "B") rv.XLEFT = rv.XLEFT + P2 + TINS + in.COD;
          if (stubEnd) rv.XLEFT = std::max(rv.XLEFT, len.minimum);
          roundUp(rv.XLEFT, len);
        } else if (right) {
          rv.XRIGHT = flangeLength;
          if (d.TREAR == "M" || m.ONEPFH) rv.XRIGHT = rv.XRIGHT + P2 + TINS + in.COD;
          if (m.ONEPFH) rv.XRIGHT = rv.XRIGHT + 2.0f * d.PIPED / 3.0f - in.TRPT(5) / 2.0f;
          if (stubEnd) rv.XRIGHT = std::max(rv.XRIGHT, len.minimum);
          roundUp(rv.XRIGHT, len);
        }
      } else if (code == "E") {
        // A long-radius elbow (radius 1.5 times its size) on the end turns
        // the nozzle to the side; the vent or drain takes the end.
        PR(I) = 0.0f;
        float base = 0.0f;
        if (left) {
          base = 1.5f * in.ND(1);
          rv.BLEFT = base + P2 + TINS;
          roundUp(rv.BLEFT, len);
          ASSNVD("V", in.ND(1), I, UC, p.VNTRAT, in.ND1, in.NS, d.VDSIZE, d.VDFACE, rv.XLEFT);
        } else if (right) {
          base = 1.5f * in.ND(4);
          rv.BRIGHT = base + P2 + TINS;
          roundUp(rv.BRIGHT, len);
          ASSNVD("D", in.ND(4), I, UC, p.DRNRAT, in.ND1, in.NS, d.VDSIZE, d.VDFACE, rv.XRIGHT);
        }
        float ventOD = pipeOrSize(d.VDSIZE, 0);
        if (len.metric) ventOD = ventOD * kMmPerInch;
        float elbow = base + P2 + ventOD + flangeLength;
        roundUp(elbow, len);
        (I == 1 ? p.ELBIN : p.ELBOUT) = elbow;
      } else if (code == "R") {
        // A reducer (mitred cone) from the channel to the nozzle on the end.
        PR(I) = 0.0f;
        if (left) {
          ASSNVD("V", in.ND(1), I, UC, p.VNTRAT, in.ND1, in.NS, d.VDSIZE, d.VDFACE, rv.XLEFT);
        } else if (right) {
          ASSNVD("D", in.ND(4), I, UC, p.DRNRAT, in.ND1, in.NS, d.VDSIZE, d.VDFACE, rv.XRIGHT);
        }
        float reducer = flangeLength + 2.0f * P2 + 1.25f * in.DINS(1);
        roundUp(reducer, len);
        (I == 1 ? p.REDIN : p.REDOUT) = reducer;
      }
    }
    roundUp(PR(I), len);
  }

  if (kettle) {
    // The kettle shell rises above the channel by half the difference of the
    // diameters; the channel and shell nozzles line up on the higher face.
    const float CH = std::max(PR(1), PR(2));
    const float SH = in.NS(5, 1) == 1.0f ? std::max(PR(3), PR(5)) : PR(3);
    float RISE = (in.DINS(5) - in.DINS(2)) / 2.0f;
    roundUp(RISE, len);
    if (CH + RISE >= SH) {
      p.CPROJ = CH;
      p.SPROJ = CH + RISE;
    } else {
      p.CPROJ = SH - RISE;
      p.SPROJ = SH;
    }
    p.CPROJ2 = CH;
    p.CNN = p.CPROJ + p.CPROJ2;
    p.CNN2 = PR(4);
    p.SNN = p.SPROJ + p.CNN2;
  } else {
    p.CPROJ = std::max({PR(1), PR(2), PR(3), PR(4)});
    p.CPROJ2 = p.CPROJ;
    p.CNN = 2.0f * p.CPROJ;
  }

  if (m.DBGN) debugResults(s.io, p, rv, kettle, m.VERT);
}

}  // namespace dorvane
