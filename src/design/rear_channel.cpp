#include "design/design.hpp"

namespace dorvane {

// Rear channel and floating head. Not built yet.
void RCHANR(State&, RunValues&, int32_t&) {}
void RCHANF(State&, RunValues&, int32_t&) {}

}  // namespace dorvane
