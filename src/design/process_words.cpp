#include "design/design.hpp"

namespace dorvane {

// Saddle defaults, couplings and extra nozzles. Not built yet.
void PRCESS(State&) {}

}  // namespace dorvane
