// Rear channel and floating head.
//
// These routines lay out the rear (right) end of the unit and close the
// nozzle-to-nozzle chain: L(6) from the rear channel nozzle (or the shell
// cover) to the rear end, and the last length L(k) from the last shell
// nozzle to the rear channel nozzle or the rear end.
//   RCHANF: bundles that cannot be pulled: rear channel with flat cover,
//           bonnet (M) or integral cover (N), and its nozzle positions.
//   RCHANR: removable bundles: shell cover depth, split-ring clearance of a
//           pull-through (S) floating head and, for a single-pass floating
//           head, the length that pulling the bundle with its outlet pipe
//           through the shell cover needs (GETPLN, STHEAD).
//
// All lengths are in the run's units: inches, or millimetres when UC = 1.
#include <algorithm>
#include <cmath>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

constexpr int32_t kMetric = 1;

// Length constants of the rear end in the run's units.
struct RearLengths {
  float inch;
  float F;              // 5/16 in: cover and tubesheet set-in at a girth flange
  float shortNozzle;    // 2 in: nozzle distance on an integral cone end
  float longNozzle;     // 3 in: nozzle distance on a head, reducer or fixed end
  float SFMIN;          // 2 in: least straight flange of a head
  float RINC;           // 1/16 in: head depth step
  float startCover;     // 4 in: starting shell cover length
  float minSplitRing;   // 6 in: least split-ring clearance C(15)
  float coverAllow;     // 1/8 in: shell cover allowance

  explicit RearLengths(int32_t UC) {
    const bool metric = UC == kMetric;
    inch = metric ? 25.4f : 1.0f;
    F = metric ? 7.9375f : 0.3125f;
    shortNozzle = metric ? 50.8f : 2.0f;
    longNozzle = metric ? 76.2f : 3.0f;
    SFMIN = metric ? 50.8f : 2.0f;
    RINC = metric ? 1.5875f : 0.0625f;
    startCover = metric ? 101.6f : 4.0f;
    minSplitRing = metric ? 152.4f : 6.0f;
    coverAllow = metric ? 3.175f : 0.125f;
  }
};

constexpr int32_t kRearChannelNozzle = 4;
constexpr int32_t kCoverFlange = 6;
constexpr int32_t kTubesheetFlange = 5;
constexpr int32_t kChannelWall = 5;

// Position code shown when the last length of the chain cannot be placed
// (a cone segment D(5) behind a shell that has none).
constexpr int32_t kUnresolvedSegment = 5001;
// Position code shown when the shell cover of a removable bundle cannot be
// lengthened to a settled value.
constexpr int32_t kUnsettledCover = 5002;

// The shell cover of a floating head is lengthened in at most this many
// passes; a shortfall within kSettledFraction of an inch counts as met.
constexpr int kMaxCoverPasses = 50;
constexpr float kSettledFraction = 1.0E-4f;

// Index of the last length of the chain from the shell segments that the
// shell layout set: 3 after D(2), 4 after D(3), 5 after D(4). Returns false
// when a cone segment D(5) is set and the rear end cannot take it.
bool lastLengthIndex(const CALCOM& c, bool coneAllowed, int& k) {
  k = 3;
  if (c.D(3) != 0.0f) k = 4;
  if (c.D(4) != 0.0f) k = 5;
  if (c.D(5) != 0.0f) {
    if (!coneAllowed) return false;
    k = 4;
  }
  return true;
}

void rchanfFatal(State& s, int32_t& ISEV) {
  static const fmt::Format kTitle("(1X,'*** FATAL ERROR IN RCHANF ***')");
  static const fmt::Format kPosition("(1X,A4,A1,' AT POSITION',I5)");
  static const fmt::Format kRule("(1X,29'*')");
  static const fmt::Format kMessage(
      "('Dorvane error: Error locating position relative',' to rear channel. Dimension, D(5) cannot be "
      "resolved.')");
  writeReport(s.io, kTitle);
  writeReport(s.io, kPosition, {"    ", " ", kUnresolvedSegment});
  writeReport(s.io, kRule);
  postMessage(s.io, Msg::RearChannelPositionUnresolved, kSeverityError, kMessage);
  raiseFatal(ISEV);
}

// A kettle's removable bundle is laid out behind its cone with a
// pull-through floating head or U-tubes; a split-ring floating head (rear
// head S) has no layout behind the cone, and the message says so rather
// than only naming the position that could not be resolved.
void rchanrFatal(State& s, int32_t position, int32_t& ISEV) {
  static const fmt::Format kTitle("(1X,'*** FATAL ERROR IN RCHANR ***')");
  static const fmt::Format kPosition("(1X,A4,A1,' AT POSITION',I5)");
  static const fmt::Format kRule("(1X,29'*')");
  static const fmt::Format kMessage(
      "('Dorvane error: Distance relative to rear channel',1X,'cannot be resolved at position ',I5,'.')");
  static const fmt::Format kKettleMessage(
      "('Dorvane error: A kettle with a split-ring floating head (shell K with rear head S) is not laid out:',"
      "1X,'distance relative to rear channel cannot be resolved at position',I5,'.')");
  const bool splitRingKettle = s.dflt.TSHELL == "K" && s.dflt.TREAR == "S";
  writeReport(s.io, kTitle);
  writeReport(s.io, kPosition, {"    ", " ", position});
  writeReport(s.io, kRule);
  raiseFatal(ISEV);
  postMessage(s.io, Msg::RemovableBundleDistanceUnresolved, kSeverityError,
              splitRingKettle ? kKettleMessage : kMessage, {position});
}

// Dished floating-head cover that a single-pass floating head pulls through
// the shell cover.
struct DishedCover {
  float IDFH;  // floating-head cover inside diameter
  float IDR;   // dish radius
  float THD;   // cover thickness taken for the pull length
};

// STHEAD: the cover geometry. The cover is designed (dish radius from the
// shell's design inside diameter, thickness for the governing side's
// pressure) for the debug listing only; the pull length takes the standard
// proportions 0.8 ID and 0.64 ID with a 1 in cover.
DishedCover STHEAD(State& s, const RunValues& rv, float ID, bool debug) {
  const INPCOM& in = s.inp;
  const int32_t UC = s.msv.UC;
  const bool metric = UC == kMetric;
  const float inch = metric ? 25.4f : 1.0f;
  const float MPS = rv.PSLIM;

  // A shell made from pipe has a smaller inside-diameter allowance.
  float pipeOD = 0.0f;
  bool pipe = false;
  if (ID <= MPS) {
    int32_t IERR = kPipeSizeFound;
    PIPEOD(pipeOD, ID, UC, IERR, 1);
    pipe = IERR == kPipeSizeFound;
  }
  const float designID = pipe ? ID - (metric ? 9.525f : 0.375f) : ID - (metric ? 12.7f : 0.5f);
  const float dishRadius = 0.8f * designID;

  // The side with the larger pressure, vacuum by its magnitude, loads the
  // cover; the channel on a tie.
  const float shellP = std::fabs(in.PDS);
  const float channelP = std::fabs(in.PDC);
  const bool shellGoverns = shellP > channelP;
  const float P = shellGoverns ? shellP : channelP;
  const float S = shellGoverns ? rv.SAPLS : rv.SAPLC;
  const float CCA = in.CAC;
  const float SCA = in.CAS;

  // Dished head thickness with both sides' corrosion allowance, plus a
  // forming margin that grows with the thickness.
  const float t = 5.0f * P * dishRadius / (6.0f * S) + CCA + SCA;
  float margin = 0.0f;
  if (t < 1.0f * inch) {
    margin = metric ? 4.7625f : 0.1875f;
  } else if (t < 2.0f * inch) {
    margin = metric ? 9.525f : 0.375f;
  } else if (t < 3.0f * inch) {
    margin = metric ? 15.875f : 0.625f;
  } else if (t < 3.5f * inch) {
    margin = metric ? 19.05f : 0.75f;
  } else {
    margin = metric ? 25.4f : 1.0f;
  }
  float designT = 0.0f;
  RNDBT(t + margin, designT, UC);

  if (debug) {
    static const fmt::Format kEmpty("(1X)");
    static const fmt::Format kTitle("(1X,'----- DEBUG FROM STHEAD -----')");
    static const fmt::Format kShell("(1X,'SHELL ID,OD,MPS........:',3(F10.4,2X))");
    static const fmt::Format kDesign("(1X,'P,S,CCA,SCA............:',4(F10.4,2X))");
    static const fmt::Format kCover("(1X,'IDFH,IDR,THD...........:',3(F10.4,2X))");
    writeReport(s.io, kEmpty);
    writeReport(s.io, kTitle);
    writeReport(s.io, kShell, {ID, pipe ? pipeOD : 0.0f, MPS});
    writeReport(s.io, kDesign, {P, S, CCA, SCA});
    writeReport(s.io, kCover, {designID, dishRadius, designT});
    writeReport(s.io, kEmpty);
  }

  DishedCover cover;
  cover.IDFH = 0.8f * ID;
  cover.IDR = 0.8f * cover.IDFH;
  cover.THD = metric ? 25.4f : 1.0f;
  return cover;
}

// GETPLN: length the shell cover must give beyond the floating-head flange
// so that the bundle's outlet pipe, bellows and outlet fitting come out with
// it: the crown height of the dished cover, the outlet pipe, the bellows,
// the fitting with a third of it again, and half the cover thickness T.
float GETPLN(State& s, const RunValues& rv, float T, bool debug) {
  const DEFLTS& d = s.dflt;
  const float ID = s.inp.DINS(2);
  const float crownAllowance = s.msv.UC == kMetric ? 12.7f : 0.5f;
  const DishedCover cover = STHEAD(s, rv, ID, debug);

  const float outer = cover.IDR + cover.THD;
  const float halfChord = cover.IDFH / 2.0f;
  const float A2 = std::sqrt(outer * outer - halfChord * halfChord);
  const float B2 = cover.IDR + cover.THD - A2;
  const float DRL = B2 - crownAllowance;
  const float PLEN = DRL + d.PIPEP + d.BELOW + d.PIPED + d.PIPED / 3.0f + T / 2.0f;

  if (debug) {
    static const fmt::Format kEmpty("(1X)");
    static const fmt::Format kTitle("(1X,'----- DEBUG FROM GETPLN -----')");
    static const fmt::Format kCover("(1X,'ID,IDFH,IDR,THD =',4(F10.4,2X))");
    static const fmt::Format kPull("(1X,'A2,B2,DRL,PLEN  =',4(F10.4,2X))");
    static const fmt::Format kRule("(1X,29'-')");
    writeReport(s.io, kEmpty);
    writeReport(s.io, kTitle);
    writeReport(s.io, kCover, {ID, cover.IDFH, cover.IDR, cover.THD});
    writeReport(s.io, kPull, {A2, B2, DRL, PLEN});
    writeReport(s.io, kRule);
  }
  return PLEN;
}

// Distance from a girth flange of the rear channel to the channel nozzle
// when a vertical unit's tube nozzle leaves through the bottom end.
float bottomEndNozzleDistance(const Text1& TREAR, const Text1& RIGHT, const RearLengths& k) {
  if (TREAR == "M" || RIGHT == "R") return k.longNozzle;
  if (TREAR == "N" && RIGHT == "N") return k.shortNozzle;
  return 0.0f;
}

}  // namespace

void RCHANF(State& s, RunValues& rv, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  CALCOM& c = s.cal;
  const DEFLTS& d = s.dflt;
  const MAINSV& m = s.msv;
  const int32_t UC = m.UC;
  const RearLengths k(UC);
  const bool throughBottomEnd = m.VERT && (d.RIGHT == "N" || d.RIGHT == "E" || d.RIGHT == "R");

  // Rear cover, bonnet, cone or reducer depth.
  c.C(10) = in.TRPT(4) - k.F;
  c.C(11) = 0.0f;
  float slack = 0.0f;
  if (d.TREAR == "M") {
    ELLIPS(s.io, in.DINS(1), in.TRPT(5), in.PDC, rv.SAPLC, rv.EFFC, in.CAC, k.SFMIN, k.RINC, UC, c.C(10), c.C(11),
           slack, m.DBGC, "rear bonnet", ISEV);
    if (ISEV > 4) return;
  } else if (m.VERT && d.RIGHT == "N") {
    VCONE(in.DINS(1), k.RINC, in.ND(4), c.C(10), slack);
  } else if (m.VERT && d.RIGHT == "R") {
    VREDUC(in.DINS(1), k.RINC, c.C(10), slack);
  }

  // Rear channel nozzle between girth flanges 6 (cover end) and 5 (tubesheet
  // end). Only a single-pass unit has a tube nozzle on the rear channel; a
  // multi-pass rear channel is a return cover with a fixed length.
  c.D(9) = k.longNozzle;
  c.D(10) = k.longNozzle;
  if (throughBottomEnd) {
    c.D(9) = bottomEndNozzleDistance(d.TREAR, d.RIGHT, k);
    c.D(10) = c.D(9);
  } else if (in.NTP == 1) {
    c.D(9) = NOZLOC(s, kRearChannelNozzle, in.PDC, kCoverFlange, kChannelWall, ISEV);
    c.D(10) = NOZLOC(s, kRearChannelNozzle, in.PDC, kTubesheetFlange, kChannelWall, ISEV);
  }

  c.C(12) = c.D(9) + in.FLNG(6, 2);
  float L6 = c.C(10) + c.C(12);
  float added = 0.0f;
  RNDLU(L6, UC, added);
  c.L(6) = L6;
  c.C(12) = c.C(12) + added;
  c.D(9) = c.D(9) + added;

  c.C(17) = c.D(10) + in.FLNG(5, 2);
  // An integral rear cover (N) carries the whole tubesheet.
  c.C(16) = d.TREAR == "N" ? in.TRPT(3) : in.TRPT(3) - k.F;

  int last = 3;
  if (!lastLengthIndex(c, d.TSHELL == "K", last)) {
    rchanfFatal(s, ISEV);
    return;
  }
  float Lk = c.D(last - 1) + c.C(16) + c.C(17);
  RNDLU(Lk, UC, added);
  c.L(last) = Lk;
  c.C(17) = c.C(17) + added;
  c.D(10) = c.D(10) + added;
}

void RCHANR(State& s, RunValues& rv, int32_t& ISEV) {
  const INPCOM& in = s.inp;
  CALCOM& c = s.cal;
  DEFLTS& d = s.dflt;
  const MAINSV& m = s.msv;
  const int32_t UC = m.UC;
  const RearLengths k(UC);
  const bool S = d.TREAR == "S";
  const bool floatingHead = S || d.TREAR == "T";

  // Shell cover head: on the bonnet of a pull-through (S) floating head,
  // otherwise on the shell.
  float slack = 0.0f;
  if (S) {
    ELLIPS(s.io, in.DINS(6), in.TRPT(7), in.PDS, rv.SAPLS, rv.EFFS, in.CAS, k.SFMIN, k.RINC, UC, c.C(10), c.C(11),
           slack, m.DBGC, "shell cover", ISEV);
  } else {
    ELLIPS(s.io, in.DINS(2), in.TRPT(6), in.PDS, rv.SAPLS, rv.EFFS, in.CAS, k.SFMIN, k.RINC, UC, c.C(10), c.C(11),
           slack, m.DBGC, "shell cover", ISEV);
  }
  if (ISEV > 4) return;
  c.L(6) = c.C(10);

  if (floatingHead) {
    c.C(13) = in.FLNG(7, 2) - k.F;

    float required = 0.0f;
    if (m.ONEPFH) {
      const float T = S ? in.TRPT(7) : in.TRPT(6);
      const float PLEN = GETPLN(s, rv, T, m.DBGC);
      required = k.coverAllow + c.C(14) + in.TRPT(3) + c.C(13) + PLEN;
    }

    // Lengthen the room behind the floating-head flange C(12) until the split
    // ring has its clearance and, for a single-pass head, the bundle can be
    // pulled with its outlet; surplus room goes into the outlet pipe.
    const float settled = kSettledFraction * k.inch;
    bool done = false;
    c.C(12) = k.startCover;
    for (int pass = 1; pass <= kMaxCoverPasses && !done; ++pass) {
      c.C(18) = k.coverAllow + c.C(14) + in.TRPT(3) + c.C(13) + c.C(12);
      c.C(15) = c.C(18) - in.FLNG(5, 2);
      if (S) {
        const float ringShortfall = k.minSplitRing - c.C(15);
        if (ringShortfall > settled) {
          c.C(12) = c.C(12) + ringShortfall;
          continue;
        }
      }
      if (m.ONEPFH) {
        const float X = c.C(18) + c.C(10);
        const float pullShortfall = required - X;
        if (pullShortfall > settled) {
          c.C(12) = c.C(12) + pullShortfall;
          continue;
        }
        if (X > required) d.PIPEP = d.PIPEP + (X - required);
      }
      done = true;
    }
    if (!done) {
      rchanrFatal(s, kUnsettledCover, ISEV);
      return;
    }
  }

  int last = 3;
  if (!lastLengthIndex(c, false, last)) {
    rchanrFatal(s, kUnresolvedSegment, ISEV);
    return;
  }

  if (floatingHead) {
    c.L(last) = c.D(last - 1) + c.C(16) + c.C(18);
    return;
  }
  float Lk = c.D(last - 1) + c.C(16) + c.C(17);
  float added = 0.0f;
  RNDLU(Lk, UC, added);
  c.L(last) = Lk;
  if (d.TREAR == "U") {
    // The U-bundle's slack lengthens the shell behind the last nozzle.
    c.D(1) = c.D(1) + added;
    c.D(last - 1) = c.D(last - 1) + added;
    c.C(18) = c.C(18) + added;
    const Text1& TSHELL = d.TSHELL;
    if (TSHELL == "E" || TSHELL == "J" || TSHELL == "H") c.C(2) = c.C(2) + added;
  } else {
    c.C(17) = c.C(17) + added;
    c.D(10) = c.D(10) + added;
  }
}

}  // namespace dorvane
