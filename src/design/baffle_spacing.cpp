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

#include "design/design.hpp"
#include "design/layout_checks.hpp"
#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"

namespace dorvane {
namespace {

constexpr float kMmPerInch = 25.4f;
constexpr int kMaxPasses = 20;
// The most central spacings whose baffle count (one more) the table's
// seven-digit field can print.
constexpr float kMaxSpacings = 9999998.0f;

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
  return "Dorvane error: The specified central baffle spacing of " + fmt::valueText(SPCCEN) + lengthUnit(UC);
}

// A central spacing given in the input that the central baffled length
// cannot hold even once: no baffle layout has that spacing.
void reportSpacingBeyondCentralLength(HOSTIO& io, float SPCCEN, float CL, int32_t UC, int32_t& ISEV) {
  const std::string text = specifiedSpacing(SPCCEN, UC) + " is longer than the central baffled length of " +
                           fmt::valueText(CL) + lengthUnit(UC) + " that the end spacings leave.";
  reportFatalText(io, Msg::BaffleSpacingBeyondCentralLength, text);
  raiseFatal(ISEV);
}

// A central spacing given in the input so short that its baffles outnumber
// what the report can print.
void reportSpacingTooShortForCount(HOSTIO& io, float SPCCEN, float CL, int32_t UC, int32_t& ISEV) {
  const std::string text = specifiedSpacing(SPCCEN, UC) + " would put more than " +
                           fmt::valueText(kMaxSpacings + 1.0f) +
                           " baffles, the most the report's field holds, in the central baffled length of " +
                           fmt::valueText(CL) + lengthUnit(UC) + ".";
  reportFatalText(io, Msg::BaffleSpacingBeyondCentralLength, text);
  raiseFatal(ISEV);
}

// A central spacing given in the input from which no narrowing within the
// passes brings the unsupported tube span within the maximum: the span of
// the end spacings plus one central spacing, or of two central spacings,
// stays too long.
void reportSpacingSpanTooLong(HOSTIO& io, const BaffleIteration& it, int32_t& ISEV) {
  const char* unit = lengthUnit(it.UC);
  const float ends = std::max({it.XI, it.XM, it.XO});
  const std::string text = specifiedSpacing(it.SPCCEN, it.UC) +
                           " cannot be narrowed to keep the unsupported tube span within the maximum of " +
                           fmt::valueText(it.MUS) + unit + " for the tube diameter: with end spacings up to " +
                           fmt::valueText(ends) + unit + " the span stays at " + fmt::valueText(it.SPAN) + unit + ".";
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
  if (spacingGiven && it.SPCCEN > it.CL) {
    reportSpacingBeyondCentralLength(io, it.SPCCEN, it.CL, it.UC, ISEV);
    return;
  }

  bool accepted = false;
  for (int pass = 1; pass <= kMaxPasses; ++pass) {
    const auto quotient = static_cast<float>(it.CL / it.XC);
    if (spacingGiven && quotient > kMaxSpacings) {
      reportSpacingTooShortForCount(io, it.SPCCEN, it.CL, it.UC, ISEV);
      return;
    }
    // Fewer than one whole spacing leaves no finite spacing to widen to.
    if (!(quotient >= 1.0f) || quotient > kMaxSpacings) {
      reportNoConvergence(io, ISEV);
      return;
    }
    const auto n = static_cast<int32_t>(quotient);
    // Widen the spacing so that the central length holds exactly n of them.
    it.XC = static_cast<double>(it.CL) / n;
    it.BNREQ = static_cast<float>(n + 1);
    const bool lastPass = pass == kMaxPasses;
    if (CHKODD(it.BNREQ, it.TSHELL, it.BCUTOR, it.inletOrientation, it.outletOrientation) || lastPass) {
      accepted = CHKMUS(it.DTUBE, it.XC, it.XI, it.XM, it.XO, it.MUS, it.SPAN, it.UC);
      if (accepted || lastPass) break;
    }
    // One spacing more: the next count up, with a narrower spacing.
    it.XC = static_cast<double>(it.CL) / (n + 1);
  }
  if (accepted) return;
  if (spacingGiven) {
    reportSpacingSpanTooLong(io, it, ISEV);
  } else {
    reportNoConvergence(io, ISEV);
  }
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
  int32_t inletFlag = 0;
  float XI = 0.0f;
  float XM = 0.0f;
  float XO = 0.0f;

  // 1. Baffled length: a removable bundle loses the tubesheet allowance, a
  //    floating head also the length of the floating head.
  rv.BETL = rv.ETL;
  if (removable) {
    rv.BETL = rv.ETL - len.allowance;
    if (d.TREAR == "S" || d.TREAR == "T") rv.BETL = rv.ETL - cal.C(14) - len.allowance;
  }

  // 2-3. Front nozzle: clears three quarters of its size past its centre line.
  const float frontDistance = removable ? cal.C(1) + in.FLNG(3, 2) - len.flangeAllowance : cal.C(1);
  XI = 0.75f * in.ND(2) + frontDistance + len.unit;
  if (located(in, 3) == 'L') {
    BAFXI(m.SPCIN, specifiedInlet, XI, inletFlag);
  } else if (located(in, 4) == 'L') {
    m.SPCOUT = XI;
  }

  // 4. Middle nozzle of a divided-flow shell, on both of its sides.
  const bool dividedFlow = TSHELL == "J";
  if (dividedFlow) {
    const int k = located(in, 4) == 'M' ? 4 : 3;
    const float size = UC == 1 ? in.NS(k, 3) * kMmPerInch : in.NS(k, 3);
    XM = 0.75f * size + len.unit;
    if (located(in, 3) == 'M') {
      BAFXI(m.SPCIN, specifiedInlet, XM, inletFlag);
    } else if (located(in, 4) == 'M') {
      m.SPCOUT = XM;
    }
  }

  // 5. Rear nozzle.
  if ((TSHELL == "E" && in.IRSNOZ == 0) || dividedFlow) {
    const float rearDistance = removable ? cal.C(2) + in.FLNG(4, 2) - len.flangeAllowance : cal.C(2);
    XO = 0.75f * in.ND(3) + rearDistance + len.unit;
    // A divided-flow shell whose inlet is not in the middle has inlets at both ends.
    if (located(in, 3) == 'R' || (dividedFlow && located(in, 3) != 'M')) {
      BAFXI(m.SPCIN, specifiedInlet, XO, inletFlag);
    } else if (located(in, 4) == 'R') {
      m.SPCOUT = XO;
    }
  }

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
    it.BCUTOR = d.BCUTOR;
    it.TSHELL = TSHELL;
    it.inletOrientation = in.NS(3, 2);
    it.outletOrientation = in.NS(4, 2);
    it.DTUBE = in.DTUBE;
    // A divided-flow shell is two halves, each baffled on its own.
    it.CL = dividedFlow ? rv.BETL / 2.0f : rv.BETL;
    it.UC = UC;
    // End spacings that take the whole bundle leave no room for a baffle.
    if (!(it.CL > 0.0f)) {
      reportTubesTooShort(s, "central baffled length", it.CL, ISEV);
      return;
    }
    BXPASS(s.io, it, ISEV);
    if (ISEV > 4) return;
    XC = it.XC;
    rv.BNREQ = it.BNREQ;
    m.SPAN = it.SPAN;
    MUS = it.MUS;
  } else {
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
