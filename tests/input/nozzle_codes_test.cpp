// Location codes, arrangement digits and end codes of the main nozzles,
// starting from the nozzle rows as the main sequence presets them and the
// deck leaves them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.hpp"
#include "input/input.hpp"

namespace dorvane {
namespace {

// The four preset rows and the deck's shell inlet location.
void presetNozzles(State& s, const char* shellInletLocation = "L") {
  static constexpr const char* kMarks[4] = {"T1", "T2", "S1", "S2"};
  static constexpr const char* kServices[4] = {"INLET", "OUTLET", "INLET", "OUTLET"};
  for (int i = 1; i <= 4; ++i) {
    s.inp.NS(i, 1) = 1.0f;
    s.inp.ND1(i, 1) = kMarks[i - 1];
    s.inp.ND1(i, 2) = "150#";
    s.inp.ND1(i, 3) = "RF";
    s.inp.ND1(i, 4) = kServices[i - 1];
    s.inp.ND1(i, 6) = "0";
  }
  s.inp.ND1(1, 5) = "L";
  s.inp.ND1(3, 5) = shellInletLocation;
}

struct ShellCase {
  const char* shell;
  const char* s1In;
  float inletCount;  // NS(3,1)
  const char* s1Out;
  const char* s2Out;
};

// S2 starts as "?" so that a code left unchanged shows.
TEST(PUTND1, ShellNozzleLocationsFollowTheShellFlowPattern) {
  const ShellCase cases[] = {
      // One-pass shell: outlet at the far end from the inlet.
      {"E", " ", 1.0f, "L", "R"},
      {"E", "L", 1.0f, "L", "R"},
      {"E", "R", 1.0f, "R", "L"},
      {"E", "M", 1.0f, "M", "?"},
      // Two-pass shell: outlet at the inlet's end.
      {"F", " ", 1.0f, "L", "L"},
      {"F", "R", 1.0f, "R", "R"},
      {"F", "LEFT", 1.0f, "LEFT", "?"},
      // Split, double split and cross flow: both in the middle.
      {"G", "L", 1.0f, "M", "M"},
      {"H", "R", 1.0f, "M", "M"},
      {"X", " ", 1.0f, "M", "M"},
      // Divided flow: two end inlets and a middle outlet, or the reverse.
      {"J", "L", 2.0f, "L", "M"},
      {"J", "L", 1.0f, "M", "L"},
      {"K", "R", 1.0f, "L", "M"},
  };
  for (const ShellCase& c : cases) {
    SCOPED_TRACE(std::string(c.shell) + " with S1 at '" + c.s1In + "'");
    State s;
    presetNozzles(s, c.s1In);
    s.inp.ND1(4, 5) = "?";
    s.inp.NS(3, 1) = c.inletCount;
    s.inp.NTP = 1;
    s.dflt.TSHELL = c.shell;
    int32_t ISEV = kIsevOk;
    PUTND1(s, ISEV);
    EXPECT_EQ(ISEV, kIsevOk);
    EXPECT_EQ(s.inp.ND1(3, 5).trimmed(), c.s1Out);
    EXPECT_EQ(s.inp.ND1(4, 5).trimmed(), c.s2Out);
  }
}

TEST(PUTND1, KettleWithThirdNozzleBuildsRowFiveFromTheShellInlet) {
  State s;
  presetNozzles(s);
  s.dflt.TSHELL = "K";
  s.inp.ND1(3, 2) = "300#";
  s.inp.ND1(3, 3) = "FF";
  s.inp.ND1(4, 2) = "600#";  // row 5 must not take the outlet's rating
  s.inp.ND1(5, 1) = "V1";
  s.inp.NS(5, 1) = 1.0f;
  int32_t ISEV = kIsevOk;
  PUTND1(s, ISEV);
  const std::vector<std::string> expected = {"S3", "300#", "FF", "OUTLET", "R", "0"};
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(s.inp.ND1(5, j).trimmed(), expected[j - 1]) << "column " << j;

  // Without a third nozzle row 5 stays the vent.
  State v;
  presetNozzles(v);
  v.dflt.TSHELL = "K";
  v.inp.ND1(5, 1) = "V1";
  PUTND1(v, ISEV);
  EXPECT_EQ(v.inp.ND1(5, 1).trimmed(), "V1");
  EXPECT_TRUE(v.inp.ND1(5, 5).isBlank());
}

struct TubeCase {
  const char* what;
  bool VERT, ONEPFH;
  int32_t NTP;
  const char* inlet;  // deck's tube inlet location
  int32_t IFRNT, IREAR;
  const char* t1;     // location and digit of T1 after PUTND1
  const char* t2;
  const char* left;   // end codes after NVERT
  const char* right;
};

TEST(PUTND1, TubeNozzleCodesDigitsAndEndCodes) {
  const TubeCase cases[] = {
      {"vertical one pass, cone at the top", true, false, 1, "L", 1, 0, "L1", "R0", "N", "D"},
      {"vertical two passes, no options: vent on top, drain below", true, false, 2, "L", 0, 0, "L0", "L0", "V", "D"},
      {"vertical one pass, elbow on top, reducer below", true, false, 1, "L", 2, 3, "L2", "R3", "E", "R"},
      {"vertical one pass, inlet at the bottom", true, false, 1, "R", 3, 0, "R0", "L3", "R", "D"},
      {"vertical two passes at the bottom", true, false, 2, "R", 0, 2, "R2", "R2", " ", "E"},
      {"vertical, options outside 1..3 select nothing", true, false, 1, "L", 4, -1, "L0", "R0", "V", "D"},
      {"horizontal single-pass floating head", false, true, 1, "L", 0, 1, "L0", "R1", " ", "N"},
      {"horizontal floating head, inlet at the rear", false, true, 1, "R", 0, 1, "R1", "L0", " ", "N"},
  };
  for (const TubeCase& c : cases) {
    SCOPED_TRACE(c.what);
    State s;
    presetNozzles(s);
    s.dflt.TSHELL = "E";
    s.inp.NTP = c.NTP;
    s.inp.ND1(1, 5) = c.inlet;
    s.msv.VERT = c.VERT;
    s.msv.ONEPFH = c.ONEPFH;
    s.msv.IFRNT = c.IFRNT;
    s.msv.IREAR = c.IREAR;
    s.dflt.LEFT = "?";
    s.dflt.RIGHT = "?";
    int32_t ISEV = kIsevOk;
    PUTND1(s, ISEV);
    EXPECT_EQ(s.inp.ND1(1, 5).trimmed(), std::string(1, c.t1[0]));
    EXPECT_EQ(s.inp.ND1(1, 6).trimmed(), std::string(1, c.t1[1]));
    EXPECT_EQ(s.inp.ND1(2, 5).trimmed(), std::string(1, c.t2[0]));
    EXPECT_EQ(s.inp.ND1(2, 6).trimmed(), std::string(1, c.t2[1]));
    NVERT(s);
    EXPECT_EQ(s.dflt.LEFT.view(), c.left);
    EXPECT_EQ(s.dflt.RIGHT.view(), c.right);
  }
}

TEST(PUTND1, HorizontalUnitKeepsDigitsZeroWhateverTheOptions) {
  for (int32_t ntp : {1, 2}) {
    for (const char* inlet : {"L", "R"}) {
      State s;
      presetNozzles(s);
      s.dflt.TSHELL = "E";
      s.inp.NTP = ntp;
      s.inp.ND1(1, 5) = inlet;
      s.msv.IFRNT = 2;  // left over from a vertical unit: no effect here
      s.msv.IREAR = 3;
      int32_t ISEV = kIsevOk;
      PUTND1(s, ISEV);
      // One pass: the outlet is across from the inlet; more: beside it.
      const char* outlet = ntp > 1 ? inlet : (std::string(inlet) == "R" ? "L" : "R");
      EXPECT_EQ(s.inp.ND1(1, 5).trimmed(), inlet);
      EXPECT_EQ(s.inp.ND1(2, 5).trimmed(), outlet);
      EXPECT_EQ(s.inp.ND1(1, 6).trimmed(), "0");
      EXPECT_EQ(s.inp.ND1(2, 6).trimmed(), "0");
    }
  }
}

TEST(PUTND1, UnknownShellLetterStopsTheRunWithItsBlockAndMessage) {
  testing::HostFixture host;
  host.openReport();
  State& s = *host.state;
  presetNozzles(s);
  s.dflt.TSHELL = "Z";
  s.inp.NTP = 1;
  s.inp.ND1(1, 5) = "R";
  s.msv.VERT = true;
  s.msv.IREAR = 2;
  int32_t ISEV = kIsevWarning;
  PUTND1(s, ISEV);
  EXPECT_EQ(ISEV, kIsevFatal);

  const std::string stars(79, '*');
  const std::vector<std::string> expected = {" " + stars, " UNRECOGNIZED SHELL TYPE: Z", " FATAL STOP IN PUTND1",
                                             " " + stars};
  EXPECT_EQ(host.report(), expected);
  const auto& entries = host.unit.messageList().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "Dorvane error: Shell TEMA type (Z) not recognized.");
  EXPECT_EQ(entries[0].number, 15030);
  EXPECT_EQ(entries[0].severity, 1);

  // The tube side was done before the shell letter was looked at.
  EXPECT_EQ(s.inp.ND1(2, 5).trimmed(), "L");
  EXPECT_EQ(s.inp.ND1(1, 6).trimmed(), "2");
}

TEST(NVERT, OutletWinsOnASharedEndAndUnknownDigitsChangeNothing) {
  State s;
  presetNozzles(s);
  s.msv.VERT = true;
  s.inp.ND1(1, 5) = "L";
  s.inp.ND1(1, 6) = "1";
  s.inp.ND1(2, 5) = "L";
  s.inp.ND1(2, 6) = "2";
  NVERT(s);
  EXPECT_EQ(s.dflt.LEFT.view(), "E");
  EXPECT_EQ(s.dflt.RIGHT.view(), "D");

  s.inp.ND1(2, 6) = "7";
  NVERT(s);
  EXPECT_EQ(s.dflt.LEFT.view(), "N");

  // A horizontal unit has no drain end code, even with both nozzles at the front.
  s.msv.VERT = false;
  s.inp.ND1(2, 6) = "0";
  NVERT(s);
  EXPECT_EQ(s.dflt.LEFT.view(), "N");
  EXPECT_EQ(s.dflt.RIGHT.view(), " ");

  // A tube nozzle in neither end: no end code from it.
  s.inp.ND1(1, 5) = "M";
  s.inp.ND1(2, 5) = "M";
  s.dflt.LEFT = "?";
  NVERT(s);
  EXPECT_EQ(s.dflt.LEFT.view(), " ");
  EXPECT_EQ(s.dflt.RIGHT.view(), " ");
}

struct CoverCase {
  const char* front;
  const char* rear;
  int32_t IFRNT, IREAR;
  bool frontCleared, rearCleared;
};

TEST(FIXVER, RemovesTheFlatCoverOfAnEndThatCarriesTheTubeNozzle) {
  const CoverCase cases[] = {
      {"C", "N", 2, 0, true, false},  {"A", "L", 1, 3, true, true},   {"N", "N", 3, 1, true, true},
      {"B", "M", 2, 2, false, false},  // bonnet and head: no flat cover to remove
      {"A", "L", 0, 4, false, false},  // no arrangement selected
  };
  for (const CoverCase& c : cases) {
    SCOPED_TRACE(std::string(c.front) + c.rear + " options " + std::to_string(c.IFRNT) + "," +
                 std::to_string(c.IREAR));
    State s;
    s.dflt.TFRONT = c.front;
    s.dflt.TREAR = c.rear;
    s.msv.IFRNT = c.IFRNT;
    s.msv.IREAR = c.IREAR;
    for (int j = 1; j <= 7; ++j) {
      s.inp.FLNG(j, 1) = 2.0f;
      s.inp.FLNG(j, 2) = 4.0f;
      s.inp.BOLT(j) = 0.75f;
    }
    for (int k = 1; k <= 8; ++k) s.inp.TRPT(k) = 1.5f;
    FIXVER(s);

    const float front = c.frontCleared ? 0.0f : 1.0f;
    const float rear = c.rearCleared ? 0.0f : 1.0f;
    EXPECT_EQ(s.inp.FLNG(1, 1), 2.0f * front);
    EXPECT_EQ(s.inp.FLNG(1, 2), 4.0f * front);
    EXPECT_EQ(s.inp.BOLT(1), 0.75f * front);
    EXPECT_EQ(s.inp.TRPT(1), 1.5f * front);
    EXPECT_EQ(s.inp.FLNG(6, 1), 2.0f * rear);
    EXPECT_EQ(s.inp.FLNG(6, 2), 4.0f * rear);
    EXPECT_EQ(s.inp.BOLT(6), 0.75f * rear);
    EXPECT_EQ(s.inp.TRPT(4), 1.5f * rear);
    // Nothing else is touched.
    for (int j : {2, 3, 4, 5, 7}) EXPECT_EQ(s.inp.FLNG(j, 1), 2.0f);
    for (int k : {2, 3, 5, 6, 7, 8}) EXPECT_EQ(s.inp.TRPT(k), 1.5f);
  }
}

}  // namespace
}  // namespace dorvane
