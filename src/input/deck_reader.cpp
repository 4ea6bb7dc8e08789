#include "input/input.hpp"

namespace dorvane {

// Reads the deck of memory file 5 into the input model. Not built yet.
void PUTIN(State&, RunValues&, int32_t&) {}

}  // namespace dorvane
