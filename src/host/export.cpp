#include "host/export.hpp"

#include <cmath>
#include <limits>
#include <string_view>

#include "host/binding.hpp"

namespace dorvane {

using automation::ObjRef;
using automation::Variant;
using namespace binding;

int32_t SETDBL(ObjRef unit, double value, int16_t key, Variant& qualifier, Variant& unitName) {
  if (unit == 0) return 0;
  if (!(value > static_cast<double>(UNSET))) return 0;
  int32_t status = 0;
  VUREDARI_mp_IHEATTRANSFERUNIT_SETDOUBLEEX(unit, value, 1, key, qualifier, &unitName, &status);
  return status;
}

namespace {

// The host strings of one export: qualifiers and unit names.
struct Texts {
  Variant empty = Variant::makeBStr(u"");
  Variant q0 = Variant::makeBStr(u"0");
  Variant q00 = Variant::makeBStr(u"0,0");
  Variant front = Variant::makeBStr(u"0,Front");
  Variant rear = Variant::makeBStr(u"0,Rear");
  Variant flange[7] = {
      Variant::makeBStr(u"1500,0,Front,Front"), Variant::makeBStr(u"1500,0,Front,Rear"),
      Variant::makeBStr(u"1625,0,Front"),       Variant::makeBStr(u"1625,0,Rear"),
      Variant::makeBStr(u"1500,0,Rear,Front"),  Variant::makeBStr(u"1500,0,Rear,Rear"),
      Variant::makeBStr(u"1500,0,Rear,Float"),
  };
  // Nozzle rows 1..5 of the nozzle table: "0,<name>" and "1525,0,<name>".
  Variant nozzle[5] = {
      Variant::makeBStr(u"0,TubeInlet"),   Variant::makeBStr(u"0,TubeOutlet"),
      Variant::makeBStr(u"0,ShellInlet"),  Variant::makeBStr(u"0,ShellOutlet"),
      Variant::makeBStr(u"0,ShellOutletLiquid"),
  };
  Variant nozzleFlange[5] = {
      Variant::makeBStr(u"1525,0,TubeInlet"),   Variant::makeBStr(u"1525,0,TubeOutlet"),
      Variant::makeBStr(u"1525,0,ShellInlet"),  Variant::makeBStr(u"1525,0,ShellOutlet"),
      Variant::makeBStr(u"1525,0,ShellOutletLiquid"),
  };
  Variant inch = Variant::makeBStr(u"inch");
  Variant lb = Variant::makeBStr(u"lb");
};

enum Nozzle { TubeInlet = 0, TubeOutlet = 1, ShellInlet = 2, ShellOutlet = 3, ShellOutletLiquid = 4 };

// Truncates toward zero into a 16-bit count; values beyond the range (or not
// finite) saturate instead of overflowing.
int16_t truncToShort(double v) {
  if (std::isnan(v)) return 0;
  if (v >= std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
  if (v <= std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
  return static_cast<int16_t>(std::trunc(v));
}

bool odd(int16_t v) { return (v & 1) != 0; }

constexpr double kMillimetresPerInch = 25.4;
constexpr double kKilogramsPerPound = 0.45359237;

class Exporter {
 public:
  Exporter(State& s, ObjRef unit, int32_t ISEV)
      : s_(s), unit_(unit), isev_(ISEV), metric_(s.msv.UC == 1) {}

  void run() {
    findAssembly();
    readOptions();
    if (isev_ <= kIsevWarning) {
      VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(unit_, 2, 1, 2552, t_.empty);
    }
    girthFlanges();
    headsShellChannel();
    nozzlePositions();
    nozzleRows();
    nozzleProjections();
    if (asm_ != 0) support();
    weightsAndClearances();
  }

 private:
  // Word k of the result block, widened to 8 bytes, in inches and pounds: a
  // metric run's millimetres and kilograms are converted on the way out.
  double res(int k) const {
    const ResultBlock& block = s_.res.RES;
    const double v = static_cast<double>(block(k));
    if (!metric_ || !set(v)) return v;
    switch (resultWordUnit(k)) {
      case WordUnit::Length:
        return v / kMillimetresPerInch;
      case WordUnit::Weight:
        return v / kKilogramsPerPound;
      case WordUnit::InchUntilConverted:
        return block.writtenAfterConversion(k) ? v / kMillimetresPerInch : v;
      case WordUnit::None:
      case WordUnit::Inch:
        break;
    }
    return v;
  }
  static bool set(double v) { return v > static_cast<double>(UNSET); }
  double dim(int i) const { return res(28 + i); }
  double xch() const { return res(16); }
  double calcl() const { return res(35); }

  void put(double value, int16_t key, Variant& qualifier, Variant& unitName) {
    SETDBL(unit_, value, key, qualifier, unitName);
  }
  void putInch(double value, int16_t key, Variant& qualifier) { put(value, key, qualifier, t_.inch); }

  // v, unless v was not produced or is zero to within 1E-5: then w.
  double orElse(int v, int w) const {
    const double x = res(v);
    return (!set(x) || std::fabs(x) < 1.0E-5) ? res(w) : x;
  }

  void findAssembly() {
    const ObjRef exchanger = VUREDARI_mp_IHEATTRANSFERUNIT_GETHEATEXCHANGER(unit_);
    const ObjRef output = VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGER_GETOUTPUTHEATEXCHANGER(exchanger);
    asm_ = VUREDARI_mp_ISHELLANDTUBEHEATEXCHANGERUNIT_GETEXCHANGERASSEMBLY(output, 0);
  }

  void readOptions() {
    ang_ = VUREDARI_mp_IHEATTRANSFERUNIT_GETDOUBLEEX(unit_, 1, 2529, t_.empty, &t_.empty);
    p1502_ = VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(unit_, 1, 1502, t_.rear);
    p1625_ = VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(unit_, 1, 1625, t_.q0);
    p1533_ = VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(unit_, 1, 1533, t_.nozzle[ShellInlet]);
    p1300_ = VUREDARI_mp_IHEATTRANSFERUNIT_GETSHORTEX(unit_, 1, 1300, t_.q0);
  }

  void girthFlanges() {
    for (int j = 1; j <= 7; ++j) {
      if (!(res(44 + j) > 0.0)) continue;
      Variant& q = t_.flange[j - 1];
      switch (j) {
        case 3:
          putInch(orElse(40, 39), 11501, q);
          putInch(res(47), 11502, q);
          putInch(orElse(4, 3), 11503, q);
          break;
        case 4:
          putInch(orElse(41, 42), 11501, q);
          putInch(res(48), 11502, q);
          putInch(orElse(5, 6), 11503, q);
          break;
        default:
          putInch(res(37 + j), 11501, q);
          putInch(res(44 + j), 11502, q);
          putInch(res(1 + j), 11503, q);
          break;
      }
      switch (j) {
        case 1:
          putInch(res(204), 1505, t_.front);
          putInch(res(23), 1507, t_.front);
          putInch(res(23), 11506, q);
          break;
        case 2:
          putInch(res(53), 11507, q);
          putInch(res(24), 11506, q);
          break;
        case 3:
          putInch(res(24), 11506, q);
          break;
        case 4:
        case 5:
          putInch(res(27), 11506, q);
          break;
        case 6:
          putInch(res(207), 1505, t_.rear);
          putInch(res(23), 1507, t_.rear);
          putInch(res(23), 11506, q);
          break;
        default:
          break;
      }
    }
  }

  void headsShellChannel() {
    const DEFLTS& d = s_.dflt;
    putInch(res(208), 1510, t_.front);
    putInch(res(177), 1509, t_.front);
    if (set(res(29)) && set(res(16))) putInch(res(29) + res(16), 11602, t_.front);
    if (d.TFRONT == "B") putInch(res(177), 1522, t_.front);
    putInch(res(209), 1634, t_.q0);
    putInch(res(254), 1633, t_.q0);
    if (p1625_ == 6) {
      put(res(1), 1654, t_.q0, t_.empty);
      put(res(254), 1633, t_.q0, t_.empty);
      put(res(255), 1635, t_.q0, t_.empty);
    }
    putInch(res(210), 1521, t_.rear);

    // Rear head outside diameter.
    const bool kettle = d.TSHELL == "K";
    if (d.TREAR == "S") {
      putInch(res(176), 1522, t_.rear);
    } else if (d.TREAR == "M" || d.TREAR == "T" || d.TREAR == "U" || (d.TREAR == "W" && !odd(p1300_))) {
      if (kettle) {
        putInch(odd(p1300_) ? res(254) : res(255), 1522, t_.rear);
      } else {
        putInch(res(177), 1522, t_.rear);
      }
    }

    // Rear end outside diameter.
    if (d.TREAR == "N" || (kettle && !odd(p1300_))) {
      putInch(res(178), 1509, t_.rear);
    } else if (d.TREAR == "S") {
      if (res(255) > 0.0) putInch(res(255), 1509, t_.rear);
    } else if (d.TREAR == "L" || d.TREAR == "M" || d.TREAR == "T" || d.TREAR == "W") {
      putInch(res(177), 1509, t_.rear);
    }

    putInch(rearNozzleDistance(), 11602, t_.rear);

    for (int k : {24, 27, 178, 22}) {
      if (res(k) > 0.0) {
        putInch(res(k), 3288, t_.q00);
        break;
      }
    }
    putInch(res(205), 3301, t_.q00);
    putInch(res(246), 1344, t_.q00);
    putInch(res(243), 1345, t_.q00);
    putInch(res(256), 1346, t_.q00);
    if (res(248) > 0.0) {
      VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(unit_, truncToShort(res(248)), 1, 1347, t_.q00);
    }
  }

  // Distance from the rear channel nozzle to the rear end: from the overall
  // length less the tube length, or else from the dimension chain.
  double rearNozzleDistance() const {
    const double unset = static_cast<double>(UNSET);
    double v = unset;
    if (set(res(34)) && set(res(54)) && set(res(29)) && set(res(16))) {
      v = res(34) - res(54) - res(29) - res(16);
    }
    if (v < 0.0) {
      bool all = set(res(16));
      for (int k = 29; k <= 35; ++k) all = all && set(res(k));
      if (all) {
        v = xch() + dim(6) - dim(1) - dim(2) - dim(3) - dim(4) - dim(5);
        if (!(v > 0.0)) v = unset;
      }
    }
    return v;
  }

  // Position of the tube outlet measured from the front channel nozzle.
  double tubeOutletPosition() const { return calcl() + dim(2) + dim(3) + dim(4) + dim(5) - xch(); }

  void nozzlePositions() {
    if (!set(res(16))) return;
    const double pos1 = dim(2) - xch();
    const double pos2 = dim(2) + dim(3) - xch();
    putInch(-xch(), 1537, t_.nozzle[TubeInlet]);
    putInch(odd(p1300_) ? tubeOutletPosition() : -xch(), 1537, t_.nozzle[TubeOutlet]);

    switch (p1625_) {
      case 0:
        if (p1533_ == 3) {
          putInch(pos1, 1537, t_.nozzle[ShellInlet]);
          putInch(pos2, 1537, t_.nozzle[ShellOutlet]);
        } else if (p1533_ == 7) {
          putInch(pos1, 1537, t_.nozzle[ShellOutlet]);
          putInch(pos2, 1537, t_.nozzle[ShellInlet]);
        } else {
          putInch(pos1, 1537, t_.nozzle[ShellInlet]);
          putInch(pos2, 1537, t_.nozzle[ShellInlet]);
        }
        break;
      case 1:
      case 2:
      case 3:
      case 7:
        putInch(pos1, 1537, t_.nozzle[ShellInlet]);
        putInch(pos1, 1537, t_.nozzle[ShellOutlet]);
        break;
      case 4:
        putInch(pos1, 1537, t_.nozzle[ShellOutlet]);
        putInch(pos2, 1537, t_.nozzle[ShellInlet]);
        break;
      case 5:
        putInch(pos1, 1537, t_.nozzle[ShellInlet]);
        putInch(pos2, 1537, t_.nozzle[ShellOutlet]);
        break;
      case 6:
        putInch(pos1, 1537, t_.nozzle[ShellInlet]);
        putInch(pos2, 1537, t_.nozzle[ShellOutlet]);
        if (res(100) > 0.0 && dim(4) > 0.0) putInch(pos2 + dim(4), 1537, t_.nozzle[ShellOutletLiquid]);
        break;
      default:
        putInch(pos1, 1537, t_.nozzle[ShellInlet]);
        break;
    }
  }

  void nozzleRows() {
    for (int k = 1; k <= 5; ++k) put(res(75 + k), 1552, t_.nozzle[k - 1], t_.empty);
    for (int k = 1; k <= 5; ++k) putInch(res(95 + k), 1538, t_.nozzle[k - 1]);
    for (int k = 1; k <= 5; ++k) putInch(res(155 + k), 1540, t_.nozzle[k - 1]);
    for (int k = 1; k <= 5; ++k) putInch(res(115 + k), 11506, t_.nozzleFlange[k - 1]);
    for (int k = 1; k <= 5; ++k) putInch(res(135 + k), 11502, t_.nozzleFlange[k - 1]);
    for (int k = 1; k <= 5; ++k) {
      // Nozzle flange thickness, taken as a third of its length through the hub.
      if (res(135 + k) > 0.0) putInch(static_cast<double>(0.333f) * res(135 + k), 11501, t_.nozzleFlange[k - 1]);
    }
  }

  void nozzleProjections() {
    auto proj = [&](double v, Nozzle n) { put(v, 1553, t_.nozzle[n], t_.empty); };
    if (p1625_ == 6) {
      proj(res(249), TubeInlet);
      proj(res(250), TubeOutlet);
      proj(res(251), ShellInlet);
      proj(res(252), ShellOutlet);
      proj(res(252), ShellOutletLiquid);
      return;
    }
    if (!set(res(250))) s_.res.RES(250) = s_.res.RES(249);
    proj(res(249), TubeInlet);
    proj(res(249), ShellInlet);
    proj(res(249), ShellOutlet);
    proj(res(249), ShellOutletLiquid);
    if ((p1502_ == 15 || p1502_ == 16) && p1300_ > 0 && odd(p1300_)) {
      if (set(res(16)) && set(res(250)) && set(res(254))) {
        proj(res(250) + tubeOutletPosition() - static_cast<double>(0.5f) * res(254), TubeOutlet);
      }
    } else {
      proj(res(250), TubeOutlet);
    }
  }

  void support() {
    const int16_t count = VUREDARI_mp_IHEATTRANSFERUNIT_GETCOUNTEX(unit_, 1, 11550, t_.q0);
    const ObjRef support = count == 0 ? VUREDARI_mp_IEXCHANGERASSEMBLY_ADDEXCHANGERSUPPORT(asm_)
                                      : VUREDARI_mp_IEXCHANGERASSEMBLY_GETEXCHANGERSUPPORT(asm_, 0);
    if (support == 0) return;
    putInch(res(188), 11562, t_.q00);
    putInch(res(190), 11551, t_.q00);
    putInch(res(191), 11552, t_.q00);
    putInch(res(194), 11563, t_.q00);
    putInch(res(199), 11554, t_.q00);
    putInch(res(200), 11553, t_.q00);
    VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(support, 11555, truncToShort(s_.cal.SUPP(13)));

    const int32_t nlug = s_.opt.IOPT(10);
    if (std::fabs(ang_) > 89.0) {
      if (nlug > 0) {
        VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(unit_, truncToShort(nlug), 1, 1284, t_.q0);
      }
      VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(support, 11550, 1);
      putInch(res(187), 11557, t_.q00);
      putInch(res(193), 11556, t_.q00);
      return;
    }
    VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(unit_, 2, 1, 1284, t_.q0);
    VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(support, 11550, 0);
    putInch(res(187), 11559, t_.q00);
    putInch(res(193), 11560, t_.q00);
    putInch(res(196), 11565, t_.q00);
    putInch(res(197), 11566, t_.q00);
    const int32_t nbolt = s_.opt.IOPT(8);
    if (nbolt == 2) putInch(res(191), 11561, t_.q00);
    if (nbolt == 4) putInch(res(192), 11561, t_.q00);
    if (set(res(186)) && set(res(16))) putInch(res(186) - res(16), 11558, t_.q00);
    const ResultBlock& block = s_.res.RES;
    const float halfDiameter = 0.5f * block(22);
    if (res(193) > 0.0 && res(22) > 0.0 && block(193) > halfDiameter) {
      putInch(res(193) - 0.25 * res(22), 11567, t_.q00);
    }
  }

  void weightsAndClearances() {
    struct Row {
      int16_t key;
      Variant* qualifier;
      int word;
    };
    const Row rows[] = {
        {1349, &t_.q00, 213},   {1350, &t_.q00, 214},   {1287, &t_.q0, 215},
        {1351, &t_.q00, 216},   {2060, &t_.q00, 217},   {1523, &t_.rear, 219},
        {1524, &t_.front, 220}, {11508, &t_.flange[2], 222}, {11600, &t_.front, 223},
        {1554, &t_.nozzle[TubeInlet], 224}, {1554, &t_.nozzle[TubeOutlet], 225},
        {1524, &t_.rear, 226},  {11508, &t_.flange[3], 228}, {11600, &t_.rear, 229},
        {1657, &t_.q0, 233},    {11601, &t_.front, 234}, {11601, &t_.rear, 235},
        {1288, &t_.q0, 236},    {1554, &t_.nozzle[ShellInlet], 237},
        {1554, &t_.nozzle[ShellOutlet], 238}, {1554, &t_.nozzle[ShellOutletLiquid], 239},
        {1289, &t_.q0, 240},    {1348, &t_.q00, 10},    {1286, &t_.q0, 52},
        {1285, &t_.q0, 201},
    };
    for (const Row& r : rows) put(res(r.word), r.key, *r.qualifier, t_.lb);
    putInch(res(34), 2550, t_.empty);
    putInch(res(9), 1282, t_.q0);
    putInch(res(18), 1283, t_.q0);
  }

  State& s_;
  ObjRef unit_;
  int32_t isev_;
  bool metric_;
  Texts t_;
  ObjRef asm_ = 0;
  double ang_ = 0.0;
  int16_t p1502_ = 0, p1625_ = 0, p1533_ = 0, p1300_ = 0;
};

}  // namespace

void EXPRES(State& s, int32_t* network, int32_t* unit, int32_t ISEV) {
  NetworkBracket bracket(*network);
  Exporter(s, *unit, ISEV).run();
  bracket.release();
}

}  // namespace dorvane
