#include "host/messages.hpp"

namespace dorvane {

void ADDMSG(HOSTIO& io, int32_t IORIG, std::string_view TEXT, int32_t NUMBER, int32_t SEVER) {
  using namespace binding;
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(io.HNET, 1);
  const int32_t previous = VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(io.HNET, 0);
  const ObjRef list = VUREDARI_mp_IHEATTRANSFERUNIT_GETMESSAGELIST(io.HUNIT);
  // The host receives the number as a 16-bit integer: its low 16 bits.
  const auto number16 = static_cast<int16_t>(static_cast<uint16_t>(NUMBER & 0xFFFF));
  VUREDARI_mp_IMESSAGELIST_ADD(list, TEXT.substr(0, 512), number16, SEVER, IORIG);
  VUREDARI_mp_IHEATEXCHANGERNETWORK_ENABLEREFCOUNT(io.HNET, previous);
  VUREDARI_mp_IHEATEXCHANGERNETWORK_LOCK(io.HNET, 0);
}

void postMessage(HOSTIO& io, Msg number, int32_t severity, const fmt::Format& format,
                 std::initializer_list<fmt::Value> values) {
  fmt::write(io.LINE, format, values);
  if (io.LHOST) ADDMSG(io, kOriginKernel, io.LINE.view(), static_cast<int32_t>(number), severity);
}

}  // namespace dorvane
