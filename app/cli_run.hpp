// The command-line host: runs one calculation of a deck file through the
// in-memory host and prints what the host would show.
#pragma once

#include <iosfwd>

namespace dorvane::cli {

inline constexpr int kExitFinished = 0;
inline constexpr int kExitFatal = 1;
inline constexpr int kExitUsage = 2;

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace dorvane::cli
