#include "host/file_io.hpp"

#include <algorithm>

namespace dorvane {

void OPENFILE(HOSTIO& io, int32_t unit, std::string_view /*name*/, automation::ObjRef& handle) {
  handle = 0;
  if (io.HUNIT != 0) {
    handle = binding::VUREDARI_mp_IHEATTRANSFERUNIT_GETSCRATCHMEMORYFILE(io.HUNIT, static_cast<int16_t>(unit));
    io.NXTLIN = 0;
  }
}

void READLINE(HOSTIO& io, automation::ObjRef handle, char* text, std::size_t length) {
  // The cursor travels to the host as a 16-bit index; past 32767 it wraps as
  // the host's 16-bit argument would, which only a runaway reader reaches.
  const auto index = static_cast<int16_t>(static_cast<uint16_t>(io.NXTLIN & 0xFFFF));
  binding::VUREDARI_mp_IMEMORYFILE_GETLINE(handle, index, io.getLineField, nullptr, &io.getLineExtent);
  const std::size_t n = std::min(length, io.getLineField.size());
  std::copy_n(io.getLineField.data(), n, text);
  std::fill(text + n, text + length, ' ');
  ++io.NXTLIN;
}

void REWINDFILE(HOSTIO& io, int32_t /*unit*/) { io.NXTLIN = 0; }

namespace {
bool isControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}
}  // namespace

std::string_view printable(std::string_view text, std::string& scratch) {
  if (std::none_of(text.begin(), text.end(), isControl)) return text;
  scratch.assign(text);
  std::replace_if(scratch.begin(), scratch.end(), isControl, '?');
  return scratch;
}

void WRITELINE(automation::ObjRef handle, std::string_view text) {
  std::string scratch;
  binding::VUREDARI_mp_IMEMORYFILE_ADDLINE(handle, printable(text, scratch));
}

void WRITELN(HOSTIO& io, automation::ObjRef handle, int32_t /*unit*/, std::string_view text) {
  constexpr std::size_t kPiece = 128;
  constexpr int kMaxLines = 10;
  const std::string_view body = trimRight(text);
  if (body.empty()) {
    io.LINBUF.blank();
    WRITELINE(handle, io.LINBUF.view());
    return;
  }
  std::size_t start = 0;
  for (int count = 0; count < kMaxLines && start < body.size(); ++count) {
    const std::size_t marker = body.find("\\n", start);
    // A marker counts only when it lies within the piece's 128 characters
    // (its position from the start of the piece at most 128, 1-based).
    const bool split = marker != std::string_view::npos && marker - start + 1 <= kPiece;
    const std::string_view piece =
        split ? body.substr(start, marker - start) : body.substr(start);
    io.LINBUF = piece;
    WRITELINE(handle, io.LINBUF.view());
    if (!split) return;
    start = marker + 2;
  }
}

void writeReport(HOSTIO& io, const fmt::Format& format, std::initializer_list<fmt::Value> values) {
  // Only the written columns can be other than blank: WRITELN trims the
  // line anyway, and need not scan the blank rest of the 512 columns.
  const std::size_t length = fmt::write(io.LINE, format, values);
  WRITELN(io, io.OUTFIL, 6, io.LINE.view().substr(0, length));
}

}  // namespace dorvane
