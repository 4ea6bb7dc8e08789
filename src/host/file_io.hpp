// Line input and output over the unit's scratch memory files: the deck is
// read line by line from memory file 5, the report appended to memory file 6.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "host/record_format.hpp"
#include "host/state.hpp"

namespace dorvane {

// Obtains memory file `unit` (its low 16 bits) of the run's unit into
// `handle` (null when there is no unit) and returns the read cursor to 0.
void OPENFILE(HOSTIO& io, int32_t unit, std::string_view name, automation::ObjRef& handle);

// Reads the next line into `text` (cut or blank-padded) and advances the
// cursor, whether or not the host delivered the line. The extent of the
// line as the host sent it stays in getLineExtent, so that a caller can
// tell a line cut short from one padded with blanks.
void READLINE(HOSTIO& io, automation::ObjRef handle, char* text, std::size_t length);
template <std::size_t N>
void READLN(HOSTIO& io, automation::ObjRef handle, int32_t /*unit*/, Text<N>& text) {
  READLINE(io, handle, text.data(), N);
}

void REWINDFILE(HOSTIO& io, int32_t unit);

// The text with each control byte (below 32, and 127) shown as "?": a text
// copied from the deck could otherwise drive the terminal that shows the
// report or a message. Latin-1 letters (128 to 255) stay as they are. Returns
// the text itself when it has no such byte, else the mended copy in scratch.
std::string_view printable(std::string_view text, std::string& scratch);

// Appends one line (the host receives it without trailing blanks), its
// control bytes shown as "?".
void WRITELINE(automation::ObjRef handle, std::string_view text);

// Appends a report text as lines: "\n" breaks a line, at most 10 lines of at
// most 128 characters; a text of blanks only appends one empty line.
void WRITELN(HOSTIO& io, automation::ObjRef handle, int32_t unit, std::string_view text);

// Formats one report line into LINE and appends it to the report.
void writeReport(HOSTIO& io, const fmt::Format& format, std::initializer_list<fmt::Value> values = {});

}  // namespace dorvane
