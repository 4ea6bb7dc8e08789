// An in-memory host application: the automation objects that the calculation
// library talks to (network, unit, memory files, message list, exchanger,
// assembly, support), held in plain C++ containers so that the command-line
// tool can drive a run and tests can preset and inspect every value. A
// program of one's own runs a deck through them as the tool does: a Network,
// a Unit of it, the deck's lines into memoryFile(5), the entry rivodo
// (entry.hpp) with the two references, then the report from memoryFile(6)
// and the messageList() entries.
//
// Ownership: a Network owns its units, a unit owns its memory files, message
// list and exchanger chain. Each object enters itself in the automation
// object table when it is built and revokes its reference when it is
// destroyed, so destroying the Network makes every reference of it stale.
//
// Every automation method checks its argument count and converts each
// argument with the platform's variant conversion to the type it expects, as
// an automation server does; a bad count or type fails with a negative
// status, an unknown dispatch number with kErrMemberNotFound.
//
// The objects serve one calling thread at a time, as a host's single
// apartment does; the automation object table itself is thread-safe, and an
// object waits for a call in progress on it before it goes away.
//
// The logs that tests inspect (each object's calls, the unit's property
// reads and writes, a support's SETSHORT calls) are bounded, so that a unit
// kept for many runs stays flat in memory: each keeps at least its last
// kLogLimit entries and never more than twice that, dropping its oldest
// entries in one block when it fills up.
#pragma once

// Compiled as an older C++, the header stops with this one plain line.
#if __cplusplus < 202002L
#error "the dorvane headers need C++20 (-std=c++20 or later)"
#else

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation.hpp"
#include "host_calls.hpp"

namespace dorvane::memhost {

using automation::ObjRef;
using automation::Variant;

// The number of most recent entries every log keeps: far more than one run
// makes on any object.
inline constexpr std::size_t kLogLimit = 2048;

// Appends to a bounded log (see kLogLimit).
template <typename T>
void appendToLog(std::vector<T>& log, T entry) {
  if (log.size() >= 2 * kLogLimit) log.erase(log.begin(), log.begin() + static_cast<std::ptrdiff_t>(kLogLimit));
  log.push_back(std::move(entry));
}

// The dispatch numbers of the host calls that these objects answer.
namespace dispid = dorvane::dispid;

// One automation call received by an object, whatever its outcome.
struct CallRecord {
  int32_t dispid = 0;
  std::size_t argCount = 0;
  int32_t status = 0;
};

// Common part of every host object: its reference, its call log and fault
// injection.
class HostObject {
 public:
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;
  virtual ~HostObject();

  // The object's reference in the automation object table (0 once revoked).
  ObjRef ref() const { return ref_; }

  // Fault injection. The next call of `dispid` fails with `status` without
  // doing anything (several failNext calls queue up, one call each).
  void failNext(int32_t dispid, int32_t status = automation::kErrFail);
  // Every call of `dispid` fails with `status` until allow(dispid).
  void refuse(int32_t dispid, int32_t status = automation::kErrFail);
  void allow(int32_t dispid);

  // The automation calls this object received, in order (the most recent
  // ones: see kLogLimit).
  const std::vector<CallRecord>& calls() const { return calls_; }
  std::size_t callCount(int32_t dispid) const;

 protected:
  HostObject();
  // Revokes the reference and waits for a call in progress. Every concrete
  // class calls it first in its destructor, before its members go.
  void detach();
  // Runs one method; args are last-first as the platform delivers them.
  virtual int32_t call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) = 0;

 private:
  class Endpoint;
  int32_t dispatch(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result);

  std::shared_ptr<Endpoint> endpoint_;
  ObjRef ref_ = 0;
  std::vector<CallRecord> calls_;
  std::multimap<int32_t, int32_t> failNext_;  // dispid -> status, in order of insertion
  std::map<int32_t, int32_t> refused_;
};

// ---------------------------------------------------------------------------

// A numbered text file of a unit, one Latin-1 string per line.
// GETLINE(i) returns line i (0-based); an index past the last line gives the
// empty text with success, a negative index fails. ADDLINE appends a line.
class MemoryFile final : public HostObject {
 public:
  explicit MemoryFile(int16_t number = 0);
  ~MemoryFile() override;

  int16_t number() const { return number_; }
  const std::vector<std::string>& lines() const { return lines_; }
  void setLines(std::vector<std::string> lines) { lines_ = std::move(lines); }
  void addLine(std::string line) { lines_.push_back(std::move(line)); }
  void clear() { lines_.clear(); }

 protected:
  int32_t call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) override;

 private:
  int16_t number_;
  std::vector<std::string> lines_;
};

struct Message {
  std::string text;
  int16_t number = 0;
  int32_t severity = 0;
  int32_t origin = 0;
  bool operator==(const Message&) const = default;
};

// The message list of a unit. ADD(text, number, severity, origin) appends.
class MessageList final : public HostObject {
 public:
  MessageList();
  ~MessageList() override;

  const std::vector<Message>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 protected:
  int32_t call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) override;

 private:
  std::vector<Message> entries_;
};

// A support of an exchanger assembly: short values by key.
// SETSHORT(key, value) stores one.
class ExchangerSupport final : public HostObject {
 public:
  ExchangerSupport();
  ~ExchangerSupport() override;

  std::optional<int16_t> shortValue(int16_t key) const;
  void setShortValue(int16_t key, int16_t value) { shorts_[key] = value; }
  // The SETSHORT calls as (key, value), in order (the most recent ones: see
  // kLogLimit).
  const std::vector<std::pair<int16_t, int16_t>>& setShortLog() const { return log_; }

 protected:
  int32_t call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) override;

 private:
  std::map<int16_t, int16_t> shorts_;
  std::vector<std::pair<int16_t, int16_t>> log_;
};

// An exchanger assembly: ADDEXCHANGERSUPPORT creates a support and returns
// it; GETEXCHANGERSUPPORT(i) returns support i (0-based), and fails for an
// index outside the supports.
class ExchangerAssembly final : public HostObject {
 public:
  ExchangerAssembly();
  ~ExchangerAssembly() override;

  std::size_t supportCount() const { return supports_.size(); }
  ExchangerSupport& support(std::size_t index) { return *supports_.at(index); }
  ExchangerSupport& addSupport();

 protected:
  int32_t call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) override;

 private:
  std::vector<std::unique_ptr<ExchangerSupport>> supports_;
};

// How GETEXCHANGERASSEMBLY answers, so that tests can reach the library's
// paths for a missing assembly.
enum class AssemblyMode {
  Present,  // assembly i is returned when it exists
  Fails,    // every call fails with kErrFail
  Null,     // every call succeeds with a null object
};

// The output exchanger: GETEXCHANGERASSEMBLY(i) returns assembly i (0-based;
// there is one assembly unless a test adds more).
class OutputExchanger final : public HostObject {
 public:
  OutputExchanger();
  ~OutputExchanger() override;

  std::size_t assemblyCount() const { return assemblies_.size(); }
  ExchangerAssembly& assembly(std::size_t index = 0) { return *assemblies_.at(index); }
  ExchangerAssembly& addAssembly();
  AssemblyMode assemblyMode() const { return mode_; }
  void setAssemblyMode(AssemblyMode mode) { mode_ = mode; }

 protected:
  int32_t call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) override;

 private:
  std::vector<std::unique_ptr<ExchangerAssembly>> assemblies_;
  AssemblyMode mode_ = AssemblyMode::Present;
};

// The unit's heat exchanger: GETOUTPUTHEATEXCHANGER returns its output.
class HeatExchanger final : public HostObject {
 public:
  HeatExchanger();
  ~HeatExchanger() override;

  OutputExchanger& output() { return *output_; }

 protected:
  int32_t call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) override;

 private:
  std::unique_ptr<OutputExchanger> output_;
};

// ---------------------------------------------------------------------------
// Unit properties are addressed by a key and a qualifier text.

struct PropertyKey {
  int16_t key = 0;
  std::string qualifier;
  auto operator<=>(const PropertyKey&) const = default;
  bool operator==(const PropertyKey&) const = default;
};

struct DoubleProperty {
  double value = 0.0;
  std::string unitName;  // empty when the writer gave none
};

enum class PropertyKind { Double, Short };

// One SETDOUBLEEX or SETSHORTEX call.
struct PropertyWrite {
  PropertyKind kind = PropertyKind::Double;
  int16_t key = 0;
  std::string qualifier;
  double value = 0.0;         // a short value widened
  std::string unitName;       // SETDOUBLEEX only
  bool unitNameGiven = false; // SETDOUBLEEX sent its optional unit name
  int32_t instance = 0;       // the leading "1" argument
};

// One GETDOUBLEEX, GETSHORTEX or GETCOUNTEX call.
struct PropertyRead {
  int32_t dispid = 0;
  int16_t key = 0;
  std::string qualifier;
  bool secondGiven = false;  // GETDOUBLEEX sent its optional second text
  std::string second;
  int32_t instance = 0;
};

// A unit of the network.
// GETSHORTEX / GETDOUBLEEX read a property (0 when unset); SETSHORTEX /
// SETDOUBLEEX write one and log the call. GETCOUNTEX counts objects the unit
// holds, as a host counts them: key 11550 with qualifier "0" is the number of
// supports in the first exchanger assembly (so a support the calculation
// added is counted in the next run); every other key and qualifier counts 0.
// GETSCRATCHMEMORYFILE(n) returns memory file n, created on first use and the
// same object after.
class Unit final : public HostObject {
 public:
  explicit Unit(std::string name = {});
  ~Unit() override;

  const std::string& name() const { return name_; }

  // Properties. These accessors do not add to the write log.
  void setDouble(int16_t key, std::string qualifier, double value, std::string unitName = {});
  std::optional<DoubleProperty> doubleProperty(int16_t key, std::string_view qualifier) const;
  void setShort(int16_t key, std::string qualifier, int16_t value);
  std::optional<int16_t> shortProperty(int16_t key, std::string_view qualifier) const;
  // What GETCOUNTEX answers for key and qualifier.
  int16_t count(int16_t key, std::string_view qualifier) const;
  // Gives the first exchanger assembly `count` more supports, as a host unit
  // holds them before a run: each with the short values the calculation
  // writes (11555 bolt holes, 11550 orientation) at zero.
  void addSupports(int count);
  const std::map<PropertyKey, DoubleProperty>& doubles() const { return doubles_; }
  const std::map<PropertyKey, int16_t>& shorts() const { return shorts_; }

  // The SETDOUBLEEX / SETSHORTEX calls in order, and the property reads (the
  // most recent ones: see kLogLimit).
  const std::vector<PropertyWrite>& writes() const { return writes_; }
  const std::vector<PropertyRead>& reads() const { return reads_; }
  void clearLogs();

  // Support objects.
  MemoryFile& memoryFile(int16_t number);  // created on first use
  bool hasMemoryFile(int16_t number) const { return memoryFiles_.count(number) != 0; }
  MessageList& messageList() { return *messages_; }
  HeatExchanger& heatExchanger() { return *exchanger_; }
  OutputExchanger& outputExchanger() { return exchanger_->output(); }
  ExchangerAssembly& assembly() { return exchanger_->output().assembly(0); }
  void setAssemblyMode(AssemblyMode mode) { exchanger_->output().setAssemblyMode(mode); }

 protected:
  int32_t call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) override;

 private:
  std::string name_;
  std::map<PropertyKey, DoubleProperty> doubles_;
  std::map<PropertyKey, int16_t> shorts_;
  std::vector<PropertyWrite> writes_;
  std::vector<PropertyRead> reads_;
  std::map<int16_t, std::unique_ptr<MemoryFile>> memoryFiles_;
  std::unique_ptr<MessageList> messages_;
  std::unique_ptr<HeatExchanger> exchanger_;
};

// One LOCK or ENABLEREFCOUNT call that the network carried out.
struct NetworkCall {
  int32_t dispid = 0;
  int32_t argument = 0;
  int32_t previous = 0;  // ENABLEREFCOUNT: the setting it replaced and returned
  bool operator==(const NetworkCall&) const = default;
};

// The network: the root object that owns the units.
// LOCK(flag) locks (flag non-zero) or unlocks (0; fails when not locked),
// tracked as a nesting depth. ENABLEREFCOUNT(v) sets the reference-counting
// switch to v and returns the previous setting. GETAPPDIR returns the
// application folder.
class Network final : public HostObject {
 public:
  explicit Network(int32_t refCountSetting = 1);
  ~Network() override;

  // Sets the folder that holds the flange database folder Trov/. A path
  // the calculation would take as another folder's (appDirRefusal in
  // host_calls.hpp: the empty path, longer than 260 characters, blanks or a
  // backslash at its end, a NUL character) is refused with
  // std::invalid_argument, whose text says why; the folder set before
  // stays.
  void setAppDir(std::string dir);
  const std::string& appDir() const { return appDir_; }

  Unit& addUnit(std::string name);
  std::size_t unitCount() const { return units_.size(); }
  Unit& unit(std::size_t index) { return *units_.at(index); }

  int32_t lockDepth() const { return lockDepth_; }
  int32_t maxLockDepth() const { return maxLockDepth_; }
  int32_t refCountSetting() const { return refCount_; }
  void setRefCountSetting(int32_t value) { refCount_ = value; }
  // The LOCK and ENABLEREFCOUNT calls that succeeded, in order (the most
  // recent ones: see kLogLimit).
  const std::vector<NetworkCall>& log() const { return log_; }
  void clearLog() { log_.clear(); }

 protected:
  int32_t call(int32_t dispid, std::span<Variant> argsLastFirst, Variant* result) override;

 private:
  std::string appDir_;
  std::vector<std::unique_ptr<Unit>> units_;
  int32_t lockDepth_ = 0;
  int32_t maxLockDepth_ = 0;
  int32_t refCount_;
  std::vector<NetworkCall> log_;
};

}  // namespace dorvane::memhost

#endif  // C++20
