#include "memhost/memhost.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <ostream>
#include <vector>

#include "host/binding.hpp"
#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane::memhost {
namespace {

using namespace dorvane::binding;
using automation::kErrBadParamCount;
using automation::kErrFail;
using automation::kErrInvalidArg;
using automation::kErrInvalidReference;
using automation::kErrMemberNotFound;
using automation::kErrOverflow;
using automation::kErrTypeMismatch;
using automation::kOk;
using automation::VarType;

Variant text(const char16_t* s) { return Variant::makeBStr(s); }

class MemHostTest : public ::testing::Test {
 protected:
  Network net;
  Unit& unit = net.addUnit("E-101");
};

// ---------------------------------------------------------------------------
// Network

TEST_F(MemHostTest, LockNestsAndEnableRefCountRestoresTheSettingItFound) {
  Network n(7);
  int32_t status = 1;
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(n.ref(), 1, &status);
  EXPECT_EQ(status, kOk);
  const int32_t outer = VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(n.ref(), 0);
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(n.ref(), 1);
  const int32_t inner = VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(n.ref(), 0);
  EXPECT_EQ(n.lockDepth(), 2);
  EXPECT_EQ(n.refCountSetting(), 0);
  VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(n.ref(), inner);
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(n.ref(), 0);
  VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(n.ref(), outer);
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(n.ref(), 0);

  EXPECT_EQ(outer, 7);
  EXPECT_EQ(inner, 0);
  EXPECT_EQ(n.lockDepth(), 0);
  EXPECT_EQ(n.maxLockDepth(), 2);
  EXPECT_EQ(n.refCountSetting(), 7);
  const std::vector<NetworkCall> expected = {
      {dispid::kLock, 1, 0},           {dispid::kEnableRefCount, 0, 7}, {dispid::kLock, 1, 0},
      {dispid::kEnableRefCount, 0, 0}, {dispid::kEnableRefCount, 0, 0}, {dispid::kLock, 0, 0},
      {dispid::kEnableRefCount, 7, 0}, {dispid::kLock, 0, 0},
  };
  EXPECT_EQ(n.log(), expected);

  // An unlock without a lock is refused and changes nothing.
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(n.ref(), 0, &status);
  EXPECT_EQ(status, kErrFail);
  EXPECT_EQ(n.lockDepth(), 0);
}

TEST_F(MemHostTest, AppDirComesBackAsText) {
  net.setAppDir("/opt/h\xF4te/data");
  HostText field;
  int32_t status = 1;
  VUREDARI_mp_IHEATEXCHANGERNETWORK_GETAPPDIR(net.ref(), field, &status);
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(field.trimmed(), "/opt/h\xF4te/data");
}

// A folder the calculation would take as another is refused, with a text
// that says why and which folder it would read; the folder set before stays.
// One it takes as given is kept as it is.
TEST_F(MemHostTest, AppDirRefusesAFolderTheCalculationWouldTakeAsAnother) {
  const std::string deep = "/" + std::string(252, 'p');  // 253 characters
  struct Case {
    std::string folder;
    std::string shown;  // in the refusal
    std::string why;
  };
  const Case refused[] = {
      {"", "", "its path is empty, which names no folder (it would read '/Trov/')"},
      {deep + "/data-10", deep + "/data-10",
       "its path is longer than the calculation takes (it would read '" + deep + "/data-1/Trov/'); give it by a "
       "shorter one"},
      {"data   ", "data   ", "the calculation drops the blanks at the end of its path (it would read 'data/Trov/')"},
      {"data\\", "data\\", "the calculation drops a final backslash from its path (it would read 'data/Trov/')"},
      {std::string("data\0/x", 7), "data\\0/x",
       "its path holds a NUL character, where the calculation ends it (it would read 'data/Trov/')"},
  };
  net.setAppDir("/opt/data");
  for (const Case& c : refused) {
    SCOPED_TRACE(c.shown);
    try {
      net.setAppDir(c.folder);
      ADD_FAILURE() << "not refused";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), "Network::setAppDir: cannot use the folder '" + c.shown + "': " + c.why);
    }
    EXPECT_EQ(net.appDir(), "/opt/data");
  }
  for (const std::string& folder : {std::string("/"), std::string("data/"), deep + "/data-1",
                                    deep + "/data-1/"}) {
    EXPECT_NO_THROW(net.setAppDir(folder)) << folder;
    EXPECT_EQ(net.appDir(), folder);
  }
}

// ---------------------------------------------------------------------------
// Unit properties

TEST_F(MemHostTest, PropertiesAreAddressedByKeyAndQualifier) {
  unit.setShort(1502, "0,Rear", 15);
  unit.setShort(1502, "0,Front", 4);
  unit.setDouble(2529, "", -90.0);
  unit.addSupports(2);

  Variant rear = text(u"0,Rear");
  Variant front = text(u"0,Front");
  Variant empty = text(u"");
  Variant zero = text(u"0");
  Variant other = text(u"0,Other");
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(unit.ref(), 1, 1502, rear), 15);
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(unit.ref(), 1, 1502, front), 4);
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETDOUBLEEX(unit.ref(), 1, 2529, empty, &empty), -90.0);
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETCOUNTEX(unit.ref(), 1, 11550, zero), 2);

  // Unset properties read as zero, with success.
  int32_t status = 1;
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(unit.ref(), 1, 1502, other, &status), 0);
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETDOUBLEEX(unit.ref(), 1, 2529, other, nullptr, &status), 0.0);
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETCOUNTEX(unit.ref(), 1, 11551, zero, &status), 0);
  EXPECT_EQ(status, kOk);

  ASSERT_EQ(unit.reads().size(), 7u);
  EXPECT_TRUE(unit.reads()[2].secondGiven);
  EXPECT_FALSE(unit.reads()[5].secondGiven);
  EXPECT_EQ(unit.reads()[0].qualifier, "0,Rear");
  EXPECT_EQ(unit.reads()[0].instance, 1);
}

TEST_F(MemHostTest, WritesAreStoredAndLoggedInOrder) {
  Variant q = text(u"0");
  Variant inch = text(u"inch");
  Variant none = text(u"");
  VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(unit.ref(), 12.5, 1, 1633, q, &inch);
  VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(unit.ref(), 12.5, 1, 1633, q, &none);
  VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(unit.ref(), 2, 1, 2552, none);
  VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(unit.ref(), 3.0, 1, 2550, none, nullptr);

  const auto p = unit.doubleProperty(1633, "0");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->value, 12.5);
  EXPECT_EQ(p->unitName, "");  // the second write replaced the unit name
  EXPECT_EQ(unit.shortProperty(2552, ""), 2);
  EXPECT_EQ(unit.doubleProperty(2550, "")->unitName, "");

  const auto& w = unit.writes();
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0].kind, PropertyKind::Double);
  EXPECT_EQ(w[0].key, 1633);
  EXPECT_EQ(w[0].unitName, "inch");
  EXPECT_TRUE(w[0].unitNameGiven);
  EXPECT_EQ(w[1].unitName, "");
  EXPECT_TRUE(w[1].unitNameGiven);
  EXPECT_EQ(w[2].kind, PropertyKind::Short);
  EXPECT_EQ(w[2].key, 2552);
  EXPECT_EQ(w[2].value, 2.0);
  EXPECT_EQ(w[2].instance, 1);
  EXPECT_FALSE(w[3].unitNameGiven);  // the optional argument was left out
  EXPECT_EQ(unit.calls().back().argCount, 4u);
}

// ---------------------------------------------------------------------------
// Memory files and messages

TEST_F(MemHostTest, MemoryFilesAreKeptByNumber) {
  const ObjRef deck = VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(unit.ref(), 5);
  const ObjRef report = VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(unit.ref(), 6);
  EXPECT_NE(deck, 0);
  EXPECT_NE(deck, report);
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(unit.ref(), 5), deck);
  EXPECT_EQ(unit.memoryFile(5).ref(), deck);
  EXPECT_EQ(unit.callCount(dispid::kGetScratchMemoryFile), 3u);
}

TEST_F(MemHostTest, GetLineReadsLinesAndTheEmptyTextPastTheEnd) {
  MemoryFile& f = unit.memoryFile(5);
  f.setLines({"201,A", "299", "na\xEFve"});
  struct Case {
    int16_t index;
    int32_t status;
    std::string field;
  };
  const std::vector<Case> cases = {
      {0, kOk, "201,A"}, {2, kOk, "na\xEFve"}, {3, kOk, ""}, {32767, kOk, ""}, {-1, kErrInvalidArg, "kept"},
  };
  for (const Case& c : cases) {
    HostText field = "kept";
    int32_t status = 1;
    VUREDARI_mp_IMEMORYFILE_GETLINE(f.ref(), c.index, field, &status);
    EXPECT_EQ(status, c.status) << c.index;
    EXPECT_EQ(field, c.field) << c.index;
  }
}

TEST_F(MemHostTest, AddLineAppendsTheTrimmedText) {
  MemoryFile& f = unit.memoryFile(6);
  VUREDARI_mp_IMEMORYFILE_ADDLINE(f.ref(), " FIRST   ");
  VUREDARI_mp_IMEMORYFILE_ADDLINE(f.ref(), "     ");
  VUREDARI_mp_IMEMORYFILE_ADDLINE(f.ref(), "\xB0""F");
  EXPECT_EQ(f.lines(), (std::vector<std::string>{" FIRST", "", "\xB0""F"}));
}

TEST_F(MemHostTest, MessageListCollectsEntries) {
  const ObjRef list = VUREDARI_mp_IHEATTRANSFERUNIT_GETMESSAGELIST(unit.ref());
  EXPECT_EQ(list, unit.messageList().ref());
  VUREDARI_mp_IMESSAGELIST_ADD(list, "Dorvane warning: check   ", 15020, 0, 1);
  VUREDARI_mp_IMESSAGELIST_ADD(list, "Dorvane error: stop", 15001, 1, 1);
  const std::vector<Message> expected = {{"Dorvane warning: check", 15020, 0, 1}, {"Dorvane error: stop", 15001, 1, 1}};
  EXPECT_EQ(unit.messageList().entries(), expected);
}

// ---------------------------------------------------------------------------
// Exchanger chain

TEST_F(MemHostTest, ExchangerChainReachesAssemblyAndSupports) {
  const ObjRef hx = VUREDARI_mp_IHEATTRANSFERUNIT_GETHEATEXCHANGER(unit.ref());
  const ObjRef out = VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGER_GETOUTPUTHEATEXCHANGER(hx);
  const ObjRef asm0 = VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGERUNIT_GETEXCHANGERASSEMBLY(out, 0);
  EXPECT_EQ(asm0, unit.assembly().ref());

  int32_t status = 0;
  EXPECT_EQ(VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGERUNIT_GETEXCHANGERASSEMBLY(out, 1, &status), 0);
  EXPECT_EQ(status, kErrInvalidArg);

  EXPECT_EQ(VUREDARI_mp_IEXCHANGERASSEMBLY_GETEXCHANGERSUPPORT(asm0, 0, &status), 0);
  EXPECT_EQ(status, kErrInvalidArg);  // no support yet
  const ObjRef s1 = VUREDARI_mp_IEXCHANGERASSEMBLY_ADDEXCHANGERSUPPORT(asm0);
  const ObjRef s2 = VUREDARI_mp_IEXCHANGERASSEMBLY_ADDEXCHANGERSUPPORT(asm0);
  EXPECT_NE(s1, 0);
  EXPECT_NE(s1, s2);
  EXPECT_EQ(unit.assembly().supportCount(), 2u);
  EXPECT_EQ(VUREDARI_mp_IEXCHANGERASSEMBLY_GETEXCHANGERSUPPORT(asm0, 0), s1);
  EXPECT_EQ(VUREDARI_mp_IEXCHANGERASSEMBLY_GETEXCHANGERSUPPORT(asm0, 2, &status), 0);
  EXPECT_EQ(status, kErrInvalidArg);

  VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(s1, 11555, 4);
  VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(s1, 11550, 0);
  EXPECT_EQ(unit.assembly().support(0).shortValue(11555), 4);
  EXPECT_EQ(unit.assembly().support(0).shortValue(11550), 0);
  EXPECT_EQ(unit.assembly().support(1).shortValue(11555), std::nullopt);
  EXPECT_EQ(unit.assembly().support(0).setShortLog().size(), 2u);
}

// A host counts the supports its unit holds: the count the calculation reads
// follows the assembly, whoever added the supports.
TEST_F(MemHostTest, SupportCountIsTheNumberOfSupportsInTheAssembly) {
  Variant zero = text(u"0");
  Variant other = text(u"0,0");
  const auto countNow = [&](Variant& q) { return VUREDARI_mp_IHEATTRANSFERUNIT_GETCOUNTEX(unit.ref(), 1, 11550, q); };
  EXPECT_EQ(countNow(zero), 0);
  VUREDARI_mp_IEXCHANGERASSEMBLY_ADDEXCHANGERSUPPORT(unit.assembly().ref());
  EXPECT_EQ(countNow(zero), 1);
  unit.addSupports(2);
  EXPECT_EQ(countNow(zero), 3);
  EXPECT_EQ(countNow(other), 0);  // only the qualifier the supports are counted under
  EXPECT_EQ(unit.assembly().support(2).shortValue(11555), 0);
  EXPECT_EQ(unit.assembly().support(2).shortValue(11550), 0);
  EXPECT_TRUE(unit.assembly().support(2).setShortLog().empty());  // preset, not written by a call
}

TEST_F(MemHostTest, AssemblyCanBeMadeAbsent) {
  const ObjRef out = unit.outputExchanger().ref();
  struct Case {
    AssemblyMode mode;
    int32_t status;
  };
  for (const Case& c : {Case{AssemblyMode::Null, kOk}, Case{AssemblyMode::Fails, kErrFail}}) {
    unit.setAssemblyMode(c.mode);
    int32_t status = 1;
    EXPECT_EQ(VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGERUNIT_GETEXCHANGERASSEMBLY(out, 0, &status), 0);
    EXPECT_EQ(status, c.status);
  }
}

// ---------------------------------------------------------------------------
// Whole runs on a unit that the host keeps

class MemHostRunTest : public MemHostTest {
 protected:
  void SetUp() override {
    net.setAppDir(testing::dataFolder());
    unit.memoryFile(5).setLines(testing::readDeckLines("aes-inch.deck"));
  }
  // One run, after the host has emptied the report file and message list as
  // it does before it hands the unit over again.
  int32_t runOnce() {
    unit.memoryFile(6).clear();
    unit.messageList().clear();
    int32_t network = net.ref();
    int32_t u = unit.ref();
    int32_t isev = 0;
    rivodo(&network, &u, &isev);
    return isev;
  }
};

TEST_F(MemHostRunTest, SecondRunReusesTheSupportTheFirstRunCreated) {
  ASSERT_EQ(runOnce(), 1);
  ASSERT_EQ(runOnce(), 1);
  ExchangerAssembly& assembly = unit.assembly();
  EXPECT_EQ(assembly.supportCount(), 1u);
  EXPECT_EQ(assembly.callCount(dispid::kAddExchangerSupport), 1u);
  EXPECT_EQ(assembly.callCount(dispid::kGetExchangerSupport), 1u);
  EXPECT_EQ(assembly.support(0).shortValue(11555), 2);  // two bolt holes per saddle
  EXPECT_EQ(assembly.support(0).shortValue(11550), 0);  // horizontal
  using Shorts = std::vector<std::pair<int16_t, int16_t>>;
  EXPECT_EQ(assembly.support(0).setShortLog(), (Shorts{{11555, 2}, {11550, 0}, {11555, 2}, {11550, 0}}));
}

// A unit used for many runs without its logs ever being cleared: every log
// stops growing at its bound.
TEST_F(MemHostRunTest, LogsStayBoundedOverManyRunsOnOneUnit) {
  std::size_t largest = 0;
  for (int run = 0; run < 40; ++run) {
    ASSERT_EQ(runOnce(), 1);
    ExchangerAssembly& assembly = unit.assembly();
    for (const HostObject* o : std::initializer_list<const HostObject*>{
             &net, &unit, &unit.memoryFile(5), &unit.memoryFile(6), &unit.messageList(), &unit.heatExchanger(),
             &unit.outputExchanger(), &assembly, &assembly.support(0)}) {
      largest = std::max(largest, o->calls().size());
    }
    for (std::size_t n : {unit.writes().size(), unit.reads().size(), net.log().size(),
                          assembly.support(0).setShortLog().size()}) {
      largest = std::max(largest, n);
    }
    EXPECT_EQ(assembly.supportCount(), 1u);
  }
  EXPECT_GT(largest, kLogLimit);  // the runs did fill the unit's logs
  EXPECT_LE(largest, 2 * kLogLimit);
}

// ---------------------------------------------------------------------------
// Argument checking, as an automation server does it

struct BadCall {
  const char* name;
  int32_t dispid;
  std::vector<Variant> argsInOrder;
  int32_t status;
};

std::ostream& operator<<(std::ostream& os, const BadCall& c) { return os << c.name; }

class MemHostArgumentTest : public MemHostTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(MemHostArgumentTest, RejectsWrongArgumentsWithoutSideEffects) {
  const BadCall& c = GetParam();
  std::vector<Variant> args(c.argsInOrder.rbegin(), c.argsInOrder.rend());
  Variant result = Variant::makeI4(5);
  EXPECT_EQ(automation::invoke(unit.ref(), c.dispid, args, &result), c.status);
  EXPECT_EQ(result.type, VarType::Empty);
  EXPECT_TRUE(unit.writes().empty());
  EXPECT_TRUE(unit.reads().empty());
  EXPECT_TRUE(unit.doubles().empty());
  EXPECT_TRUE(unit.shorts().empty());
}

INSTANTIATE_TEST_SUITE_P(
    MemHost, MemHostArgumentTest,
    ::testing::Values(
        BadCall{"UnknownDispid", 999, {}, kErrMemberNotFound},
        BadCall{"TooFewForGetShortEx", dispid::kGetShortEx, {Variant::makeI4(1), Variant::makeI2(1)},
                kErrBadParamCount},
        BadCall{"TooManyForSetDoubleEx",
                dispid::kSetDoubleEx,
                {Variant::makeR8(1), Variant::makeI4(1), Variant::makeI2(1), text(u"0"), text(u"inch"), text(u"x")},
                kErrBadParamCount},
        BadCall{"ArgumentForGetMessageList", dispid::kGetMessageList, {Variant::makeI2(1)}, kErrBadParamCount},
        BadCall{"ObjectAsKey", dispid::kGetShortEx, {Variant::makeI4(1), Variant::makeDispatch(3), text(u"0")},
                kErrTypeMismatch},
        BadCall{"WordAsValue",
                dispid::kSetDoubleEx,
                {text(u"abc"), Variant::makeI4(1), Variant::makeI2(1), text(u"0")},
                kErrTypeMismatch},
        BadCall{"KeyOutOfShortRange",
                dispid::kSetShortEx,
                {Variant::makeI2(1), Variant::makeI4(1), Variant::makeI4(70000), text(u"0")},
                kErrOverflow},
        BadCall{"ObjectAsQualifier",
                dispid::kSetShortEx,
                {Variant::makeI2(1), Variant::makeI4(1), Variant::makeI2(1), Variant::makeDispatch(2)},
                kErrTypeMismatch},
        BadCall{"ObjectAsFileNumber", dispid::kGetScratchMemoryFile, {Variant::makeDispatch(2)}, kErrTypeMismatch}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.name); });

TEST_F(MemHostTest, ArgumentsOfOtherTypesAreConvertedWhenTheyFit) {
  Variant q = text(u"0,Front");
  std::vector<Variant> args = {Variant::makeRef(q), text(u" 1525 "), Variant::makeR8(1.0), Variant::makeI4(7)};
  EXPECT_EQ(automation::invoke(unit.ref(), dispid::kSetShortEx, args, nullptr), kOk);
  EXPECT_EQ(unit.shortProperty(1525, "0,Front"), 7);
}

TEST_F(MemHostTest, OtherObjectsRejectUnknownMethodsAndBadArguments) {
  MemoryFile& f = unit.memoryFile(5);
  std::vector<Variant> wrong = {Variant::makeDispatch(1)};
  EXPECT_EQ(automation::invoke(f.ref(), dispid::kGetLine, wrong, nullptr), kErrTypeMismatch);
  EXPECT_EQ(automation::invoke(f.ref(), 3, {}, nullptr), kErrMemberNotFound);
  EXPECT_EQ(automation::invoke(unit.messageList().ref(), dispid::kAdd, {}, nullptr), kErrBadParamCount);
  EXPECT_EQ(automation::invoke(net.ref(), dispid::kLock, {}, nullptr), kErrBadParamCount);
  EXPECT_EQ(automation::invoke(unit.heatExchanger().ref(), 99, {}, nullptr), kErrMemberNotFound);
  EXPECT_EQ(automation::invoke(unit.assembly().ref(), dispid::kGetExchangerSupport, {}, nullptr),
            kErrBadParamCount);
  EXPECT_LT(automation::invoke(unit.assembly().addSupport().ref(), dispid::kSetShort, wrong, nullptr), 0);
  EXPECT_TRUE(f.lines().empty());
}

// ---------------------------------------------------------------------------
// Fault injection and lifetime

TEST_F(MemHostTest, InjectedFailureLeavesThePreviousLineInTheField) {
  MemoryFile& f = unit.memoryFile(5);
  f.setLines({"first", "second"});
  HostText field;
  int32_t status = 0;
  VUREDARI_mp_IMEMORYFILE_GETLINE(f.ref(), 0, field, &status);
  f.failNext(dispid::kGetLine);
  VUREDARI_mp_IMEMORYFILE_GETLINE(f.ref(), 1, field, &status);
  EXPECT_EQ(status, kErrFail);
  EXPECT_EQ(field, "first");
  VUREDARI_mp_IMEMORYFILE_GETLINE(f.ref(), 1, field, &status);  // only the next call failed
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(field, "second");
}

TEST_F(MemHostTest, RefusedOperationFailsUntilAllowed) {
  Variant q = text(u"0");
  unit.refuse(dispid::kSetDoubleEx, kErrOverflow);
  int32_t status = 0;
  VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(unit.ref(), 1.0, 1, 1282, q, nullptr, &status);
  EXPECT_EQ(status, kErrOverflow);
  VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(unit.ref(), 1.0, 1, 1282, q, nullptr, &status);
  EXPECT_EQ(status, kErrOverflow);
  EXPECT_TRUE(unit.writes().empty());
  unit.allow(dispid::kSetDoubleEx);
  VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(unit.ref(), 1.0, 1, 1282, q, nullptr, &status);
  EXPECT_EQ(status, kOk);
  EXPECT_EQ(unit.writes().size(), 1u);
  EXPECT_EQ(unit.callCount(dispid::kSetDoubleEx), 3u);
}

TEST(MemHostLifetime, DestroyingTheNetworkRevokesEveryReference) {
  ObjRef network = 0, u = 0, file = 0, list = 0, support = 0;
  {
    Network net;
    Unit& unit = net.addUnit("E-102");
    network = net.ref();
    u = unit.ref();
    file = VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(u, 6);
    list = VUREDARI_mp_IHEATTRANSFERUNIT_GETMESSAGELIST(u);
    support = unit.assembly().addSupport().ref();
    for (ObjRef r : {network, u, file, list, support}) EXPECT_NE(automation::findObject(r), nullptr);
  }
  int32_t status = 0;
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(network, 1, &status);
  EXPECT_EQ(status, kErrInvalidReference);
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(u, 6, &status), 0);
  EXPECT_EQ(status, kErrInvalidReference);
  VUREDARI_mp_IMEMORYFILE_ADDLINE(file, "x", &status);
  EXPECT_EQ(status, kErrInvalidReference);
  VUREDARI_mp_IMESSAGELIST_ADD(list, "x", 1, 1, 1, &status);
  EXPECT_EQ(status, kErrInvalidReference);
  VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(support, 1, 1, &status);
  EXPECT_EQ(status, kErrInvalidReference);
}

}  // namespace
}  // namespace dorvane::memhost
