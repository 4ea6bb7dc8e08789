#include "input/input.hpp"

namespace dorvane {

// Nozzle location and arrangement codes. Not built yet.
void FIXVER(State&) {}
void PUTND1(State&, int32_t&) {}
void NVERT(State&) {}

}  // namespace dorvane
