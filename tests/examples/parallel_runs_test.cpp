// Every example deck through the shared library from several threads at
// once, each thread on its own network with a new unit per run: each run
// gives exactly what the same deck gives alone. Built with ThreadSanitizer
// (the "tsan" preset), this also shows that runs on separate networks share
// no unguarded state.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "whole_run.hpp"

namespace dorvane {
namespace {

struct Example {
  std::string name;
  std::vector<std::string> deck;
  std::vector<testing::Preset> presets;
};

std::vector<Example> examples() {
  std::vector<Example> out;
  for (const std::string& name : testing::exampleNames()) {
    out.push_back({name, testing::readDeckLines(name + ".deck"), testing::examplePresets(name)});
  }
  return out;
}

TEST(ParallelRuns, ExamplesFromEightThreadsGiveWhatEachGivesAlone) {
  constexpr std::size_t kThreads = 8;
  constexpr int kRounds = 3;
  const std::vector<Example> all = examples();
  ASSERT_GE(all.size(), 2u);

  void* lib = dlopen(DORVANE_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto entry = reinterpret_cast<testing::Entry>(dlsym(lib, "rivodo"));
  ASSERT_NE(entry, nullptr) << dlerror();

  std::vector<testing::RunOutput> alone;
  for (const Example& e : all) {
    memhost::Network network;
    network.setAppDir(testing::dataFolder());
    alone.push_back(testing::runDeck(entry, network, e.deck, e.presets));
  }

  // Each thread starts at another deck, so different decks run side by side.
  std::vector<std::vector<std::string>> differences(kThreads);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      memhost::Network network;
      network.setAppDir(testing::dataFolder());
      for (int round = 0; round < kRounds; ++round) {
        for (std::size_t k = 0; k < all.size(); ++k) {
          const std::size_t i = (k + t * all.size() / kThreads) % all.size();
          const auto run = testing::runDeck(entry, network, all[i].deck, all[i].presets);
          if (!(run == alone[i])) {
            differences[t].push_back(all[i].name + " in round " + std::to_string(round));
          }
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  for (std::size_t t = 0; t < kThreads; ++t) {
    EXPECT_TRUE(differences[t].empty()) << "thread " << t << ": " << ::testing::PrintToString(differences[t]);
  }
  dlclose(lib);
}

}  // namespace
}  // namespace dorvane
