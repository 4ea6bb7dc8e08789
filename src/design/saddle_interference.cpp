// Saddle interference check of a horizontal unit: the two saddles are set
// symmetrically about the middle of the overall length with the spacing the
// saddle design chose, then moved in whole steps out of the zones they must
// keep clear of - the shell nozzles with their flanges and, on a kettle, the
// two welds of the cone. A saddle that cannot be placed, and moves beyond
// fixed limits, are warned; the designer then checks the supports by hand.
//
// All positions are measured along the unit from the front channel nozzle
// (the end of DIM(1)), in the run's units.
#include <array>
#include <cmath>

#include "design/design.hpp"
#include "design/saddle_interference.hpp"
#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

// The steps and clearances of the check. The metric figures are round
// millimetres, not converted inches, where the shop works in them.
struct CheckLengths {
  float position;  // rounding of the start position (nearest) and spacing (up)
  float KINC;      // rounding of the kettle cone length and left start
  float STEP;      // search step
  float nozzle;    // clearance of a saddle footprint edge from a nozzle flange
  float CE;        // clearance from a shell end or a cone weld
  float NL;        // move of the left saddle that is warned
  float PL;        // change of the spacing that is warned
  Text<2> unit;    // unit text of the move warnings
};

CheckLengths checkLengths(int32_t UC) {
  if (UC == 1) return {5.0f, 25.0f, 75.0f, 77.0f, 102.0f, 304.8f, 609.6f, "mm"};
  return {1.0f, 1.0f, 3.0f, 3.0f, 4.0f, 12.0f, 24.0f, "in"};
}

// The limits of the free intervals before their clearances, as the last
// pass computed them, for the closing debug lines; a limit that the run's
// shell letter does not use stays 0.
struct DebugLimits {
  float L21 = 0.0f;   // upper left limit of shells G, H, X
  float L22 = 0.0f;   // lower left limit of the other shells
  float L31 = 0.0f;   // upper right limit of shells E, J
  float L32 = 0.0f;   // lower right limit of shells F, G, H, X
  float LMAX = 0.0f;  // upper left limit of shells E, F, J
  float LMIN = 0.0f;  // lower right limit of shells E, J
  float L1 = 0.0f;    // lower left limit of shells G, H, X
  float L3 = 0.0f;    // upper right limit of shells F, G, H, X and K
};

// What FITIT did with one footprint.
struct FitOutcome {
  bool fit = false;
  bool moved = false;
};

FitOutcome fitFootprint(float LMIN, float LMAX, float& lo, float& hi, float STEP) {
  const float lo0 = lo;
  const float hi0 = hi;
  FitOutcome r;
  FITIT(LMIN, LMAX, lo, hi, STEP, r.fit);
  r.moved = r.fit && (lo != lo0 || hi != hi0);
  return r;
}

class SaddleCheck {
 public:
  SaddleCheck(State& s, int32_t& ISEV)
      : s_(s),
        ISEV_(ISEV),
        io_(s.io),
        k_(checkLengths(s.msv.UC)),
        SUPP_(s.cal.SUPP),
        DIM_(s.cal.DIM),
        C_(s.cal.C),
        D_(s.cal.D),
        FD_(s.inp.FD),
        shell_(s.dflt.TSHELL),
        RBC_(s.msv.RBC),
        debug_(s.msv.DBGS) {}

  void run();

 private:
  enum class SearchEnd { Done, NextCase };

  bool shellIs(const char* letters) const {
    for (const char* c = letters; *c != '\0'; ++c) {
      if (shell_[0] == *c) return true;
    }
    return false;
  }

  void start();
  bool kettleSetUp();
  SearchEnd shellSearch();
  SearchEnd kettleSearch();
  void checkLeft();
  bool checkRight();
  bool kettleLeft();
  FitOutcome kettleRight();
  void restore() {
    SUPP_(1) = ORIG1_;
    SUPP_(2) = ORIG2_;
  }
  void leftFootprint() {
    S11_ = SUPP_(1) - SUPP_(4);
    S12_ = SUPP_(1) + SUPP_(4);
  }
  void rightFootprint() {
    S21_ = SUPP_(1) + SUPP_(2) - SUPP_(4);
    S22_ = SUPP_(1) + SUPP_(2) + SUPP_(4);
  }
  void moveCheck();

  void writeHeader();
  void writeStep(const Text<5>& side);
  void writeAfter();
  void writeClosing();
  void warnFit(const char* side, int32_t code);
  void warnNoArrangement();
  void warnBothMoved();
  void warnMoved(const char* side, float limit, Msg number);
  void failKettleRearHead();

  State& s_;
  int32_t& ISEV_;
  HOSTIO& io_;
  const CheckLengths k_;
  Array1<float, 15>& SUPP_;
  const Array1<float, 6>& DIM_;
  const Array1<float, 20>& C_;
  const Array1<float, 20>& D_;
  const Array1<float, 4>& FD_;
  const Text1 shell_;
  const int32_t RBC_;
  const bool debug_;

  float ORIG1_ = 0.0f, ORIG2_ = 0.0f;
  float CN_ = 0.0f;  // nozzle clearance of a footprint's centre: half the plate and the edge clearance
  float mx_ = 0.0f;  // the larger shell nozzle flange
  float S11_ = 0.0f, S12_ = 0.0f, S21_ = 0.0f, S22_ = 0.0f;
  DebugLimits lim_;
  PairSearch search_;
  // Kettle
  float LCONE_ = 0.0f, LWELD1_ = 0.0f, LWELD2_ = 0.0f;
  std::array<int32_t, 4> ITRIED_{};
  int32_t ICASE_ = 1;
};

void SaddleCheck::run() {
  if (debug_) writeHeader();
  start();
  const bool kettle = shell_ == "K";
  if (kettle && !kettleSetUp()) return;

  // A kettle starts a new search for each arrangement it tries.
  for (;;) {
    search_ = PairSearch{};
    const SearchEnd end = kettle ? kettleSearch() : shellSearch();
    if (end == SearchEnd::Done) break;
  }

  moveCheck();
  if (debug_) writeClosing();
}

// The pair centred on the middle of the overall length.
void SaddleCheck::start() {
  SUPP_(1) = DIM_(6) * 0.5f - DIM_(1) - SUPP_(2) * 0.5f;
  RND(SUPP_(1), k_.position);
  RNDU(SUPP_(2), k_.position);
  ORIG1_ = SUPP_(1);
  ORIG2_ = SUPP_(2);

  CN_ = SUPP_(4) + k_.nozzle;
  const INPCOM& in = s_.inp;
  mx_ = in.NS(3, 4) > in.NS(4, 4) ? in.NS(3, 4) : in.NS(4, 4);
  leftFootprint();
  rightFootprint();
}

// Positions of the two cone welds and the first arrangement; false after
// the fatal error of a rear head the kettle layout cannot take.
bool SaddleCheck::kettleSetUp() {
  const INPCOM& in = s_.inp;
  ZEROI(static_cast<int32_t>(ITRIED_.size()), ITRIED_);
  // The cone length is taken from the full diameter difference.
  LCONE_ = (in.DINS(5) - in.DINS(1)) / std::tan(in.THETA);
  RNDU(LCONE_, k_.KINC);
  if (RBC_ == 1) {
    LWELD1_ = C_(8) + C_(9) + LCONE_;
    LWELD2_ = DIM_(6) - DIM_(1) - C_(10);
  } else {
    LWELD1_ = C_(8) + C_(7) + C_(3) + LCONE_;
    LWELD2_ = DIM_(2) + DIM_(3) + D_(3) - C_(3) - LCONE_;
  }

  if (s_.dflt.TREAR == "S") {
    failKettleRearHead();
    return false;
  }

  ICASE_ = SUPP_(1) > LWELD1_ ? 2 : 1;
  FCASE(ICASE_, s_.msv.LDIM1, s_.msv.LDIM2, RBC_);
  return true;
}

// Shells other than a kettle: the left saddle is fitted first; a right
// saddle that has to move takes the pair with it, step by step, and only
// when no step serves does the spacing absorb its move.
SaddleCheck::SearchEnd SaddleCheck::shellSearch() {
  for (;;) {
    if (debug_) writeStep(search_.SIDE);
    checkLeft();
    if (debug_) writeAfter();
    if (!checkRight()) return SearchEnd::Done;
    if (search_.ITER < NITMAX) {
      DIMITR(search_, ORIG1_, SUPP_, k_.STEP, NITMAX);
      continue;
    }
    SUPP_(2) = S21_ - SUPP_(1) + SUPP_(4);
    return SearchEnd::Done;
  }
}

// The left saddle between the channel-side shell nozzle and the middle of
// the shell (E, F), the next nozzle (J), or between the tubesheet and the
// shell nozzle (G, H, X).
void SaddleCheck::checkLeft() {
  leftFootprint();
  float LMIN = 0.0f;
  float LMAX = 0.0f;
  int32_t code = 0;
  if (shellIs("EF")) {
    lim_.L22 = DIM_(2) + FD_(2) / 2.0f;
    lim_.LMAX = DIM_(2) + (D_(1) - C_(1)) / 2.0f;
    LMIN = lim_.L22 + CN_;
    LMAX = lim_.LMAX - CN_;
    code = 1;
  } else if (shellIs("J")) {
    lim_.L22 = DIM_(2) + FD_(2) / 2.0f;
    lim_.LMAX = DIM_(2) + DIM_(3) - mx_ / 2.0f;
    LMIN = lim_.L22 + CN_;
    LMAX = lim_.LMAX - CN_;
    code = 1;
  } else if (shellIs("GHX")) {
    lim_.L1 = DIM_(2) - C_(1);
    lim_.L21 = DIM_(2) - mx_ / 2.0f;
    LMIN = lim_.L1 + k_.CE;
    LMAX = lim_.L21 - CN_;
    code = 2;
  } else {
    return;  // no free interval is defined for this shell
  }

  const FitOutcome r = fitFootprint(LMIN, LMAX, S11_, S12_, k_.STEP);
  if (!r.fit) {
    warnFit("LEFT ", code);
    restore();
  } else if (r.moved) {
    SUPP_(1) = S11_ + SUPP_(4);
  }
}

// The right saddle between the middle of the shell and the rear shell
// nozzle (E), between the nozzles (J), or between the shell nozzle and the
// rear end of the shell (F, G, H, X). True when the footprint had to move.
bool SaddleCheck::checkRight() {
  rightFootprint();
  float LMIN = 0.0f;
  float LMAX = 0.0f;
  int32_t code = 0;
  if (shellIs("E")) {
    lim_.LMIN = DIM_(2) + (D_(1) - C_(1)) / 2.0f;
    lim_.L31 = DIM_(2) + DIM_(3) - FD_(3) / 2.0f;
    LMIN = lim_.LMIN + CN_;
    LMAX = lim_.L31 - CN_;
    code = 3;
  } else if (shellIs("J")) {
    lim_.LMIN = DIM_(2) + DIM_(3) + mx_ / 2.0f;
    lim_.L31 = DIM_(2) + DIM_(3) + DIM_(4) - FD_(3) / 2.0f;
    LMIN = lim_.LMIN + CN_;
    LMAX = lim_.L31 - CN_;
    code = 3;
  } else if (shellIs("FGX")) {
    lim_.L32 = DIM_(2) + mx_ / 2.0f;
    lim_.L3 = DIM_(2) + D_(1) - C_(1);
    LMIN = lim_.L32 + CN_;
    LMAX = lim_.L3 - k_.CE;
    code = 5;
  } else if (shellIs("H")) {
    lim_.L32 = DIM_(2) + DIM_(3) + mx_ / 2.0f;
    lim_.L3 = DIM_(2) + D_(1) - C_(1);
    LMIN = lim_.L32 + CN_;
    LMAX = lim_.L3 - k_.CE;
    code = 5;
  } else {
    return false;
  }

  const FitOutcome r = fitFootprint(LMIN, LMAX, S21_, S22_, k_.STEP);
  if (!r.fit) {
    warnFit("RIGHT", code);
    restore();
  }
  return r.moved;
}

// A kettle: the saddles are fitted for the current arrangement of the cone
// welds; when one of them cannot be placed the next arrangement is tried
// from a fresh search, and when none is left both go back to the start.
SaddleCheck::SearchEnd SaddleCheck::kettleSearch() {
  for (;;) {
    if (debug_) writeStep(search_.SIDE);
    const bool leftFit = kettleLeft();
    if (debug_) writeAfter();
    const FitOutcome right = kettleRight();

    bool rightFitted = false;
    if (leftFit && right.fit) {
      if (right.moved && search_.ITER < NITMAX) {
        DIMITR(search_, ORIG1_, SUPP_, k_.STEP, NITMAX);
        continue;
      }
      rightFitted = true;
    } else {
      const int32_t cases = RBC_ == 1 ? 2 : 4;
      for (int32_t J = 1; J <= cases; ++J) {
        int32_t& tried = ITRIED_[static_cast<std::size_t>(J - 1)];
        if (tried == 0) {
          tried = 1;
          ICASE_ = J;
          FCASE(J, s_.msv.LDIM1, s_.msv.LDIM2, RBC_);
          return SearchEnd::NextCase;
        }
      }
      warnNoArrangement();
      restore();
      ICASE_ = SUPP_(1) > LWELD1_ ? 2 : 1;
    }

    if (rightFitted) SUPP_(2) = S21_ - SUPP_(1) + SUPP_(4);
    FCASE(ICASE_, s_.msv.LDIM1, s_.msv.LDIM2, RBC_);
    return SearchEnd::Done;
  }
}

// Left saddle of a kettle: before the first weld, clear of the channel-side
// nozzle, its start rounded up to the kettle step when the plate still
// clears the weld; or after the first weld, within the shell.
bool SaddleCheck::kettleLeft() {
  leftFootprint();
  FitOutcome r;
  if (s_.msv.LDIM1) {
    lim_.L22 = DIM_(2) + FD_(2) / 2.0f;
    r = fitFootprint(lim_.L22 + CN_, LWELD1_ - k_.CE, S11_, S12_, k_.STEP);
    if (r.fit) {
      float S11R = S11_;
      RNDU(S11R, k_.KINC);
      if (!(SUPP_(3) > LWELD1_ - S11R - CN_ - k_.CE)) {
        S12_ = S11R + (S12_ - S11_);
        S11_ = S11R;
      }
    }
  } else {
    r = fitFootprint(LWELD1_ + k_.CE, DIM_(2) + DIM_(3), S11_, S12_, k_.STEP);
  }
  if (r.fit) SUPP_(1) = S11_ + SUPP_(4);
  return r.fit;
}

// Right saddle of a kettle: after the second weld, clear of the rear end;
// or before it - for a removable bundle with an over-bundle nozzle in row 5,
// clear of the rear shell nozzle instead.
FitOutcome SaddleCheck::kettleRight() {
  rightFootprint();
  const float shellStart = DIM_(2) + DIM_(3);
  if (s_.msv.LDIM2) {
    lim_.L3 = DIM_(2) + DIM_(3) + D_(3) - C_(3);
    return fitFootprint(LWELD2_ + k_.CE, lim_.L3 - k_.CE, S21_, S22_, k_.STEP);
  }
  if (RBC_ == 1 && s_.inp.NS(5, 1) == 1.0f) {
    lim_.L3 = DIM_(2) + DIM_(3) + DIM_(4) - FD_(3) / 2.0f;
    return fitFootprint(shellStart, lim_.L3 - CN_, S21_, S22_, k_.STEP);
  }
  lim_.L3 = LWELD2_;
  return fitFootprint(shellStart, LWELD2_ - k_.CE, S21_, S22_, k_.STEP);
}

// Moves beyond the limits are left to the designer to verify.
void SaddleCheck::moveCheck() {
  const float A = std::fabs(SUPP_(1) - ORIG1_);
  const float B = std::fabs(SUPP_(2) - ORIG2_);
  const bool leftFar = A > k_.NL;
  const bool spacingFar = B > k_.PL;
  if (leftFar && spacingFar) {
    warnBothMoved();
  } else {
    if (leftFar) warnMoved("LEFT ", k_.NL, Msg::SaddleMovedBeyondFirstLimit);
    if (spacingFar) warnMoved("RIGHT", k_.PL, Msg::SaddleMovedBeyondSecondLimit);
  }
  if (leftFar || spacingFar) raiseWarning(ISEV_);
}

// Report blocks ------------------------------------------------------------

const fmt::Format& starRule() {
  static const fmt::Format f("(1X,79'*')");
  return f;
}
const fmt::Format& dashRule() {
  static const fmt::Format f("(1X,79'-')");
  return f;
}
const fmt::Format& blankLine() {
  static const fmt::Format f("(1X)");
  return f;
}

void SaddleCheck::writeHeader() {
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM DIMCHK')");
  writeReport(io_, starRule());
  writeReport(io_, kTitle);
  writeReport(io_, starRule());
}

// The start and current positions of the pair at one pass of the search.
void SaddleCheck::writeStep(const Text<5>& side) {
  static const fmt::Format kTitle("(1X,'SUPPORT DIMENSIONS:    ORIGINAL        NEW')");
  static const fmt::Format kIter("(1X,'ITER=',I2,3X,A5,8X,'--------',5X,'--------')");
  static const fmt::Format kLeft("(1X,17X,'1',3X,F10.3,3X,F10.3)");
  static const fmt::Format kSpacing("(1X,17X,'2',3X,F10.3,3X,F10.3)");
  writeReport(io_, kTitle);
  writeReport(io_, kIter, {search_.ITER, side});
  writeReport(io_, kLeft, {ORIG1_, SUPP_(1)});
  writeReport(io_, kSpacing, {ORIG2_, SUPP_(2)});
  writeReport(io_, blankLine());
}

void SaddleCheck::writeAfter() {
  static const fmt::Format kLeft("(1X,7X,3X,A5,2X,'1',3X,10X,3X,F10.3)");
  static const fmt::Format kSpacing("(1X,17X,'2',3X,10X,3X,F10.3)");
  writeReport(io_, kLeft, {Text<5>("AFTER"), SUPP_(1)});
  writeReport(io_, kSpacing, {SUPP_(2)});
  writeReport(io_, blankLine());
  writeReport(io_, blankLine());
}

void SaddleCheck::writeClosing() {
  static const fmt::Format kLeft("(1X,'L21=',F9.3,' L22=',F9.3,' S11=',F9.3,' S12=',F9.3)");
  static const fmt::Format kRight("(1X,'L31=',F9.3,' L32=',F9.3,' S21=',F9.3,' S22=',F9.3)");
  static const fmt::Format kMiddle("(1X,'SUPP(4)=',F9.3,' LMAX=',F9.3,' LMIN=',F9.3)");
  static const fmt::Format kEnds("(1X,'L1=',F9.3,' L3=',F9.3)");
  static const fmt::Format kTheta("(1X,'KETTLE:  THETA=',F9.3)");
  static const fmt::Format kCone("(1X,'LEN OF CONE (LCONE)=',F9.3)");
  static const fmt::Format kWeld1("(1X,'DIST FROM NOZ 1 TO WELD 1 (LWELD1)=',F9.3)");
  // Ditto marks under the words of the line above.
  static const fmt::Format kWeld2("(1X,' \"    \"    \"  \"  \"   \"  2 (LWELD2)=',F9.3)");
  static const fmt::Format kPositions("(1X,'C(8)=',F9.3,' C(9)=',F9.3)");

  writeStep(Text<5>("END  "));
  writeReport(io_, blankLine());
  writeReport(io_, blankLine());
  writeReport(io_, kLeft, {lim_.L21, lim_.L22, S11_, S12_});
  writeReport(io_, kRight, {lim_.L31, lim_.L32, S21_, S22_});
  writeReport(io_, kMiddle, {SUPP_(4), lim_.LMAX, lim_.LMIN});
  writeReport(io_, kEnds, {lim_.L1, lim_.L3});
  if (shell_ == "K") {
    writeReport(io_, kTheta, {s_.inp.THETA});
    writeReport(io_, kCone, {LCONE_});
    writeReport(io_, kWeld1, {LWELD1_});
    writeReport(io_, kWeld2, {LWELD2_});
    writeReport(io_, kPositions, {C_(8), C_(9)});
  }
  writeReport(io_, starRule());
}

// One saddle could not be placed in its free interval: the pair goes back
// to the start. Codes 1 and 2 are the left saddle, 3 and 5 the right one.
void SaddleCheck::warnFit(const char* side, int32_t code) {
  static const fmt::Format kWarning("(' WARNING: PROBLEM ENCOUNTERED ADJUSTING ',A5,' SUPPORT - NEED')");
  static const fmt::Format kCheck("(' -------  TO CHECK SUPPORT DIMENSIONS MANUALLY ... ERROR: ',I1)");
  static const fmt::Format kCause("('          THIS IS OFTEN CAUSED BY INCORRECT NOZZLE DIMENSIONS')");
  static const fmt::Format kMessage(
      "('Dorvane warning: Problem encountered adjusting ',A5,1X,'support.  Check positioning of supports. (',I1,')')");
  const Text<5> SIDE(side);
  writeReport(io_, dashRule());
  writeReport(io_, kWarning, {SIDE});
  writeReport(io_, kCheck, {code});
  writeReport(io_, kCause);
  Msg number = Msg::SaddleNotAdjustedCase1;
  if (code == 2) number = Msg::SaddleNotAdjustedCase2;
  if (code == 3) number = Msg::SaddleNotAdjustedCase3;
  if (code == 5) number = Msg::SaddleNotAdjustedCase5;
  postMessage(io_, number, kSeverityWarning, kMessage, {SIDE, code});
  raiseWarning(ISEV_);
}

void SaddleCheck::warnNoArrangement() {
  static const fmt::Format kWarning("(' WARNING: PROBLEM ENCOUNTERED ADJUSTING SUPPORTS - NEED TO')");
  static const fmt::Format kCheck("(' -------  CHECK SUPPORT DIMENSIONS MANUALLY ... ERROR: ',I1)");
  static const fmt::Format kCause("('          THIS IS OFTEN CAUSED BY INCORRECT NOZZLE DIMENSIONS')");
  static const fmt::Format kMessage(
      "('Dorvane warning: Problem encountered adjusting support.',"
      "' Check support dimensions.  This is often caused by incorrect',' nozzle dimensions. (',I2,')')");
  constexpr int32_t kCode = 9;
  writeReport(io_, dashRule());
  writeReport(io_, kWarning);
  writeReport(io_, kCheck, {kCode});
  writeReport(io_, kCause);
  postMessage(io_, Msg::NoKettleSaddleArrangement, kSeverityWarning, kMessage, {kCode});
  raiseWarning(ISEV_);
}

void SaddleCheck::warnBothMoved() {
  static const fmt::Format kWarning(
      "(' WARNING: BOTH SUPPORTS WERE MOVED SIGNIFICANT DISTANCE FROM ORIGINAL POSITIONS')");
  static const fmt::Format kVerify(
      "(' -------  DURING INTERFERENCE CHECK - NEED TO VERIFY SUPPORT LOCATIONS MANUALLY')");
  static const fmt::Format kMessage("('Dorvane warning: Both supports were moved from the',1X,'original locations.')");
  writeReport(io_, dashRule());
  writeReport(io_, kWarning);
  writeReport(io_, kVerify);
  postMessage(io_, Msg::BothSaddlesMoved, kSeverityWarning, kMessage);
}

// The limit is printed as a whole number, truncated (304 for 304.8 mm).
void SaddleCheck::warnMoved(const char* side, float limit, Msg number) {
  static const fmt::Format kWarning("(' WARNING: ',A5,' SUPPORT WAS MOVED MORE THAN',I4,1X,A2,' FROM')");
  static const fmt::Format kPosition("(' -------  ITS ORIGINAL POSITION DURING AN INTERFERENCE CHECK')");
  static const fmt::Format kVerify("('          NEED TO VERIFY SUPPORT LOCATIONS MANUALLY')");
  static const fmt::Format kMessage(
      "('Dorvane warning: ',A5,' support was moved more than ',I4,1X,A2,"
      "' from its original position during an',1X,'interference check.')");
  const Text<5> SIDE(side);
  const auto whole = static_cast<int32_t>(limit);
  writeReport(io_, dashRule());
  writeReport(io_, kWarning, {SIDE, whole, k_.unit});
  writeReport(io_, kPosition);
  writeReport(io_, kVerify);
  postMessage(io_, number, kSeverityWarning, kMessage, {SIDE, whole, k_.unit});
}

void SaddleCheck::failKettleRearHead() {
  static const fmt::Format kError("(1X,'ERROR: FATAL ERROR IN DIMCHK - ILLEGAL REAR CHANNEL: ',A1)");
  static const fmt::Format kNotSupported("(1X,'-----  THIS TEMA DESIGNATION IS NOT SUPPORTED')");
  static const fmt::Format kTerminated("(1X,'       ********** EXECUTION TERMINATED **********')");
  static const fmt::Format kMessage("('Dorvane error: Rear channel TEMA type (',A1,') is not supported.')");
  const Text1& TREAR = s_.dflt.TREAR;
  writeReport(io_, dashRule());
  writeReport(io_, kError, {TREAR});
  writeReport(io_, kNotSupported);
  writeReport(io_, kTerminated);
  postMessage(io_, Msg::KettleRearHeadNotSupported, kSeverityError, kMessage, {TREAR});
  raiseFatal(ISEV_);
}

}  // namespace

void DIMCHK(State& s, int32_t& ISEV) {
  SaddleCheck check(s, ISEV);
  check.run();
}

}  // namespace dorvane
