#include "report/report.hpp"

namespace dorvane {

// Debug dump. Not built yet.
void DEBUG1(State&, RunValues&) {}

}  // namespace dorvane
