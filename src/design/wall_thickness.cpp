// Wall thickness of channel, shell and bonnet under internal pressure.
//
// A component up to the pipe limit whose inside diameter is a pipe size is
// made from pipe: the thickness comes from the pipe formula on the outside
// radius and is rounded to a schedule wall. Everything else is rolled plate:
// the inside-radius formula, at least the minimum rolled thickness for the
// diameter, rounded to a standard plate. A thick wall forces full
// radiography (joint efficiency 1.0) and, beyond a second limit, post-weld
// heat treatment. Vacuum is sized like an internal pressure of the same
// magnitude; no external-pressure (buckling) check is made.
//
// Once the walls are known, the main nozzles are checked against the
// outside diameter of the part they sit on (NOZFIT), and a run with vacuum
// on either side is warned that its walls were sized by magnitude (VACWRN).
#include "design/wall_thickness.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "input/girth_flanges.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr int32_t kMetric = 1;
constexpr float kMmPerInch = 25.4f;

// Schedule walls, inches; the row order is the search order, so on equal
// walls the earlier schedule is chosen. The 24 in schedule 80 wall is 1.218.
constexpr float kScheduleWalls[kSchedules][kScheduleDiameters] = {
    {0.277f, 0.307f, 0.33f, 0.375f, 0.375f, 0.438f, 0.5f, 0.5f, 0.562f},        // SCHE 30
    {0.322f, 0.365f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f, 0.375f},   // STANDARD
    {0.322f, 0.365f, 0.406f, 0.438f, 0.5f, 0.562f, 0.594f, 0.0f, 0.688f},       // SCHE 40
    {0.406f, 0.5f, 0.562f, 0.594f, 0.656f, 0.75f, 0.812f, 0.875f, 0.969f},      // SCHE 60
    {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},                     // EXTRA ST
    {0.5f, 0.594f, 0.688f, 0.75f, 0.844f, 0.938f, 1.031f, 1.125f, 1.218f},      // SCHE 80
    {0.594f, 0.719f, 0.844f, 0.938f, 1.031f, 1.156f, 1.281f, 1.375f, 1.531f},   // SCHE 100
    {0.719f, 0.844f, 1.0f, 1.094f, 1.219f, 1.375f, 1.5f, 1.625f, 1.812f},       // SCHE 120
    {0.812f, 1.0f, 1.125f, 1.25f, 1.438f, 1.562f, 1.75f, 1.875f, 2.062f},       // SCHE 140
    {0.906f, 1.125f, 1.312f, 1.406f, 1.594f, 1.781f, 1.969f, 2.125f, 2.344f},   // SCHE 160
    {0.875f, 1.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},                   // X EXTRA
};

const std::array<Text<8>, kSchedules>& scheduleNames() {
  static const std::array<Text<8>, kSchedules> names = {
      Text<8>("SCHE 30 "), Text<8>("STANDARD"), Text<8>("SCHE 40 "), Text<8>("SCHE 60 "),
      Text<8>("EXTRA ST"), Text<8>("SCHE 80 "), Text<8>("SCHE 100"), Text<8>("SCHE 120"),
      Text<8>("SCHE 140"), Text<8>("SCHE 160"), Text<8>("X EXTRA ")};
  return names;
}

// Pipes are bought with a wall up to 12.5 % below the nominal schedule wall.
constexpr float kMillTolerance = 0.875f;

// Pipe formula on the outside radius, plate formula on the inside radius.
constexpr float kPipeY = 0.4f;
constexpr float kPlateY = -0.6f;

// Metric plate diameters that are not pipe sizes are taken up to 10 mm.
constexpr float kMetricPlateDiameterStepMm = 10.0f;

void findthErrorBlockOpen(HOSTIO& io) {
  static const fmt::Format kOpen("(1X,'********* FATAL ERROR IN ROUTINE FINDTH *********')");
  writeReport(io, kOpen);
}

void findthErrorBlockClose(HOSTIO& io) {
  static const fmt::Format kClose("(1X,49'*')");
  writeReport(io, kClose);
}

void reportDiameterOutsideSchedules(HOSTIO& io, float d) {
  static const fmt::Format kLine1("(1X,'PIPE THICKNESS ARE ONLY AVAILABLE FOR PIPE 8\"-24\"')");
  static const fmt::Format kLine2("(1X,'FINDTH WAS SENT DIA= ',F6.2)");
  static const fmt::Format kMessage(
      "('Dorvane error: Thicknesses are only available for',1X,'sizes 8\"-24\". Diameter is ',F6.2)");
  findthErrorBlockOpen(io);
  writeReport(io, kLine1);
  writeReport(io, kLine2, {d});
  findthErrorBlockClose(io);
  postMessage(io, Msg::PipeSizeOutsideSchedule, kSeverityError, kMessage, {d});
}

void reportDiameterNotInSchedules(HOSTIO& io, float d) {
  static const fmt::Format kLine1("(1X,'COULD NOT LOCATE DIAMETER SENT TO FINDTH')");
  static const fmt::Format kLine2("(1X,'DIAMETER SENT WAS ',F6.2)");
  static const fmt::Format kMessage(
      "('Dorvane error: Could not locate table for thickness',1X,'calculation.  Diameter is ',F6.2)");
  findthErrorBlockOpen(io);
  writeReport(io, kLine1);
  writeReport(io, kLine2, {d});
  findthErrorBlockClose(io);
  postMessage(io, Msg::PipeSizeNotInSchedule, kSeverityError, kMessage, {d});
}

void reportNoScheduleWall(HOSTIO& io, float tt) {
  static const fmt::Format kLine1("(1X,'CALCULATED THICKNESS FOR PIPE IS TOO LARGE OR TOO')");
  static const fmt::Format kLine2("(1X,'SMALL - THERE IS NO VALUE FOR THE STD THICKNESS  ')");
  static const fmt::Format kLine3("(1X,'AVAILABLE - TCALC SENT TO FINDTH IS ',F6.3)");
  static const fmt::Format kMessage(
      "('Dorvane error: Calculated thickness for pipe is too',1X,"
      "'large or too small.  There is no value for the standard',1X,"
      "'thickness available.  Thickness used in calculation is ',F6.3)");
  findthErrorBlockOpen(io);
  writeReport(io, kLine1);
  writeReport(io, kLine2);
  writeReport(io, kLine3, {tt});
  findthErrorBlockClose(io);
  postMessage(io, Msg::NoScheduleWall, kSeverityError, kMessage, {tt});
}

// The wall of one component beyond the thin-wall range.
void reportWallBeyondThinWallRange(HOSTIO& io, const Text<8>& CNAME, bool pipe, float PD, float S, float E) {
  const char* component = CNAME == "CHANNEL " ? "channel" : CNAME == "BONNET  " ? "bonnet" : "shell";
  const std::string formula =
      std::string(component) + (pipe ? " wall (pipe equation)" : " wall (plate equation)");
  reportBeyondThinWallRange(io, formula, "wall", PD, S, E);
}

// What the component's report block shows besides the call's own cells.
struct ThicknessResult {
  float Tcalc = 0.0f;   // calculated thickness, run units
  float Tout = 0.0f;    // standard thickness, run units
  float D = 0.0f;       // inside diameter used, run units
  float twoR = 0.0f;    // diameter of the formula's radius, run units
  float S = 0.0f;       // allowable stress used, psi
  float E = 0.0f;       // joint efficiency used
  float CAused = 0.0f;  // corrosion allowance used in the formula, run units
  bool pipe = false;
  Text<8> SCHED;
};

void reportComponent(State& s, ThickCall& call, const ThicknessResult& r,
                     const Text<8>& radAtEntry, const Text<8>& pwhtAtEntry, int32_t ISEV) {
  static const fmt::Format kEmpty("(1X)");
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kSection("(1X,'THICKNESS CALCULATIONS - CORROSION ALLOWANCE INCLUDED',A19)");
  static const fmt::Format kHeading("(1X,'WALL THICKNESS - ',A8)");
  static const fmt::Format kUnderline("(1X,25'-')");
  static const fmt::Format kCalculated("(' CALCULATED THICKNESS....: ',G10.4,'(BASED ON',A6,' EQUATION)')");
  static const fmt::Format kStandardInch("(' STANDARD THICKNESS......: ',G10.4)");
  static const fmt::Format kStandardInchClad("(' STANDARD THICKNESS......: ',G10.4,' +   ',G10.4,'CLAD')");
  static const fmt::Format kStandardMm("(' STANDARD THICKNESS......: ',I4)");
  static const fmt::Format kStandardMmClad("(' STANDARD THICKNESS......: ',I4,6X,' +   ',I4,3X,'CLAD')");
  static const fmt::Format kAllowanceZero("(' CORROSION ALLOWANCE SET TO ZERO     <---')");
  static const fmt::Format kPipe("(' ',A8,' PIPE WITH OD ',F6.3,' INCHES')");
  static const fmt::Format kNewEfficiency("(' NEW JOINT EFFICIENCY....: ',G10.4,'<---')");
  static const fmt::Format kNewPwht("(' NEW PWHT................: ',1X,A8,' <---')");
  static const fmt::Format kNewRadiography("(' NEW RADIOGRAPHY.........: ',1X,A8,' <---')");
  static const fmt::Format kStars("(1X,79'*')");
  static const fmt::Format kDebugFrom("(1X,'DEBUG OUTPUT FROM ',A8)");
  static const fmt::Format kDebugT("(1X,'Tcalc=',G10.4,' Tout=',G10.4,'  Dout=',G10.4)");
  static const fmt::Format kDebugDin("(1X,'Din =',G10.4,A6)");
  static const fmt::Format kDebugD("(1X,'D   =',G10.4)");
  static const fmt::Format kDebugPr("(1X,'Pr  =',G10.4)");
  static const fmt::Format kDebugSa("(1X,'Sa  =',G10.4)");
  static const fmt::Format kDebugEff("(1X,'Eff =',G10.4)");
  static const fmt::Format kDebugCa("(1X,'Ca  =',G10.4)");
  static const fmt::Format kDebugIsev("(' ***** ROUTINE THICK  - ISEV: ',I1,' *****')");

  HOSTIO& io = s.io;
  const int32_t UC = s.msv.UC;
  const float CLAD = *call.clad;
  float& CA = *call.corrosion;
  const Text<6> equation = r.pipe ? " PIPE " : " PLATE";

  // Every component repeats the section header above its own block.
  if (UC == 0 || UC == kMetric) {
    const Text<19> units = UC == 0 ? " - UNITS ARE INCHES" : " - UNITS ARE MM    ";
    writeReport(io, kEmpty);
    writeReport(io, kRule);
    writeReport(io, kSection, {units});
  }
  writeReport(io, kEmpty);
  writeReport(io, kHeading, {call.name});
  writeReport(io, kUnderline);
  writeReport(io, kCalculated, {r.Tcalc, equation});

  const bool clad = CLAD > 0.0f;
  if (UC == 0) {
    if (clad) {
      writeReport(io, kStandardInchClad, {r.Tout, CLAD});
    } else {
      writeReport(io, kStandardInch, {r.Tout});
    }
  } else {
    float mm = r.Tout;
    RND(mm, 1.0f);
    if (clad) {
      writeReport(io, kStandardMmClad, {fmt::wholeForIField(mm), fmt::wholeForIField(CLAD)});
    } else {
      writeReport(io, kStandardMm, {fmt::wholeForIField(mm)});
    }
  }

  // Cladding takes the place of the corrosion allowance for the rest of the
  // run (tubesheet and heads see a channel without allowance).
  if (clad && CA > 0.0f) {
    writeReport(io, kAllowanceZero);
    CA = 0.0f;
  }

  if (r.pipe) {
    const float odInches = UC == kMetric ? call.ODOUT / kMmPerInch : call.ODOUT;
    writeReport(io, kPipe, {r.SCHED, odInches});
  }
  if (r.E != call.EFF) writeReport(io, kNewEfficiency, {r.E});
  if (!(*call.heatTreatment == pwhtAtEntry)) writeReport(io, kNewPwht, {*call.heatTreatment});
  if (!(*call.radiography == radAtEntry)) writeReport(io, kNewRadiography, {*call.radiography});

  if (s.msv.DBGT) {
    const INPCOM& in = s.inp;
    writeReport(io, kStars);
    writeReport(io, kDebugFrom, {call.name});
    writeReport(io, kStars);
    writeReport(io, kDebugT, {r.Tcalc, in.TRPT(call.ICOMP), in.DINS(call.IKIND)});
    writeReport(io, kDebugDin, {r.D, equation});
    writeReport(io, kDebugD, {r.twoR});
    writeReport(io, kDebugPr, {std::fabs(*call.pressure)});
    writeReport(io, kDebugSa, {r.S});
    writeReport(io, kDebugEff, {r.E});
    writeReport(io, kDebugCa, {r.CAused});
    writeReport(io, kStars);
    writeReport(io, kDebugIsev, {ISEV});
  }
}

}  // namespace

bool beyondThinWallRange(float P, float S, float E, ThinWallRange limit) {
  const double range = limit.factor * static_cast<double>(S) * static_cast<double>(E);
  return !(range > 0.0) || !(static_cast<double>(P) <= range * (1.0 + kBoundTolerance));
}

// The formula gives a thickness, but outside the pressure range it holds
// for: a stress typed in the wrong unit, or an efficiency no joint has (with
// design pressures up to 625 psi a wall takes S E below about 1,620 psi).
// Pressures and stresses are psi in both unit systems.
void reportBeyondThinWallRange(HOSTIO& io, std::string_view formulaFor, std::string_view thickness, float PD,
                               float S, float E, ThinWallRange limit) {
  const std::string factor = fmt::valueText(static_cast<float>(limit.factor));
  const float range = static_cast<float>(limit.factor * S * E);
  std::string text = "Dorvane error: The design pressure of " + fmt::valueText(PD) + " psi";
  text.append(" is beyond the range of the thin-wall formula for the ").append(formulaFor);
  text.append(": it must be at most ").append(factor);
  text.append(" times the allowable stress times the joint efficiency, ").append(factor).append(" x ");
  text.append(fmt::valueText(S)).append(" psi x ").append(fmt::valueText(E));
  text.append(" = ").append(fmt::valueText(range)).append(" psi. No ").append(thickness);
  text.append(" thickness can be calculated.");
  reportFatalText(io, Msg::WallDesignImpossible, text);
}

const Text<8>& SCHNAM(int row) {
  if (row < 1 || row > kSchedules) throwIndexError(row, kSchedules);
  return scheduleNames()[static_cast<std::size_t>(row - 1)];
}

float SCHTAB(int row, int column) {
  if (row < 1 || row > kSchedules) throwIndexError(row, kSchedules);
  if (column < 1 || column > kScheduleDiameters) throwIndexError(column, kScheduleDiameters);
  return kScheduleWalls[row - 1][column - 1];
}

void FINDTH(HOSTIO& io, float TCALC, float& TSTD, float OD, int32_t UC, Text<8>& SCHED, int32_t& ISEV) {
  SCHED.blank();
  TSTD = 0.0f;

  // The table is in inches; a metric diameter is brought back to the
  // nearest eighth of an inch so that it meets the table's sizes exactly.
  float tt = TCALC;
  float d = OD;
  if (UC == kMetric) {
    tt = TCALC / kMmPerInch;
    d = OD / kMmPerInch;
    RND(d, 0.125f);
  }

  if (d < 8.0f || d > 24.0f) {
    reportDiameterOutsideSchedules(io, d);
    raiseFatal(ISEV);
    return;
  }
  int column = 0;
  for (int j = 1; j <= kScheduleDiameters; ++j) {
    if (d == kScheduleOD[j - 1]) column = j;
  }
  if (column == 0) {
    reportDiameterNotInSchedules(io, d);
    raiseFatal(ISEV);
    return;
  }

  // A pipe at zero pressure with no corrosion allowance needs no wall from
  // the formula: it takes the lightest schedule the size is made in. A
  // missing wall (0) is never a schedule.
  const bool anyWall = tt <= 0.0f;
  float best = 1000.0f;
  int chosen = 0;
  for (int row = 1; row <= kSchedules; ++row) {
    const float w = SCHTAB(row, column);
    const float minimumWall = kMillTolerance * w;
    if (w > 0.0f && (anyWall || minimumWall >= tt) && w < best) {
      best = w;
      chosen = row;
    }
  }
  if (chosen == 0) {
    reportNoScheduleWall(io, tt);
    raiseFatal(ISEV);
    return;
  }

  TSTD = UC == kMetric ? best * kMmPerInch : best;
  SCHED = SCHNAM(chosen);
}

void THICK(State& s, RunValues& rv, ThickCall& call, int32_t& ISEV) {
  INPCOM& in = s.inp;
  const int32_t UC = s.msv.UC;
  // Vacuum loads the wall like an internal pressure of its magnitude.
  const float PD = std::fabs(*call.pressure);
  const float CLAD = *call.clad;
  Text<8>& RAD = *call.radiography;
  Text<8>& PWHT = *call.heatTreatment;
  const Text<8> radAtEntry = RAD;
  const Text<8> pwhtAtEntry = PWHT;

  ThicknessResult r;
  r.D = in.DINS(call.IKIND);
  call.IPLATE = 1;

  // Up to the pipe limit a diameter that is a pipe size is made from pipe
  // (odd inside diameters 13..23 in take the pipe of the next even size).
  if (r.D <= rv.PSLIM) {
    int32_t ierr = kPipeSizeNotFound;
    PIPEOD(call.ODOUT, r.D, UC, ierr, 1);
    if (ierr == kPipeSizeFound) {
      call.IPLATE = 0;
    } else if (UC == kMetric) {
      RNDU(r.D, kMetricPlateDiameterStepMm);
    }
  }
  r.pipe = call.IPLATE == 0;

  // A clad component takes no corrosion allowance in its wall.
  r.CAused = CLAD > 0.0f ? 0.0f : *call.corrosion;

  float R = 0.0f;
  float Y = 0.0f;
  if (r.pipe) {
    R = call.ODOUT / 2.0f;
    r.S = call.SAP;
    Y = kPipeY;
  } else {
    R = r.D / 2.0f + r.CAused;
    r.S = call.SAPL;
    Y = kPlateY;
  }
  r.twoR = 2.0f * R;
  r.E = call.EFF;

  // A wall above THKP2 needs full radiography, so the joint efficiency is
  // raised to 1.0 and the wall worked out once more.
  for (;;) {
    // The range is judged with the efficiency the wall ends with. Beyond
    // it the wall exceeds a third of its radius, over 1.4 in on the smallest
    // shell the flange database serves and so above THKP2: a joint
    // efficiency below 1 would be raised. The range is judged so before a
    // schedule is looked up for a wall that no schedule holds; within it
    // the passes go on as they would.
    const bool raised = r.E < 1.0f && beyondThinWallRange(PD, r.S, r.E);
    const float finalE = raised ? 1.0f : r.E;
    if (beyondThinWallRange(PD, r.S, finalE)) {
      reportWallBeyondThinWallRange(s.io, call.name, r.pipe, PD, r.S, finalE);
      raiseFatal(ISEV);
      return;
    }
    // Where S E - 0.6 P is not above zero the plate formula gives no wall
    // at this efficiency: the wall would be thicker than any, and so above
    // THKP2, and it is worked out at once with the raised efficiency. Such
    // a pressure (at least 1.67 S E) is beyond the range at this
    // efficiency, and within the range at the final one the term is
    // positive (S E - 0.6 P at least 0.77 S E), as it is for every pipe
    // (S E + 0.4 P): the formula is never taken where it has no wall.
    const float denominator = r.S * r.E + Y * PD;
    if (!(denominator > 0.0f) && r.E < 1.0f) {
      r.E = 1.0f;
      continue;
    }
    r.Tcalc = PD * R / denominator + r.CAused;

    if (r.pipe) {
      FINDTH(s.io, r.Tcalc, r.Tout, call.ODOUT, UC, r.SCHED, ISEV);
      if (ISEV > 4) return;
      in.TRPT(call.ICOMP) = r.Tout;
      in.DINS(call.IKIND) = call.ODOUT - 2.0f * r.Tout;
    } else {
      float Tmin = 0.0f;
      RNDMIN(Tmin, in.DINS(call.IKIND), UC);
      RNDBT(std::max(r.Tcalc, Tmin), r.Tout, UC);
      in.TRPT(call.ICOMP) = r.Tout;
    }

    if (r.Tout > rv.THKP2 && r.E < 1.0f) {
      r.E = 1.0f;
      continue;
    }
    break;
  }

  if (r.E == 1.0f && RAD == "RT-3") RAD = "RT-1";
  // Four or more passes put welded pass partitions into the channel.
  const bool fourPassChannel = call.name == "CHANNEL " && in.NTP >= 4;
  if (in.TRPT(call.ICOMP) > rv.THKP3 || fourPassChannel) PWHT = "YES";

  reportComponent(s, call, r, radAtEntry, pwhtAtEntry, ISEV);

  if (!r.pipe) call.ODOUT = r.D + 2.0f * in.TRPT(call.ICOMP);
}

namespace {

// A main nozzle, the deck item that gives its size and the part it sits on.
struct MainNozzle {
  int row;            // row of the nozzle tables
  int32_t card;
  const char* item;   // the item as the deck checks name it
  const char* mark;   // taken when the deck leaves the mark blank
  bool onChannel;     // tube nozzles sit on the channel, shell nozzles on the shell
};

constexpr MainNozzle kMainNozzles[] = {
    {1, 216, "tube inlet nozzle size", "T1", true},
    {2, 216, "tube outlet nozzle size", "T2", true},
    {3, 216, "shell inlet nozzle size", "S1", false},
    {4, 216, "shell outlet nozzle size", "S2", false},
    {5, 226, "third shell nozzle size", "S3", false},
};

// The part a nozzle sits on, with its outside diameter in the run's units.
struct NozzlePart {
  const char* name;
  float OD;
  bool plate;
  bool clad;
};

// "Card 216 shell inlet nozzle size is 24; its outside diameter of 24 in
// (nozzle S1) must be at most the outside diameter of the shell it sits on,
// 8.625 in."
void reportNozzleWiderThanPart(State& s, const MainNozzle& n, float size, float nozzleOD, const NozzlePart& part) {
  static const fmt::Format kCard("('Dorvane error: Card ',I3,1X,A)");
  const std::string_view unit = lengthUnit(s.msv.UC);
  const std::string_view givenMark = s.inp.ND1(n.row, 1).trimmed();
  std::string text = fmt::render(kCard, {n.card, n.item});
  text.append(" is ").append(fmt::valueText(size));
  text.append("; its outside diameter of ").append(fmt::lengthText(nozzleOD, s.msv.UC)).append(unit);
  text.append(" (nozzle ").append(givenMark.empty() ? std::string_view(n.mark) : givenMark).append(")");
  text.append(" must be at most the outside diameter of the ").append(part.name).append(" it sits on, ");
  text.append(fmt::lengthText(part.OD, s.msv.UC)).append(unit);
  if (part.plate && part.clad) {
    text.append(" (rolled from plate, cladding included)");
  } else if (part.plate) {
    text.append(" (rolled from plate)");
  } else if (part.clad) {
    text.append(" (cladding included)");
  }
  text.append(".");
  reportFatalText(s.io, Msg::ImpossibleDeckValue, text);
}

// The outside diameter of the channel, wider by its cladding on either side.
float cladChannelOutsideDiameter(const INPCOM& in, const ThickCall& channel) {
  return channel.ODOUT + (in.CLADC > 0.0f ? 2.0f * in.CLADC : 0.0f);
}

}  // namespace

void NOZFIT(State& s, const ThickCall& channel, const ThickCall& shell, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  const bool metric = s.msv.UC == kMetric;
  const bool kettle = s.dflt.TSHELL == "K";
  const NozzlePart channelPart{"channel", cladChannelOutsideDiameter(in, channel), channel.IPLATE == 1,
                               in.CLADC > 0.0f};
  // A kettle's shell nozzles sit on its kettle shell, whose wall the shell
  // call worked out.
  const NozzlePart shellPart{kettle ? "kettle shell" : "shell", shell.ODOUT, shell.IPLATE == 1, false};

  for (const MainNozzle& n : kMainNozzles) {
    // The third shell nozzle is a kettle's, and only when it has one.
    if (n.row == 5 && !(kettle && in.NS(5, 1) == 1.0f)) continue;
    const float size = in.NS(n.row, 3);
    if (!(size > 0.0f)) continue;
    float nozzleOD = nozzlePipeOutsideDiameter(size);
    if (metric) nozzleOD *= kMmPerInch;
    const NozzlePart& part = n.onChannel ? channelPart : shellPart;
    // A nozzle as wide as its part (a full-size tee) is built every day.
    if (static_cast<double>(nozzleOD) <= static_cast<double>(part.OD) * (1.0 + kBoundTolerance)) continue;
    reportNozzleWiderThanPart(s, n, size, nozzleOD, part);
    raiseFatal(ISEV);
    return;
  }
}

namespace {

// A cylinder that a girth flange joins, its outside diameter in the run's
// units.
struct Cylinder {
  const char* name;
  float OD;
};

// A girth flange diameter that a card gave, and the cylinders it must clear.
struct GivenFlangeDiameter {
  int32_t card;
  const char* item;  // as the report's flange data name it
  float value;       // run units
  std::vector<Cylinder> joins;
};

// "Card 207 cover plate OD is 20; it must be greater than 25.75 in, the
// outside diameter of the channel it joins." Flange data are inches in both
// unit systems; a metric run adds the millimetres.
void reportFlangeInsideCylinder(State& s, const GivenFlangeDiameter& f, const Cylinder& widest) {
  static const fmt::Format kCard("('Dorvane error: Card ',I3,1X,A)");
  const bool metric = s.msv.UC == kMetric;
  const auto inches = [&](float v) { return metric ? v / kMmPerInch : v; };
  std::string text = fmt::render(kCard, {f.card, f.item});
  text.append(" is ").append(fmt::lengthText(inches(f.value), 0));
  text.append("; it must be greater than ").append(fmt::lengthText(inches(widest.OD), 0)).append(" in");
  if (metric) text.append(" (").append(fmt::lengthText(widest.OD, 1)).append(" mm)");
  text.append(", the outside diameter of the ").append(widest.name).append(" it joins.");
  reportFatalText(s.io, Msg::ImpossibleDeckValue, text);
}

}  // namespace

void checkGirthFlangeFit(State& s, const RunValues& rv, const ThickCall& channel, const ThickCall& shell,
                         float bonnetOD, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  const auto& KFLNG = s.msv.KFLNG;
  const Text1& rear = s.dflt.TREAR;
  const bool kettle = s.dflt.TSHELL == "K";
  const Cylinder channelCylinder{"channel", cladChannelOutsideDiameter(in, channel)};
  const Cylinder shellCylinder{"shell", shell.ODOUT};

  // A diameter is the card's where no flange that shares it was looked up:
  // the database gives the whole pair otherwise. A 0 is no diameter (none
  // given, or the unit has no such flange).
  std::vector<GivenFlangeDiameter> given;
  if (!isFlangeClass(KFLNG(1)) && in.DINS(3) > 0.0f) {
    given.push_back({207, "cover plate OD", in.DINS(3), {channelCylinder}});
  }
  if (!isFlangeClass(KFLNG(2)) && !isFlangeClass(KFLNG(3)) && in.DINS(4) > 0.0f && rv.frontPairCard != 0) {
    GivenFlangeDiameter f{rv.frontPairCard, "front channel/shell flange OD", in.DINS(4), {channelCylinder}};
    // The kettle shell's wide barrel lies beyond the front pair.
    if (!kettle) f.joins.push_back(shellCylinder);
    given.push_back(f);
  }
  // The bonnet's flange alone gives the rear diameter of an S head.
  const bool rearLookedUp =
      rear == "S" ? isFlangeClass(KFLNG(5)) : isFlangeClass(KFLNG(4)) || isFlangeClass(KFLNG(5));
  if (!rearLookedUp && in.DINS(7) > 0.0f && rv.rearPairCard != 0) {
    GivenFlangeDiameter f{rv.rearPairCard, "rear shell/channel flange OD", in.DINS(7), {}};
    if (!kettle) f.joins.push_back(shellCylinder);
    if (rear == "S" && bonnetOD > 0.0f) f.joins.push_back({"bonnet", bonnetOD});
    if (rear == "L" || rear == "M" || rear == "N") f.joins.push_back(channelCylinder);
    given.push_back(f);
  }

  for (const GivenFlangeDiameter& f : given) {
    const auto widest = std::max_element(f.joins.begin(), f.joins.end(),
                                         [](const Cylinder& a, const Cylinder& b) { return a.OD < b.OD; });
    if (widest == f.joins.end() || f.value > widest->OD) continue;
    reportFlangeInsideCylinder(s, f, *widest);
    raiseFatal(ISEV);
    return;
  }
}

void VACWRN(State& s, int32_t& ISEV) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine1("(' WARNING: ',A,' BELOW ZERO (VACUUM)')");
  static const fmt::Format kLine2("(' -------  WALLS, HEADS AND TUBESHEETS ARE SIZED FOR THE MAGNITUDE OF THE')");
  static const fmt::Format kLine3("('          PRESSURE; NO EXTERNAL-PRESSURE (BUCKLING) CHECK WAS MADE')");
  static const fmt::Format kMessage(
      "('Dorvane warning: The ',A,' below zero (vacuum): the walls,',1X,"
      "'heads and tubesheets are sized for the magnitude of the pressure,',1X,"
      "'and no external-pressure (buckling) check was made.')");
  const bool shellVacuum = s.inp.PDS < 0.0f;
  const bool channelVacuum = s.inp.PDC < 0.0f;
  if (!shellVacuum && !channelVacuum) return;
  // The side under vacuum, as the report line and the message name it.
  struct Sides {
    const char* report;
    const char* message;
  };
  Sides sides{"SHELL AND CHANNEL DESIGN PRESSURES ARE", "shell and channel design pressures are"};
  if (!channelVacuum) sides = {"SHELL DESIGN PRESSURE IS", "shell design pressure is"};
  if (!shellVacuum) sides = {"CHANNEL DESIGN PRESSURE IS", "channel design pressure is"};
  writeReport(s.io, kRule);
  writeReport(s.io, kLine1, {sides.report});
  writeReport(s.io, kLine2);
  writeReport(s.io, kLine3);
  writeReport(s.io, kRule);
  postMessage(s.io, Msg::VacuumSizedByMagnitude, kSeverityWarning, kMessage, {sides.message});
  raiseWarning(ISEV);
}

}  // namespace dorvane
