#include "report/report.hpp"

namespace dorvane {

// Dimension summary. Not built yet.
void DIMOUT(State&, RunValues&) {}

}  // namespace dorvane
