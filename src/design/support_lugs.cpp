#include "design/design.hpp"

namespace dorvane {

// Support lugs of a vertical unit. Not built yet.
void SUPPRV(State&) {}

}  // namespace dorvane
