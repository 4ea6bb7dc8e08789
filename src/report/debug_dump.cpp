// The debug dump of the main sequence, written after the shell, channel and
// baffle steps: the main lengths, the length, thickness, position and
// segment chains, the main nozzle sizes, the girth-flange table, the tube
// passes and a single-pass floating head's outlet pipe. Each length is shown
// in the run's units and, beside it, in the other unit system.
#include <cstdint>
#include <string_view>

#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

// Counts of the dumped tables: the first seven lengths and thicknesses, the
// whole position and segment chains, the four main nozzle positions and the
// seven girth flanges.
constexpr int kLengths = 7;
constexpr int kChain = 20;
constexpr int kNozzles = 4;
constexpr int kFlanges = 7;

constexpr std::string_view kBritish = "BRITISH";
constexpr std::string_view kMetric = "METRIC ";

}  // namespace

void DEBUG1(State& s, const RunValues& rv, int32_t ISEV) {
  static const fmt::Format kTopRule("('1',79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM MAIN')");
  static const fmt::Format kRule("(1X,79'*')");
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kF2F("(1X,' F2F=',G10.4,' (',G10.4,')')");
  static const fmt::Format kETL("(1X,' ETL=',G10.4,' (',G10.4,')')");
  static const fmt::Format kBETL("(1X,'BETL=',G10.4,' (',G10.4,')')");
  static const fmt::Format kSPAN("(1X,'SPAN=',G10.4,' (',G10.4,')',10X,'OUTPUT UNITS: ',A7)");
  static const fmt::Format kUnits("(2X,7X,2X,A7,3X,2X,A7,20X,7X,2X,A7,3X,2X,A7)");
  static const fmt::Format kUnderline("(2X,7X,9'-',3X,9'-',20X,7X,9'-',3X,9'-')");
  static const fmt::Format kLengthThickness(
      "(2X,'L(',I2,')= ',F9.4,3X,F9.4,20X,'T(',I2,')= ',F9.4,3X,F9.4)");
  static const fmt::Format kPositionSegment(
      "(2X,'C(',I2,')= ',F9.4,3X,F9.4,20X,'D(',I2,')= ',F9.4,3X,F9.4)");
  static const fmt::Format kNozzleHeading("(1X,'NOZZLE: SIZE(ID) ND(',I1,')','      FLANGE(OD) FD(',I1,')')");
  static const fmt::Format kNozzle("(1X,8X,'ND(',I1,')=',F7.3,7X,'FD(',I1,')=',F7.3)");
  static const fmt::Format kFlangeCaption("(1X,'FLNG(7,2): ',9X,A7,25X,A7)");
  static const fmt::Format kFlangeHeading(
      "(1X,'FLANGE',5X,' THICKNESS',1X,'    LENGTH',6X,5X,' THICKNESS',1X,'    LENGTH')");
  static const fmt::Format kFlangeUnderline(
      "(1X,'------',5X,'----------',1X,'----------',6X,5X,'----------',1X,'----------')");
  static const fmt::Format kFlange("(1X,I5,5X,2(1X,F10.4),10X,2(1X,F10.4))");
  static const fmt::Format kPasses("(1X,'NTP =',I3)");
  static const fmt::Format kOutletPipe("(1X,'PIPEP =',F10.4)");
  static const fmt::Format kStatus("(' ***** ROUTINE DEBUG1 - ISEV: ',I1,' *****')");

  const INPCOM& in = s.inp;
  const CALCOM& cal = s.cal;
  const MAINSV& m = s.msv;
  HOSTIO& io = s.io;

  // The second column converts inches to millimetres in an inch run and
  // millimetres to inches otherwise.
  const bool inch = m.UC == 0;
  const float f = inch ? 25.4f : 0.03937008f;
  const std::string_view own = inch ? kBritish : kMetric;
  const std::string_view other = inch ? kMetric : kBritish;

  writeReport(io, kTopRule);
  writeReport(io, kTitle);
  writeReport(io, kRule);
  writeReport(io, kF2F, {rv.F2F, rv.F2F * f});
  writeReport(io, kETL, {rv.ETL, rv.ETL * f});
  writeReport(io, kBETL, {rv.BETL, rv.BETL * f});
  writeReport(io, kSPAN, {m.SPAN, m.SPAN * f, own});
  writeReport(io, kUnits, {own, other, own, other});
  writeReport(io, kUnderline);
  // The thickness column shows TRPT under the label T.
  for (int i = 1; i <= kLengths; ++i) {
    writeReport(io, kLengthThickness, {i, cal.L(i), cal.L(i) * f, i, in.TRPT(i), in.TRPT(i) * f});
  }
  writeReport(io, kBlank);
  for (int i = 1; i <= kChain; ++i) {
    writeReport(io, kPositionSegment, {i, cal.C(i), cal.C(i) * f, i, cal.D(i), cal.D(i) * f});
  }
  writeReport(io, kBlank);

  // Nozzle sizes and flange diameters in the run's units only.
  writeReport(io, kNozzleHeading, {kNozzles, kNozzles});
  for (int i = 1; i <= kNozzles; ++i) writeReport(io, kNozzle, {i, in.ND(i), i, in.FD(i)});

  // Only the two known units codes name the columns of the flange table.
  if (m.UC == 0 || m.UC == 1) {
    writeReport(io, kBlank);
    writeReport(io, kFlangeCaption, {own, other});
    writeReport(io, kFlangeHeading);
    writeReport(io, kFlangeUnderline);
  }
  for (int j = 1; j <= kFlanges; ++j) {
    writeReport(io, kFlange, {j, in.FLNG(j, 1), in.FLNG(j, 2), in.FLNG(j, 1) * f, in.FLNG(j, 2) * f});
  }
  writeReport(io, kBlank);
  writeReport(io, kPasses, {in.NTP});
  if (m.ONEPFH) {
    writeReport(io, kBlank);
    writeReport(io, kOutletPipe, {s.dflt.PIPEP});
  }
  writeReport(io, kStatus, {ISEV});
  writeReport(io, kBlank);
  writeReport(io, kRule);
}

}  // namespace dorvane
