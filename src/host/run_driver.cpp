#include "host/run_driver.hpp"

#include <exception>
#include <memory>
#include <new>
#include <string_view>

#include "host/export.hpp"
#include "host/file_io.hpp"
#include "host/main_sequence.hpp"

namespace dorvane {

namespace {

constexpr int16_t kRunStatusKey = 2552;
constexpr int16_t kRunUnderWay = 3;

// A fault inside the calculation (a table index out of range, memory
// exhausted) ends the run like a fatal input error: the report says so, the
// status is fatal, and the export still hands over what was produced.
void reportInternalFault(State& s, int32_t& ISEV, const char* what) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine("(1X,'ERROR: INTERNAL CALCULATION FAULT: ',A)");
  static const fmt::Format kEnd("(1X,'       ********** EXECUTION TERMINATED **********')");
  writeReport(s.io, kRule);
  writeReport(s.io, kLine, {std::string_view(what).substr(0, 40)});
  writeReport(s.io, kEnd);
  raiseFatal(ISEV);
}

// The host folder as the run uses it: the text of a successful GETAPPDIR up
// to its first NUL character (a folder path holds none, and the rest of the
// field is not text), or the empty text when the host refused the call.
std::string_view hostFolderText(const binding::HostText& field, int32_t status) {
  if (status < 0) return {};
  const std::string_view text = field.view();
  return text.substr(0, text.find('\0'));
}

}  // namespace

void INIRES(State& s, int32_t* /*network*/, int32_t* unit) {
  automation::Variant qualifier = automation::Variant::makeBStr(u"");
  OPENFILE(s.io, 6, " ", s.io.OUTFIL);
  binding::VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(*unit, kRunUnderWay, 1, kRunStatusKey, qualifier);

  auto& RES = s.res.RES;
  for (int k = 1; k <= 256; ++k) RES(k) = UNSET;
  for (int k = 29; k <= 35; ++k) RES(k) = 0.0f;
  s.cal.DIM.fill(0.0f);
  s.cal.SUPP.fill(0.0f);
  s.cal.D.fill(0.0f);
  s.opt.IOPT(8) = 0;
  s.opt.IOPT(10) = 0;
}

void CALCDRV(State& s, int32_t* network, int32_t* unit, int32_t* ISEV) {
  using namespace binding;
  HOSTIO& io = s.io;
  io.LHOST = true;
  io.HNET = *network;
  io.HUNIT = *unit;

  // The in-process automation platform needs no per-thread initialisation.
  // The network stays locked, with reference counting off, for the whole run.
  NetworkBracket bracket(io.HNET);
  int32_t dirStatus = automation::kErrFail;
  VUREDARI_mp_IHEATEXCHANGERNETWORK_GETAPPDIR(io.HNET, io.appDirField, &dirStatus);
  io.APPDIR = hostFolderText(io.appDirField, dirStatus);

  INIRES(s, network, unit);
  try {
    CALMAIN(s, *ISEV);
    // A finished run hands the host finite numbers only: checked before the
    // export writes anything, so no bad value is half handed over.
    RESCHK(s, unit, *ISEV);
  } catch (const std::bad_alloc&) {
    reportInternalFault(s, *ISEV, "OUT OF MEMORY");
  } catch (const std::exception& e) {
    reportInternalFault(s, *ISEV, e.what());
  }
  EXPRES(s, network, unit, *ISEV);
  bracket.release();
}

void runCalculation(int32_t* network, int32_t* unit, int32_t* ISEV) {
  if (network == nullptr || unit == nullptr || ISEV == nullptr) return;
  try {
    auto state = std::make_unique<State>();
    CALCDRV(*state, network, unit, ISEV);
  } catch (...) {
    // Nothing may escape into the host's frame; the run counts as failed.
    *ISEV = kIsevFatal;
  }
}

}  // namespace dorvane
