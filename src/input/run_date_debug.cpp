#include "input/input.hpp"

namespace dorvane {

// Run date, debug switches and text joining. Not built yet.
void TIME_DATE(State&) {}
void DEBUG0(State&) {}
void ADDSTR(State&) {}

}  // namespace dorvane
