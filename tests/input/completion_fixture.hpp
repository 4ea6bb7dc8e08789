// A calculation state as the deck reader leaves it after the cards and their
// defaults, ready for the completion steps, with a flange database of the
// test's own (flange_database_fixture.hpp).
#pragma once

#include <string>
#include <vector>

#include "flange_database_fixture.hpp"
#include "host/run_values.hpp"
#include "host_fixture.hpp"
#include "input/input.hpp"

namespace dorvane::testing {

struct DeckState {
  HostFixture host;
  FlangeDatabaseDir db;
  RunValues rv;
  int32_t ISEV = kIsevOk;
  State& s;

  // An inch-unit unit of the given TEMA type: 25 in shell, two tube passes,
  // 150 psi on both sides, the default stresses and nozzle rows.
  explicit DeckState(const char* tema = "AES") : s(*host.state) {
    host.openReport();
    s.io.APPDIR = db.appDir();
    db.writeAllClasses();
    s.inp.DSHELL = 25.0f;
    setTema(tema);
    s.inp.LE = 192.0f;
    s.inp.NTP = 2;
    s.inp.PDS = 150.0f;
    s.inp.PDC = 150.0f;
    s.inp.SDT = 650.0f;
    s.inp.TDC = 650.0f;
    rv.SATUB = 17500.0f;
    rv.SAPC = 15000.0f;
    rv.SAPS = 15000.0f;
    rv.SAPLC = 17500.0f;
    rv.SAPLS = 17500.0f;
    rv.EFFS = 0.85f;
    rv.EFFC = 0.85f;
    static constexpr const char* kMarks[4] = {"T1", "T2", "S1", "S2"};
    for (int i = 1; i <= 4; ++i) {
      s.inp.NS(i, 1) = 1.0f;
      s.inp.ND1(i, 1) = kMarks[i - 1];
      s.inp.ND1(i, 2) = "150#";
      s.inp.ND1(i, 3) = "RF";
    }
    s.inp.ND1(3, 5) = "L";
    for (int card : {201, 203, 204, 205, 206, 214, 215, 218, 220, 221, 223, 224, 225, 229}) {
      s.msv.CARDIN(card - 200) = true;
    }
  }

  void setTema(const char* tema) {
    s.dflt.TFRONT = std::string(1, tema[0]);
    s.dflt.TSHELL = std::string(1, tema[1]);
    s.dflt.TREAR = std::string(1, tema[2]);
    // A kettle's default diameter: 12 in over the bundle.
    if (tema[1] == 'K') s.inp.DINS(5) = s.inp.DSHELL + 12.0f;
  }

  void run() { completeInput(s, rv, ISEV); }

  std::vector<std::string> report() { return host.report(); }
  const std::vector<memhost::Message>& messages() { return host.unit.messageList().entries(); }
  std::vector<int> messageNumbers() {
    std::vector<int> numbers;
    for (const auto& m : messages()) numbers.push_back(m.number);
    return numbers;
  }
};

}  // namespace dorvane::testing
