#include "automation/automation.hpp"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace dorvane::automation {

// ---------------------------------------------------------------------------
// Variant construction

Variant Variant::makeI2(int16_t v) {
  Variant r;
  r.type = VarType::I2;
  r.i2 = v;
  return r;
}

Variant Variant::makeI4(int32_t v) {
  Variant r;
  r.type = VarType::I4;
  r.i4 = v;
  return r;
}

Variant Variant::makeR8(double v) {
  Variant r;
  r.type = VarType::R8;
  r.r8 = v;
  return r;
}

Variant Variant::makeBStr(std::u16string v) {
  Variant r;
  r.type = VarType::BStr;
  r.bstr = std::move(v);
  return r;
}

Variant Variant::makeDispatch(ObjRef v) {
  Variant r;
  r.type = VarType::Dispatch;
  r.object = v;
  return r;
}

Variant Variant::makeRef(Variant& target) {
  Variant r;
  r.type = VarType::ByRefVariant;
  r.ref = &target;
  return r;
}

// ---------------------------------------------------------------------------
// Text conversion

std::u16string toWide(std::string_view latin1) {
  std::u16string out(latin1.size(), u'\0');
  for (std::size_t i = 0; i < latin1.size(); ++i) {
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(latin1[i]));
  }
  return out;
}

std::string fromWide(std::u16string_view wide) {
  std::string out(wide.size(), '\0');
  fromWide(wide, out.data());
  return out;
}

void fromWide(std::u16string_view wide, char* out) {
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const char16_t c = wide[i];
    out[i] = c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '?';
  }
}

// ---------------------------------------------------------------------------
// Variant conversion

namespace {

// Rounds to the nearest integer, a half to the even neighbour, independent of
// the floating-point environment's rounding mode.
double roundHalfEven(double x) {
  const double lower = std::floor(x);
  const double diff = x - lower;
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1.0;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

// A real as an integer of the range [lo, hi]; nullopt when it does not fit
// (NaN and infinities never fit).
std::optional<int64_t> realToInteger(double x, int64_t lo, int64_t hi) {
  if (!std::isfinite(x)) return std::nullopt;
  const double r = roundHalfEven(x);
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return std::nullopt;
  return static_cast<int64_t>(r);
}

// Parses a decimal number: optional blanks, optional sign, digits with an
// optional decimal point (at least one digit), optional exponent, optional
// blanks. Nothing else is accepted (no hexadecimal, no "inf" or "nan").
// Returns the status of the parse: kOk, kErrTypeMismatch or kErrOverflow.
int32_t parseDecimal(std::u16string_view text, double& out) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto isBlank = [](char16_t c) { return c == u' ' || c == u'\t'; };
  auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
  while (i < n && isBlank(text[i])) ++i;
  std::string ascii;
  if (i < n && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
  int digits = 0;
  while (i < n && isDigit(text[i])) {
    ascii.push_back(static_cast<char>(text[i++]));
    ++digits;
  }
  if (i < n && text[i] == u'.') {
    ascii.push_back('.');
    ++i;
    while (i < n && isDigit(text[i])) {
      ascii.push_back(static_cast<char>(text[i++]));
      ++digits;
    }
  }
  if (digits == 0) return kErrTypeMismatch;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    ascii.push_back('e');
    ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ascii.push_back(static_cast<char>(text[i++]));
    int expDigits = 0;
    while (i < n && isDigit(text[i])) {
      ascii.push_back(static_cast<char>(text[i++]));
      ++expDigits;
    }
    if (expDigits == 0) return kErrTypeMismatch;
  }
  while (i < n && isBlank(text[i])) ++i;
  if (i != n) return kErrTypeMismatch;

  const double value = std::strtod(ascii.c_str(), nullptr);
  if (std::isinf(value)) return kErrOverflow;
  out = value;
  return kOk;
}

std::u16string integerText(int64_t v) { return toWide(std::to_string(v)); }

// A real as text with up to 15 significant digits, the precision that
// survives a round trip through the text for any 8-byte real the host uses.
std::u16string realText(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", v);
  return toWide(buf);
}

}  // namespace

int32_t changeType(Variant& v, VarType to) {
  const Variant& src = v.deref();
  if (src.type == to && v.type != VarType::ByRefVariant) return kOk;
  if (to == VarType::ByRefVariant) {
    return v.type == VarType::ByRefVariant ? kOk : kErrTypeMismatch;
  }
  // An object converts to nothing but an object, and nothing else to one.
  if ((src.type == VarType::Dispatch) != (to == VarType::Dispatch)) return kErrTypeMismatch;
  if (src.type == VarType::ByRefVariant) return kErrTypeMismatch;  // a reference to a null reference

  Variant out;
  out.type = to;
  switch (to) {
    case VarType::Empty:
      break;
    case VarType::Dispatch:
      out.object = src.object;
      break;
    case VarType::BStr:
      switch (src.type) {
        case VarType::Empty: break;
        case VarType::I2: out.bstr = integerText(src.i2); break;
        case VarType::I4: out.bstr = integerText(src.i4); break;
        case VarType::R8: out.bstr = realText(src.r8); break;
        case VarType::BStr: out.bstr = src.bstr; break;
        default: return kErrTypeMismatch;
      }
      break;
    case VarType::I2:
    case VarType::I4:
    case VarType::R8: {
      // Every source number is exact as a double (16- and 32-bit integers
      // fit in its mantissa), so one range check on the double serves all.
      double value = 0.0;
      switch (src.type) {
        case VarType::Empty: break;
        case VarType::I2: value = src.i2; break;
        case VarType::I4: value = src.i4; break;
        case VarType::R8: value = src.r8; break;
        case VarType::BStr: {
          const int32_t st = parseDecimal(src.bstr, value);
          if (st != kOk) return st;
          break;
        }
        default: return kErrTypeMismatch;
      }
      if (to == VarType::R8) {
        out.r8 = value;
      } else if (to == VarType::I2) {
        const auto i = realToInteger(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
        if (!i) return kErrOverflow;
        out.i2 = static_cast<int16_t>(*i);
      } else {
        const auto i = realToInteger(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        if (!i) return kErrOverflow;
        out.i4 = static_cast<int32_t>(*i);
      }
      break;
    }
    default:
      return kErrTypeMismatch;
  }
  v = std::move(out);
  return kOk;
}

// ---------------------------------------------------------------------------
// Objects and the reference table

Dispatch::~Dispatch() = default;

namespace {

// The lock of one slot, held only while the slot's object pointer is copied,
// set or cleared. Each slot has its own, so calls on different objects never
// wait for each other.
class SlotLock {
 public:
  void lock() {
    while (flag_.test_and_set(std::memory_order_acquire)) {
      while (flag_.test(std::memory_order_relaxed)) std::this_thread::yield();
    }
  }
  void unlock() { flag_.clear(std::memory_order_release); }

 private:
  std::atomic_flag flag_;
};

// One slot, alone on its cache line: objects used by different threads sit
// in neighbouring slots, and each call writes its slot's lock.
struct alignas(64) Slot {
  SlotLock lock;
  ObjRef ref = 0;           // the live reference of this slot, 0 while free
  uint32_t generation = 0;  // the generation of the slot's next reference
  uint32_t nextFree = 0;    // the free slot queued after this one (registry lock)
  std::shared_ptr<Dispatch> object;
};

class ObjectTable {
 public:
  ObjRef add(std::shared_ptr<Dispatch> object) {
    if (!object) return 0;
    std::lock_guard registry(registry_);
    const uint32_t index = takeSlot();
    if (index == 0) return 0;
    Slot& slot = *slotAt(index);
    std::lock_guard guard(slot.lock);
    slot.ref = static_cast<ObjRef>((slot.generation << kSlotBits) | index);
    slot.object.swap(object);
    return slot.ref;
  }

  void remove(ObjRef ref) {
    Slot* slot = slotOf(ref);
    if (!slot) return;
    std::shared_ptr<Dispatch> doomed;  // released outside both locks
    {
      std::lock_guard guard(slot->lock);
      if (slot->ref != ref) return;  // stale, or revoked meanwhile by another thread
      doomed.swap(slot->object);
      slot->ref = 0;
      slot->generation = (slot->generation + 1) % kGenerationCount;
    }
    std::lock_guard registry(registry_);
    queueFree(static_cast<uint32_t>(ref) & kSlotMask, *slot);
  }

  std::shared_ptr<Dispatch> find(ObjRef ref) {
    Slot* slot = slotOf(ref);
    if (!slot) return nullptr;
    std::lock_guard guard(slot->lock);
    return slot->ref == ref ? slot->object : nullptr;
  }

 private:
  static constexpr int kChunkBits = 10;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;
  static constexpr uint32_t kChunkCount = kSlotCount / kChunkSize;
  struct Chunk {
    Slot slots[kChunkSize];
  };

  // The slot that a reference names, or null when the reference cannot be
  // one of this table. Slots never move once their chunk exists, so reaching
  // one takes no lock; whether it still holds the reference's object is told
  // under the slot's own lock.
  Slot* slotOf(ObjRef ref) { return ref > 0 ? slotAt(static_cast<uint32_t>(ref) & kSlotMask) : nullptr; }

  Slot* slotAt(uint32_t index) {
    if (index == 0) return nullptr;
    Chunk* chunk = chunks_[index >> kChunkBits].load(std::memory_order_acquire);
    return chunk ? &chunk->slots[index & (kChunkSize - 1)] : nullptr;
  }

  // A free slot (0 when every slot is live): a revoked one once enough
  // others wait behind it, else one never used, else any revoked one.
  // Called with the registry locked.
  uint32_t takeSlot() {
    if (freeCount_ <= kReuseDelay && fresh_ < kSlotCount) {
      const uint32_t index = fresh_++;
      std::atomic<Chunk*>& chunk = chunks_[index >> kChunkBits];
      if (!chunk.load(std::memory_order_relaxed)) {
        owned_.push_back(std::make_unique<Chunk>());
        chunk.store(owned_.back().get(), std::memory_order_release);
      }
      return index;
    }
    if (freeCount_ == 0) return 0;
    const uint32_t index = freeHead_;
    freeHead_ = slotAt(index)->nextFree;
    --freeCount_;
    return index;
  }

  // Puts a revoked slot at the back of the free queue. Called with the
  // registry locked.
  void queueFree(uint32_t index, Slot& slot) {
    slot.nextFree = 0;
    if (freeCount_ == 0) {
      freeHead_ = index;
    } else {
      slotAt(freeTail_)->nextFree = index;
    }
    freeTail_ = index;
    ++freeCount_;
  }

  std::mutex registry_;  // registration and the free queue
  uint32_t fresh_ = 1;   // the next slot never used; slot 0 stays unused
  // The queue of revoked slots, oldest first, linked through the slots.
  uint32_t freeHead_ = 0;
  uint32_t freeTail_ = 0;
  uint32_t freeCount_ = 0;
  std::vector<std::unique_ptr<Chunk>> owned_;
  std::atomic<Chunk*> chunks_[kChunkCount] = {};
};

// The one table of the process; built on first use so that it exists
// before any static object of another module registers itself.
ObjectTable& table() {
  static ObjectTable instance;
  return instance;
}

}  // namespace

ObjRef registerObject(std::shared_ptr<Dispatch> object) { return table().add(std::move(object)); }

void revokeObject(ObjRef ref) { table().remove(ref); }

std::shared_ptr<Dispatch> findObject(ObjRef ref) { return table().find(ref); }

int32_t invoke(ObjRef ref, int32_t dispatchNumber, std::span<Variant> argsLastFirst, Variant* result) {
  if (result) *result = Variant{};
  // The shared pointer keeps the object alive for the call even when its
  // reference is revoked meanwhile.
  const std::shared_ptr<Dispatch> object = findObject(ref);
  if (!object) return kErrInvalidReference;
  try {
    return object->invoke(dispatchNumber, argsLastFirst, result);
  } catch (...) {
    // Nothing may unwind across the automation boundary.
    if (result) *result = Variant{};
    return kErrFail;
  }
}

}  // namespace dorvane::automation
