// The closing sections of the input summary: tube and baffle data, the
// output units, notes on the arrangement (kettle internals, impact plate,
// U-tube channel, shell counts, centre-line nozzles) and the two arrangement
// warnings, which raise the run status but let the run go on.
#include <cstdint>
#include <string_view>

#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "report/input_summary.hpp"

namespace dorvane::input_summary {
namespace {

// Kettle internals are requested with an option value of 1; any other value
// means the item is absent.
constexpr int32_t kRequested = 1;

void writeMiscellaneousData(State& s) {
  static const fmt::Format kTubesIn(
      "(' TUBE DIAMETER...........: ',F5.3,' IN',10X,' NUMBER OF TUBES.........: ',I4)");
  static const fmt::Format kWallIn(
      "(' TUBE WALL THICKNESS.....: ',F5.3,' IN',1X,A5,4X,' NOZZLE COUPLING OD......: ',F5.3,' IN')");
  static const fmt::Format kTubesMm(
      "(' TUBE DIAMETER...........: ',F5.1,' MM',10X,' NUMBER OF TUBES.........: ',I4)");
  // The largest shells hold more tubes than the four-digit field: the field
  // then grows by the extra digits.
  static const fmt::Format kManyTubesIn(
      "(' TUBE DIAMETER...........: ',F5.3,' IN',10X,' NUMBER OF TUBES.........: ',A)");
  static const fmt::Format kManyTubesMm(
      "(' TUBE DIAMETER...........: ',F5.1,' MM',10X,' NUMBER OF TUBES.........: ',A)");
  // The coupling diameter is still inches in a metric run at this point.
  static const fmt::Format kWallMm(
      "(' TUBE WALL THICKNESS.....: ',F5.1,' MM',1X,A5,4X,' NOZZLE COUPLING OD......: ',F5.3,' IN')");
  // A coupling may be as wide as the shell bore: from 10 in on its field
  // grows by the extra digits, with the same three decimals.
  static const fmt::Format kWideCouplingIn(
      "(' TUBE WALL THICKNESS.....: ',F5.3,' IN',1X,A5,4X,' NOZZLE COUPLING OD......: ',F0.3,' IN')");
  static const fmt::Format kWideCouplingMm(
      "(' TUBE WALL THICKNESS.....: ',F5.1,' MM',1X,A5,4X,' NOZZLE COUPLING OD......: ',F0.3,' IN')");
  static const fmt::Format kBaffles("(' NUMBER OF BAFFLES.......: ',I4)");

  const INPCOM& in = s.inp;
  const bool inch = s.msv.UC == 0;
  const std::string_view wall = in.IWALL == 1 ? "(AVG)" : "(MIN)";

  writeSectionOpening(s.io, "MISCELLANEOUS DATA");
  const int32_t tubes = wholeNumber(in.TNUM);
  if (tubes > 9999) {
    writeReport(s.io, inch ? kManyTubesIn : kManyTubesMm, {in.DTUBE, fmt::valueText(tubes)});
  } else {
    writeReport(s.io, inch ? kTubesIn : kTubesMm, {in.DTUBE, tubes});
  }
  writeReport(s.io,
              inch ? fmt::fittingFormat(in.COD, kWallIn, kWideCouplingIn)
                   : fmt::fittingFormat(in.COD, kWallMm, kWideCouplingMm),
              {in.TWALL, wall, in.COD});
  // Single-segment shells (E, F, J) have their baffle count worked out by
  // the baffle check; the others report the deck's count.
  const Text1& shell = s.dflt.TSHELL;
  if (!(shell == "E" || shell == "F" || shell == "J")) {
    writeReport(s.io, kBaffles, {wholeNumber(in.BNUM)});
  }
}

void writeOutputOptions(State& s) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kInch("(1X,'OUTPUT OPTIONS -',' OUTPUT UNITS ARE IN IN-FT, LB, PSI, & DEG F  ')");
  static const fmt::Format kMetric("(1X,'OUTPUT OPTIONS -',' OUTPUT UNITS ARE IN MM, KG, KG/SQ CM, & DEG C')");

  // Only the two units codes the system knows name their units.
  const int32_t UC = s.msv.UC;
  if (UC != 0 && UC != 1) return;
  writeReport(s.io, kBlank);
  writeReport(s.io, kRule);
  writeReport(s.io, UC == 0 ? kInch : kMetric);
  writeReport(s.io, kBlank);
}

void writeKettleNotes(State& s) {
  static const fmt::Format kNoWeir("(' KETTLE DOES NOT HAVE A WEIR')");
  static const fmt::Format kWeirIn("(' KETTLE HAS A WEIR WITH PLATE-TANGENT LINE DISTANCE OF ',F6.2,'\"')");
  static const fmt::Format kWeirMm("(' KETTLE HAS A WEIR WITH PLATE-TANGENT LINE DISTANCE OF ',F6.1,' MM')");
  static const fmt::Format kDemister("(' KETTLE HAS A DEMISTING PAD')");
  static const fmt::Format kDryPipe("(' KETTLE HAS A DRYPIPE')");
  static const fmt::Format kNeither("(' KETTLE DOES NOT HAVE A DEMISTING PAD OR DRYPIPE')");

  const INPCOM& in = s.inp;
  if (s.msv.RBC > 0) {
    if (in.IWEIR == 0) {
      writeReport(s.io, kNoWeir);
    } else {
      writeReport(s.io, s.msv.UC == 0 ? kWeirIn : kWeirMm, {in.WEIRL});
    }
  }
  const bool demister = in.IDEMIS == kRequested;
  const bool dryPipe = in.IDRYP == kRequested;
  if (demister) writeReport(s.io, kDemister);
  if (dryPipe) writeReport(s.io, kDryPipe);
  if (!demister && !dryPipe) writeReport(s.io, kNeither);
}

void writeImpactPlateNote(State& s) {
  static const fmt::Format kWithout("(' SHELL INLET DOES NOT HAVE AN IMPACT PLATE')");
  static const fmt::Format kWith("(' SHELL INLET HAS AN IMPACT PLATE')");
  writeReport(s.io, s.msv.IMPACT == 0 ? kWithout : kWith);
}

// A U-tube channel: where the rear shell nozzle sits, the pass-partition
// orientation and the side to which the top channel nozzle is offset. With
// more than two passes and a tube nozzle pointing straight up, a horizontal
// partition or an unnamed side leaves the nozzle over a partition plate.
void writeUTubeNotes(State& s, int32_t& ISEV) {
  static const fmt::Format kOverBundle("(' REAR SHELL NOZZLE IS LOCATED OVER BUNDLE  ')");
  static const fmt::Format kBeyondBundle("(' REAR SHELL NOZZLE IS LOCATED BEYOND BUNDLE')");
  static const fmt::Format kPartition("(' U-TUBE PASS PARTITION IS ',A10)");
  static const fmt::Format kOffset("(' TOP CHANNEL NOZZLE IS OFFSET TO THE ',A5)");
  static const fmt::Format kNotOffset("(' TOP CHANNEL NOZZLE IS NOT OFFSET')");
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kWarning1(
      "(1X,'WARNING: THIS IS A MULTIPLE TUBE PASS EXCHANGER',' HOWEVER TOP CHANNEL NOZZLE')");
  static const fmt::Format kWarning2(
      "(1X,'-------  DOES NOT HAVE A SPECIFIED OFFSET FROM',' VERTICAL  (RIGHT OR LEFT)')");

  const DEFLTS& d = s.dflt;
  const INPCOM& in = s.inp;

  if (d.TSHELL == "E") {
    if (in.IRSNOZ == 0) writeReport(s.io, kOverBundle);
    if (in.IRSNOZ == 1) writeReport(s.io, kBeyondBundle);
  }

  const bool vertical = d.PPART == "V";
  // "VERTICAL" stands right-aligned in the 10-column field.
  writeReport(s.io, kPartition, {vertical ? std::string_view("VERTICAL") : std::string_view("HORIZONTAL")});

  const bool offsetLeft = vertical && d.TOPSID[0] == 'L';
  const bool offsetRight = vertical && d.TOPSID[0] == 'R';
  const bool tubeNozzleUp = in.NS(1, 2) == 0.0f || in.NS(2, 2) == 0.0f;
  if (offsetLeft) {
    writeReport(s.io, kOffset, {"LEFT "});
  } else if (offsetRight) {
    writeReport(s.io, kOffset, {"RIGHT"});
  } else if (tubeNozzleUp) {
    writeReport(s.io, kNotOffset);
  }

  if (in.NTP > 2 && tubeNozzleUp && !offsetLeft && !offsetRight) {
    writeReport(s.io, kRule);
    writeReport(s.io, kWarning1);
    writeReport(s.io, kWarning2);
    writeReport(s.io, kRule);
    raiseWarning(ISEV);
  }
}

// Shell counts. Stacked shells joined by a shell nozzle pointing down away
// from the left end pass the differential expansion of the stack through
// the intermediate nozzles.
void writeShellCounts(State& s, int32_t& ISEV) {
  static const fmt::Format kOneShell("(' TOTAL NUMBER OF SHELLS FOR THIS ANALYSIS IS ONE')");
  static const fmt::Format kShells("(' TOTAL NUMBER OF SHELLS..: ',I2)");
  static const fmt::Format kPerStack("(' SHELLS PER STACK........: ',I2)");
  static const fmt::Format kPerUnit("(' SHELLS PER UNIT.........: ',I2)");
  static const fmt::Format kUnits("(' TOTAL UNITS REQUIRED....: ',I2)");
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kWarning1(
      "(' WARNING: AN OVERSTRESS PROBLEM MAY OCCUR AT THE INTERMEDIATE',' NOZZLES DUE TO')");
  static const fmt::Format kWarning2(
      "(' -------  STACKING ARRANGEMENT - PLEASE CHECK DIFFERENTIAL',' THERMAL EXPANSION')");

  const INPCOM& in = s.inp;
  if (in.NSHEL == 1) {
    writeReport(s.io, kOneShell);
  } else {
    writeReport(s.io, kShells, {in.NSHEL});
  }
  if (in.NSHEL > 1 || in.NUNIT > 1 || in.NSTAK > 1 || in.NSUNIT > 1) {
    writeReport(s.io, kPerStack, {in.NSTAK});
    writeReport(s.io, kPerUnit, {in.NSUNIT});
    writeReport(s.io, kUnits, {in.NUNIT});
  }

  const auto downAwayFromLeft = [&](int k) { return in.NS(k, 2) == 180.0f && !(in.ND1(k, 5) == "L"); };
  if (in.NSTAK > 1 && (downAwayFromLeft(3) || downAwayFromLeft(4))) {
    writeReport(s.io, kRule);
    writeReport(s.io, kWarning1);
    writeReport(s.io, kWarning2);
    raiseWarning(ISEV);
  }
}

// A vertical unit's tube-side end codes: "N" puts that channel nozzle on the
// unit's axis.
void writeCentreLineNotes(State& s) {
  static const fmt::Format kBoth("(' BOTH CHANNEL INLET & OUTLET ARE LOCATED ON CENTER LINE')");
  static const fmt::Format kTop("(' TOP CHANNEL NOZZLE IS LOCATED ON CENTER LINE')");
  static const fmt::Format kBottom("(' BOTTOM CHANNEL NOZZLE IS LOCATED ON CENTER LINE')");

  const DEFLTS& d = s.dflt;
  const bool top = d.LEFT == "N";
  const bool bottom = d.RIGHT == "N";
  if (top && bottom) {
    writeReport(s.io, kBoth);
  } else if (top) {
    writeReport(s.io, kTop);
  } else if (bottom) {
    writeReport(s.io, kBottom);
  }
}

}  // namespace

void writeNotes(State& s, int32_t& ISEV) {
  static const fmt::Format kDebug("(' ***** ROUTINE PUTOUT - ISEV: ',I1,' *****')");

  writeMiscellaneousData(s);
  writeOutputOptions(s);
  if (s.dflt.TSHELL == "K") writeKettleNotes(s);
  writeImpactPlateNote(s);
  if (s.dflt.TREAR == "U") writeUTubeNotes(s, ISEV);
  writeShellCounts(s, ISEV);
  if (s.msv.VERT) writeCentreLineNotes(s);
  if (s.msv.LDEBUG) writeReport(s.io, kDebug, {ISEV});
}

}  // namespace dorvane::input_summary
