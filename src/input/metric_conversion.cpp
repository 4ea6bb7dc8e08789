#include "input/input.hpp"

namespace dorvane {

// Conversion of the inch-given input of a metric run. Not built yet.
void CONVRT(State&) {}

}  // namespace dorvane
