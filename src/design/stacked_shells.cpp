// Stacked shells. Two shells stacked on one another are connected nozzle to
// nozzle, so each side's inlet and outlet must point straight up and straight
// down; the second shell is the first one turned over, with inlet and outlet
// exchanged. Kettles and stub-end nozzles cannot be stacked. A refused stack
// is a warning: the run goes on as a single shell.
#include "design/stacked_shells.hpp"

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/record_format.hpp"

namespace dorvane {
namespace {

// Nozzle rows of the first shell and of the mirrored second shell.
constexpr int32_t kTubeInlet = 1, kTubeOutlet = 2, kShellInlet = 3, kShellOutlet = 4;
constexpr int32_t kSecondTubeA = 8, kSecondTubeB = 9, kSecondShellA = 10, kSecondShellB = 11;

constexpr float kUp = 0.0f;
constexpr float kDown = 180.0f;

void writeRefusal(HOSTIO& io, const fmt::Format& reason) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kIgnored("(' -------  STACKING REQUEST IGNORED (ROUTINE CKSTAK)')");
  writeReport(io, kRule);
  writeReport(io, reason);
  writeReport(io, kIgnored);
}

void writeOrientationRefusal(HOSTIO& io, const Text<7>& side, float inlet, float outlet) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine1("(' WARNING: ',A7,' NOZZLE ORIENTATION NOT VALID WITH REQUESTED')");
  static const fmt::Format kLine2("(' ------  STACKING ARRANGEMENT - INLET:',G10.4,' OUTLET:',G10.4)");
  static const fmt::Format kLine3("('         ABOVE ORIENTATIONS CAN NOT BE PROCESSED FOR STACKING')");
  static const fmt::Format kLine4("('         STACKING REQUEST IGNORED (ROUTINE CKSTAK)')");
  writeReport(io, kRule);
  writeReport(io, kLine1, {side});
  writeReport(io, kLine2, {inlet, outlet});
  writeReport(io, kLine3);
  writeReport(io, kLine4);
}

// One side of the stack: its inlet and outlet rows, the rows of the second
// shell, and the marks each arrangement asks for.
struct StackSide {
  Text<7> word;
  int32_t inlet, outlet;       // rows of the first shell
  int32_t secondA, secondB;    // rows of the second shell
  // Inlet up, outlet down: first shell marks, then second shell marks.
  Text<2> upInlet, upOutlet, upSecondA, upSecondB;
  // Inlet down, outlet up.
  Text<2> downOutlet, downInlet, downSecondB, downSecondA;
};

const StackSide& tubeSide() {
  static const StackSide side{"CHANNEL", kTubeInlet, kTubeOutlet, kSecondTubeA, kSecondTubeB,
                              "T1",      "T2",       "T3",        "T4",
                              "T4",      "T3",       "T2",        "T1"};
  return side;
}

const StackSide& shellSide() {
  static const StackSide side{"SHELL  ", kShellInlet, kShellOutlet, kSecondShellA, kSecondShellB,
                              "S1",      "S2",        "S3",         "S4",
                              "S4",      "S3",        "S2",         "S1"};
  return side;
}

// Gives row k the mark the stack needs, reporting a change.
void enforceMark(HOSTIO& io, INPCOM& in, const Text<7>& side, int32_t k, const Text<2>& mark, int32_t& flag) {
  if (in.ND1(k, 1) == mark) return;
  CKWRT(io, side, in.ND1(k, 1), mark, flag);
  in.ND1(k, 1) = mark;
}

// Marks the side's nozzles and mirrors them onto the second shell when the
// inlet and outlet point straight up and down; false when they do not.
bool stackSide(HOSTIO& io, INPCOM& in, const StackSide& side) {
  int32_t flag = 0;
  const float inlet = in.NS(side.inlet, 2);
  const float outlet = in.NS(side.outlet, 2);
  if (inlet == kUp && outlet == kDown) {
    enforceMark(io, in, side.word, side.inlet, side.upInlet, flag);
    enforceMark(io, in, side.word, side.outlet, side.upOutlet, flag);
    CKMIR(side.secondA, side.outlet, in.NS, in.ND1);
    in.ND1(side.secondA, 1) = side.upSecondA;
    CKMIR(side.secondB, side.inlet, in.NS, in.ND1);
    in.ND1(side.secondB, 1) = side.upSecondB;
    return true;
  }
  if (inlet == kDown && outlet == kUp) {
    enforceMark(io, in, side.word, side.outlet, side.downOutlet, flag);
    enforceMark(io, in, side.word, side.inlet, side.downInlet, flag);
    CKMIR(side.secondB, side.inlet, in.NS, in.ND1);
    in.ND1(side.secondB, 1) = side.downSecondB;
    CKMIR(side.secondA, side.outlet, in.NS, in.ND1);
    in.ND1(side.secondA, 1) = side.downSecondA;
    return true;
  }
  return false;
}

}  // namespace

void CKWRT(HOSTIO& io, const Text<7>& side, const Text6& oldMark, const Text<2>& newMark, int32_t& flag) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kHeading("(' WARNING: ',A7,' NOZZLE MARK INCOMPATIBLE WITH REQUESTED STACKING ARRANGEMENT')");
  static const fmt::Format kFirst("(' -------  MARK ',A5,' CHANGED TO ',A2)");
  static const fmt::Format kNext("('          MARK ',A5,' CHANGED TO ',A2)");
  if (flag == 0) {
    flag = 1;
    writeReport(io, kRule);
    writeReport(io, kHeading, {side});
    writeReport(io, kFirst, {oldMark, newMark});
  } else {
    writeReport(io, kNext, {oldMark, newMark});
  }
}

void CKMIR(int32_t to, int32_t from, Table2<float, 20, 6>& NS, Table2<Text6, 20, 6>& ND1) {
  for (int j = 1; j <= 6; ++j) {
    NS(to, j) = NS(from, j);
    ND1(to, j) = ND1(from, j);
  }
  float& orientation = NS(to, 2);
  orientation += 180.0f;
  while (orientation > 360.0f) orientation -= 360.0f;

  Text6& service = ND1(to, 4);
  if (service == "INLET") {
    service = "OUTLET";
  } else if (service == "OUTLET") {
    service = "INLET";
  }
}

void CKSTAK(State& s, int32_t& ISEV) {
  static const fmt::Format kKettle("(' WARNING: PROGRAM DOES NOT SUPPORT STACKING OF K-TYPE SHELLS')");
  static const fmt::Format kStub("(' WARNING: PROGRAM DOES NOT SUPPORT STUB NOZZLES WITH STACKING')");
  static const fmt::Format kDebug("(' ***** ROUTINE CKSTAK - ISEV: ',I1,' *****')");
  HOSTIO& io = s.io;
  INPCOM& in = s.inp;

  if (s.dflt.TSHELL == "K") {
    in.NSTAK = 1;
    writeRefusal(io, kKettle);
    raiseWarning(ISEV);
  }

  if (in.NSTAK > 1) {
    for (int32_t k = kTubeInlet; k <= kShellOutlet; ++k) {
      if (in.ND1(k, 3) == "STUB") {
        in.NSTAK = 1;
        writeRefusal(io, kStub);
        raiseWarning(ISEV);
        break;
      }
    }
  }

  // Each side is checked even when the other was refused; what an accepted
  // side has marked and mirrored stays.
  bool tubeAccepted = false;
  bool shellAccepted = false;
  if (in.NSTAK > 1) tubeAccepted = stackSide(io, in, tubeSide());
  if (in.NSTAK > 1) shellAccepted = stackSide(io, in, shellSide());

  if (in.NSTAK > 1 && !(tubeAccepted && shellAccepted)) {
    if (!tubeAccepted) {
      writeOrientationRefusal(io, tubeSide().word, in.NS(kTubeInlet, 2), in.NS(kTubeOutlet, 2));
    }
    if (!shellAccepted) {
      writeOrientationRefusal(io, shellSide().word, in.NS(kShellInlet, 2), in.NS(kShellOutlet, 2));
    }
    in.NSTAK = 1;
    raiseWarning(ISEV);
  }

  if (s.msv.LDEBUG) writeReport(io, kDebug, {ISEV});
}

}  // namespace dorvane
