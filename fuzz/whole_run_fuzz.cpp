// Fuzz target of a whole run: the input bytes, split at line feeds, are the
// deck in the unit's memory file 5, and the exported entry runs the whole
// calculation through the in-memory host, export included. Any crash,
// sanitizer report, leak or hang is a finding; so is a run status other than
// 1, 3 or 5, a fatal run whose report does not say why, a report line
// longer than the host's 128 characters, or a run that leaves the network
// locked or its reference counting switched.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "memhost/memhost.hpp"

#ifndef DORVANE_FUZZ_APP_DIR
#define DORVANE_FUZZ_APP_DIR "data"
#endif

namespace {

using namespace dorvane;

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

// Whether a report line holds the word, in any case.
bool mentions(const std::vector<std::string>& report, const std::string& word) {
  for (std::string line : report) {
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (line.find(word) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // A fresh host per input: each unit's memory files, messages and
  // properties start empty.
  memhost::Network network(1);
  network.setAppDir(DORVANE_FUZZ_APP_DIR);
  memhost::Unit& unit = network.addUnit("FUZZ");
  unit.memoryFile(5).setLines(deckLines(data, size));
  int32_t net = network.ref();
  int32_t ref = unit.ref();
  int32_t isev = 0;
  rivodo(&net, &ref, &isev);

  if (isev != 1 && isev != 3 && isev != 5) __builtin_trap();
  const auto& report = unit.memoryFile(6).lines();
  // A fatal run's report carries an error block.
  if (isev == 5 && !mentions(report, "ERROR") && !mentions(report, "TERMINATED") && !mentions(report, "FATAL")) {
    __builtin_trap();
  }
  for (const std::string& line : report) {
    if (line.size() > 128) __builtin_trap();
  }
  if (network.lockDepth() != 0 || network.refCountSetting() != 1) __builtin_trap();
  return 0;
}
