#pragma once

#include <cstdint>

// The library's entry: one calculation of the unit. The three arguments are
// the addresses of the host's network object reference, the unit object
// reference and the run status, which the host reads after the call
// (1 finished, 3 finished with warnings, 5 stopped on a fatal error).
extern "C" void rivodo(int32_t* network, int32_t* unit, int32_t* ISEV);
