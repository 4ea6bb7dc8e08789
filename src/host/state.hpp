// The calculation state of one run, in its named areas.
//
// A run of the entry constructs one State and passes it (or the areas a
// routine works on) by reference; nothing of the calculation lives in
// globals, so every run starts exactly as a freshly loaded library and no
// unit's values leak into the next unit's results. The start value of every
// member is the value a freshly loaded library holds: zero, blanks, or the
// built-in value of DEFLTS.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

#include "automation/automation.hpp"
#include "host/arrays.hpp"
#include "host/binding.hpp"
#include "host/fixed_text.hpp"
#include "host/result_block.hpp"

namespace dorvane {

// The not-set value of the result block: a word not greater than it was
// never produced in this run.
inline constexpr float UNSET = -1.0E24f;

// Run status ISEV.
inline constexpr int32_t kIsevOk = 1;
inline constexpr int32_t kIsevWarning = 3;
inline constexpr int32_t kIsevFatal = 5;

// A warning raises the run status to 3 unless a fatal error already set 5.
inline void raiseWarning(int32_t& ISEV) {
  if (ISEV < kIsevFatal) ISEV = kIsevWarning;
}
inline void raiseFatal(int32_t& ISEV) { ISEV = kIsevFatal; }

using Text1 = Text<1>;
using Text6 = Text<6>;

// Host connection.
struct HOSTIO {
  bool LHOST = false;
  automation::ObjRef HNET = 0;
  automation::ObjRef HUNIT = 0;
  automation::ObjRef INFILE = 0;
  automation::ObjRef OUTFIL = 0;
  int32_t NXTLIN = 0;  // 0-based read cursor shared by the memory files
  Text<512> APPDIR;
  Text<512> LINE;     // the line buffer every report line and message passes through
  Text<128> LINBUF;   // one piece of a report text
  // The text fields of the two text-returning host operations; all zero
  // characters until their first successful call.
  binding::HostText appDirField;
  binding::HostText getLineField;
  // The extent of the last line GETLINE delivered, beyond the field too.
  binding::TextExtent getLineExtent;
  // The local time of the run date. Empty: the system clock in the local time
  // zone. A test or a host that must reproduce a report sets a fixed time.
  std::function<std::tm()> localTime;

  HOSTIO() {
    std::fill_n(appDirField.data(), appDirField.size(), '\0');
    std::fill_n(getLineField.data(), getLineField.size(), '\0');
  }
};

// Variables with built-in start values.
struct DEFLTS {
  Text1 TFRONT, TSHELL, TREAR;
  Text<2> T2T3;
  Text1 LEFT, RIGHT;           // tube-side end codes of a vertical unit
  Text<4> OPT4;
  Text1 PPART = "B";
  Text1 BCUTOR = "H";
  Text<8> TOPSID;
  Array1<Text<40>, 20> RI;
  Array1<Text<72>, 7> RINOTE;
  Array1<Text<8>, 3> RIO;
  float PIPEP = 3.0f;   // outlet pipe of a vertical unit, inches until converted
  float BELOW = 12.0f;
  float PIPED = 6.0f;
  int32_t NLUG = 4;
  float VDSIZE = 1.5f;  // nominal size of the end vent and drain, inches in every run
  Text6 VDFACE;         // their facing; the flange lookup normalises it
  // Second location and orientation of an extra shell nozzle whose count
  // is 2; no card sets them.
  Array1<float, 20> ORI2;
  Array1<Text6, 20> LOC2;
  // end of DEFLTS
};

// Values owned by the main sequence.
struct MAINSV {
  Array1<float, 30> W;  // component weights by fixed index
  int32_t UC = 0;       // units code: 0 inch, 1 metric
  bool VERT = false;    // vertical unit
  bool ONEPFH = false;  // single-pass floating head
  int32_t RBC = 0;      // 1 when the bundle is removable
  bool LDEBUG = false;  // debugging switch of the deck's header card
  bool DBGT = false;    // thickness debug group
  float SPCIN = 0.0f, SPCCEN = 0.0f, SPCOUT = 0.0f, SPAN = 0.0f, ULEN = 0.0f;
  float BUNDL = 0.0f;   // bundle-pull clearance
  float CVR1 = 0.0f, CVR2 = 0.0f;
  Text<24> DATTIM;      // run date text
  // Cards read from the deck in this run: CARDIN(n) for card 200 + n.
  Array1<bool, 50> CARDIN;
  Array1<int32_t, 7> KFLNG;  // girth flange source: -1 deck, 0 not looked up, 1..8 class
  int32_t IFRNT = 0, IREAR = 0;  // end arrangement options 1..3 of a vertical unit (card 219)
  bool inchInputConverted = false;       // the metric conversion has run in this run
  Array1<bool, 4> nozzleSizeWarned;      // non-standard size warned, per main nozzle position
  bool DBGP = false;    // process debug group
  bool DBGS = false;    // support debug group
  // Vent and drain couplings: shell (CPC1, CPN1) and channel (CPC2, CPN2).
  // Text columns 1 mark, 4 rating, 5 service; number columns 2 count, 3 size
  // in inches. A row with count 0 is empty.
  Table2<Text6, 6, 5> CPC1, CPC2;
  Table2<float, 6, 3> CPN1, CPN2;
  // Extra shell nozzle list: marks and locations, orientations (column 3,
  // degrees); IPR60 extra nozzles counting a two-position nozzle twice.
  Table2<Text6, 20, 2> PRC6;
  Table2<float, 20, 3> PRN;
  int32_t IPR60 = 0;
  // Location keys of the nozzle list and their counts; no card sets a key,
  // and a blank key matches no location.
  Array1<Text6, 10> PRT6;
  Array1<int32_t, 10> LCT;
  bool DBGC = false;    // channel and clearance geometry debug group
  bool DBGH = false;    // shell geometry debug group
  // Offsets of the top and bottom channel nozzles and the vent distances of a
  // U-tube channel with a vertical pass partition (run units).
  float XNDIM1 = 0.0f, XNDIM2 = 0.0f, XNDIM3 = 0.0f, XNDIM4 = 0.0f;
  Text<80> DBFILE;      // input file name shown in the page header
  bool LFIRST = true;   // page header not yet written in this run
  int32_t IMPACT = 0;   // shell inlet impact plate (card 225)
  int32_t IRINLT = 0;   // card 228: above 0 asks for the tube inlet at the rear channel
  bool DBGN = false;    // nozzle projection debug group
  bool DBGW = false;    // weight debug group
  bool DBGG = false;    // debug group G
  // Kettle saddle arrangement of the interference check: the left saddle
  // before the first cone weld, the right saddle after the second.
  bool LDIM1 = false, LDIM2 = false;
  // end of MAINSV
};

// Input and geometry model.
struct INPCOM {
  Table2<float, 20, 6> NS;    // numeric nozzle table
  Table2<Text6, 20, 6> ND1;   // text nozzle table
  Text<4> ITEMNO;
  Text<12> JOBNO, CLIENT, SUBBY, HDR2, HDR3, HDR4;
  Table2<float, 7, 2> FLNG;   // girth flanges: thickness, length through hub
  Array1<float, 7> BOLT;
  Array1<float, 8> DINS;      // inside diameters of the components
  Array1<float, 8> TRPT;      // computed thicknesses of the components
  Array1<float, 8> T;         // final thicknesses handed to the host
  Array1<float, 4> ND;        // main nozzle nominal sizes
  Array1<float, 4> FD;        // main nozzle flange outside diameters
  float DSHELL = 0.0f, LE = 0.0f, DREAR = 0.0f, GASD = 0.0f;
  int32_t NTP = 0;
  float PDS = 0.0f, PDC = 0.0f, CAS = 0.0f, CAC = 0.0f, SDT = 0.0f, TDC = 0.0f;
  float CLADC = 0.0f;
  Text<8> RADS, RADC, PWHTS, PWHTC;
  int32_t IRSNOZ = 0;
  int32_t NSTAK = 0;
  float THETA = 0.0f;         // kettle cone angle, radians
  float COD = 0.0f;           // coupling outside diameter, inches until converted
  int32_t NXNOZ = 0;          // number of extra shell nozzles (card 218)
  int32_t IWEIR = 0;          // kettle weir plate: 0 none (card 222)
  float WEIRL = 0.0f;         // weir plate to head tangent line, run units (card 226)
  float THKS = 0.0f, THKC = 0.0f;  // shell and channel insulation thickness, run units (card 205)
  // Tubes, baffles (card 220): outside diameter and wall in run units; IWALL
  // 1 average wall, otherwise minimum wall; TNUM and BNUM are counts.
  float DTUBE = 0.0f;
  int32_t IWALL = 0;
  float TWALL = 0.0f, TNUM = 0.0f, BNUM = 0.0f;
  int32_t IVB = 0;            // vapour-belt option: no card sets it
  int32_t IDRYP = 0, IDEMIS = 0;  // kettle dry pipe and demister options (card 222)
  int32_t IKOPT = 0;          // card 223
  int32_t NSUNIT = 0, NUNIT = 0, NSHEL = 0;  // shells per unit, units, total shells (card 224)
  // end of INPCOM
};

// Dimension chains.
struct CALCOM {
  Array1<float, 8> L;         // length chain; L(7) the sum of L(1..6)
  Array1<float, 20> C;        // positions of heads, flanges and nozzles
  Array1<float, 20> D;        // segment chain
  Array1<float, 15> SUPP;     // support dimensions
  Array1<float, 6> DIM;       // overall dimension chain
  Array1<float, 3> XLE;
  float CALCL = 0.0f;
  // end of CALCOM
};

// Nozzle projections and weights.
struct PRJCOM {
  float CPROJ = 0.0f, CPROJ2 = 0.0f, SPROJ = 0.0f, CNN2 = 0.0f;
  float BWT = 0.0f, SWT = 0.0f, WWT = 0.0f;
  float CNN = 0.0f, SNN = 0.0f;       // channel and kettle shell nozzle-to-nozzle dimensions
  // Elbow dimensions (nozzle face to centre line) and reducer lengths of the
  // tube inlet and outlet end fittings; 0 where the run has none.
  float ELBIN = 0.0f, ELBOUT = 0.0f, REDIN = 0.0f, REDOUT = 0.0f;
  Text6 VNTRAT, DRNRAT;               // flange ratings of the end vent and drain
  // end of PRJCOM
};

// Option codes the export reads besides the result block.
struct OPTOUT {
  Array1<int32_t, 10> IOPT;   // IOPT(8) bolt holes per support, IOPT(10) lug count
  // end of OPTOUT
};

// The result block handed to the export.
struct RESCOM {
  ResultBlock RES;
  // end of RESCOM
};

struct State {
  HOSTIO io;
  DEFLTS dflt;
  MAINSV msv;
  INPCOM inp;
  CALCOM cal;
  PRJCOM prj;
  OPTOUT opt;
  RESCOM res;
};

}  // namespace dorvane
