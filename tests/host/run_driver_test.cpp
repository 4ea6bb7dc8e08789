#include "host/run_driver.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/entry.hpp"
#include "host_fixture.hpp"
#include "whole_run.hpp"
#include "memhost/memhost.hpp"

namespace dorvane {
namespace {

using memhost::NetworkCall;
namespace dispid = memhost::dispid;

TEST(Rivodo, RunsAndExportsAndRestoresTheNetwork) {
  memhost::Network network(7);
  network.setAppDir(testing::dataFolder());
  auto& unit = network.addUnit("E-101");
  unit.memoryFile(5).setLines(testing::readDeckLines("aes-inch.deck"));
  int32_t net = network.ref();
  int32_t ref = unit.ref();
  int32_t isev = 0;
  rivodo(&net, &ref, &isev);

  EXPECT_LE(isev, kIsevWarning);
  // The run status went to 3 when the run started and to 2 at its end.
  std::vector<int> runStatus;
  for (const auto& w : unit.writes()) {
    if (w.kind == memhost::PropertyKind::Short && w.key == 2552) runStatus.push_back(static_cast<int>(w.value));
  }
  EXPECT_EQ(runStatus, (std::vector<int>{3, 2}));
  EXPECT_FALSE(unit.memoryFile(6).lines().empty());

  // Lock and reference counting: taken for the run, again for every message
  // and for the export, and handed back exactly.
  const auto& log = network.log();
  ASSERT_GE(log.size(), 8u);
  EXPECT_EQ(log.front(), (NetworkCall{dispid::kLock, 1, 0}));
  EXPECT_EQ(log[1], (NetworkCall{dispid::kEnableRefCount, 0, 7}));
  EXPECT_EQ(log[log.size() - 2], (NetworkCall{dispid::kEnableRefCount, 7, 0}));
  EXPECT_EQ(log.back(), (NetworkCall{dispid::kLock, 0, 0}));
  EXPECT_EQ(network.lockDepth(), 0);
  EXPECT_EQ(network.maxLockDepth(), 2);
  EXPECT_EQ(network.refCountSetting(), 7);
}

TEST(Rivodo, FatalRunLeavesTheRunUnderWayAndStillExports) {
  memhost::Network network(7);
  auto& unit = network.addUnit("E-101");
  unit.memoryFile(5).setLines({"201,100", "299"});  // no TEMA type, no size: fatal
  int32_t net = network.ref();
  int32_t ref = unit.ref();
  int32_t isev = 0;
  rivodo(&net, &ref, &isev);
  EXPECT_EQ(isev, kIsevFatal);
  EXPECT_EQ(*unit.shortProperty(2552, ""), 3);
  EXPECT_DOUBLE_EQ(unit.doubleProperty(2550, "")->value, 0.0);  // the overall length word starts at 0
  EXPECT_EQ(network.lockDepth(), 0);
  EXPECT_EQ(network.refCountSetting(), 7);
}

// Two different decks through one loaded library: each gives exactly what it
// gives alone, in either order.
TEST(Rivodo, EachCallStartsFresh) {
  const auto inch = testing::readDeckLines("aes-inch.deck");
  const auto metric = testing::readDeckLines("bem-metric.deck");
  auto alone = [](const std::vector<std::string>& deck) {
    memhost::Network network;
    network.setAppDir(testing::dataFolder());
    return testing::runDeck(&rivodo, network, deck);
  };
  const auto inchAlone = alone(inch);
  const auto metricAlone = alone(metric);
  EXPECT_NE(inchAlone.report, metricAlone.report);

  memhost::Network network;
  network.setAppDir(testing::dataFolder());
  EXPECT_TRUE(testing::runDeck(&rivodo, network, metric) == metricAlone);
  EXPECT_TRUE(testing::runDeck(&rivodo, network, inch) == inchAlone);
  EXPECT_TRUE(testing::runDeck(&rivodo, network, metric) == metricAlone);
}

TEST(Rivodo, StaleOrNullReferencesDoNotCrash) {
  int32_t isev = 0;
  int32_t net = 0;
  int32_t unit = 0;
  rivodo(&net, &unit, &isev);
  EXPECT_EQ(isev, kIsevFatal);  // no deck could be read
  int32_t stale = 0;
  {
    memhost::Network gone;
    stale = gone.addUnit("X").ref();
  }
  rivodo(&net, &stale, &isev);
  rivodo(nullptr, nullptr, nullptr);
}

TEST(Runstat, FatalRunLeavesItUnderWay) {
  testing::HostFixture host;
  State& s = *host.state;
  INIRES(s, &host.networkRef, &host.unitRef);
  EXPECT_EQ(*host.unit.shortProperty(2552, ""), 3);
  EXPECT_FLOAT_EQ(s.res.RES(1), UNSET);
  EXPECT_FLOAT_EQ(s.res.RES(28), UNSET);
  EXPECT_FLOAT_EQ(s.res.RES(29), 0.0f);
  EXPECT_FLOAT_EQ(s.res.RES(35), 0.0f);
  EXPECT_FLOAT_EQ(s.res.RES(36), UNSET);
  EXPECT_FLOAT_EQ(s.res.RES(256), UNSET);
  EXPECT_TRUE(host.unit.hasMemoryFile(6));
}

TEST(RunDriver, AppFolderIsCutOrPadded) {
  for (std::size_t length : {10u, 700u}) {
    testing::HostFixture host;
    host.network.setAppDir(std::string(length, 'D'));
    int32_t isev = 0;
    CALCDRV(*host.state, &host.networkRef, &host.unitRef, &isev);
    const std::string expected = std::string(std::min<std::size_t>(length, 512), 'D') +
                                 std::string(512 - std::min<std::size_t>(length, 512), ' ');
    EXPECT_EQ(host.state->io.APPDIR.view(), expected);
  }
}

// The shared library as a host loads it: one exported entry with C linkage.
TEST(SharedLibrary, ExportsTheEntryAndRunsAWholeCall) {
  void* lib = dlopen(DORVANE_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(lib, nullptr) << dlerror();
  using Entry = void (*)(int32_t*, int32_t*, int32_t*);
  auto entry = reinterpret_cast<Entry>(dlsym(lib, "rivodo"));
  ASSERT_NE(entry, nullptr) << dlerror();
  // Only the entry is exported.
  EXPECT_EQ(dlsym(lib, "_ZN7dorvane7CALMAINERNS_5StateERi"), nullptr);

  // The same run through the loaded library and through the linked one.
  memhost::Network network(3);
  network.setAppDir(testing::dataFolder());
  const auto deck = testing::readDeckLines("aes-inch.deck");
  const auto loaded = testing::runDeck(entry, network, deck);
  const auto linked = testing::runDeck(&rivodo, network, deck);
  EXPECT_LE(loaded.isev, kIsevWarning);
  EXPECT_TRUE(loaded == linked);
  EXPECT_EQ(*network.unit(0).shortProperty(2552, ""), 2);
  EXPECT_EQ(network.refCountSetting(), 3);
  dlclose(lib);
}

}  // namespace
}  // namespace dorvane
