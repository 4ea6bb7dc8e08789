// Baffle spacing and the unsupported tube span.
//
// The space between a tubesheet and the first baffle must clear the shell
// nozzle that enters there (three quarters of its nominal size, the flange or
// tubesheet distance to its centre line and an inch); the rest of the bundle
// is divided into equal central spacings whose count obeys the odd/even rule
// of the nozzle arrangement and whose unsupported tube span stays within the
// TEMA maximum for the tube diameter.
#include "design/baffle_spacing.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "design/layout_checks.hpp"
#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr float kMmPerInch = 25.4f;
constexpr int kMaxPasses = 20;

// Unit-dependent lengths of the check (run units).
struct BaffleLengths {
  float unit;             // 1 in
  float allowance;        // 2 in: tubesheet allowance of a removable bundle
  float flangeAllowance;  // 5/16 in: gasket recess of a removable bundle's shell flange
  float uBendAllowance;   // 4 in added to twice the bend radius
};

BaffleLengths lengthsFor(int32_t UC) {
  if (UC == 1) return {kMmPerInch, 50.8f, 7.9375f, 101.6f};
  return {1.0f, 2.0f, 0.3125f, 4.0f};
}

// First character of the location code of nozzle row k.
char located(const INPCOM& in, int k) { return in.ND1(k, 5)[0]; }

bool isOneOf(const Text1& t, const char* letters) {
  return t[0] != ' ' && std::string_view(letters).find(t[0]) != std::string_view::npos;
}

bool pairIs(float a, float b, float x, float y) { return a == x && b == y; }

// Whole number for a table cell: half up, then truncated as INT does; values
// beyond the integer range give the field's asterisks.
int32_t roundHalfUp(double v) {
  const double r = std::trunc(v + 0.5);
  if (!(r < static_cast<double>(std::numeric_limits<int32_t>::max()))) {
    return std::numeric_limits<int32_t>::max();
  }
  if (r < static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(r);
}

Text<10> cell(const std::string& rendered) { return Text<10>(std::string_view(rendered)); }

// A spacing cell: two decimals in an inch run, whole units otherwise; a
// spacing that is not positive shows the column's "not given" text.
Text<10> spacingCell(double value, const Text<2>& units, int32_t UC, const char* absent) {
  static const fmt::Format kDecimal("(F7.2,1X,A2)");
  static const fmt::Format kWhole("(I7,1X,A2)");
  if (!(value > 0.0)) return Text<10>(absent);
  if (UC == 0) return cell(fmt::render(kDecimal, {value, units}));
  return cell(fmt::render(kWhole, {roundHalfUp(value), units}));
}

Text<10> countCell(float value) {
  static const fmt::Format kCount("(I7,3X)");
  return cell(fmt::render(kCount, {roundHalfUp(value)}));
}

constexpr const char* kNotSpecified = "     N/S  ";
constexpr const char* kNotApplicable = "     N/A  ";

void reportNoConvergence(HOSTIO& io, int32_t& ISEV) {
  // One text: the report splits it at the line-break marks into five lines.
  static const fmt::Format kBlock(
      "(1X,79'-','\\n',"
      "1X,'Error: Convergence problem during baffle check','\\n',"
      "1X,'-----  Dorvane calculation terminated.','\\n',"
      "1X,'       (Routine BXPASS)','\\n',"
      "1X,79'-','\\n')");
  static const fmt::Format kMessage(
      "('Dorvane error: Convergence problem during baffle check. ',"
      "'Calculations terminated in routine BXPASS.')");
  writeReport(io, kBlock);
  postMessage(io, Msg::BaffleSpacingNoConvergence, kSeverityError, kMessage);
  raiseFatal(ISEV);
}

// "The specified central baffle spacing of 12 in": how each error about a
// given central spacing begins.
std::string specifiedSpacing(float SPCCEN, int32_t UC) {
  return "Dorvane error: The specified central baffle spacing of " + fmt::lengthText(SPCCEN, UC) + lengthUnit(UC);
}

// A central spacing given in the input that the central baffled length
// cannot hold even once: no baffle layout has that spacing.
void reportSpacingBeyondCentralLength(HOSTIO& io, float SPCCEN, float CL, int32_t UC, int32_t& ISEV) {
  const std::string text = specifiedSpacing(SPCCEN, UC) + " is longer than the central baffled length of " +
                           fmt::lengthText(CL, UC) + lengthUnit(UC) + " that the end spacings leave.";
  reportFatalText(io, Msg::BaffleSpacingBeyondCentralLength, text);
  raiseFatal(ISEV);
}

// A central spacing given in the input so short that its baffles outnumber
// what a baffle count may be.
void reportSpacingTooShortForCount(HOSTIO& io, float SPCCEN, float CL, int32_t UC, int32_t& ISEV) {
  const std::string text = specifiedSpacing(SPCCEN, UC) + " would put more than " + fmt::valueText(kMostBaffles) +
                           " baffles, the most a baffle count may be, in the central baffled length of " +
                           fmt::lengthText(CL, UC) + lengthUnit(UC) + ".";
  reportFatalText(io, Msg::BaffleSpacingBeyondCentralLength, text);
  raiseFatal(ISEV);
}

// The passes reach more baffles than a baffle count may be: the central
// length is long and the spacing that the span or the odd/even rule needs
// short.
void reportTooManyBaffles(HOSTIO& io, const BaffleIteration& it, double XC, int32_t& ISEV) {
  const char* unit = lengthUnit(it.UC);
  const std::string text = "Dorvane error: The baffle check would put more than " + fmt::valueText(kMostBaffles) +
                           " baffles, the most a baffle count may be, in the central baffled length of " +
                           fmt::lengthText(it.CL, it.UC) + unit + ": the central spacing comes out at " +
                           fmt::lengthText(static_cast<float>(XC), it.UC) + unit + ".";
  reportFatalText(io, Msg::BaffleSpacingBeyondCentralLength, text);
  raiseFatal(ISEV);
}

// A given count (no central spacing given) that spaces the central length
// closer than baffles can be assembled on the tubes.
void reportCountBelowSmallestSpacing(HOSTIO& io, const BaffleIteration& it, double XC, int32_t& ISEV) {
  const char* unit = lengthUnit(it.UC);
  const std::string text = "Dorvane error: The specified number of baffles, " + fmt::valueText(it.BNUM) +
                           ", spaces the central baffled length of " + fmt::lengthText(it.CL, it.UC) + unit + " at " +
                           fmt::lengthText(static_cast<float>(XC), it.UC) + unit +
                           ", closer than the smallest baffle spacing in general use, " +
                           fmt::lengthText(smallestBaffleSpacing(it.UC), it.UC) + unit + ".";
  reportFatalText(io, Msg::BaffleSpacingBeyondCentralLength, text);
  raiseFatal(ISEV);
}

// Where the end spacing an error names is the rear shell nozzle's over a
// U-tube bundle, the part of it that is the allowance for the bends beyond
// the tubes, which the nozzle's distance is measured past. An E shell may
// have its rear nozzle laid out beyond the bundle instead, a construction of
// its own with a shell cover past the bends; a divided-flow shell has no
// such layout. Kept short: the whole text must fit one message line.
std::string uBendNote(const BaffleIteration& it, float end) {
  if (!(it.rearUBendAllowance > 0.0f)) return "";
  const char* unit = lengthUnit(it.UC);
  std::string note = " " + fmt::lengthText(it.rearUBendAllowance, it.UC) + unit + " of the " +
                     fmt::lengthText(end, it.UC) + unit +
                     " is the allowance for the U-bends beyond the tubes.";
  if (it.TSHELL == "E") {
    note += " Card 223, item 1 at 1 lays the rear shell nozzle out beyond the bundle: a longer unit with a shell "
            "cover.";
  }
  return note;
}

// The longest end spacing, for the errors that name the end spacings "up
// to" it, with the U-bend note where that is the rear one.
float longestEnd(const BaffleIteration& it) { return std::max({it.XI, it.XM, it.XO}); }
std::string longestEndNote(const BaffleIteration& it) {
  return it.XO >= std::max(it.XI, it.XM) ? uBendNote(it, it.XO) : "";
}

// "The specified inlet baffle spacing of 100 in", or "The baffle spacing of
// 69.5 in that the front shell nozzle needs": an end spacing as an error
// names it.
std::string endSpacingText(float value, EndSpacingSource source, int32_t UC) {
  const std::string length = fmt::lengthText(value, UC) + lengthUnit(UC);
  switch (source) {
    case EndSpacingSource::GivenInlet:
      return "The specified inlet baffle spacing of " + length;
    case EndSpacingSource::FrontNozzle:
      return "The baffle spacing of " + length + " that the front shell nozzle needs";
    case EndSpacingSource::MiddleNozzle:
      return "The baffle spacing of " + length + " that the middle shell nozzle needs";
    case EndSpacingSource::RearNozzle:
      break;
  }
  return "The baffle spacing of " + length + " that the rear shell nozzle needs";
}

// An end spacing so long that even the smallest central spacing beside it
// spans more than the maximum: no central spacing can help.
void reportEndSpacingSpanTooLong(HOSTIO& io, const BaffleIteration& it, float end, EndSpacingSource source,
                                 int32_t& ISEV) {
  const char* unit = lengthUnit(it.UC);
  const float smallest = smallestBaffleSpacing(it.UC);
  const std::string text =
      "Dorvane error: " + endSpacingText(end, source, it.UC) +
      " leaves no central baffle spacing that keeps the unsupported tube span within the maximum of " +
      fmt::lengthText(it.MUS, it.UC) + unit +
      " for the tube diameter: even with the smallest baffle spacing in general use, " +
      fmt::lengthText(smallest, it.UC) + unit + ", the span would be " + fmt::lengthText(end + smallest, it.UC) + unit +
      "." +
      (source == EndSpacingSource::RearNozzle ? uBendNote(it, end) : "");
  reportFatalText(io, Msg::BaffleSpacingSpanTooLong, text);
  raiseFatal(ISEV);
}

// No whole number of central spacings at or above the smallest spacing keeps
// the span within the maximum: the spacing that the longest end spacing
// leaves room for lies between two counts. A given central spacing is only
// where the narrowing started, so the end spacings are named as the cause
// whether one was given or not.
void reportNoSpacingAboveTheSmallest(HOSTIO& io, const BaffleIteration& it, int32_t& ISEV) {
  const char* unit = lengthUnit(it.UC);
  const std::string text =
      "Dorvane error: The end baffle spacings of up to " + fmt::lengthText(longestEnd(it), it.UC) + unit +
      " leave no central baffle spacing of at least the smallest in general use, " +
      fmt::lengthText(smallestBaffleSpacing(it.UC), it.UC) + unit + ", that divides the central baffled length of " +
      fmt::lengthText(it.CL, it.UC) + unit + " evenly and keeps the unsupported tube span within the maximum of " +
      fmt::lengthText(it.MUS, it.UC) + unit + ": the closest, " + fmt::lengthText(static_cast<float>(it.XC), it.UC) +
      unit + ", spans " + fmt::lengthText(it.SPAN, it.UC) + unit + "." + longestEndNote(it);
  reportFatalText(io, Msg::BaffleSpacingSpanTooLong, text);
  raiseFatal(ISEV);
}

void reportInletWarning(HOSTIO& io, int32_t& ISEV) {
  static const fmt::Format kLine("(' WARNING: SPECIFIED INLET SPACING IS LESS THAN REQUIRED SPACING')");
  raiseWarning(ISEV);
  writeReport(io, kLine);
}

void reportUBendWarning(HOSTIO& io, float ULEN, float MUS, const Text<2>& units, int32_t& ISEV) {
  static const fmt::Format kLine1(
      "(' WARNING: U-TUBE BENDS - CALCULATED UNSUPPORTED LENGTH IS ABOVE MAX ALLOWABLE')");
  static const fmt::Format kLine2(
      "(' -------  CALCULATED:',F7.2,1X,A2,'  -  MAX ALLOWABLE (R-4.52):',F7.2,1X,A2)");
  static const fmt::Format kLine3(
      "('          SPECIAL PROVISIONS ARE NECCESSARY FOR SUPPORT OF U-BENDS (BAFCHK)')");
  raiseWarning(ISEV);
  writeReport(io, kLine1);
  writeReport(io, kLine2, {ULEN, units, MUS, units});
  writeReport(io, kLine3);
}

// The central length holds n spacings, and one more would be closer than
// baffles can be assembled: the layout settles at the closest count the
// smallest spacing allows. One spacing fewer is taken where it meets both
// the odd/even rule and the span, since a miss of the rule puts the last
// baffle's window at the outlet nozzle; otherwise the n spacings stand where
// their span holds, the rule missed as the last of the twenty passes allows.
// False when the span does not hold: XC, BNREQ and SPAN are then those of
// the n spacings.
bool settleAboveTheSmallest(BaffleIteration& it, int32_t n) {
  if (n > 1) {
    const double fewer = static_cast<double>(it.CL) / (n - 1);
    float MUS = 0.0f;
    float SPAN = 0.0f;
    if (CHKODD(static_cast<float>(n), it.TSHELL, it.BCUTOR, it.inletOrientation, it.outletOrientation) &&
        CHKMUS(it.DTUBE, fewer, it.XI, it.XM, it.XO, MUS, SPAN, it.UC)) {
      it.XC = fewer;
      it.BNREQ = static_cast<float>(n);
      it.MUS = MUS;
      it.SPAN = SPAN;
      return true;
    }
  }
  it.XC = static_cast<double>(it.CL) / n;
  it.BNREQ = static_cast<float>(n + 1);
  return CHKMUS(it.DTUBE, it.XC, it.XI, it.XM, it.XO, it.MUS, it.SPAN, it.UC);
}

}  // namespace

float maxUnsupportedSpan(float DTUBE, int32_t UC) {
  const bool metric = UC == 1;
  const float d = metric ? DTUBE / kMmPerInch : DTUBE;
  float span = 125.0f;
  if (d <= 0.75f) {
    span = 60.0f;
  } else if (d <= 1.0f) {
    span = 74.0f;
  } else if (d <= 1.25f) {
    span = 88.0f;
  } else if (d <= 1.5f) {
    span = 100.0f;
  }
  return metric ? span * kMmPerInch : span;
}

void BAFXI(float& given, float specifiedInlet, float& required, int32_t& inletFlag) {
  if (required > given) {
    given = required;
    if (specifiedInlet > 0.0f) inletFlag = 1;
  } else {
    required = given;
  }
}

bool CHKODD(float number, const Text1& TSHELL, const Text1& BCUTOR, float inletOrientation,
            float outletOrientation) {
  const auto N = static_cast<int32_t>(number + 0.5f);
  const bool even = N % 2 == 0;
  const float a = inletOrientation;
  const float b = outletOrientation;
  const bool horizontal = BCUTOR == "H";
  const bool vertical = BCUTOR == "V";

  // Nozzles on opposite sides of the shell and on the same side, for the
  // cut that puts the baffle windows at the nozzles.
  bool opposite = false;
  bool sameSide = false;
  if (horizontal) {
    opposite = pairIs(a, b, 0.0f, 180.0f) || pairIs(a, b, 180.0f, 0.0f);
    sameSide = pairIs(a, b, 0.0f, 0.0f) || pairIs(a, b, 180.0f, 180.0f);
  } else if (vertical) {
    opposite = pairIs(a, b, 90.0f, 270.0f) || pairIs(a, b, 270.0f, 90.0f);
    sameSide = pairIs(a, b, 90.0f, 90.0f) || pairIs(a, b, 270.0f, 270.0f);
  }

  if (TSHELL == "E") {
    if (opposite) return even;
    if (sameSide) return !even;
    return true;
  }
  // A two-pass shell has both nozzles at the front end, one on each side of
  // the longitudinal baffle.
  if (TSHELL == "F") return horizontal ? even : true;
  if (TSHELL == "J") return opposite ? even : true;
  return true;
}

bool CHKMUS(float DTUBE, double XC, float XI, float XM, float XO, float& MUS, float& SPAN, int32_t UC) {
  MUS = maxUnsupportedSpan(DTUBE, UC);
  // A tube is unsupported across two central spacings (every other baffle
  // supports it) and across an end spacing plus the first central spacing.
  const double span = std::max({2.0 * XC, XI + XC, XM + XC, XO + XC});
  SPAN = static_cast<float>(span);
  return MUS >= SPAN;
}

bool belowSmallestSpacing(double spacing, int32_t UC) {
  return spacing < smallestBaffleSpacing(UC) * (1.0 - kBoundTolerance);
}

void BXPASS(HOSTIO& io, BaffleIteration& it, int32_t& ISEV) {
  const bool spacingGiven = it.SPCCEN > 0.0f;
  it.XC = it.SPCCEN;
  if (!spacingGiven) {
    // Divided in double like every later spacing: a single-precision quotient
    // can come out a hair long, so that the central length then holds one
    // spacing fewer and the count falls one short of the given baffles.
    it.XC = it.BNUM > 1.0f ? static_cast<double>(it.CL) / (it.BNUM - 1.0f) : it.CL;
    // A count below two baffles starts from the whole central length.
    it.XC = std::min(it.XC, static_cast<double>(it.CL));
  }
  // A central length that is not positive holds no spacing at all.
  if (!(it.CL > 0.0f)) {
    reportNoConvergence(io, ISEV);
    return;
  }
  // The longest end spacing with the smallest central spacing beside it
  // spans more than the maximum: no central spacing can help.
  it.MUS = maxUnsupportedSpan(it.DTUBE, it.UC);
  {
    float end = it.XI;
    EndSpacingSource source = it.sourceI;
    // The given inlet spacing is named wherever it is the longest.
    const auto take = [&](float value, EndSpacingSource from) {
      if (value > end || (value == end && from == EndSpacingSource::GivenInlet)) {
        end = value;
        source = from;
      }
    };
    take(it.XM, it.sourceM);
    take(it.XO, it.sourceO);
    const double span = static_cast<double>(end) + smallestBaffleSpacing(it.UC);
    if (span > it.MUS * (1.0 + kBoundTolerance)) {
      reportEndSpacingSpanTooLong(io, it, end, source, ISEV);
      return;
    }
  }
  if (spacingGiven && it.SPCCEN > it.CL) {
    reportSpacingBeyondCentralLength(io, it.SPCCEN, it.CL, it.UC, ISEV);
    return;
  }
  // A given count is judged by the spacing it yields: the central length
  // over one space fewer than the baffles (at least one space).
  if (!spacingGiven && it.BNUM > 0.0f && belowSmallestSpacing(it.XC, it.UC)) {
    reportCountBelowSmallestSpacing(io, it, it.XC, ISEV);
    return;
  }

  bool accepted = false;
  int32_t n = 0;
  for (int pass = 1;; ++pass) {
    // Past pass 20 every pass takes at least one spacing more, whatever the
    // truncation of the quotient, so that the spacing narrows and the passes
    // end at the smallest spacing.
    const bool extended = pass > kMaxPasses;
    const auto quotient = static_cast<float>(it.CL / it.XC);
    // Fewer than one whole spacing leaves no finite spacing to widen to.
    if (!(quotient >= 1.0f)) {
      reportNoConvergence(io, ISEV);
      return;
    }
    if (quotient >= static_cast<float>(kMostBaffles) || (extended && n + 1 >= kMostBaffles)) {
      if (spacingGiven && pass == 1) {
        reportSpacingTooShortForCount(io, it.SPCCEN, it.CL, it.UC, ISEV);
      } else {
        reportTooManyBaffles(io, it, it.XC, ISEV);
      }
      return;
    }
    n = extended ? std::max(static_cast<int32_t>(quotient), n + 1) : static_cast<int32_t>(quotient);
    // Widen the spacing so that the central length holds exactly n of them.
    it.XC = static_cast<double>(it.CL) / n;
    it.BNREQ = static_cast<float>(n + 1);
    if (CHKODD(it.BNREQ, it.TSHELL, it.BCUTOR, it.inletOrientation, it.outletOrientation) || pass == kMaxPasses) {
      accepted = CHKMUS(it.DTUBE, it.XC, it.XI, it.XM, it.XO, it.MUS, it.SPAN, it.UC);
      if (accepted) break;
    }
    // One spacing more: the next count up, with a narrower spacing, unless
    // that would be closer than baffles can be assembled on the tubes.
    const double narrower = static_cast<double>(it.CL) / (n + 1);
    if (belowSmallestSpacing(narrower, it.UC)) {
      accepted = settleAboveTheSmallest(it, n);
      break;
    }
    it.XC = narrower;
  }
  if (!accepted) reportNoSpacingAboveTheSmallest(io, it, ISEV);
}

void BAFWRT(HOSTIO& io, ResultBlock& RES, const BaffleTable& t) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kHeading("(' BAFFLE SPACING CHECK    SPECIFIED',12X,'REQUIRED')");
  static const fmt::Format kUnderline("('                         ---------',12X,'--------')");
  static const fmt::Format kInlet("(' INLET   SPACING        ',A10,10X,A10)");
  static const fmt::Format kCentral("(' CENTRAL SPACING        ',A10,10X,A10)");
  static const fmt::Format kOutlet("(' OUTLET  SPACING        ',A10,10X,A10)");
  static const fmt::Format kCount("(' NUMBER OF BAFFLES      ',A10,10X,A10)");

  const Text<10> notSpecified(kNotSpecified);
  const Text<10> specifiedCount =
      t.BNUM > 0.0f ? countCell(t.BNUM) : notSpecified;

  writeReport(io, kBlank);
  writeReport(io, kRule);
  writeReport(io, kHeading);
  writeReport(io, kUnderline);
  writeReport(io, kInlet,
              {spacingCell(t.specifiedInlet, t.units, t.UC, kNotSpecified),
               spacingCell(t.requiredInlet, t.units, t.UC, kNotApplicable)});
  writeReport(io, kCentral,
              {spacingCell(t.SPCCEN, t.units, t.UC, kNotSpecified),
               spacingCell(t.XC, t.units, t.UC, kNotApplicable)});
  writeReport(io, kOutlet, {notSpecified, spacingCell(t.SPCOUT, t.units, t.UC, kNotApplicable)});
  writeReport(io, kCount, {specifiedCount, countCell(t.BNREQ)});

  RES(243) = static_cast<float>(t.XC);
  RES(246) = t.requiredInlet;
  RES(248) = t.BNREQ;
  RES(256) = t.SPCOUT;
}

namespace {

// The end spacings of the shell nozzles (run units) as steps 2 to 5 of the
// check set them, from the inlet spacing given in the input (0 when not
// given), and what each one is.
struct EndSpacings {
  float XI = 0.0f, XM = 0.0f, XO = 0.0f;  // front, middle (on each side), rear
  float SPCIN = 0.0f;                      // inlet spacing in use
  float SPCOUT = 0.0f;                     // outlet spacing
  int32_t inletFlag = 0;
  EndSpacingSource sourceI = EndSpacingSource::FrontNozzle;
  EndSpacingSource sourceM = EndSpacingSource::MiddleNozzle;
  EndSpacingSource sourceO = EndSpacingSource::RearNozzle;
  float rearUBendAllowance = 0.0f;         // the part of XO that is the U-bend allowance
};

EndSpacings endSpacingsFor(const State& s, float specifiedInlet) {
  const MAINSV& m = s.msv;
  const INPCOM& in = s.inp;
  const DEFLTS& d = s.dflt;
  const CALCOM& cal = s.cal;
  const int32_t UC = m.UC;
  const BaffleLengths len = lengthsFor(UC);
  const bool removable = m.RBC == 1;
  const Text1& TSHELL = d.TSHELL;
  const bool given = specifiedInlet > 0.0f;

  EndSpacings e;
  e.SPCIN = specifiedInlet;
  e.SPCOUT = m.SPCOUT;

  // 2-3. Front nozzle: clears three quarters of its size past its centre line.
  const float frontDistance = removable ? cal.C(1) + in.FLNG(3, 2) - len.flangeAllowance : cal.C(1);
  const float frontNeeds = 0.75f * in.ND(2) + frontDistance + len.unit;
  e.XI = frontNeeds;
  if (located(in, 3) == 'L') {
    BAFXI(e.SPCIN, specifiedInlet, e.XI, e.inletFlag);
    if (given && e.XI == specifiedInlet) e.sourceI = EndSpacingSource::GivenInlet;
  } else if (located(in, 4) == 'L') {
    e.SPCOUT = e.XI;
  }

  // 4. Middle nozzle of a divided-flow shell, on both of its sides.
  const bool dividedFlow = TSHELL == "J";
  if (dividedFlow) {
    const int k = located(in, 4) == 'M' ? 4 : 3;
    const float size = UC == 1 ? in.NS(k, 3) * kMmPerInch : in.NS(k, 3);
    e.XM = 0.75f * size + len.unit;
    if (located(in, 3) == 'M') {
      BAFXI(e.SPCIN, specifiedInlet, e.XM, e.inletFlag);
      if (given && e.XM == specifiedInlet) e.sourceM = EndSpacingSource::GivenInlet;
    } else if (located(in, 4) == 'M') {
      e.SPCOUT = e.XM;
    }
  }

  // 5. Rear nozzle.
  if ((TSHELL == "E" && in.IRSNOZ == 0) || dividedFlow) {
    const float rearDistance = removable ? cal.C(2) + in.FLNG(4, 2) - len.flangeAllowance : cal.C(2);
    const float rearNeeds = 0.75f * in.ND(3) + rearDistance + len.unit;
    e.XO = rearNeeds;
    // Over a U-tube bundle the rear nozzle is placed from the shell end,
    // which lies the bend allowance beyond the tubes.
    if (d.TREAR == "U") e.rearUBendAllowance = cal.C(18) + cal.C(19);
    // A divided-flow shell whose inlet is not in the middle has inlets at both ends.
    if (located(in, 3) == 'R' || (dividedFlow && located(in, 3) != 'M')) {
      BAFXI(e.SPCIN, specifiedInlet, e.XO, e.inletFlag);
      // With inlets at both ends the rear one may have been raised to what
      // the front nozzle needs.
      if (given && e.XO == specifiedInlet) {
        e.sourceO = EndSpacingSource::GivenInlet;
      } else if (e.XO != rearNeeds) {
        e.sourceO = EndSpacingSource::FrontNozzle;
      }
    } else if (located(in, 4) == 'R') {
      e.SPCOUT = e.XO;
    }
  }
  return e;
}

// "8.75 in at the front shell nozzle and 9.5 in at the rear shell nozzle":
// the end spacings in use, each where it lies, leaving out the given inlet
// spacing where `givenInletToo` is false; and how many it names.
struct EndSpacingList {
  std::string text;
  int count = 0;
};

EndSpacingList endSpacingList(const EndSpacings& e, bool givenInletToo, int32_t UC) {
  const char* unit = lengthUnit(UC);
  std::vector<std::string> items;
  const auto add = [&](float value, EndSpacingSource source, const char* where) {
    if (value > 0.0f && (givenInletToo || source != EndSpacingSource::GivenInlet)) {
      items.push_back(fmt::lengthText(value, UC) + unit + where);
    }
  };
  add(e.XI, e.sourceI, " at the front shell nozzle");
  add(e.XM, e.sourceM, " on each side of the middle shell nozzle");
  add(e.XO, e.sourceO, " at the rear shell nozzle");
  EndSpacingList list;
  list.count = static_cast<int>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list.text += i + 1 == items.size() ? " and " : ", ";
    list.text += items[i];
  }
  return list;
}

// A central baffled length (of each half of a divided-flow shell) shorter
// than the smallest baffle spacing in general use, or none at all: the
// layout puts a baffle at each end of the central length, so no layout can
// be made of it. The inlet spacing given in the input is named as the cause
// where the spacings the nozzles need would leave a central length of at
// least the smallest spacing; otherwise the tubes are too short. A central
// length that is not positive keeps the plainer texts of a layout with no
// central length at all. `centralLength` is the whole central length (both
// halves of a divided-flow shell), `CL` the one the spacings fill.
void reportShortCentralLength(State& s, float baffledLength, const EndSpacings& e, float specifiedInlet,
                              float centralLength, float CL, bool dividedFlow, int32_t& ISEV) {
  const int32_t UC = s.msv.UC;
  const char* unit = lengthUnit(UC);
  const bool atFront = e.sourceI == EndSpacingSource::GivenInlet;
  const bool atMiddle = e.sourceM == EndSpacingSource::GivenInlet;
  const bool atRear = e.sourceO == EndSpacingSource::GivenInlet;
  bool inletIsTheCause = false;
  if (atFront || atMiddle || atRear) {
    const EndSpacings needed = endSpacingsFor(s, 0.0f);
    const float left = baffledLength - needed.XI - 2.0f * needed.XM - needed.XO;
    inletIsTheCause = !belowSmallestSpacing(dividedFlow ? left / 2.0f : left, UC);
  }
  // The middle inlet spacing lies on both sides of its nozzle.
  const int spacings = atMiddle ? 2 : (atFront ? 1 : 0) + (atRear ? 1 : 0);
  std::string where;
  if (atMiddle) {
    where = ", on each side of the middle shell nozzle";
  } else if (spacings == 2) {
    where = ", at each end of the shell";
  }
  const std::string inlet = "Dorvane error: The specified inlet baffle spacing of " +
                            fmt::lengthText(specifiedInlet, UC) + unit + where;
  const std::string inletEnds = where.empty() ? "" : ",";

  if (!(CL > 0.0f)) {
    if (!inletIsTheCause) {
      reportTubesTooShort(s, "central baffled length", CL, ISEV);
      return;
    }
    const float room = (centralLength + static_cast<float>(spacings) * specifiedInlet) / static_cast<float>(spacings);
    const std::string text = inlet + inletEnds + " is not shorter than the baffled length of " +
                             fmt::lengthText(room, UC) + unit + " that the other end spacings leave for " +
                             (spacings == 2 ? "each" : "it") + ": no central baffled length is left.";
    reportFatalText(s.io, Msg::BaffleSpacingBeyondCentralLength, text);
    raiseFatal(ISEV);
    return;
  }

  const std::string halves = dividedFlow ? " in each half of the shell" : "";
  const std::string smallest = ", shorter than the smallest baffle spacing in general use, " +
                               fmt::lengthText(smallestBaffleSpacing(UC), UC) + unit +
                               ". Layouts with fewer than two baffles" + halves + " are not made.";
  if (inletIsTheCause) {
    const EndSpacingList others = endSpacingList(e, false, UC);
    const std::string text = inlet + (others.count > 0 ? ", with " + others.text + "," : inletEnds) +
                             " leaves a central baffled length of " + fmt::lengthText(CL, UC) + unit + halves + smallest;
    reportFatalText(s.io, Msg::BaffleSpacingBeyondCentralLength, text);
    raiseFatal(ISEV);
    return;
  }
  const EndSpacingList ends = endSpacingList(e, true, UC);
  const std::string dimension = std::string(dividedFlow ? "central baffled length of each half of the shell"
                                                        : "central baffled length") +
                                " that the end baffle " + (ends.count == 1 ? "spacing of " : "spacings of ") +
                                ends.text + (ends.count == 1 ? " leaves" : " leave");
  reportTubesTooShortBecause(s, dimension, CL, smallest, ISEV);
}

// A shell whose baffles are not laid out by the check takes a given count
// and a given central spacing as they stand. A kettle's first baffle lies
// the end spacing of its front shell nozzle, which stands on the cone near
// the front tubesheet, from the tubesheet, and the others follow at the
// central spacing. A split-flow, double split-flow or cross-flow shell has
// its nozzles at mid-length or the quarter points, with baffles on both
// sides of them: only the baffles' own length counts there. True when they
// fit the baffled length (within the tolerance of a bound); otherwise the
// error names the count, the spacing, the length they need and the length
// the tubes give.
bool givenLayoutFits(State& s, float baffledLength, const EndSpacings& nozzleEnds, int32_t& ISEV) {
  const EndSpacings e = s.dflt.TSHELL == "K" ? nozzleEnds : EndSpacings{};
  const MAINSV& m = s.msv;
  const float count = s.inp.BNUM;
  if (!(m.SPCCEN > 0.0f && count > 0.0f)) return true;
  const int32_t baffles = roundHalfUp(count);
  const double needed = static_cast<double>(e.XI) + 2.0 * e.XM + e.XO +
                        static_cast<double>(baffles - 1) * static_cast<double>(m.SPCCEN);
  if (!(needed > static_cast<double>(baffledLength) * (1.0 + kBoundTolerance))) return true;

  const int32_t UC = m.UC;
  const char* unit = lengthUnit(UC);
  const EndSpacingList ends = endSpacingList(e, true, UC);
  const std::string with = ends.count == 0 ? std::string()
                                           : std::string(", with the end baffle ") +
                                                 (ends.count == 1 ? "spacing of " : "spacings of ") + ends.text + ",";
  const std::string text = "Dorvane error: The specified " + fmt::valueText(baffles) +
                           (baffles == 1 ? " baffle" : " baffles") + " at the specified central baffle spacing of " +
                           fmt::lengthText(m.SPCCEN, UC) + unit + with + " need a baffled length of " +
                           fmt::lengthText(static_cast<float>(needed), UC) + unit +
                           ", longer than the baffled length of " + fmt::lengthText(baffledLength, UC) + unit +
                           " that the tubes give.";
  reportFatalText(s.io, Msg::BaffleSpacingBeyondCentralLength, text);
  raiseFatal(ISEV);
  return false;
}

}  // namespace

void BAFCHK(State& s, RunValues& rv, int32_t& ISEV) {
  MAINSV& m = s.msv;
  const INPCOM& in = s.inp;
  const DEFLTS& d = s.dflt;
  const CALCOM& cal = s.cal;
  const int32_t UC = m.UC;
  const BaffleLengths len = lengthsFor(UC);
  const Text<2> units = UC == 1 ? "MM" : "IN";
  const bool removable = m.RBC == 1;
  const Text1& TSHELL = d.TSHELL;

  const float specifiedInlet = m.SPCIN;

  // 1. Baffled length: a removable bundle loses the tubesheet allowance, a
  //    floating head also the length of the floating head.
  rv.BETL = rv.ETL;
  if (removable) {
    rv.BETL = rv.ETL - len.allowance;
    if (d.TREAR == "S" || d.TREAR == "T") rv.BETL = rv.ETL - cal.C(14) - len.allowance;
  }
  const float baffledLength = rv.BETL;

  // 2-5. The end spacings at the front, middle and rear shell nozzles.
  const EndSpacings ends = endSpacingsFor(s, specifiedInlet);
  m.SPCIN = ends.SPCIN;
  m.SPCOUT = ends.SPCOUT;
  const int32_t inletFlag = ends.inletFlag;
  const float XI = ends.XI;
  const float XM = ends.XM;
  const float XO = ends.XO;
  const bool dividedFlow = TSHELL == "J";

  // 6. What the end spacings leave for the central spacings.
  rv.BETL = rv.BETL - XI - 2.0f * XM - XO;

  // 7. Central spacing.
  double XC = 0.0;
  float MUS = 0.0f;
  const bool iterated = isOneOf(TSHELL, "EFJ");
  if (iterated) {
    BaffleIteration it;
    it.SPCCEN = m.SPCCEN;
    it.BNUM = in.BNUM;
    it.XI = XI;
    it.XM = XM;
    it.XO = XO;
    it.sourceI = ends.sourceI;
    it.sourceM = ends.sourceM;
    it.sourceO = ends.sourceO;
    if (ends.sourceO == EndSpacingSource::RearNozzle) it.rearUBendAllowance = ends.rearUBendAllowance;
    it.BCUTOR = d.BCUTOR;
    it.TSHELL = TSHELL;
    it.inletOrientation = in.NS(3, 2);
    it.outletOrientation = in.NS(4, 2);
    it.DTUBE = in.DTUBE;
    // A divided-flow shell is two halves, each baffled on its own.
    it.CL = dividedFlow ? rv.BETL / 2.0f : rv.BETL;
    it.UC = UC;
    // End spacings that leave less than the smallest spacing between the
    // baffles at the ends of the central length leave no layout: a given
    // inlet spacing that does it is named, otherwise the tubes are too short.
    if (belowSmallestSpacing(it.CL, UC)) {
      reportShortCentralLength(s, baffledLength, ends, specifiedInlet, rv.BETL, it.CL, dividedFlow, ISEV);
      return;
    }
    BXPASS(s.io, it, ISEV);
    if (ISEV > 4) return;
    XC = it.XC;
    rv.BNREQ = it.BNREQ;
    m.SPAN = it.SPAN;
    MUS = it.MUS;
  } else {
    if (!givenLayoutFits(s, baffledLength, ends, ISEV)) return;
    XC = m.SPCCEN;
    rv.BNREQ = in.BNUM;
    MUS = maxUnsupportedSpan(in.DTUBE, UC);
  }

  // 8. The table: always for the shells whose spacing was worked out, for the
  //    others only to show an inlet spacing that had to be raised.
  if (!iterated && inletFlag != 1) return;
  BaffleTable table;
  table.requiredInlet = m.SPCIN;
  table.SPCCEN = m.SPCCEN;
  table.SPCOUT = m.SPCOUT;
  table.specifiedInlet = specifiedInlet;
  table.XC = XC;
  table.BNUM = in.BNUM;
  table.BNREQ = rv.BNREQ;
  table.units = units;
  table.UC = UC;
  BAFWRT(s.io, s.res.RES, table);

  // 9.
  if (inletFlag == 1) reportInletWarning(s.io, ISEV);

  // 10. The U-bends are unsupported from the last baffle round the bend:
  //     twice the bend radius and the straight ends, and the last central
  //     spacing when the rear shell nozzle sits beyond the bundle.
  if (d.TREAR == "U") {
    double uLength = 2.0f * cal.C(19) + len.uBendAllowance;
    if (d.T2T3 == "EU" && in.IRSNOZ == 1) uLength += XC;
    m.ULEN = static_cast<float>(uLength);
    if (MUS < m.ULEN) reportUBendWarning(s.io, m.ULEN, MUS, units, ISEV);
  }
}

}  // namespace dorvane
