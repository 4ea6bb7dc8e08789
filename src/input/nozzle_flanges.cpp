#include "input/input.hpp"

namespace dorvane {

// Standard nozzle flange dimensions. Not built yet.
void PUTNS(State&, int32_t&) {}

}  // namespace dorvane
