// Nominal diameters for the flange database, the minimum diameters it
// serves, and the design conditions in psi and deg F.

#include <cmath>
#include <cstdint>

#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"
#include "input/girth_flanges.hpp"

namespace dorvane {
namespace {

// A diameter in whole inches: x + 0.5 held as a 4-byte real, then truncated
// toward zero. A value beyond the 32-bit range (a deck typo) is held at the
// range's end instead of overflowing the conversion.
int32_t nominalInches(float inches) {
  const float x = inches + 0.5f;
  if (std::isnan(x)) return 0;
  if (x >= 2147483648.0f) return INT32_MAX;  // 2**31
  if (x < -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(x);
}

int32_t nominalOf(float diameter, int32_t UC) {
  return nominalInches(UC == 1 ? diameter / 25.4f : diameter);
}

void belowMinimumBlock(HOSTIO& io, Msg number, const Text<8>& name, float diameter, const Text<2>& unit) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,'ERROR: FATAL ERROR DURING INPUT (ROUTINE CHKIDM) - ',A8,' ID')");
  static const fmt::Format kLine3("(1X,' -----  SPECIFIED AS',G10.4,A2,' IS LESS THAN ALLOWABLE MINIMUM')");
  static const fmt::Format kLine4("(1X,'        ***** EXECUTION TERMINATED *****')");
  static const fmt::Format kMessage(
      "('Dorvane error: ',A8,' inside diameter specified as ',G10.4,1X,A2,1X,"
      "'which is less than the allowable minimum.')");
  writeReport(io, kRule);
  writeReport(io, kLine2, {name});
  writeReport(io, kLine3, {diameter, unit});
  writeReport(io, kLine4);
  postMessage(io, number, kSeverityError, kMessage, {name, diameter, unit});
}

void kettleTooSmallBlock(HOSTIO& io, float kettle, float shell) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,' ERROR: FATAL ERROR DURING INPUT (ROUTINE CHKIDM) - KETTLE ID')");
  static const fmt::Format kLine3("(1X,' -----  SPECIFIED AS',G10.4,'IS LESS THEN CHANNEL ID OF',G10.4)");
  static const fmt::Format kLine4("(1X,'        ***** EXECUTION TERMINATED *****')");
  static const fmt::Format kMessage(
      "('Dorvane error: Kettle inside diameter specified as ',G10.4,"
      "' which is less than channel inside diameter of ',G10.4)");
  writeReport(io, kRule);
  writeReport(io, kLine2);
  writeReport(io, kLine3, {kettle, shell});
  writeReport(io, kLine4);
  postMessage(io, Msg::KettleDiameterTooSmall, kSeverityError, kMessage, {kettle, shell});
}

// Diameters that come out too small in a metric run are most often inch
// values left in a deck from before the units code existed.
void oldMetricInputHint(HOSTIO& io) {
  static const fmt::Format kEmpty("(1X)");
  static const fmt::Format kLine2("(1X,'POSSIBLE CAUSE OF THE ABOVE ERROR(S) MIGHT BE AN OLD METRIC')");
  static const fmt::Format kLine3("(1X,'INPUT FILE WHICH IS ATTEMPTED WITH THIS VERSION OF PROGRAM.')");
  static const fmt::Format kLine4("(1X,'IF THIS IS THE CASE THEN THE SOLUTION IS TO LOAD THIS INPUT')");
  static const fmt::Format kLine5("(1X,'FILE INTO THE CURRENT VERSION PRE-PROCESSOR AND SAVING IT')");
  static const fmt::Format kLine6("(1X,'WITHOUT MAKING ANY CHANGES ... THIS ACTION SHOULD RESET ALL')");
  static const fmt::Format kLine7("(1X,'INPUT DATA TO BE CONSISTENT WITH CURRENT EXECUTION MODULE')");
  writeReport(io, kEmpty);
  writeReport(io, kLine2);
  writeReport(io, kLine3);
  writeReport(io, kLine4);
  writeReport(io, kLine5);
  writeReport(io, kLine6);
  writeReport(io, kLine7);
}

}  // namespace

void CHKIDM(HOSTIO& io, INPCOM& in, int32_t UC, const Text1& TSHELL, const Text1& TREAR, int32_t& NOMID,
            int32_t& NOMSB, int32_t& ISEV) {
  const bool metric = UC == 1;
  const Text<2> unit = metric ? "mm" : "in";

  NOMID = nominalOf(in.DSHELL, UC);
  const int32_t KNOM = nominalOf(in.DINS(5), UC);

  // An S-type bonnet is 4 in larger than the shell it closes.
  const bool bonnet = TREAR == "S";
  if (bonnet) {
    if (metric) {
      in.DREAR = in.DSHELL + 101.6f;
      RND(in.DREAR, 1.0f);
    } else {
      in.DREAR = in.DSHELL + 4.0f;
    }
    NOMSB = nominalOf(in.DREAR, UC);
  }

  const bool shellTooSmall = NOMID < MINNOM;
  const bool bonnetTooSmall = bonnet && NOMSB < MINNOM + 4;
  const bool kettleTooSmall = TSHELL == "K" && KNOM <= NOMID;
  if (shellTooSmall || bonnetTooSmall || kettleTooSmall) {
    if (shellTooSmall) {
      belowMinimumBlock(io, Msg::InsideDiameterBelowMinimum, "NOMINAL ", in.DSHELL, unit);
    }
    if (bonnetTooSmall) {
      belowMinimumBlock(io, Msg::BonnetDiameterBelowMinimum, "S-BONNET", in.DREAR, unit);
    }
    if (kettleTooSmall) kettleTooSmallBlock(io, in.DINS(5), in.DSHELL);
    if (metric) oldMetricInputHint(io);
    raiseFatal(ISEV);
    return;
  }

  // Every later calculation takes the design conditions in psi and deg F,
  // rounded to the nearest step on both sides of zero (RND would truncate
  // -20 C, -4 F, to -3 F, and a vacuum design would come out 0.01 psi short).
  if (metric) {
    in.PDC = nearestStep(in.PDC * 14.2233f, 0.01f);
    in.PDS = nearestStep(in.PDS * 14.2233f, 0.01f);
    in.SDT = nearestStep(in.SDT * 1.8f + 32.0f, 1.0f);
    in.TDC = nearestStep(in.TDC * 1.8f + 32.0f, 1.0f);
  }
}

}  // namespace dorvane
