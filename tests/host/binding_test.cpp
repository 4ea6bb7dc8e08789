#include "host/binding.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "memhost/memhost.hpp"

namespace dorvane::binding {
namespace {

using automation::kErrFail;
using automation::kErrInvalidReference;
using automation::kErrOverflow;
using automation::kErrTypeMismatch;
using automation::kOk;
using automation::VarType;

// A host object that records each call and answers with a scripted result
// and status.
class FakeObject : public automation::Dispatch {
 public:
  struct Call {
    int32_t dispid;
    std::vector<Variant> argsInOrder;  // copies; by-reference ones keep their pointer
    bool resultWanted;
  };

  int32_t invoke(int32_t dispatchNumber, std::span<Variant> argsLastFirst, Variant* result) override {
    calls.push_back(Call{dispatchNumber, {argsLastFirst.rbegin(), argsLastFirst.rend()}, result != nullptr});
    if (result) *result = answer;  // also on failure: the binding must not use it then
    return status;
  }

  std::vector<Call> calls;
  Variant answer;
  int32_t status = kOk;
};

class BindingTest : public ::testing::Test {
 protected:
  void SetUp() override { ref = automation::registerObject(fake); }
  void TearDown() override { automation::revokeObject(ref); }

  void answer(Variant v, int32_t status = kOk) {
    fake->answer = std::move(v);
    fake->status = status;
  }
  const FakeObject::Call& lastCall() const { return fake->calls.back(); }

  std::shared_ptr<FakeObject> fake = std::make_shared<FakeObject>();
  ObjRef ref = 0;
};

std::string show(const Variant& v) {
  switch (v.type) {
    case VarType::Empty: return "Empty";
    case VarType::I2: return "I2:" + std::to_string(v.i2);
    case VarType::I4: return "I4:" + std::to_string(v.i4);
    case VarType::R8: return "R8:" + std::to_string(v.r8);
    case VarType::BStr: return "BStr:\"" + automation::fromWide(v.bstr) + "\"";
    case VarType::Dispatch: return "Dispatch:" + std::to_string(v.object);
    case VarType::ByRefVariant: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "ByRef:%p", static_cast<void*>(v.ref));
      return buf;
    }
  }
  return "?";
}

std::vector<std::string> show(const std::vector<Variant>& vs) {
  std::vector<std::string> out;
  for (const Variant& v : vs) out.push_back(show(v));
  return out;
}

// ---------------------------------------------------------------------------
// What each routine sends: dispatch number, arguments in the method's order
// with their variant types, whether it asks for a result.

struct PackingCase {
  const char* name;
  // q and u are the caller's qualifier and unit-name variants.
  std::function<void(ObjRef, Variant& q, Variant& u)> call;
  int32_t dispid;
  std::function<std::vector<Variant>(Variant& q, Variant& u)> expected;
  bool resultWanted;
};

std::ostream& operator<<(std::ostream& os, const PackingCase& c) { return os << c.name; }

class BindingPackingTest : public BindingTest, public ::testing::WithParamInterface<PackingCase> {};

TEST_P(BindingPackingTest, SendsTheMethodsArgumentsLastFirst) {
  const PackingCase& c = GetParam();
  Variant q = Variant::makeBStr(u"0,Front");
  Variant u = Variant::makeBStr(u"inch");
  c.call(ref, q, u);
  ASSERT_EQ(fake->calls.size(), 1u);
  EXPECT_EQ(lastCall().dispid, c.dispid);
  EXPECT_EQ(show(lastCall().argsInOrder), show(c.expected(q, u)));
  EXPECT_EQ(lastCall().resultWanted, c.resultWanted);
}

using V = Variant;
using Args = std::vector<Variant>;

INSTANTIATE_TEST_SUITE_P(
    Binding, BindingPackingTest,
    ::testing::Values(
        PackingCase{"Lock", [](ObjRef o, V&, V&) { VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(o, 1); }, 39,
                    [](V&, V&) { return Args{V::makeI4(1)}; }, false},
        PackingCase{"EnableRefCount",
                    [](ObjRef o, V&, V&) { VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(o, 0); }, 36,
                    [](V&, V&) { return Args{V::makeI4(0)}; }, true},
        PackingCase{"GetAppDir",
                    [](ObjRef o, V&, V&) {
                      HostText f;
                      VUREDARI_mp_IHEATEXCHANGERNETWORK_GETAPPDIR(o, f);
                    },
                    67, [](V&, V&) { return Args{}; }, true},
        PackingCase{"GetScratchMemoryFile",
                    [](ObjRef o, V&, V&) { VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(o, 5); }, 83,
                    [](V&, V&) { return Args{V::makeI2(5)}; }, true},
        PackingCase{"GetMessageList", [](ObjRef o, V&, V&) { VUREDARI_mp_IHEATTRANSFERUNIT_GETMESSAGELIST(o); },
                    11, [](V&, V&) { return Args{}; }, true},
        PackingCase{"GetHeatExchanger",
                    [](ObjRef o, V&, V&) { VUREDARI_mp_IHEATTRANSFERUNIT_GETHEATEXCHANGER(o); }, 13,
                    [](V&, V&) { return Args{}; }, true},
        PackingCase{"GetShortEx",
                    [](ObjRef o, V& q, V&) { VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(o, 1, 1502, q); }, 33,
                    [](V& q, V&) { return Args{V::makeI4(1), V::makeI2(1502), V::makeRef(q)}; }, true},
        PackingCase{"SetShortEx",
                    [](ObjRef o, V& q, V&) { VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(o, 2, 1, 2552, q); }, 36,
                    [](V& q, V&) { return Args{V::makeI2(2), V::makeI4(1), V::makeI2(2552), V::makeRef(q)}; },
                    false},
        PackingCase{"GetDoubleExWithSecondText",
                    [](ObjRef o, V& q, V& u) { VUREDARI_mp_IHEATTRANSFERUNIT_GETDOUBLEEX(o, 1, 2529, q, &u); }, 32,
                    [](V& q, V& u) { return Args{V::makeI4(1), V::makeI2(2529), V::makeRef(q), V::makeRef(u)}; },
                    true},
        PackingCase{"GetDoubleExWithoutSecondText",
                    [](ObjRef o, V& q, V&) { VUREDARI_mp_IHEATTRANSFERUNIT_GETDOUBLEEX(o, 1, 2529, q, nullptr); },
                    32, [](V& q, V&) { return Args{V::makeI4(1), V::makeI2(2529), V::makeRef(q)}; }, true},
        PackingCase{"SetDoubleExWithUnitName",
                    [](ObjRef o, V& q, V& u) {
                      VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(o, 1.25, 1, 11501, q, &u);
                    },
                    35,
                    [](V& q, V& u) {
                      return Args{V::makeR8(1.25), V::makeI4(1), V::makeI2(11501), V::makeRef(q), V::makeRef(u)};
                    },
                    false},
        PackingCase{"SetDoubleExWithoutUnitName",
                    [](ObjRef o, V& q, V&) {
                      VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(o, 1.25, 1, 11501, q, nullptr);
                    },
                    35,
                    [](V& q, V&) { return Args{V::makeR8(1.25), V::makeI4(1), V::makeI2(11501), V::makeRef(q)}; },
                    false},
        PackingCase{"GetCountEx",
                    [](ObjRef o, V& q, V&) { VUREDARI_mp_IHEATTRANSFERUNIT_GETCOUNTEX(o, 1, 11550, q); }, 62,
                    [](V& q, V&) { return Args{V::makeI2(1), V::makeI2(11550), V::makeRef(q)}; }, true},
        PackingCase{"GetLine",
                    [](ObjRef o, V&, V&) {
                      HostText f;
                      VUREDARI_mp_IMEMORYFILE_GETLINE(o, 7, f);
                    },
                    2, [](V&, V&) { return Args{V::makeI2(7)}; }, true},
        PackingCase{"AddLine", [](ObjRef o, V&, V&) { VUREDARI_mp_IMEMORYFILE_ADDLINE(o, " REPORT  "); }, 5,
                    [](V&, V&) { return Args{V::makeBStr(u" REPORT")}; }, false},
        PackingCase{"MessageAdd",
                    [](ObjRef o, V&, V&) { VUREDARI_mp_IMESSAGELIST_ADD(o, "Dorvane error: x   ", 15001, 1, 1); },
                    4,
                    [](V&, V&) {
                      return Args{V::makeBStr(u"Dorvane error: x"), V::makeI2(15001), V::makeI4(1), V::makeI4(1)};
                    },
                    false},
        PackingCase{"GetOutputHeatExchanger",
                    [](ObjRef o, V&, V&) { VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGER_GETOUTPUTHEATEXCHANGER(o); }, 2,
                    [](V&, V&) { return Args{}; }, true},
        PackingCase{"GetExchangerAssembly",
                    [](ObjRef o, V&, V&) { VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGERUNIT_GETEXCHANGERASSEMBLY(o, 0); },
                    3, [](V&, V&) { return Args{V::makeI2(0)}; }, true},
        PackingCase{"AddExchangerSupport",
                    [](ObjRef o, V&, V&) { VUREDARI_mp_IEXCHANGERASSEMBLY_ADDEXCHANGERSUPPORT(o); }, 20,
                    [](V&, V&) { return Args{}; }, true},
        PackingCase{"GetExchangerSupport",
                    [](ObjRef o, V&, V&) { VUREDARI_mp_IEXCHANGERASSEMBLY_GETEXCHANGERSUPPORT(o, 0); }, 21,
                    [](V&, V&) { return Args{V::makeI2(0)}; }, true},
        PackingCase{"SetShort",
                    [](ObjRef o, V&, V&) { VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(o, 11555, 4); }, 4,
                    [](V&, V&) { return Args{V::makeI2(11555), V::makeI2(4)}; }, false}),
    [](const ::testing::TestParamInfo<PackingCase>& info) { return std::string(info.param.name); });

TEST_F(BindingTest, VariantArgumentsAreTheCallersOwnVariants) {
  Variant q = Variant::makeBStr(u"0,Rear");
  VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(ref, 1, 1502, q);
  ASSERT_EQ(lastCall().argsInOrder.size(), 3u);
  const Variant& sent = lastCall().argsInOrder[2];
  ASSERT_EQ(sent.type, VarType::ByRefVariant);
  EXPECT_EQ(sent.ref, &q);  // no copy: the host may change it
}

// ---------------------------------------------------------------------------
// Text arguments

TEST_F(BindingTest, TextArgumentsLoseTrailingBlanksOnly) {
  struct Case {
    std::string in;
    std::u16string sent;
  };
  const std::string body(112, 'x');
  const std::vector<Case> cases = {
      {body + std::string(400, ' '), std::u16string(112, u'x')},  // 512 characters arrive as 112
      {std::string(512, ' '), u""},
      {"", u""},
      {"  lead", u"  lead"},
      {"  in side  ", u"  in side"},
      {"caf\xE9 ", u"caf\u00E9"},
      {"tab\t", u"tab\t"},  // only blanks are trailing filler
  };
  for (const Case& c : cases) {
    int32_t status = 1;
    VUREDARI_mp_IMEMORYFILE_ADDLINE(ref, c.in, &status);
    EXPECT_EQ(status, kOk);
    ASSERT_EQ(lastCall().argsInOrder.size(), 1u);
    EXPECT_EQ(lastCall().argsInOrder[0].type, VarType::BStr);
    EXPECT_TRUE(lastCall().argsInOrder[0].bstr == c.sent) << '"' << c.in << '"';
  }
}

// ---------------------------------------------------------------------------
// Text results

TEST_F(BindingTest, TextResultFillsTheFieldBlankPaddedOrCut) {
  struct Case {
    std::u16string returned;
    std::string field;  // the whole 2,048 characters
  };
  std::u16string longText;
  for (int i = 0; i < 3000; ++i) longText.push_back(static_cast<char16_t>(u'a' + i % 26));
  const std::vector<Case> cases = {
      {longText, automation::fromWide(longText.substr(0, 2048))},
      {u"0123456789", "0123456789" + std::string(2038, ' ')},
      {u"", std::string(2048, ' ')},
      {u"\u00E9t\u00E9 \u20AC", "\xE9t\xE9 ?" + std::string(2043, ' ')},
  };
  for (const Case& c : cases) {
    answer(Variant::makeBStr(c.returned));
    HostText field = "previous";
    int32_t status = 1;
    VUREDARI_mp_IMEMORYFILE_GETLINE(ref, 0, field, &status);
    EXPECT_EQ(status, kOk);
    EXPECT_EQ(field.view(), c.field);
  }
}

TEST_F(BindingTest, FailedTextCallLeavesTheFieldAsItWas) {
  struct Case {
    const char* name;
    Variant returned;
    int32_t hostStatus;
    int32_t status;
  };
  const std::vector<Case> cases = {
      {"host failure", Variant::makeBStr(u"new"), kErrFail, kErrFail},
      {"object where text expected", Variant::makeDispatch(4), kOk, kErrTypeMismatch},
  };
  for (const Case& c : cases) {
    answer(c.returned, c.hostStatus);
    HostText field = "line from the previous read";
    int32_t status = 0;
    VUREDARI_mp_IMEMORYFILE_GETLINE(ref, 1, field, &status);
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(field, "line from the previous read") << c.name;

    VUREDARI_mp_IHEATEXCHANGERNETWORK_GETAPPDIR(ref, field, &status);
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(field, "line from the previous read") << c.name;
  }
}

// The deck reader tells a line cut at its buffer from one padded with
// blanks by the extent of the whole line the host sent, which may reach
// past the 2,048-character field.
TEST_F(BindingTest, LineExtentCountsTheWholeLineBeyondTheField) {
  struct Case {
    const char* name;
    std::u16string returned;
    TextExtent extent;
  };
  const std::vector<Case> cases = {
      {"the empty line", u"", {0, 0}},
      {"blanks only", u"     ", {5, 0}},
      {"a card with trailing blanks", u"299   ", {6, 3}},
      {"600 letters and 1000 blanks", std::u16string(600, u'X') + std::u16string(1000, u' '), {1600, 600}},
      {"a letter past the field", std::u16string(2100, u' ') + u"Z", {2101, 2101}},
      {"a character outside Latin-1 counts as one", u"204,38,240,2 €", {14, 14}},
  };
  for (const Case& c : cases) {
    answer(Variant::makeBStr(c.returned));
    HostText field;
    TextExtent extent{99, 99};
    VUREDARI_mp_IMEMORYFILE_GETLINE(ref, 0, field, nullptr, &extent);
    EXPECT_EQ(extent.length, c.extent.length) << c.name;
    EXPECT_EQ(extent.lastNonBlank, c.extent.lastNonBlank) << c.name;

    // A failed call leaves the extent with the field of the last line read.
    answer(Variant::makeBStr(u"new"), kErrFail);
    VUREDARI_mp_IMEMORYFILE_GETLINE(ref, 1, field, nullptr, &extent);
    EXPECT_EQ(extent.length, c.extent.length) << c.name;
    EXPECT_EQ(extent.lastNonBlank, c.extent.lastNonBlank) << c.name;
  }
}

TEST_F(BindingTest, NumberReturnedForTextIsConverted) {
  answer(Variant::makeI4(42));
  HostText field = "old";
  VUREDARI_mp_IHEATEXCHANGERNETWORK_GETAPPDIR(ref, field);
  EXPECT_EQ(field, "42");
}

// ---------------------------------------------------------------------------
// Numeric and object results

enum class Routine { Short, Count, Long, Real, Object };

struct ResultCase {
  const char* name;
  Routine routine;
  Variant returned;
  int32_t hostStatus;
  double value;  // what the binding returns
  int32_t status;
};

std::ostream& operator<<(std::ostream& os, const ResultCase& c) { return os << c.name; }

class BindingResultTest : public BindingTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(BindingResultTest, ConvertsTheResultOrReturnsZero) {
  const ResultCase& c = GetParam();
  answer(c.returned, c.hostStatus);
  Variant q = Variant::makeBStr(u"0");
  int32_t status = 12345;
  double got = -1;
  switch (c.routine) {
    case Routine::Short: got = VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(ref, 1, 1625, q, &status); break;
    case Routine::Count: got = VUREDARI_mp_IHEATTRANSFERUNIT_GETCOUNTEX(ref, 1, 11550, q, &status); break;
    case Routine::Long: got = VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(ref, 0, &status); break;
    case Routine::Real: got = VUREDARI_mp_IHEATTRANSFERUNIT_GETDOUBLEEX(ref, 1, 2529, q, nullptr, &status); break;
    case Routine::Object: got = VUREDARI_mp_IHEATTRANSFERUNIT_GETMESSAGELIST(ref, &status); break;
  }
  EXPECT_EQ(got, c.value);
  EXPECT_EQ(status, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Binding, BindingResultTest,
    ::testing::Values(
        ResultCase{"ShortAsShort", Routine::Short, Variant::makeI2(-6), kOk, -6, kOk},
        ResultCase{"LongThatFitsShort", Routine::Short, Variant::makeI4(1502), kOk, 1502, kOk},
        ResultCase{"LongTooBigForShort", Routine::Count, Variant::makeI4(40000), kOk, 0, kErrOverflow},
        ResultCase{"RealToShortHalfEven", Routine::Short, Variant::makeR8(6.5), kOk, 6, kOk},
        ResultCase{"TextToShort", Routine::Count, Variant::makeBStr(u"12"), kOk, 12, kOk},
        ResultCase{"WordToShort", Routine::Short, Variant::makeBStr(u"six"), kOk, 0, kErrTypeMismatch},
        ResultCase{"EmptyToShort", Routine::Short, Variant{}, kOk, 0, kOk},
        ResultCase{"HostFailureShort", Routine::Short, Variant::makeI2(9), kErrFail, 0, kErrFail},
        ResultCase{"SuccessCodeKept", Routine::Short, Variant::makeI2(9), 1, 9, 1},
        ResultCase{"ShortToLong", Routine::Long, Variant::makeI2(1), kOk, 1, kOk},
        ResultCase{"HostFailureLong", Routine::Long, Variant::makeI4(1), kErrFail, 0, kErrFail},
        ResultCase{"LongToReal", Routine::Real, Variant::makeI4(90), kOk, 90.0, kOk},
        ResultCase{"RealAsReal", Routine::Real, Variant::makeR8(-89.5), kOk, -89.5, kOk},
        ResultCase{"ObjectToReal", Routine::Real, Variant::makeDispatch(3), kOk, 0.0, kErrTypeMismatch},
        ResultCase{"ObjectAsObject", Routine::Object, Variant::makeDispatch(77), kOk, 77, kOk},
        ResultCase{"NumberForObject", Routine::Object, Variant::makeI4(77), kOk, 0, kErrTypeMismatch},
        ResultCase{"HostFailureObject", Routine::Object, Variant::makeDispatch(77), kErrFail, 0, kErrFail}),
    [](const ::testing::TestParamInfo<ResultCase>& info) { return std::string(info.param.name); });

TEST_F(BindingTest, StatusArgumentIsOptional) {
  answer(Variant::makeI4(70000));
  Variant q;
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(ref, 1, 1, q), 0);
  answer(Variant::makeDispatch(5));
  EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETHEATEXCHANGER(ref), 5);
}

// ---------------------------------------------------------------------------
// Calls on references that lead nowhere

TEST_F(BindingTest, NullUnknownAndStaleReferencesGiveZeroAndLeaveTextAlone) {
  const ObjRef stale = automation::registerObject(std::make_shared<FakeObject>());
  automation::revokeObject(stale);
  for (ObjRef bad : {ObjRef{0}, stale, ObjRef{0x7ffffff0}}) {
    int32_t status = 0;
    Variant q = Variant::makeBStr(u"0");
    EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(bad, 1, 1625, q, &status), 0);
    EXPECT_EQ(status, kErrInvalidReference);
    EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETDOUBLEEX(bad, 1, 2529, q, &q, &status), 0.0);
    EXPECT_EQ(status, kErrInvalidReference);
    EXPECT_EQ(VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(bad, 5, &status), 0);
    EXPECT_EQ(status, kErrInvalidReference);
    HostText field = "kept";
    VUREDARI_mp_IMEMORYFILE_GETLINE(bad, 0, field, &status);
    EXPECT_EQ(status, kErrInvalidReference);
    EXPECT_EQ(field, "kept");
    VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(bad, 1, 1, &status);
    EXPECT_EQ(status, kErrInvalidReference);
    EXPECT_EQ(q.type, VarType::BStr);
  }
  EXPECT_TRUE(fake->calls.empty());
}

// ---------------------------------------------------------------------------
// The lock and reference-count bracket of a stretch of host calls

struct BracketCase {
  const char* name;
  bool refuseLock;
  bool refuseRefCount;
};

std::ostream& operator<<(std::ostream& os, const BracketCase& c) { return os << c.name; }

class NetworkBracketTest : public ::testing::TestWithParam<BracketCase> {};

// Another user holds the network locked and the host counts references
// (setting 7). Inside the bracket the network is locked once more and
// counting is off, as far as the host granted; after it, both are exactly as
// before, whichever call the host refused.
TEST_P(NetworkBracketTest, HandsBackOnlyWhatItTook) {
  const BracketCase& c = GetParam();
  memhost::Network network(7);
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(network.ref(), 1);
  network.clearLog();
  if (c.refuseLock) network.failNext(memhost::dispid::kLock);
  if (c.refuseRefCount) network.failNext(memhost::dispid::kEnableRefCount);
  {
    NetworkBracket bracket(network.ref());
    EXPECT_EQ(network.lockDepth(), c.refuseLock ? 1 : 2);
    EXPECT_EQ(network.refCountSetting(), c.refuseRefCount ? 7 : 0);
    bracket.release();
    EXPECT_EQ(network.lockDepth(), 1);
    EXPECT_EQ(network.refCountSetting(), 7);
  }  // the end of the scope releases nothing a second time
  using memhost::NetworkCall;
  std::vector<NetworkCall> expected;
  if (!c.refuseLock) expected.push_back({memhost::dispid::kLock, 1, 0});
  if (!c.refuseRefCount) {
    expected.push_back({memhost::dispid::kEnableRefCount, 0, 7});
    expected.push_back({memhost::dispid::kEnableRefCount, 7, 0});
  }
  if (!c.refuseLock) expected.push_back({memhost::dispid::kLock, 0, 0});
  EXPECT_EQ(network.log(), expected);
}

INSTANTIATE_TEST_SUITE_P(Refusals, NetworkBracketTest,
                         ::testing::Values(BracketCase{"NoneRefused", false, false},
                                           BracketCase{"LockRefused", true, false},
                                           BracketCase{"RefCountRefused", false, true},
                                           BracketCase{"BothRefused", true, true}),
                         [](const ::testing::TestParamInfo<BracketCase>& info) {
                           return std::string(info.param.name);
                         });

// A bracket left by an exception still hands the network back.
TEST(NetworkBracket, EndOfScopeReleases) {
  memhost::Network network(7);
  try {
    NetworkBracket bracket(network.ref());
    throw std::runtime_error("calculation fault");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(network.lockDepth(), 0);
  EXPECT_EQ(network.refCountSetting(), 7);
}

}  // namespace
}  // namespace dorvane::binding
