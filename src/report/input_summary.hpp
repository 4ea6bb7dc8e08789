// The sections of the input summary, shared by the files that write them.
#pragma once

#include <cstdint>
#include <string_view>

#include "host/run_values.hpp"
#include "host/state.hpp"

namespace dorvane::input_summary {

// The lines that open a major section: an empty line, a rule, the title and
// another empty line.
void writeSectionOpening(HOSTIO& io, std::string_view title);

// A count or size shown from a real: the real plus one half, truncated
// toward zero. A value beyond the integer range saturates, so it shows as
// the field's overflow mark rather than wrapping round.
int32_t wholeNumber(float x);

// "NOZZLE DATA": the main nozzles, with the kettle's third nozzle; then
// "EXTRA SHELL NOZZLES" when the deck declares any.
void writeNozzleSections(State& s);

// Miscellaneous data, output options, the notes on kettle, impact plate,
// U-tube arrangement, shell counts and centre-line nozzles with their two
// warnings, and the debug line.
void writeNotes(State& s, int32_t& ISEV);

}  // namespace dorvane::input_summary
