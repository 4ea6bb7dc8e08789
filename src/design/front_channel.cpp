#include "design/design.hpp"

namespace dorvane {

// Front channel and heads. Not built yet.
void FCHANN(State&, RunValues&) {}

}  // namespace dorvane
