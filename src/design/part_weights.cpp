// Weights of single parts that the bundle and component weights add up:
// flanged nozzles, conical reducers and 90-degree elbows on the tube-side
// ends, split-ring floating-head assemblies, and the lugs or saddles that
// carry the unit.
//
// Tabulated weights are pounds; a metric run turns them into kilograms with
// 0.454. Computed weights follow the run's units through the steel density.
#include <algorithm>
#include <array>
#include <cmath>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "host/rounding.hpp"
#include "input/nozzle_flanges.hpp"

namespace dorvane {
namespace {

constexpr float kPi = 3.14159f;
constexpr float kMmPerInch = 25.4f;
constexpr float kKgPerLb = 0.454f;  // the factor of the weight tables

// TNOZW: weight of one flanged nozzle (lb) by nominal size and flange class.
// Columns follow the class index of RATING: 2 = 150#, 3 = 300#, 4 = 600#,
// 5 = 900#, 6 = 1500#; column 1 is the nominal size (in).
constexpr int kNozzleRows = 14;
constexpr std::array<std::array<float, 6>, kNozzleRows> TNOZW{{
    {1.0f, 10.0f, 10.0f, 10.0f, 15.0f, 15.0f},
    {2.0f, 10.0f, 15.0f, 20.0f, 25.0f, 25.0f},
    {2.5f, 15.0f, 20.0f, 20.0f, 45.0f, 45.0f},
    {3.0f, 25.0f, 30.0f, 40.0f, 45.0f, 65.0f},
    {4.0f, 40.0f, 50.0f, 65.0f, 75.0f, 95.0f},
    {6.0f, 60.0f, 75.0f, 115.0f, 145.0f, 200.0f},
    {8.0f, 90.0f, 115.0f, 170.0f, 225.0f, 325.0f},
    {10.0f, 110.0f, 150.0f, 250.0f, 320.0f, 515.0f},
    {12.0f, 150.0f, 210.0f, 295.0f, 395.0f, 760.0f},
    {14.0f, 190.0f, 250.0f, 355.0f, 475.0f, 1015.0f},
    {16.0f, 230.0f, 340.0f, 480.0f, 585.0f, 1340.0f},
    {18.0f, 250.0f, 420.0f, 575.0f, 780.0f, 1725.0f},
    {20.0f, 290.0f, 510.0f, 700.0f, 940.0f, 2160.0f},
    {24.0f, 390.0f, 710.0f, 960.0f, 1630.0f, 3455.0f},
}};
constexpr int kColumn600 = 4;
constexpr float kLargestTabulatedNozzle = 24.0f;

float tabulatedNozzle(int row, int column) {
  return TNOZW[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

// TSFH: split-ring floating-head assembly (lb) for shell inside diameters of
// 13, 15, ..., 49 in, by pressure class 1 to 4.
constexpr int kSplitRingRows = 19;
constexpr float kSplitRingFirstSize = 13.0f;
constexpr std::array<std::array<float, 4>, kSplitRingRows> TSFH{{
    {105.0f, 110.0f, 130.0f, 130.0f},   {135.0f, 145.0f, 160.0f, 175.0f},
    {165.0f, 175.0f, 190.0f, 220.0f},   {195.0f, 210.0f, 230.0f, 285.0f},
    {225.0f, 235.0f, 265.0f, 350.0f},   {265.0f, 280.0f, 325.0f, 425.0f},
    {310.0f, 325.0f, 385.0f, 500.0f},   {365.0f, 375.0f, 455.0f, 600.0f},
    {405.0f, 425.0f, 525.0f, 700.0f},   {450.0f, 475.0f, 620.0f, 835.0f},
    {495.0f, 525.0f, 710.0f, 975.0f},   {545.0f, 585.0f, 820.0f, 1140.0f},
    {645.0f, 695.0f, 925.0f, 1310.0f},  {715.0f, 735.0f, 1085.0f, 1480.0f},
    {795.0f, 875.0f, 1245.0f, 1645.0f}, {880.0f, 985.0f, 1445.0f, 1855.0f},
    {960.0f, 1135.0f, 1645.0f, 2065.0f}, {1095.0f, 1300.0f, 1845.0f, 2275.0f},
    {1230.0f, 1465.0f, 2045.0f, 2485.0f},
}};

// The rib of a lug starts this far (run units) from the base plate's edge.
float ribOffset(int32_t UC) { return UC == 1 ? kMmPerInch : 1.0f; }

// Nominal inches to the run's length unit.
float sizeFactor(int32_t UC) { return UC == 1 ? kMmPerInch : 1.0f; }

void reportNozzleAbove24(HOSTIO& io, bool DBGW, int32_t& ISEV) {
  static const fmt::Format kText(
      "('Dorvane warning: Nozzle size is greater than 24\" - nozzle weight calculation defaults to "
      "24\"-600# nozzle')");
  if (DBGW) writeReport(io, kText);
  postMessage(io, Msg::NozzleAbove24Inch, kSeverityWarning, kText);
  raiseWarning(ISEV);
}

void reportUnknownRating(HOSTIO& io, int32_t& ISEV) {
  static const fmt::Format kLine("(1X,'FLNG RATING SEARCH FAILURE- USING 600#')");
  static const fmt::Format kText("('Dorvane warning: Flange rating search failed.  Dorvane will use 600#.')");
  writeReport(io, kLine);
  postMessage(io, Msg::FlangeRatingNotRecognised, kSeverityWarning, kText);
  raiseWarning(ISEV);
}

// A size not above zero names no nozzle. The message has a warning's words
// but error severity, and the run goes on without the nozzle's weight. The
// flange completion refuses every main nozzle without a size, so a run that
// reaches the weights never weighs one.
void reportUnknownSize(HOSTIO& io, float SIZE, int32_t& ISEV) {
  static const fmt::Format kLine("(1X,'******* FATAL ERROR IN NOZWT ********')");
  static const fmt::Format kText(
      "('Dorvane warning: Unable to identify standard nozzle,',1X,'(size of ',F3.1,"
      "'), for weight estimate calculation.')");
  writeReport(io, kLine);
  postMessage(io, Msg::NoTabulatedNozzleSize, kSeverityError, kText, {SIZE});
  raiseWarning(ISEV);
}

}  // namespace

void NOZWT(HOSTIO& io, float& WN, float QTY, float SIZE, const Text6& RT, int32_t UC, bool DBGW, int32_t& ISEV) {
  static const fmt::Format kStars("(1X,79'*')");
  static const fmt::Format kTitle("(1X,'DEBUG OUTPUT FROM NOZWT')");
  static const fmt::Format kEntry("(1X,'NOZZLE RATING= ',A6,2X,'NOZZLE SIZE= ',F5.0)");
  static const fmt::Format kSearch("(1X,'SIZE SEARCH FAILURE- LOOKING FOR CLOSEST SIZE')");
  static const fmt::Format kFound("(1X,'WEIGHT FOUND:ROW= ',I1,2X,'COL= ',I1)");
  static const fmt::Format kReturn("(1X,'WT(R,C)= ',F5.0,2X,'RETURNING WITH W= ',F5.0)");

  if (DBGW) {
    writeReport(io, kStars);
    writeReport(io, kTitle);
    writeReport(io, kStars);
    writeReport(io, kEntry, {RT, SIZE});
  }

  int row = 0;
  int column = kColumn600;
  if (SIZE > 0.0f && SIZE < 1.0f) {
    // Small vents and drains weigh as the smallest tabulated nozzle.
    row = 1;
  } else if (!(SIZE <= kLargestTabulatedNozzle)) {
    reportNozzleAbove24(io, DBGW, ISEV);
    row = kNozzleRows;
  } else {
    column = RATING(RT).ICL;
    if (column == 0) {
      reportUnknownRating(io, ISEV);
      column = kColumn600;
    }
    for (int r = 1; r <= kNozzleRows; ++r) {
      if (tabulatedNozzle(r, 1) == SIZE) row = r;
    }
    if (row == 0) {
      if (DBGW) writeReport(io, kSearch);
      // The largest tabulated size not above the nozzle's.
      for (int r = 1; r <= kNozzleRows; ++r) {
        if (tabulatedNozzle(r, 1) <= SIZE) row = r;
      }
    }
    if (row == 0) {
      reportUnknownSize(io, SIZE, ISEV);
      return;
    }
  }

  const float tabulated = tabulatedNozzle(row, column);
  WN = tabulated;
  if (UC == 1) WN = WN * kKgPerLb;
  if (QTY > 1.0f) WN = QTY * WN;

  if (DBGW) {
    writeReport(io, kFound, {int32_t{row}, int32_t{column}});
    writeReport(io, kReturn, {tabulated, WN});
  }
}

void REDWT(HOSTIO& io, float& W, const Text1& ENDL, float NDK, const Array1<float, 8>& DINS, float T, float REDIN,
           float REDOUT, const Table2<Text6, 20, 6>& ND1, float WSTL, bool DBGW) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kTitle("(1X,'----- DEBUG FROM REDWT -----')");
  static const fmt::Format kValues("(1X,'RN,RS,CL,T,WSTL=',5(F10.4,2X))");
  static const fmt::Format kReducer("(1X,'WT OF RED (MINUS CYLINDER)...:',F10.4)");
  static const fmt::Format kTotal("(1X,'TOTAL WEIGHT OF REDUCER......:',F10.4)");

  const float r1 = NDK / 2.0f + T;
  const float r2 = DINS(1) / 2.0f + T;
  // Each end takes the reducer of the tube nozzle that sits on it.
  float H = 0.0f;
  if (ENDL == "L") {
    H = ND1(2, 5) == "L" ? REDOUT : REDIN;
  } else {
    H = ND1(1, 5) == "R" ? REDIN : REDOUT;
  }
  const float H2 = (kPi + kPi) * H * 0.25f;
  const float WR = kPi * (r1 + r2) * std::sqrt((r2 - r1) * (r2 - r1) + H2 * H2) * T * WSTL;
  W = W + WR;

  if (DBGW) {
    writeReport(io, kBlank);
    writeReport(io, kTitle);
    writeReport(io, kValues, {r1, r2, H2, T, WSTL});
    writeReport(io, kReducer, {WR});
    writeReport(io, kTotal, {W});
  }
}

void ELBWT(HOSTIO& io, float& W, float QTY, float SIZE, float T, float ELB, int32_t UC, float WSTL, bool DBGW) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kTitle("(1X,'----- DEBUG FROM ELBWT -----')");
  static const fmt::Format kValues("(1X,'OD,ID,CL,WSTL=',4(F10.4,2X))");
  static const fmt::Format kOne("(1X,'WT OF 1 ELBOW (WTELB1)...:',F10.4)");
  static const fmt::Format kCount("(1X,'NO OF NOZZLES............:',F2.0)");
  static const fmt::Format kTotal("(1X,'TOTAL WEIGHT OUTPUT......:',F10.4)");

  // Centre line of a 90-degree bend of radius ELB.
  const float BL = (kPi + kPi) * ELB * 0.25f;
  float ID = SIZE * sizeFactor(UC);
  float OD = 0.0f;
  int32_t IERR = kPipeSizeFound;
  PIPEOD(OD, ID, UC, IERR, 0);
  // A size without a standard pipe is taken as the outside diameter, with
  // the channel wall inside it; a standard pipe keeps the nominal size as
  // its bore.
  if (IERR == kPipeSizeNotFound || !(ID < OD)) {
    OD = ID;
    ID = OD - 2.0f * T;
  }
  float WE1 = 0.0f;
  if (ID > 0.0f) {
    WE1 = kPi * 0.25f * (OD * OD - ID * ID) * BL * WSTL;
    W = W + QTY * WE1;
  }

  if (DBGW) {
    writeReport(io, kBlank);
    writeReport(io, kTitle);
    writeReport(io, kValues, {OD, ID, BL, WSTL});
    writeReport(io, kOne, {WE1});
    writeReport(io, kCount, {QTY});
    writeReport(io, kTotal, {W});
  }
}

int32_t floatingHeadPressureClass(float PDC) {
  if (PDC <= 175.0f) return 1;
  if (PDC <= 325.0f) return 2;
  if (PDC <= 475.0f) return 3;
  return 4;
}

void SFHWT(float& WF, float PDC, float DSHELL, int32_t UC) {
  const auto column = static_cast<std::size_t>(floatingHeadPressureClass(PDC) - 1);
  const float D = UC == 1 ? DSHELL / kMmPerInch : DSHELL;
  const float largest = TSFH[kSplitRingRows - 1][column];
  if (D < 50.0f) {
    // The first tabulated size not below the shell; between 49 and 50 in
    // the 49-in assembly serves.
    std::size_t row = 0;
    while (row + 1 < kSplitRingRows && kSplitRingFirstSize + 2.0f * static_cast<float>(row) < D) ++row;
    WF = TSFH[row][column];
  } else {
    // 50 lb per inch of shell beyond 49 in.
    WF = 100.0f * ((D - 49.0f) * 0.5f) + largest;
  }
  if (UC == 1) WF = WF * kKgPerLb;
}

void SUPWV(HOSTIO& io, float& W, int32_t NLUG, const Array1<float, 8>& DINS, const Array1<float, 8>& TRPT,
           const Array1<float, 15>& SUPP, int32_t UC, float WSTL, bool DBGW) {
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kTitle("('SUPPORT WEIGHTS - VERTICAL')");
  static const fmt::Format kSize("(' LENGTH/WIDTH/THICK    (PER LUG).......:',3F10.4)");
  static const fmt::Format kVolume("(' VOLUME BASE/RIB/TOTAL ( \"   \" ).......:',3F10.4)");
  static const fmt::Format kDensity("(' WEIGHT DENSITY STEEL..................:',G11.4)");
  static const fmt::Format kTotal("(' NO OF LUGS AND TOT WEIGHT (ALL LUGS)..:',I2,2X,F10.4)");

  // The lug reaches from the bolt circle in to the shell wall. A wall as
  // thick as the radius leaves no root depth to take off.
  const float root = std::sqrt(std::max(DINS(2) * DINS(2) * 0.25f - TRPT(6) * TRPT(6), 0.0f));
  const float LL = SUPP(2) + SUPP(8) - root;
  const float G = ribOffset(UC);
  const float VB = LL * SUPP(3) * SUPP(9);
  const float VR = (LL * LL - (LL - G) * (LL - G) * 0.5f) * SUPP(9);
  const float VL = 2.0f * VR + VB;
  W = static_cast<float>(NLUG) * VL * WSTL;

  if (DBGW) {
    writeReport(io, kBlank);
    writeReport(io, kTitle);
    writeReport(io, kSize, {LL, SUPP(3), SUPP(9)});
    writeReport(io, kVolume, {VB, VR, VL});
    writeReport(io, kDensity, {WSTL});
    writeReport(io, kTotal, {NLUG, W});
    writeReport(io, kBlank);
  }
}

void SUPWT(float& W, float D, int32_t UC) {
  const float Din = UC == 1 ? D / kMmPerInch : D;
  // Fitted lines of saddle weight (lb) over shell diameter (in).
  if (Din <= 35.0f) {
    W = 3.85f * Din - 10.75f;
  } else if (Din <= 45.0f) {
    W = 12.22f * Din - 124.9f;
  } else if (Din <= 66.0f) {
    W = 20.5f * Din - 425.0f;
  } else if (Din <= 74.0f) {
    W = 23.6f * Din - 679.0f;
  } else {
    W = 25.0f * Din - 785.0f;
  }
  if (UC == 1) W = W * kKgPerLb;
}

}  // namespace dorvane
