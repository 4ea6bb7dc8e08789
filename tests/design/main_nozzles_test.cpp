// Main nozzle positions and the least distance from a girth flange to a
// main nozzle's centre line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

// Nozzle rows 1..5 with distinct sizes and flange diameters: row k has size
// k + 0.5 and flange OD 10 k, so every position shows which row it took.
std::unique_ptr<State> nozzleState(const char* shell, int32_t NTP) {
  auto s = std::make_unique<State>();
  s->dflt.TSHELL = shell;
  s->inp.NTP = NTP;
  for (int k = 1; k <= 5; ++k) {
    s->inp.NS(k, 1) = 1.0f;
    s->inp.NS(k, 3) = static_cast<float>(k) + 0.5f;
    s->inp.NS(k, 4) = 10.0f * static_cast<float>(k);
  }
  s->inp.ND1(1, 5) = "L";
  s->inp.ND1(3, 5) = "L";
  // Stale values from an earlier step: positions without a nozzle must not keep them.
  for (int p = 1; p <= 4; ++p) {
    s->inp.ND(p) = -7.0f;
    s->inp.FD(p) = -7.0f;
  }
  return s;
}

struct FillCase {
  const char* what;
  const char* shell;
  int32_t NTP;
  const char* t1Location;
  const char* s1Location;
  float inletCount;  // NS(3,1)
  float s3Count;     // NS(5,1)
  int rows[4];       // row each position takes; 0 for none
};

TEST(FILL, PositionsTakeTheirNozzles) {
  const FillCase cases[] = {
      {"one pass, inlet at the front", "E", 1, "L", "L", 1.0f, 0.0f, {1, 3, 4, 2}},
      {"one pass, inlet at the rear swaps 1 and 4", "E", 1, "R", "L", 1.0f, 0.0f, {2, 3, 4, 1}},
      {"E shell, inlet at the rear", "E", 1, "L", "R", 1.0f, 0.0f, {1, 4, 3, 2}},
      {"J shell, one middle inlet: end nozzles are outlets", "J", 1, "L", "M", 1.0f, 0.0f, {1, 4, 4, 2}},
      {"J shell, two end inlets", "J", 1, "L", "L", 2.0f, 0.0f, {1, 3, 3, 2}},
      {"K shell with a third nozzle", "K", 1, "L", "L", 1.0f, 1.0f, {1, 3, 5, 2}},
      {"K shell without", "K", 1, "L", "L", 1.0f, 0.0f, {1, 3, 0, 2}},
      {"G shell: nozzles in the middle", "G", 1, "L", "M", 1.0f, 0.0f, {1, 0, 0, 2}},
      {"H shell", "H", 1, "L", "M", 2.0f, 0.0f, {1, 0, 0, 2}},
      {"X shell", "X", 1, "L", "M", 1.0f, 0.0f, {1, 0, 0, 2}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    auto s = nozzleState(c.shell, c.NTP);
    s->inp.ND1(1, 5) = c.t1Location;
    s->inp.ND1(3, 5) = c.s1Location;
    s->inp.NS(3, 1) = c.inletCount;
    s->inp.NS(5, 1) = c.s3Count;
    FILL(*s);
    for (int p = 1; p <= 4; ++p) {
      const int k = c.rows[p - 1];
      EXPECT_EQ(s->inp.ND(p), k == 0 ? 0.0f : s->inp.NS(k, 3)) << "position " << p;
      EXPECT_EQ(s->inp.FD(p), k == 0 ? 0.0f : s->inp.NS(k, 4)) << "position " << p;
    }
  }
}

TEST(FILL, SharedEndTakesTheLargerSizeAndTheLargerFlangeSeparately) {
  // Two tube passes: both tube nozzles on one channel. F shell: both shell
  // nozzles at the front. Nozzle 1 and 3 have the larger size, 2 and 4 the
  // larger flange.
  auto s = nozzleState("F", 2);
  s->inp.NS(1, 3) = 8.0f;
  s->inp.NS(2, 3) = 6.0f;
  s->inp.NS(1, 4) = 13.5f;
  s->inp.NS(2, 4) = 15.0f;
  s->inp.NS(3, 3) = 10.0f;
  s->inp.NS(4, 3) = 8.0f;
  s->inp.NS(3, 4) = 16.0f;
  s->inp.NS(4, 4) = 16.5f;
  FILL(*s);
  EXPECT_EQ(s->inp.ND(1), 8.0f);
  EXPECT_EQ(s->inp.FD(1), 15.0f);
  EXPECT_EQ(s->inp.ND(2), 10.0f);
  EXPECT_EQ(s->inp.FD(2), 16.5f);
  // Rear shell and rear tube positions have no nozzle.
  EXPECT_EQ(s->inp.ND(3), 0.0f);
  EXPECT_EQ(s->inp.ND(4), 0.0f);
  EXPECT_EQ(s->inp.FD(4), 0.0f);

  // Both tube nozzles on the rear channel: still only position 1 is sized;
  // the rear position stays empty.
  s->inp.ND1(1, 5) = "R";
  FILL(*s);
  EXPECT_EQ(s->inp.ND(1), 8.0f);
  EXPECT_EQ(s->inp.ND(4), 0.0f);
  EXPECT_EQ(s->inp.FD(4), 0.0f);
}

// A state for one NOZLOC call on the front channel (position 1) with the
// channel wall TRPT(5).
struct NozlocSetup {
  testing::HostFixture host;
  State& s = *host.state;
  NozlocSetup(int32_t UC, float size, float wall) {
    host.openReport();
    s.msv.UC = UC;
    const float unit = UC == 1 ? 25.4f : 1.0f;
    for (int p = 1; p <= 4; ++p) {
      s.inp.ND(p) = size * unit;
      s.inp.FD(p) = 9.0f * unit;
    }
    s.inp.TRPT(5) = wall * unit;
    s.inp.TRPT(6) = wall * unit;
  }
};

struct ClassCase {
  const char* what;
  int32_t UC;
  float size, P;
  float expected;  // inches
};

// Welded cover joint (flange 1 absent, no flange across): the distance is
// the weld clearance W alone. Wall 1 in, so 2.5 T = 2.5 in beats 2 in.
//   low:    OD/2 + 3
//   medium: OD/2 + 3 + 2.5
//   high:   size + 2.5
TEST(NOZLOC, WeldClearanceByPressureClass) {
  const ClassCase cases[] = {
      {"2 in is low at any pressure (OD 2.375)", 0, 2.0f, 1000.0f, 1.1875f + 3.0f},
      {"2.5 in at 150 psi is low (OD 2.875)", 0, 2.5f, 150.0f, 1.4375f + 3.0f},
      {"150.1 psi is medium", 0, 2.5f, 150.1f, 1.4375f + 3.0f + 2.5f},
      {"300 psi is medium", 0, 2.5f, 300.0f, 1.4375f + 3.0f + 2.5f},
      {"300.1 psi is high", 0, 2.5f, 300.1f, 2.5f + 2.5f},
      {"4 in high (OD 4.5)", 0, 4.0f, 400.0f, 4.0f + 2.5f},
      {"50.8 mm is low at any pressure", 1, 2.0f, 1000.0f, 1.1875f + 3.0f},
      {"metric high", 1, 4.0f, 400.0f, 4.0f + 2.5f},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.what);
    NozlocSetup n(c.UC, c.size, 1.0f);
    int32_t ISEV = kIsevOk;
    const float dist = NOZLOC(n.s, 1, c.P, 1, 5, ISEV);
    const float unit = c.UC == 1 ? 25.4f : 1.0f;
    EXPECT_NEAR(dist, c.expected * unit, 1e-4f * unit);
    EXPECT_EQ(ISEV, kIsevOk);
  }
  // A thin wall: 2 in governs over 2.5 T (medium, 4 in, wall 0.5 in).
  NozlocSetup thin(0, 4.0f, 0.5f);
  int32_t ISEV = kIsevOk;
  EXPECT_FLOAT_EQ(NOZLOC(thin.s, 1, 200.0f, 1, 5, ISEV), 2.25f + 3.0f + 2.0f);
}

struct FlangeCase {
  const char* what;
  int32_t UC;
  int32_t NZPOS, NZFL;
  float thickness[7];  // FLNG(j,1)
  float bolt;          // every BOLT(j)
  float expected;      // inches
};

// 4 in nozzle (OD 4.5) at 100 psi: W = 2.25 + 3 = 5.25 in. Nozzle flange
// OD 9 in. Every girth flange is 4 in long through the hub.
TEST(NOZLOC, DistanceFromGirthFlangeOrWeldedJoint) {
  const FlangeCase cases[] = {
      // Flange present: max(t + max(2, 2 bolt) + FD/2, hub + W) - hub.
      {"bolting governs", 0, 1, 2, {2, 2, 2, 2, 2, 2, 0}, 1.5f, 2.0f + 3.0f + 4.5f - 4.0f},
      {"weld governs", 0, 1, 2, {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0}, 0.75f, 5.25f},
      // Flange absent, the flange across the tubesheet bolted:
      // max(W, FD/2 + max(2, 2 bolt) - 1/4).
      {"welded channel, shell flange bolted", 0, 1, 2, {2, 0, 2, 2, 2, 2, 0}, 1.5f, 4.5f + 3.0f - 0.25f},
      {"welded shell, channel flange bolted", 0, 2, 3, {2, 2, 0, 2, 2, 2, 0}, 1.5f, 4.5f + 3.0f - 0.25f},
      {"welded rear shell end, rear flange bolted", 0, 3, 4, {2, 2, 2, 0, 2, 2, 0}, 1.5f, 4.5f + 3.0f - 0.25f},
      {"welded rear channel, shell flange bolted", 0, 4, 5, {2, 2, 2, 2, 0, 2, 0}, 1.5f, 4.5f + 3.0f - 0.25f},
      {"small bolts across still need 2 in", 0, 1, 2, {2, 0, 2, 2, 2, 2, 0}, 0.5f, 4.5f + 2.0f - 0.25f},
      {"both sides welded", 0, 1, 2, {2, 0, 0, 2, 2, 2, 0}, 1.5f, 5.25f},
      // A cover joint has no flange across.
      {"welded cover", 0, 1, 1, {0, 2, 2, 2, 2, 2, 0}, 1.5f, 5.25f},
      {"welded rear cover", 0, 4, 6, {2, 2, 2, 2, 2, 0, 0}, 1.5f, 5.25f},
      // The same in millimetres: 2U, 3U and 2s scale with the inch.
      {"metric bolting", 1, 1, 2, {2, 2, 2, 2, 2, 2, 0}, 1.5f, 2.0f + 3.0f + 4.5f - 4.0f},
      {"metric across", 1, 1, 2, {2, 0, 2, 2, 2, 2, 0}, 1.5f, 4.5f + 3.0f - 0.25f},
  };
  for (const FlangeCase& c : cases) {
    SCOPED_TRACE(c.what);
    NozlocSetup n(c.UC, 4.0f, 0.5f);
    const float unit = c.UC == 1 ? 25.4f : 1.0f;
    for (int j = 1; j <= 7; ++j) {
      n.s.inp.FLNG(j, 1) = c.thickness[j - 1] * unit;
      n.s.inp.FLNG(j, 2) = 4.0f * unit;
      n.s.inp.BOLT(j) = c.bolt * unit;
    }
    int32_t ISEV = kIsevOk;
    const int32_t wall = c.NZPOS == 2 || c.NZPOS == 3 ? 6 : 5;  // shell or channel
    EXPECT_NEAR(NOZLOC(n.s, c.NZPOS, 100.0f, c.NZFL, wall, ISEV), c.expected * unit, 1e-4f * unit);
  }
}

TEST(NOZLOC, NonStandardSizeIsWarnedOncePerPositionAndTakenAsThePipeOD) {
  NozlocSetup n(0, 13.0f, 0.5f);  // 13 in: odd sizes are not standard pipe
  int32_t ISEV = kIsevOk;
  // Low class: W = 13/2 + 3.
  EXPECT_FLOAT_EQ(NOZLOC(n.s, 1, 100.0f, 1, 5, ISEV), 9.5f);
  EXPECT_EQ(ISEV, kIsevWarning);
  NOZLOC(n.s, 1, 100.0f, 2, 5, ISEV);  // the front channel is measured twice

  const std::string rule = " " + std::string(79, '-');
  std::vector<std::string> expected = {
      rule,
      " WARNING: LEFT  CHANNEL NOZZLE HAS A NON-STANDARD NOMINAL SIZE",
      " -------  ASSUMING SPECIFIED DIAMETER 13.00\" IS THE PIPE OD",
  };
  EXPECT_EQ(n.host.report(), expected);
  const auto& entries = n.host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text,
            "Dorvane warning: LEFT  CHANNEL NOZZLE has a non-standard nominal size.  Assuming specified diameter  "
            "13.00\" is the pipe outside diameter.");
  EXPECT_EQ(entries[0].number, 15034);
  EXPECT_EQ(entries[0].severity, 0);

  // Another position has its own warning; a fatal status stays fatal.
  ISEV = kIsevFatal;
  NOZLOC(n.s, 3, 100.0f, 4, 6, ISEV);
  EXPECT_EQ(ISEV, kIsevFatal);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(n.host.report()[4], " WARNING: RIGHT  SHELL  NOZZLE HAS A NON-STANDARD NOMINAL SIZE");
}

TEST(NOZLOC, StandardAndMetricSizesForTheWarning) {
  {
    NozlocSetup n(0, 14.0f, 0.5f);  // 14 in is standard pipe
    int32_t ISEV = kIsevOk;
    NOZLOC(n.s, 2, 100.0f, 3, 6, ISEV);
    EXPECT_EQ(ISEV, kIsevOk);
    EXPECT_TRUE(n.host.report().empty());
  }
  {
    // 15 in given in millimetres: the warning tells the size in inches.
    NozlocSetup n(1, 15.0f, 0.5f);
    int32_t ISEV = kIsevOk;
    EXPECT_NEAR(NOZLOC(n.s, 2, 100.0f, 3, 6, ISEV), (7.5f + 3.0f) * 25.4f, 1e-3f);
    ASSERT_EQ(n.host.report().size(), 3u);
    EXPECT_EQ(n.host.report()[1], " WARNING: LEFT  SHELL  NOZZLE  HAS A NON-STANDARD NOMINAL SIZE");
    EXPECT_EQ(n.host.report()[2], " -------  ASSUMING SPECIFIED DIAMETER 15.00\" IS THE PIPE OD");
  }
}

}  // namespace
}  // namespace dorvane
