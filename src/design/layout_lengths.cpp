// The lengths of the finished layout that a shop builds or a crane needs,
// checked before the weights are worked out from them and the dimension
// summary reports them. They all grow with the straight tube length: one
// that comes out not above 0 means the tubes are too short for the nozzles,
// flanges and supports laid out on them, and no drawing can be made of the
// unit. Each length of the drawing is a part of the overall length, so one
// that comes out longer than it means that another length of the chain ran
// backwards.
#include <string>

#include "design/design.hpp"
#include "design/layout_checks.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"

namespace dorvane {
namespace {

std::string tubesTooShortText(const State& s, std::string_view dimension, float value) {
  const char* unit = lengthUnit(s.msv.UC);
  const int32_t UC = s.msv.UC;
  std::string text = "Dorvane error: The straight tube length of " + fmt::lengthText(s.inp.LE, UC) + unit +
                     " is too short for the layout: the ";
  text.append(dimension).append(" comes out at ").append(fmt::lengthText(value, UC)).append(unit);
  return text;
}

}  // namespace

float kettleShellLength(const State& s) {
  const CALCOM& c = s.cal;
  const Text<2>& T2T3 = s.dflt.T2T3;
  if (T2T3 == "KT" || T2T3 == "KU") return c.D(1) - c.D(5);
  return c.D(1) - 2.0f * (c.C(3) + c.D(5));
}

float segmentTolerance(int32_t UC) { return UC == 1 ? 0.5f : 1.0f / 32.0f; }

void reportTubesTooShortBecause(State& s, std::string_view dimension, float value, std::string_view rest,
                                int32_t& ISEV) {
  reportFatalText(s.io, Msg::TubesTooShortForLayout, tubesTooShortText(s, dimension, value).append(rest));
  raiseFatal(ISEV);
}

void reportTubesTooShort(State& s, std::string_view dimension, float value, int32_t& ISEV) {
  reportTubesTooShortBecause(s, dimension, value, ".", ISEV);
}

void reportTubesTooShort(State& s, std::string_view dimension, float value, float overall, int32_t& ISEV) {
  const std::string rest =
      ", longer than the overall length of " + fmt::lengthText(overall, s.msv.UC) + lengthUnit(s.msv.UC) + ".";
  reportTubesTooShortBecause(s, dimension, value, rest, ISEV);
}

void LENCHK(State& s, int32_t& ISEV) {
  const CALCOM& cal = s.cal;
  const Text1& TREAR = s.dflt.TREAR;
  const float overall = cal.DIM(6);

  // The dimensions of the elevation view, the last one (CALCL) included: 0
  // is a dimension the unit does not have; a negative one runs backwards
  // along the unit.
  static const char* const kDimensions[] = {"first", "second", "third", "fourth", "fifth", "last"};
  auto chain = [&](int i) { return i <= 5 ? cal.DIM(i) : cal.CALCL; };
  auto chainName = [&](int i) { return std::string(kDimensions[i - 1]) + " nozzle dimension of the elevation view"; };
  for (int i = 1; i <= 6; ++i) {
    if (chain(i) < 0.0f) {
      reportTubesTooShort(s, chainName(i), chain(i), ISEV);
      return;
    }
  }
  if (!(overall > 0.0f)) {
    reportTubesTooShort(s, "overall length of the exchanger", overall, ISEV);
    return;
  }
  // Every dimension is rounded up like the overall length, so one within
  // the unit never rounds past it.
  for (int i = 1; i <= 6; ++i) {
    if (chain(i) > overall) {
      reportTubesTooShort(s, chainName(i), chain(i), overall, ISEV);
      return;
    }
  }
  // The crane pulls a removable bundle this far out of the shell.
  if ((TREAR == "S" || TREAR == "T" || TREAR == "U") && !(s.msv.BUNDL > 0.0f)) {
    reportTubesTooShort(s, "distance needed to remove the bundle", s.msv.BUNDL, ISEV);
    return;
  }
  // Saddles stand under the shell, apart from each other and from the
  // channel nozzle, and within the unit's length. Lugs hang on the shell
  // wherever it is: their words are sizes, not positions along the unit.
  if (!s.msv.VERT) {
    struct Saddle {
      const char* name;
      float value;
    };
    const Saddle saddles[] = {
        {"distance from the front channel nozzle to the front saddle", cal.SUPP(1)},
        {"distance between supports", cal.SUPP(2)},
    };
    for (const Saddle& saddle : saddles) {
      if (!(saddle.value > 0.0f)) {
        reportTubesTooShort(s, saddle.name, saddle.value, ISEV);
        return;
      }
      if (saddle.value > overall) {
        reportTubesTooShort(s, saddle.name, saddle.value, overall, ISEV);
        return;
      }
    }
  }
  // The shell segments, and the kettle's full-diameter shell made of them,
  // are lengths of plate that the weights are worked out from: one that
  // runs backwards beyond the rounding slack of the nozzle distances would
  // give a negative weight.
  const float tolerance = segmentTolerance(s.msv.UC);
  for (int i = 1; i <= 6; ++i) {
    if (cal.D(i) < -tolerance) {
      reportTubesTooShort(s, "shell segment D(" + std::to_string(i) + ")", cal.D(i), ISEV);
      return;
    }
  }
  if (s.dflt.TSHELL == "K") {
    const float kettle = kettleShellLength(s);
    if (kettle < -tolerance) {
      reportTubesTooShort(s, "length of the kettle shell at its full diameter", kettle, ISEV);
      return;
    }
  }
}

}  // namespace dorvane
