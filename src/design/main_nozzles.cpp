#include "design/design.hpp"

namespace dorvane {

// Main nozzle sizes and flange-to-nozzle distance. Not built yet.
void FILL(State&) {}

}  // namespace dorvane
