#include "host/command_line.hpp"

#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

namespace dorvane {
namespace {

// The source is process-wide platform configuration, not calculation state:
// it says where the command line comes from, never what a run computed.
struct SourceSlot {
  std::mutex mutex;
  CommandLineSource source;
};

SourceSlot& slot() {
  static SourceSlot s;
  return s;
}

}  // namespace

std::vector<std::string> platformCommandLine() {
  // The kernel keeps the arguments as one block, each ended by a NUL.
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  if (!in) return {};
  const std::string block{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < block.size()) {
    std::size_t end = block.find('\0', start);
    if (end == std::string::npos) end = block.size();
    arguments.emplace_back(block, start, end - start);
    start = end + 1;
  }
  return arguments;
}

std::vector<std::string> commandLineArguments() {
  CommandLineSource source;
  {
    std::lock_guard<std::mutex> lock(slot().mutex);
    source = slot().source;
  }
  return source ? source() : platformCommandLine();
}

std::optional<std::string> commandLineArgument(std::size_t index) {
  std::vector<std::string> arguments = commandLineArguments();
  if (index >= arguments.size()) return std::nullopt;
  return std::move(arguments[index]);
}

CommandLineSource setCommandLineSource(CommandLineSource source) {
  std::lock_guard<std::mutex> lock(slot().mutex);
  return std::exchange(slot().source, std::move(source));
}

ScopedCommandLine::ScopedCommandLine(std::vector<std::string> arguments)
    : previous_(setCommandLineSource([arguments = std::move(arguments)] { return arguments; })) {}

ScopedCommandLine::~ScopedCommandLine() { setCommandLineSource(std::move(previous_)); }

}  // namespace dorvane
