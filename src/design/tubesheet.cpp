#include "design/design.hpp"

namespace dorvane {

// Tubesheet thickness. Not built yet.
void TUBSHT(State&, RunValues&) {}

}  // namespace dorvane
