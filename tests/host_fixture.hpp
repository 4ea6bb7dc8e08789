// A network with one unit in the in-memory host, and a calculation state
// connected to it as the run driver connects one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/file_io.hpp"
#include "host/state.hpp"
#include "memhost/memhost.hpp"

namespace dorvane::testing {

struct HostFixture {
  memhost::Network network;
  memhost::Unit& unit;
  std::unique_ptr<State> state = std::make_unique<State>();
  int32_t networkRef;
  int32_t unitRef;

  HostFixture() : unit(network.addUnit("E-101")), networkRef(network.ref()), unitRef(unit.ref()) {
    state->io.LHOST = true;
    state->io.HNET = networkRef;
    state->io.HUNIT = unitRef;
  }

  // Opens the report file as the run driver does.
  void openReport() { OPENFILE(state->io, 6, " ", state->io.OUTFIL); }

  std::vector<std::string> report() { return unit.memoryFile(6).lines(); }
};

}  // namespace dorvane::testing
