// The dimension summary, the last block of the report: the overall
// dimensions of the drawing, the removal distances and the outside
// diameters, followed by the support, projection and weight sections.
// Every value it reports is also copied into the result block for the host.
#include "report/dimension_summary.hpp"

#include "host/file_io.hpp"
#include "host/rounding.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

// The rounding steps of the summary, in the run's units.
struct RoundingSteps {
  float STEPD;  // nearest-value rounding of diameters and centre distances
  float STEPL;  // upward rounding of the channel nozzle distance
};

// An inch run rounds diameters to a thousandth and the channel nozzle
// distance to a sixteenth; a metric run to a whole millimetre and to a
// sixteenth of an inch in millimetres.
RoundingSteps roundingSteps(int32_t UC) {
  if (UC == 1) return {1.0f, 1.5875f};
  return {0.001f, 0.0625f};
}

// Copies of the dimensions made before the first line: each array element
// only when it was produced (greater than zero), the projections whatever
// they hold.
void copyDimensionsToResults(State& s) {
  auto& RES = s.res.RES;
  const INPCOM& in = s.inp;
  const CALCOM& cal = s.cal;
  const PRJCOM& prj = s.prj;
  for (int i = 1; i <= 8; ++i) {
    if (in.DINS(i) > 0.0f) RES(20 + i) = in.DINS(i);
  }
  for (int i = 1; i <= 6; ++i) {
    if (cal.DIM(i) > 0.0f) RES(28 + i) = cal.DIM(i);
  }
  for (int i = 1; i <= 15; ++i) {
    if (cal.SUPP(i) > 0.0f) RES(185 + i) = cal.SUPP(i);
  }
  for (int i = 1; i <= 3; ++i) {
    if (cal.XLE(i) > 0.0f) RES(252 + i) = cal.XLE(i);
  }
  RES(249) = prj.CPROJ;
  RES(250) = prj.CPROJ2;
  if (s.dflt.TSHELL == "K") {
    RES(251) = prj.SPROJ;
    RES(252) = prj.CNN2;
  }
}

// "NOZZLE DIMENSIONS ON ELEVATION VIEW": the dimensions of the drawing that
// are present, numbered without gaps, the overall length, the channel nozzle
// distance and the removal distances of a removable bundle.
void writeNozzleDimensions(State& s, RunValues& rv, const DimensionUnit& DIMUNT, const RoundingSteps& steps) {
  static const fmt::Format kHeader("(1X,'DIMENSION ',10X,'  VALUE   ')");
  static const fmt::Format kUnderline("(1X,'--------- ',10X,'-----------')");
  static const fmt::Format kNumbered("(1X,3X,'(',I1,')',4X,10X,A21)");
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kOverall("(' OVERALL LENGTH OF EXCHANGER (OAL).......:  ',A21)");
  static const fmt::Format kChannelNozzle("(' CL CHANNEL NOZZLE TO TUBESHEET FACE.....:  ',A21)");
  static const fmt::Format kBundle("(' DISTANCE NEEDED TO REMOVE BUNDLE........:  ',A21)");
  static const fmt::Format kRear("(' DISTANCE NEEDED TO REMOVE REAR..........:  ',A21)");

  HOSTIO& io = s.io;
  auto& RES = s.res.RES;
  const CALCOM& cal = s.cal;
  const MAINSV& m = s.msv;
  const DEFLTS& d = s.dflt;
  const int32_t style = m.UC;
  auto field = [&](float X) { return valueField<21>(dimensionText(X, style), DIMUNT); };

  writeSectionHeading(io, "NOZZLE DIMENSIONS ON ELEVATION VIEW (FROM LEFT TO RIGHT)");
  writeReport(io, kHeader);
  writeReport(io, kUnderline);

  int32_t N = 0;
  for (int i = 1; i <= 5; ++i) {
    if (cal.DIM(i) > 0.0f) {
      RES(28 + i) = cal.DIM(i);
      ++N;
      writeReport(io, kNumbered, {N, field(cal.DIM(i))});
    }
  }
  if (cal.CALCL > 0.0f) {
    RES(35) = cal.CALCL;
    ++N;
    writeReport(io, kNumbered, {N, field(cal.CALCL)});
  }

  RES(34) = cal.DIM(6);
  writeReport(io, kBlank);
  writeReport(io, kOverall, {field(cal.DIM(6))});

  // The host receives the distance as computed; the report shows it rounded
  // up to the next sixteenth of an inch (in a metric run that figure in
  // millimetres, then up to the next whole millimetre).
  RES(16) = rv.XCH;
  RNDU(rv.XCH, steps.STEPL);
  if (m.UC == 1) RNDU(rv.XCH, steps.STEPD);
  writeReport(io, kChannelNozzle, {field(rv.XCH)});

  const bool removableBundle = d.TREAR == "S" || d.TREAR == "T" || d.TREAR == "U";
  if (removableBundle) {
    RES(9) = m.BUNDL;
    writeReport(io, kBundle, {field(m.BUNDL)});
  }
  // The rear cover-removal distance belongs to a floating head (S or T)
  // in any shell but a kettle.
  if (!(d.TSHELL == "K") && (d.TREAR == "S" || d.TREAR == "T")) {
    RES(18) = m.CVR2;
    writeReport(io, kRear, {field(m.CVR2)});
  }
}

// "EXCHANGER DIAMETERS ON ELEVATION VIEW": outside diameters of the front
// flange, channel and shell (or shell and bonnet), the kettle's centre-line
// offset and the rear floating-head flange, as decimal numbers in both
// unit systems.
void writeDiameters(State& s, DimensionUnit& DIMUNT, const RoundingSteps& steps) {
  static const fmt::Format kFlange("(' OUTSIDE DIAMETER ',A9,'..............:  ',A21)");
  static const fmt::Format kPart("(' OUTSIDE DIAMETER ',A7,'................:  ',A21)");
  static const fmt::Format kCenterline("(' CHANNEL/SHELL CENTERLINE DISTANCE.......:  ',A21)");

  HOSTIO& io = s.io;
  auto& RES = s.res.RES;
  INPCOM& in = s.inp;
  const CALCOM& cal = s.cal;
  const DEFLTS& d = s.dflt;
  const bool inchRun = s.msv.UC != 1;
  auto field = [&](float X) { return valueField<21>(dimensionText(X, kDecimalStyle), DIMUNT); };

  writeSectionHeading(io, "EXCHANGER DIAMETERS ON ELEVATION VIEW");
  // Diameters are decimal inches, marked as such right after the number.
  if (inchRun) DIMUNT[0] = '"';

  // A bonnet front head (B) has no cover flange: the first flange is the one
  // at the tubesheet.
  RES(253) = cal.XLE(1);
  writeReport(io, kFlange, {Text<9>(d.TFRONT == "B" ? "FLANGE #2" : "FLANGE #1"), field(cal.XLE(1))});

  if (d.TSHELL == "K") {
    RES(254) = cal.XLE(2);
    writeReport(io, kPart, {Text<7>("CHANNEL"), field(cal.XLE(2))});
    RES(255) = cal.XLE(3);
    writeReport(io, kPart, {Text<7>("SHELL.."), field(cal.XLE(3))});
    // The kettle shell is eccentric to the channel: the offset of the two
    // centre lines is half the difference between the kettle's inside
    // diameter and the channel's bore inside its cladding.
    float centerline = (in.DINS(5) - (in.DINS(1) - 2.0f * in.CLADC)) * 0.5f;
    RND(centerline, steps.STEPD);
    writeReport(io, kCenterline, {field(centerline)});
  } else {
    RES(254) = cal.XLE(2);
    writeReport(io, kPart, {Text<7>("SHELL.."), field(cal.XLE(2))});
    if (d.TREAR == "S") {
      RES(255) = cal.XLE(3);
      writeReport(io, kPart, {Text<7>("BONNET."), field(cal.XLE(3))});
      RES(27) = in.DINS(7);
      RND(in.DINS(7), steps.STEPD);
      writeReport(io, kFlange, {Text<9>("FLANGE #5"), field(in.DINS(7))});
    }
  }

  if (inchRun) DIMUNT[0] = ' ';
}

}  // namespace

DimensionText dimensionText(float X, int32_t IFMT) {
  DimensionText t;
  DIMXXX(t.DIMTXT, kDimensionCells, X, IFMT, t.L, t.IPOS, kDimensionTextEnd);
  return t;
}

void writeSectionHeading(HOSTIO& io, std::string_view title) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kTitle("(1X,A)");
  writeReport(io, kBlank);
  writeReport(io, kRule);
  writeReport(io, kTitle, {title});
  writeReport(io, kBlank);
}

void DIMOUT(State& s, RunValues& rv) {
  PAGE(s);

  const RoundingSteps steps = roundingSteps(s.msv.UC);
  DimensionUnit DIMUNT = lengthUnitSuffix(s.msv.UC);

  copyDimensionsToResults(s);
  writeNozzleDimensions(s, rv, DIMUNT, steps);
  writeDiameters(s, DIMUNT, steps);
  writeSupportSection(s, rv);
  writeProjectionAndWeightSections(s, rv);
}

}  // namespace dorvane
