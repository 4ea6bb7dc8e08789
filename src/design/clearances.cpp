#include "design/design.hpp"

namespace dorvane {

// Clearances and the overall dimension chain. Not built yet.
void CALCS(State&, RunValues&) {}

}  // namespace dorvane
