// A small automation platform: variants, dispatch by number, and a table of
// 32-bit object references.
//
// The calculation library talks to its host only through automation objects
// that it receives as 32-bit references. On a 64-bit machine a reference
// cannot be a pointer, so every object that crosses the boundary is entered
// in one process-wide table that maps its reference to the live object.
// Reference 0 is null; a reference that was never issued or whose object is
// gone makes every call on it fail with kErrInvalidReference.
//
// A reference is a slot of the table and a generation: the low 24 bits name
// the slot (slot 0 is never used, so no reference is 0), the next 7 bits
// count how often the slot was handed out before, and the sign bit stays
// clear. A revoked slot is handed out again under its next generation, so
// the numbers never run out while a stale reference still fails (see
// kReuseDelay for how long a number stays unused).
//
// This code is built as its own shared library so that a host program and a
// library it loads at run time (dlopen) see the same table, as two modules
// of one process see one platform.
#pragma once

// Compiled as an older C++, the header stops with this one plain line.
#if __cplusplus < 202002L
#error "the dorvane headers need C++20 (-std=c++20 or later)"
#else

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace dorvane::automation {

using ObjRef = int32_t;  // 0 = null

// Status codes of a call (negative = failure), with the values a Windows
// host would report so that logs read the same.
inline constexpr int32_t kOk = 0;
inline constexpr int32_t kErrFail = static_cast<int32_t>(0x80004005u);
inline constexpr int32_t kErrMemberNotFound = static_cast<int32_t>(0x80020003u);
inline constexpr int32_t kErrTypeMismatch = static_cast<int32_t>(0x80020005u);
inline constexpr int32_t kErrOverflow = static_cast<int32_t>(0x8002000Au);
inline constexpr int32_t kErrBadParamCount = static_cast<int32_t>(0x8002000Eu);
inline constexpr int32_t kErrInvalidReference = static_cast<int32_t>(0x80070006u);
// An argument value the method does not accept (an index out of range).
inline constexpr int32_t kErrInvalidArg = static_cast<int32_t>(0x80070057u);

enum class VarType : uint16_t {
  Empty = 0,
  I2 = 2,
  I4 = 3,
  R8 = 5,
  BStr = 8,
  Dispatch = 9,
  ByRefVariant = 0x400C,
};

struct Variant {
  VarType type = VarType::Empty;
  int16_t i2 = 0;
  int32_t i4 = 0;
  double r8 = 0.0;
  std::u16string bstr;
  ObjRef object = 0;
  Variant* ref = nullptr;  // ByRefVariant: the caller's own variant

  static Variant makeI2(int16_t v);
  static Variant makeI4(int32_t v);
  static Variant makeR8(double v);
  static Variant makeBStr(std::u16string v);
  static Variant makeDispatch(ObjRef v);
  static Variant makeRef(Variant& target);

  // Follows a by-reference variant to the variant it points at.
  const Variant& deref() const { return type == VarType::ByRefVariant && ref ? *ref : *this; }
  Variant& deref() { return type == VarType::ByRefVariant && ref ? *ref : *this; }
};

// Converts v in place to type `to`, as the platform's variant conversion
// does: integers and reals convert when the value fits (a real to an integer
// rounds half to even), numbers and texts convert both ways, Empty converts
// to 0 or the empty text. A value that does not fit (kErrOverflow) or a pair
// of types that does not convert (kErrTypeMismatch) leaves v unchanged.
int32_t changeType(Variant& v, VarType to);

// Text conversion between the library's single-byte texts (Latin-1) and the
// platform's wide strings; a wide character beyond Latin-1 becomes '?'.
std::u16string toWide(std::string_view latin1);
std::string fromWide(std::u16string_view wide);
// The same into a buffer of at least wide.size() characters.
void fromWide(std::u16string_view wide, char* out);

// An automation object. Arguments arrive last-first (args[0] is the method's
// last argument), all positional. `result` is null when the caller wants no
// result. Returns a status (negative = failure).
class Dispatch {
 public:
  virtual ~Dispatch();
  virtual int32_t invoke(int32_t dispatchNumber, std::span<Variant> argsLastFirst, Variant* result) = 0;
};

// The layout of a reference.
inline constexpr int kSlotBits = 24;
inline constexpr int kGenerationBits = 7;
inline constexpr uint32_t kSlotMask = (1u << kSlotBits) - 1;
inline constexpr uint32_t kGenerationCount = 1u << kGenerationBits;
inline constexpr uint32_t kSlotCount = 1u << kSlotBits;  // slot 0 unused: one fewer live objects
// A revoked slot joins the back of a queue of free slots and is handed out
// again only from its front, and only while at least kReuseDelay other free
// slots wait behind it. A slot's generation wraps after kGenerationCount
// uses rather than retiring the slot, which would use the numbers up again
// after 2^31 registrations; so a number comes back, at the earliest, after
// kGenerationCount x kReuseDelay = 2^23 revocations of other references (as
// long as fewer than kSlotCount - kReuseDelay objects are live at once), and
// only a reference kept that long after its object was revoked can reach a
// newer object.
inline constexpr uint32_t kReuseDelay = 1u << 16;

// The process-wide reference table. Thread-safe: any number of threads may
// register, revoke, find and invoke at once; finding a live object takes no
// lock shared with calls on other objects.
// Enters the object and returns its new reference (never 0, positive); 0 for
// a null object or when every slot holds a live object.
ObjRef registerObject(std::shared_ptr<Dispatch> object);
// Removes the reference; later calls on it fail, also once its slot serves
// another object under a newer generation. Unknown and stale references are
// ignored.
void revokeObject(ObjRef ref);
// The live object behind a reference, or null.
std::shared_ptr<Dispatch> findObject(ObjRef ref);

// Invokes a method on the object behind `ref`; kErrInvalidReference when
// the reference is null, unknown or stale. `result`, when given, is cleared
// first. An exception thrown by the object ends the call with kErrFail.
int32_t invoke(ObjRef ref, int32_t dispatchNumber, std::span<Variant> argsLastFirst, Variant* result);

}  // namespace dorvane::automation

#endif  // C++20
