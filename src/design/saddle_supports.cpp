#include "design/design.hpp"

namespace dorvane {

// Saddle supports. Not built yet.
void SUPPRT(State&, RunValues&) {}
void SUPCHK(State&, RunValues&) {}

}  // namespace dorvane
