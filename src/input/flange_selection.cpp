// Which girth flanges a unit has, by its TEMA letters, and where each one's
// data come from: the deck, or the database row of a pressure class.
//
// Flanges: 1 front cover, 2 front channel at the tubesheet, 3 shell front,
// 4 shell rear, 5 rear head at the shell, 6 rear cover, 7 floating head.
// A joint between channel and shell sees both sides' pressures and takes the
// higher class (MX); a flange of one side takes that side's class.

#include <algorithm>
#include <string_view>
#include <vector>

#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "input/girth_flanges.hpp"

namespace dorvane {
namespace {

// A flange the deck gave (-1) keeps its values; a class is given only to a
// flange that has none yet.
void giveClass(int32_t& mark, int32_t cls) {
  if (mark == 0) mark = cls;
}

void clearFlange(INPCOM& in, int j) {
  in.FLNG(j, 1) = 0.0f;
  in.FLNG(j, 2) = 0.0f;
}

void clearFloatingHead(INPCOM& in) {
  in.FLNG(7, 2) = 0.0f;
  in.BOLT(7) = 0.0f;
}

// No rear cover: the flange and the cover plate go together.
void clearRearCover(INPCOM& in) {
  clearFlange(in, 6);
  in.BOLT(6) = 0.0f;
  in.TRPT(4) = 0.0f;
}

// No shell rear joint (kettle with a floating head, U-tube bundle).
void clearShellRearJoint(INPCOM& in) {
  clearFlange(in, 4);
  in.BOLT(4) = 0.0f;
  clearFlange(in, 5);
  in.BOLT(5) = 0.0f;
  in.DINS(7) = 0.0f;
}

// One cell a looked-up flange takes: value `column` of the record of row
// `row` (1 channel file, 2 shell file), the S-type bonnet record when
// `bonnetRecord`.
struct DatabaseTake {
  float* cell;
  int32_t row;
  bool bonnetRecord;
  int32_t column;
};

// The cells flange j takes from row r, and from which columns.
void addFlangeTakes(std::vector<DatabaseTake>& takes, int j, int32_t r, const Text1& TREAR, INPCOM& in) {
  auto c = [&](float& cell, int32_t column) { takes.push_back({&cell, r, false, column}); };
  auto cs = [&](float& cell, int32_t column) { takes.push_back({&cell, r, true, column}); };
  const bool bonnet = TREAR == "S";
  switch (j) {
    case 1:
      c(in.TRPT(1), 6);
      c(in.FLNG(1, 1), 2);
      c(in.FLNG(1, 2), 3);
      c(in.BOLT(1), 5);
      c(in.DINS(3), 1);
      break;
    case 2:
    case 3:
      c(in.FLNG(j, 1), 2);
      c(in.FLNG(j, 2), 3);
      c(in.BOLT(j), 5);
      c(in.DINS(4), 1);
      break;
    case 4:
      if (bonnet) {
        // The shell's rear flange mates with the bonnet's: its own columns,
        // bolted with the bonnet diameter's bolts.
        c(in.FLNG(4, 1), 7);
        c(in.FLNG(4, 2), 8);
        cs(in.BOLT(4), 5);
      } else {
        c(in.FLNG(4, 1), 2);
        c(in.FLNG(4, 2), 3);
        c(in.BOLT(4), 5);
        c(in.DINS(7), 1);
      }
      break;
    case 5:
      if (bonnet) {
        // One set of bolts through both flanges: flange 4's, set once
        // every cell is copied (PICKFL).
        cs(in.FLNG(5, 1), 2);
        cs(in.FLNG(5, 2), 3);
        cs(in.DINS(7), 1);
      } else {
        c(in.FLNG(5, 1), 2);
        c(in.FLNG(5, 2), 3);
        c(in.BOLT(5), 5);
        c(in.DINS(7), 1);
      }
      break;
    case 6:
      c(in.FLNG(6, 1), 2);
      c(in.FLNG(6, 2), 3);
      c(in.BOLT(6), 5);
      break;
    case 7:
      if (bonnet) {
        c(in.FLNG(7, 2), 11);
        c(in.BOLT(7), 12);
      } else if (TREAR == "T") {
        c(in.FLNG(7, 2), 9);
        c(in.BOLT(7), 10);
      }
      break;
    default:
      break;
  }
}

void rearHeadNotSupportedBlock(HOSTIO& io, std::string_view routine, Msg number, const Text1& TFRONT,
                               const Text1& TREAR) {
  static const fmt::Format kRule("(1X,79'*')");
  static const fmt::Format kLine2("(1X,'ERROR IN ',A,': EXCHANGER TYPE IS ',A1,'_',A1)");
  static const fmt::Format kLine3("(1X,'THIS REAR IS NOT SUPPORTED BY THE PROGRAM')");
  static const fmt::Format kMessage("('Dorvane error: Rear channel TEMA type (',A1,'_',A1,') is not supported.')");
  writeReport(io, kRule);
  writeReport(io, kLine2, {routine, TFRONT, TREAR});
  writeReport(io, kLine3);
  writeReport(io, kRule);
  postMessage(io, number, kSeverityError, kMessage, {TFRONT, TREAR});
}

}  // namespace

void PUTAB(HOSTIO& io, const Text1& TFRONT, const Text1& TSHELL, const Text1& TREAR, INPCOM& in,
           Array1<int32_t, 7>& KFLNG, int32_t ICLSCH, int32_t ICLSSH, int32_t& ISEV) {
  const int32_t CH = ICLSCH;
  const int32_t SH = ICLSSH;
  const int32_t MX = std::max(ICLSCH, ICLSSH);

  if (TFRONT == "A") {
    giveClass(KFLNG(1), CH);
  } else if (TFRONT == "B") {
    // A bonnet has no cover flange.
    clearFlange(in, 1);
    in.BOLT(1) = 0.0f;
    in.DINS(3) = 0.0f;
    in.TRPT(1) = 0.0f;
  }

  if (TREAR == "L") {
    // Fixed tubesheets welded to the shell; a channel with a cover at the rear.
    clearFlange(in, 3);
    clearFlange(in, 4);
    clearFloatingHead(in);
    giveClass(KFLNG(2), CH);
    giveClass(KFLNG(5), CH);
    giveClass(KFLNG(6), CH);
  } else if (TREAR == "M") {
    // Fixed tubesheets; a bonnet at the rear.
    clearFlange(in, 3);
    clearFlange(in, 4);
    clearRearCover(in);
    clearFloatingHead(in);
    giveClass(KFLNG(2), CH);
    giveClass(KFLNG(5), CH);
  } else if (TREAR == "S" || (TREAR == "T" && !(TSHELL == "K"))) {
    // Floating head inside a shell cover: the shell cover joint is shell side.
    clearRearCover(in);
    giveClass(KFLNG(4), SH);
    giveClass(KFLNG(5), SH);
    giveClass(KFLNG(2), MX);
    giveClass(KFLNG(3), MX);
    giveClass(KFLNG(7), MX);
  } else if (TREAR == "T") {
    // Kettle with a pull-through floating head: the kettle shell ends in a
    // head, no rear joint.
    clearRearCover(in);
    clearShellRearJoint(in);
    giveClass(KFLNG(2), MX);
    giveClass(KFLNG(3), MX);
    giveClass(KFLNG(7), MX);
  } else if (TREAR == "U") {
    // U-tube bundle: the shell ends in a head. The front flange pair (2 and
    // 3) is bolted through the tubesheet and keeps its diameter, whether the
    // deck gave it or the database gives it.
    clearFlange(in, 4);
    clearFlange(in, 5);
    clearFlange(in, 6);
    clearFloatingHead(in);
    in.BOLT(4) = 0.0f;
    in.BOLT(5) = 0.0f;
    in.BOLT(6) = 0.0f;
    in.TRPT(4) = 0.0f;
    in.DINS(7) = 0.0f;
    giveClass(KFLNG(2), MX);
    giveClass(KFLNG(3), MX);
  } else {
    rearHeadNotSupportedBlock(io, "PUTAB", Msg::RearHeadWithFrontAB, TFRONT, TREAR);
    raiseFatal(ISEV);
  }
}

void PUTC(HOSTIO& io, const Text1& TFRONT, const Text1& TSHELL, const Text1& TREAR, INPCOM& in,
          Array1<int32_t, 7>& KFLNG, int32_t ICLSCH, int32_t ICLSSH, int32_t& ISEV) {
  const int32_t CH = ICLSCH;
  const int32_t SH = ICLSSH;
  const int32_t MX = std::max(ICLSCH, ICLSSH);

  // The channel is integral with the tubesheet: no channel-side tubesheet
  // flange, and no rear cover.
  clearFlange(in, 2);
  clearRearCover(in);

  if (TREAR == "U") {
    clearShellRearJoint(in);
    clearFloatingHead(in);
    giveClass(KFLNG(1), CH);
    giveClass(KFLNG(3), SH);
  } else if (TREAR == "T" && !(TSHELL == "K")) {
    giveClass(KFLNG(1), CH);
    giveClass(KFLNG(3), SH);
    giveClass(KFLNG(4), SH);
    giveClass(KFLNG(5), SH);
    giveClass(KFLNG(7), MX);
  } else if (TREAR == "T") {
    clearShellRearJoint(in);
    giveClass(KFLNG(1), CH);
    giveClass(KFLNG(3), SH);
    giveClass(KFLNG(7), MX);
  } else {
    rearHeadNotSupportedBlock(io, "PUTC", Msg::RearHeadWithFrontC, TFRONT, TREAR);
    raiseFatal(ISEV);
  }
}

void PUTN(HOSTIO& io, const Text1& TFRONT, const Text1& TREAR, INPCOM& in, Array1<int32_t, 7>& KFLNG,
          int32_t ICLSCH, int32_t& ISEV) {
  const int32_t CH = ICLSCH;

  // Channel and tubesheet welded to the shell: no joints between them.
  clearFlange(in, 2);
  clearFlange(in, 3);
  clearFlange(in, 4);
  clearFloatingHead(in);
  in.BOLT(2) = 0.0f;
  in.BOLT(3) = 0.0f;
  in.DINS(4) = 0.0f;

  if (TREAR == "N") {
    clearFlange(in, 5);
    in.BOLT(4) = 0.0f;
    in.BOLT(5) = 0.0f;
    in.DINS(7) = 0.0f;
    giveClass(KFLNG(1), CH);
    giveClass(KFLNG(6), CH);
  } else if (TREAR == "M") {
    clearFlange(in, 6);
    in.BOLT(6) = 0.0f;
    giveClass(KFLNG(1), CH);
    giveClass(KFLNG(5), CH);
  } else if (TREAR == "U") {
    clearFlange(in, 5);
    clearFlange(in, 6);
    in.BOLT(4) = 0.0f;
    in.BOLT(5) = 0.0f;
    in.BOLT(6) = 0.0f;
    in.DINS(7) = 0.0f;
    in.TRPT(4) = 0.0f;
    giveClass(KFLNG(1), CH);
  } else {
    rearHeadNotSupportedBlock(io, "PUTN", Msg::RearHeadWithFrontN, TFRONT, TREAR);
    raiseFatal(ISEV);
  }
}

void PICKFL(HOSTIO& io, const Array1<int32_t, 7>& KFLNG, const Text1& TREAR, int32_t NOMID, int32_t NOMSB,
            INPCOM& in, int32_t RBC, int32_t ICLSCH, int32_t ICLSSH, const FlangeFileName& FILCH,
            const FlangeFileName& FILSH, int32_t& ISEV) {
  GirthFlangeRows rows;
  PICKRC(io, ICLSCH, ICLSSH, NOMID, NOMSB, FILCH, FILSH, TREAR, rows, ISEV);
  if (ISEV >= kIsevFatal) return;

  if (!isFlangeClass(ICLSCH) || !isFlangeClass(ICLSSH)) return;

  // The row that holds each class; a class shared by both sides is row 2,
  // the copy of row 1.
  Array1<int32_t, 8> IROW;
  IROW(ICLSCH) = 1;
  IROW(ICLSSH) = 2;

  // Every cell the unit takes from the rows, in flange order, so that a
  // shared diameter ends with the later flange's value.
  std::vector<DatabaseTake> takes;
  const bool bonnet = TREAR == "S";
  for (int j = 1; j <= 7; ++j) {
    if (isFlangeClass(KFLNG(j))) addFlangeTakes(takes, j, IROW(KFLNG(j)), TREAR, in);
  }
  // The cover plate of a rear channel (rear head L or N) is sized with its
  // flange in the channel's class, and no card gives its thickness: a given
  // flange 6 keeps the cover the database gives for that class.
  if (TREAR == "L" || TREAR == "N") takes.push_back({&in.TRPT(4), IROW(ICLSCH), false, 6});
  // A removable bundle seals at the tubesheet with the gasket of the higher
  // class, whatever the deck gave.
  if (RBC == 1) takes.push_back({&in.GASD, IROW(std::max(ICLSCH, ICLSSH)), false, 4});

  // A value that no flange can have stops the run before any cell changes,
  // as a damaged record does; a column the unit does not take is not looked
  // at.
  auto value = [&](const DatabaseTake& t) {
    return t.bonnetRecord ? rows.GFROWS(t.row, t.column) : rows.GFROW(t.row, t.column);
  };
  for (const DatabaseTake& t : takes) {
    const FlangeFileName& file = t.row == 1 ? FILCH : FILSH;
    if (!flangeValueAboveZero(io, file, t.bonnetRecord ? NOMSB : NOMID, t.bonnetRecord, t.column, value(t), ISEV)) {
      return;
    }
  }
  for (const DatabaseTake& t : takes) *t.cell = value(t);
  // One set of bolts through the shell's rear flange and the bonnet's:
  // flange 4's, looked up or given.
  if (bonnet && isFlangeClass(KFLNG(5))) in.BOLT(5) = in.BOLT(4);
}

}  // namespace dorvane
