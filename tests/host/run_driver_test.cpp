#include "host/run_driver.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "dorvane/host_calls.hpp"
#include "host/entry.hpp"
#include "host_fixture.hpp"
#include "input/girth_flanges.hpp"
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

// A host of its own whose network answers GETAPPDIR with any text, one the
// in-memory host's setAppDir would refuse among them; every other call goes
// to the in-memory network.
class AnyFolderNetwork final : public automation::Dispatch {
 public:
  AnyFolderNetwork(memhost::Network& network, std::string folder) : network_(network), folder_(std::move(folder)) {}
  int32_t invoke(int32_t number, std::span<automation::Variant> args, automation::Variant* result) override {
    if (number != dispid::kGetAppDir) return automation::invoke(network_.ref(), number, args, result);
    if (result) *result = automation::Variant::makeBStr(automation::toWide(folder_));
    return automation::kOk;
  }

 private:
  memhost::Network& network_;
  std::string folder_;
};

// Runs the fixture's unit through a network that answers GETAPPDIR with
// `folder`; gives the run status.
int32_t runWithFolder(testing::HostFixture& host, const std::string& folder) {
  int32_t network = automation::registerObject(std::make_shared<AnyFolderNetwork>(host.network, folder));
  int32_t isev = 0;
  CALCDRV(*host.state, &network, &host.unitRef, &isev);
  automation::revokeObject(network);
  return isev;
}

TEST(RunDriver, AppFolderIsCutOrPadded) {
  for (std::size_t length : {10u, 700u}) {
    testing::HostFixture host;
    runWithFolder(host, std::string(length, 'D'));
    const std::string expected = std::string(std::min<std::size_t>(length, 512), 'D') +
                                 std::string(512 - std::min<std::size_t>(length, 512), ' ');
    EXPECT_EQ(host.state->io.APPDIR.view(), expected);
  }
}

// The host folder check of the installed headers (appDirDatabaseFolder,
// appDirRefusal) models the calculation's own rule: for any text a host
// sends, the flange database folder it names is the one the run forms; and
// a path it accepts is read as given, one it refuses is not. The empty
// path names no folder: the run's "/Trov/" is the root's.
TEST(RunDriver, HostFolderCheckAgreesWithTheRun) {
  const std::string at260 = "/" + std::string(258, 'a') + "/";  // 260 characters
  const std::string cases[] = {
      "/opt/host",
      "/opt/host/",
      "/opt/host//",
      "/opt/host\\",
      "/opt/host   ",
      "/opt/host/  ",
      "/opt/my host",
      std::string("/opt/host\0junk", 14),
      "",
      "/",
      at260 + "b",                                   // 261: cut to its folder
      at260 + "b/",                                  // 262
      at260.substr(0, 259) + "b/",                   // 261 with a final "/": the same folder
      at260.substr(0, 259) + "b\\",                // 261 with a final backslash
      "/x" + std::string(600, ' ') + "y",            // beyond the field of 512
      std::string(300, 'd'),
  };
  for (const std::string& folder : cases) {
    SCOPED_TRACE("'" + folder + "' of " + std::to_string(folder.size()));
    testing::HostFixture host;
    runWithFolder(host, folder);
    Text<512> database;
    int32_t length = 0;
    flangeDatabaseFolder(host.state->io.APPDIR, database, length);
    EXPECT_EQ(database.trimmed(), appDirDatabaseFolder(folder));
    // A path read as given: the folder it names, with or without a final
    // "/", followed by "/Trov/".
    const std::string named = folder.ends_with('/') ? folder.substr(0, folder.size() - 1) : folder;
    const bool readAsGiven = !folder.empty() && database.trimmed() == named + "/Trov/";
    EXPECT_EQ(appDirRefusal(folder).empty(), readAsGiven) << appDirRefusal(folder);
  }
}

// A run hands back to the host only what it took. Each case refuses one
// network call of the run's own bracket (the first of its kind in the run),
// with another user holding the network locked before the run; afterwards
// the lock count and the reference-count setting are what they were, and no
// control character reached the report or a message.
struct RefusalCase {
  const char* name;
  int32_t dispid;
  bool finishes;  // the run finishes (a refused host folder stops it at the flange database)
};

std::ostream& operator<<(std::ostream& os, const RefusalCase& c) { return os << c.name; }

class RunDriverRefusal : public ::testing::TestWithParam<RefusalCase> {};

bool hasControlCharacter(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

TEST_P(RunDriverRefusal, LeavesTheHostsSettingsAsTheyWere) {
  const RefusalCase& c = GetParam();
  memhost::Network network(7);
  network.setAppDir(testing::dataFolder());
  int32_t net = network.ref();
  {
    std::vector<automation::Variant> lock{automation::Variant::makeI4(1)};
    ASSERT_EQ(automation::invoke(net, dispid::kLock, lock, nullptr), automation::kOk);
  }
  network.failNext(c.dispid);
  const testing::RunOutput run = testing::runDeck(&rivodo, network, testing::readDeckLines("aes-inch.deck"));

  EXPECT_EQ(network.lockDepth(), 1);
  EXPECT_EQ(network.refCountSetting(), 7);
  for (const auto& line : run.report) EXPECT_FALSE(hasControlCharacter(line)) << line;
  for (const auto& m : run.messages) EXPECT_FALSE(hasControlCharacter(m.text)) << m.text;
  if (c.finishes) {
    EXPECT_LE(run.isev, kIsevWarning);
    return;
  }
  EXPECT_EQ(run.isev, kIsevFatal);
  ASSERT_FALSE(run.messages.empty());
  EXPECT_EQ(run.messages.front().number, 15015);
  // No host folder: the database is looked for under "/Trov/" itself.
  EXPECT_NE(run.messages.front().text.find("The missing file is /Trov/"), std::string::npos)
      << run.messages.front().text;
}

INSTANTIATE_TEST_SUITE_P(
    HostCalls, RunDriverRefusal,
    ::testing::Values(RefusalCase{"Lock", dispid::kLock, true},
                      RefusalCase{"EnableRefCount", dispid::kEnableRefCount, true},
                      RefusalCase{"GetAppDir", dispid::kGetAppDir, false}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// Without the run's own reference-count call, the run restores nothing: the
// only ENABLEREFCOUNT calls left are the inner brackets' pairs (messages and
// export), each handing back the 7 it found.
TEST(RunDriver, RefusedReferenceCountCallIsNotUndone) {
  memhost::Network network(7);
  network.setAppDir(testing::dataFolder());
  network.failNext(dispid::kEnableRefCount);
  testing::runDeck(&rivodo, network, testing::readDeckLines("aes-inch.deck"));
  int zeroes = 0;
  int restores = 0;
  for (const NetworkCall& call : network.log()) {
    if (call.dispid != dispid::kEnableRefCount) continue;
    if (call.argument == 0) {
      ++zeroes;
      EXPECT_EQ(call.previous, 7);
    } else {
      ++restores;
      EXPECT_EQ(call.argument, 7);
    }
  }
  EXPECT_GE(zeroes, 1);  // the export's bracket at least
  EXPECT_EQ(zeroes, restores);
}

// A host folder is a path and holds no NUL character: a host text with one
// is taken up to it, so the run reads the database of the folder before it.
TEST(RunDriver, AppFolderEndsAtItsFirstNulCharacter) {
  testing::HostFixture host;
  host.unit.memoryFile(5).setLines(testing::readDeckLines("aes-inch.deck"));
  EXPECT_LE(runWithFolder(host, testing::dataFolder() + std::string("\0\x01junk", 6)), kIsevWarning);
  EXPECT_EQ(host.state->io.APPDIR.trimmed(), testing::dataFolder());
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
