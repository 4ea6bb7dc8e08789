// Saddle supports of a horizontal unit: where the two saddles stand, their
// base plates, the anchor bolt pattern with its holes and slots, and the
// slot length needed for the thermal growth of the shell between them.
#include <array>
#include <cstddef>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/rounding.hpp"

namespace dorvane {
namespace {

// One row of the saddle bolt table: the heaviest removable bundle the row
// carries, the anchor bolts of one saddle, their diameter and the clearance
// a bolt needs beside the saddle web (inches and pounds in every run).
struct SaddleBoltRow {
  float maxWeightLb;
  int32_t bolts;
  float diameterIn;
  float clearanceIn;
};

// TSADL: bolts per saddle by bundle weight. Up to 27,000 lb two bolts of
// growing size carry the pull of the bundle; heavier bundles need four.
constexpr std::array<SaddleBoltRow, 11> TSADL = {{
    {3800.0f, 2, 0.75f, 1.383f},
    {6700.0f, 2, 1.0f, 1.796f},
    {10500.0f, 2, 1.25f, 2.209f},
    {15100.0f, 2, 1.5f, 2.622f},
    {20600.0f, 2, 1.75f, 3.035f},
    {27000.0f, 2, 2.0f, 3.449f},
    {30300.0f, 4, 1.5f, 2.622f},
    {41200.0f, 4, 1.75f, 3.035f},
    {54000.0f, 4, 2.0f, 3.449f},
    {68400.0f, 4, 2.25f, 3.862f},
    {84400.0f, 4, 2.5f, 4.275f},
}};

// TMBOLT: standard metric anchor bolt sizes (mm), ascending.
constexpr std::array<float, 12> TMBOLT = {10.0f, 16.0f, 20.0f, 24.0f, 30.0f, 36.0f,
                                          42.0f, 48.0f, 56.0f, 64.0f, 72.0f, 80.0f};

constexpr float kKilogramsToPounds = 2.205f;
constexpr float kMmPerInch = 25.4f;

// The lengths of the saddle design in the run's units: the inch figure, or
// its millimetre equivalent in a metric run.
struct SaddleLengths {
  float in1, in2, in3, in4, in5, in6, in8;
  float in3_16, in1_4, in5_16, in3_8, in1_2, in3_4;

  // k inches in the run's units, for the diameter limits of the rules.
  float inches(float k) const { return k * in1; }
};

SaddleLengths saddleLengths(int32_t UC) {
  if (UC == 1) {
    return {25.4f, 50.8f, 76.2f, 101.6f, 127.0f, 152.4f, 203.2f,
            4.7625f, 6.35f, 7.9375f, 9.525f, 12.7f, 19.05f};
  }
  return {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 0.1875f, 0.25f, 0.3125f, 0.375f, 0.5f, 0.75f};
}

// The anchor bolts of one saddle, before the metric rounding to whole
// millimetres.
struct BoltPattern {
  float slots = 2.0f;
  float holes = 2.0f;
  float bolt = 0.0f;        // anchor bolt size
  float slotWidth = 0.0f;
  float slotLength = 0.0f;
  float holeDiameter = 0.0f;
  int bolts = 2;            // bolts per saddle
  std::size_t row = 0;      // 0-based row of TSADL that gives the bolt clearance
};

void writeSupprtHeader(State& s) {
  static const fmt::Format kRule("(1X,79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM SUPPRT')");
  static const fmt::Format kUnit("(1X,'UC= ',I1,2X,'T2= ',A1,2X,'BWT= ',F6.0)");
  static const fmt::Format kDesign("(1X,'SDT= ',F5.0,2X,'RBC= ',I1)");
  writeReport(s.io, kRule);
  writeReport(s.io, kTitle);
  writeReport(s.io, kRule);
  writeReport(s.io, kUnit, {s.msv.UC, s.dflt.TSHELL, s.prj.BWT});
  writeReport(s.io, kDesign, {s.inp.SDT, s.msv.RBC});
}

// A bundle heavier than the table's last row still gets that row's bolts;
// the designer is told to check the supports by hand.
void warnBundleTooHeavy(HOSTIO& io, float weightLb, int32_t& ISEV) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kRule("(1X,79'*')");
  static const fmt::Format kWarning("(' WARNING: CALCULATED BUNDLE WEIGHT EXCEEDS MAXIMUM')");
  static const fmt::Format kValues("(' -------  CALCULATED = ',F7.0,2X,'MAXIMUM = ',F7.0)");
  // A bundle of 1,000,000 lb or more: the field grows by the extra digits.
  static const fmt::Format kHeavyValues("(' -------  CALCULATED = ',F0.0,2X,'MAXIMUM = ',F7.0)");
  static const fmt::Format kCheck("('          PLEASE CHECK SUPPORT DATA MANUALLY')");
  writeReport(io, kBlank);
  writeReport(io, kRule);
  writeReport(io, kWarning);
  writeReport(io, fmt::fittingFormat(weightLb, kValues, kHeavyValues), {weightLb, TSADL.back().maxWeightLb});
  writeReport(io, kCheck);
  writeReport(io, kRule);
  writeReport(io, kBlank);
  raiseWarning(ISEV);
}

void writeMetricLookup(HOSTIO& io, float calculated, float standard) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kTitle("(' METRIC TABLE LOOKUP FOR BOLT SIZE')");
  static const fmt::Format kCalculated("(' CALCULATED BOLT SIZE: ',F10.4)");
  static const fmt::Format kStandard("(' STANDARD METRIC SIZE: ',F10.4)");
  writeReport(io, kBlank);
  writeReport(io, kTitle);
  writeReport(io, kCalculated, {calculated});
  writeReport(io, kStandard, {standard});
  writeReport(io, kBlank);
}

void writeSupprtResults(HOSTIO& io, const Array1<float, 15>& SUPP, const BoltPattern& p) {
  static const fmt::Format kResults("(1X,'RESULTS:')");
  static const fmt::Format kPositions("(1X,'SUPP(1)= ',F6.0,2X,'SUPP(2)= ',F6.0)");
  static const fmt::Format kWidths("(1X,'SUPP(3)= ',F6.1,2X,'SUPP(4)= ',F6.1)");
  static const fmt::Format kInnerOuter("(1X,'INNER BLT-BLT= ',F5.1,2X,'OUTER BLT-BLT= ',F5.1)");
  static const fmt::Format kPlate4("(1X,'BASE PLT WIDTH= ',F5.1)");
  static const fmt::Format kPlate2("(1X,'BLT-BLT DIST.= ',F5.1,2X,'BASE PLT WIDTH= ',F5.1)");
  static const fmt::Format kSlots("(1X,'# SLOTS= ',F5.1,2X,'WIDTH SLOTS= ',F5.1)");
  static const fmt::Format kHoles("(1X,'LENGTH SLOTS= ',F5.1,2X,'# HOLES= ',F5.1,2X,'HOLE DIA= ',F5.2)");
  static const fmt::Format kBolt("(1X,'BOLT SIZE= ',F5.2)");
  static const fmt::Format kRule("(1X,79'*')");
  writeReport(io, kResults);
  writeReport(io, kPositions, {SUPP(1), SUPP(2)});
  writeReport(io, kWidths, {SUPP(3), SUPP(4)});
  if (p.bolts == 4) {
    writeReport(io, kInnerOuter, {SUPP(5), SUPP(6)});
    writeReport(io, kPlate4, {SUPP(7)});
  } else {
    writeReport(io, kPlate2, {SUPP(5), SUPP(6)});
  }
  writeReport(io, kSlots, {p.slots, p.slotWidth});
  writeReport(io, kHoles, {p.slotLength, p.holes, p.holeDiameter});
  writeReport(io, kBolt, {p.bolt});
  writeReport(io, kRule);
}

// Bolts of a fixed bundle, or of a bundle whose weight is not known: two
// per saddle, sized by the shell alone.
BoltPattern patternByShell(float SOD, const SaddleLengths& k, bool metric) {
  BoltPattern p;
  if (metric) {
    p.bolt = SOD > k.inches(24.0f) ? 30.0f : 20.0f;
  } else {
    p.bolt = SOD > k.inches(24.0f) ? k.in1 : k.in3_4;
  }
  p.slotWidth = p.bolt + k.in3_16;
  p.holeDiameter = p.slotWidth;
  p.slotLength = 2.0f * p.bolt;
  return p;
}

// Bolts of a removable bundle from the table: the bolts must hold the pull
// on the saddles while the bundle is drawn out of the shell.
BoltPattern patternByBundleWeight(State& s, const SaddleLengths& k, bool metric, int32_t& ISEV) {
  const float W = metric ? s.prj.BWT * kKilogramsToPounds : s.prj.BWT;  // lb
  std::size_t row = 0;
  while (row < TSADL.size() && TSADL[row].maxWeightLb < W) ++row;
  if (row == TSADL.size()) {
    warnBundleTooHeavy(s.io, W, ISEV);
    row = TSADL.size() - 1;
  }

  BoltPattern p;
  p.row = row;
  p.bolts = TSADL[row].bolts;
  p.bolt = TSADL[row].diameterIn * k.in1;
  if (metric) {
    const float calculated = p.bolt;
    p.bolt = MBOLTS(calculated);
    if (s.msv.DBGS) writeMetricLookup(s.io, calculated, p.bolt);
  }
  p.slots = static_cast<float>(p.bolts);
  p.holes = p.slots;
  // Bolts above 1 in get the larger hole allowance of the anchor standard.
  p.slotWidth = p.bolt + (p.bolt > k.in1 ? k.in5_16 : k.in3_16);
  p.holeDiameter = p.slotWidth;
  p.slotLength = 2.0f * p.bolt;
  return p;
}

}  // namespace

float MBOLTS(float diameter) {
  // The smallest standard size not below the diameter; 80 mm for anything
  // larger. A diameter at or below the smallest size takes that size.
  float size = TMBOLT.front();
  for (std::size_t i = 0; i + 1 < TMBOLT.size(); ++i) {
    if (TMBOLT[i] < diameter) size = TMBOLT[i + 1];
  }
  return size;
}

void SUPPRT(State& s, RunValues& rv, int32_t& ISEV) {
  const int32_t UC = s.msv.UC;
  const bool metric = UC == 1;
  const SaddleLengths k = saddleLengths(UC);
  const INPCOM& in = s.inp;
  const CALCOM& cal = s.cal;
  auto& SUPP = s.cal.SUPP;
  const bool stacked = in.NSTAK > 1;
  const bool kettle = s.dflt.TSHELL == "K";

  if (s.msv.DBGS) writeSupprtHeader(s);

  // The pair stands symmetrically about the middle of the tube length, with
  // the spacing the saddle defaults gave.
  const float positionStep = metric ? 5.0f : k.in1;
  SUPP(1) = 0.5f * cal.L(7) - cal.L(1) - 0.5f * SUPP(2);
  RND(SUPP(1), positionStep);
  RNDU(SUPP(2), positionStep);

  // The saddles carry the shell, or the large shell of a kettle.
  const float SOD = (kettle ? in.DINS(5) : in.DINS(2)) + 2.0f * in.TRPT(6);

  // Base plate length: the chord of a 120-degree saddle, or, under a stack
  // of large shells, the full diameter with room for the bolts at each end.
  SUPP(7) = 0.866f * SOD;
  if (stacked && SOD > k.inches(36.0f)) {
    SUPP(7) = SOD + k.in2 + k.in1_2 + k.in1_2 + k.in2;
    if (SOD > k.inches(72.0f)) SUPP(7) = SUPP(7) + k.in3_8 + k.in3_8;
  }
  RNDU(SUPP(7), k.in1_2);

  SUPP(3) = (stacked && SOD > k.inches(72.0f)) ? k.in8 : k.in6;
  SUPP(4) = 0.5f * SUPP(3);

  SUPP(8) = (kettle ? s.prj.SPROJ : s.prj.CPROJ) - k.in1_4;

  float plate = k.in1;
  if (SOD <= k.inches(20.0f)) {
    plate = k.in3_8;
  } else if (SOD <= k.inches(35.0f)) {
    plate = k.in1_2;
  } else if (SOD <= k.inches(60.0f)) {
    plate = k.in3_4;
  }
  RNDBT(plate, SUPP(9), UC);

  if (stacked && SOD > k.inches(36.0f)) {
    SUPP(5) = SUPP(7) - (SOD > k.inches(72.0f) ? k.inches(12.0f) : k.inches(10.0f));
  } else if (SOD <= k.inches(24.0f)) {
    SUPP(5) = SUPP(7) - k.in3;
  } else if (SOD <= k.inches(35.0f)) {
    SUPP(5) = SUPP(7) - k.in4;
  } else if (SOD <= k.inches(69.0f)) {
    SUPP(5) = SUPP(7) - k.in6;
  } else {
    SUPP(5) = SUPP(7) - k.in8;
  }

  const bool byWeight = s.prj.BWT > 0.0f && s.msv.RBC == 1;
  const BoltPattern p = byWeight ? patternByBundleWeight(s, k, metric, ISEV) : patternByShell(SOD, k, metric);
  if (p.bolts == 4) {
    // Outer and inner bolt-to-bolt distances of the four bolts.
    SUPP(6) = SUPP(5);
    SUPP(5) = 0.5f * SUPP(6);
  } else {
    // Two bolts: the plate length moves into SUPP(6).
    SUPP(6) = SUPP(7);
    SUPP(7) = 0.0f;
  }

  SUPP(10) = p.slots;
  SUPP(11) = p.slotWidth;
  SUPP(12) = p.slotLength;
  SUPP(13) = p.holes;
  SUPP(14) = p.holeDiameter;
  SUPP(15) = p.bolt;

  rv.BCLR = TSADL[p.row].clearanceIn;
  if (metric) {
    rv.BCLR = TSADL[p.row].clearanceIn * kMmPerInch;
    RNDU(rv.BCLR, 1.0f);
    // Whole millimetres; the counts stay as they are.
    for (int i = 3; i <= 15; ++i) {
      if (i != 10 && i != 13) RNDU(SUPP(i), 1.0f);
    }
  }

  if (s.msv.DBGS) writeSupprtResults(s.io, SUPP, p);
}

void SUPCHK(State& s, const RunValues& rv) {
  static const fmt::Format kRule("(1X,79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM SUPCHK')");
  static const fmt::Format kWord("(1X,'SUPP(',I2,')=',F10.3)");
  static const fmt::Format kIntermediate("(1X,'INTERMEDIATE CALC RESULTS:')");
  static const fmt::Format kWidths("(1X,'A=',F9.4,2X,'B1=',F9.4,2X,'B2=',F9.4,2X,'B3=',F9.4)");
  static const fmt::Format kGrowth("(1X,'ALPHA=',G10.4,'   DELTA=',G10.4)");

  const bool metric = s.msv.UC == 1;
  const float SDT = s.inp.SDT;  // deg F in every run
  auto& SUPP = s.cal.SUPP;
  const float Q = metric ? 6.35f : 0.25f;  // slot length step
  const float R = metric ? 25.4f : 1.0f;   // plate width step

  // Growth of the shell between the saddles from 70 deg F to the design
  // temperature, with the mean expansion coefficient of carbon steel.
  const float ALPHA = 6.0E-6f + 2.0E-9f * SDT;
  const float span = metric ? SUPP(2) / kMmPerInch : SUPP(2);  // inches
  float DELTA = ALPHA * (SDT - 70.0f) * span;
  if (metric) DELTA = DELTA * kMmPerInch;

  // The slot of the sliding saddle takes the bolt and the growth either way.
  float A = 2.0f * (0.5f * SUPP(15) + DELTA) + Q;
  RNDU(A, Q);
  if (SUPP(12) > A) A = SUPP(12);
  SUPP(12) = A;

  // The plate must hold the slot with the bolt clearance beside it and an
  // edge distance of one and a half plate thicknesses, or 1.5 in.
  const float B1 = 2.0f * (0.5f * (rv.BCLR + A) + 1.5f * SUPP(9));
  const float B2 = 2.0f * (0.5f * A + 1.5f * R);
  const float B3 = SUPP(3);
  float width = B1;
  if (B2 > width) width = B2;
  if (B3 > width) width = B3;
  SUPP(3) = width;
  RND(SUPP(3), R);
  SUPP(4) = 0.5f * SUPP(3);

  if (metric) {
    RNDU(SUPP(3), 1.0f);
    RNDU(SUPP(4), 1.0f);
    RNDU(SUPP(12), 1.0f);
  }

  if (s.msv.DBGS) {
    HOSTIO& io = s.io;
    writeReport(io, kRule);
    writeReport(io, kTitle);
    writeReport(io, kRule);
    for (int32_t i = 1; i <= 15; ++i) writeReport(io, kWord, {i, SUPP(i)});
    writeReport(io, kIntermediate);
    writeReport(io, kWidths, {A, B1, B2, B3});
    writeReport(io, kGrowth, {ALPHA, DELTA});
    writeReport(io, kRule);
  }
}

}  // namespace dorvane
