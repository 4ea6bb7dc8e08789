// Clearances and the overall dimension chain of the outline drawing: the
// outside diameters of the elevation view, the dimension chain from the front
// end to the rear end with the overall length, and the clear lengths needed
// to pull the bundle and to take off the front and rear covers.
#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

// Unit-dependent steps (run units).
struct ClearanceSteps {
  bool metric;
  float wholeLength;  // overall chain: whole inches
  float bundle;       // bundle pull: 3 in
  float cover;        // cover removal: 6 in
  float allowance;    // bundle pull beyond the tube length: 24 in
  float metricStep;   // a metric dimension is a multiple of 5 mm
  float diameter;     // a metric diameter is a whole millimetre
};

ClearanceSteps stepsFor(int32_t UC) {
  if (UC == 1) return {true, 25.4f, 76.2f, 152.4f, 609.6f, 5.0f, 1.0f};
  return {false, 1.0f, 3.0f, 6.0f, 24.0f, 5.0f, 1.0f};
}

// Up to the step, and in a metric run then up to 5 mm.
void roundUpTo(float& x, float step, const ClearanceSteps& st) {
  RNDU(x, step);
  if (st.metric) RNDU(x, st.metricStep);
}

// An end fitting on the axis that adds its own length to the chain.
bool endOnAxis(const Text1& code) { return code == "N" || code == "E" || code == "R"; }

void debugHeader(HOSTIO& io, const State& s) {
  static const fmt::Format kStars("(1X,79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM CALCS')");
  static const fmt::Format kType("(1X,'TEMA TYPE ',3A1,2X,'NTP =',I3,2X,'RBC = ',I1)");
  static const fmt::Format kLength("(1X,'LE= ',F6.0)");
  writeReport(io, kStars);
  writeReport(io, kTitle);
  writeReport(io, kStars);
  writeReport(io, kType, {s.dflt.TFRONT, s.dflt.TSHELL, s.dflt.TREAR, s.inp.NTP, s.msv.RBC});
  writeReport(io, kLength, {s.inp.LE});
}

void debugChain(HOSTIO& io, const State& s, const RunValues& rv) {
  static const fmt::Format kResults("(1X,'RESULTS:')");
  static const fmt::Format kDim12("(1X,'DIM(1)= ',F6.1,2X,'DIM(2)= ',F6.1)");
  static const fmt::Format kDim34("(1X,'DIM(3)= ',F6.1,2X,'DIM(4)= ',F6.1)");
  static const fmt::Format kDim56("(1X,'DIM(5)= ',F6.1,2X,'DIM(6)= ',F6.1)");
  static const fmt::Format kCodes("(1X,' LEFT = ',A1,7X,' RIGHT= ',A1)");
  static const fmt::Format kEnds("(1X,'XLEFT = ',F6.1,2X,'XRIGHT= ',F6.1)");
  static const fmt::Format kElbows("(1X,'BLEFT = ',F6.1,2X,'BRIGHT= ',F6.1)");
  static const fmt::Format kBlank("(1X)");
  const Array1<float, 6>& DIM = s.cal.DIM;
  writeReport(io, kResults);
  writeReport(io, kDim12, {DIM(1), DIM(2)});
  writeReport(io, kDim34, {DIM(3), DIM(4)});
  writeReport(io, kDim56, {DIM(5), DIM(6)});
  writeReport(io, kCodes, {s.dflt.LEFT, s.dflt.RIGHT});
  writeReport(io, kEnds, {rv.XLEFT, rv.XRIGHT});
  writeReport(io, kElbows, {rv.BLEFT, rv.BRIGHT});
  writeReport(io, kBlank);
}

void debugClearances(HOSTIO& io, const MAINSV& m) {
  static const fmt::Format kClearances("(1X,'CVR1= ',F6.1,2X,'CVR2= ',F6.1,2X,'BUNDL= ',F7.1)");
  static const fmt::Format kStars("(1X,79'*')");
  writeReport(io, kClearances, {m.CVR1, m.CVR2, m.BUNDL});
  writeReport(io, kStars);
}

// The overall dimension chain DIM from the length chain L, with the end
// connections of a vertical unit or single-pass floating head; CALCL is what
// the overall length holds beyond the listed dimensions.
void DCALCS(State& s, RunValues& rv, const ClearanceSteps& st) {
  const Array1<float, 8>& L = s.cal.L;
  const Array1<float, 20>& C = s.cal.C;
  Array1<float, 6>& DIM = s.cal.DIM;
  const Text1& TSHELL = s.dflt.TSHELL;
  const Text1& LEFT = s.dflt.LEFT;
  const Text1& RIGHT = s.dflt.RIGHT;
  const Text<2>& T2T3 = s.dflt.T2T3;
  const int32_t NTP = s.inp.NTP;

  // Front end: channel, then the front tubesheet to the first nozzle.
  DIM(1) = L(1);
  DIM(2) = L(2);
  // A top end connection on the axis moves the front dimension to the
  // connection's face.
  if (LEFT == "N") {
    DIM(1) = 0.0f;
    DIM(2) = rv.XLEFT + L(1) + L(2);
    rv.XCH = rv.XLEFT + rv.XCH;
  } else if (LEFT == "E") {
    DIM(1) = 0.0f;
    DIM(2) = rv.BLEFT + L(1) + L(2);
    rv.XCH = rv.BLEFT + rv.XCH;
  } else if (LEFT == "R") {
    DIM(1) = 0.0f;
    DIM(2) = L(1) + L(2);
  }

  // Middle dimensions by shell; a bottom end connection on the axis takes
  // the rear length into CALCL.
  const bool bottomOnAxis = endOnAxis(RIGHT);
  if (TSHELL == "F" || TSHELL == "G" || TSHELL == "X") {
    if (NTP == 1) {
      DIM(3) = L(3);
      if (bottomOnAxis) DIM(3) = 0.0f;
    }
  } else if (TSHELL == "E" || TSHELL == "H" || TSHELL == "K") {
    DIM(3) = L(3);
    if (NTP == 1) {
      DIM(4) = L(4);
      if (bottomOnAxis) DIM(4) = 0.0f;
    } else if ((T2T3 == "KT" || T2T3 == "KU") && s.inp.NS(5, 1) == 1.0f) {
      DIM(4) = L(4) - C(20);
    }
  } else {
    DIM(3) = L(3);
    DIM(4) = L(4);
    if (NTP == 1) DIM(5) = L(5);
  }

  DIM(6) = L(7);
  if (LEFT == "N") DIM(6) = DIM(6) + rv.XLEFT;
  if (LEFT == "E") DIM(6) = DIM(6) + rv.BLEFT;
  if (RIGHT == "N") DIM(6) = DIM(6) + rv.XRIGHT;
  if (RIGHT == "E") DIM(6) = DIM(6) + rv.BRIGHT;

  for (int i = 1; i <= 6; ++i) roundUpTo(DIM(i), st.wholeLength, st);

  float& CALCL = s.cal.CALCL;
  CALCL = 0.0f;
  if (bottomOnAxis) CALCL = DIM(6) - (DIM(1) + DIM(2) + DIM(3) + DIM(4) + DIM(5));

  if (s.msv.DBGC) debugChain(s.io, s, rv);
}

}  // namespace

void CALCS(State& s, RunValues& rv) {
  MAINSV& m = s.msv;
  const INPCOM& in = s.inp;
  const DEFLTS& d = s.dflt;
  CALCOM& cal = s.cal;
  const Array1<float, 20>& C = cal.C;
  const ClearanceSteps st = stepsFor(m.UC);

  if (m.DBGC) debugHeader(s.io, s);

  // Outside diameters of the elevation view: front flange, shell (channel of
  // a kettle), and bonnet or kettle shell.
  Array1<float, 3>& XLE = cal.XLE;
  XLE(1) = d.TFRONT == "B" ? in.DINS(4) : in.DINS(3);
  if (d.TSHELL == "K") {
    XLE(2) = in.DINS(1) + 2.0f * in.TRPT(5);
    XLE(3) = in.DINS(5) + 2.0f * in.TRPT(6);
  } else {
    XLE(2) = in.DINS(2) + 2.0f * in.TRPT(6);
    XLE(3) = d.TREAR == "S" ? in.DINS(6) + 2.0f * in.TRPT(7) : 0.0f;
  }
  if (st.metric) {
    for (int i = 1; i <= 3; ++i) RND(XLE(i), st.diameter);
  }

  DCALCS(s, rv, st);

  if (m.RBC == 0) {
    // Fixed bundle: the front cover comes off over the channel length.
    m.CVR1 = cal.L(1) + C(8);
    roundUpTo(m.CVR1, st.cover, st);
    if (d.TFRONT == "N") m.CVR1 = 0.0f;
  } else {
    // Removable bundle: the tube length plus the pulling allowance beyond the
    // front end, and half the shell for the U-bends.
    const float H = d.TREAR == "U" ? 0.5f * in.DINS(2) : 0.0f;
    if (d.TFRONT == "C") {
      m.BUNDL = cal.DIM(1) + C(8) + C(7) + H + in.LE + st.allowance;
      if (m.ONEPFH && d.LEFT == "R") m.BUNDL = m.BUNDL + rv.XLEFT;
    } else {
      m.BUNDL = in.LE + H + st.allowance - cal.DIM(1) - C(8);
      if (m.ONEPFH) {
        if (d.LEFT == "E") m.BUNDL = m.BUNDL + rv.XLEFT + rv.BLEFT;
        if (d.LEFT == "R") m.BUNDL = m.BUNDL + rv.XLEFT;
      }
    }
    roundUpTo(m.BUNDL, st.bundle, st);
  }

  // Rear cover removal, for rear ends that have a removable cover.
  if (!(d.TREAR == "U") && !(d.TREAR == "N") && !(d.T2T3 == "KT")) {
    m.CVR2 = C(10) + C(12) + C(17);
    if (d.TREAR == "S" || d.TREAR == "T") {
      m.CVR2 = C(18) + C(10);
      if (m.ONEPFH) m.CVR2 = m.CVR2 + rv.XRIGHT;
    }
    roundUpTo(m.CVR2, st.cover, st);
  }

  if (m.DBGC) debugClearances(s.io, m);
}

}  // namespace dorvane
