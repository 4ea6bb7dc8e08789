#include "design/design.hpp"

namespace dorvane {

// Baffle spacing. Not built yet.
void BAFCHK(State&, RunValues&, int32_t&) {}

}  // namespace dorvane
