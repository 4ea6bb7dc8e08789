// Completion of the input after the cards and their defaults: the cells that
// follow from the cards, the checks of the allowable stresses and design
// pressures, the nominal diameters, and the girth flanges from the
// pressure-class database.

#include <cstdint>

#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "input/girth_flanges.hpp"
#include "input/input.hpp"

namespace dorvane {
namespace {

// Cone angle of the kettle's transition from the channel end to the
// enlarged shell: 30 degrees.
constexpr float kKettleConeAngle = 0.5236f;

// Card-given mark of card `card` (201..250).
bool cardRead(const MAINSV& m, int card) { return m.CARDIN(card - 200); }

void weirWithoutDataBlock(HOSTIO& io) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,'WARNING: WEIR PLATE WAS SPECIFIED HOWEVER DATA PERTAINING TO')");
  static const fmt::Format kLine3("(1X,'-------  WEIR PLATE DISTANCE AND S3 NOZZLE WAS NOT ENTERED')");
  static const fmt::Format kLine4("(1X,'         ON CARD 226 - ASSUMING SIZE INFORMATION FOR SHELL')");
  static const fmt::Format kLine5("(1X,'         S3 OUTLET NOZZLE IS SAME AS FOR INLET (S1) NOZZLE.')");
  static const fmt::Format kLine6("(1X,'         (ROUTINE PUTIN)')");
  static const fmt::Format kMessage(
      "('Dorvane warning: Weir plate was specified but data',1X,"
      "'pertaining to weir plate distance and S3 nozzle was not',1X,"
      "'entered on car 226.  Assuming size information for shell',1X,"
      "'S3 outlet nozzle is same as for inlet (S1) nozzle.')");
  writeReport(io, kRule);
  writeReport(io, kLine2);
  writeReport(io, kLine3);
  writeReport(io, kLine4);
  writeReport(io, kLine5);
  writeReport(io, kLine6);
  postMessage(io, Msg::WeirWithoutS3Card, kSeverityWarning, kMessage);
}

void s3FlangeWithoutS3Block(HOSTIO& io) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,'WARNING: EXISTANCE OF THIRD S3 NOZZLE NOT REQUESTED HOWEVER')");
  static const fmt::Format kLine3("(1X,' ------  DATA PERTAINING TO THE NOZZLE WAS SPECIFIED ON')");
  static const fmt::Format kLine4("(1X,'         CARD 227 - CARD IGNORED (ROUTINE PUTIN)')");
  static const fmt::Format kMessage(
      "('Dorvane warning: Existance of third S3 nozzle not',1X,"
      "'requested however data pertaining to the nozzle was',1X,"
      "'specified on card 227.  The input is ignored.')");
  writeReport(io, kRule);
  writeReport(io, kLine2);
  writeReport(io, kLine3);
  writeReport(io, kLine4);
  postMessage(io, Msg::S3FlangeWithoutS3, kSeverityWarning, kMessage);
}

// An allowable stress that is missing or not positive: the message text is
// also the report line.
void stressMissingBlock(HOSTIO& io, Msg number, const fmt::Format& text) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kTerminated("(1X,'       ********** EXECUTION TERMINATED **********')");
  writeReport(io, kRule);
  writeReport(io, text);
  writeReport(io, kTerminated);
  postMessage(io, number, kSeverityError, text);
}

void rearInletRefusedBlock(HOSTIO& io) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,'WARNING: INLET CHANNEL NOZZLE LOCATION REQUESTED FOR REAR')");
  static const fmt::Format kLine3("(1X,'-------  CHANNEL ON CARD 228 - THIS IS ONLY SUPPORTED ON')");
  static const fmt::Format kLine4("(1X,'         FIXED TUBE SHEET UNITS WITH ONE TUBE PASS')");
  static const fmt::Format kLine5("(1X,'         REQUEST IGNORED (ROUTINE PUTIN)')");
  static const fmt::Format kMessage(
      "('Dorvane warning: Inlet channel nozzle location',1X,"
      "'requested for rear channel on card 228.  This is only',1X,"
      "'supported on fixed tube sheet units with one tube',1X,"
      "'pass.  Request ignored.')");
  writeReport(io, kRule);
  writeReport(io, kLine2);
  writeReport(io, kLine3);
  writeReport(io, kLine4);
  writeReport(io, kLine5);
  postMessage(io, Msg::RearInletNotAllowed, kSeverityWarning, kMessage);
}

void pressureAboveClassesBlock(HOSTIO& io, float PDC, float PDS) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,'ERROR: CHANNEL DESIGN PRESSURE IS ',G10.4)");
  static const fmt::Format kLine3("(1X,'-----  SHELL   DESIGN PRESSURE IS ',G10.4)");
  static const fmt::Format kLine4("(1X,'       MAX  ALLOWABLE  IS 625 psi (ROUTINE PUTIN)')");
  static const fmt::Format kLine5("(1X,'       ********** EXECUTION TERMINATED **********')");
  static const fmt::Format kMessage(
      "('Dorvane error: Channel design pressure is ',F6.1,1X,"
      "'and shell design pressure is ',F6.1,1X,'Maximum allowed',1X,'is 625 psi.')");
  writeReport(io, kRule);
  writeReport(io, kLine2, {PDC});
  writeReport(io, kLine3, {PDS});
  writeReport(io, kLine4);
  writeReport(io, kLine5);
  postMessage(io, Msg::PressureAboveFlangeClasses, kSeverityError, kMessage, {PDC, PDS});
}

void frontHeadNotSupportedBlock(HOSTIO& io, const DEFLTS& d) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,'ERROR: UNRECOGNIZED TEMA TYPE (',3A1,') IN ROUTINE PUTIN')");
  static const fmt::Format kLine3("(1X,'-----  THIS TEMA TYPE IS NOT SUPPORTED BY THE PROGRAM')");
  static const fmt::Format kLine4("(1X,'        ********** EXECUTION TERMINATED **********')");
  static const fmt::Format kMessage(
      "('Dorvane error: Unsupported TEMA type (',3A1,1X,').  This type is not supported in the Dorvane.')");
  writeReport(io, kRule);
  writeReport(io, kLine2, {d.TFRONT, d.TSHELL, d.TREAR});
  writeReport(io, kLine3);
  writeReport(io, kLine4);
  postMessage(io, Msg::FrontHeadNotSupported, kSeverityError, kMessage, {d.TFRONT, d.TSHELL, d.TREAR});
}

// Row 5 of the nozzle tables of a kettle: the third shell nozzle "S3" (the
// liquid outlet over the weir) exists when card 226 describes it, or when a
// weir is asked for without it.
void kettleThirdNozzle(HOSTIO& io, const MAINSV& m, INPCOM& in, int32_t& ISEV) {
  in.NS(5, 1) = 0.0f;
  const bool card226 = cardRead(m, 226);
  const bool card227 = cardRead(m, 227);
  if (card226 && (in.IWEIR == 0 || in.IWEIR == 1)) in.NS(5, 1) = 1.0f;
  if (!card226 && in.IWEIR == 1) {
    weirWithoutDataBlock(io);
    raiseWarning(ISEV);
    in.NS(5, 1) = 1.0f;
    in.NS(5, 2) = 180.0f;
    in.NS(5, 3) = in.NS(3, 3);  // the outlet takes the shell inlet's size
  }
  if (!card227 && in.NS(5, 1) == 1.0f) {
    // The standard flange of its size and rating is found later.
    in.NS(5, 4) = 0.0f;
    in.NS(5, 5) = 0.0f;
  }
  if (card227 && in.NS(5, 1) == 0.0f) {
    s3FlangeWithoutS3Block(io);
    raiseWarning(ISEV);
    in.NS(5, 4) = 0.0f;
    in.NS(5, 5) = 0.0f;
  }
}

// The first allowable stress that is not positive stops the run. False then.
bool allowableStressesGiven(HOSTIO& io, const RunValues& rv, int32_t& ISEV) {
  static const fmt::Format kTubesheet(
      "('Dorvane error: The tubesheet allowable stress is a',1X,"
      "'required entry and it must be greater than zero.')");
  static const fmt::Format kChannelPipe(
      "('Dorvane error: The channel allowable stress (pipe)',1X,"
      "'is a required entry and it must be greater than zero.')");
  static const fmt::Format kChannelPlate(
      "('Dorvane error: The channel allowable stress (plate)',1X,"
      "'is a required entry and it must be greater than zero.')");
  static const fmt::Format kShellPipe(
      "('Dorvane error: The shell allowable stress (pipe)',1X,"
      "'is a required entry and it must be greater than zero.')");
  static const fmt::Format kShellPlate(
      "('Dorvane error: The shell allowable stress (plate)',1X,"
      "'is a required entry and it must be greater than zero.')");
  struct Check {
    float value;
    Msg number;
    const fmt::Format& text;
  };
  const Check checks[] = {
      {rv.SATUB, Msg::TubesheetStressMissing, kTubesheet},
      {rv.SAPC, Msg::ChannelPipeStressMissing, kChannelPipe},
      {rv.SAPLC, Msg::ChannelPlateStressMissing, kChannelPlate},
      {rv.SAPS, Msg::ShellPipeStressMissing, kShellPipe},
      {rv.SAPLS, Msg::ShellPlateStressMissing, kShellPlate},
  };
  for (const Check& c : checks) {
    if (!(c.value > 0.0f)) {
      stressMissingBlock(io, c.number, c.text);
      raiseFatal(ISEV);
      return false;
    }
  }
  return true;
}

}  // namespace

void completeInput(State& s, RunValues& rv, int32_t& ISEV) {
  HOSTIO& io = s.io;
  const DEFLTS& d = s.dflt;
  MAINSV& m = s.msv;
  INPCOM& in = s.inp;

  // Row 5 is the vent by default, with the shell outlet's rating and facing.
  in.ND1(5, 1) = "V1";
  in.ND1(5, 2) = in.ND1(4, 2);
  in.ND1(5, 3) = in.ND1(4, 3);

  if (d.TSHELL == "K") {
    in.THETA = kKettleConeAngle;
    kettleThirdNozzle(io, m, in, ISEV);
  }

  // A bundle is removable with a floating head or U-tubes.
  m.RBC = (d.TREAR == "S" || d.TREAR == "T" || d.TREAR == "U") ? 1 : 0;

  // One tube pass through a floating head: the tubes leave through the
  // floating head, whose nozzle takes the first rear arrangement.
  m.ONEPFH = in.NTP == 1 && (d.TREAR == "S" || d.TREAR == "T");
  if (m.ONEPFH) m.IREAR = 1;
  // A U-tube bundle always has an even number of passes.
  if (m.RBC == 1 && in.NTP == 1 && !m.ONEPFH) in.NTP = 2;

  if (!allowableStressesGiven(io, rv, ISEV)) return;

  // The tube inlet may sit on the rear channel only where the tubes run
  // straight through to it: one pass in fixed tubesheets or a floating head.
  in.ND1(1, 5) = "L";
  if (m.IRINLT > 0) {
    in.ND1(1, 5) = "R";
    if ((m.RBC == 1 || in.NTP > 1) && !m.ONEPFH) {
      rearInletRefusedBlock(io);
      raiseWarning(ISEV);
      in.ND1(1, 5) = "L";
    }
  }

  int32_t NOMID = 0;
  int32_t NOMSB = 0;
  CHKIDM(io, in, m.UC, d.TSHELL, d.TREAR, NOMID, NOMSB, ISEV);
  if (ISEV >= kIsevFatal) return;

  int32_t ICLSCH = 0;
  int32_t ICLSSH = 0;
  FlangeFileName FILCH;
  FlangeFileName FILSH;
  SETPR(ICLSCH, in.PDC, FILCH);
  SETPR(ICLSSH, in.PDS, FILSH);
  if (ICLSCH == 0 || ICLSSH == 0) {
    pressureAboveClassesBlock(io, in.PDC, in.PDS);
    raiseFatal(ISEV);
    return;
  }

  if (d.TFRONT == "A" || d.TFRONT == "B") {
    PUTAB(io, d.TFRONT, d.TSHELL, d.TREAR, in, m.KFLNG, ICLSCH, ICLSSH, ISEV);
  } else if (d.TFRONT == "C") {
    PUTC(io, d.TFRONT, d.TSHELL, d.TREAR, in, m.KFLNG, ICLSCH, ICLSSH, ISEV);
  } else if (d.TFRONT == "N") {
    PUTN(io, d.TFRONT, d.TREAR, in, m.KFLNG, ICLSCH, ISEV);
  } else {
    frontHeadNotSupportedBlock(io, d);
    raiseFatal(ISEV);
    return;
  }

  // Also after an unsupported rear head: the channel file is read, nothing
  // copied.
  PICKFL(io, m.KFLNG, d.TREAR, NOMID, NOMSB, in, m.RBC, ICLSCH, ICLSSH, FILCH, FILSH, ISEV);
}

}  // namespace dorvane
