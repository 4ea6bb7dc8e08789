#include "host/messages.hpp"

#include <string>

#include "host/file_io.hpp"

namespace dorvane {

void ADDMSG(HOSTIO& io, int32_t IORIG, std::string_view TEXT, int32_t NUMBER, int32_t SEVER) {
  using namespace binding;
  NetworkBracket bracket(io.HNET);
  const ObjRef list = VUREDARI_mp_IHEATTRANSFERUNIT_GETMESSAGELIST(io.HUNIT);
  // The host receives the number as a 16-bit integer: its low 16 bits.
  const auto number16 = static_cast<int16_t>(static_cast<uint16_t>(NUMBER & 0xFFFF));
  std::string scratch;
  VUREDARI_mp_IMESSAGELIST_ADD(list, printable(TEXT.substr(0, 512), scratch), number16, SEVER, IORIG);
  bracket.release();
}

void postMessage(HOSTIO& io, Msg number, int32_t severity, const fmt::Format& format,
                 std::initializer_list<fmt::Value> values) {
  fmt::write(io.LINE, format, values);
  if (io.LHOST) ADDMSG(io, kOriginKernel, io.LINE.view(), static_cast<int32_t>(number), severity);
}

void reportFatalText(HOSTIO& io, Msg number, std::string_view text) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kPiece("(A)");
  static const fmt::Format kTerminated("(1X,'       ********** EXECUTION TERMINATED **********')");
  constexpr std::size_t kReportWidth = 80;
  writeReport(io, kRule);
  std::string_view rest = text;
  while (rest.size() > kReportWidth) {
    std::size_t cut = rest.rfind(' ', kReportWidth);
    if (cut == std::string_view::npos || cut == 0) cut = kReportWidth;
    writeReport(io, kPiece, {rest.substr(0, cut)});
    rest = rest.substr(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  writeReport(io, kPiece, {rest});
  writeReport(io, kTerminated);
  postMessage(io, number, kSeverityError, kPiece, {text});
}

}  // namespace dorvane
