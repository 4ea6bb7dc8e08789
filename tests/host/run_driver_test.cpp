#include "host/run_driver.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/entry.hpp"
#include "host_fixture.hpp"
#include "memhost/memhost.hpp"

namespace dorvane {
namespace {

using memhost::NetworkCall;
namespace dispid = memhost::dispid;

TEST(Rivodo, RunsAndExportsAndRestoresTheNetwork) {
  memhost::Network network(7);
  network.setAppDir("/opt/host");
  auto& unit = network.addUnit("E-101");
  int32_t net = network.ref();
  int32_t ref = unit.ref();
  int32_t isev = 0;
  rivodo(&net, &ref, &isev);

  EXPECT_EQ(isev, kIsevOk);
  // The run status went to 3 when the run started and to 2 at its end.
  std::vector<int> runStatus;
  for (const auto& w : unit.writes()) {
    if (w.kind == memhost::PropertyKind::Short && w.key == 2552) runStatus.push_back(static_cast<int>(w.value));
  }
  EXPECT_EQ(runStatus, (std::vector<int>{3, 2}));
  EXPECT_TRUE(unit.hasMemoryFile(6));

  // Lock and reference counting: taken for the run, again for the export,
  // and handed back exactly.
  const std::vector<NetworkCall> expected = {
      {dispid::kLock, 1, 0},           {dispid::kEnableRefCount, 0, 7},
      {dispid::kLock, 1, 0},           {dispid::kEnableRefCount, 0, 0},
      {dispid::kEnableRefCount, 0, 0}, {dispid::kLock, 0, 0},
      {dispid::kEnableRefCount, 7, 0}, {dispid::kLock, 0, 0}};
  EXPECT_EQ(network.log(), expected);
  EXPECT_EQ(network.lockDepth(), 0);
  EXPECT_EQ(network.refCountSetting(), 7);
}

TEST(Rivodo, EachCallStartsFresh) {
  memhost::Network network;
  auto& first = network.addUnit("E-101");
  auto& second = network.addUnit("E-102");
  int32_t net = network.ref();
  for (auto* unit : {&first, &second}) {
    int32_t ref = unit->ref();
    int32_t isev = 0;
    rivodo(&net, &ref, &isev);
    EXPECT_EQ(isev, kIsevOk);
  }
  ASSERT_EQ(first.writes().size(), second.writes().size());
  for (std::size_t i = 0; i < first.writes().size(); ++i) {
    EXPECT_EQ(first.writes()[i].key, second.writes()[i].key);
    EXPECT_EQ(first.writes()[i].qualifier, second.writes()[i].qualifier);
    EXPECT_EQ(first.writes()[i].value, second.writes()[i].value);
  }
  EXPECT_TRUE(second.hasMemoryFile(6));
}

TEST(Rivodo, StaleOrNullReferencesDoNotCrash) {
  int32_t isev = 0;
  int32_t net = 0;
  int32_t unit = 0;
  rivodo(&net, &unit, &isev);
  EXPECT_EQ(isev, kIsevOk);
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

  memhost::Network network(3);
  auto& unit = network.addUnit("E-101");
  int32_t net = network.ref();
  int32_t ref = unit.ref();
  int32_t isev = 0;
  entry(&net, &ref, &isev);
  EXPECT_EQ(isev, kIsevOk);
  EXPECT_EQ(*unit.shortProperty(2552, ""), 2);
  EXPECT_EQ(network.refCountSetting(), 3);
  dlclose(lib);
}

}  // namespace
}  // namespace dorvane
