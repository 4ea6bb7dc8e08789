#include "design/design.hpp"

namespace dorvane {

// Shell lengths and shell nozzle positions. Not built yet.
void SHELL1(State&, RunValues&) {}

}  // namespace dorvane
