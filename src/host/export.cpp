#include "host/export.hpp"

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "host/binding.hpp"
#include "host/messages.hpp"

namespace dorvane {

using automation::ObjRef;
using automation::Variant;
using namespace binding;

int32_t SETDBL(ObjRef unit, double value, int16_t key, Variant& qualifier, Variant& unitName) {
  if (unit == 0) return 0;
  if (!(value > static_cast<double>(UNSET)) || !std::isfinite(value)) return 0;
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

constexpr const char* kNozzleNames[5] = {"tube inlet", "tube outlet", "shell inlet", "shell outlet",
                                         "shell liquid outlet"};

// What a property holds, in plain words: a text, completed with the girth
// flange or the nozzle it belongs to.
struct Name {
  const char* text;
  int flange = 0;   // girth flange 1..7
  int nozzle = -1;  // Nozzle
};

std::string describe(const Name& n) {
  std::string text = n.text;
  if (n.flange > 0) text += " of girth flange " + std::to_string(n.flange);
  if (n.nozzle >= 0) text += std::string(" of the ") + kNozzleNames[n.nozzle] + " nozzle";
  return text;
}

std::string plainText(const Variant& v) {
  std::string out;
  for (const char16_t c : v.deref().bstr) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  return out;
}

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

// A value the export would hand the host that is not a finite number.
struct NonFiniteResult {
  std::string name;       // in plain words
  int16_t key;
  std::string qualifier;  // of a unit property; the support's own have none
  bool onSupport;
  double value;
};

// The export runs in one of two passes over the same steps: the check pass
// looks at every value it would hand the host and writes nothing (it only
// reads the unit's option values, which decide what is written); the write
// pass hands them over.
enum class Pass { Check, Write };

class Exporter {
 public:
  Exporter(State& s, ObjRef unit, int32_t ISEV, Pass pass)
      : s_(s), unit_(unit), isev_(ISEV), metric_(s.msv.UC == 1), pass_(pass) {}

  // The first value that is not a finite number, in the order of export.
  const std::optional<NonFiniteResult>& nonFinite() const { return nonFinite_; }

  void run() {
    findAssembly();
    readOptions();
    if (writing() && isev_ <= kIsevWarning) {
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

  bool writing() const { return pass_ == Pass::Write; }

  // Notes a value that is not a finite number: the first one found names
  // the property in the run's error. A value of the support object itself
  // comes without a qualifier.
  void check(double value, const Name& name, int16_t key, const Variant* qualifier) {
    if (std::isfinite(value) || nonFinite_) return;
    nonFinite_ = NonFiniteResult{describe(name), key, qualifier ? plainText(*qualifier) : std::string(),
                                 qualifier == nullptr, value};
  }

  void put(double value, int16_t key, Variant& qualifier, Variant& unitName, const Name& name) {
    if (writing()) {
      SETDBL(unit_, value, key, qualifier, unitName);
    } else {
      check(value, name, key, &qualifier);
    }
  }
  void putInch(double value, int16_t key, Variant& qualifier, const Name& name) {
    put(value, key, qualifier, t_.inch, name);
  }
  // A count the host takes as a 16-bit integer; a value that is not a
  // finite number has no count to give.
  void putShort(double value, int16_t key, Variant& qualifier, const Name& name) {
    if (!writing()) {
      check(value, name, key, &qualifier);
    } else if (std::isfinite(value)) {
      VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(unit_, truncToShort(value), 1, key, qualifier);
    }
  }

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
      const Name thickness{"thickness", j};
      const Name length{"length", j};
      const Name bolt{"bolt size", j};
      const Name bore{"inside diameter", j};
      switch (j) {
        case 3:
          putInch(orElse(40, 39), 11501, q, thickness);
          putInch(res(47), 11502, q, length);
          putInch(orElse(4, 3), 11503, q, bolt);
          break;
        case 4:
          putInch(orElse(41, 42), 11501, q, thickness);
          putInch(res(48), 11502, q, length);
          putInch(orElse(5, 6), 11503, q, bolt);
          break;
        default:
          putInch(res(37 + j), 11501, q, thickness);
          putInch(res(44 + j), 11502, q, length);
          putInch(res(1 + j), 11503, q, bolt);
          break;
      }
      switch (j) {
        case 1:
          putInch(res(204), 1505, t_.front, {"front cover thickness"});
          putInch(res(23), 1507, t_.front, {"front cover flange inside diameter"});
          putInch(res(23), 11506, q, bore);
          break;
        case 2:
          putInch(res(53), 11507, q, {"gasket reaction diameter", j});
          putInch(res(24), 11506, q, bore);
          break;
        case 3:
          putInch(res(24), 11506, q, bore);
          break;
        case 4:
        case 5:
          putInch(res(27), 11506, q, bore);
          break;
        case 6:
          putInch(res(207), 1505, t_.rear, {"rear cover thickness"});
          putInch(res(23), 1507, t_.rear, {"rear cover flange inside diameter"});
          putInch(res(23), 11506, q, bore);
          break;
        default:
          break;
      }
    }
  }

  void headsShellChannel() {
    const DEFLTS& d = s_.dflt;
    putInch(res(208), 1510, t_.front, {"channel wall thickness"});
    putInch(res(177), 1509, t_.front, {"channel outside diameter"});
    if (set(res(29)) && set(res(16))) {
      putInch(res(29) + res(16), 11602, t_.front, {"distance from the front end to the channel nozzle"});
    }
    if (d.TFRONT == "B") putInch(res(177), 1522, t_.front, {"front head outside diameter"});
    putInch(res(209), 1634, t_.q0, {"shell wall thickness"});
    putInch(res(254), 1633, t_.q0, {"shell outside diameter"});
    if (p1625_ == 6) {
      put(res(1), 1654, t_.q0, t_.empty, {"kettle cone angle"});
      put(res(254), 1633, t_.q0, t_.empty, {"shell outside diameter"});
      put(res(255), 1635, t_.q0, t_.empty, {"kettle shell outside diameter"});
    }
    putInch(res(210), 1521, t_.rear, {"bonnet wall thickness"});

    // Rear head outside diameter.
    const Name rearHead{"rear head outside diameter"};
    const bool kettle = d.TSHELL == "K";
    if (d.TREAR == "S") {
      putInch(res(176), 1522, t_.rear, rearHead);
    } else if (d.TREAR == "M" || d.TREAR == "T" || d.TREAR == "U" || (d.TREAR == "W" && !odd(p1300_))) {
      if (kettle) {
        putInch(odd(p1300_) ? res(254) : res(255), 1522, t_.rear, rearHead);
      } else {
        putInch(res(177), 1522, t_.rear, rearHead);
      }
    }

    // Rear end outside diameter.
    const Name rearEnd{"rear end outside diameter"};
    if (d.TREAR == "N" || (kettle && !odd(p1300_))) {
      putInch(res(178), 1509, t_.rear, rearEnd);
    } else if (d.TREAR == "S") {
      if (res(255) > 0.0) putInch(res(255), 1509, t_.rear, rearEnd);
    } else if (d.TREAR == "L" || d.TREAR == "M" || d.TREAR == "T" || d.TREAR == "W") {
      putInch(res(177), 1509, t_.rear, rearEnd);
    }

    putInch(rearNozzleDistance(), 11602, t_.rear, {"distance from the rear channel nozzle to the rear end"});

    for (int k : {24, 27, 178, 22}) {
      if (res(k) > 0.0) {
        putInch(res(k), 3288, t_.q00, {"shell inside diameter"});
        break;
      }
    }
    putInch(res(205), 3301, t_.q00, {"front tubesheet thickness"});
    putInch(res(246), 1344, t_.q00, {"inlet baffle spacing"});
    putInch(res(243), 1345, t_.q00, {"central baffle spacing"});
    putInch(res(256), 1346, t_.q00, {"outlet baffle spacing"});
    if (!(res(248) <= 0.0)) putShort(res(248), 1347, t_.q00, {"number of baffles"});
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
    auto position = [&](double v, Nozzle n) {
      putInch(v, 1537, t_.nozzle[n], {"position", 0, n});
    };
    position(-xch(), TubeInlet);
    position(odd(p1300_) ? tubeOutletPosition() : -xch(), TubeOutlet);

    switch (p1625_) {
      case 0:
        if (p1533_ == 3) {
          position(pos1, ShellInlet);
          position(pos2, ShellOutlet);
        } else if (p1533_ == 7) {
          position(pos1, ShellOutlet);
          position(pos2, ShellInlet);
        } else {
          position(pos1, ShellInlet);
          position(pos2, ShellInlet);
        }
        break;
      case 1:
      case 2:
      case 3:
      case 7:
        position(pos1, ShellInlet);
        position(pos1, ShellOutlet);
        break;
      case 4:
        position(pos1, ShellOutlet);
        position(pos2, ShellInlet);
        break;
      case 5:
        position(pos1, ShellInlet);
        position(pos2, ShellOutlet);
        break;
      case 6:
        position(pos1, ShellInlet);
        position(pos2, ShellOutlet);
        if (res(100) > 0.0 && dim(4) > 0.0) position(pos2 + dim(4), ShellOutletLiquid);
        break;
      default:
        position(pos1, ShellInlet);
        break;
    }
  }

  void nozzleRows() {
    for (int k = 1; k <= 5; ++k) put(res(75 + k), 1552, t_.nozzle[k - 1], t_.empty, {"orientation", 0, k - 1});
    for (int k = 1; k <= 5; ++k) putInch(res(95 + k), 1538, t_.nozzle[k - 1], {"nominal size", 0, k - 1});
    for (int k = 1; k <= 5; ++k) putInch(res(155 + k), 1540, t_.nozzle[k - 1], {"pipe outside diameter", 0, k - 1});
    for (int k = 1; k <= 5; ++k) {
      putInch(res(115 + k), 11506, t_.nozzleFlange[k - 1], {"flange outside diameter", 0, k - 1});
    }
    for (int k = 1; k <= 5; ++k) putInch(res(135 + k), 11502, t_.nozzleFlange[k - 1], {"flange length", 0, k - 1});
    for (int k = 1; k <= 5; ++k) {
      // Nozzle flange thickness, taken as a third of its length through the hub.
      if (res(135 + k) > 0.0) {
        putInch(static_cast<double>(0.333f) * res(135 + k), 11501, t_.nozzleFlange[k - 1],
                {"flange thickness", 0, k - 1});
      }
    }
  }

  void nozzleProjections() {
    auto proj = [&](double v, Nozzle n) { put(v, 1553, t_.nozzle[n], t_.empty, {"projection", 0, n}); };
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

  // The support object's own counts. The check pass takes the support as
  // present: the write pass adds one when the unit holds none.
  void supportShort(ObjRef support, int16_t key, double value, const Name& name) {
    if (!writing()) {
      check(value, name, key, nullptr);
    } else if (std::isfinite(value)) {
      VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(support, key, truncToShort(value));
    }
  }

  void support() {
    ObjRef support = 0;
    if (writing()) {
      const int16_t count = VUREDARI_mp_IHEATTRANSFERUNIT_GETCOUNTEX(unit_, 1, 11550, t_.q0);
      support = count == 0 ? VUREDARI_mp_IEXCHANGERASSEMBLY_ADDEXCHANGERSUPPORT(asm_)
                           : VUREDARI_mp_IEXCHANGERASSEMBLY_GETEXCHANGERSUPPORT(asm_, 0);
      if (support == 0) return;
    }
    putInch(res(188), 11562, t_.q00, {"support base plate width"});
    putInch(res(190), 11551, t_.q00, {"support bolt-to-bolt distance"});
    putInch(res(191), 11552, t_.q00, {"support base plate length or outer bolt-to-bolt distance"});
    putInch(res(194), 11563, t_.q00, {"support base plate thickness"});
    putInch(res(199), 11554, t_.q00, {"support bolt hole diameter"});
    putInch(res(200), 11553, t_.q00, {"anchor bolt size"});
    supportShort(support, 11555, static_cast<double>(s_.cal.SUPP(13)), {"number of bolt holes per support"});

    const int32_t nlug = s_.opt.IOPT(10);
    if (std::fabs(ang_) > 89.0) {
      if (nlug > 0 && writing()) {
        VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(unit_, truncToShort(nlug), 1, 1284, t_.q0);
      }
      if (writing()) VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(support, 11550, 1);
      putInch(res(187), 11557, t_.q00, {"distance from the lug bolts to the end of the lug"});
      putInch(res(193), 11556, t_.q00, {"distance from the shell centre line to the lug bolts"});
      return;
    }
    if (writing()) {
      VUREDARI_mp_IHEATTRANSFERUNIT_SETSHORTEX(unit_, 2, 1, 1284, t_.q0);
      VUREDARI_mp_IEXCHANGERSUPPORT_SETSHORT(support, 11550, 0);
    }
    putInch(res(187), 11559, t_.q00, {"distance between supports"});
    putInch(res(193), 11560, t_.q00, {"distance from the shell centre line to the bottom of the saddle"});
    putInch(res(196), 11565, t_.q00, {"saddle slot width"});
    putInch(res(197), 11566, t_.q00, {"saddle slot length"});
    const int32_t nbolt = s_.opt.IOPT(8);
    if (nbolt == 2) putInch(res(191), 11561, t_.q00, {"saddle base plate length"});
    if (nbolt == 4) putInch(res(192), 11561, t_.q00, {"saddle base plate length"});
    if (set(res(186)) && set(res(16))) {
      putInch(res(186) - res(16), 11558, t_.q00, {"distance from the channel nozzle to the front saddle"});
    }
    const ResultBlock& block = s_.res.RES;
    const float halfDiameter = 0.5f * block(22);
    if (res(193) > 0.0 && res(22) > 0.0 && block(193) > halfDiameter) {
      putInch(res(193) - 0.25 * res(22), 11567, t_.q00, {"saddle height below the shell"});
    }
  }

  void weightsAndClearances() {
    struct Row {
      int16_t key;
      Variant* qualifier;
      int word;
      const char* name;
    };
    const Row rows[] = {
        {1349, &t_.q00, 213, "tube weight"},
        {1350, &t_.q00, 214, "baffle weight"},
        {1287, &t_.q0, 215, "tubesheet weight"},
        {1351, &t_.q00, 216, "tie-rod and spacer weight"},
        {2060, &t_.q00, 217, "longitudinal baffle weight"},
        {1523, &t_.rear, 219, "floating head weight"},
        {1524, &t_.front, 220, "front cover weight"},
        {11508, &t_.flange[2], 222, "weight of girth flanges 2 and 3"},
        {11600, &t_.front, 223, "front channel cylinder weight"},
        {1554, &t_.nozzle[TubeInlet], 224, "weight of the tube inlet nozzles"},
        {1554, &t_.nozzle[TubeOutlet], 225, "weight of the tube outlet nozzles"},
        {1524, &t_.rear, 226, "rear cover weight"},
        {11508, &t_.flange[3], 228, "weight of girth flanges 4 and 5"},
        {11600, &t_.rear, 229, "rear channel cylinder weight"},
        {1657, &t_.q0, 233, "shell cylinder weight"},
        {11601, &t_.front, 234, "weight of the first kettle cone"},
        {11601, &t_.rear, 235, "weight of the second kettle cone"},
        {1288, &t_.q0, 236, "support weight"},
        {1554, &t_.nozzle[ShellInlet], 237, "weight of the shell inlet nozzles"},
        {1554, &t_.nozzle[ShellOutlet], 238, "weight of the shell outlet nozzles"},
        {1554, &t_.nozzle[ShellOutletLiquid], 239, "weight of the shell liquid outlet nozzle"},
        {1289, &t_.q0, 240, "weight of the tube-side vents and drains"},
        {1348, &t_.q00, 10, "bundle weight"},
        {1286, &t_.q0, 52, "full-of-water weight"},
        {1285, &t_.q0, 201, "shipping weight"},
    };
    for (const Row& r : rows) put(res(r.word), r.key, *r.qualifier, t_.lb, {r.name});
    putInch(res(34), 2550, t_.empty, {"overall length"});
    putInch(res(9), 1282, t_.q0, {"distance needed to remove the bundle"});
    putInch(res(18), 1283, t_.q0, {"distance needed to remove the rear cover"});
  }
  State& s_;
  ObjRef unit_;
  int32_t isev_;
  bool metric_;
  Texts t_;
  ObjRef asm_ = 0;
  double ang_ = 0.0;
  int16_t p1502_ = 0, p1625_ = 0, p1533_ = 0, p1300_ = 0;
  Pass pass_;
  std::optional<NonFiniteResult> nonFinite_;
};

std::string nonFiniteText(const NonFiniteResult& r) {
  std::string text = "Dorvane error: The " + r.name + " (";
  if (r.onSupport) {
    text += "support property " + std::to_string(r.key);
  } else if (r.qualifier.empty()) {
    text += "property " + std::to_string(r.key) + " with the empty qualifier";
  } else {
    text += "property " + std::to_string(r.key) + ", qualifier \"" + r.qualifier + "\"";
  }
  text += std::isnan(r.value) ? ") comes out as no number (NaN)" : ") comes out infinite";
  text += ": a value of the deck is beyond what the calculation can carry.";
  return text;
}

}  // namespace

void EXPRES(State& s, int32_t* network, int32_t* unit, int32_t ISEV) {
  NetworkBracket bracket(*network);
  Exporter(s, *unit, ISEV, Pass::Write).run();
  bracket.release();
}

void RESCHK(State& s, int32_t* unit, int32_t& ISEV) {
  if (ISEV >= kIsevFatal) return;
  Exporter check(s, *unit, ISEV, Pass::Check);
  check.run();
  if (!check.nonFinite()) return;
  reportFatalText(s.io, Msg::ResultNotFinite, nonFiniteText(*check.nonFinite()));
  raiseFatal(ISEV);
}

}  // namespace dorvane
