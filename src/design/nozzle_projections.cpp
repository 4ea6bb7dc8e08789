#include "design/design.hpp"

namespace dorvane {

// Nozzle projections. Not built yet.
void NOZPRJ(State&, RunValues&) {}

}  // namespace dorvane
