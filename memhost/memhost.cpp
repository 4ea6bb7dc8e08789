#include "memhost/memhost.hpp"

#include <algorithm>
#include <limits>
#include <mutex>
#include <stdexcept>

namespace dorvane::memhost {

using automation::changeType;
using automation::fromWide;
using automation::kErrBadParamCount;
using automation::kErrFail;
using automation::kErrInvalidArg;
using automation::kErrInvalidReference;
using automation::kErrMemberNotFound;
using automation::kOk;
using automation::toWide;
using automation::VarType;

namespace {

// The arguments of one call in the method's order, each converted to the
// type the method expects, as an automation server converts them.
class Args {
 public:
  explicit Args(std::span<Variant> lastFirst) : args_(lastFirst) {}

  std::size_t count() const { return args_.size(); }

  // An argument that already has the expected type is read in place; any
  // other goes through the platform's conversion.
  int32_t i2(std::size_t i, int16_t& out) const { return scalar(i, VarType::I2, &Variant::i2, out); }
  int32_t i4(std::size_t i, int32_t& out) const { return scalar(i, VarType::I4, &Variant::i4, out); }
  int32_t r8(std::size_t i, double& out) const { return scalar(i, VarType::R8, &Variant::r8, out); }
  int32_t text(std::size_t i, std::string& out) const {
    if (const Variant& a = arg(i); a.type == VarType::BStr) {
      out.resize(a.bstr.size());
      fromWide(a.bstr, out.data());
      return kOk;
    }
    Variant v;
    const int32_t st = get(i, VarType::BStr, v);
    if (st >= 0) out = fromWide(v.bstr);
    return st;
  }

 private:
  // Argument i in the method's order, a by-reference argument followed.
  const Variant& arg(std::size_t i) const { return args_[args_.size() - 1 - i].deref(); }

  int32_t get(std::size_t i, VarType type, Variant& out) const {
    out = arg(i);
    return changeType(out, type);
  }

  // A number argument: `member` is where a variant of `type` holds it.
  template <typename T>
  int32_t scalar(std::size_t i, VarType type, T Variant::*member, T& out) const {
    if (const Variant& a = arg(i); a.type == type) {
      out = a.*member;
      return kOk;
    }
    Variant v;
    const int32_t st = get(i, type, v);
    if (st >= 0) out = v.*member;
    return st;
  }

  std::span<Variant> args_;
};

void setResult(Variant* result, Variant value) {
  if (result) *result = std::move(value);
}

}  // namespace

// ---------------------------------------------------------------------------
// HostObject

// The object's entry in the automation object table. It outlives the object
// only as long as a call started before the object went away; a call that
// arrives after that finds no owner and fails.
class HostObject::Endpoint final : public automation::Dispatch {
 public:
  explicit Endpoint(HostObject* owner) : owner_(owner) {}

  int32_t invoke(int32_t dispatchNumber, std::span<Variant> argsLastFirst, Variant* result) override {
    std::lock_guard lock(mutex_);
    if (!owner_) return kErrInvalidReference;
    return owner_->dispatch(dispatchNumber, argsLastFirst, result);
  }

  void detach() {
    std::lock_guard lock(mutex_);
    owner_ = nullptr;
  }

 private:
  std::recursive_mutex mutex_;
  HostObject* owner_;
};

HostObject::HostObject() : endpoint_(std::make_shared<Endpoint>(this)) {
  ref_ = automation::registerObject(endpoint_);
}

HostObject::~HostObject() { detach(); }

void HostObject::detach() {
  if (!endpoint_) return;
  automation::revokeObject(ref_);
  endpoint_->detach();
  endpoint_.reset();
  ref_ = 0;
}

void HostObject::failNext(int32_t dispid, int32_t status) { failNext_.emplace(dispid, status); }

void HostObject::refuse(int32_t dispid, int32_t status) { refused_[dispid] = status; }

void HostObject::allow(int32_t dispid) { refused_.erase(dispid); }

std::size_t HostObject::callCount(int32_t dispid) const {
  std::size_t n = 0;
  for (const CallRecord& c : calls_) n += c.dispid == dispid ? 1 : 0;
  return n;
}

int32_t HostObject::dispatch(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) {
  int32_t status;
  if (auto it = failNext_.find(dispid); it != failNext_.end()) {
    status = it->second;
    failNext_.erase(it);
  } else if (auto r = refused_.find(dispid); r != refused_.end()) {
    status = r->second;
  } else {
    status = call(dispid, argsLastFirst, result);
  }
  if (status < 0 && result) *result = Variant{};
  appendToLog(calls_, CallRecord{dispid, argsLastFirst.size(), status});
  return status;
}

// ---------------------------------------------------------------------------
// MemoryFile

MemoryFile::MemoryFile(int16_t number) : number_(number) {}

MemoryFile::~MemoryFile() { detach(); }

int32_t MemoryFile::call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) {
  const Args args(argsLastFirst);
  switch (dispid) {
    case dispid::kGetLine: {
      if (args.count() != 1) return kErrBadParamCount;
      int16_t index = 0;
      if (const int32_t st = args.i2(0, index); st < 0) return st;
      if (index < 0) return kErrInvalidArg;
      const auto i = static_cast<std::size_t>(index);
      setResult(result, Variant::makeBStr(i < lines_.size() ? toWide(lines_[i]) : std::u16string()));
      return kOk;
    }
    case dispid::kAddLine: {
      if (args.count() != 1) return kErrBadParamCount;
      std::string line;
      if (const int32_t st = args.text(0, line); st < 0) return st;
      lines_.push_back(std::move(line));
      return kOk;
    }
    default:
      return kErrMemberNotFound;
  }
}

// ---------------------------------------------------------------------------
// MessageList

MessageList::MessageList() = default;

MessageList::~MessageList() { detach(); }

int32_t MessageList::call(int32_t dispid, std::span<Variant> argsLastFirst, Variant*) {
  const Args args(argsLastFirst);
  if (dispid != dispid::kAdd) return kErrMemberNotFound;
  if (args.count() != 4) return kErrBadParamCount;
  Message m;
  if (const int32_t st = args.text(0, m.text); st < 0) return st;
  if (const int32_t st = args.i2(1, m.number); st < 0) return st;
  if (const int32_t st = args.i4(2, m.severity); st < 0) return st;
  if (const int32_t st = args.i4(3, m.origin); st < 0) return st;
  entries_.push_back(std::move(m));
  return kOk;
}

// ---------------------------------------------------------------------------
// Exchanger chain

ExchangerSupport::ExchangerSupport() = default;

ExchangerSupport::~ExchangerSupport() { detach(); }

std::optional<int16_t> ExchangerSupport::shortValue(int16_t key) const {
  const auto it = shorts_.find(key);
  if (it == shorts_.end()) return std::nullopt;
  return it->second;
}

int32_t ExchangerSupport::call(int32_t dispid, std::span<Variant> argsLastFirst, Variant*) {
  const Args args(argsLastFirst);
  if (dispid != dispid::kSetShort) return kErrMemberNotFound;
  if (args.count() != 2) return kErrBadParamCount;
  int16_t key = 0;
  int16_t value = 0;
  if (const int32_t st = args.i2(0, key); st < 0) return st;
  if (const int32_t st = args.i2(1, value); st < 0) return st;
  shorts_[key] = value;
  appendToLog(log_, std::pair<int16_t, int16_t>{key, value});
  return kOk;
}

ExchangerAssembly::ExchangerAssembly() = default;

ExchangerAssembly::~ExchangerAssembly() { detach(); }

ExchangerSupport& ExchangerAssembly::addSupport() {
  supports_.push_back(std::make_unique<ExchangerSupport>());
  return *supports_.back();
}

int32_t ExchangerAssembly::call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) {
  const Args args(argsLastFirst);
  switch (dispid) {
    case dispid::kAddExchangerSupport:
      if (args.count() != 0) return kErrBadParamCount;
      setResult(result, Variant::makeDispatch(addSupport().ref()));
      return kOk;
    case dispid::kGetExchangerSupport: {
      if (args.count() != 1) return kErrBadParamCount;
      int16_t index = 0;
      if (const int32_t st = args.i2(0, index); st < 0) return st;
      if (index < 0 || static_cast<std::size_t>(index) >= supports_.size()) return kErrInvalidArg;
      setResult(result, Variant::makeDispatch(supports_[static_cast<std::size_t>(index)]->ref()));
      return kOk;
    }
    default:
      return kErrMemberNotFound;
  }
}

OutputExchanger::OutputExchanger() { addAssembly(); }

OutputExchanger::~OutputExchanger() { detach(); }

ExchangerAssembly& OutputExchanger::addAssembly() {
  assemblies_.push_back(std::make_unique<ExchangerAssembly>());
  return *assemblies_.back();
}

int32_t OutputExchanger::call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) {
  const Args args(argsLastFirst);
  if (dispid != dispid::kGetExchangerAssembly) return kErrMemberNotFound;
  if (args.count() != 1) return kErrBadParamCount;
  int16_t index = 0;
  if (const int32_t st = args.i2(0, index); st < 0) return st;
  switch (mode_) {
    case AssemblyMode::Fails:
      return kErrFail;
    case AssemblyMode::Null:
      setResult(result, Variant::makeDispatch(0));
      return kOk;
    case AssemblyMode::Present:
      break;
  }
  if (index < 0 || static_cast<std::size_t>(index) >= assemblies_.size()) return kErrInvalidArg;
  setResult(result, Variant::makeDispatch(assemblies_[static_cast<std::size_t>(index)]->ref()));
  return kOk;
}

HeatExchanger::HeatExchanger() : output_(std::make_unique<OutputExchanger>()) {}

HeatExchanger::~HeatExchanger() { detach(); }

int32_t HeatExchanger::call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) {
  if (dispid != dispid::kGetOutputHeatExchanger) return kErrMemberNotFound;
  if (!argsLastFirst.empty()) return kErrBadParamCount;
  setResult(result, Variant::makeDispatch(output_->ref()));
  return kOk;
}

// ---------------------------------------------------------------------------
// Unit

Unit::Unit(std::string name)
    : name_(std::move(name)),
      messages_(std::make_unique<MessageList>()),
      exchanger_(std::make_unique<HeatExchanger>()) {}

Unit::~Unit() { detach(); }

void Unit::setDouble(int16_t key, std::string qualifier, double value, std::string unitName) {
  doubles_[PropertyKey{key, std::move(qualifier)}] = DoubleProperty{value, std::move(unitName)};
}

std::optional<DoubleProperty> Unit::doubleProperty(int16_t key, std::string_view qualifier) const {
  const auto it = doubles_.find(PropertyKey{key, std::string(qualifier)});
  if (it == doubles_.end()) return std::nullopt;
  return it->second;
}

void Unit::setShort(int16_t key, std::string qualifier, int16_t value) {
  shorts_[PropertyKey{key, std::move(qualifier)}] = value;
}

std::optional<int16_t> Unit::shortProperty(int16_t key, std::string_view qualifier) const {
  const auto it = shorts_.find(PropertyKey{key, std::string(qualifier)});
  if (it == shorts_.end()) return std::nullopt;
  return it->second;
}

int16_t Unit::count(int16_t key, std::string_view qualifier) const {
  constexpr int16_t kSupportCountKey = 11550;
  if (key != kSupportCountKey || qualifier != "0" || exchanger_->output().assemblyCount() == 0) return 0;
  const std::size_t n = exchanger_->output().assembly(0).supportCount();
  return static_cast<int16_t>(std::min<std::size_t>(n, std::numeric_limits<int16_t>::max()));
}

void Unit::addSupports(int count) {
  for (int i = 0; i < count; ++i) {
    ExchangerSupport& support = assembly().addSupport();
    support.setShortValue(11555, 0);
    support.setShortValue(11550, 0);
  }
}

void Unit::clearLogs() {
  writes_.clear();
  reads_.clear();
}

MemoryFile& Unit::memoryFile(int16_t number) {
  auto& slot = memoryFiles_[number];
  if (!slot) slot = std::make_unique<MemoryFile>(number);
  return *slot;
}

int32_t Unit::call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) {
  const Args args(argsLastFirst);
  switch (dispid) {
    case dispid::kGetScratchMemoryFile: {
      if (args.count() != 1) return kErrBadParamCount;
      int16_t number = 0;
      if (const int32_t st = args.i2(0, number); st < 0) return st;
      setResult(result, Variant::makeDispatch(memoryFile(number).ref()));
      return kOk;
    }
    case dispid::kGetMessageList:
      if (args.count() != 0) return kErrBadParamCount;
      setResult(result, Variant::makeDispatch(messages_->ref()));
      return kOk;
    case dispid::kGetHeatExchanger:
      if (args.count() != 0) return kErrBadParamCount;
      setResult(result, Variant::makeDispatch(exchanger_->ref()));
      return kOk;
    case dispid::kGetShortEx: {
      if (args.count() != 3) return kErrBadParamCount;
      PropertyRead r{dispid, 0, {}, false, {}, 0};
      if (const int32_t st = args.i4(0, r.instance); st < 0) return st;
      if (const int32_t st = args.i2(1, r.key); st < 0) return st;
      if (const int32_t st = args.text(2, r.qualifier); st < 0) return st;
      setResult(result, Variant::makeI2(shortProperty(r.key, r.qualifier).value_or(0)));
      appendToLog(reads_, std::move(r));
      return kOk;
    }
    case dispid::kSetShortEx: {
      if (args.count() != 4) return kErrBadParamCount;
      int16_t value = 0;
      PropertyWrite w;
      w.kind = PropertyKind::Short;
      if (const int32_t st = args.i2(0, value); st < 0) return st;
      if (const int32_t st = args.i4(1, w.instance); st < 0) return st;
      if (const int32_t st = args.i2(2, w.key); st < 0) return st;
      if (const int32_t st = args.text(3, w.qualifier); st < 0) return st;
      w.value = value;
      setShort(w.key, w.qualifier, value);
      appendToLog(writes_, std::move(w));
      return kOk;
    }
    case dispid::kGetDoubleEx: {
      if (args.count() != 3 && args.count() != 4) return kErrBadParamCount;
      PropertyRead r{dispid, 0, {}, false, {}, 0};
      if (const int32_t st = args.i4(0, r.instance); st < 0) return st;
      if (const int32_t st = args.i2(1, r.key); st < 0) return st;
      if (const int32_t st = args.text(2, r.qualifier); st < 0) return st;
      if (args.count() == 4) {
        if (const int32_t st = args.text(3, r.second); st < 0) return st;
        r.secondGiven = true;
      }
      const auto p = doubleProperty(r.key, r.qualifier);
      setResult(result, Variant::makeR8(p ? p->value : 0.0));
      appendToLog(reads_, std::move(r));
      return kOk;
    }
    case dispid::kSetDoubleEx: {
      if (args.count() != 4 && args.count() != 5) return kErrBadParamCount;
      PropertyWrite w;
      w.kind = PropertyKind::Double;
      if (const int32_t st = args.r8(0, w.value); st < 0) return st;
      if (const int32_t st = args.i4(1, w.instance); st < 0) return st;
      if (const int32_t st = args.i2(2, w.key); st < 0) return st;
      if (const int32_t st = args.text(3, w.qualifier); st < 0) return st;
      if (args.count() == 5) {
        if (const int32_t st = args.text(4, w.unitName); st < 0) return st;
        w.unitNameGiven = true;
      }
      setDouble(w.key, w.qualifier, w.value, w.unitName);
      appendToLog(writes_, std::move(w));
      return kOk;
    }
    case dispid::kGetCountEx: {
      if (args.count() != 3) return kErrBadParamCount;
      PropertyRead r{dispid, 0, {}, false, {}, 0};
      int16_t instance = 0;
      if (const int32_t st = args.i2(0, instance); st < 0) return st;
      if (const int32_t st = args.i2(1, r.key); st < 0) return st;
      if (const int32_t st = args.text(2, r.qualifier); st < 0) return st;
      r.instance = instance;
      setResult(result, Variant::makeI2(count(r.key, r.qualifier)));
      appendToLog(reads_, std::move(r));
      return kOk;
    }
    default:
      return kErrMemberNotFound;
  }
}

// ---------------------------------------------------------------------------
// Network

Network::Network(int32_t refCountSetting) : refCount_(refCountSetting) {}

Network::~Network() { detach(); }

void Network::setAppDir(std::string dir) {
  if (const std::string refusal = appDirRefusal(dir); !refusal.empty()) {
    // A NUL character would end the text where it is printed.
    std::string shown;
    for (const char c : dir) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    throw std::invalid_argument("Network::setAppDir: cannot use the folder '" + shown + "': " + refusal);
  }
  appDir_ = std::move(dir);
}

Unit& Network::addUnit(std::string name) {
  units_.push_back(std::make_unique<Unit>(std::move(name)));
  return *units_.back();
}

int32_t Network::call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) {
  const Args args(argsLastFirst);
  switch (dispid) {
    case dispid::kLock: {
      if (args.count() != 1) return kErrBadParamCount;
      int32_t flag = 0;
      if (const int32_t st = args.i4(0, flag); st < 0) return st;
      if (flag != 0) {
        ++lockDepth_;
        if (lockDepth_ > maxLockDepth_) maxLockDepth_ = lockDepth_;
      } else {
        if (lockDepth_ == 0) return kErrFail;  // unlock without a lock
        --lockDepth_;
      }
      appendToLog(log_, NetworkCall{dispid, flag, 0});
      return kOk;
    }
    case dispid::kEnableRefCount: {
      if (args.count() != 1) return kErrBadParamCount;
      int32_t value = 0;
      if (const int32_t st = args.i4(0, value); st < 0) return st;
      const int32_t previous = refCount_;
      refCount_ = value;
      appendToLog(log_, NetworkCall{dispid, value, previous});
      setResult(result, Variant::makeI4(previous));
      return kOk;
    }
    case dispid::kGetAppDir:
      if (args.count() != 0) return kErrBadParamCount;
      setResult(result, Variant::makeBStr(toWide(appDir_)));
      return kOk;
    default:
      return kErrMemberNotFound;
  }
}

}  // namespace dorvane::memhost
