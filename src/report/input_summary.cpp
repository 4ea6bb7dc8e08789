#include "report/report.hpp"

namespace dorvane {

// Input summary. Not built yet.
void PUTOUT(State&, RunValues&) {}

}  // namespace dorvane
