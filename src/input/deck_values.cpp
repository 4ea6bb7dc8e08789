// The deck's values against the bounds of a real exchanger. Only values
// that no exchanger can have are refused, and only where the value carries
// no "not given" meaning: a 0 that a default or a lookup replaces stays
// accepted. A card left out is checked on the defaults it leaves, so that a
// default is held to the same bounds as a given value; a count is also held
// to what its report field can print. Values that a later check already
// reports (a shell diameter below the flange database's minimum, an
// allowable stress not above 0, a main nozzle size of 0, a design pressure
// above the flange classes, a nozzle wider than the part it sits on or a
// girth flange not beyond a cylinder it joins once the walls are known, a
// vertical unit's rear end option without a tube nozzle on that end) are
// left to that check.
// Every value is held to a finite bound, so that no run goes on with a
// value no exchanger reaches.
#include "input/deck_values.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"
#include "input/deck_cards.hpp"
#include "input/deck_reader.hpp"
#include "input/girth_flanges.hpp"

namespace dorvane::deck {

namespace {

// The cells the rules read.
struct Cells {
  const INPCOM& in;
  const MAINSV& m;
  const DEFLTS& d;
  const RunValues& rv;
  bool metric;
};

// One value of the deck: an integer item or a real one.
struct DeckValue {
  bool integer = false;
  int32_t i = 0;
  float r = 0.0f;
  DeckValue(int32_t v) : integer(true), i(v) {}  // NOLINT: the cell's own type
  DeckValue(float v) : r(v) {}                   // NOLINT
  double number() const { return integer ? static_cast<double>(i) : static_cast<double>(r); }
  std::string text() const { return integer ? valueText(i) : valueText(r); }
};

// Whole: a count that the deck reads as a real number must have no
// fraction, since no unit has part of a tube, a baffle or an inlet.
enum class Side { AtLeast, Above, AtMost, Below, Whole };

// A count is compared, and shown, as a whole number; a measure (a length,
// a diameter, a pressure, a temperature) meets a bound it equals to within
// the rounding of a units conversion.
enum class Kind { Measure, Count };


// A bound in the run's own units and why it stands there.
struct Limit {
  Side side;
  float inch;                    // inch run: inches, psi, deg F
  float metric;                  // metric run: millimetres, kg/sq cm, deg C
  const char* unitInch = "";
  const char* unitMetric = "";
  const char* reason = "";
  Kind kind = Kind::Measure;
};

// Design pressures are converted with the factor of the inside-diameter
// check, so that full vacuum given in kg/sq cm comes out at -14.7 psi.
constexpr float kPsiPerKgSqCm = 14.2233f;

constexpr Limit kAtLeastOne{Side::AtLeast, 1.0f, 1.0f, "", "", "", Kind::Count};
constexpr Limit kWholeNumber{Side::Whole, 0.0f, 0.0f, "", "", "", Kind::Count};
// A bundle without tubes transfers no heat: no exchanger has none.
constexpr Limit kAtLeastOneTube{Side::AtLeast, 1.0f, 1.0f, "", "", "a unit without tubes is no heat exchanger",
                                Kind::Count};
// Orientations are angles around the shell, within one turn.
constexpr Limit kNoNegativeAngle{Side::AtLeast, 0.0f, 0.0f, "degrees", "degrees"};
constexpr Limit kOneTurn{Side::AtMost, 360.0f, 360.0f, "degrees", "degrees", "one full turn"};
constexpr Limit kPositive{Side::Above, 0.0f, 0.0f};
constexpr Limit kNotNegative{Side::AtLeast, 0.0f, 0.0f};
constexpr Limit kFullVacuum{Side::AtLeast, -14.7f, -14.7f / kPsiPerKgSqCm, "psi", "kg/sq cm", "full vacuum"};
constexpr Limit kAbsoluteZero{Side::AtLeast, -459.67f, -273.15f, "deg F", "deg C", "absolute zero"};
constexpr Limit kSteelMelts{Side::AtMost, 2500.0f, (2500.0f - 32.0f) / 1.8f, "deg F", "deg C",
                            "the melting range of steel"};
constexpr Limit kWholeJoint{Side::AtMost, 1.0f, 1.0f};
constexpr Limit kTubesInShell{Side::AtMost, 0.0f, 0.0f, "", "", "the densest packing of the tubes in the shell",
                             Kind::Count};
constexpr Limit kTubeHoles{Side::AtMost, 0.0f, 0.0f, "", "", "the number of tube holes", Kind::Count};
constexpr Limit kShorterThanTubes{Side::Below, 0.0f, 0.0f, "in", "mm", "the straight tube length"};
constexpr Limit kBafflesFit{Side::AtMost, 0.0f, 0.0f, "", "", "", Kind::Count};
// Baffles closer than 2 in (50.8 mm) cannot be assembled on the tubes,
// however small the shell.
constexpr Limit kSmallestSpacing{Side::AtLeast, smallestBaffleSpacing(0), smallestBaffleSpacing(1), "in", "mm",
                                 "the smallest baffle spacing in general use"};
// The widest count fields of the report: a count beyond them would print as
// asterisks.
constexpr Limit kTwoDigitField{Side::AtMost, 99.0f, 99.0f, "", "", "the most the report's field holds", Kind::Count};
constexpr Limit kThreeDigitField{Side::AtMost, 999.0f, 999.0f, "", "", "the most the report's field holds",
                                 Kind::Count};
constexpr Limit kFourDigitField{Side::AtMost, 9999.0f, 9999.0f, "", "", "the most the report's field holds",
                                Kind::Count};
// A wall of half the diameter leaves no bore; the bound is the card's own
// tube diameter.
constexpr Limit kBelowHalfTube{Side::Below, 0.0f, 0.0f, "", "", "half the tube outside diameter"};
// Extra shell nozzles take rows 7 to 20 of the nozzle table.
constexpr Limit kNozzleTableRows{Side::AtMost, static_cast<float>(kMaxExtraNozzles),
                                 static_cast<float>(kMaxExtraNozzles), "", "", "", Kind::Count};
// A tube, or a nozzle coupling, inside the shell is at most as wide as its
// bore. The coupling diameter is in inches in both unit systems.
constexpr Limit kShellBore{Side::AtMost, 0.0f, 0.0f, "in", "mm", "the shell inside diameter"};
constexpr Limit kShellBoreInches{Side::AtMost, 0.0f, 0.0f, "in", "in", "the shell inside diameter"};
// Bounds that no exchanger comes near, so that every value a run goes on
// with is finite and every field of the report shows it: tubes of over
// 300 ft (91.44 m), a kettle 83 ft across, 25 ft from its weir to its head,
// allowances, cladding or insulation of 10 in, tubes of 10 in (254 mm)
// across.
constexpr Limit kLongestUnit{Side::AtMost, 3600.0f, 91440.0f, "in", "mm", "far longer than any exchanger"};
constexpr Limit kWidestTube{Side::AtMost, 9.999f, 253.9f, "in", "mm", "far wider than any exchanger's tube"};
constexpr Limit kLongestPastWeir{Side::AtMost, 300.0f, 7620.0f, "in", "mm", "far longer than in any kettle"};
constexpr Limit kWidestKettle{Side::AtMost, 1000.0f, 25400.0f, "in", "mm", "far wider than any exchanger"};
constexpr Limit kThickestLayer{Side::Below, 10.0f, 254.0f, "in", "mm", "far thicker than on any exchanger"};
// Flange data is given in inches in both unit systems; the largest
// exchanger flanges are a few inches thick and some 100 in across.
constexpr Limit kFlangeSize{Side::Below, 100.0f, 100.0f, "in", "in", "far beyond any exchanger's flange"};
constexpr Limit kFlangeDiameter{Side::AtMost, 1000.0f, 1000.0f, "in", "in", "far wider than any exchanger's flange"};
// The largest nozzle flanges are some 80 in across.
constexpr Limit kNozzleFlangeDiameter{Side::AtMost, 99.99f, 99.99f, "in", "in", "far wider than any nozzle's flange"};
// A nozzle flange is bored for its pipe and reaches beyond it.
constexpr Limit kBeyondPipe{Side::Above, 0.0f, 0.0f, "in", "in"};
// Allowable stresses are psi in both unit systems; no material comes near
// 100,000,000 psi, the first value the report's field cannot show. The
// report shows them whole, and so does the bound.
constexpr Limit kStrongestMaterial{Side::Below, 1.0e8f, 1.0e8f, "psi", "psi",
                                   "far above any material's allowable stress", Kind::Count};
// A shell has one or two inlets, a large condenser a few more.
constexpr Limit kShellInlets{Side::AtMost, 99.0f, 99.0f, "", "", "far more inlets than any shell has", Kind::Count};

// How a failing value is reported.
enum class Report {
  Impossible,     // message 15053, the card, the item, the value and the rule
  NozzleRowsFull, // the nozzle table cannot hold the count (message 15035)
};

// An item that takes one of a few codes, where any other value would lay the
// unit out as none of them.
struct Codes {
  const char* taken;                    // the codes, as the refusal names them
  bool (*holds)(const Cells&);          // the item holds one of them
  std::string (*shown)(const Cells&);   // the item's value as the refusal shows it
};

struct Rule {
  int32_t card;
  const char* item;  // plain engineering words, lower case
  DeckValue (*value)(const Cells&) = nullptr;  // null for a coded item
  Limit limit{};
  // The rule holds only where this is true (no condition when null).
  bool (*applies)(const Cells&) = nullptr;
  // A bound taken from another item of the deck, in place of the fixed one.
  float (*bound)(const Cells&) = nullptr;
  Report report = Report::Impossible;
  // Why the bound stands, where it depends on the deck (in place of the
  // limit's fixed reason).
  std::string (*why)(const Cells&) = nullptr;
  // A coded item: held to its codes in place of a value and a limit.
  const Codes* codes = nullptr;
};

template <int j, int col>
DeckValue flange(const Cells& c) {
  return c.in.FLNG(j, col);
}
template <int j>
DeckValue bolt(const Cells& c) {
  return c.in.BOLT(j);
}
template <int k>
DeckValue insideDiameter(const Cells& c) {
  return c.in.DINS(k);
}
template <int row, int col>
DeckValue nozzle(const Cells& c) {
  return c.in.NS(row, col);
}
float halfTube(const Cells& c) { return c.in.DTUBE / 2.0f; }

// Lengths and diameters in inches, whatever the run's units.
float inches(const Cells& c, float length) { return c.metric ? length / 25.4f : length; }

// Tube holes in each tubesheet and baffle: a U-tube passes them twice.
float legs(const Cells& c) { return c.d.TREAR == "U" ? 2.0f : 1.0f; }
bool hasTubes(const Cells& c) { return c.in.TNUM > 0.0f; }
float tubeHoles(const Cells& c) { return legs(c) * c.in.TNUM; }

// The tube holes cannot outnumber circles of the tube diameter packed as
// densely as circles can be, touching in a hexagonal pattern:
// pi / (2 sqrt 3) x (D/d)**2 of them in a bore D. Real bundles, at a pitch
// of at least 1.25 d, hold far fewer. Held only for a shell the flange
// database serves, so that a shell below its minimum diameter is reported
// as such.
bool shellKnown(const Cells& c) {
  return c.m.CARDIN(204 - 200) && inches(c, c.in.DSHELL) + 0.5f >= static_cast<float>(MINNOM);
}
bool shellHoldsTubes(const Cells& c) { return shellKnown(c) && c.in.DTUBE > 0.0f; }
float tubesFittingTheShell(const Cells& c) {
  constexpr double kDensestPacking = 0.9068996821171089;  // pi / (2 sqrt 3)
  const double ratio = static_cast<double>(c.in.DSHELL) / static_cast<double>(c.in.DTUBE);
  return static_cast<float>(kDensestPacking * ratio * ratio / legs(c));
}

// A kettle's diameter and weir length belong to its kettle shell; on other
// shells card 222 and card 226 are read and left unused.
bool kettle(const Cells& c) { return c.d.TSHELL == "K"; }
float shellBore(const Cells& c) { return c.in.DSHELL; }
float shellBoreInches(const Cells& c) { return inches(c, c.in.DSHELL); }

// Rules on baffle spacings and counts take the straight tube length of card
// 204, and wait like the diameter rules for a shell the database serves: a
// metric deck whose card 204 is written in inches is reported as such.
bool centralSpacingGiven(const Cells& c) { return shellKnown(c) && c.m.SPCCEN > 0.0f; }
bool inletSpacingGiven(const Cells& c) { return shellKnown(c) && c.m.SPCIN > 0.0f; }
float straightTubeLength(const Cells& c) { return c.in.LE; }

// The central baffles of a one-pass, two-pass or divided-flow shell are laid
// out by the baffle check, which judges a given count by the spacing it
// yields there. The other shells take the count as given: (count + 1)
// spacings of at least the smallest in general use must fit the straight
// tube length.
bool bafflesGiven(const Cells& c) { return shellKnown(c) && c.in.BNUM > 0.0f; }
bool countTakenAsGiven(const Cells& c) {
  const Text1& shell = c.d.TSHELL;
  return bafflesGiven(c) && !(shell == "E" || shell == "F" || shell == "J");
}
float bafflesFittingTheTubes(const Cells& c) {
  const double length = static_cast<double>(c.in.LE) * (1.0 + kBoundTolerance);
  return static_cast<float>(std::floor(length / smallestBaffleSpacing(c.m.UC)) - 1.0);
}
std::string bafflesFitReason(const Cells& c) {
  return "the most baffles that fit the straight tube length at the smallest spacing, " +
         fmt::lengthText(smallestBaffleSpacing(c.m.UC), c.m.UC) + lengthUnit(c.m.UC);
}

// The shell inlet of a one-pass or two-pass shell sits at the front end (L,
// or blank) or the rear end (R); the outlet follows. Any other text, a lower
// case letter too, would leave both shell nozzles without a place.
bool oneOrTwoPassShell(const Cells& c) { return c.d.TSHELL == "E" || c.d.TSHELL == "F"; }
constexpr Codes kInletEnd{
    "L or blank (front end) or R (rear end) on an E or F shell",
    [](const Cells& c) {
      const Text6& location = c.in.ND1(3, 5);
      return location.isBlank() || location == "L" || location == "R";
    },
    [](const Cells& c) { return "\"" + std::string(c.in.ND1(3, 5).trimmed()) + "\""; }};

// A divided-flow shell has one inlet in the middle or two, one at each end;
// the count picks the arrangement and how often the inlet is weighed.
bool dividedFlowShell(const Cells& c) { return c.d.TSHELL == "J"; }
constexpr Codes kDividedFlowInlets{
    "1 (one inlet in the middle) or 2 (inlets at both ends) on a J shell",
    [](const Cells& c) { return c.in.NS(3, 1) == 1.0f || c.in.NS(3, 1) == 2.0f; },
    [](const Cells& c) { return valueText(c.in.NS(3, 1)); }};

// A nozzle flange given on card 217 or 227 must reach beyond the pipe it is
// bored for. It is given with both its diameter and its length; one without
// the other is replaced by the standard flange. Nozzle sizes and flange
// data are inches in both unit systems.
// The third shell nozzle is a kettle's: card 226 describes it, or a weir
// without card 226 gives it the shell inlet's size.
bool thirdShellNozzle(const Cells& c) {
  return kettle(c) && (c.m.CARDIN(226 - 200) || c.in.IWEIR == 1);
}
template <int row>
float nozzleSize(const Cells& c) {
  if (row == 5 && !c.m.CARDIN(226 - 200)) return c.in.NS(3, 3);
  return c.in.NS(row, 3);
}
template <int row>
bool nozzleFlangeGiven(const Cells& c) {
  if (row == 5 && !thirdShellNozzle(c)) return false;
  return c.in.NS(row, 4) > 0.0f && c.in.NS(row, 5) > 0.0f && nozzleSize<row>(c) > 0.0f;
}
template <int row>
float pipeOutsideDiameter(const Cells& c) {
  return nozzlePipeOutsideDiameter(nozzleSize<row>(c));
}
// "the outside diameter of the pipe of nozzle S1, size 8": the mark as the
// deck gives it, or the one the unit gives the nozzle.
template <int row>
std::string pipeReason(const Cells& c) {
  static constexpr const char* kMarks[] = {"T1", "T2", "S1", "S2", "S3"};
  const std::string_view given = c.in.ND1(row, 1).trimmed();
  const std::string mark = given.empty() ? kMarks[row - 1] : std::string(given);
  return "the outside diameter of the pipe of nozzle " + mark + ", size " + valueText(nozzleSize<row>(c));
}

// Card 223 item 1 places the rear shell nozzle of an E shell in the baffle
// layout and, on a removable bundle other than a kettle's, decides the
// support plate's weight; there any other value would lay out a unit that
// is neither of the two.
bool rearShellNozzleActs(const Cells& c) {
  const Text1& rear = c.d.TREAR;
  const bool removableBundle = rear == "S" || rear == "T" || rear == "U";
  return c.d.TSHELL == "E" || (removableBundle && !kettle(c));
}
constexpr Codes kRearShellNozzle{"0 (over the bundle) or 1 (beyond the bundle)",
                                 [](const Cells& c) { return c.in.IRSNOZ == 0 || c.in.IRSNOZ == 1; },
                                 [](const Cells& c) { return valueText(c.in.IRSNOZ); }};

// A kettle has a weir (1) or none (0).
constexpr Codes kKettleWeir{"0 (no weir) or 1 (a weir)",
                            [](const Cells& c) { return c.in.IWEIR == 0 || c.in.IWEIR == 1; },
                            [](const Cells& c) { return valueText(c.in.IWEIR); }};

// Every checked item, in card order and, within a card, in item order.
const Rule kRules[] = {
    {204, "straight tube length", [](const Cells& c) -> DeckValue { return c.in.LE; }, kPositive},
    {204, "straight tube length", [](const Cells& c) -> DeckValue { return c.in.LE; }, kLongestUnit},
    {204, "tube passes", [](const Cells& c) -> DeckValue { return c.in.NTP; }, kAtLeastOne},
    // Each pass needs tubes of its own.
    {204, "tube passes", [](const Cells& c) -> DeckValue { return c.in.NTP; }, kTubeHoles, hasTubes, tubeHoles},
    {204, "tube passes", [](const Cells& c) -> DeckValue { return c.in.NTP; }, kThreeDigitField},

    {205, "shell design pressure", [](const Cells& c) -> DeckValue { return c.in.PDS; }, kFullVacuum},
    {205, "channel design pressure", [](const Cells& c) -> DeckValue { return c.in.PDC; }, kFullVacuum},
    {205, "shell corrosion allowance", [](const Cells& c) -> DeckValue { return c.in.CAS; }, kNotNegative},
    {205, "shell corrosion allowance", [](const Cells& c) -> DeckValue { return c.in.CAS; }, kThickestLayer},
    {205, "channel corrosion allowance", [](const Cells& c) -> DeckValue { return c.in.CAC; }, kNotNegative},
    {205, "channel corrosion allowance", [](const Cells& c) -> DeckValue { return c.in.CAC; }, kThickestLayer},
    {205, "shell design temperature", [](const Cells& c) -> DeckValue { return c.in.SDT; }, kAbsoluteZero},
    {205, "shell design temperature", [](const Cells& c) -> DeckValue { return c.in.SDT; }, kSteelMelts},
    {205, "channel design temperature", [](const Cells& c) -> DeckValue { return c.in.TDC; }, kAbsoluteZero},
    {205, "channel design temperature", [](const Cells& c) -> DeckValue { return c.in.TDC; }, kSteelMelts},
    {205, "shell insulation thickness", [](const Cells& c) -> DeckValue { return c.in.THKS; }, kNotNegative},
    {205, "shell insulation thickness", [](const Cells& c) -> DeckValue { return c.in.THKS; }, kThickestLayer},
    {205, "channel insulation thickness", [](const Cells& c) -> DeckValue { return c.in.THKC; }, kNotNegative},
    {205, "channel insulation thickness", [](const Cells& c) -> DeckValue { return c.in.THKC; }, kThickestLayer},
    {205, "channel clad thickness", [](const Cells& c) -> DeckValue { return c.in.CLADC; }, kNotNegative},
    {205, "channel clad thickness", [](const Cells& c) -> DeckValue { return c.in.CLADC; }, kThickestLayer},

    {206, "shell joint efficiency", [](const Cells& c) -> DeckValue { return c.rv.EFFS; }, kPositive},
    {206, "shell joint efficiency", [](const Cells& c) -> DeckValue { return c.rv.EFFS; }, kWholeJoint},
    {206, "channel joint efficiency", [](const Cells& c) -> DeckValue { return c.rv.EFFC; }, kPositive},
    {206, "channel joint efficiency", [](const Cells& c) -> DeckValue { return c.rv.EFFC; }, kWholeJoint},

    // Girth flanges: a 0 sends the flange to the database, a negative value
    // is no dimension at all. Each diameter is named as the report's flange
    // data names it.
    {207, "front cover thickness", [](const Cells& c) -> DeckValue { return c.in.TRPT(1); }, kNotNegative},
    {207, "front cover thickness", [](const Cells& c) -> DeckValue { return c.in.TRPT(1); }, kFlangeSize},
    {207, "front cover flange thickness", flange<1, 1>, kNotNegative},
    {207, "front cover flange thickness", flange<1, 1>, kFlangeSize},
    {207, "front cover flange length", flange<1, 2>, kNotNegative},
    {207, "front cover flange length", flange<1, 2>, kFlangeSize},
    {207, "front cover flange bolt size", bolt<1>, kNotNegative},
    {207, "front cover flange bolt size", bolt<1>, kFlangeSize},
    {207, "cover plate OD", insideDiameter<3>, kNotNegative},
    {207, "cover plate OD", insideDiameter<3>, kFlangeDiameter},
    {208, "front channel flange thickness", flange<2, 1>, kNotNegative},
    {208, "front channel flange thickness", flange<2, 1>, kFlangeSize},
    {208, "front channel flange length", flange<2, 2>, kNotNegative},
    {208, "front channel flange length", flange<2, 2>, kFlangeSize},
    {208, "front channel flange bolt size", bolt<2>, kNotNegative},
    {208, "front channel flange bolt size", bolt<2>, kFlangeSize},
    {208, "front channel/shell flange OD", insideDiameter<4>, kNotNegative},
    {208, "front channel/shell flange OD", insideDiameter<4>, kFlangeDiameter},
    {208, "gasket reaction diameter", [](const Cells& c) -> DeckValue { return c.in.GASD; }, kNotNegative},
    {208, "gasket reaction diameter", [](const Cells& c) -> DeckValue { return c.in.GASD; }, kFlangeDiameter},
    {209, "shell front flange thickness", flange<3, 1>, kNotNegative},
    {209, "shell front flange thickness", flange<3, 1>, kFlangeSize},
    {209, "shell front flange length", flange<3, 2>, kNotNegative},
    {209, "shell front flange length", flange<3, 2>, kFlangeSize},
    {209, "shell front flange bolt size", bolt<3>, kNotNegative},
    {209, "shell front flange bolt size", bolt<3>, kFlangeSize},
    {209, "front channel/shell flange OD", insideDiameter<4>, kNotNegative},
    {209, "front channel/shell flange OD", insideDiameter<4>, kFlangeDiameter},
    {210, "shell rear flange thickness", flange<4, 1>, kNotNegative},
    {210, "shell rear flange thickness", flange<4, 1>, kFlangeSize},
    {210, "shell rear flange length", flange<4, 2>, kNotNegative},
    {210, "shell rear flange length", flange<4, 2>, kFlangeSize},
    {210, "shell rear flange bolt size", bolt<4>, kNotNegative},
    {210, "shell rear flange bolt size", bolt<4>, kFlangeSize},
    {210, "rear shell/channel flange OD", insideDiameter<7>, kNotNegative},
    {210, "rear shell/channel flange OD", insideDiameter<7>, kFlangeDiameter},
    {211, "rear head flange thickness", flange<5, 1>, kNotNegative},
    {211, "rear head flange thickness", flange<5, 1>, kFlangeSize},
    {211, "rear head flange length", flange<5, 2>, kNotNegative},
    {211, "rear head flange length", flange<5, 2>, kFlangeSize},
    {211, "rear head flange bolt size", bolt<5>, kNotNegative},
    {211, "rear head flange bolt size", bolt<5>, kFlangeSize},
    {211, "rear shell/channel flange OD", insideDiameter<7>, kNotNegative},
    {211, "rear shell/channel flange OD", insideDiameter<7>, kFlangeDiameter},
    {212, "rear cover flange thickness", flange<6, 1>, kNotNegative},
    {212, "rear cover flange thickness", flange<6, 1>, kFlangeSize},
    {212, "rear cover flange length", flange<6, 2>, kNotNegative},
    {212, "rear cover flange length", flange<6, 2>, kFlangeSize},
    {212, "rear cover flange bolt size", bolt<6>, kNotNegative},
    {212, "rear cover flange bolt size", bolt<6>, kFlangeSize},
    {213, "floating-head flange length", flange<7, 2>, kNotNegative},
    {213, "floating-head flange length", flange<7, 2>, kFlangeSize},
    {213, "floating-head flange bolt size", bolt<7>, kNotNegative},
    {213, "floating-head flange bolt size", bolt<7>, kFlangeSize},

    {.card = 214, .item = "shell inlet location", .applies = oneOrTwoPassShell, .codes = &kInletEnd},

    // A size of 0 is left to the flange table, which asks for it. Whether a
    // nozzle fits the part it sits on is judged once that part's wall is
    // known.
    {216, "tube inlet nozzle size", nozzle<1, 3>, kNotNegative},
    {216, "tube outlet nozzle size", nozzle<2, 3>, kNotNegative},
    {216, "shell inlet nozzle size", nozzle<3, 3>, kNotNegative},
    {216, "shell outlet nozzle size", nozzle<4, 3>, kNotNegative},
    {216, "tube inlet nozzle orientation", nozzle<1, 2>, kNoNegativeAngle},
    {216, "tube inlet nozzle orientation", nozzle<1, 2>, kOneTurn},
    {216, "tube outlet nozzle orientation", nozzle<2, 2>, kNoNegativeAngle},
    {216, "tube outlet nozzle orientation", nozzle<2, 2>, kOneTurn},
    {216, "shell inlet nozzle orientation", nozzle<3, 2>, kNoNegativeAngle},
    {216, "shell inlet nozzle orientation", nozzle<3, 2>, kOneTurn},
    {216, "shell outlet nozzle orientation", nozzle<4, 2>, kNoNegativeAngle},
    {216, "shell outlet nozzle orientation", nozzle<4, 2>, kOneTurn},
    // A flange diameter or length of 0 sends the nozzle to the standard
    // flange table.
    {217, "tube inlet nozzle flange diameter", nozzle<1, 4>, kNotNegative},
    {217, "tube inlet nozzle flange diameter", nozzle<1, 4>, kNozzleFlangeDiameter},
    {217, "tube inlet nozzle flange diameter", nozzle<1, 4>, kBeyondPipe, nozzleFlangeGiven<1>,
     pipeOutsideDiameter<1>, Report::Impossible, pipeReason<1>},
    {217, "tube inlet nozzle flange length", nozzle<1, 5>, kNotNegative},
    {217, "tube inlet nozzle flange length", nozzle<1, 5>, kFlangeSize},
    {217, "tube outlet nozzle flange diameter", nozzle<2, 4>, kNotNegative},
    {217, "tube outlet nozzle flange diameter", nozzle<2, 4>, kNozzleFlangeDiameter},
    {217, "tube outlet nozzle flange diameter", nozzle<2, 4>, kBeyondPipe, nozzleFlangeGiven<2>,
     pipeOutsideDiameter<2>, Report::Impossible, pipeReason<2>},
    {217, "tube outlet nozzle flange length", nozzle<2, 5>, kNotNegative},
    {217, "tube outlet nozzle flange length", nozzle<2, 5>, kFlangeSize},
    {217, "shell inlet nozzle flange diameter", nozzle<3, 4>, kNotNegative},
    {217, "shell inlet nozzle flange diameter", nozzle<3, 4>, kNozzleFlangeDiameter},
    {217, "shell inlet nozzle flange diameter", nozzle<3, 4>, kBeyondPipe, nozzleFlangeGiven<3>,
     pipeOutsideDiameter<3>, Report::Impossible, pipeReason<3>},
    {217, "shell inlet nozzle flange length", nozzle<3, 5>, kNotNegative},
    {217, "shell inlet nozzle flange length", nozzle<3, 5>, kFlangeSize},
    {217, "shell outlet nozzle flange diameter", nozzle<4, 4>, kNotNegative},
    {217, "shell outlet nozzle flange diameter", nozzle<4, 4>, kNozzleFlangeDiameter},
    {217, "shell outlet nozzle flange diameter", nozzle<4, 4>, kBeyondPipe, nozzleFlangeGiven<4>,
     pipeOutsideDiameter<4>, Report::Impossible, pipeReason<4>},
    {217, "shell outlet nozzle flange length", nozzle<4, 5>, kNotNegative},
    {217, "shell outlet nozzle flange length", nozzle<4, 5>, kFlangeSize},

    {218, "number of extra shell nozzles", [](const Cells& c) -> DeckValue { return c.in.NXNOZ; }, kNotNegative},
    {218, "number of extra shell nozzles", [](const Cells& c) -> DeckValue { return c.in.NXNOZ; },
     kNozzleTableRows, nullptr, nullptr, Report::NozzleRowsFull},
    {.card = 218, .item = "number of shell inlet nozzles", .applies = dividedFlowShell, .codes = &kDividedFlowInlets},
    {218, "number of shell inlet nozzles", nozzle<3, 1>, kNotNegative},
    {218, "number of shell inlet nozzles", nozzle<3, 1>, kWholeNumber},
    {218, "number of shell inlet nozzles", nozzle<3, 1>, kShellInlets},

    // The support takes 2 or 4 lugs whatever the count given.
    {219, "number of support lugs", [](const Cells& c) -> DeckValue { return c.d.NLUG; }, kNotNegative},

    {220, "tube outside diameter", [](const Cells& c) -> DeckValue { return c.in.DTUBE; }, kPositive},
    {220, "tube outside diameter", [](const Cells& c) -> DeckValue { return c.in.DTUBE; }, kWidestTube},
    {220, "tube outside diameter", [](const Cells& c) -> DeckValue { return c.in.DTUBE; }, kShellBore, shellKnown,
     shellBore},
    {220, "tube wall", [](const Cells& c) -> DeckValue { return c.in.TWALL; }, kPositive},
    {220, "tube wall", [](const Cells& c) -> DeckValue { return c.in.TWALL; }, kBelowHalfTube, nullptr, halfTube},
    {220, "number of tubes", [](const Cells& c) -> DeckValue { return c.in.TNUM; }, kAtLeastOneTube},
    {220, "number of tubes", [](const Cells& c) -> DeckValue { return c.in.TNUM; }, kWholeNumber},
    // A count wider than the report's field widens the field.
    {220, "number of tubes", [](const Cells& c) -> DeckValue { return c.in.TNUM; }, kTubesInShell, shellHoldsTubes,
     tubesFittingTheShell},
    // 0 baffles: the count follows from the spacing.
    {220, "number of baffles", [](const Cells& c) -> DeckValue { return c.in.BNUM; }, kNotNegative},
    {220, "number of baffles", [](const Cells& c) -> DeckValue { return c.in.BNUM; }, kWholeNumber},
    {220, "number of baffles", [](const Cells& c) -> DeckValue { return c.in.BNUM; }, kBafflesFit,
     countTakenAsGiven, bafflesFittingTheTubes, Report::Impossible, bafflesFitReason},
    {220, "number of baffles", [](const Cells& c) -> DeckValue { return c.in.BNUM; }, kFourDigitField},
    {220, "coupling outside diameter", [](const Cells& c) -> DeckValue { return c.in.COD; }, kNotNegative},
    {220, "coupling outside diameter", [](const Cells& c) -> DeckValue { return c.in.COD; }, kShellBoreInches,
     shellKnown, shellBoreInches},

    // 0 spacing: worked out from the nozzles and the unsupported span.
    {221, "inlet baffle spacing", [](const Cells& c) -> DeckValue { return c.m.SPCIN; }, kNotNegative},
    {221, "inlet baffle spacing", [](const Cells& c) -> DeckValue { return c.m.SPCIN; }, kShorterThanTubes,
     inletSpacingGiven, straightTubeLength},
    {221, "central baffle spacing", [](const Cells& c) -> DeckValue { return c.m.SPCCEN; }, kNotNegative},
    {221, "central baffle spacing", [](const Cells& c) -> DeckValue { return c.m.SPCCEN; }, kShorterThanTubes,
     centralSpacingGiven, straightTubeLength},
    // A given inlet spacing below what the nozzle needs is raised with a
    // warning; a central one is the spacing of every baffle.
    {221, "central baffle spacing", [](const Cells& c) -> DeckValue { return c.m.SPCCEN; }, kSmallestSpacing,
     centralSpacingGiven},

    {222, "kettle shell inside diameter", insideDiameter<5>, kWidestKettle, kettle},
    {.card = 222, .item = "kettle weir", .applies = kettle, .codes = &kKettleWeir},

    {.card = 223, .item = "rear shell nozzle position", .applies = rearShellNozzleActs, .codes = &kRearShellNozzle},

    {224, "number of shells per unit", [](const Cells& c) -> DeckValue { return c.in.NSUNIT; }, kAtLeastOne},
    {224, "number of shells per unit", [](const Cells& c) -> DeckValue { return c.in.NSUNIT; }, kTwoDigitField},
    {224, "number of units", [](const Cells& c) -> DeckValue { return c.in.NUNIT; }, kAtLeastOne},
    {224, "number of units", [](const Cells& c) -> DeckValue { return c.in.NUNIT; }, kTwoDigitField},
    {224, "number of shells per stack", [](const Cells& c) -> DeckValue { return c.in.NSTAK; }, kAtLeastOne},
    {224, "number of shells per stack", [](const Cells& c) -> DeckValue { return c.in.NSTAK; }, kTwoDigitField},
    {224, "total number of shells", [](const Cells& c) -> DeckValue { return c.in.NSHEL; }, kAtLeastOne},
    {224, "total number of shells", [](const Cells& c) -> DeckValue { return c.in.NSHEL; }, kTwoDigitField},

    // The third shell nozzle and the weir are a kettle's; on other shells the
    // card is read and left unused.
    {226, "third shell nozzle size", nozzle<5, 3>, kNotNegative},
    {226, "third shell nozzle orientation", nozzle<5, 2>, kNoNegativeAngle},
    {226, "third shell nozzle orientation", nozzle<5, 2>, kOneTurn},
    {226, "length past the weir", [](const Cells& c) -> DeckValue { return c.in.WEIRL; }, kNotNegative, kettle},
    {226, "length past the weir", [](const Cells& c) -> DeckValue { return c.in.WEIRL; }, kLongestPastWeir, kettle},
    {227, "third shell nozzle flange diameter", nozzle<5, 4>, kNotNegative},
    {227, "third shell nozzle flange diameter", nozzle<5, 4>, kNozzleFlangeDiameter},
    {227, "third shell nozzle flange diameter", nozzle<5, 4>, kBeyondPipe, nozzleFlangeGiven<5>,
     pipeOutsideDiameter<5>, Report::Impossible, pipeReason<5>},
    {227, "third shell nozzle flange length", nozzle<5, 5>, kNotNegative},
    {227, "third shell nozzle flange length", nozzle<5, 5>, kFlangeSize},

    // A stress not above 0 is reported by the stress check after the deck.
    {229, "tubesheet allowable stress", [](const Cells& c) -> DeckValue { return c.rv.SATUB; }, kStrongestMaterial},
    {229, "channel pipe allowable stress", [](const Cells& c) -> DeckValue { return c.rv.SAPC; }, kStrongestMaterial},
    {229, "shell pipe allowable stress", [](const Cells& c) -> DeckValue { return c.rv.SAPS; }, kStrongestMaterial},
    {229, "channel plate allowable stress", [](const Cells& c) -> DeckValue { return c.rv.SAPLC; }, kStrongestMaterial},
    {229, "shell plate allowable stress", [](const Cells& c) -> DeckValue { return c.rv.SAPLS; }, kStrongestMaterial},
};

// The whole count that a count's bound allows at its edge: the largest
// count at most (or below) the bound, the smallest at least (or above) it.
// The bound is then met or missed exactly, and read as it is compared.
Side wholeCountBound(Side side, double& bound) {
  switch (side) {
    case Side::AtLeast: bound = std::ceil(bound); return Side::AtLeast;
    case Side::Above: bound = std::floor(bound) + 1.0; return Side::AtLeast;
    case Side::AtMost: bound = std::floor(bound); return Side::AtMost;
    case Side::Below: bound = std::ceil(bound) - 1.0; return Side::AtMost;
    case Side::Whole: return Side::Whole;
  }
  return side;
}

bool within(Side side, double value, double bound, Kind kind) {
  const double slack = kind == Kind::Measure ? kBoundTolerance * std::fabs(bound) : 0.0;
  // Written so that a value that is no number fails every bound.
  switch (side) {
    case Side::AtLeast: return value >= bound - slack;
    case Side::Above: return value > bound;
    case Side::AtMost: return value <= bound + slack;
    case Side::Below: return value < bound;
    case Side::Whole: return value == std::floor(value);
  }
  return false;
}

const char* sideWords(Side side) {
  switch (side) {
    case Side::AtLeast: return "at least";
    case Side::Above: return "greater than";
    case Side::AtMost: return "at most";
    case Side::Below: return "less than";
    case Side::Whole: return "a whole number";
  }
  return "";
}

// A bound as the text shows it: a count as a whole number.
std::string boundText(double bound, Kind kind) {
  constexpr double kWidestWhole = 2147483647.0;
  if (kind == Kind::Count && std::fabs(bound) <= kWidestWhole) return valueText(static_cast<int32_t>(bound));
  return valueText(static_cast<float>(bound));
}

// "at least -14.7 psi (full vacuum)": the rule a value breaks.
std::string ruleText(const Limit& limit, Side side, double bound, bool metric, const std::string& reason) {
  std::string text = sideWords(side);
  if (side == Side::Whole) return text;
  text.append(" ").append(boundText(bound, limit.kind));
  const std::string_view unit = metric ? limit.unitMetric : limit.unitInch;
  if (!unit.empty()) text.append(" ").append(unit);
  if (!reason.empty()) text.append(" (").append(reason).append(")");
  return text;
}

// Cards whose absence leaves defaults in their cells. The cells of the other
// cards hold nothing a run uses unless the card is read.
bool hasDefaults(int32_t card) {
  switch (card) {
    case 205:
    case 206:
    case 218:
    case 220:
    case 221:
    case 224:
      return true;
    default:
      return false;
  }
}

// "Card 220 number of tubes is 2000; it must be ..." for a value the deck
// gave, "Card 220 number of tubes was not given; its default 500 must be ..."
// for a default.
std::string impossibleValueText(int32_t card, std::string_view item, bool given, const std::string& value,
                                const std::string& rule) {
  static const fmt::Format kCard("('Dorvane error: Card ',I3,1X,A)");
  std::string text = fmt::render(kCard, {card, item});
  if (given) {
    text.append(" is ").append(value).append("; it must be ");
  } else {
    text.append(" was not given; its default ").append(value).append(" must be ");
  }
  return text.append(rule).append(".");
}

}  // namespace

bool checkValues(State& s, const RunValues& rv, int32_t& ISEV) {
  const MAINSV& m = s.msv;
  // Every bound below is in the run's units: a units code other than inch
  // (0) and metric (1) leaves none of them, nor any later routine, a meaning.
  if (m.UC != 0 && m.UC != 1) {
    reportInvalidUnitsCode(s.io, std::to_string(m.UC));
    raiseFatal(ISEV);
    return false;
  }
  const bool metric = m.UC == 1;
  const Cells cells{s.inp, m, s.dflt, rv, metric};

  for (const Rule& rule : kRules) {
    const bool given = m.CARDIN(rule.card - 200);
    if (!given && !hasDefaults(rule.card)) continue;
    if (rule.applies != nullptr && !rule.applies(cells)) continue;
    if (rule.codes != nullptr) {
      if (rule.codes->holds(cells)) continue;
      reportFatalText(s.io, Msg::ImpossibleDeckValue,
                      impossibleValueText(rule.card, rule.item, given, rule.codes->shown(cells), rule.codes->taken));
      raiseFatal(ISEV);
      return false;
    }
    const DeckValue value = rule.value(cells);
    double bound = rule.bound != nullptr ? rule.bound(cells) : metric ? rule.limit.metric : rule.limit.inch;
    Side side = rule.limit.side;
    if (rule.limit.kind == Kind::Count) side = wholeCountBound(side, bound);
    if (within(side, value.number(), bound, rule.limit.kind)) continue;

    if (rule.report == Report::NozzleRowsFull) {
      const std::string count = "NXNOZ = " + value.text();
      const std::string most = valueText(kMaxExtraNozzles);
      reportInvalidValue(s.io, "218", count + " (AT MOST " + most + ")", count + " (at most " + most + ")");
    } else {
      const std::string reason = rule.why != nullptr ? rule.why(cells) : std::string(rule.limit.reason);
      reportFatalText(s.io, Msg::ImpossibleDeckValue,
                      impossibleValueText(rule.card, rule.item, given, value.text(),
                                          ruleText(rule.limit, side, bound, metric, reason)));
    }
    raiseFatal(ISEV);
    return false;
  }
  return true;
}

}  // namespace dorvane::deck
