// The command-line host: runs one calculation of a deck file through the
// in-memory host and prints what the host would show.
#pragma once

#include <csignal>
#include <functional>
#include <iosfwd>
#include <string>

namespace dorvane::cli {

inline constexpr int kExitFinished = 0;
inline constexpr int kExitFatal = 1;
inline constexpr int kExitUsage = 2;
// A closed pipe on standard output or error, or as the results: the status a
// shell shows for a tool ended by SIGPIPE (141), given as the tool's own
// exit status when it was started with SIGPIPE ignored, so that the write
// failed instead.
inline constexpr int kExitClosedPipe = 128 + SIGPIPE;

// Points where a test steps into a run; the tool itself sets none.
struct RunHooks {
  // Called with a path to the temporary file once the whole results are in
  // it, just before it is renamed over the results file.
  std::function<void(const std::string& temporary)> beforeResultsRename;
};

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err, const RunHooks& hooks = {});

}  // namespace dorvane::cli
