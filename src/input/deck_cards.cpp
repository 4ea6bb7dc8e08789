#include "input/deck_cards.hpp"

#include <initializer_list>

#include "host/file_io.hpp"
#include "host/messages.hpp"

namespace dorvane::deck {

namespace {

CardProblem invalidValue(std::string text) {
  CardProblem p;
  p.fault = CardFault::InvalidValue;
  p.reportText = text;
  p.messageText = std::move(text);
  return p;
}

// Reads the free-form values of a card; the first cell is the card number.
CardProblem freeForm(const CardLine& c, std::initializer_list<fmt::Target> cells) {
  std::string bad;
  if (!readFreeForm(c.line, cells, bad)) return invalidValue(bad);
  return {};
}

// A girth flange counts as given by the deck when every value of its card is
// given and none is zero: the single-precision product of the card's cells
// is at least 0.1. Otherwise the flange database supplies it.
void markGirthFlange(Array1<int32_t, 7>& KFLNG, int32_t flange, std::initializer_list<float> cells) {
  float product = 1.0f;
  for (float v : cells) product *= v;
  KFLNG(flange) = product >= 0.1f ? -1 : 0;
}

const char* radiography(int32_t code) {
  switch (code) {
    case 1: return "RT-1";
    case 2: return "RT-2";
    default: return "RT-3";
  }
}
const char* heatTreatment(int32_t code) { return code == 1 ? "YES " : "NONE"; }

// Split text cards: each field into its cell, blank-padded or cut.
void readSplitCard(State& s, const CardLine& c) {
  INPCOM& in = s.inp;
  auto field = [&](int32_t k) { return splitField(c.CTEXT, c.count, k, NITEM(c.card)); };
  switch (c.card) {
    case 201:
      in.ITEMNO = field(1);
      in.JOBNO = field(2);
      in.CLIENT = field(3);
      in.SUBBY = field(4);
      break;
    case 202:
      in.HDR2 = field(1);
      in.HDR3 = field(2);
      break;
    case 214:  // marks of the four main nozzles, location of the shell inlet
      in.ND1(1, 1) = field(1);
      in.ND1(2, 1) = field(2);
      in.ND1(3, 1) = field(3);
      in.ND1(4, 1) = field(4);
      in.ND1(3, 5) = field(5);
      break;
    case 215:  // ratings and facings, each for both nozzles of its side
      in.ND1(1, 2) = in.ND1(2, 2) = field(1);
      in.ND1(3, 2) = in.ND1(4, 2) = field(2);
      in.ND1(1, 3) = in.ND1(2, 3) = field(3);
      in.ND1(3, 3) = in.ND1(4, 3) = field(4);
      break;
    default:
      break;
  }
}

// Fixed-layout cards: 203 (the TEMA letters in columns 5 to 7) and the text
// cards 230 to 250 (column 5 on; a field wider than its cell leaves the cell
// the field's rightmost characters).
bool readFixedCard(State& s, const CardLine& c) {
  static const fmt::Format kTemaCard("(I3,1X,3A1)");
  static const fmt::Format kRemarkCard("(I3,1X,A40)");
  static const fmt::Format kNoteCard("(I3,1X,A72)");
  DEFLTS& d = s.dflt;
  int32_t number = 0;
  if (c.card == 203) return fmt::read(c.line, kTemaCard, {number, d.TFRONT, d.TSHELL, d.TREAR});
  if (c.card <= 239) return fmt::read(c.line, kRemarkCard, {number, d.RI(c.card - 229)});
  if (c.card <= 246) return fmt::read(c.line, kNoteCard, {number, d.RINOTE(c.card - 239)});
  if (c.card <= 249) return fmt::read(c.line, kNoteCard, {number, d.RI(c.card - 229)});
  return fmt::read(c.line, kNoteCard, {number, s.inp.HDR4});
}

CardProblem readNumericCard(State& s, RunValues& rv, CardCodes& codes, const CardLine& c) {
  INPCOM& in = s.inp;
  MAINSV& m = s.msv;
  DEFLTS& d = s.dflt;
  auto& NS = in.NS;
  int32_t number = 0;  // the card number, read again as the first value
  CardProblem p;
  switch (c.card) {
    case 204:
      return freeForm(c, {number, in.DSHELL, in.LE, in.NTP});
    case 205:
      return freeForm(c, {number, in.PDS, in.PDC, in.CAS, in.CAC, in.SDT, in.TDC, in.THKS, in.THKC, in.CLADC});
    case 206:
      p = freeForm(c, {number, rv.EFFS, rv.EFFC, codes.IRADS, codes.IRADC, codes.IPWHS, codes.IPWHC});
      in.RADS = radiography(codes.IRADS);
      in.RADC = radiography(codes.IRADC);
      in.PWHTS = heatTreatment(codes.IPWHS);
      in.PWHTC = heatTreatment(codes.IPWHC);
      return p;
    case 207:  // front cover flange; the cover thickness and the channel diameter with it
      p = freeForm(c, {number, in.TRPT(1), in.FLNG(1, 1), in.FLNG(1, 2), in.BOLT(1), in.DINS(3)});
      markGirthFlange(m.KFLNG, 1, {in.TRPT(1), in.FLNG(1, 1), in.FLNG(1, 2), in.BOLT(1), in.DINS(3)});
      return p;
    case 208:
      p = freeForm(c, {number, in.FLNG(2, 1), in.FLNG(2, 2), in.BOLT(2), in.DINS(4), in.GASD});
      rv.frontPairCard = 208;
      markGirthFlange(m.KFLNG, 2, {in.FLNG(2, 1), in.FLNG(2, 2), in.BOLT(2), in.DINS(4), in.GASD});
      return p;
    case 209:
      p = freeForm(c, {number, in.FLNG(3, 1), in.FLNG(3, 2), in.BOLT(3), in.DINS(4)});
      rv.frontPairCard = 209;
      markGirthFlange(m.KFLNG, 3, {in.FLNG(3, 1), in.FLNG(3, 2), in.BOLT(3), in.DINS(4)});
      return p;
    case 210:
      p = freeForm(c, {number, in.FLNG(4, 1), in.FLNG(4, 2), in.BOLT(4), in.DINS(7)});
      rv.rearPairCard = 210;
      markGirthFlange(m.KFLNG, 4, {in.FLNG(4, 1), in.FLNG(4, 2), in.BOLT(4), in.DINS(7)});
      return p;
    case 211:
      p = freeForm(c, {number, in.FLNG(5, 1), in.FLNG(5, 2), in.BOLT(5), in.DINS(7)});
      rv.rearPairCard = 211;
      markGirthFlange(m.KFLNG, 5, {in.FLNG(5, 1), in.FLNG(5, 2), in.BOLT(5), in.DINS(7)});
      return p;
    case 212:
      p = freeForm(c, {number, in.FLNG(6, 1), in.FLNG(6, 2), in.BOLT(6)});
      markGirthFlange(m.KFLNG, 6, {in.FLNG(6, 1), in.FLNG(6, 2), in.BOLT(6)});
      return p;
    case 213:  // the floating-head flange has a length only
      p = freeForm(c, {number, in.FLNG(7, 2), in.BOLT(7)});
      markGirthFlange(m.KFLNG, 7, {in.FLNG(7, 2), in.BOLT(7)});
      return p;
    case 216:  // nominal sizes, then orientations of the four main nozzles
      return freeForm(c, {number, NS(1, 3), NS(2, 3), NS(3, 3), NS(4, 3), NS(1, 2), NS(2, 2), NS(3, 2), NS(4, 2)});
    case 217:  // flange outside diameter and length of each main nozzle
      return freeForm(c, {number, NS(1, 4), NS(1, 5), NS(2, 4), NS(2, 5), NS(3, 4), NS(3, 5), NS(4, 4), NS(4, 5)});
    case 218:
      // The units code and the count of extra nozzles are checked once the
      // deck is read, so that a later card 218 decides.
      return freeForm(c, {number, m.UC, in.NXNOZ, NS(3, 1)});
    case 219:
      m.VERT = true;
      return freeForm(c, {number, m.IFRNT, m.IREAR, d.NLUG});
    case 220:
      return freeForm(c, {number, in.DTUBE, in.IWALL, in.TWALL, in.TNUM, in.BNUM, in.COD});
    case 221:
      p = freeForm(c, {number, m.SPCIN, m.SPCCEN, codes.IBCUT});
      if (codes.IBCUT == 1) d.BCUTOR = "V";
      return p;
    case 222:
      return freeForm(c, {number, in.DINS(5), in.IWEIR, in.IDRYP, in.IDEMIS});
    case 223:
      return freeForm(c, {number, in.IRSNOZ, d.PPART, d.TOPSID, in.IKOPT});
    case 224:
      return freeForm(c, {number, in.NSUNIT, in.NUNIT, in.NSTAK, in.NSHEL});
    case 225:
      return freeForm(c, {number, m.IMPACT});
    case 226:  // third shell nozzle S3 of a kettle and the weir distance
      return freeForm(c, {number, NS(5, 3), NS(5, 2), in.WEIRL});
    case 227:
      return freeForm(c, {number, NS(5, 4), NS(5, 5)});
    case 228:
      return freeForm(c, {number, m.IRINLT});
    case 229:
      return freeForm(c, {number, rv.SATUB, rv.SAPC, rv.SAPS, rv.SAPLC, rv.SAPLS});
    default:
      return {};
  }
}

// ---------------------------------------------------------------------------
// The two cards without a default.

void missingTemaCard(HOSTIO& io, int32_t& ISEV) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,'ERROR: CARD # 203 MUST BE INPUT')");
  static const fmt::Format kLine3("(1X,'-----  THERE IS NO TEMA TYPE DEFAULT (ROUTINE PUTIN)')");
  static const fmt::Format kLine4("(1X,'       ********** EXECUTION TERMINATED **********')");
  static const fmt::Format kMessage(
      "('Error processing Dorvane input. Card #203 must',1X,'be specified.  There is no default TEMA type.')");
  writeReport(io, kRule);
  writeReport(io, kLine2);
  writeReport(io, kLine3);
  writeReport(io, kLine4);
  postMessage(io, Msg::MissingTemaCard, kSeverityError, kMessage);
  raiseFatal(ISEV);
}

void missingSizeCard(HOSTIO& io, int32_t& ISEV) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,' ERROR: CARD # 204 MUST BE INPUT')");
  static const fmt::Format kLine3("(1X,' -----  THERE IS NO DEFAULT FOR ID OR LENGTH (ROUTINE PUTIN)')");
  static const fmt::Format kLine4("(1X,'        ********** EXECUTION TERMINATED **********')");
  static const fmt::Format kMessage(
      "('Error processing Dorvane input.  Card #204 must',1X,"
      "'be specified.  There is no default for diameter or length.')");
  writeReport(io, kRule);
  writeReport(io, kLine2);
  writeReport(io, kLine3);
  writeReport(io, kLine4);
  postMessage(io, Msg::MissingSizeCard, kSeverityError, kMessage);
  raiseFatal(ISEV);
}

// Unit factors of the metric defaults, applied in single precision.
constexpr float kPsiPerKgSqCm = 14.2233f;
constexpr float kMmPerInch = 25.4f;

}  // namespace

CardProblem readCard(State& s, RunValues& rv, CardCodes& codes, const CardLine& c) {
  if (c.card < 201 || c.card > 250) return {};
  s.msv.CARDIN(c.card - 200) = true;
  switch (c.card) {
    case 201:
    case 202:
    case 214:
    case 215:
      readSplitCard(s, c);
      return {};
    default:
      break;
  }
  if (c.card == 203 || c.card >= 230) {
    // The card number was read before; a text field cannot fail.
    if (!readFixedCard(s, c)) return invalidValue(std::string(c.line.substr(0, 3)));
    return {};
  }
  return readNumericCard(s, rv, codes, c);
}

void applyDefaults(State& s, RunValues& rv, int32_t& ISEV) {
  INPCOM& in = s.inp;
  MAINSV& m = s.msv;
  DEFLTS& d = s.dflt;
  auto given = [&](int32_t card) { return m.CARDIN(card - 200); };

  // Units first: every unit-dependent default below follows the run's units.
  if (!given(218)) {
    m.UC = 0;
    in.NXNOZ = 0;
    in.NS(3, 1) = d.TSHELL == "J" ? 2.0f : 1.0f;  // a divided-flow shell has two inlets
  }
  const bool metric = m.UC == 1;

  if (!given(201)) {
    in.ITEMNO = "100";
    in.JOBNO = "3T5147";
    in.CLIENT = "NO CLIENT";
    in.SUBBY = "EXCHANGERS";
  }
  if (!given(202)) {
    in.HDR2 = "ITEM " + std::string(in.ITEMNO.view());
    in.HDR3.blank();
  }

  if (!given(203)) missingTemaCard(s.io, ISEV);
  if (!given(204)) missingSizeCard(s.io, ISEV);

  if (!given(205)) {
    // 150 psi and 650 deg F design conditions, 1/8 in corrosion allowance.
    const float pressure = metric ? 150.0f / kPsiPerKgSqCm : 150.0f;
    const float corrosion = metric ? 0.125f * kMmPerInch : 0.125f;
    const float temperature = metric ? (650.0f - 32.0f) / 1.8f : 650.0f;
    in.PDS = in.PDC = pressure;
    in.CAS = in.CAC = corrosion;
    in.SDT = in.TDC = temperature;
    in.THKS = in.THKC = 0.0f;
    in.CLADC = 0.0f;
  }
  if (!given(206)) {
    rv.EFFS = rv.EFFC = 0.85f;
    in.RADS = in.RADC = "RT-3";
    in.PWHTS = in.PWHTC = "NONE";
  }

  if (!given(214)) {
    in.ND1(1, 1) = "T1";
    in.ND1(2, 1) = "T2";
    in.ND1(3, 1) = "S1";
    in.ND1(4, 1) = "S2";
    in.ND1(3, 5) = "L";
  }
  if (!given(215)) {
    for (int i = 1; i <= 4; ++i) {
      in.ND1(i, 2) = "150#";
      in.ND1(i, 3) = "RF";
    }
  }

  // A horizontal unit: no end options, the lug count of the lug support.
  if (!given(219)) {
    m.IFRNT = 0;
    m.IREAR = 0;
    d.NLUG = 4;
  }
  if (!given(220)) {
    // 3/4 in tubes of 0.083 in (14 BWG) wall, 500 tubes, 1.75 in couplings.
    in.DTUBE = metric ? 19.05f : 0.75f;
    in.IWALL = 0;
    in.TWALL = metric ? 2.1082f : 0.083f;
    in.TNUM = 500.0f;
    in.BNUM = 0.0f;
    in.COD = 1.75f;
  }
  if (!given(221)) in.IVB = 0;

  if (!given(222) && d.TSHELL == "K") {
    // Kettle 12 in (304.8 mm) wider than the bundle.
    in.DINS(5) = metric ? in.DSHELL + 304.8f : in.DSHELL + 12.0f;
    in.IWEIR = 0;
    in.IDRYP = 0;
    in.IDEMIS = 0;
  }
  if (!given(223)) {
    in.IRSNOZ = 0;
    d.PPART = "H";
    d.TOPSID = "R";
    in.IKOPT = 0;
  }
  if (!given(224)) {
    in.NSUNIT = 1;
    in.NUNIT = 1;
    in.NSTAK = 1;
    in.NSHEL = 1;
  }
  if (!given(225)) m.IMPACT = 0;

  if (!given(228)) m.IRINLT = 0;
  if (!given(229)) {
    rv.SATUB = 17500.0f;
    rv.SAPC = 15000.0f;
    rv.SAPS = 15000.0f;
    rv.SAPLC = 17500.0f;
    rv.SAPLS = 17500.0f;
  }
  if (!given(250)) in.HDR4 = "NONE";
}

}  // namespace dorvane::deck
