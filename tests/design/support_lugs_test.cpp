#include <gtest/gtest.h>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

// Lugs of a vertical unit by shell outside diameter (inside diameter plus
// two 0.5 in walls, or 10 mm walls in a metric run).
TEST(SupportLugs, SizedByShellDiameter) {
  struct Case {
    int32_t UC;
    float SOD;
    float THKS;  // insulation
    int32_t lugs;
    float width, spacing, boltCircle, bolt, hole, edge, thickness;
  };
  const Case cases[] = {
      // Up to 24 in: 6 in plate, bolts 3 in apart; G = 10 + 6; bolt 3/4,
      // hole 1, edge 1.5.
      {0, 20.0f, 0.0f, 2, 6.0f, 3.0f, 16.0f, 0.75f, 1.0f, 1.5f, 0.75f},
      // 30 in with 2 in insulation: A = 10, B = 5, G = 15 + 2 + 6 = 23;
      // hole 1.25, edge 1.875 up to 2.
      {0, 30.0f, 2.0f, 2, 10.0f, 5.0f, 23.0f, 1.0f, 1.25f, 2.0f, 0.75f},
      // Exactly 36 in: four lugs, still 1 in bolts and a 3/4 plate.
      {0, 36.0f, 0.0f, 4, 12.0f, 6.0f, 24.0f, 1.0f, 1.25f, 2.0f, 0.75f},
      // 46 in: A = 15.33 -> 15, B = 7.5 -> 8; bolt 1.25, hole 1.5, edge
      // 2.25 -> 2.5; plate 1 in (up to 50).
      {0, 46.0f, 0.0f, 4, 15.0f, 8.0f, 29.0f, 1.25f, 1.5f, 2.5f, 1.0f},
      // 62 in: A = 20.67 -> 21, B = 10.5 -> 11; bolt 1.5, hole 1.75, edge
      // 2.625 -> 3; plate 1.5 above 59.
      {0, 62.0f, 0.0f, 4, 21.0f, 11.0f, 37.0f, 1.5f, 1.75f, 3.0f, 1.5f},
      // Metric 1000 mm with 50 mm insulation: A = 333.3 -> 330.2 (13 in)
      // -> 331; B = 165.5 -> 177.8 -> 178; G = 500 + 50 + 152.4 = 702.4 ->
      // 711.2 -> 712; the 1.25 in bolt (31.75) is the standard 36, hole
      // 42.35 -> 43, edge 64.5 -> 76.2 -> 77; plate 22.225 -> the 25 mm
      // plate.
      {1, 1000.0f, 50.0f, 4, 331.0f, 178.0f, 712.0f, 36.0f, 43.0f, 77.0f, 25.0f},
      // Metric 600 mm: 2 lugs, 152.4 -> 153 wide, 76.2 -> 77; G = 300 +
      // 152.4 = 452.4 -> 457.2 -> 458; bolt 19.05 -> 20, hole 26.35 -> 27,
      // edge 40.5 -> 50.8 -> 51; plate 19.05 -> 22 mm.
      {1, 600.0f, 0.0f, 2, 153.0f, 77.0f, 458.0f, 20.0f, 27.0f, 51.0f, 22.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.SOD);
    testing::HostFixture host;
    State& s = *host.state;
    const float wall = c.UC == 1 ? 10.0f : 0.5f;
    s.msv.UC = c.UC;
    s.inp.DINS(2) = c.SOD - 2.0f * wall;
    s.inp.TRPT(6) = wall;
    s.inp.THKS = c.THKS;
    s.cal.SUPP(1) = 42.0f;  // from the saddle defaults: kept
    s.dflt.NLUG = 7;        // whatever the deck gave is replaced
    SUPPRV(s);
    const auto& SUPP = s.cal.SUPP;
    EXPECT_EQ(s.dflt.NLUG, c.lugs);
    EXPECT_EQ(SUPP(1), 42.0f);
    EXPECT_EQ(SUPP(2), c.edge);
    EXPECT_EQ(SUPP(3), c.width);
    EXPECT_EQ(SUPP(4), 0.5f * c.width);
    EXPECT_EQ(SUPP(5), c.spacing);
    EXPECT_EQ(SUPP(6), c.spacing);
    EXPECT_EQ(SUPP(7), 0.0f);
    EXPECT_EQ(SUPP(8), c.boltCircle);
    EXPECT_EQ(SUPP(9), c.thickness);
    EXPECT_EQ(SUPP(10), 0.0f);
    EXPECT_EQ(SUPP(13), 2.0f);
    EXPECT_EQ(SUPP(14), c.hole);
    EXPECT_EQ(SUPP(15), c.bolt);
  }
}

}  // namespace
}  // namespace dorvane
