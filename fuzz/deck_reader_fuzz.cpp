// Fuzz target of the deck reader. The input bytes, split at line feeds, are
// the lines of the unit's memory file 5; PUTIN reads them through the
// in-memory host exactly as in a run, the completion of the input included.
// Any crash, sanitizer report, uncaught exception (a table index out of
// range among them) or hang is a finding; so is a run status other than 1, 3
// or 5, or a report line longer than the host's 128 characters.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "host/file_io.hpp"
#include "host/run_values.hpp"
#include "host/state.hpp"
#include "input/input.hpp"
#include "memhost/memhost.hpp"

#ifndef DORVANE_FUZZ_APP_DIR
#define DORVANE_FUZZ_APP_DIR "data"
#endif

namespace {

using namespace dorvane;

// One host for the whole session, as a loaded library sees one application.
struct Host {
  memhost::Network network;
  memhost::Unit& unit;
  Host() : unit(network.addUnit("FUZZ")) { network.setAppDir(DORVANE_FUZZ_APP_DIR); }
};

// The reader looks at no more than 100 lines; a few more show that it stops.
constexpr std::size_t kMaxLines = 120;

std::vector<std::string> deckLines(const uint8_t* data, std::size_t size) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size && lines.size() <= kMaxLines; ++i) {
    if (data[i] == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(static_cast<char>(data[i]));
    }
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static Host* host = new Host;
  host->unit.memoryFile(5).setLines(deckLines(data, size));
  host->unit.memoryFile(6).clear();
  host->unit.messageList().clear();

  auto s = std::make_unique<State>();
  HOSTIO& io = s->io;
  io.LHOST = true;
  io.HNET = host->network.ref();
  io.HUNIT = host->unit.ref();
  io.APPDIR = host->network.appDir();
  io.localTime = [] {
    std::tm t{};
    t.tm_year = 2009 - 1900;
    t.tm_mon = 4;
    t.tm_mday = 5;
    t.tm_wday = 2;
    return t;
  };
  OPENFILE(io, 6, " ", io.OUTFIL);

  RunValues rv;
  int32_t ISEV = kIsevOk;
  PUTIN(*s, rv, ISEV);

  if (ISEV != kIsevOk && ISEV != kIsevWarning && ISEV != kIsevFatal) __builtin_trap();
  for (const std::string& line : host->unit.memoryFile(6).lines()) {
    if (line.size() > 128) __builtin_trap();
  }
  return 0;
}
