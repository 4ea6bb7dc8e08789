// The input summary, line by line, for four kinds of unit, its result-block
// copies and what the export makes of them.
//
// The expected lines were worked out field by field from the summary's
// layout (literal text, column skips, and the widths and decimals of each
// field), with the 4-byte value of each input; the comment above a line says
// where a figure that is not simply the input value comes from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/export.hpp"
#include "host/run_driver.hpp"
#include "host_fixture.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kRule = " " + std::string(79, '-');

struct Nozzle {
  const char* mark;
  float size;
  const char* rating;
  const char* facing;
  const char* service;
  float flangeOd;
  float flangeLength;
  float orientation;
  const char* location;
  float count = 1.0f;
};

class InputSummaryTest : public ::testing::Test {
 protected:
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;
  int32_t ISEV = kIsevOk;

  void SetUp() override {
    INIRES(s, &host.networkRef, &host.unitRef);
    host.unit.clearLogs();
    // The page header belongs to the first summary of the run; these tests
    // look at the summary itself.
    s.msv.LFIRST = false;
    commonInput();
  }

  Lines run() {
    PUTOUT(s, rv, ISEV);
    return host.report();
  }
  // The lines this call of the summary appended.
  Lines runNew() {
    const std::size_t before = host.report().size();
    PUTOUT(s, rv, ISEV);
    const Lines all = host.report();
    return Lines(all.begin() + static_cast<long>(before), all.end());
  }
  // A fresh state for the next case of a table, connected to the same unit.
  void restart() {
    s = State();
    s.io.LHOST = true;
    s.io.HNET = host.networkRef;
    s.io.HUNIT = host.unitRef;
    rv = RunValues();
    ISEV = kIsevOk;
    SetUp();
  }

  void setNozzle(int k, const Nozzle& n) {
    INPCOM& in = s.inp;
    in.ND1(k, 1) = n.mark;
    in.ND1(k, 2) = n.rating;
    in.ND1(k, 3) = n.facing;
    in.ND1(k, 4) = n.service;
    in.ND1(k, 5) = n.location;
    in.NS(k, 1) = n.count;
    in.NS(k, 2) = n.orientation;
    in.NS(k, 3) = n.size;
    in.NS(k, 4) = n.flangeOd;
    in.NS(k, 5) = n.flangeLength;
  }
  void setFlange(int k, float thickness, float length, float bolt) {
    s.inp.FLNG(k, 1) = thickness;
    s.inp.FLNG(k, 2) = length;
    s.inp.BOLT(k) = bolt;
  }
  void tema(const char* letters) {
    s.dflt.TFRONT = std::string_view(letters, 1);
    s.dflt.TSHELL = std::string_view(letters + 1, 1);
    s.dflt.TREAR = std::string_view(letters + 2, 1);
  }

  // The deck defaults of an inch run, as the deck reader leaves them.
  void commonInput() {
    INPCOM& in = s.inp;
    MAINSV& m = s.msv;
    m.UC = 0;
    in.PDS = in.PDC = 150.0f;
    in.SDT = in.TDC = 650.0f;
    in.CAS = in.CAC = 0.125f;
    in.RADS = in.RADC = "RT-3";
    in.PWHTS = in.PWHTC = "NONE";
    rv.SATUB = 17500.0f;
    rv.SAPS = rv.SAPC = 15000.0f;
    rv.SAPLS = rv.SAPLC = 17500.0f;
    in.COD = 1.75f;
    in.NSHEL = in.NUNIT = in.NSTAK = in.NSUNIT = 1;
    s.dflt.PPART = "H";
    s.dflt.TOPSID = "R";
  }

  // An inch kettle with a removable bundle (rear head T), a third shell
  // nozzle, two extra shell nozzles, a weir and a demisting pad.
  void inchKettle() {
    INPCOM& in = s.inp;
    MAINSV& m = s.msv;
    tema("AKT");
    m.RBC = 1;
    in.DSHELL = 36.0f;
    in.DINS(5) = 60.0f;
    in.LE = 240.0f;
    in.THETA = 0.5236f;
    in.NTP = 2;
    in.PDC = 300.0f;
    in.TDC = 500.0f;
    in.CAC = 0.0625f;
    in.THKS = 2.0f;
    in.CLADC = 0.25f;
    in.PWHTS = "YES ";
    in.RADS = "RT-1";
    rv.SAPC = 16500.0f;
    rv.SAPLC = 20000.0f;
    setFlange(1, 3.5f, 5.25f, 0.875f);
    setFlange(2, 3.5f, 5.25f, 0.875f);
    setFlange(3, 3.25f, 5.0f, 0.75f);
    setFlange(4, 3.25f, 5.0f, 0.75f);
    setFlange(7, 0.0f, 4.5f, 0.625f);
    in.GASD = 37.5f;
    in.TRPT(1) = 2.75f;
    in.DINS(3) = 45.5f;
    in.DINS(4) = 44.0f;
    setNozzle(1, {"T1", 4.0f, "300#", "RF", "INLET", 10.0f, 3.38f, 0.0f, "L"});
    setNozzle(2, {"T2", 4.0f, "300#", "RF", "OUTLET", 10.0f, 3.38f, 180.0f, "L"});
    setNozzle(3, {"S1", 8.0f, "150#", "RF", "INLET", 13.5f, 4.0f, 180.0f, "L"});
    setNozzle(4, {"S2", 8.0f, "150#", "RF", "OUTLET", 13.5f, 4.0f, 0.0f, "R"});
    setNozzle(5, {"S3", 3.0f, "150#", "RF", "OUTLET", 7.5f, 2.75f, 180.0f, "R"});
    in.NXNOZ = 2;
    setNozzle(7, {"N1", 0.75f, "3000#", "NPT", "VENT", 0.0f, 0.0f, 0.0f, "MIDDLE"});
    setNozzle(8, {"N2", 2.5f, "150#", "RF", "DRAIN", 0.0f, 0.0f, 180.0f, "R"});
    in.DTUBE = 0.75f;
    in.TNUM = 380.4f;
    in.IWALL = 0;
    in.TWALL = 0.083f;
    in.BNUM = 6.5f;
    in.IWEIR = 1;
    in.WEIRL = 12.0f;
    in.IDEMIS = 1;
    in.IDRYP = 0;
    m.IMPACT = 1;
    m.LDEBUG = true;
  }

  // A metric fixed-tubesheet unit with one tube pass, stacked two high with
  // the shell outlet pointing down at the right end.
  void metricFixed() {
    INPCOM& in = s.inp;
    MAINSV& m = s.msv;
    tema("BEM");
    m.UC = 1;
    m.RBC = 0;
    in.DSHELL = 610.0f;
    in.LE = 4880.0f;
    in.NTP = 1;
    // Design conditions as the deck reader leaves them: psi and deg F.
    in.PDS = 150.0f;
    in.PDC = 170.6796f;  // 12 kg/sq cm
    in.SDT = 650.0f;
    in.TDC = 302.0f;     // 150 deg C
    in.CAS = 3.175f;
    in.CAC = 3.0f;
    in.THKS = 50.0f;
    in.CLADC = 3.0f;
    in.RADC = "RT-2";
    for (int k = 2; k <= 5; ++k) setFlange(k, 2.5f, 4.0f, 0.75f);
    in.DINS(3) = 27.0f;  // no cover plate: not reported
    in.DINS(4) = 33.0f;
    in.DINS(7) = 33.5f;
    setNozzle(1, {"T1", 6.0f, "150#", "RF", "INLET", 11.0f, 3.5f, 180.0f, "L"});
    setNozzle(2, {"T2", 6.0f, "150#", "RF", "OUTLET", 11.0f, 3.5f, 0.0f, "R"});
    setNozzle(3, {"S1", 8.0f, "150#", "RF", "INLET", 13.5f, 4.0f, 0.0f, "L"});
    setNozzle(4, {"S2", 8.0f, "150#", "RF", "OUTLET", 13.5f, 4.0f, 180.0f, "R"});
    in.DTUBE = 19.05f;
    in.IWALL = 1;
    in.TWALL = 2.11f;
    in.TNUM = 400.0f;
    in.NSHEL = 2;
    in.NSTAK = 2;
    in.NSUNIT = 2;
    in.NUNIT = 1;
  }

  // A vertical AEL unit whose front cover flange was taken away for the
  // vertical arrangement; the top channel nozzle sits on the centre line.
  void verticalInch() {
    INPCOM& in = s.inp;
    MAINSV& m = s.msv;
    tema("AEL");
    m.VERT = true;
    s.dflt.LEFT = "N";
    s.dflt.RIGHT = "D";
    in.DSHELL = 24.0f;
    in.LE = 120.0f;
    in.NTP = 2;
    for (int k = 2; k <= 5; ++k) setFlange(k, 2.0f, 3.5f, 0.75f);
    setFlange(6, 2.125f, 3.75f, 0.75f);
    in.TRPT(4) = 1.25f;
    in.DINS(3) = 30.0f;
    in.DINS(4) = 32.0f;
    in.DINS(7) = 32.0f;
    setNozzle(1, {"T1", 3.0f, "150#", "RF", "INLET", 7.5f, 2.75f, 0.0f, "L"});
    setNozzle(2, {"T2", 3.0f, "150#", "RF", "OUTLET", 7.5f, 2.75f, 180.0f, "L"});
    setNozzle(3, {"S1", 4.0f, "150#", "RF", "INLET", 9.0f, 3.0f, 90.0f, "L"});
    setNozzle(4, {"S2", 4.0f, "150#", "RF", "OUTLET", 9.0f, 3.0f, 270.0f, "R"});
    in.DTUBE = 1.0f;
    in.TWALL = 0.065f;
    in.TNUM = 150.0f;
  }

  // A U-tube unit with four passes, the tube inlet pointing straight up and
  // a horizontal pass partition.
  void uTubeFourPasses() {
    INPCOM& in = s.inp;
    MAINSV& m = s.msv;
    tema("BEU");
    m.RBC = 1;
    in.DSHELL = 30.0f;
    in.LE = 192.0f;
    in.NTP = 4;
    in.PDS = 0.05f;
    in.PDC = 625.0f;
    in.SDT = 212.5f;
    in.TDC = 99.95f;
    in.PWHTS = in.PWHTC = "YES ";
    in.RADS = in.RADC = "RT-2";
    rv.SAPS = 14999.5f;
    setFlange(2, 3.0f, 4.5f, 0.875f);
    setFlange(3, 3.0f, 4.5f, 0.875f);
    in.GASD = 31.25f;
    in.DINS(4) = 39.5f;
    setNozzle(1, {"T1", 6.0f, "300#", "RF", "INLET", 12.5f, 3.88f, 0.0f, "L"});
    setNozzle(2, {"T2", 6.0f, "300#", "RF", "OUTLET", 12.5f, 3.88f, 180.0f, "L"});
    setNozzle(3, {"S1", 8.0f, "150#", "RF", "INLET", 13.5f, 4.0f, 0.0f, "L"});
    setNozzle(4, {"S2", 8.0f, "150#", "RF", "OUTLET", 13.5f, 4.0f, 180.0f, "R"});
    in.DTUBE = 0.75f;
    in.IWALL = 1;
    in.TWALL = 0.065f;
    in.TNUM = 600.0f;
    in.COD = 2.0f;
    in.IRSNOZ = 0;
    m.LDEBUG = true;
  }

  float RES(int k) const { return static_cast<const ResultBlock&>(s.res.RES)(k); }
};

TEST_F(InputSummaryTest, InchKettle) {
  inchKettle();
  const Lines expected = {
      "",
      kRule,
      " TEMA SPECIFICATIONS",
      "",
      " TEMA TYPE.....:  AKT",
      // Shell, kettle diameters and tube length as whole numbers, I4/I4/I5.
      " TEMA SIZE.....:   36/  60 -  240     (IN)",
      // 0.5236 rad x 180 / 3.14159 = 30.0001 deg, shown as 30.
      " CONE ANGLE....:   30 DEG",
      " TUBE PASSES...:    2",
      "",
      kRule,
      " DESIGN CONDITIONS & DATA           SHELL    CHANNEL",
      "                                  --------  ---------",
      " DESIGN PRESSURE           (PSIG)   150.0      300.0",
      " DESIGN TEMPERATURE       (DEG F)   650.0      500.0",
      " ALLOWABLE STRESS PIPE      (PSI)   15000      16500",
      " ALLOWABLE STRESS PLATE     (PSI)   17500      20000",
      // 0.0625 lies halfway between 0.062 and 0.063 in F5.3: away from zero.
      " CORROSION ALLOWANCE         (IN)   0.125      0.063",
      " INSULATION THICKNESS        (IN)   2.000      0.000",
      // The four-character words stand at the left of their 8-column cells.
      " PWHT                                YES        NONE",
      " RADIOGRAPHY                         RT-1       RT-3",
      "",
      " ALLOWABLE STRESS TUBESHEET (PSI)   17500",
      // F5.4 has no room for the "0" before the point.
      " CHANNEL HAS .2500 IN CLAD",
      "",
      kRule,
      " FLANGE DATA",
      "",
      " FLNG #   THICKNESS   LENGTH     BOLT SIZE",
      " ------   ---------   ------     ---------",
      "   1        3.500      5.250       0.8750",
      "   2        3.500      5.250       0.8750",
      "   3        3.250      5.000       0.7500",
      "   4        3.250      5.000       0.7500",
      "   7        0.000      4.500       0.6250",
      "",
      " GASKET RXN DIAMETER IS.........: 37.5000",
      " FRONT COVER PLATE THICKNESS....:  2.7500",
      " COVER PLATE OD.................: 45.5000",
      " FRONT CHANNEL/SHELL FLANGE OD..: 44.0000",
      "",
      kRule,
      " NOZZLE DATA",
      "",
      " MARK    SIZE- RAT -FAC  SERVICE    FLNG OD- THK    ORIENT   LOCATION",
      " ----    --------------  -------    -------------   ------   --------",
      "  T1      4.\"-300# -RF    INLET      10.00\"-3.38\"       0.    LEFT",
      "  T2      4.\"-300# -RF    OUTLET     10.00\"-3.38\"     180.    LEFT",
      "  S1      8.\"-150# -RF    INLET      13.50\"-4.00\"     180.    LEFT",
      "  S2      8.\"-150# -RF    OUTLET     13.50\"-4.00\"       0.    RIGHT",
      // The kettle's third nozzle.
      "  S3      3.\"-150# -RF    OUTLET      7.50\"-2.75\"     180.    RIGHT",
      "",
      " EXTRA SHELL NOZZLES",
      "",
      " MARK   SIZE-RAT-FAC   SERVICE   LOCATE   ORIENT.  LOC 2ND   ORIENT. 2ND",
      " ----   ------------   -------   ------   ------   -------   ------  ---",
      // Sizes in F3.0: 0.75 rounds to 1., 2.5 (halfway) to 3.; the location
      // column shows the first letter of the code.
      "  N1     1.\"-3000#-NPT    VENT       M         0.",
      "  N2     3.\"-150# -RF     DRAIN      R       180.",
      "",
      kRule,
      " MISCELLANEOUS DATA",
      "",
      // 380.4 tubes shown as 380; 6.5 baffles as 7 (a half rounds up).
      " TUBE DIAMETER...........: 0.750 IN           NUMBER OF TUBES.........:  380",
      " TUBE WALL THICKNESS.....: 0.083 IN (MIN)     NOZZLE COUPLING OD......: 1.750 IN",
      " NUMBER OF BAFFLES.......:    7",
      "",
      kRule,
      " OUTPUT OPTIONS - OUTPUT UNITS ARE IN IN-FT, LB, PSI, & DEG F",
      "",
      " KETTLE HAS A WEIR WITH PLATE-TANGENT LINE DISTANCE OF  12.00\"",
      " KETTLE HAS A DEMISTING PAD",
      " SHELL INLET HAS AN IMPACT PLATE",
      " TOTAL NUMBER OF SHELLS FOR THIS ANALYSIS IS ONE",
      " ***** ROUTINE PUTOUT - ISEV: 1 *****",
  };
  EXPECT_EQ(run(), expected);
  EXPECT_EQ(ISEV, kIsevOk);
}

TEST_F(InputSummaryTest, MetricFixedUnitStackedTwoHigh) {
  metricFixed();
  const Lines expected = {
      "",
      kRule,
      " TEMA SPECIFICATIONS",
      "",
      " TEMA TYPE.....:  BEM",
      " TEMA SIZE.....:  610 - 4880     (MM)",
      " TUBE PASSES...:    1",
      "",
      kRule,
      " DESIGN CONDITIONS & DATA           SHELL    CHANNEL",
      "                                  --------  ---------",
      // 150 / 14.2233 = 10.546 to 0.001, four significant digits in G10.4;
      // 170.6796 / 14.2233 = 12.000.
      " DESIGN PRESSURE         (KG/CM2)   10.55      12.00",
      // (650 - 32) / 1.8 = 343.33 to whole degrees; (302 - 32) / 1.8 = 150.
      " DESIGN TEMPERATURE       (DEG C)   343.0      150.0",
      " ALLOWABLE STRESS PIPE      (PSI)   15000      15000",
      " ALLOWABLE STRESS PLATE     (PSI)   17500      17500",
      // The 4-byte 3.175 is 3.17499995: 3.2 to one decimal.
      " CORROSION ALLOWANCE         (MM)     3.2        3.0",
      " INSULATION THICKNESS        (MM)    50.0        0.0",
      " PWHT                                NONE       NONE",
      " RADIOGRAPHY                         RT-3       RT-2",
      "",
      " ALLOWABLE STRESS TUBESHEET (PSI)   17500",
      " CHANNEL HAS  3.0 MM CLAD",
      "",
      kRule,
      " FLANGE DATA",
      "",
      " FLNG #   THICKNESS   LENGTH     BOLT SIZE",
      " ------   ---------   ------     ---------",
      // Girth flanges are still inches at this point of a metric run.
      "   2        2.500      4.000       0.7500",
      "   3        2.500      4.000       0.7500",
      "   4        2.500      4.000       0.7500",
      "   5        2.500      4.000       0.7500",
      "",
      " FRONT CHANNEL/SHELL FLANGE OD..: 33.0000",
      " REAR SHELL/CHANNEL FLANGE OD...: 33.5000",
      "",
      kRule,
      " NOZZLE DATA",
      "",
      " MARK    SIZE- RAT -FAC  SERVICE    FLNG OD- THK    ORIENT   LOCATION",
      " ----    --------------  -------    -------------   ------   --------",
      "  T1      6.\"-150# -RF    INLET      11.00\"-3.50\"     180.    LEFT",
      "  T2      6.\"-150# -RF    OUTLET     11.00\"-3.50\"       0.    RIGHT",
      "  S1      8.\"-150# -RF    INLET      13.50\"-4.00\"       0.    LEFT",
      "  S2      8.\"-150# -RF    OUTLET     13.50\"-4.00\"     180.    RIGHT",
      "",
      kRule,
      " MISCELLANEOUS DATA",
      "",
      // The 4-byte 19.05 is 19.04999924: 19.0 to one decimal.
      " TUBE DIAMETER...........:  19.0 MM           NUMBER OF TUBES.........:  400",
      " TUBE WALL THICKNESS.....:   2.1 MM (AVG)     NOZZLE COUPLING OD......: 1.750 IN",
      "",
      kRule,
      " OUTPUT OPTIONS - OUTPUT UNITS ARE IN MM, KG, KG/SQ CM, & DEG C",
      "",
      " SHELL INLET DOES NOT HAVE AN IMPACT PLATE",
      " TOTAL NUMBER OF SHELLS..:  2",
      " SHELLS PER STACK........:  2",
      " SHELLS PER UNIT.........:  2",
      " TOTAL UNITS REQUIRED....:  1",
      // S2 points down at the right end of a stacked shell.
      kRule,
      " WARNING: AN OVERSTRESS PROBLEM MAY OCCUR AT THE INTERMEDIATE NOZZLES DUE TO",
      " -------  STACKING ARRANGEMENT - PLEASE CHECK DIFFERENTIAL THERMAL EXPANSION",
  };
  EXPECT_EQ(run(), expected);
  EXPECT_EQ(ISEV, kIsevWarning);
  // The design conditions stay in psi and deg F.
  EXPECT_EQ(s.inp.PDS, 150.0f);
  EXPECT_EQ(s.inp.SDT, 650.0f);
}

TEST_F(InputSummaryTest, VerticalUnitWithoutFrontCoverFlange) {
  verticalInch();
  const Lines expected = {
      "",
      kRule,
      " TEMA SPECIFICATIONS",
      "",
      " TEMA TYPE.....:  AEL   (VERTICAL EXCHANGER)",
      " TEMA SIZE.....:   24 -  120     (IN)",
      " TUBE PASSES...:    2",
      "",
      kRule,
      " DESIGN CONDITIONS & DATA           SHELL    CHANNEL",
      "                                  --------  ---------",
      " DESIGN PRESSURE           (PSIG)   150.0      150.0",
      " DESIGN TEMPERATURE       (DEG F)   650.0      650.0",
      " ALLOWABLE STRESS PIPE      (PSI)   15000      15000",
      " ALLOWABLE STRESS PLATE     (PSI)   17500      17500",
      " CORROSION ALLOWANCE         (IN)   0.125      0.125",
      " INSULATION THICKNESS        (IN)   0.000      0.000",
      " PWHT                                NONE       NONE",
      " RADIOGRAPHY                         RT-3       RT-3",
      "",
      " ALLOWABLE STRESS TUBESHEET (PSI)   17500",
      "",
      kRule,
      " FLANGE DATA",
      "",
      " FLNG #   THICKNESS   LENGTH     BOLT SIZE",
      " ------   ---------   ------     ---------",
      "   2        2.000      3.500       0.7500",
      "   3        2.000      3.500       0.7500",
      "   4        2.000      3.500       0.7500",
      "   5        2.000      3.500       0.7500",
      "   6        2.125      3.750       0.7500",
      "",
      // The cover diameter is shown for the rear cover alone.
      " COVER PLATE OD.................: 30.0000",
      " FRONT CHANNEL/SHELL FLANGE OD..: 32.0000",
      " REAR SHELL/CHANNEL FLANGE OD...: 32.0000",
      " REAR  COVER PLATE THICKNESS....:  1.2500",
      "",
      kRule,
      " NOZZLE DATA",
      "",
      " MARK    SIZE- RAT -FAC  SERVICE    FLNG OD- THK    ORIENT   LOCATION",
      " ----    --------------  -------    -------------   ------   --------",
      "  T1      3.\"-150# -RF    INLET       7.50\"-2.75\"       0.    LEFT",
      "  T2      3.\"-150# -RF    OUTLET      7.50\"-2.75\"     180.    LEFT",
      "  S1      4.\"-150# -RF    INLET       9.00\"-3.00\"      90.    LEFT",
      "  S2      4.\"-150# -RF    OUTLET      9.00\"-3.00\"     270.    RIGHT",
      "",
      kRule,
      " MISCELLANEOUS DATA",
      "",
      " TUBE DIAMETER...........: 1.000 IN           NUMBER OF TUBES.........:  150",
      " TUBE WALL THICKNESS.....: 0.065 IN (MIN)     NOZZLE COUPLING OD......: 1.750 IN",
      "",
      kRule,
      " OUTPUT OPTIONS - OUTPUT UNITS ARE IN IN-FT, LB, PSI, & DEG F",
      "",
      " SHELL INLET DOES NOT HAVE AN IMPACT PLATE",
      " TOTAL NUMBER OF SHELLS FOR THIS ANALYSIS IS ONE",
      " TOP CHANNEL NOZZLE IS LOCATED ON CENTER LINE",
  };
  EXPECT_EQ(run(), expected);
  EXPECT_EQ(ISEV, kIsevOk);
}

TEST_F(InputSummaryTest, UTubeWithFourPassesAndUnoffsetTopNozzle) {
  uTubeFourPasses();
  const Lines expected = {
      "",
      kRule,
      " TEMA SPECIFICATIONS",
      "",
      " TEMA TYPE.....:  BEU",
      " TEMA SIZE.....:   30 -  192     (IN)",
      " TUBE PASSES...:    4",
      "",
      kRule,
      " DESIGN CONDITIONS & DATA           SHELL    CHANNEL",
      "                                  --------  ---------",
      // Below 0.1 the general-number field turns to the exponent form.
      " DESIGN PRESSURE           (PSIG)  0.5000E-01  625.0",
      // 99.95 as a 4-byte real is 99.9499969, 99.95 to four digits.
      " DESIGN TEMPERATURE       (DEG F)   212.5      99.95",
      // 14999.5 psi plus one half, truncated: 15000.
      " ALLOWABLE STRESS PIPE      (PSI)   15000      15000",
      " ALLOWABLE STRESS PLATE     (PSI)   17500      17500",
      " CORROSION ALLOWANCE         (IN)   0.125      0.125",
      " INSULATION THICKNESS        (IN)   0.000      0.000",
      " PWHT                                YES        YES",
      " RADIOGRAPHY                         RT-2       RT-2",
      "",
      " ALLOWABLE STRESS TUBESHEET (PSI)   17500",
      "",
      kRule,
      " FLANGE DATA",
      "",
      " FLNG #   THICKNESS   LENGTH     BOLT SIZE",
      " ------   ---------   ------     ---------",
      "   2        3.000      4.500       0.8750",
      "   3        3.000      4.500       0.8750",
      "",
      " GASKET RXN DIAMETER IS.........: 31.2500",
      " FRONT CHANNEL/SHELL FLANGE OD..: 39.5000",
      "",
      kRule,
      " NOZZLE DATA",
      "",
      " MARK    SIZE- RAT -FAC  SERVICE    FLNG OD- THK    ORIENT   LOCATION",
      " ----    --------------  -------    -------------   ------   --------",
      "  T1      6.\"-300# -RF    INLET      12.50\"-3.88\"       0.    LEFT",
      "  T2      6.\"-300# -RF    OUTLET     12.50\"-3.88\"     180.    LEFT",
      "  S1      8.\"-150# -RF    INLET      13.50\"-4.00\"       0.    LEFT",
      "  S2      8.\"-150# -RF    OUTLET     13.50\"-4.00\"     180.    RIGHT",
      "",
      kRule,
      " MISCELLANEOUS DATA",
      "",
      " TUBE DIAMETER...........: 0.750 IN           NUMBER OF TUBES.........:  600",
      " TUBE WALL THICKNESS.....: 0.065 IN (AVG)     NOZZLE COUPLING OD......: 2.000 IN",
      "",
      kRule,
      " OUTPUT OPTIONS - OUTPUT UNITS ARE IN IN-FT, LB, PSI, & DEG F",
      "",
      " SHELL INLET DOES NOT HAVE AN IMPACT PLATE",
      " REAR SHELL NOZZLE IS LOCATED OVER BUNDLE",
      " U-TUBE PASS PARTITION IS HORIZONTAL",
      " TOP CHANNEL NOZZLE IS NOT OFFSET",
      kRule,
      " WARNING: THIS IS A MULTIPLE TUBE PASS EXCHANGER HOWEVER TOP CHANNEL NOZZLE",
      " -------  DOES NOT HAVE A SPECIFIED OFFSET FROM VERTICAL  (RIGHT OR LEFT)",
      kRule,
      " TOTAL NUMBER OF SHELLS FOR THIS ANALYSIS IS ONE",
      // The debug line shows the status the warning left.
      " ***** ROUTINE PUTOUT - ISEV: 3 *****",
  };
  EXPECT_EQ(run(), expected);
  EXPECT_EQ(ISEV, kIsevWarning);
}

// `count` report lines from the first line equal to `first`.
Lines linesFrom(const Lines& report, const std::string& first, size_t count) {
  for (size_t i = 0; i < report.size(); ++i) {
    if (report[i] == first) {
      const size_t end = std::min(report.size(), i + count);
      return Lines(report.begin() + static_cast<long>(i), report.begin() + static_cast<long>(end));
    }
  }
  return {};
}

// The lines after the first line that begins with `prefix`, up to (not
// including) the first later line that begins with `endPrefix` (to the end
// when none does).
Lines linesAfter(const Lines& report, const std::string& prefix, const std::string& endPrefix = "\x01") {
  for (size_t i = 0; i < report.size(); ++i) {
    if (report[i].rfind(prefix, 0) != 0) continue;
    Lines out;
    for (size_t k = i + 1; k < report.size() && report[k].rfind(endPrefix, 0) != 0; ++k) out.push_back(report[k]);
    return out;
  }
  return {};
}

const Lines kTopNozzleWarning = {
    kRule,
    " WARNING: THIS IS A MULTIPLE TUBE PASS EXCHANGER HOWEVER TOP CHANNEL NOZZLE",
    " -------  DOES NOT HAVE A SPECIFIED OFFSET FROM VERTICAL  (RIGHT OR LEFT)",
    kRule,
};
const Lines kStackingWarning = {
    kRule,
    " WARNING: AN OVERSTRESS PROBLEM MAY OCCUR AT THE INTERMEDIATE NOZZLES DUE TO",
    " -------  STACKING ARRANGEMENT - PLEASE CHECK DIFFERENTIAL THERMAL EXPANSION",
};

TEST_F(InputSummaryTest, UTubeNotesByPartitionSideAndPasses) {
  struct Case {
    const char* name;
    const char* shell;
    int32_t IRSNOZ;
    const char* PPART;
    const char* TOPSID;
    float T1orientation;
    int32_t NTP;
    Lines notes;  // between the impact-plate note and the shell count
    bool warned;
  };
  const Case cases[] = {
      // "VERTICAL" stands right-aligned in its 10-column field.
      {"vertical partition, offset left", "E", 1, "V", "LEFT", 0.0f, 4,
       {" REAR SHELL NOZZLE IS LOCATED BEYOND BUNDLE", " U-TUBE PASS PARTITION IS   VERTICAL",
        " TOP CHANNEL NOZZLE IS OFFSET TO THE LEFT"},
       false},
      // Only shell E names the rear shell nozzle's place.
      {"vertical partition, offset right", "F", 0, "V", "RIGHT", 0.0f, 4,
       {" U-TUBE PASS PARTITION IS   VERTICAL", " TOP CHANNEL NOZZLE IS OFFSET TO THE RIGHT"}, false},
      {"vertical partition, side not named", "E", 2, "V", "X", 0.0f, 4,
       {" U-TUBE PASS PARTITION IS   VERTICAL", " TOP CHANNEL NOZZLE IS NOT OFFSET"}, true},
      {"horizontal partition ignores the side", "E", 0, "H", "LEFT", 0.0f, 4,
       {" REAR SHELL NOZZLE IS LOCATED OVER BUNDLE", " U-TUBE PASS PARTITION IS HORIZONTAL",
        " TOP CHANNEL NOZZLE IS NOT OFFSET"},
       true},
      {"two passes need no offset", "E", 0, "H", "R", 0.0f, 2,
       {" REAR SHELL NOZZLE IS LOCATED OVER BUNDLE", " U-TUBE PASS PARTITION IS HORIZONTAL",
        " TOP CHANNEL NOZZLE IS NOT OFFSET"},
       false},
      {"no tube nozzle straight up", "E", 0, "H", "R", 90.0f, 4,
       {" REAR SHELL NOZZLE IS LOCATED OVER BUNDLE", " U-TUBE PASS PARTITION IS HORIZONTAL"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    uTubeFourPasses();
    s.msv.LDEBUG = false;
    s.dflt.TSHELL = c.shell;
    s.inp.IRSNOZ = c.IRSNOZ;
    s.dflt.PPART = c.PPART;
    s.dflt.TOPSID = c.TOPSID;
    s.inp.NS(1, 2) = c.T1orientation;
    s.inp.NTP = c.NTP;
    Lines expected = c.notes;
    if (c.warned) expected.insert(expected.end(), kTopNozzleWarning.begin(), kTopNozzleWarning.end());
    EXPECT_EQ(linesAfter(runNew(), " SHELL INLET", " TOTAL NUMBER OF SHELLS"), expected);
    EXPECT_EQ(ISEV, c.warned ? kIsevWarning : kIsevOk);
  }
}

TEST_F(InputSummaryTest, WarningsLeaveAFatalStatusAlone) {
  uTubeFourPasses();
  s.inp.NSTAK = 2;  // S2 points down at the right end: the stacking warning too
  ISEV = kIsevFatal;
  const Lines report = run();
  EXPECT_EQ(ISEV, kIsevFatal);
  EXPECT_EQ(report.back(), " ***** ROUTINE PUTOUT - ISEV: 5 *****");
}

TEST_F(InputSummaryTest, StackingWarningOnlyForADownwardNozzleAwayFromTheLeftEnd) {
  struct Case {
    const char* name;
    int32_t NSTAK;
    float S1orientation;
    const char* S1location;
    float S2orientation;
    const char* S2location;
    bool warned;
  };
  const Case cases[] = {
      {"S2 down at the right end", 2, 0.0f, "L", 180.0f, "R", true},
      {"S1 down in the middle", 3, 180.0f, "M", 0.0f, "R", true},
      {"S2 down at the left end", 2, 0.0f, "L", 180.0f, "L", false},
      {"no nozzle down", 2, 90.0f, "M", 270.0f, "R", false},
      {"one shell per stack", 1, 0.0f, "L", 180.0f, "R", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    metricFixed();
    s.inp.NSTAK = c.NSTAK;
    s.inp.NS(3, 2) = c.S1orientation;
    s.inp.ND1(3, 5) = c.S1location;
    s.inp.NS(4, 2) = c.S2orientation;
    s.inp.ND1(4, 5) = c.S2location;
    Lines expected = {" TOTAL NUMBER OF SHELLS..:  2", " SHELLS PER STACK........:  " + std::to_string(c.NSTAK),
                      " SHELLS PER UNIT.........:  2", " TOTAL UNITS REQUIRED....:  1"};
    if (c.warned) expected.insert(expected.end(), kStackingWarning.begin(), kStackingWarning.end());
    EXPECT_EQ(linesAfter(runNew(), " SHELL INLET"), expected);
    EXPECT_EQ(ISEV, c.warned ? kIsevWarning : kIsevOk);
  }
}

TEST_F(InputSummaryTest, ShellCountLinesWhenAnyCountExceedsOne) {
  // One shell but two units: the three count lines follow.
  verticalInch();
  s.inp.NUNIT = 2;
  const Lines expected = {" TOTAL NUMBER OF SHELLS FOR THIS ANALYSIS IS ONE", " SHELLS PER STACK........:  1",
                          " SHELLS PER UNIT.........:  1", " TOTAL UNITS REQUIRED....:  2"};
  EXPECT_EQ(linesAfter(run(), " SHELL INLET", " TOP CHANNEL NOZZLE"), expected);
}

TEST_F(InputSummaryTest, LocationWordsOfTheMainNozzles) {
  struct Case {
    const char* name;
    const char* shell;
    float S1count, S2count;
    const char* S1code;
    const char* S2code;
    const char* S1word;
    const char* S2word;
  };
  const Case cases[] = {
      // A divided-flow shell with two inlets, one at each end, and one
      // outlet in the middle; then the other way round.
      {"J, two inlets", "J", 2.0f, 1.0f, "L", "M", "LEFT/RIGHT", "MIDDLE"},
      {"J, one inlet, two outlets", "J", 1.0f, 2.0f, "M", "L", "MIDDLE", "LEFT/RIGHT"},
      {"J, single nozzles", "J", 1.0f, 1.0f, "L", "R", "LEFT", "RIGHT"},
      {"E with a count of two", "E", 2.0f, 2.0f, "L", "L", "LEFT", "LEFT"},
      {"blank and unknown codes", "E", 1.0f, 1.0f, "", "LEFT", "??????????", "??????????"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    uTubeFourPasses();
    s.dflt.TSHELL = c.shell;
    s.inp.NS(3, 1) = c.S1count;
    s.inp.NS(4, 1) = c.S2count;
    s.inp.ND1(3, 5) = c.S1code;
    s.inp.ND1(4, 5) = c.S2code;
    const Lines rows = linesAfter(runNew(), "  T2 ", "\x01");
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], std::string("  S1      8.\"-150# -RF    INLET      13.50\"-4.00\"       0.    ") + c.S1word);
    EXPECT_EQ(rows[1], std::string("  S2      8.\"-150# -RF    OUTLET     13.50\"-4.00\"     180.    ") + c.S2word);
  }
}

TEST_F(InputSummaryTest, FlangeTableWithoutAnyFlange) {
  uTubeFourPasses();
  for (int k = 1; k <= 7; ++k) setFlange(k, 0.0f, 0.0f, 0.0f);
  s.msv.RBC = 0;
  s.inp.DINS(4) = 0.0f;
  const Lines section = linesFrom(run(), " FLANGE DATA", 7);
  const Lines expected = {" FLANGE DATA",
                          "",
                          " FLNG #   THICKNESS   LENGTH     BOLT SIZE",
                          " ------   ---------   ------     ---------",
                          "  N/A        N/A       N/A          N/A",
                          "",
                          // No gasket, cover or diameter line: the nozzle
                          // data open at once.
                          ""};
  EXPECT_EQ(section, expected);
}

TEST_F(InputSummaryTest, UnitsCodeOtherThanInchOrMetric) {
  // Every line in the metric layout, but no output-options line.
  metricFixed();
  s.msv.UC = 2;
  const Lines report = run();
  EXPECT_EQ(report[5], " TEMA SIZE.....:  610 - 4880     (MM)");
  EXPECT_EQ(report[11], " DESIGN PRESSURE         (KG/CM2)   10.55      12.00");
  const Lines misc = linesFrom(report, " MISCELLANEOUS DATA", 5);
  const Lines expected = {" MISCELLANEOUS DATA", "",
                          " TUBE DIAMETER...........:  19.0 MM           NUMBER OF TUBES.........:  400",
                          " TUBE WALL THICKNESS.....:   2.1 MM (AVG)     NOZZLE COUPLING OD......: 1.750 IN",
                          " SHELL INLET DOES NOT HAVE AN IMPACT PLATE"};
  EXPECT_EQ(misc, expected);
}

// A metric summary shows the design temperatures (deg F by now) back in
// deg C to the nearest whole degree, below 0 as above it; an inch summary
// shows the deg F as they stand.
TEST_F(InputSummaryTest, DesignTemperaturesToTheNearestDegreeBelowZeroToo) {
  struct Case {
    const char* name;
    bool metric;
    float SDT, TDC;  // deg F
    const char* line;
  };
  const Case cases[] = {
      // -10 C is 14 F exactly; 30 F is -1.11 C.
      {"-10 C and -1 C", true, 14.0f, 30.0f, " DESIGN TEMPERATURE       (DEG C)  -10.00     -1.000"},
      // -40 C is -40 F; 200.4 C is 392.72 F, taken as 393 F: 200.56 C.
      {"-40 C and 200.4 C", true, -40.0f, 393.0f, " DESIGN TEMPERATURE       (DEG C)  -40.00      201.0"},
      // 31 F and 33 F lie 0.56 C either side of 0 C.
      {"either side of 0 C", true, 31.0f, 33.0f, " DESIGN TEMPERATURE       (DEG C)  -1.000      1.000"},
      // 0 F is -17.78 C.
      {"0 C and 0 F", true, 32.0f, 0.0f, " DESIGN TEMPERATURE       (DEG C)   0.000     -18.00"},
      {"inch", false, 14.0f, -40.0f, " DESIGN TEMPERATURE       (DEG F)   14.00     -40.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    if (c.metric) metricFixed();
    s.inp.SDT = c.SDT;
    s.inp.TDC = c.TDC;
    const Lines report = runNew();
    const auto line = std::find_if(report.begin(), report.end(),
                                   [](const std::string& l) { return l.rfind(" DESIGN TEMPERATURE", 0) == 0; });
    ASSERT_NE(line, report.end());
    EXPECT_EQ(*line, c.line);
  }
}

TEST_F(InputSummaryTest, KettleNotes) {
  struct Case {
    const char* name;
    int32_t UC;
    int32_t RBC;
    int32_t IWEIR;
    int32_t IDEMIS, IDRYP;
    Lines notes;
  };
  const Case cases[] = {
      {"no weir, no internals", 0, 1, 0, 0, 0,
       {" KETTLE DOES NOT HAVE A WEIR", " KETTLE DOES NOT HAVE A DEMISTING PAD OR DRYPIPE"}},
      // F6.1 and " MM" in a metric run.
      {"weir in a metric run, both internals", 1, 1, 1, 1, 1,
       {" KETTLE HAS A WEIR WITH PLATE-TANGENT LINE DISTANCE OF  304.8 MM", " KETTLE HAS A DEMISTING PAD",
        " KETTLE HAS A DRYPIPE"}},
      // A fixed rear head has no weir line; an option value other than 1
      // does not ask for its item.
      {"fixed rear head, dry pipe only", 0, 0, 1, 2, 1, {" KETTLE HAS A DRYPIPE"}},
      {"option values other than 1", 0, 0, 0, -1, 2, {" KETTLE DOES NOT HAVE A DEMISTING PAD OR DRYPIPE"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    inchKettle();
    s.msv.UC = c.UC;
    s.msv.RBC = c.RBC;
    s.inp.IWEIR = c.IWEIR;
    s.inp.WEIRL = 304.8f;
    s.inp.IDEMIS = c.IDEMIS;
    s.inp.IDRYP = c.IDRYP;
    // The notes follow the output options and their closing blank line.
    Lines notes = linesAfter(runNew(), " OUTPUT OPTIONS", " SHELL INLET");
    ASSERT_FALSE(notes.empty());
    EXPECT_EQ(notes.front(), "");
    notes.erase(notes.begin());
    EXPECT_EQ(notes, c.notes);
  }
}

TEST_F(InputSummaryTest, ExtraShellNozzlesOnlyUpToTheTable) {
  inchKettle();
  s.inp.NXNOZ = 0;
  for (const std::string& line : run()) EXPECT_EQ(line.find("EXTRA SHELL"), std::string::npos) << line;

  // A count beyond the 14 rows of the table lists rows 7 to 20.
  restart();
  s.inp.NXNOZ = 40;
  for (int k = 7; k <= 20; ++k) {
    s.inp.ND1(k, 1) = "N" + std::to_string(k);
    s.inp.NS(k, 3) = 2.0f;
  }
  const Lines rows = linesAfter(runNew(), " ----   ------------", " MISCELLANEOUS");
  // Blank rating, facing, service and location; orientation 0.
  ASSERT_EQ(rows.size(), 14u + 2u);  // then the blank line and rule that open the next section
  EXPECT_EQ(rows[0], "  N7     2.\"-     -                            0.");
  EXPECT_EQ(rows[13], "  N20    2.\"-     -                            0.");
  EXPECT_EQ(rows[14], "");
}

TEST_F(InputSummaryTest, ValuesTooWideForTheirFieldsShowAsterisks) {
  verticalInch();
  s.msv.VERT = false;
  s.inp.DSHELL = 12345.0f;
  s.inp.LE = 3.0e12f;  // beyond any 32-bit whole number
  s.inp.NTP = 12345;
  const Lines report = run();
  EXPECT_EQ(report[4], " TEMA TYPE.....:  AEL");
  EXPECT_EQ(report[5], " TEMA SIZE.....: **** -*****     (IN)");
  EXPECT_EQ(report[6], " TUBE PASSES...: ****");
}

TEST_F(InputSummaryTest, PageHeaderOnceAheadOfTheSummary) {
  s.msv.LFIRST = true;
  inchKettle();
  const Lines report = run();
  const std::string headerRule = " " + std::string(79, '=');
  ASSERT_GT(report.size(), 9u);
  EXPECT_EQ(report[0], headerRule);
  EXPECT_EQ(report[2], headerRule);
  // The eight header lines, then the summary's first section.
  EXPECT_EQ(report[8], "");
  EXPECT_EQ(report[10], " TEMA SPECIFICATIONS");
  int rules = 0;
  for (const std::string& line : report) rules += line == headerRule ? 1 : 0;
  EXPECT_EQ(rules, 2);
}

// The result words: array copies of positive elements at the start, the
// flange words in full, single copies whatever their value.
TEST_F(InputSummaryTest, ResultWordsOfTheInchKettle) {
  inchKettle();
  s.inp.TRPT(2) = -1.0f;  // a negative thickness never reaches the block
  run();
  // 0.5236 x 180 / 3.14159, unrounded.
  EXPECT_FLOAT_EQ(RES(1), 0.5236f * 180.0f / 3.14159f);
  EXPECT_NE(RES(1), 30.0f);
  // Bolt sizes and flange table: every value, zeros included.
  const float bolts[7] = {0.875f, 0.875f, 0.75f, 0.75f, 0.0f, 0.0f, 0.625f};
  for (int j = 1; j <= 7; ++j) EXPECT_EQ(RES(1 + j), bolts[j - 1]) << j;
  const float thickness[7] = {3.5f, 3.5f, 3.25f, 3.25f, 0.0f, 0.0f, 0.0f};
  const float length[7] = {5.25f, 5.25f, 5.0f, 5.0f, 0.0f, 0.0f, 4.5f};
  for (int j = 1; j <= 7; ++j) {
    EXPECT_EQ(RES(37 + j), thickness[j - 1]) << j;
    EXPECT_EQ(RES(44 + j), length[j - 1]) << j;
  }
  EXPECT_EQ(RES(53), 37.5f);
  EXPECT_EQ(RES(54), 240.0f);
  EXPECT_EQ(RES(23), 45.5f);  // a cover exists
  EXPECT_EQ(RES(24), 44.0f);
  EXPECT_EQ(RES(27), UNSET);  // DINS(7) is 0
  // Nozzle table, word 55 + row + 20 (column - 1): positive elements only.
  EXPECT_EQ(RES(55 + 1), 1.0f);           // T1 count
  EXPECT_EQ(RES(55 + 2 + 20), 180.0f);    // T2 orientation
  EXPECT_EQ(RES(55 + 1 + 20), UNSET);     // T1 orientation 0
  EXPECT_EQ(RES(55 + 5 + 40), 3.0f);      // S3 size
  EXPECT_EQ(RES(55 + 8 + 40), 2.5f);      // N2 size
  EXPECT_EQ(RES(55 + 7 + 60), UNSET);     // N1 has no flange diameter
  EXPECT_EQ(RES(55 + 20 + 100), UNSET);   // column 6, row 20
  // Thicknesses.
  EXPECT_EQ(RES(204), 2.75f);
  EXPECT_EQ(RES(205), UNSET);
  for (int k = 206; k <= 211; ++k) EXPECT_EQ(RES(k), UNSET) << k;
  // Words the summary does not write keep their reset values.
  EXPECT_EQ(RES(9), UNSET);
  EXPECT_EQ(RES(29), 0.0f);
  EXPECT_EQ(RES(252), UNSET);
}

TEST_F(InputSummaryTest, ResultWordsOfTheOtherUnits) {
  struct Case {
    const char* name;
    std::function<void()> unit;
    float LE;
    float DINS3, DINS4, DINS7;  // UNSET where the word is not written
    float cover1, cover4;
  };
  const Case cases[] = {
      // No cover: the cover diameter stays unset although DINS(3) is 27.
      {"metric fixed", [this] { metricFixed(); }, 4880.0f, UNSET, 33.0f, 33.5f, UNSET, UNSET},
      {"vertical", [this] { verticalInch(); }, 120.0f, 30.0f, 32.0f, 32.0f, UNSET, 1.25f},
      {"U-tube", [this] { uTubeFourPasses(); }, 192.0f, UNSET, 39.5f, UNSET, UNSET, UNSET},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    c.unit();
    run();
    EXPECT_EQ(RES(1), UNSET);  // not a kettle
    EXPECT_EQ(RES(54), c.LE);
    EXPECT_EQ(RES(23), c.DINS3);
    EXPECT_EQ(RES(24), c.DINS4);
    EXPECT_EQ(RES(27), c.DINS7);
    EXPECT_EQ(RES(204), c.cover1);
    EXPECT_EQ(RES(207), c.cover4);
    // Flange 1 does not exist in any of them: its words hold 0, not the
    // reset value.
    EXPECT_EQ(RES(2), 0.0f);
    EXPECT_EQ(RES(38), 0.0f);
    EXPECT_EQ(RES(45), 0.0f);
    EXPECT_EQ(RES(53), s.inp.GASD);
  }
}

// What the export writes from the summary's words.
class InputSummaryExportTest : public InputSummaryTest {
 protected:
  std::optional<memhost::PropertyWrite> written(int16_t key, const std::string& qualifier) const {
    std::optional<memhost::PropertyWrite> found;
    for (const auto& w : host.unit.writes()) {
      if (w.kind == memhost::PropertyKind::Double && w.key == key && w.qualifier == qualifier) found = w;
    }
    return found;
  }
  double value(int16_t key, const std::string& qualifier) const {
    auto w = written(key, qualifier);
    EXPECT_TRUE(w.has_value()) << key << " [" << qualifier << "]";
    return w ? w->value : -1.0;
  }
  void exportRun() {
    host.unit.clearLogs();
    EXPRES(s, &host.networkRef, &host.unitRef, ISEV);
  }
};

TEST_F(InputSummaryExportTest, InchKettle) {
  inchKettle();
  host.unit.setShort(1625, "0", 6);  // the host's kettle layout: the cone angle is exported
  run();
  exportRun();
  // Girth flange 1 (front cover flange): thickness, length, bolt, cover.
  EXPECT_DOUBLE_EQ(value(11501, "1500,0,Front,Front"), 3.5);
  EXPECT_DOUBLE_EQ(value(11502, "1500,0,Front,Front"), 5.25);
  EXPECT_DOUBLE_EQ(value(11503, "1500,0,Front,Front"), 0.875);
  EXPECT_DOUBLE_EQ(value(1505, "0,Front"), 2.75);
  EXPECT_DOUBLE_EQ(value(1507, "0,Front"), 45.5);
  EXPECT_DOUBLE_EQ(value(11507, "1500,0,Front,Rear"), 37.5);
  EXPECT_DOUBLE_EQ(value(11506, "1500,0,Front,Rear"), 44.0);
  // Flanges 5 and 6 have no length: nothing is written for them.
  EXPECT_FALSE(written(11501, "1500,0,Rear,Front"));
  EXPECT_FALSE(written(11502, "1500,0,Rear,Rear"));
  // The floating-head flange: length and bolt.
  EXPECT_DOUBLE_EQ(value(11502, "1500,0,Rear,Float"), 4.5);
  EXPECT_DOUBLE_EQ(value(11503, "1500,0,Rear,Float"), 0.625);
  // Nozzle rows: size, orientation where positive, flange data.
  EXPECT_DOUBLE_EQ(value(1538, "0,TubeInlet"), 4.0);
  EXPECT_FALSE(written(1552, "0,TubeInlet"));  // orientation 0 is never produced
  EXPECT_DOUBLE_EQ(value(1552, "0,TubeOutlet"), 180.0);
  EXPECT_DOUBLE_EQ(value(1538, "0,ShellOutletLiquid"), 3.0);
  EXPECT_DOUBLE_EQ(value(11506, "1525,0,ShellInlet"), 13.5);
  EXPECT_DOUBLE_EQ(value(11502, "1525,0,ShellInlet"), 4.0);
  EXPECT_NEAR(value(11501, "1525,0,ShellInlet"), 0.333 * 4.0, 1e-6);  // a third of the hub length
  EXPECT_NEAR(value(1654, "0"), 30.0001, 1e-4);
}

TEST_F(InputSummaryExportTest, MetricWordsWrittenBeforeTheConversionStayInches) {
  metricFixed();
  run();
  // The metric conversion after the summary: later writers' millimetres are
  // converted by the export, the summary's inch-given words are not.
  s.res.RES.markMetricConversion();
  s.res.RES(29) = 254.0f;   // front dimension, mm
  s.res.RES(16) = 127.0f;   // channel nozzle to tubesheet, mm
  s.res.RES(34) = 5588.0f;  // overall length, mm
  exportRun();
  EXPECT_DOUBLE_EQ(value(11501, "1625,0,Front"), 2.5);
  EXPECT_DOUBLE_EQ(value(11502, "1500,0,Rear,Front"), 4.0);
  EXPECT_DOUBLE_EQ(value(11503, "1625,0,Rear"), 0.75);
  EXPECT_DOUBLE_EQ(value(11506, "1625,0,Front"), 33.0);
  EXPECT_DOUBLE_EQ(value(11506, "1500,0,Rear,Front"), 33.5);
  EXPECT_DOUBLE_EQ(value(11506, "1525,0,TubeInlet"), 11.0);
  EXPECT_DOUBLE_EQ(value(1538, "0,ShellInlet"), 8.0);
  // The tube length is in the run's millimetres: (5588 - 4880 - 254 - 127)
  // mm = 327 mm = 12.874 in from the rear channel nozzle to the rear end.
  EXPECT_NEAR(value(11602, "0,Rear"), 327.0 / 25.4, 1e-4);
  // Not a kettle with the kettle layout: no cone angle, no cover.
  EXPECT_FALSE(written(1654, "0"));
  EXPECT_FALSE(written(1505, "0,Front"));
}

}  // namespace
}  // namespace dorvane
