#include "design/design.hpp"

namespace dorvane {

// Bundle weight. Not built yet.
void WTBNDL(State&, RunValues&) {}

}  // namespace dorvane
