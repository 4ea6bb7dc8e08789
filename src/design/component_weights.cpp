// Component weights: every pressure part and attachment outside the tube
// bundle (covers and formed heads, girth flanges, channel cylinders with
// their cones or reducers, nozzles with their elbows, vents and drains, the
// split-ring floating head, the shell and kettle cones, the supports), the
// shipping weight and the full-of-water weight, with the "COMPONENT
// WEIGHTS" section of the report.
//
// Lengths and weights are in the run's units (inches and pounds, or
// millimetres and kilograms).
#include <algorithm>
#include <array>
#include <cmath>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr float kPi = 3.14159f;
// Shipping weight: 15 % for weld metal and miscellaneous attachments.
constexpr float kShippingAllowance = 1.15f;

// Plate shapes, weighed with the run's steel density.
struct Shapes {
  float WSTL;
  float E4;   // blank of a formed head: edge allowance, 4 in
  float E16;  // blank of a formed head: forming allowance on the thickness, 1/16 in

  explicit Shapes(int32_t UC, float density) : WSTL(density) {
    E4 = UC == 1 ? 101.6f : 4.0f;
    E16 = UC == 1 ? 1.5875f : 0.0625f;
  }
  // Flat plate of diameter d, thickness t.
  // The square of a diameter is formed before it enters a product (pi/4 x d^2
  // x t), so single-precision weights come out as the shape formulas state.
  float disc(float d, float t) const { return kPi / 4.0f * (d * d) * t * WSTL; }
  // Hollow cylinder of outside diameter a, inside diameter b, length l.
  float ring(float a, float b, float l) const { return kPi / 4.0f * (a * a - b * b) * l * WSTL; }
  // Cylinder of inside diameter d, wall t, length l.
  float shell(float d, float t, float l) const { return ring(d + 2.0f * t, d, l); }
  // A 2:1 formed head weighed as the flat blank it is pressed from.
  float blank(float d, float t) const {
    const float b = 1.22f * d + E4 + t;
    return kPi / 4.0f * (b * b) * (t + E16) * WSTL;
  }
  // Wall of a conical frustum with end radii r1, r2 and axial length h.
  float cone(float r1, float r2, float h, float t) const {
    return kPi * (r1 + r2) * std::sqrt((r2 - r1) * (r2 - r1) + h * h) * t * WSTL;
  }
};

// Names of the 30 component weights in the report.
const std::array<Text<30>, 30>& componentNames() {
  static const std::array<Text<30>, 30> WNAME{{
      "TUBES.........................",
      "BAFFLES.......................",
      "TUBESHEETS....................",
      "TIE-RODS & SPACERS............",
      "LONGITUDINAL BAFFLE (F,G,H)...",
      "NOT USED......................",
      "FLOAT ASSEMBLY (__T)..........",
      "FRNT COVER (OR 2X1 HEAD)......",
      "FLNG#1........................",
      "FLNG#2 + FLNG#3...............",
      "CHAN CYL (+ CONE OR MITER)....",
      "CHAN INLET  NOZZLES (+ ELBOWS)",
      "CHAN OUTLET NOZZLES (+   \"   )",
      "REAR COVER (OR 2X1 HEAD)......",
      "FLNG#6........................",
      "FLNG#4 + FLNG#5...............",
      "CHAN CYL (+ CONE OR MITER)....",
      "FLOAT ASSEMBLY (__S)..........",
      "NOT USED......................",
      "NOT USED......................",
      "SHELL CYLINDER................",
      "CONE#1 (_K_ REMOVABLE)........",
      "CONE#2 (_K_ FIXED TUB)........",
      "SUPPORTS......................",
      "SHELL INLET  NOZZLES..........",
      "SHELL OUTLET NOZZLES..........",
      "SHEL EXTRA OUTLET (_K_).......",
      "TUBESIDE VENT(S)/DRAIN(S).....",
      "WATER WEIGHT..................",
      "NOT USED......................",
  }};
  return WNAME;
}

void writeComponentWeights(HOSTIO& io, const Array1<float, 30>& W, int32_t UC) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kTitle("(1X,'COMPONENT WEIGHTS')");
  static const fmt::Format kComponent("(1X,A30,1X,F10.0,1X,A2)");
  // A component of 1,000,000,000 (lb or kg) or more, which only a wall of
  // about half the radius of the widest kettle on the longest tubes comes
  // near: the field grows by the extra digits.
  static const fmt::Format kHeavyComponent("(1X,A30,1X,F0.0,1X,A2)");
  static const fmt::Format kNotice("(1X,'NOTICE:')");
  static const fmt::Format kNotice1("(1X,'Components weights do not include ','the 15% allowance for weld metal')");
  static const fmt::Format kNotice2("(1X,'and miscellaneous attachments.')");
  const Text<2> unit(UC == 1 ? "kg" : "lb");
  const auto& WNAME = componentNames();

  writeReport(io, kBlank);
  writeReport(io, kRule);
  writeReport(io, kTitle);
  writeReport(io, kBlank);
  for (int I = 1; I <= 30; ++I) {
    if (W(I) > 0.0f) {
      writeReport(io, fmt::fittingFormat(W(I), kComponent, kHeavyComponent),
                  {WNAME[static_cast<std::size_t>(I - 1)], W(I), unit});
    }
  }
  writeReport(io, kBlank);
  writeReport(io, kNotice);
  writeReport(io, kNotice1);
  writeReport(io, kNotice2);
}

bool fatal(int32_t ISEV) { return ISEV > 4; }

// Weight of the nozzles of one row of the nozzle tables; an unidentified
// nozzle weighs nothing.
float nozzleRow(State& s, int row, int32_t& ISEV) {
  float WN = 0.0f;
  NOZWT(s.io, WN, s.inp.NS(row, 1), s.inp.NS(row, 3), s.inp.ND1(row, 2), s.msv.UC, s.msv.DBGW, ISEV);
  return WN;
}

}  // namespace

void WEIGHT(State& s, RunValues& rv, int32_t& ISEV) {
  MAINSV& m = s.msv;
  const DEFLTS& d = s.dflt;
  const INPCOM& in = s.inp;
  const CALCOM& cal = s.cal;
  PRJCOM& p = s.prj;
  Array1<float, 30>& W = m.W;
  const int32_t UC = m.UC;
  const Shapes shape(UC, rv.WSTL);
  const auto& DINS = in.DINS;
  const auto& TRPT = in.TRPT;
  const bool kettle = d.TSHELL == "K";
  const bool overBundleKettle = d.T2T3 == "KT" || d.T2T3 == "KU";

  // Front head: a formed bonnet (B) or a flat cover.
  W(8) = d.TFRONT == "B" ? shape.blank(DINS(1), TRPT(5)) : shape.disc(DINS(3), TRPT(1));
  W(9) = shape.ring(DINS(3), DINS(1), in.FLNG(1, 2));
  W(10) = shape.ring(DINS(4), DINS(1), in.FLNG(2, 2) + in.FLNG(3, 2));

  // Front channel, with the cone or reducer of a vertical unit's top end.
  W(11) = shape.shell(DINS(1), TRPT(5), cal.D(7) + cal.D(8));
  if (d.LEFT == "N") {
    W(11) = W(11) + shape.cone(in.ND(1) / 2.0f + TRPT(5), DINS(1) / 2.0f + TRPT(5), cal.C(5), TRPT(5));
  } else if (d.LEFT == "R") {
    REDWT(s.io, W(11), Text1("L"), in.ND(1), DINS, TRPT(5), p.REDIN, p.REDOUT, in.ND1, rv.WSTL, m.DBGW);
  }

  // Channel nozzles with the elbows of a vertical unit's end connections.
  W(12) = nozzleRow(s, 1, ISEV);
  if (fatal(ISEV)) return;
  W(13) = nozzleRow(s, 2, ISEV);
  if (fatal(ISEV)) return;
  if (p.ELBIN > 0.0f) ELBWT(s.io, W(12), in.NS(1, 1), in.NS(1, 3), TRPT(5), p.ELBIN, UC, rv.WSTL, m.DBGW);
  if (p.ELBOUT > 0.0f) ELBWT(s.io, W(13), in.NS(2, 1), in.NS(2, 3), TRPT(5), p.ELBOUT, UC, rv.WSTL, m.DBGW);

  // Vent on the top end and drain on the bottom end of a vertical unit.
  if (m.VERT) {
    if (d.LEFT == "V" || d.LEFT == "E" || d.LEFT == "R") {
      float WN = 0.0f;
      NOZWT(s.io, WN, 1.0f, d.VDSIZE, p.VNTRAT, UC, m.DBGW, ISEV);
      if (fatal(ISEV)) return;
      W(28) = W(28) + WN;
    }
    if (d.RIGHT == "D" || d.RIGHT == "E" || d.RIGHT == "R") {
      float WN = 0.0f;
      NOZWT(s.io, WN, 1.0f, d.VDSIZE, p.DRNRAT, UC, m.DBGW, ISEV);
      if (fatal(ISEV)) return;
      W(28) = W(28) + WN;
    }
  }

  // Rear head. X, the larger bore of the two flanges at the front
  // tubesheet, is the diameter of a flat rear cover and its flanges.
  const float X = std::max(DINS(3), DINS(4));
  if (d.TREAR == "L" || d.TREAR == "N") {
    W(14) = shape.disc(X, TRPT(4));
  } else if ((d.TREAR == "T" || d.TREAR == "U" || d.TREAR == "M") && !overBundleKettle) {
    W(14) = d.TREAR == "M" ? shape.blank(DINS(1), TRPT(5)) : shape.blank(DINS(1), TRPT(6));
  } else if (d.TREAR == "S") {
    W(14) = shape.blank(DINS(6), TRPT(7));
  } else {
    W(14) = shape.blank(DINS(5), TRPT(6));
  }
  W(15) = shape.ring(X, DINS(1), in.FLNG(6, 2));
  // Flanges 4 and 5: at the shell's rear end and on the rear head; with a
  // split-ring floating head they are the bonnet's flanges.
  const bool bonnet = d.TREAR == "S";
  const float Y = bonnet ? DINS(7) : X;
  const float Z = bonnet ? DINS(6) : DINS(1);
  W(16) = shape.ring(Y, DINS(1), in.FLNG(4, 2)) + shape.ring(Y, Z, in.FLNG(5, 2));

  // Rear channel (none behind a U-bundle or in a kettle with a pull-through
  // head), with the cone or reducer of a vertical unit's bottom end.
  if (!(d.TREAR == "U") && !(d.T2T3 == "KT")) {
    if (bonnet) {
      W(17) = shape.shell(DINS(6), TRPT(7), cal.C(15));
    } else if (d.TREAR == "T") {
      W(17) = shape.shell(DINS(1), TRPT(6), cal.C(15));
    } else {
      W(17) = shape.shell(DINS(1), TRPT(5), cal.D(9) + cal.D(10));
    }
    if (d.RIGHT == "N") {
      W(17) = W(17) + shape.cone(in.ND(4) / 2.0f + TRPT(5), DINS(1) / 2.0f + TRPT(5), cal.C(10), TRPT(5));
    } else if (d.RIGHT == "R") {
      REDWT(s.io, W(17), Text1("R"), in.ND(4), DINS, TRPT(5), p.REDIN, p.REDOUT, in.ND1, rv.WSTL, m.DBGW);
    }
  }

  if (bonnet) {
    SFHWT(W(18), in.PDC, in.DSHELL, UC);
    if (m.ONEPFH) {
      WTPULL(s.io, W(18), d.TREAR, rv.WSTL, d.PIPEP, d.BELOW, in.NS, in.ND1, TRPT, UC, m.DBGW, ISEV);
      if (fatal(ISEV)) return;
    }
  }

  // Shell cylinder; a kettle's large shell without its cones.
  if (kettle) {
    W(21) = shape.shell(DINS(5), TRPT(6), kettleShellLength(s));
  } else {
    W(21) = shape.shell(DINS(2), TRPT(6), cal.D(1));
  }
  if (kettle) {
    W(22) = shape.cone(DINS(5) / 2.0f + TRPT(6), DINS(2) / 2.0f + TRPT(6), cal.D(5), TRPT(6));
    if (!overBundleKettle) W(23) = W(22);
  }

  if (m.VERT) {
    SUPWV(s.io, W(24), d.NLUG, DINS, TRPT, cal.SUPP, UC, rv.WSTL, m.DBGW);
  } else {
    SUPWT(W(24), kettle ? DINS(5) : in.DSHELL, UC);
  }

  W(25) = nozzleRow(s, 3, ISEV);
  if (fatal(ISEV)) return;
  W(26) = nozzleRow(s, 4, ISEV);
  if (fatal(ISEV)) return;
  if (kettle && in.NS(5, 1) == 1.0f) {
    W(27) = nozzleRow(s, 5, ISEV);
    if (fatal(ISEV)) return;
  }

  // Shipping weight: every component and the bare bundle, with the
  // allowance, up to the weight step.
  float sum = 0.0f;
  for (int I = 8; I <= 28; ++I) sum = sum + W(I);
  p.SWT = (sum + rv.BWT0) * kShippingAllowance;
  RNDU(p.SWT, rv.WSTEP);

  // Water filling the shell length; a kettle holds its large diameter over
  // the length between its cones.
  if (kettle) {
    const float large = (d.TREAR == "U" || d.TREAR == "T") ? cal.D(1) - cal.D(5) / 2.0f : cal.D(1) - cal.D(5);
    W(29) = rv.WWAT * kPi / 4.0f *
            (DINS(5) * DINS(5) * large + in.DSHELL * in.DSHELL * (cal.L(7) - large));
  } else {
    W(29) = rv.WWAT * kPi / 4.0f * (in.DSHELL * in.DSHELL) * cal.L(7);
  }
  p.WWT = W(29) + p.SWT;
  RND(p.WWT, rv.WSTEP);
  if (UC == 1) {
    RNDU(p.SWT, 1.0f);
    RNDU(p.WWT, 1.0f);
  }

  for (int I = 1; I <= 30; ++I) {
    if (W(I) > 0.0f) s.res.RES(212 + I) = W(I);
  }

  writeComponentWeights(s.io, W, UC);
}

}  // namespace dorvane
