#include "design/design.hpp"

namespace dorvane {

// Kettle and over-bundle shells. Not built yet.
void SHELL2(State&, RunValues&, int32_t&) {}

}  // namespace dorvane
