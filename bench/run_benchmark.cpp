// Speed of a whole run per example deck through the in-memory host, of whole
// runs from several threads at once, and of the deck reader alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "host/file_io.hpp"
#include "host/run_values.hpp"
#include "host/state.hpp"
#include "input/input.hpp"
#include "memhost/memhost.hpp"

namespace {

namespace fs = std::filesystem;
using namespace dorvane;

const fs::path kSource = DORVANE_SOURCE_DIR;

std::vector<std::string> deckLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Whole calculations of one deck on one unit, one per iteration, export
// included. The unit is reused, so its report file, message list and call
// logs are emptied between runs.
void runDeck(benchmark::State& state, const std::vector<std::string>& deck) {
  memhost::Network network;
  network.setAppDir((kSource / "data").string());
  memhost::Unit& unit = network.addUnit("BENCH");
  unit.memoryFile(5).setLines(deck);
  int32_t net = network.ref();
  int32_t ref = unit.ref();
  for (auto _ : state) {
    unit.memoryFile(6).clear();
    unit.messageList().clear();
    unit.clearLogs();
    int32_t isev = 0;
    rivodo(&net, &ref, &isev);
    benchmark::DoNotOptimize(isev);
  }
  state.SetItemsProcessed(state.iterations());
}

void WholeRun(benchmark::State& state, const fs::path& deck) { runDeck(state, deckLines(deck)); }

// Whole runs of one deck from every benchmark thread at once, each thread on
// its own network and unit, as a host calculates separate networks in
// parallel. Items per second over all threads is the throughput.
void ParallelWholeRun(benchmark::State& state) {
  static const std::vector<std::string> deck = deckLines(kSource / "examples" / "aes-inch.deck");
  runDeck(state, deck);
}

// The deck reader with its completion (flange database included), on a
// fresh state per iteration.
void DeckReader(benchmark::State& state) {
  memhost::Network network;
  network.setAppDir((kSource / "data").string());
  memhost::Unit& unit = network.addUnit("BENCH");
  unit.memoryFile(5).setLines(deckLines(kSource / "examples" / "aes-inch.deck"));
  for (auto _ : state) {
    unit.memoryFile(6).clear();
    auto s = std::make_unique<State>();
    s->io.LHOST = true;
    s->io.HNET = network.ref();
    s->io.HUNIT = unit.ref();
    s->io.APPDIR = network.appDir();
    OPENFILE(s->io, 6, " ", s->io.OUTFIL);
    RunValues rv;
    int32_t isev = kIsevOk;
    PUTIN(*s, rv, isev);
    benchmark::DoNotOptimize(isev);
  }
  state.SetItemsProcessed(state.iterations());
}

int registerAll() {
  std::vector<fs::path> decks;
  for (const auto& entry : fs::directory_iterator(kSource / "examples")) {
    if (entry.path().extension() == ".deck") decks.push_back(entry.path());
  }
  std::sort(decks.begin(), decks.end());
  for (const auto& deck : decks) {
    benchmark::RegisterBenchmark(("WholeRun/" + deck.stem().string()).c_str(),
                                 [deck](benchmark::State& s) { WholeRun(s, deck); })
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("ParallelWholeRun/aes-inch", ParallelWholeRun)
      ->Unit(benchmark::kMicrosecond)
      ->UseRealTime()
      ->Threads(1)
      ->Threads(8);
  benchmark::RegisterBenchmark("DeckReader/aes-inch", DeckReader)->Unit(benchmark::kMicrosecond);
  return 0;
}

const int registered = registerAll();

}  // namespace

BENCHMARK_MAIN();
