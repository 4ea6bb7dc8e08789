#include "design/design.hpp"

namespace dorvane {

// Wall thickness of channel, shell and bonnet. Not built yet.
void THICK(State&, RunValues&, ThickCall&, int32_t&) {}

}  // namespace dorvane
