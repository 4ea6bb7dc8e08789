#include "host/main_sequence.hpp"

#include "design/design.hpp"
#include "host/run_values.hpp"
#include "input/input.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

bool fatal(int32_t ISEV) { return ISEV > 4; }

void setUp(State& s, int32_t& ISEV) {
  DEFLTS& d = s.dflt;
  MAINSV& m = s.msv;
  INPCOM& in = s.inp;

  m.BUNDL = 0.0f;
  ISEV = kIsevOk;
  m.VERT = false;

  d.TFRONT.blank();
  d.TSHELL.blank();
  d.TREAR.blank();
  d.LEFT.blank();
  d.RIGHT.blank();
  d.OPT4 = "    ";
  in.ITEMNO = "    ";
  d.PPART = "B";

  m.W.fill(0.0f);

  for (auto& t : d.RI) t.blank();
  for (auto& t : d.RINOTE) t.blank();
  for (auto& t : d.RIO) t.blank();

  d.BCUTOR = "H";
  m.SPCIN = m.SPCCEN = m.SPCOUT = m.SPAN = m.ULEN = 0.0f;

  // Outlet pipe of a vertical unit, in inches until the metric conversion.
  d.PIPEP = 3.0f;
  d.BELOW = 12.0f;
  d.PIPED = 6.0f;

  // The four standard nozzles: tube inlet and outlet, shell inlet and outlet.
  static constexpr const char* kMarks[4] = {"T1", "T2", "S1", "S2"};
  static constexpr const char* kServices[4] = {"INLET", "OUTLET", "INLET", "OUTLET"};
  for (int i = 1; i <= 4; ++i) {
    in.NS(i, 1) = 1.0f;
    in.ND1(i, 3) = "RF";
    in.ND1(i, 6) = "0";
  }
  for (int i = 1; i <= 4; ++i) {
    in.ND1(i, 4) = kServices[i - 1];
    in.ND1(i, 1) = kMarks[i - 1];
  }

  in.HDR2.blank();
  in.HDR3.blank();

  TIME_DATE(s);
}

// Outside diameters reach the result block only when the thickness routine
// produced one.
void copyOutsideDiameter(State& s, int word, float ODOUT) {
  if (ODOUT > 0.0f) s.res.RES(word) = ODOUT;
}

ThickCall channelCall(State& s, const RunValues& rv) {
  ThickCall c;
  c.pressure = &s.inp.PDC;
  c.corrosion = &s.inp.CAC;
  c.clad = &s.inp.CLADC;
  c.radiography = &s.inp.RADC;
  c.heatTreatment = &s.inp.PWHTC;
  c.SAP = rv.SAPC;
  c.SAPL = rv.SAPLC;
  c.EFF = rv.EFFC;
  c.ICOMP = 5;
  c.IKIND = 1;
  c.name = "CHANNEL ";
  return c;
}

}  // namespace

void CALMAIN(State& s, int32_t& ISEV) {
  RunValues rv;
  MAINSV& m = s.msv;
  INPCOM& in = s.inp;
  DEFLTS& d = s.dflt;

  setUp(s, ISEV);

  PUTIN(s, rv, ISEV);
  if (fatal(ISEV)) return;
  if (m.VERT) FIXVER(s);
  PUTND1(s, ISEV);
  if (fatal(ISEV)) return;
  PUTNS(s, ISEV);
  if (fatal(ISEV)) return;
  if (m.VERT || m.ONEPFH) NVERT(s);
  ADDSTR(d.T2T3, 2, d.TSHELL.view(), 1, d.TREAR.view(), 1);
  DEBUG0(s);
  PUTOUT(s, rv, ISEV);
  if (in.NSTAK >= 2) CKSTAK(s, ISEV);
  PRCESS(s);
  FILL(s);
  if (m.UC == 1) {
    CONVRT(s);
    s.res.RES.markMetricConversion();
  }

  const bool metric = m.UC == 1;
  rv.PSLIM = metric ? 584.2f : 23.0f;
  rv.THKP2 = metric ? 32.0f : 1.25f;
  rv.THKP3 = metric ? 38.0f : 1.5f;

  // Channel, shell and, with a bonnet rear head, the bonnet. The clad of
  // shell and bonnet is always zero.
  float CLADS = 0.0f;
  float CLADB = 0.0f;

  in.DINS(1) = in.DSHELL;
  ThickCall channel = channelCall(s, rv);
  THICK(s, rv, channel, ISEV);
  copyOutsideDiameter(s, 177, channel.ODOUT);
  if (fatal(ISEV)) return;

  in.DINS(2) = in.DSHELL;
  ThickCall shell;
  shell.pressure = &in.PDS;
  shell.corrosion = &in.CAS;
  shell.clad = &CLADS;
  shell.radiography = &in.RADS;
  shell.heatTreatment = &in.PWHTS;
  shell.SAP = rv.SAPS;
  shell.SAPL = rv.SAPLS;
  shell.EFF = rv.EFFS;
  shell.ICOMP = 6;
  shell.IKIND = d.TSHELL == "K" ? 5 : 2;  // a kettle takes the kettle diameter
  shell.name = "SHELL   ";
  THICK(s, rv, shell, ISEV);
  copyOutsideDiameter(s, 178, shell.ODOUT);
  if (fatal(ISEV)) return;

  float bonnetOD = 0.0f;
  if (d.TREAR == "S") {
    in.DINS(6) = in.DREAR;
    ThickCall bonnet = shell;
    bonnet.ODOUT = 0.0f;
    bonnet.clad = &CLADB;
    bonnet.ICOMP = 7;
    bonnet.IKIND = 6;
    bonnet.name = "BONNET  ";
    THICK(s, rv, bonnet, ISEV);
    copyOutsideDiameter(s, 176, bonnet.ODOUT);
    if (fatal(ISEV)) return;
    bonnetOD = bonnet.ODOUT;
  }

  // With the walls known: a nozzle wider than its part, or a girth flange
  // not beyond a cylinder it joins, cannot be built, and a vacuum design is
  // warned, once, that it was sized by magnitude.
  NOZFIT(s, channel, shell, ISEV);
  if (fatal(ISEV)) return;
  checkGirthFlangeFit(s, rv, channel, shell, bonnetOD, ISEV);
  if (fatal(ISEV)) return;
  VACWRN(s, ISEV);

  TUBSHT(s, rv);

  const bool overBundle =
      d.T2T3 == "KT" || d.T2T3 == "KU" || (d.T2T3 == "EU" && in.IRSNOZ == 1);
  if (overBundle) {
    SHELL2(s, rv, ISEV);
    if (fatal(ISEV)) return;
    FCHANN(s, rv, ISEV);
    if (fatal(ISEV)) return;
  } else {
    SHELL1(s, rv, ISEV);
    FCHANN(s, rv, ISEV);
    if (fatal(ISEV)) return;
    if (m.RBC == 1) {
      RCHANR(s, rv, ISEV);
    } else {
      RCHANF(s, rv, ISEV);
    }
    if (fatal(ISEV)) return;
  }

  CALCOM& cal = s.cal;
  cal.L(7) = cal.L(1) + cal.L(2) + cal.L(3) + cal.L(4) + cal.L(5) + cal.L(6);

  BAFCHK(s, rv, ISEV);
  if (fatal(ISEV)) return;
  if (m.LDEBUG) DEBUG1(s, rv, ISEV);
  cal.L(8) = rv.F2F;

  NOZPRJ(s, rv);

  rv.WSTL = metric ? 7.85E-6f : 0.2833f;
  rv.WWAT = metric ? 1.0E-6f : 0.03611f;
  rv.WSTEP = metric ? 45.36f : 100.0f;
  WTBNDL(s, rv, ISEV);

  if (m.VERT) {
    SUPPRV(s);
  } else {
    SUPPRT(s, rv, ISEV);
    SUPCHK(s, rv);
  }
  CALCS(s, rv);
  if (!m.VERT) {
    DIMCHK(s, ISEV);
    if (fatal(ISEV)) return;
    SUPCHK(s, rv);
  }
  LENCHK(s, ISEV);
  if (fatal(ISEV)) return;

  // Final thicknesses: only components that received a thickness.
  for (int k = 1; k <= 8; ++k) {
    if (in.TRPT(k) > 0.0f) in.T(k) = in.TRPT(k);
  }
  for (int k = 1; k <= 8; ++k) {
    if (in.T(k) > 0.0f) s.res.RES(203 + k) = in.T(k);
  }

  WEIGHT(s, rv, ISEV);
  DIMOUT(s, rv);
}

}  // namespace dorvane
