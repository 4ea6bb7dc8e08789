#include "host/binding.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <utility>

#include "dorvane/host_calls.hpp"

namespace dorvane::binding {

namespace {

using automation::VarType;

// The arguments of one host call, gathered in the method's order and handed
// to the platform last-first. No method takes more than five arguments, so
// they live in the call itself; handing them over reverses them in place.
class HostCall {
 public:
  HostCall& i2(int16_t v) {
    Variant& a = next();
    a.type = VarType::I2;
    a.i2 = v;
    return *this;
  }
  HostCall& i4(int32_t v) {
    Variant& a = next();
    a.type = VarType::I4;
    a.i4 = v;
    return *this;
  }
  HostCall& r8(double v) {
    Variant& a = next();
    a.type = VarType::R8;
    a.r8 = v;
    return *this;
  }
  // A text goes without its trailing blanks; leading blanks stay.
  HostCall& text(std::string_view s) {
    Variant& a = next();
    a.type = VarType::BStr;
    a.bstr = automation::toWide(trimRight(s));
    return *this;
  }
  // The host sees the caller's own variant and may change it.
  HostCall& byRef(Variant& target) {
    Variant& a = next();
    a.type = VarType::ByRefVariant;
    a.ref = &target;
    return *this;
  }

  // A method without a result.
  int32_t run(ObjRef object, int32_t dispatchNumber) {
    return automation::invoke(object, dispatchNumber, lastFirst(), nullptr);
  }

  // A method with a result: on success `out` holds the result converted to
  // `type`; on failure `out` is untouched and the status is the call's or,
  // when the call succeeded but its result does not convert, the
  // conversion's.
  int32_t run(ObjRef object, int32_t dispatchNumber, VarType type, Variant& out) {
    Variant result;
    const int32_t status = automation::invoke(object, dispatchNumber, lastFirst(), &result);
    if (status < 0) return status;
    if (result.type != type) {
      const int32_t converted = automation::changeType(result, type);
      if (converted < 0) return converted;
    }
    out = std::move(result);
    return status;
  }

 private:
  static constexpr std::size_t kMaxArgs = 5;

  Variant& next() {
    if (count_ == kMaxArgs) throw std::logic_error("host call with more than five arguments");
    return args_[count_++];
  }

  // Once per call: the arguments are left last-first.
  std::span<Variant> lastFirst() {
    std::reverse(args_.begin(), args_.begin() + static_cast<std::ptrdiff_t>(count_));
    return std::span<Variant>(args_.data(), count_);
  }

  std::array<Variant, kMaxArgs> args_{};
  std::size_t count_ = 0;
};

void report(int32_t* status, int32_t value) {
  if (status) *status = value;
}

int16_t shortResult(HostCall& call, ObjRef object, int32_t dispatchNumber, int32_t* status) {
  Variant out;
  report(status, call.run(object, dispatchNumber, VarType::I2, out));
  return out.type == VarType::I2 ? out.i2 : int16_t{0};
}

int32_t longResult(HostCall& call, ObjRef object, int32_t dispatchNumber, int32_t* status) {
  Variant out;
  report(status, call.run(object, dispatchNumber, VarType::I4, out));
  return out.type == VarType::I4 ? out.i4 : 0;
}

double realResult(HostCall& call, ObjRef object, int32_t dispatchNumber, int32_t* status) {
  Variant out;
  report(status, call.run(object, dispatchNumber, VarType::R8, out));
  return out.type == VarType::R8 ? out.r8 : 0.0;
}

ObjRef objectResult(HostCall& call, ObjRef object, int32_t dispatchNumber, int32_t* status) {
  Variant out;
  report(status, call.run(object, dispatchNumber, VarType::Dispatch, out));
  return out.type == VarType::Dispatch ? out.object : 0;
}

// A text result goes into the operation's field, blank-padded or cut to its
// width, and its extent, when asked for, into `extent`; a failed call leaves
// both as they were.
void textResult(HostCall& call, ObjRef object, int32_t dispatchNumber, HostText& field, int32_t* status,
                TextExtent* extent = nullptr) {
  Variant out;
  const int32_t st = call.run(object, dispatchNumber, VarType::BStr, out);
  if (out.type == VarType::BStr) {
    // Converted straight into the field: the first `width` characters, the
    // rest of the field blank.
    const std::u16string_view whole(out.bstr);
    const std::u16string_view text = whole.substr(0, HostText::width);
    automation::fromWide(text, field.data());
    std::fill(field.data() + text.size(), field.data() + HostText::width, ' ');
    if (extent) {
      const std::size_t last = whole.find_last_not_of(u' ');
      *extent = {whole.size(), last == std::u16string_view::npos ? 0 : last + 1};
    }
  }
  report(status, st);
}

void noResult(HostCall& call, ObjRef object, int32_t dispatchNumber, int32_t* status) {
  report(status, call.run(object, dispatchNumber));
}

}  // namespace

// IHEATEXCHANGERNETWORK

void VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(ObjRef network, int32_t flag, int32_t* status) {
  HostCall call;
  call.i4(flag);
  noResult(call, network, dispid::kLock, status);
}

int32_t VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(ObjRef network, int32_t flag, int32_t* status) {
  HostCall call;
  call.i4(flag);
  return longResult(call, network, dispid::kEnableRefCount, status);
}

void VUREDARI_mp_IHEATEXCHANGERNETWORK_GETAPPDIR(ObjRef network, HostText& field, int32_t* status) {
  HostCall call;
  textResult(call, network, dispid::kGetAppDir, field, status);
}

// IHEATTRANSFERUNIT

ObjRef VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(ObjRef unit, int16_t fileNumber, int32_t* status) {
  HostCall call;
  call.i2(fileNumber);
  return objectResult(call, unit, dispid::kGetScratchMemoryFile, status);
}

ObjRef VUREDARI_mp_IHEATTRANSFERUNIT_GETMESSAGELIST(ObjRef unit, int32_t* status) {
  HostCall call;
  return objectResult(call, unit, dispid::kGetMessageList, status);
}

ObjRef VUREDARI_mp_IHEATTRANSFERUNIT_GETHEATEXCHANGER(ObjRef unit, int32_t* status) {
  HostCall call;
  return objectResult(call, unit, dispid::kGetHeatExchanger, status);
}

int16_t VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(ObjRef unit, int32_t one, int16_t key, Variant& qualifier,
                                                 int32_t* status) {
  HostCall call;
  call.i4(one).i2(key).byRef(qualifier);
  return shortResult(call, unit, dispid::kGetShortEx, status);
}

void VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(ObjRef unit, int16_t value, int32_t one, int16_t key,
                                              Variant& qualifier, int32_t* status) {
  HostCall call;
  call.i2(value).i4(one).i2(key).byRef(qualifier);
  noResult(call, unit, dispid::kSetShortEx, status);
}

double VUREDARI_mp_IHEATTRANSFERUNIT_GETDOUBLEEX(ObjRef unit, int32_t one, int16_t key, Variant& qualifier,
                                                 Variant* second, int32_t* status) {
  HostCall call;
  call.i4(one).i2(key).byRef(qualifier);
  if (second) call.byRef(*second);
  return realResult(call, unit, dispid::kGetDoubleEx, status);
}

void VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(ObjRef unit, double value, int32_t one, int16_t key,
                                               Variant& qualifier, Variant* unitName, int32_t* status) {
  HostCall call;
  call.r8(value).i4(one).i2(key).byRef(qualifier);
  if (unitName) call.byRef(*unitName);
  noResult(call, unit, dispid::kSetDoubleEx, status);
}

int16_t VUREDARI_mp_IHEATTRANSFERUNIT_GETCOUNTEX(ObjRef unit, int16_t one, int16_t key, Variant& qualifier,
                                                 int32_t* status) {
  HostCall call;
  call.i2(one).i2(key).byRef(qualifier);
  return shortResult(call, unit, dispid::kGetCountEx, status);
}

// IMEMORYFILE

void VUREDARI_mp_IMEMORYFILE_GETLINE(ObjRef file, int16_t index, HostText& field, int32_t* status,
                                     TextExtent* extent) {
  HostCall call;
  call.i2(index);
  textResult(call, file, dispid::kGetLine, field, status, extent);
}

void VUREDARI_mp_IMEMORYFILE_ADDLINE(ObjRef file, std::string_view text, int32_t* status) {
  HostCall call;
  call.text(text);
  noResult(call, file, dispid::kAddLine, status);
}

// IMESSAGELIST

void VUREDARI_mp_IMESSAGELIST_ADD(ObjRef list, std::string_view text, int16_t number, int32_t severity,
                                  int32_t origin, int32_t* status) {
  HostCall call;
  call.text(text).i2(number).i4(severity).i4(origin);
  noResult(call, list, dispid::kAdd, status);
}

// ISHELLANDTUBEHEATEXCHANGER, ISHELLANDTUBEHEATEXCHANGERUNIT

ObjRef VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGER_GETOUTPUTHEATEXCHANGER(ObjRef exchanger, int32_t* status) {
  HostCall call;
  return objectResult(call, exchanger, dispid::kGetOutputHeatExchanger, status);
}

ObjRef VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGERUNIT_GETEXCHANGERASSEMBLY(ObjRef outputExchanger, int16_t index,
                                                                        int32_t* status) {
  HostCall call;
  call.i2(index);
  return objectResult(call, outputExchanger, dispid::kGetExchangerAssembly, status);
}

// IEXCHANGERASSEMBLY, IEXCHANGERSUPPORT

ObjRef VUREDARI_mp_IEXCHANGERASSEMBLY_ADDEXCHANGERSUPPORT(ObjRef assembly, int32_t* status) {
  HostCall call;
  return objectResult(call, assembly, dispid::kAddExchangerSupport, status);
}

ObjRef VUREDARI_mp_IEXCHANGERASSEMBLY_GETEXCHANGERSUPPORT(ObjRef assembly, int16_t index, int32_t* status) {
  HostCall call;
  call.i2(index);
  return objectResult(call, assembly, dispid::kGetExchangerSupport, status);
}

void VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(ObjRef support, int16_t key, int16_t value, int32_t* status) {
  HostCall call;
  call.i2(key).i2(value);
  noResult(call, support, dispid::kSetShort, status);
}

// The bracket of a stretch of host calls

NetworkBracket::NetworkBracket(ObjRef network) : network_(network) {
  int32_t status = automation::kErrFail;
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(network_, 1, &status);
  locked_ = status >= 0;
  status = automation::kErrFail;
  previous_ = VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(network_, 0, &status);
  refCountTaken_ = status >= 0;
}

void NetworkBracket::release() {
  if (refCountTaken_) VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(network_, previous_);
  if (locked_) VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(network_, 0);
  refCountTaken_ = false;
  locked_ = false;
}

}  // namespace dorvane::binding
