// The nozzle sections of the input summary: the main nozzles and the extra
// shell nozzles, as the nozzle tables stand after the standard flanges were
// filled in. Sizes and flange dimensions are inches in both unit systems at
// this point, so every one carries the inch mark.
#include <algorithm>
#include <cstdint>

#include "host/file_io.hpp"
#include "host/record_format.hpp"
#include "report/input_summary.hpp"

namespace dorvane::input_summary {
namespace {

// Rows of the nozzle tables.
constexpr int kKettleThirdNozzleRow = 5;
constexpr int kFirstExtraRow = 7;
constexpr int kLastRow = 20;

// Where a main nozzle sits along the unit, from its location code. A divided
// flow shell (J) with two nozzles of one service has them at both ends.
Text<10> locationWord(const State& s, int k) {
  const INPCOM& in = s.inp;
  const Text6& code = in.ND1(k, 5);
  if (code == "L") {
    const bool shellNozzle = k == 3 || k == 4;
    if (s.dflt.TSHELL == "J" && shellNozzle && in.NS(k, 1) > 1.0f) return "LEFT/RIGHT";
    return "LEFT";
  }
  if (code == "M") return "MIDDLE";
  if (code == "R") return "RIGHT";
  return "??????????";
}

void writeMainNozzles(State& s) {
  static const fmt::Format kHeading(
      "(1X,'MARK',4X,'SIZE- RAT -FAC',2X,'SERVICE',4X,'FLNG OD- THK',4X,'ORIENT',3X,'LOCATION')");
  static const fmt::Format kUnderline(
      "(1X,'----',4X,'--------------',2X,'-------',4X,'-------------',3X,'------',3X,'--------')");
  static const fmt::Format kNozzle(
      "(2X,A3,4X,F3.0,'\"-',A5,'-',A4,2X,A6,5X,F5.2,'\"-',F4.2,'\"',5X,F4.0,4X,A10)");
  // Weld-neck flanges of class 1500 from 10 in up, and the largest of class
  // 900, are 10 in long and more through the hub: the length field then
  // grows by the extra digit, with the same two decimals, and moves the rest
  // of the line on by as much.
  static const fmt::Format kLongNozzle(
      "(2X,A3,4X,F3.0,'\"-',A5,'-',A4,2X,A6,5X,F5.2,'\"-',F0.2,'\"',5X,F4.0,4X,A10)");

  const INPCOM& in = s.inp;
  writeSectionOpening(s.io, "NOZZLE DATA");
  writeReport(s.io, kHeading);
  writeReport(s.io, kUnderline);

  // The four main nozzles, and a kettle's third shell nozzle when it has one.
  int last = 4;
  if (s.dflt.TSHELL == "K" && in.NS(kKettleThirdNozzleRow, 1) == 1.0f) last = kKettleThirdNozzleRow;
  for (int k = 1; k <= last; ++k) {
    writeReport(s.io, fmt::fittingFormat(in.NS(k, 5), kNozzle, kLongNozzle),
                {in.ND1(k, 1), in.NS(k, 3), in.ND1(k, 2), in.ND1(k, 3), in.ND1(k, 4), in.NS(k, 4),
                 in.NS(k, 5), in.NS(k, 2), locationWord(s, k)});
  }
}

// The extra shell nozzles stand in rows 7 to 20; a count beyond the table
// lists the rows the table holds.
void writeExtraShellNozzles(State& s) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kTitle("(1X,'EXTRA SHELL NOZZLES')");
  static const fmt::Format kHeading(
      "(1X,'MARK   SIZE-RAT-FAC','   SERVICE   LOCATE   ORIENT.  LOC 2ND   ORIENT. 2ND')");
  static const fmt::Format kUnderline(
      "(1X,'----   ------------','   -------   ------   ------   -------   ------  ---')");
  // The location column shows the first letter of the location code.
  static const fmt::Format kNozzle("(2X,A3,3X,F3.0,'\"-',A5,'-',A4,3X,A6,5X,A1,7X,F4.0)");

  const INPCOM& in = s.inp;
  writeReport(s.io, kBlank);
  writeReport(s.io, kTitle);
  writeReport(s.io, kBlank);
  writeReport(s.io, kHeading);
  writeReport(s.io, kUnderline);
  const int32_t count = std::min<int32_t>(in.NXNOZ, kLastRow - kFirstExtraRow + 1);
  for (int k = kFirstExtraRow; k < kFirstExtraRow + count; ++k) {
    writeReport(s.io, kNozzle,
                {in.ND1(k, 1), in.NS(k, 3), in.ND1(k, 2), in.ND1(k, 3), in.ND1(k, 4), in.ND1(k, 5),
                 in.NS(k, 2)});
  }
}

}  // namespace

void writeNozzleSections(State& s) {
  writeMainNozzles(s);
  if (s.inp.NXNOZ > 0) writeExtraShellNozzles(s);
}

}  // namespace dorvane::input_summary
