// "SUPPORT DIMENSIONS" of the dimension summary: the saddles of a
// horizontal unit or the lugs of a vertical one, with their result copies
// and the two support codes the export reads.
#include <string>

#include "host/file_io.hpp"
#include "report/dimension_summary.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

// A count held in a support word, truncated toward zero; a word that holds
// no representable count gives 0.
int32_t countOf(float word) {
  if (!(word > -2147483648.0f && word < 2147483648.0f)) return 0;
  return static_cast<int32_t>(word);
}

}  // namespace

void writeSupportSection(State& s, RunValues&) {
  static const fmt::Format kLugs("(' UNIT HAS',I2,' SUPPORT LUGS (WITH',I2,' BOLT HOLES PER LUG)')");
  static const fmt::Format kToBolts("(' SHELL CENTER LINE TO CENTER OF BOLTS....:  ',A21)");
  static const fmt::Format kBoltsToEnd("(' CENTER OF BOLTS TO END OF SUPPORT LUG...:  ',A21)");
  static const fmt::Format kToSaddle("(' FRONT CHANNEL NOZZLE TO FRONT SADDLE....:  ',A21)");
  static const fmt::Format kSpacing("(' DISTANCE BETWEEN SUPPORTS...............:  ',A21)");
  static const fmt::Format kToBottom("(' SHELL CENTER LINE TO BOTTOM OF SUPPORT..:  ',A21)");
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kLength("(' BASE PLATE LENGTH.......................:  ',A21)");
  static const fmt::Format kWidth("(' BASE PLATE WIDTH........................:  ',A21)");
  static const fmt::Format kThickness("(' BASE PLATE THICKNESS....................:  ',A21)");
  static const fmt::Format kInner("(' CENTER-CENTER BOLT HOLES (INNER)........:  ',A21)");
  static const fmt::Format kOuter("(' CENTER-CENTER BOLT HOLES (OUTER)........:  ',A21)");
  static const fmt::Format kHoles("(' CENTER-CENTER BOLT HOLES................:  ',A21)");
  static const fmt::Format kBolt("(' ANCHOR BOLT SIZE........................:  ',A21)");
  static const fmt::Format kHole("(' HOLE DIAMETER...........................:  ',A21)");
  static const fmt::Format kSlot("(' SLOT SIZE...............................:  ',A35)");

  HOSTIO& io = s.io;
  auto& RES = s.res.RES;
  auto& IOPT = s.opt.IOPT;
  const auto& SUPP = s.cal.SUPP;
  const int32_t style = s.msv.UC;
  const DimensionUnit DIMUNT = lengthUnitSuffix(s.msv.UC);
  auto field = [&](float X) { return valueField<21>(dimensionText(X, style), DIMUNT); };

  writeSectionHeading(io, "SUPPORT DIMENSIONS");

  int32_t NBOLT = countOf(SUPP(10));
  IOPT(8) = NBOLT;

  if (s.msv.VERT) {
    NBOLT = countOf(SUPP(13));
    IOPT(8) = NBOLT;
    IOPT(10) = s.dflt.NLUG;
    RES(187) = SUPP(2);
    RES(193) = SUPP(8);
    writeReport(io, kLugs, {s.dflt.NLUG, NBOLT});
    writeReport(io, kToBolts, {field(SUPP(8))});
    writeReport(io, kBoltsToEnd, {field(SUPP(2))});
  } else {
    RES(186) = SUPP(1);
    RES(187) = SUPP(2);
    RES(193) = SUPP(8);
    writeReport(io, kToSaddle, {field(SUPP(1))});
    writeReport(io, kSpacing, {field(SUPP(2))});
    writeReport(io, kToBottom, {field(SUPP(8))});
    writeReport(io, kBlank);
    // With four bolts the plate length is in SUPP(7), SUPP(6) being the
    // outer bolt distance.
    const int K = NBOLT == 4 ? 7 : 6;
    RES(185 + K) = SUPP(K);
    writeReport(io, kLength, {field(SUPP(K))});
  }

  RES(188) = SUPP(3);
  writeReport(io, kWidth, {field(SUPP(3))});
  RES(194) = SUPP(9);
  writeReport(io, kThickness, {field(SUPP(9))});
  if (s.msv.VERT) writeReport(io, kBlank);
  if (NBOLT == 4) {
    RES(190) = SUPP(5);
    writeReport(io, kInner, {field(SUPP(5))});
    RES(191) = SUPP(6);
    writeReport(io, kOuter, {field(SUPP(6))});
  } else {
    RES(190) = SUPP(5);
    writeReport(io, kHoles, {field(SUPP(5))});
  }
  RES(200) = SUPP(15);
  writeReport(io, kBolt, {field(SUPP(15))});
  RES(199) = SUPP(14);
  writeReport(io, kHole, {field(SUPP(14))});

  if (!s.msv.VERT) {
    // Width by length of the slot, starting right at the value column.
    RES(196) = SUPP(11);
    RES(197) = SUPP(12);
    const DimensionText width = dimensionText(SUPP(11), style);
    const DimensionText length = dimensionText(SUPP(12), style);
    std::string items(width.text());
    items += " x ";
    items += length.text();
    items += DIMUNT.view();
    writeReport(io, kSlot, {Text<35>(items)});
  }
}

}  // namespace dorvane
