#include "automation/automation.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace dorvane::automation {
namespace {

// Readable form of a variant for failure messages and comparisons.
std::string show(const Variant& v) {
  switch (v.type) {
    case VarType::Empty: return "Empty";
    case VarType::I2: return "I2:" + std::to_string(v.i2);
    case VarType::I4: return "I4:" + std::to_string(v.i4);
    case VarType::R8: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "R8:%.17g", v.r8);
      return buf;
    }
    case VarType::BStr: return "BStr:\"" + fromWide(v.bstr) + "\"";
    case VarType::Dispatch: return "Dispatch:" + std::to_string(v.object);
    case VarType::ByRefVariant: return "ByRef->" + (v.ref ? show(*v.ref) : std::string("null"));
  }
  return "?";
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

struct ConversionCase {
  const char* name;
  Variant in;
  VarType to;
  int32_t status;
  Variant expected;  // the input itself for a failing case
};

std::ostream& operator<<(std::ostream& os, const ConversionCase& c) { return os << c.name; }

class ChangeTypeTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ChangeTypeTest, ConvertsOrLeavesTheVariantUnchanged) {
  const ConversionCase& c = GetParam();
  Variant v = c.in;
  EXPECT_EQ(changeType(v, c.to), c.status);
  EXPECT_EQ(show(v), show(c.expected));
}

Variant bstr(const char16_t* s) { return Variant::makeBStr(s); }

INSTANTIATE_TEST_SUITE_P(
    Automation, ChangeTypeTest,
    ::testing::Values(
        // integer widening and narrowing
        ConversionCase{"I4ToI2Fits", Variant::makeI4(-32768), VarType::I2, kOk, Variant::makeI2(-32768)},
        ConversionCase{"I4ToI2Max", Variant::makeI4(32767), VarType::I2, kOk, Variant::makeI2(32767)},
        ConversionCase{"I4ToI2Overflow", Variant::makeI4(32768), VarType::I2, kErrOverflow, Variant::makeI4(32768)},
        ConversionCase{"I4ToI2NegOverflow", Variant::makeI4(-32769), VarType::I2, kErrOverflow,
                       Variant::makeI4(-32769)},
        ConversionCase{"I2ToI4", Variant::makeI2(-7), VarType::I4, kOk, Variant::makeI4(-7)},
        ConversionCase{"I4ToR8", Variant::makeI4(2147483647), VarType::R8, kOk, Variant::makeR8(2147483647.0)},
        // reals to integers round half to even
        ConversionCase{"R8HalfDown", Variant::makeR8(2.5), VarType::I2, kOk, Variant::makeI2(2)},
        ConversionCase{"R8HalfUp", Variant::makeR8(3.5), VarType::I2, kOk, Variant::makeI2(4)},
        ConversionCase{"R8NegHalf", Variant::makeR8(-2.5), VarType::I2, kOk, Variant::makeI2(-2)},
        ConversionCase{"R8NegHalfUp", Variant::makeR8(-3.5), VarType::I4, kOk, Variant::makeI4(-4)},
        ConversionCase{"R8BelowHalf", Variant::makeR8(2.4999), VarType::I4, kOk, Variant::makeI4(2)},
        ConversionCase{"R8RoundsIntoRange", Variant::makeR8(-32768.5), VarType::I2, kOk, Variant::makeI2(-32768)},
        ConversionCase{"R8RoundsOutOfRange", Variant::makeR8(32767.5), VarType::I2, kErrOverflow,
                       Variant::makeR8(32767.5)},
        ConversionCase{"R8I4Limit", Variant::makeR8(2147483647.4), VarType::I4, kOk, Variant::makeI4(2147483647)},
        ConversionCase{"R8I4Overflow", Variant::makeR8(2147483647.5), VarType::I4, kErrOverflow,
                       Variant::makeR8(2147483647.5)},
        ConversionCase{"NaNToI4", Variant::makeR8(kNaN), VarType::I4, kErrOverflow, Variant::makeR8(kNaN)},
        ConversionCase{"InfToI2", Variant::makeR8(kInf), VarType::I2, kErrOverflow, Variant::makeR8(kInf)},
        // text to number
        ConversionCase{"TextToR8", bstr(u" 12.5 "), VarType::R8, kOk, Variant::makeR8(12.5)},
        ConversionCase{"TextExponent", bstr(u"-1.5E3"), VarType::I2, kOk, Variant::makeI2(-1500)},
        ConversionCase{"TextRoundsHalfEven", bstr(u"2.5"), VarType::I4, kOk, Variant::makeI4(2)},
        ConversionCase{"TextLeadingPoint", bstr(u".5"), VarType::R8, kOk, Variant::makeR8(0.5)},
        ConversionCase{"TextOverflowI2", bstr(u"40000"), VarType::I2, kErrOverflow, bstr(u"40000")},
        ConversionCase{"TextOverflowR8", bstr(u"1e999"), VarType::R8, kErrOverflow, bstr(u"1e999")},
        ConversionCase{"TextEmpty", bstr(u""), VarType::I2, kErrTypeMismatch, bstr(u"")},
        ConversionCase{"TextWord", bstr(u"abc"), VarType::R8, kErrTypeMismatch, bstr(u"abc")},
        ConversionCase{"TextTrailingJunk", bstr(u"1.5x"), VarType::R8, kErrTypeMismatch, bstr(u"1.5x")},
        ConversionCase{"TextSignOnly", bstr(u"-"), VarType::I4, kErrTypeMismatch, bstr(u"-")},
        ConversionCase{"TextPointOnly", bstr(u"."), VarType::R8, kErrTypeMismatch, bstr(u".")},
        ConversionCase{"TextBareExponent", bstr(u"1e"), VarType::R8, kErrTypeMismatch, bstr(u"1e")},
        ConversionCase{"TextHex", bstr(u"0x10"), VarType::I4, kErrTypeMismatch, bstr(u"0x10")},
        ConversionCase{"TextNaN", bstr(u"nan"), VarType::R8, kErrTypeMismatch, bstr(u"nan")},
        ConversionCase{"TextInf", bstr(u"inf"), VarType::R8, kErrTypeMismatch, bstr(u"inf")},
        // number to text
        ConversionCase{"I2ToText", Variant::makeI2(-5), VarType::BStr, kOk, bstr(u"-5")},
        ConversionCase{"I4ToText", Variant::makeI4(70000), VarType::BStr, kOk, bstr(u"70000")},
        ConversionCase{"R8ToText", Variant::makeR8(2.5), VarType::BStr, kOk, bstr(u"2.5")},
        ConversionCase{"R8TenthToText", Variant::makeR8(0.1), VarType::BStr, kOk, bstr(u"0.1")},
        // Empty
        ConversionCase{"EmptyToI2", Variant{}, VarType::I2, kOk, Variant::makeI2(0)},
        ConversionCase{"EmptyToR8", Variant{}, VarType::R8, kOk, Variant::makeR8(0.0)},
        ConversionCase{"EmptyToText", Variant{}, VarType::BStr, kOk, bstr(u"")},
        ConversionCase{"I4ToEmpty", Variant::makeI4(3), VarType::Empty, kOk, Variant{}},
        // objects convert only to objects
        ConversionCase{"DispatchToDispatch", Variant::makeDispatch(9), VarType::Dispatch, kOk,
                       Variant::makeDispatch(9)},
        ConversionCase{"DispatchToI4", Variant::makeDispatch(9), VarType::I4, kErrTypeMismatch,
                       Variant::makeDispatch(9)},
        ConversionCase{"DispatchToText", Variant::makeDispatch(9), VarType::BStr, kErrTypeMismatch,
                       Variant::makeDispatch(9)},
        ConversionCase{"DispatchToEmpty", Variant::makeDispatch(9), VarType::Empty, kErrTypeMismatch,
                       Variant::makeDispatch(9)},
        ConversionCase{"I4ToDispatch", Variant::makeI4(9), VarType::Dispatch, kErrTypeMismatch, Variant::makeI4(9)},
        ConversionCase{"EmptyToDispatch", Variant{}, VarType::Dispatch, kErrTypeMismatch, Variant{}},
        ConversionCase{"TextToDispatch", bstr(u"9"), VarType::Dispatch, kErrTypeMismatch, bstr(u"9")}),
    [](const ::testing::TestParamInfo<ConversionCase>& info) { return std::string(info.param.name); });

TEST(AutomationChangeType, ByReferenceConvertsTheTargetsValueIntoAPlainVariant) {
  Variant target = Variant::makeI4(12);
  Variant byRef = Variant::makeRef(target);
  ASSERT_EQ(changeType(byRef, VarType::I2), kOk);
  EXPECT_EQ(show(byRef), "I2:12");
  EXPECT_EQ(show(target), "I4:12");  // the caller's variant keeps its own value

  Variant tooBig = Variant::makeI4(100000);
  Variant ref2 = Variant::makeRef(tooBig);
  EXPECT_EQ(changeType(ref2, VarType::I2), kErrOverflow);
  EXPECT_EQ(ref2.type, VarType::ByRefVariant);
  EXPECT_EQ(ref2.ref, &tooBig);
}

TEST(AutomationChangeType, RealsSurviveTheTripThroughText) {
  for (double x : {0.1, -123.456, 1.0e20, 3.0e-7, 25.4, 123456789012345.0}) {
    Variant v = Variant::makeR8(x);
    ASSERT_EQ(changeType(v, VarType::BStr), kOk);
    ASSERT_EQ(changeType(v, VarType::R8), kOk) << fromWide(v.bstr);
    EXPECT_EQ(v.r8, x) << fromWide(v.bstr);
  }
}

TEST(AutomationText, Latin1RoundTripsAndWiderCharactersBecomeQuestionMarks) {
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  const std::u16string wide = toWide(all);
  ASSERT_EQ(wide.size(), all.size());
  EXPECT_EQ(wide[0xE9 - 1], u'\u00E9');
  EXPECT_EQ(wide[0xFF - 1], u'\u00FF');
  EXPECT_EQ(fromWide(wide), all);

  EXPECT_EQ(fromWide(u"a\u00E9\u0100\u20ACz"), "a\xE9??z");
  EXPECT_EQ(toWide(""), u"");
}

// ---------------------------------------------------------------------------
// Object table and invoke

class Recorder : public Dispatch {
 public:
  int32_t invoke(int32_t dispatchNumber, std::span<Variant> args, Variant* result) override {
    lastDispid = dispatchNumber;
    lastArgCount = args.size();
    if (result) *result = Variant::makeI4(dispatchNumber * 10);
    return kOk;
  }
  int32_t lastDispid = -1;
  std::size_t lastArgCount = 0;
};

class Thrower : public Dispatch {
 public:
  int32_t invoke(int32_t, std::span<Variant>, Variant* result) override {
    if (result) *result = Variant::makeI4(1);
    throw std::runtime_error("host fault");
  }
};

TEST(AutomationObjects, InvokeReachesTheRegisteredObject) {
  auto rec = std::make_shared<Recorder>();
  const ObjRef ref = registerObject(rec);
  ASSERT_NE(ref, 0);
  EXPECT_EQ(findObject(ref), rec);

  std::vector<Variant> args{Variant::makeI2(1), Variant::makeI2(2)};
  Variant result;
  EXPECT_EQ(invoke(ref, 7, args, &result), kOk);
  EXPECT_EQ(rec->lastDispid, 7);
  EXPECT_EQ(rec->lastArgCount, 2u);
  EXPECT_EQ(show(result), "I4:70");
  revokeObject(ref);
}

TEST(AutomationObjects, NullUnknownAndRevokedReferencesFailCleanly) {
  auto rec = std::make_shared<Recorder>();
  const ObjRef ref = registerObject(rec);
  revokeObject(ref);
  revokeObject(ref);  // a second revoke is harmless

  const ObjRef later = registerObject(std::make_shared<Recorder>());
  EXPECT_NE(later, ref);  // a revoked number is not handed out again at once

  // A never-issued slot, the unused slot 0 under a generation, a negative number.
  for (ObjRef bad : {ObjRef{0}, ref, later + 1000, ObjRef{1} << kSlotBits, ObjRef{-5}}) {
    Variant result = Variant::makeI4(99);
    EXPECT_EQ(invoke(bad, 1, {}, &result), kErrInvalidReference) << bad;
    EXPECT_EQ(result.type, VarType::Empty) << bad;
    EXPECT_EQ(findObject(bad), nullptr) << bad;
  }
  EXPECT_EQ(rec->lastDispid, -1);  // the revoked object was never reached
  EXPECT_EQ(registerObject(nullptr), 0);
  revokeObject(later);
}

// Many objects called in turn each get their own calls; one revoked right
// after use fails from then on, and the table holds on to it no longer.
TEST(AutomationObjects, ObjectsCalledInTurnStayApartAndARevokedOneLetsGo) {
  constexpr int kObjects = 40;
  std::vector<std::shared_ptr<Recorder>> objects;
  std::vector<ObjRef> refs;
  for (int i = 0; i < kObjects; ++i) {
    objects.push_back(std::make_shared<Recorder>());
    refs.push_back(registerObject(objects.back()));
  }
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < kObjects; ++i) {
      const auto k = static_cast<std::size_t>(i);
      ASSERT_EQ(invoke(refs[k], 100 * round + i, {}, nullptr), kOk);
      EXPECT_EQ(objects[k]->lastDispid, 100 * round + i);
      EXPECT_EQ(findObject(refs[k]), objects[k]);
    }
  }
  for (std::size_t k = 0; k < refs.size(); k += 3) revokeObject(refs[k]);
  for (std::size_t k = 0; k < refs.size(); ++k) {
    const bool revoked = k % 3 == 0;
    EXPECT_EQ(invoke(refs[k], 7, {}, nullptr), revoked ? kErrInvalidReference : kOk) << k;
    EXPECT_EQ(objects[k]->lastDispid, revoked ? 200 + static_cast<int>(k) : 7) << k;
    // Only this test holds a revoked object; the table still holds the others.
    if (revoked) {
      EXPECT_EQ(objects[k].use_count(), 1) << k;
    } else {
      EXPECT_GT(objects[k].use_count(), 1) << k;
    }
  }
  for (std::size_t k = 0; k < refs.size(); ++k) revokeObject(refs[k]);
}

TEST(AutomationObjects, AnExceptionFromTheObjectBecomesAFailureStatus) {
  const ObjRef ref = registerObject(std::make_shared<Thrower>());
  Variant result;
  EXPECT_EQ(invoke(ref, 1, {}, &result), kErrFail);
  EXPECT_EQ(result.type, VarType::Empty);
  revokeObject(ref);
}

uint32_t slotOf(ObjRef ref) { return static_cast<uint32_t>(ref) & kSlotMask; }
uint32_t generationOf(ObjRef ref) { return static_cast<uint32_t>(ref) >> kSlotBits; }

// A revoked slot waits behind kReuseDelay other revoked slots and then
// serves again under its next generation; the old number stays dead, also
// for a late second revoke.
TEST(AutomationObjects, ARevokedSlotServesAgainUnderItsNextGeneration) {
  auto object = std::make_shared<Recorder>();
  const ObjRef first = registerObject(object);
  revokeObject(first);

  ObjRef again = 0;
  uint32_t registrations = 0;
  while (again == 0 && registrations < 4 * kReuseDelay) {
    const ObjRef r = registerObject(object);
    ++registrations;
    if (slotOf(r) == slotOf(first)) {
      again = r;
    } else {
      revokeObject(r);
    }
  }
  ASSERT_NE(again, 0) << "the slot never came back";
  EXPECT_GT(registrations, kReuseDelay);
  EXPECT_EQ(generationOf(again), (generationOf(first) + 1) % kGenerationCount);
  EXPECT_GT(again, 0);

  EXPECT_EQ(invoke(first, 1, {}, nullptr), kErrInvalidReference);
  EXPECT_EQ(findObject(first), nullptr);
  revokeObject(first);  // stale: the slot's present object stays
  EXPECT_EQ(findObject(again), object);
  EXPECT_EQ(invoke(again, 9, {}, nullptr), kOk);
  EXPECT_EQ(object->lastDispid, 9);
  revokeObject(again);
}

// More registrations than there are slots: the numbers never run out and
// every one is positive, a slot runs through all its generations, a number
// comes back no sooner than the reuse delay allows, and the references held
// across all that still behave: the live one reaches its object, the
// revoked one fails, and new ones work.
TEST(AutomationObjects, NumbersDoNotRunOutAfterMoreRegistrationsThanSlots) {
  auto live = std::make_shared<Recorder>();
  const ObjRef liveRef = registerObject(live);
  const ObjRef oldRef = registerObject(std::make_shared<Recorder>());
  revokeObject(oldRef);

  auto trivial = std::make_shared<Recorder>();
  int badNumbers = 0;
  std::set<uint32_t> generationsOfOldSlot;
  uint32_t firstRepeat = 0;  // revocations before the old number came back
  for (uint32_t i = 0; i < kSlotCount + kReuseDelay; ++i) {
    const ObjRef r = registerObject(trivial);
    badNumbers += r > 0 && r != liveRef ? 0 : 1;
    if (slotOf(r) == slotOf(oldRef)) {
      generationsOfOldSlot.insert(generationOf(r));
      if (r == oldRef && firstRepeat == 0) firstRepeat = i;
    }
    revokeObject(r);
  }
  EXPECT_EQ(badNumbers, 0);
  EXPECT_EQ(generationsOfOldSlot.size(), kGenerationCount);
  EXPECT_GE(firstRepeat, kGenerationCount * kReuseDelay);
  EXPECT_EQ(trivial.use_count(), 1);  // the table holds no revoked object

  EXPECT_EQ(invoke(oldRef, 1, {}, nullptr), kErrInvalidReference);
  ASSERT_EQ(invoke(liveRef, 5, {}, nullptr), kOk);
  EXPECT_EQ(live->lastDispid, 5);
  auto fresh = std::make_shared<Recorder>();
  const ObjRef freshRef = registerObject(fresh);
  ASSERT_GT(freshRef, 0);
  ASSERT_EQ(invoke(freshRef, 6, {}, nullptr), kOk);
  EXPECT_EQ(fresh->lastDispid, 6);
  revokeObject(freshRef);
  revokeObject(liveRef);
}

// Threads calling their own objects while another thread registers and
// revokes: every call reaches the object its reference names.
TEST(AutomationObjects, CallsOnSeparateObjectsRunAtOnce) {
  constexpr int kThreads = 8;
  constexpr int kCalls = 20000;
  std::vector<std::shared_ptr<Recorder>> objects;
  std::vector<ObjRef> refs;
  for (int t = 0; t < kThreads; ++t) {
    objects.push_back(std::make_shared<Recorder>());
    refs.push_back(registerObject(objects.back()));
  }
  std::atomic<bool> done{false};
  std::thread churn([&done] {
    auto object = std::make_shared<Recorder>();
    while (!done.load()) revokeObject(registerObject(object));
  });
  std::vector<int> failures(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const auto k = static_cast<std::size_t>(t);
      for (int i = 0; i < kCalls; ++i) {
        const int32_t dispid = t * kCalls + i;
        if (invoke(refs[k], dispid, {}, nullptr) != kOk || objects[k]->lastDispid != dispid) ++failures[k];
      }
    });
  }
  for (auto& th : threads) th.join();
  done = true;
  churn.join();
  EXPECT_EQ(failures, std::vector<int>(kThreads, 0));
  for (ObjRef r : refs) revokeObject(r);
}

TEST(AutomationObjects, ConcurrentRegistrationHandsOutDistinctReferences) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 500;
  std::vector<std::vector<ObjRef>> refs(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&refs, t] {
      for (int i = 0; i < kPerThread; ++i) {
        const ObjRef r = registerObject(std::make_shared<Recorder>());
        refs[static_cast<std::size_t>(t)].push_back(r);
        if (i % 2 == 0) revokeObject(r);
        invoke(r, 1, {}, nullptr);
      }
    });
  }
  for (auto& th : threads) th.join();

  std::set<ObjRef> unique;
  for (const auto& list : refs) {
    for (ObjRef r : list) {
      EXPECT_NE(r, 0);
      unique.insert(r);
      revokeObject(r);
    }
  }
  EXPECT_EQ(unique.size(), static_cast<std::size_t>(kThreads * kPerThread));
}

}  // namespace
}  // namespace dorvane::automation
