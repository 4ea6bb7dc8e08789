// Location and arrangement codes of the main nozzles.
//
// Rows 1 to 4 of the nozzle tables are the tube inlet "T1", tube outlet "T2",
// shell inlet "S1" and shell outlet "S2"; row 5 takes a kettle's third shell
// nozzle "S3". Column 5 of ND1 is the location along the unit ("L" front
// head end, "M" middle of the shell, "R" rear head end), column 6 the end
// arrangement of a tube nozzle that sits on an end of a vertical unit or a
// single-pass floating head ("0" none, "1" on the axis of a conical end,
// "2" elbow, "3" reducer).
#include <string>

#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "input/input.hpp"

namespace dorvane {
namespace {

constexpr int kTubeInlet = 1;
constexpr int kTubeOutlet = 2;
constexpr int kShellInlet = 3;
constexpr int kShellOutlet = 4;
constexpr int kThirdShellNozzle = 5;

constexpr int kLocation = 5;     // ND1 column of the location code
constexpr int kArrangement = 6;  // ND1 column of the arrangement digit

// Only options 1 to 3 select an end arrangement; any other value means none.
bool isArrangementOption(int32_t option) { return option >= 1 && option <= 3; }

Text6 arrangementDigit(int32_t option) { return Text6(std::string(1, static_cast<char>('0' + option))); }

// The end code of a tube nozzle's arrangement digit on an end of the unit.
// `plainEnd` is the code of a plain nozzle ("0") on that end of a vertical
// unit: a vent on the top end, a drain on the bottom end. Blank when the
// digit selects nothing.
Text1 endCode(const Text6& digit, bool VERT, const char* plainEnd) {
  if (digit == "0") return VERT ? Text1(plainEnd) : Text1();
  if (digit == "1") return "N";
  if (digit == "2") return "E";
  if (digit == "3") return "R";
  return Text1();
}

void unknownShellLetter(State& s, int32_t& ISEV) {
  static const fmt::Format kRule("(1X,79'*')");
  static const fmt::Format kLine1("(1X,'UNRECOGNIZED SHELL TYPE: ',A1)");
  static const fmt::Format kLine2("(1X,'FATAL STOP IN PUTND1')");
  static const fmt::Format kMessage("('Dorvane error: Shell TEMA type (',A1,') not recognized.')");
  const Text1& shell = s.dflt.TSHELL;
  writeReport(s.io, kRule);
  writeReport(s.io, kLine1, {shell});
  writeReport(s.io, kLine2);
  writeReport(s.io, kRule);
  postMessage(s.io, Msg::ShellTypeNotRecognised, kSeverityError, kMessage, {shell});
  raiseFatal(ISEV);
}

// The rear end option of a vertical unit takes the rear channel's cover off
// for the tube nozzle's end arrangement; without a tube nozzle on that end
// the channel would be left open.
void rearOptionWithoutTubeNozzle(State& s, int32_t& ISEV) {
  std::string text = "Dorvane error: Card 219 rear end option is " + fmt::valueText(s.msv.IREAR);
  text.append("; it must be 0 (none) where no tube nozzle sits on the rear end, as on this rear channel (rear head ");
  text.append(s.dflt.TREAR.view()).append(") with ").append(fmt::valueText(s.inp.NTP));
  text.append(" tube passes, whose tube nozzles both sit on the front end: the channel would be left without its");
  text.append(" cover.");
  reportFatalText(s.io, Msg::ImpossibleDeckValue, text);
  raiseFatal(ISEV);
}

}  // namespace

// A vertical unit whose tube nozzle is arranged on a flat-covered end has no
// cover there: the end is closed by the nozzle's cone, elbow or reducer. The
// girth flanges have been looked up already, so the zeros hold for the run.
void FIXVER(State& s) {
  const MAINSV& m = s.msv;
  const DEFLTS& d = s.dflt;
  INPCOM& in = s.inp;
  if (isArrangementOption(m.IFRNT) && (d.TFRONT == "A" || d.TFRONT == "C" || d.TFRONT == "N")) {
    in.FLNG(1, 1) = 0.0f;
    in.FLNG(1, 2) = 0.0f;
    in.BOLT(1) = 0.0f;
    in.TRPT(1) = 0.0f;
  }
  if (isArrangementOption(m.IREAR) && (d.TREAR == "L" || d.TREAR == "N")) {
    in.FLNG(6, 1) = 0.0f;
    in.FLNG(6, 2) = 0.0f;
    in.BOLT(6) = 0.0f;
    in.TRPT(4) = 0.0f;
  }
}

void PUTND1(State& s, int32_t& ISEV) {
  const MAINSV& m = s.msv;
  INPCOM& in = s.inp;
  auto& ND1 = in.ND1;
  const auto& NS = in.NS;

  // Tube nozzles: with one pass the outlet is on the end opposite the inlet,
  // with more passes the flow returns to the inlet's end.
  const bool multiPass = in.NTP > 1;
  if (ND1(kTubeInlet, kLocation) == "R") {
    ND1(kTubeOutlet, kLocation) = multiPass ? "R" : "L";
  } else {
    ND1(kTubeInlet, kLocation) = "L";
    ND1(kTubeOutlet, kLocation) = multiPass ? "L" : "R";
  }

  // End arrangements exist only where a tube nozzle can sit on an end.
  if (m.ONEPFH || m.VERT) {
    for (int k : {kTubeInlet, kTubeOutlet}) {
      if (isArrangementOption(m.IFRNT) && ND1(k, kLocation) == "L") {
        ND1(k, kArrangement) = arrangementDigit(m.IFRNT);
      }
    }
    for (int k : {kTubeInlet, kTubeOutlet}) {
      if (isArrangementOption(m.IREAR) && ND1(k, kLocation) == "R") {
        ND1(k, kArrangement) = arrangementDigit(m.IREAR);
      }
    }
  }
  const Text1& rear = s.dflt.TREAR;
  if (m.VERT && isArrangementOption(m.IREAR) && (rear == "L" || rear == "N") &&
      ND1(kTubeInlet, kLocation) != "R" && ND1(kTubeOutlet, kLocation) != "R") {
    rearOptionWithoutTubeNozzle(s, ISEV);
    return;
  }

  // Shell nozzles by the shell's flow pattern.
  Text6& s1 = ND1(kShellInlet, kLocation);
  Text6& s2 = ND1(kShellOutlet, kLocation);
  const Text1& shell = s.dflt.TSHELL;
  if (shell == "E" || shell == "F") {
    if (s1.isBlank()) s1 = "L";
    // One-pass shell: outlet at the far end. Two-pass shell (longitudinal
    // baffle): the flow comes back, so the outlet is at the inlet's end.
    const bool onePass = shell == "E";
    if (s1 == "L") {
      s2 = onePass ? "R" : "L";
    } else if (s1 == "R") {
      s2 = onePass ? "L" : "R";
    }
  } else if (shell == "G" || shell == "H" || shell == "X") {
    s1 = "M";
    s2 = "M";
  } else if (shell == "J") {
    // Divided flow: two end inlets and a middle outlet, or the reverse.
    const bool twoInlets = NS(kShellInlet, 1) == 2.0f;
    s1 = twoInlets ? "L" : "M";
    s2 = twoInlets ? "M" : "L";
  } else if (shell == "K") {
    s1 = "L";
    s2 = "M";
    if (NS(kThirdShellNozzle, 1) == 1.0f) {
      // The kettle's liquid outlet beyond the weir, at the rear end.
      const int r = kThirdShellNozzle;
      ND1(r, 1) = "S3";
      ND1(r, 2) = ND1(kShellInlet, 2);
      ND1(r, 3) = ND1(kShellInlet, 3);
      ND1(r, 4) = "OUTLET";
      ND1(r, kLocation) = "R";
      ND1(r, kArrangement) = "0";
    }
  } else {
    unknownShellLetter(s, ISEV);
  }
}

// The end codes of the tube side from the tube nozzles' locations and
// arrangement digits; the outlet, looked at last, wins on a shared end.
void NVERT(State& s) {
  const bool VERT = s.msv.VERT;
  const auto& ND1 = s.inp.ND1;
  Text1& LEFT = s.dflt.LEFT;
  Text1& RIGHT = s.dflt.RIGHT;

  LEFT.blank();
  RIGHT.blank();
  for (int k : {kTubeInlet, kTubeOutlet}) {
    const Text6& digit = ND1(k, kArrangement);
    Text1* end = nullptr;
    Text1 code;
    if (ND1(k, kLocation) == "L") {
      end = &LEFT;
      code = endCode(digit, VERT, "V");
    } else if (ND1(k, kLocation) == "R") {
      end = &RIGHT;
      code = endCode(digit, VERT, "D");
    }
    if (end != nullptr && !code.isBlank()) *end = code;
  }

  // Both tube nozzles at the top of a vertical unit: the bottom end still
  // needs its drain.
  if (VERT && RIGHT.isBlank() && ND1(kTubeInlet, kLocation) == "L" && ND1(kTubeOutlet, kLocation) == "L") {
    RIGHT = "D";
  }
}

}  // namespace dorvane
