#include "design/design.hpp"

namespace dorvane {

// Saddle interference check. Not built yet.
void DIMCHK(State&, int32_t&) {}

}  // namespace dorvane
