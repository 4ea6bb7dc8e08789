#include "design/design.hpp"

namespace dorvane {

// Component weights. Not built yet.
void WEIGHT(State&, RunValues&) {}

}  // namespace dorvane
