// The command line of the process the library runs in.
//
// The report's page header names the input file that the host program was
// started with: the process's second command-line argument. The arguments
// come from a replaceable source so that tests, and host programs that know
// their command line better than the platform does, can supply them.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dorvane {

// Supplies the process's arguments, argument 0 being the program.
using CommandLineSource = std::function<std::vector<std::string>()>;

// The arguments as the platform reports them: on Linux from
// /proc/self/cmdline; none when the platform gives no command line.
std::vector<std::string> platformCommandLine();

// The arguments from the current source (the platform's unless replaced).
std::vector<std::string> commandLineArguments();

// Argument `index` (0 = the program); nothing when the process has fewer
// arguments.
std::optional<std::string> commandLineArgument(std::size_t index);

// Installs `source` for every later read and returns the one it replaces;
// an empty function restores the platform's command line. Safe to call from
// any thread, but a run that reads the command line while another thread
// replaces it may see either source.
CommandLineSource setCommandLineSource(CommandLineSource source);

// Presents a fixed argument list for the lifetime of the object, then puts
// the previous source back.
class ScopedCommandLine {
 public:
  explicit ScopedCommandLine(std::vector<std::string> arguments);
  ~ScopedCommandLine();
  ScopedCommandLine(const ScopedCommandLine&) = delete;
  ScopedCommandLine& operator=(const ScopedCommandLine&) = delete;

 private:
  CommandLineSource previous_;
};

}  // namespace dorvane
