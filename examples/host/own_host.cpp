// A host of one's own, written from the installed headers alone: a network,
// a unit, its memory files and its message list as automation objects that
// answer the host calls of <dorvane/host_calls.hpp>. It runs one deck and
// prints the report on standard output and the messages on standard error,
// as run_deck does through the in-memory host.
//
//   own_host DECK DATA_DIR
//
// DATA_DIR is checked first with appDirRefusal (<dorvane/host_calls.hpp>):
// a folder the calculation would take as another is refused, and nothing
// runs. GETAPPDIR then hands it over byte for byte (toWide).
//
// The calls it does not answer (the unit's properties and the exchanger
// objects, through which the calculation hands over its results) fail with
// kErrMemberNotFound. The calculation looks at no call's status: the report
// and the messages are the same, and the results are simply not kept.
#include <dorvane/automation.hpp>
#include <dorvane/entry.hpp>
#include <dorvane/host_calls.hpp>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace automation = dorvane::automation;
namespace dispid = dorvane::dispid;
using automation::ObjRef;
using automation::Variant;
using automation::VarType;

// An object of this host, entered in the platform's reference table for as
// long as it lives.
template <typename T>
struct Entered {
  std::shared_ptr<T> object = std::make_shared<T>();
  ObjRef ref = automation::registerObject(object);

  Entered() = default;
  Entered(const Entered&) = delete;
  Entered& operator=(const Entered&) = delete;
  ~Entered() { automation::revokeObject(ref); }
};

// The arguments of one call, which the platform delivers last-first, each
// converted to the type the method takes.
class Arguments {
 public:
  explicit Arguments(std::span<Variant> lastFirst) : args_(lastFirst) {}

  std::size_t count() const { return args_.size(); }
  // Argument `i`, counted from the method's first, as `type`; false when it
  // does not convert.
  bool get(std::size_t i, VarType type, Variant& out) const {
    out = args_[args_.size() - 1 - i].deref();
    return automation::changeType(out, type) >= 0;
  }

 private:
  std::span<Variant> args_;
};

// Numbered text lines: memory file 5 holds the deck, 6 receives the report.
struct MemoryFile final : automation::Dispatch {
  std::vector<std::string> lines;

  int32_t invoke(int32_t number, std::span<Variant> lastFirst, Variant* result) override {
    const Arguments args(lastFirst);
    Variant a;
    if (number == dispid::kGetLine) {
      if (args.count() != 1) return automation::kErrBadParamCount;
      if (!args.get(0, VarType::I2, a)) return automation::kErrTypeMismatch;
      if (a.i2 < 0) return automation::kErrInvalidArg;
      const auto index = static_cast<std::size_t>(a.i2);
      if (result) *result = Variant::makeBStr(automation::toWide(index < lines.size() ? lines[index] : ""));
      return automation::kOk;
    }
    if (number == dispid::kAddLine) {
      if (args.count() != 1) return automation::kErrBadParamCount;
      if (!args.get(0, VarType::BStr, a)) return automation::kErrTypeMismatch;
      lines.push_back(automation::fromWide(a.bstr));
      return automation::kOk;
    }
    return automation::kErrMemberNotFound;
  }
};

struct Message {
  std::string text;
  int16_t number = 0;
  int32_t severity = 0;  // 1 error, 0 warning
};

struct MessageList final : automation::Dispatch {
  std::vector<Message> messages;

  int32_t invoke(int32_t number, std::span<Variant> lastFirst, Variant*) override {
    if (number != dispid::kAdd) return automation::kErrMemberNotFound;
    const Arguments args(lastFirst);
    if (args.count() != 4) return automation::kErrBadParamCount;
    Variant text, messageNumber, severity;
    if (!args.get(0, VarType::BStr, text) || !args.get(1, VarType::I2, messageNumber) ||
        !args.get(2, VarType::I4, severity)) {
      return automation::kErrTypeMismatch;
    }
    messages.push_back({automation::fromWide(text.bstr), messageNumber.i2, severity.i4});
    return automation::kOk;
  }
};

struct Unit final : automation::Dispatch {
  std::map<int16_t, Entered<MemoryFile>> files;  // created on first use
  Entered<MessageList> messageList;

  int32_t invoke(int32_t number, std::span<Variant> lastFirst, Variant* result) override {
    const Arguments args(lastFirst);
    switch (number) {
      case dispid::kGetScratchMemoryFile: {
        Variant fileNumber;
        if (args.count() != 1) return automation::kErrBadParamCount;
        if (!args.get(0, VarType::I2, fileNumber)) return automation::kErrTypeMismatch;
        const ObjRef file = files[fileNumber.i2].ref;
        if (result) *result = Variant::makeDispatch(file);
        return automation::kOk;
      }
      case dispid::kGetMessageList:
        if (args.count() != 0) return automation::kErrBadParamCount;
        if (result) *result = Variant::makeDispatch(messageList.ref);
        return automation::kOk;
      default:
        return automation::kErrMemberNotFound;
    }
  }
};

struct Network final : automation::Dispatch {
  std::string appDir;
  int32_t lockDepth = 0;
  int32_t refCounting = 1;

  int32_t invoke(int32_t number, std::span<Variant> lastFirst, Variant* result) override {
    const Arguments args(lastFirst);
    Variant flag;
    switch (number) {
      case dispid::kLock:
        if (args.count() != 1) return automation::kErrBadParamCount;
        if (!args.get(0, VarType::I4, flag)) return automation::kErrTypeMismatch;
        lockDepth += flag.i4 != 0 ? 1 : -1;
        return automation::kOk;
      case dispid::kEnableRefCount:
        if (args.count() != 1) return automation::kErrBadParamCount;
        if (!args.get(0, VarType::I4, flag)) return automation::kErrTypeMismatch;
        if (result) *result = Variant::makeI4(refCounting);
        refCounting = flag.i4;
        return automation::kOk;
      case dispid::kGetAppDir:
        if (args.count() != 0) return automation::kErrBadParamCount;
        if (result) *result = Variant::makeBStr(automation::toWide(appDir));
        return automation::kOk;
      default:
        return automation::kErrMemberNotFound;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: own_host DECK DATA_DIR\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "own_host: cannot read " << argv[1] << "\n";
    return 2;
  }

  if (const std::string refusal = dorvane::appDirRefusal(argv[2]); !refusal.empty()) {
    std::cerr << "own_host: cannot use the folder '" << argv[2] << "': " << refusal << "\n";
    return 2;
  }

  Entered<Network> network;
  network.object->appDir = argv[2];
  Entered<Unit> unit;
  std::vector<std::string>& deck = unit.object->files[5].object->lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    deck.push_back(std::move(line));
  }

  int32_t networkRef = network.ref;
  int32_t unitRef = unit.ref;
  int32_t status = 0;
  rivodo(&networkRef, &unitRef, &status);  // 1 finished, 3 with warnings, 5 fatal

  for (const std::string& line : unit.object->files[6].object->lines) std::cout << line << '\n';
  for (const Message& m : unit.object->messageList.object->messages) {
    std::cerr << (m.severity == 1 ? "ERROR " : "WARNING ") << m.number << ": " << m.text << '\n';
  }
  return status >= 5 ? 1 : 0;
}
