// A unit set up by hand for the shell, channel and head layout routines.
//
// The base unit (inch figures; every length is scaled by 25.4 in a metric
// run) is a 24 in shell with 192 in straight tubes:
//   - channel and shell inside diameter 24, kettle 40, S bonnet 30;
//   - covers and tubesheets 1.5 thick (TRPT 1 to 4), channel, shell and
//     bonnet walls 0.5 (TRPT 5 to 7);
//   - girth flanges 1 to 6 of thickness 3 and length 4 with 0.75 bolts,
//     floating-head flange 7 of length 4; a flange set "welded" has thickness,
//     length and bolt 0;
//   - all four main nozzles 6 in (pipe OD 6.625) with 11 in flanges;
//   - both sides 150 psi, plate stress 17500 psi, joint efficiency 0.85,
//     corrosion allowance 0.125.
// With these figures the flange-to-nozzle distance is the same everywhere:
//   flange present: max(3 + max(2, 1.5) + 11/2, 4 + 6.625/2 + 3) - 4 = 6.5
//   welded, bolted flange across the tubesheet: max(6.3125, 5.5 + 2 - 0.25) = 7.25
//   welded, nothing across: the weld clearance 6.625/2 + 3 = 6.3125
// and an ellipsoidal head on 24 in with a 0.5 wall is 24/4 + 2 + 0.5 = 8.5
// deep (the pressure needs only 0.246 in, so the wall governs).
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane::testing {

struct LayoutUnit {
  HostFixture host;
  State& s = *host.state;
  RunValues rv;
  int32_t ISEV = kIsevOk;
  float unit = 1.0f;  // one inch in the run's units

  // `tema` is the three TEMA letters, e.g. "AES".
  explicit LayoutUnit(const char* tema, int32_t UC = 0) {
    host.openReport();
    unit = UC == 1 ? 25.4f : 1.0f;
    const float u = unit;
    MAINSV& m = s.msv;
    INPCOM& in = s.inp;
    DEFLTS& d = s.dflt;
    m.UC = UC;
    d.TFRONT = std::string(1, tema[0]);
    d.TSHELL = std::string(1, tema[1]);
    d.TREAR = std::string(1, tema[2]);
    d.T2T3 = std::string(tema + 1, 2);
    m.RBC = (d.TREAR == "S" || d.TREAR == "T" || d.TREAR == "U") ? 1 : 0;
    d.PPART = "H";
    in.NTP = 2;
    in.LE = 192.0f * u;
    in.DSHELL = 24.0f * u;
    in.DINS(1) = 24.0f * u;
    in.DINS(2) = 24.0f * u;
    in.DINS(5) = 40.0f * u;
    in.DINS(6) = 30.0f * u;
    in.THETA = 0.5236f;
    for (int k = 1; k <= 4; ++k) in.TRPT(k) = 1.5f * u;
    for (int k = 5; k <= 7; ++k) in.TRPT(k) = 0.5f * u;
    if (d.TREAR == "U") in.TRPT(3) = 0.0f;  // U-tubes have no rear tubesheet
    for (int k = 1; k <= 6; ++k) flange(k, 3.0f, 4.0f, 0.75f);
    in.FLNG(7, 2) = 4.0f * u;
    for (int p = 1; p <= 4; ++p) {
      in.ND(p) = 6.0f * u;
      in.FD(p) = 11.0f * u;
    }
    for (int i = 1; i <= 4; ++i) {
      in.NS(i, 1) = 1.0f;
      in.NS(i, 2) = 90.0f;
      in.NS(i, 3) = 6.0f;  // nominal sizes stay in inches
      in.NS(i, 4) = 11.0f * u;
      in.ND1(i, 3) = "RF";
    }
    in.PDS = in.PDC = 150.0f;
    in.CAS = in.CAC = 0.125f * u;
    rv.SAPLS = rv.SAPLC = 17500.0f;
    rv.EFFS = rv.EFFC = 0.85f;
    rv.PSLIM = UC == 1 ? 584.2f : 23.0f;
    if (UC == 1) {
      d.PIPEP = 76.2f;
      d.BELOW = 304.8f;
      d.PIPED = 152.4f;
    }
  }

  // Girth flange k (thickness, length, bolt in inches).
  void flange(int k, float thickness, float length, float bolt) {
    s.inp.FLNG(k, 1) = thickness * unit;
    s.inp.FLNG(k, 2) = length * unit;
    s.inp.BOLT(k) = bolt * unit;
  }
  void weld(std::initializer_list<int> flanges) {
    for (int k : flanges) flange(k, 0.0f, 0.0f, 0.0f);
  }

  // Steps 18 to 20 of the main sequence, with their stops.
  void layOut() {
    const DEFLTS& d = s.dflt;
    const bool overBundle = d.T2T3 == "KT" || d.T2T3 == "KU" || (d.T2T3 == "EU" && s.inp.IRSNOZ == 1);
    if (overBundle) {
      SHELL2(s, rv, ISEV);
      if (ISEV > 4) return;
      FCHANN(s, rv, ISEV);
      return;
    }
    SHELL1(s, rv, ISEV);
    FCHANN(s, rv, ISEV);
    if (s.msv.RBC == 1) {
      RCHANR(s, rv, ISEV);
    } else {
      RCHANF(s, rv, ISEV);
    }
  }

  float& L(int i) { return s.cal.L(i); }
  float& C(int i) { return s.cal.C(i); }
  float& D(int i) { return s.cal.D(i); }
  std::vector<std::string> report() { return host.report(); }
  const std::vector<memhost::Message>& messages() { return host.unit.messageList().entries(); }
};

}  // namespace dorvane::testing
