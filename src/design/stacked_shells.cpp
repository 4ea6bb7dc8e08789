#include "design/design.hpp"

namespace dorvane {

// Stacked shells. Not built yet.
void CKSTAK(State&) {}

}  // namespace dorvane
