#include "host/entry.hpp"

#include "host/run_driver.hpp"

extern "C" __attribute__((visibility("default"))) void rivodo(int32_t* network, int32_t* unit, int32_t* ISEV) {
  dorvane::runCalculation(network, unit, ISEV);
}
