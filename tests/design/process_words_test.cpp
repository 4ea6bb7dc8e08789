#include "design/process_words.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kStars79 = " " + std::string(79, '*');

// A horizontal unit set up by hand as the deck and the main sequence leave
// it: the four standard nozzles, tube nozzles up and down, shell nozzles up
// and down, no extra nozzles.
struct ProcessFixture {
  testing::HostFixture host;
  State& s = *host.state;

  ProcessFixture() {
    host.openReport();
    s.dflt.TFRONT = "B";
    s.dflt.TSHELL = "E";
    s.dflt.TREAR = "M";
    s.dflt.PPART = "H";
    s.msv.RBC = 0;
    s.inp.NTP = 2;
    s.inp.LE = 120.0f;
    const char* marks[4] = {"T1", "T2", "S1", "S2"};
    for (int i = 1; i <= 4; ++i) {
      s.inp.NS(i, 1) = 1.0f;
      s.inp.ND1(i, 1) = marks[i - 1];
    }
    tubeNozzles(0.0f, 180.0f);
    shellNozzles(0.0f, 180.0f);
  }

  void tubeNozzles(float in, float out) {
    s.inp.NS(1, 2) = in;
    s.inp.NS(2, 2) = out;
  }
  void shellNozzles(float in, float out) {
    s.inp.NS(3, 2) = in;
    s.inp.NS(4, 2) = out;
  }
  // Extra shell nozzle in row k.
  void extraNozzle(int k, const char* mark, const char* location, float orientation, float count = 1.0f) {
    s.inp.NS(k, 1) = count;
    s.inp.NS(k, 2) = orientation;
    s.inp.ND1(k, 1) = mark;
    s.inp.ND1(k, 5) = location;
  }

  // Mark and service of a coupling row, "" for an empty row.
  std::string channel(int row) const { return coupling(s.msv.CPC2, s.msv.CPN2, row); }
  std::string shell(int row) const { return coupling(s.msv.CPC1, s.msv.CPN1, row); }

  static std::string coupling(const Table2<Text6, 6, 5>& text, const Table2<float, 6, 3>& number, int row) {
    if (number(row, 2) == 0.0f) return "";
    EXPECT_EQ(number(row, 2), 1.0f);
    EXPECT_EQ(number(row, 3), 1.0f);
    EXPECT_EQ(text(row, 4), "6000#");
    return std::string(text(row, 1).trimmed()) + " " + std::string(text(row, 5).trimmed());
  }

  std::vector<std::string> channelRows() const {
    std::vector<std::string> rows;
    for (int k = 1; k <= 6; ++k) rows.push_back(channel(k));
    return rows;
  }
  std::vector<std::string> shellRows() const {
    std::vector<std::string> rows;
    for (int k = 1; k <= 6; ++k) rows.push_back(shell(k));
    return rows;
  }
};

// ---------------------------------------------------------------- saddles

struct SaddleCase {
  const char* name;
  int32_t UC;
  float LE;  // run units
  const char* shell;
  float AA, BB;  // inches
};

void PrintTo(const SaddleCase& c, std::ostream* os) { *os << c.name; }

class SaddleDefaults : public ::testing::TestWithParam<SaddleCase> {};

TEST_P(SaddleDefaults, FollowTheTubeLengthBands) {
  const SaddleCase& c = GetParam();
  ProcessFixture f;
  f.s.msv.UC = c.UC;
  f.s.inp.LE = c.LE;
  f.s.dflt.TSHELL = c.shell;
  PRCSUP(f.s);
  EXPECT_EQ(f.s.cal.SUPP(1), c.AA);
  EXPECT_EQ(f.s.cal.SUPP(2), c.BB);
  EXPECT_TRUE(f.host.report().empty());
}

INSTANTIATE_TEST_SUITE_P(
    ProcessWords, SaddleDefaults,
    ::testing::Values(
        // Below the table: AA = int(0.1095 x 89.9 + 29.687) = 39,
        // BB = int(0.6987 x 89.9 - 9.2643) = 53.
        SaddleCase{"Below90UsesTheLines", 0, 89.9f, "E", 39.0f, 53.0f},
        SaddleCase{"Band90LowerLimitIncluded", 0, 90.0f, "E", 42.0f, 72.0f},
        SaddleCase{"Band132", 0, 132.0f, "E", 42.0f, 96.0f},
        SaddleCase{"Band156", 0, 179.9f, "E", 48.0f, 108.0f},
        SaddleCase{"Band180", 0, 200.0f, "E", 54.0f, 120.0f},
        SaddleCase{"Band216", 0, 216.0f, "E", 54.0f, 156.0f},
        SaddleCase{"Band264", 0, 264.0f, "E", 60.0f, 192.0f},
        SaddleCase{"Band294", 0, 300.0f, "E", 66.0f, 204.0f},
        SaddleCase{"Band330UpperLimitExcluded", 0, 389.9f, "E", 66.0f, 204.0f},
        // From 390: AA = int(42.705 + 29.687) = 72, BB = int(272.49 - 9.264) = 263.
        SaddleCase{"From390UsesTheLines", 0, 390.0f, "E", 72.0f, 263.0f},
        // A kettle's front saddle is 6 in further back.
        SaddleCase{"KettleShiftsTheFrontSaddle", 0, 200.0f, "K", 60.0f, 120.0f},
        // 3048 mm is 120 in; the dimensions stay in inches here.
        SaddleCase{"MetricLengthTakenInInches", 1, 3048.0f, "E", 42.0f, 72.0f},
        SaddleCase{"MetricBelowTable", 1, 2000.0f, "E", 38.0f, 45.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- couplings

TEST(ProcessWords, UTubeVerticalPartitionVentsAndDrainsTheChannel) {
  ProcessFixture f;
  f.s.dflt.TREAR = "U";
  f.s.dflt.PPART = "V";
  f.s.msv.RBC = 1;
  f.tubeNozzles(90.0f, 270.0f);
  PRCESS(f.s);
  const std::vector<std::string> channel = {"C1 VENT", "C2 DRAIN", "C3 VENT", "C4 DRAIN", "", ""};
  EXPECT_EQ(f.channelRows(), channel);
  EXPECT_EQ(f.shellRows(), std::vector<std::string>(6, ""));
  EXPECT_TRUE(f.host.report().empty());
}

TEST(ProcessWords, FloatingHeadEndCouplingsOnTheShellThenShellSideNozzles) {
  ProcessFixture f;
  f.s.dflt.TREAR = "S";
  f.s.msv.RBC = 1;
  f.shellNozzles(90.0f, 270.0f);
  PRCESS(f.s);
  const std::vector<std::string> shell = {"C1 VENT", "C2 DRAIN", "", "", "C3 VENT", "C4 DRAIN"};
  EXPECT_EQ(f.shellRows(), shell);
  EXPECT_EQ(f.channelRows(), std::vector<std::string>(6, ""));
}

TEST(ProcessWords, FixedSinglePassHasChannelEndCouplings) {
  ProcessFixture f;
  f.s.inp.NTP = 1;
  PRCESS(f.s);
  const std::vector<std::string> channel = {"C1 VENT", "C2 DRAIN", "", "", "", ""};
  EXPECT_EQ(f.channelRows(), channel);
}

struct SideCouplingCase {
  float in, out;
  bool vent, drain;
};

// A nozzle on a side (90 or 270) leaves the bottom undrained; the top needs
// a vent unless one nozzle points up.
TEST(ProcessWords, ChannelVentAndDrainFollowTheTubeNozzles) {
  const SideCouplingCase cases[] = {
      {0.0f, 180.0f, false, false}, {90.0f, 270.0f, true, true}, {90.0f, 180.0f, true, true},
      {180.0f, 270.0f, true, true}, {90.0f, 0.0f, false, true},  {0.0f, 270.0f, false, true},
  };
  for (const SideCouplingCase& c : cases) {
    ProcessFixture f;
    f.tubeNozzles(c.in, c.out);
    PRCESS(f.s);
    SCOPED_TRACE(std::to_string(c.in) + " / " + std::to_string(c.out));
    // Marks run on: the drain takes C1 when there is no vent.
    EXPECT_EQ(f.channel(3), c.vent ? "C1 VENT" : "");
    EXPECT_EQ(f.channel(4), c.drain ? (c.vent ? "C2 DRAIN" : "C1 DRAIN") : "");
  }
}

struct ShellCouplingCase {
  const char* name;
  float in, out;
  std::vector<float> extraOrientations;
  const char* shell;
  const char* vent;   // expected shell row 5
  const char* drain;  // expected shell row 6
};

void PrintTo(const ShellCouplingCase& c, std::ostream* os) { *os << c.name; }

class ShellCouplings : public ::testing::TestWithParam<ShellCouplingCase> {};

TEST_P(ShellCouplings, ExtraNozzlesAtTopOrBottomTakeTheirPlace) {
  const ShellCouplingCase& c = GetParam();
  ProcessFixture f;
  f.s.dflt.TSHELL = c.shell;
  f.shellNozzles(c.in, c.out);
  int k = 7;
  for (float orientation : c.extraOrientations) f.extraNozzle(k++, "N", "M", orientation);
  f.s.inp.NXNOZ = static_cast<int32_t>(c.extraOrientations.size());
  PRCESS(f.s);
  EXPECT_EQ(f.shell(5), c.vent);
  EXPECT_EQ(f.shell(6), c.drain);
}

INSTANTIATE_TEST_SUITE_P(
    ProcessWords, ShellCouplings,
    ::testing::Values(
        ShellCouplingCase{"BothOnSides", 90.0f, 270.0f, {}, "E", "C1 VENT", "C2 DRAIN"},
        ShellCouplingCase{"ExtraAtTopSuppressesVent", 90.0f, 270.0f, {45.0f, 0.0f}, "E", "", "C1 DRAIN"},
        ShellCouplingCase{"ExtraAtBottomSuppressesDrain", 90.0f, 270.0f, {180.0f}, "E", "C1 VENT", ""},
        ShellCouplingCase{"ExtrasAtTopAndBottom", 90.0f, 270.0f, {180.0f, 0.0f}, "E", "", ""},
        // Inlet on a side, outlet up: only the bottom needs draining.
        ShellCouplingCase{"InletOnSideOutletUp", 90.0f, 0.0f, {}, "E", "", "C1 DRAIN"},
        ShellCouplingCase{"InletOnSideOutletDown", 270.0f, 180.0f, {}, "E", "C1 VENT", ""},
        ShellCouplingCase{"OutletOnSideInletUp", 0.0f, 90.0f, {}, "E", "", "C1 DRAIN"},
        ShellCouplingCase{"NeitherOnSide", 0.0f, 180.0f, {}, "E", "", ""},
        ShellCouplingCase{"KettleHasNone", 90.0f, 270.0f, {}, "K", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An extra nozzle within the first NXNOZ rows with count 0 adds no list
// entry; the coupling check looks only at the entries that exist, so the
// empty row cannot pass for a nozzle at the top.
TEST(ProcessWords, CouplingCheckIgnoresListRowsWithoutEntry) {
  ProcessFixture f;
  f.shellNozzles(90.0f, 270.0f);
  f.extraNozzle(7, "N1", "M", 45.0f);
  f.s.inp.NXNOZ = 2;  // row 8 left with count 0
  PRCESS(f.s);
  EXPECT_EQ(f.s.msv.IPR60, 2);
  EXPECT_EQ(f.shell(5), "C1 VENT");
  EXPECT_EQ(f.shell(6), "C2 DRAIN");
}

// ---------------------------------------------------------------- nozzle list

TEST(ProcessWords, NozzleAtTwoPositionsGetsASecondEntry) {
  ProcessFixture f;
  f.extraNozzle(7, "N1", "L", 90.0f, 2.0f);
  f.extraNozzle(8, "N2", "R", 270.0f);
  f.s.dflt.LOC2(7) = "R";
  f.s.dflt.ORI2(7) = 45.0f;
  f.s.inp.NXNOZ = 2;
  int32_t NX = 0;
  PRCSRT(f.s, NX);
  ASSERT_EQ(NX, 3);
  EXPECT_EQ(f.s.msv.IPR60, 3);
  const MAINSV& m = f.s.msv;
  EXPECT_EQ(m.PRC6(1, 1), "N1");
  EXPECT_EQ(m.PRC6(1, 2), "L");
  EXPECT_EQ(m.PRN(1, 3), 90.0f);
  EXPECT_EQ(m.PRC6(2, 1), "N2");
  EXPECT_EQ(m.PRN(2, 3), 270.0f);
  EXPECT_EQ(m.PRC6(3, 1), "N1");
  EXPECT_EQ(m.PRC6(3, 2), "R");
  EXPECT_EQ(m.PRN(3, 3), 45.0f);
  for (int r = 4; r <= 20; ++r) {
    EXPECT_TRUE(m.PRC6(r, 1).isBlank());
    EXPECT_EQ(m.PRC6(r, 2), "X");
  }
  for (int l = 1; l <= 10; ++l) EXPECT_EQ(m.LCT(l), 0);
  EXPECT_TRUE(f.host.report().empty());
}

// The location keys are set by no card: the list keeps its collection
// order even for entries whose location is blank.
TEST(ProcessWords, BlankLocationKeysMatchNothing) {
  ProcessFixture f;
  f.extraNozzle(7, "N1", "", 90.0f);
  f.extraNozzle(8, "N2", "M", 270.0f);
  f.s.inp.NXNOZ = 2;
  int32_t NX = 0;
  PRCSRT(f.s, NX);
  EXPECT_EQ(f.s.msv.PRC6(1, 1), "N1");
  EXPECT_EQ(f.s.msv.PRC6(2, 1), "N2");
  for (int l = 1; l <= 10; ++l) EXPECT_EQ(f.s.msv.LCT(l), 0);
}

TEST(ProcessWords, LocationKeysGroupTheListAndCountRows) {
  ProcessFixture f;
  f.extraNozzle(7, "N1", "L", 0.0f);
  f.extraNozzle(8, "N2", "R", 0.0f);
  f.extraNozzle(9, "N3", "M", 0.0f);
  f.extraNozzle(10, "N4", "R", 0.0f);
  f.s.inp.NXNOZ = 4;
  f.s.msv.PRT6(1) = "R";
  f.s.msv.PRT6(2) = "L";
  f.s.msv.PRT6(3) = "R";  // a repeated key takes no entry twice
  f.s.msv.LCT(1) = 5;     // the counts grow from what they hold
  int32_t NX = 0;
  PRCSRT(f.s, NX);
  ASSERT_EQ(NX, 4);
  const char* order[4] = {"N2", "N4", "N1", "N3"};
  for (int r = 1; r <= 4; ++r) EXPECT_EQ(f.s.msv.PRC6(r, 1), order[r - 1]) << r;
  EXPECT_EQ(f.s.msv.LCT(1), 7);
  EXPECT_EQ(f.s.msv.LCT(2), 1);
  EXPECT_EQ(f.s.msv.LCT(3), 2);
}

// Fourteen extra nozzles, each at two positions, ask for 28 entries.
TEST(ProcessWords, ListStopsAtTwentyEntriesWithAWarning) {
  ProcessFixture f;
  for (int k = 7; k <= 20; ++k) {
    f.extraNozzle(k, ("N" + std::to_string(k)).c_str(), "M", 90.0f, 2.0f);
    f.s.dflt.ORI2(k) = 0.0f;
  }
  f.s.inp.NXNOZ = 14;
  int32_t NX = 0;
  PRCSRT(f.s, NX);
  EXPECT_EQ(NX, 20);
  EXPECT_EQ(f.s.msv.IPR60, 28);
  // The first positions of all fourteen, then the second positions of the
  // first six.
  EXPECT_EQ(f.s.msv.PRC6(14, 1), "N20");
  EXPECT_EQ(f.s.msv.PRN(14, 3), 90.0f);
  EXPECT_EQ(f.s.msv.PRC6(20, 1), "N12");
  EXPECT_EQ(f.s.msv.PRN(20, 3), 0.0f);
  const Lines expected = {
      " " + std::string(79, '-'),
      " WARNING: 28 EXTRA SHELL NOZZLE POSITIONS - THE NOZZLE LIST HOLDS 20",
      " -------  POSITIONS AFTER THE 20TH ARE LEFT OUT (ROUTINE PRCSRT)",
  };
  EXPECT_EQ(f.host.report(), expected);
}

// ---------------------------------------------------------------- debug dump

TEST(ProcessWords, ProcessDebugDump) {
  ProcessFixture f;
  f.s.msv.DBGP = true;
  f.s.dflt.TREAR = "S";
  f.s.msv.RBC = 1;
  f.tubeNozzles(90.0f, 270.0f);
  f.shellNozzles(90.0f, 270.0f);
  f.extraNozzle(7, "N1", "M", 0.0f);
  f.extraNozzle(8, "N2", "R", 45.0f, 2.0f);
  f.s.dflt.LOC2(8) = "L";
  f.s.dflt.ORI2(8) = 135.0f;
  f.s.inp.NXNOZ = 2;
  PRCESS(f.s);
  // Shell end couplings C1 and C2, channel side nozzles C3 and C4, shell
  // drain C5 (the extra nozzle at the top takes the vent's place).
  const Lines expected = {
      kStars79,
      " DEBUG OUTPUT FROM PRCESS",
      kStars79,
      "",
      " --SUPPORTS--",
      "   AA=  42.\"",
      "   BB=  72.\"",
      "",
      " --COUPLINGS--",
      " MARK   SIZE        RAT   SERVICE",
      "  C3    1.000    \" 6000#   VENT      CHANNEL   3",
      "  C4    1.000    \" 6000#   DRAIN     CHANNEL   4",
      "  C1    1.000    \" 6000#   VENT      SHELL     1",
      "  C2    1.000    \" 6000#   DRAIN     SHELL     2",
      "  C5    1.000    \" 6000#   DRAIN     SHELL     6",
      "",
      " --EXTRA SHELL NOZZLES--",
      " MARK   LOC    ORIENT",
      "  N1     M        0.",
      "  N2     R       45.",
      "  N2     L      135.",
      "",
      " --LCT VALUES--",
      " A-0  B-0  C-0  D-0  E-0",
      " F-0  G-0  H-0  I-0  J-0",
      kStars79,
  };
  EXPECT_EQ(f.host.report(), expected);
}

TEST(ProcessWords, DumpWithoutCouplingsOrExtraNozzles) {
  ProcessFixture f;
  f.s.msv.DBGP = true;
  PRCESS(f.s);
  const Lines expected = {
      kStars79, " DEBUG OUTPUT FROM PRCESS", kStars79, "", " --SUPPORTS--", "   AA=  42.\"", "   BB=  72.\"", "",
      kStars79,
  };
  EXPECT_EQ(f.host.report(), expected);
}

// ---------------------------------------------------------------- PRCSUP.DAT

// Runs each test in an empty temporary working folder, restoring the
// working folder afterwards.
class SupportFile : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvane-prcsup-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::current_path(folder_);
    f_.s.msv.DBGS = true;
  }
  void TearDown() override {
    std::filesystem::current_path(saved_);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void writeFile(const std::string& content) {
    std::ofstream out(folder_ / "PRCSUP.DAT");
    out << content;
  }

  // The debug block around the given middle lines, ending with the values.
  static Lines block(const Lines& middle, const std::string& values) {
    Lines lines = {"", kStars79, " DEBUG FROM PRCSUP", kStars79};
    lines.insert(lines.end(), middle.begin(), middle.end());
    lines.push_back(values);
    lines.push_back(kStars79);
    return lines;
  }

  ProcessFixture f_;
  std::filesystem::path saved_;
  std::filesystem::path folder_;
};

TEST_F(SupportFile, AbsentFileKeepsDefaults) {
  PRCSUP(f_.s);
  EXPECT_EQ(f_.host.report(), block({" FILE: PRCSUP.DAT NOT FOUND !!!"}, " SUPP(1) =  42.00       SUPP(2) =  72.00"));
  EXPECT_EQ(f_.s.cal.SUPP(1), 42.0f);
  EXPECT_EQ(f_.s.cal.SUPP(2), 72.0f);
}

TEST_F(SupportFile, PresentFileGivesBothDimensions) {
  writeFile("  60.5\n  150\n");
  PRCSUP(f_.s);
  EXPECT_EQ(f_.host.report(), block({"", " ** SUPPORT DIMENSIONS FROM FILE: PRCSUP.DAT **", ""},
                                     " SUPP(1) =  60.50       SUPP(2) =  150.0"));
  EXPECT_EQ(f_.s.cal.SUPP(1), 60.5f);
  EXPECT_EQ(f_.s.cal.SUPP(2), 150.0f);
}

TEST_F(SupportFile, CommaSeparatedOnOneLine) {
  writeFile("60,150\n");
  PRCSUP(f_.s);
  EXPECT_EQ(f_.s.cal.SUPP(1), 60.0f);
  EXPECT_EQ(f_.s.cal.SUPP(2), 150.0f);
}

TEST_F(SupportFile, PartialFileKeepsWhatItHas) {
  writeFile("60\n");
  PRCSUP(f_.s);
  EXPECT_EQ(f_.host.report(), block({}, " SUPP(1) =  60.00       SUPP(2) =  72.00"));
  EXPECT_EQ(f_.s.cal.SUPP(1), 60.0f);
  EXPECT_EQ(f_.s.cal.SUPP(2), 72.0f);
}

TEST_F(SupportFile, UnreadableValueCountsAsNoFile) {
  writeFile("60 sixty\n");
  PRCSUP(f_.s);
  EXPECT_EQ(f_.host.report(),
            block({" FILE: PRCSUP.DAT COULD NOT BE READ - DEFAULTS KEPT !!!"}, " SUPP(1) =  42.00       SUPP(2) =  72.00"));
  EXPECT_EQ(f_.s.cal.SUPP(1), 42.0f);
  EXPECT_EQ(f_.s.cal.SUPP(2), 72.0f);
}

TEST_F(SupportFile, IgnoredWithoutTheSupportDebugGroup) {
  writeFile("60 150\n");
  f_.s.msv.DBGS = false;
  PRCSUP(f_.s);
  EXPECT_TRUE(f_.host.report().empty());
  EXPECT_EQ(f_.s.cal.SUPP(1), 42.0f);
  EXPECT_EQ(f_.s.cal.SUPP(2), 72.0f);
}

}  // namespace
}  // namespace dorvane
