// The lengths of the finished layout that a shop builds or a crane needs,
// checked before the dimension summary reports them. They all grow with the
// straight tube length: one that comes out not above 0 means the tubes are
// too short for the nozzles, flanges and supports laid out on them, and no
// drawing can be made of the unit.
#include <string>

#include "design/design.hpp"
#include "design/layout_checks.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"

namespace dorvane {

void reportTubesTooShort(State& s, std::string_view dimension, float value, int32_t& ISEV) {
  const char* unit = lengthUnit(s.msv.UC);
  std::string text = "Dorvane error: The straight tube length of " + fmt::valueText(s.inp.LE) + unit +
                     " is too short for the layout: the ";
  text.append(dimension).append(" comes out at ").append(fmt::valueText(value)).append(unit).append(".");
  reportFatalText(s.io, Msg::TubesTooShortForLayout, text);
  raiseFatal(ISEV);
}

void LENCHK(State& s, int32_t& ISEV) {
  const CALCOM& cal = s.cal;
  const Text1& TREAR = s.dflt.TREAR;

  // The dimensions of the elevation view: 0 is a dimension the unit does not
  // have; a negative one runs backwards along the unit.
  static const char* const kDimensions[] = {"first", "second", "third", "fourth", "fifth"};
  for (int i = 1; i <= 5; ++i) {
    if (cal.DIM(i) < 0.0f) {
      reportTubesTooShort(s, std::string(kDimensions[i - 1]) + " nozzle dimension of the elevation view", cal.DIM(i),
                          ISEV);
      return;
    }
  }
  if (cal.CALCL < 0.0f) {
    reportTubesTooShort(s, "last nozzle dimension of the elevation view", cal.CALCL, ISEV);
    return;
  }
  if (!(cal.DIM(6) > 0.0f)) {
    reportTubesTooShort(s, "overall length of the exchanger", cal.DIM(6), ISEV);
    return;
  }
  // The crane pulls a removable bundle this far out of the shell.
  if ((TREAR == "S" || TREAR == "T" || TREAR == "U") && !(s.msv.BUNDL > 0.0f)) {
    reportTubesTooShort(s, "distance needed to remove the bundle", s.msv.BUNDL, ISEV);
    return;
  }
  // Saddles stand under the shell, apart from each other and from the
  // channel nozzle; lugs hang on the shell wherever it is.
  if (!s.msv.VERT) {
    if (!(cal.SUPP(1) > 0.0f)) {
      reportTubesTooShort(s, "distance from the front channel nozzle to the front saddle", cal.SUPP(1), ISEV);
      return;
    }
    if (!(cal.SUPP(2) > 0.0f)) {
      reportTubesTooShort(s, "distance between supports", cal.SUPP(2), ISEV);
      return;
    }
  }
}

}  // namespace dorvane
