// Every example deck through the shared library as a host loads it, one
// after the other in one process: each run gives exactly what it gives alone.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "whole_run.hpp"

namespace dorvane {
namespace {

TEST(LoadedLibrary, ExamplesInOneProcessGiveWhatEachGivesAlone) {
  const std::vector<std::string> names = testing::exampleNames();
  ASSERT_GE(names.size(), 2u);

  void* lib = dlopen(DORVANE_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  auto entry = reinterpret_cast<testing::Entry>(dlsym(lib, "rivodo"));
  ASSERT_NE(entry, nullptr) << dlerror();

  std::vector<testing::RunOutput> alone;
  for (const auto& name : names) {
    memhost::Network network;
    network.setAppDir(testing::dataFolder());
    alone.push_back(testing::runDeck(entry, network, testing::readDeckLines(name + ".deck"),
                                     testing::examplePresets(name)));
  }

  // All in one network, forwards and then backwards.
  memhost::Network network;
  network.setAppDir(testing::dataFolder());
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::size_t i = pass == 0 ? k : names.size() - 1 - k;
      const auto run = testing::runDeck(entry, network, testing::readDeckLines(names[i] + ".deck"),
                                        testing::examplePresets(names[i]));
      EXPECT_TRUE(run == alone[i]) << names[i] << " differs after other runs";
    }
  }
  dlclose(lib);
}

}  // namespace
}  // namespace dorvane
