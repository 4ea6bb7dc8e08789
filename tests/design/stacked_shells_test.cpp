#include "design/stacked_shells.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kRule = " " + std::string(79, '-');

// Two shells per stack with the main sequence's four standard nozzles,
// faced "RF", all pointing straight up (inlets) and down (outlets).
struct StackFixture {
  testing::HostFixture host;
  State& s = *host.state;
  int32_t ISEV = kIsevOk;

  StackFixture() {
    host.openReport();
    INPCOM& in = s.inp;
    in.NSTAK = 2;
    s.dflt.TSHELL = "E";
    const char* marks[4] = {"T1", "T2", "S1", "S2"};
    const char* services[4] = {"INLET", "OUTLET", "INLET", "OUTLET"};
    for (int i = 1; i <= 4; ++i) {
      in.NS(i, 1) = 1.0f;
      in.NS(i, 3) = 6.0f + static_cast<float>(i);  // a size per row, to follow the copies
      in.ND1(i, 1) = marks[i - 1];
      in.ND1(i, 2) = "150#";
      in.ND1(i, 3) = "RF";
      in.ND1(i, 4) = services[i - 1];
    }
    orient(0.0f, 180.0f, 0.0f, 180.0f);
  }

  void orient(float t1, float t2, float s1, float s2) {
    s.inp.NS(1, 2) = t1;
    s.inp.NS(2, 2) = t2;
    s.inp.NS(3, 2) = s1;
    s.inp.NS(4, 2) = s2;
  }

  void run() { CKSTAK(s, ISEV); }

  // Mark, orientation, service and size of one row.
  void expectRow(int k, const char* mark, float orientation, const char* service, float size) {
    SCOPED_TRACE("row " + std::to_string(k));
    EXPECT_EQ(s.inp.ND1(k, 1).str(), Text6(mark).str());
    EXPECT_EQ(s.inp.NS(k, 2), orientation);
    EXPECT_EQ(s.inp.ND1(k, 4).str(), Text6(service).str());
    EXPECT_EQ(s.inp.NS(k, 3), size);
    EXPECT_EQ(s.inp.ND1(k, 2), "150#");
  }

  bool rowEmpty(int k) { return s.inp.ND1(k, 1).isBlank() && s.inp.NS(k, 1) == 0.0f; }
};

TEST(StackedShells, UpAndDownNozzlesMirrorOntoTheSecondShell) {
  StackFixture f;
  f.run();
  EXPECT_TRUE(f.host.report().empty());
  EXPECT_EQ(f.s.inp.NSTAK, 2);
  EXPECT_EQ(f.ISEV, kIsevOk);
  // The second shell is the first turned over: its inlets are the first
  // shell's outlets, pointing up again after the turn (180 + 180 = 360).
  f.expectRow(8, "T3", 360.0f, "INLET", 8.0f);
  f.expectRow(9, "T4", 180.0f, "OUTLET", 7.0f);
  f.expectRow(10, "S3", 360.0f, "INLET", 10.0f);
  f.expectRow(11, "S4", 180.0f, "OUTLET", 9.0f);
}

TEST(StackedShells, ReversedTubeNozzlesAreRenamedUnderOneHeading) {
  StackFixture f;
  f.orient(180.0f, 0.0f, 0.0f, 180.0f);
  f.run();
  const Lines expected = {
      kRule,
      " WARNING: CHANNEL NOZZLE MARK INCOMPATIBLE WITH REQUESTED STACKING ARRANGEMENT",
      " -------  MARK T2    CHANGED TO T4",
      "          MARK T1    CHANGED TO T3",
  };
  EXPECT_EQ(f.host.report(), expected);
  EXPECT_EQ(f.s.inp.NSTAK, 2);
  EXPECT_EQ(f.ISEV, kIsevOk);  // a renamed mark is no refusal
  f.expectRow(1, "T3", 180.0f, "INLET", 7.0f);
  f.expectRow(2, "T4", 0.0f, "OUTLET", 8.0f);
  f.expectRow(8, "T1", 180.0f, "INLET", 8.0f);
  f.expectRow(9, "T2", 360.0f, "OUTLET", 7.0f);
}

TEST(StackedShells, EachSideGetsItsOwnMarkHeading) {
  StackFixture f;
  f.orient(180.0f, 0.0f, 180.0f, 0.0f);
  f.run();
  const Lines expected = {
      kRule,
      " WARNING: CHANNEL NOZZLE MARK INCOMPATIBLE WITH REQUESTED STACKING ARRANGEMENT",
      " -------  MARK T2    CHANGED TO T4",
      "          MARK T1    CHANGED TO T3",
      kRule,
      " WARNING: SHELL   NOZZLE MARK INCOMPATIBLE WITH REQUESTED STACKING ARRANGEMENT",
      " -------  MARK S2    CHANGED TO S4",
      "          MARK S1    CHANGED TO S3",
  };
  EXPECT_EQ(f.host.report(), expected);
  f.expectRow(10, "S1", 180.0f, "INLET", 10.0f);
  f.expectRow(11, "S2", 360.0f, "OUTLET", 9.0f);
}

TEST(StackedShells, KettleIsNeverStacked) {
  StackFixture f;
  f.s.dflt.TSHELL = "K";
  f.run();
  const Lines expected = {
      kRule,
      " WARNING: PROGRAM DOES NOT SUPPORT STACKING OF K-TYPE SHELLS",
      " -------  STACKING REQUEST IGNORED (ROUTINE CKSTAK)",
  };
  EXPECT_EQ(f.host.report(), expected);
  EXPECT_EQ(f.s.inp.NSTAK, 1);
  EXPECT_EQ(f.ISEV, kIsevWarning);
  for (int k = 8; k <= 11; ++k) EXPECT_TRUE(f.rowEmpty(k)) << k;
}

TEST(StackedShells, StubEndRefusesWithoutMirroring) {
  StackFixture f;
  f.s.inp.ND1(4, 3) = "STUB";
  f.s.inp.ND1(2, 3) = "STUB";  // the first one found ends the search: one block
  f.run();
  const Lines expected = {
      kRule,
      " WARNING: PROGRAM DOES NOT SUPPORT STUB NOZZLES WITH STACKING",
      " -------  STACKING REQUEST IGNORED (ROUTINE CKSTAK)",
  };
  EXPECT_EQ(f.host.report(), expected);
  EXPECT_EQ(f.s.inp.NSTAK, 1);
  EXPECT_EQ(f.ISEV, kIsevWarning);
  for (int k = 8; k <= 11; ++k) EXPECT_TRUE(f.rowEmpty(k)) << k;
}

TEST(StackedShells, SideNozzleRefusesStackButValidSideStaysMirrored) {
  StackFixture f;
  f.orient(90.0f, 180.0f, 0.0f, 180.0f);
  f.run();
  const Lines expected = {
      kRule,
      " WARNING: CHANNEL NOZZLE ORIENTATION NOT VALID WITH REQUESTED",
      " ------  STACKING ARRANGEMENT - INLET: 90.00     OUTLET: 180.0",
      "         ABOVE ORIENTATIONS CAN NOT BE PROCESSED FOR STACKING",
      "         STACKING REQUEST IGNORED (ROUTINE CKSTAK)",
  };
  EXPECT_EQ(f.host.report(), expected);
  EXPECT_EQ(f.s.inp.NSTAK, 1);
  EXPECT_EQ(f.ISEV, kIsevWarning);
  EXPECT_TRUE(f.rowEmpty(8));
  EXPECT_TRUE(f.rowEmpty(9));
  f.expectRow(10, "S3", 360.0f, "INLET", 10.0f);
  f.expectRow(11, "S4", 180.0f, "OUTLET", 9.0f);
}

TEST(StackedShells, BothSidesRefusedChannelFirstAndDebugLine) {
  StackFixture f;
  f.s.msv.LDEBUG = true;
  f.orient(0.0f, 0.0f, 270.0f, 180.0f);
  f.run();
  const Lines expected = {
      kRule,
      " WARNING: CHANNEL NOZZLE ORIENTATION NOT VALID WITH REQUESTED",
      " ------  STACKING ARRANGEMENT - INLET: 0.000     OUTLET: 0.000",
      "         ABOVE ORIENTATIONS CAN NOT BE PROCESSED FOR STACKING",
      "         STACKING REQUEST IGNORED (ROUTINE CKSTAK)",
      kRule,
      " WARNING: SHELL   NOZZLE ORIENTATION NOT VALID WITH REQUESTED",
      " ------  STACKING ARRANGEMENT - INLET: 270.0     OUTLET: 180.0",
      "         ABOVE ORIENTATIONS CAN NOT BE PROCESSED FOR STACKING",
      "         STACKING REQUEST IGNORED (ROUTINE CKSTAK)",
      " ***** ROUTINE CKSTAK - ISEV: 3 *****",
  };
  EXPECT_EQ(f.host.report(), expected);
  EXPECT_EQ(f.s.inp.NSTAK, 1);
}

TEST(StackedShells, RefusalLeavesAFatalStatusAlone) {
  StackFixture f;
  f.s.dflt.TSHELL = "K";
  f.ISEV = kIsevFatal;
  f.run();
  EXPECT_EQ(f.ISEV, kIsevFatal);
}

TEST(StackedShells, MirrorTurnsThroughHalfACircleAndSwapsService) {
  struct Case {
    float from, to;
    const char* service;
    const char* mirrored;
  };
  const Case cases[] = {
      {0.0f, 180.0f, "INLET", "OUTLET"}, {90.0f, 270.0f, "OUTLET", "INLET"},
      {180.0f, 360.0f, "VENT", "VENT"},  {270.0f, 90.0f, "", ""},
      {360.0f, 180.0f, "INLET", "OUTLET"},
  };
  for (const Case& c : cases) {
    Table2<float, 20, 6> NS;
    Table2<Text6, 20, 6> ND1;
    for (int j = 1; j <= 6; ++j) {
      NS(5, j) = static_cast<float>(j);
      ND1(5, j) = "X" + std::to_string(j);
    }
    NS(5, 2) = c.from;
    ND1(5, 4) = c.service;
    CKMIR(12, 5, NS, ND1);
    SCOPED_TRACE(c.from);
    EXPECT_EQ(NS(12, 2), c.to);
    EXPECT_EQ(ND1(12, 4), c.mirrored);
    EXPECT_EQ(ND1(5, 4), c.service);  // the source row is untouched
    for (int j : {1, 3, 4, 5, 6}) EXPECT_EQ(NS(12, j), NS(5, j));
    for (int j : {1, 2, 3, 5, 6}) EXPECT_EQ(ND1(12, j), ND1(5, j));
  }
}

}  // namespace
}  // namespace dorvane
