#include "design/wall_thickness.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "design/design.hpp"
#include "host/messages.hpp"
#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

const std::string kDashes(79, '-');
const std::string kStars79(79, '*');
const std::string kStars49(49, '*');

// A channel (or shell) wall-thickness call on a state set up by hand, with
// the deck defaults: 150 psi, 0.125 in allowance, pipe stress 15000 psi,
// plate stress 17500 psi, joint efficiency 0.85, "RT-3", "NONE".
struct ThickFixture {
  testing::HostFixture host;
  State& s = *host.state;
  RunValues rv;
  int32_t ISEV = kIsevOk;

  explicit ThickFixture(int32_t UC = 0) {
    host.openReport();
    s.msv.UC = UC;
    const bool metric = UC == 1;
    rv.PSLIM = metric ? 584.2f : 23.0f;
    rv.THKP2 = metric ? 32.0f : 1.25f;
    rv.THKP3 = metric ? 38.0f : 1.5f;
    s.inp.PDC = s.inp.PDS = 150.0f;
    s.inp.CAC = s.inp.CAS = metric ? 3.175f : 0.125f;
    s.inp.RADC = s.inp.RADS = "RT-3";
    s.inp.PWHTC = s.inp.PWHTS = "NONE";
    s.inp.NTP = 2;
  }

  ThickCall channel(float D) {
    s.inp.DINS(1) = D;
    ThickCall c;
    c.pressure = &s.inp.PDC;
    c.corrosion = &s.inp.CAC;
    c.clad = &s.inp.CLADC;
    c.radiography = &s.inp.RADC;
    c.heatTreatment = &s.inp.PWHTC;
    c.SAP = 15000.0f;
    c.SAPL = 17500.0f;
    c.EFF = 0.85f;
    c.ICOMP = 5;
    c.IKIND = 1;
    c.name = "CHANNEL ";
    return c;
  }

  ThickCall shell(float D) {
    ThickCall c = channel(0.0f);
    s.inp.DINS(2) = D;
    c.pressure = &s.inp.PDS;
    c.corrosion = &s.inp.CAS;
    c.clad = &noClad;
    c.radiography = &s.inp.RADS;
    c.heatTreatment = &s.inp.PWHTS;
    c.ICOMP = 6;
    c.IKIND = 2;
    c.name = "SHELL   ";
    return c;
  }

  Lines report() { return host.report(); }
  const std::vector<memhost::Message>& messages() { return host.unit.messageList().entries(); }

  float noClad = 0.0f;
};

// ---------------------------------------------------------------- pipe or plate

struct PipeOrPlateCase {
  const char* name;
  int32_t UC;
  float D;             // inside diameter given, run units
  int32_t IPLATE;
  float ODOUT;         // run units
  float DINSafter;     // inside diameter left in DINS
};

void PrintTo(const PipeOrPlateCase& c, std::ostream* os) { *os << c.name; }

class PipeOrPlate : public ::testing::TestWithParam<PipeOrPlateCase> {};

// Pipe walls: 23 in is the 24 in pipe, STANDARD 0.375 (0.875 x 0.375 covers
// 150 x 12 / (15000 x 0.85 + 0.4 x 150) + 0.125 = 0.2655), so the inside
// diameter becomes 24 - 2 x 0.375. Plate: the minimum rolled plate (0.375 in
// up to 29 in; 9.525 mm, the 10 mm metric plate) governs, and the outside
// diameter is the diameter used plus two walls.
TEST_P(PipeOrPlate, ChoosesConstructionByPipeLimitAndPipeSize) {
  const PipeOrPlateCase& c = GetParam();
  ThickFixture f(c.UC);
  ThickCall call = f.channel(c.D);
  THICK(f.s, f.rv, call, f.ISEV);
  EXPECT_EQ(f.ISEV, kIsevOk);
  EXPECT_EQ(call.IPLATE, c.IPLATE);
  EXPECT_FLOAT_EQ(call.ODOUT, c.ODOUT);
  EXPECT_FLOAT_EQ(f.s.inp.DINS(1), c.DINSafter);
}

INSTANTIATE_TEST_SUITE_P(
    WallThickness, PipeOrPlate,
    ::testing::Values(
        PipeOrPlateCase{"Inch23IsThe24InchPipe", 0, 23.0f, 0, 24.0f, 23.25f},
        // 22 in is no pipe size when odd sizes take the next even pipe.
        PipeOrPlateCase{"Inch22IsPlate", 0, 22.0f, 1, 22.75f, 22.0f},
        PipeOrPlateCase{"Inch25AbovePipeLimitIsPlate", 0, 25.0f, 1, 25.75f, 25.0f},
        // 8 in: the 8.625 in pipe; 0.1755 in is covered by SCHE 30 0.277.
        PipeOrPlateCase{"Inch8IsThe8InchPipe", 0, 8.0f, 0, 8.625f, 8.625f - 2.0f * 0.277f},
        // 584.2 mm = 23 in: the 24 in pipe, 609.6 mm, wall 9.525 mm.
        PipeOrPlateCase{"Metric584IsPipe", 1, 584.2f, 0, 609.6f, 609.6f - 2.0f * 9.525f},
        // Above the limit: plate, not rounded to 10 mm.
        PipeOrPlateCase{"Metric600IsPlateNotRounded", 1, 600.0f, 1, 620.0f, 600.0f},
        // 505 mm is nearest 20 in, no pipe in the odd-size mode: plate
        // worked out as 510 mm while DINS keeps 505.
        PipeOrPlateCase{"Metric505IsPlateRoundedTo510", 1, 505.0f, 1, 530.0f, 505.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- FINDTH

struct ScheduleCase {
  const char* name;
  int32_t UC;
  float TCALC;  // run units
  float OD;     // run units
  const char* schedule;
  float wall;   // run units
};

void PrintTo(const ScheduleCase& c, std::ostream* os) { *os << c.name; }

class SchedulePick : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(SchedulePick, TakesThinnestWallCoveringTheMillTolerance) {
  const ScheduleCase& c = GetParam();
  testing::HostFixture host;
  host.openReport();
  float TSTD = -1.0f;
  Text<8> SCHED = "OLD";
  int32_t ISEV = kIsevOk;
  FINDTH(host.state->io, c.TCALC, TSTD, c.OD, c.UC, SCHED, ISEV);
  EXPECT_EQ(ISEV, kIsevOk);
  EXPECT_EQ(SCHED.str(), c.schedule);
  EXPECT_FLOAT_EQ(TSTD, c.wall);
  EXPECT_TRUE(host.report().empty());
}

INSTANTIATE_TEST_SUITE_P(
    WallThickness, SchedulePick,
    ::testing::Values(
        // 14 in, 0.32 in: 0.875 x 0.375 = 0.328 covers it; SCHE 30 and
        // STANDARD are both 0.375 and the earlier row wins.
        ScheduleCase{"EqualWallsEarlierRowWins", 0, 0.32f, 14.0f, "SCHE 30 ", 0.375f},
        // 22 in, 0.3 in: SCHE 40 has no 22 in wall (0) and is never taken.
        ScheduleCase{"EmptyEntryNeverChosen", 0, 0.3f, 22.0f, "STANDARD", 0.375f},
        // 8.625 in, 0.75 in: X EXTRA 0.875 (0.766) is thinner than SCHE 160
        // 0.906; SCHE 140 0.812 (0.711) falls short.
        ScheduleCase{"ExtraStrongLastRow", 0, 0.75f, 8.625f, "X EXTRA ", 0.875f},
        // 16 in, 1.3 in: only SCHE 160 1.594 (1.395) covers it.
        ScheduleCase{"HeaviestSchedule", 0, 1.3f, 16.0f, "SCHE 160", 1.594f},
        // 24 in, 1.0 in: SCHE 80 is 1.218 at 24 in (0.969 of SCHE 60 gives
        // only 0.848).
        ScheduleCase{"Schedule80At24InchIs1218", 0, 1.0f, 24.0f, "SCHE 80 ", 1.218f},
        // Metric: 219.075 mm is the 8.625 in pipe; 7.62 mm = 0.3 in needs
        // SCHE 60 0.406 in (0.355), returned in millimetres.
        ScheduleCase{"MetricWallInMillimetres", 1, 7.62f, 219.075f, "SCHE 60 ", 0.406f * 25.4f},
        // Zero pressure and no allowance: no wall is needed, the lightest
        // schedule made in the size is taken. 22 in: STANDARD 0.375; the
        // empty SCHE 40 entry is no schedule.
        ScheduleCase{"ZeroThicknessTakesLightestWall", 0, 0.0f, 22.0f, "STANDARD", 0.375f},
        // Vacuum gives a negative thickness: 20 in, STANDARD 0.375.
        ScheduleCase{"VacuumTakesLightestWall", 0, -0.011f, 20.0f, "STANDARD", 0.375f},
        // 8.625 in: SCHE 30 0.277 is the lightest.
        ScheduleCase{"ZeroThicknessSmallestPipe", 1, 0.0f, 219.075f, "SCHE 30 ", 0.277f * 25.4f}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScheduleErrorCase {
  const char* name;
  float TCALC, OD;
  Lines block;
  int32_t number;
  std::string message;
};

void PrintTo(const ScheduleErrorCase& c, std::ostream* os) { *os << c.name; }

class ScheduleError : public ::testing::TestWithParam<ScheduleErrorCase> {};

TEST_P(ScheduleError, StopsTheRunWithItsBlockAndMessage) {
  const ScheduleErrorCase& c = GetParam();
  testing::HostFixture host;
  host.openReport();
  float TSTD = -1.0f;
  Text<8> SCHED = "OLD";
  int32_t ISEV = kIsevWarning;
  FINDTH(host.state->io, c.TCALC, TSTD, c.OD, 0, SCHED, ISEV);
  EXPECT_EQ(ISEV, kIsevFatal);
  EXPECT_EQ(TSTD, 0.0f);
  EXPECT_TRUE(SCHED.isBlank());
  EXPECT_EQ(host.report(), c.block);
  const auto& messages = host.unit.messageList().entries();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, c.number);
  EXPECT_EQ(messages[0].severity, kSeverityError);
  EXPECT_EQ(messages[0].text, c.message);
}

const char* const kFindthOpen = " ********* FATAL ERROR IN ROUTINE FINDTH *********";

INSTANTIATE_TEST_SUITE_P(
    WallThickness, ScheduleError,
    ::testing::Values(
        ScheduleErrorCase{"DiameterOutsideSchedules",
                          0.3f,
                          30.0f,
                          {kFindthOpen, " PIPE THICKNESS ARE ONLY AVAILABLE FOR PIPE 8\"-24\"",
                           " FINDTH WAS SENT DIA=  30.00", " " + kStars49},
                          15025,
                          "Dorvane error: Thicknesses are only available for sizes 8\"-24\". Diameter is  30.00"},
        ScheduleErrorCase{"DiameterNotInSchedules",
                          0.3f,
                          9.0f,
                          {kFindthOpen, " COULD NOT LOCATE DIAMETER SENT TO FINDTH", " DIAMETER SENT WAS   9.00",
                           " " + kStars49},
                          15026,
                          "Dorvane error: Could not locate table for thickness calculation.  Diameter is   9.00"},
        // 24 in: the heaviest wall 2.344 less 12.5 % is 2.051, short of 2.1.
        ScheduleErrorCase{"NoWallThickEnough",
                          2.1f,
                          24.0f,
                          {kFindthOpen, " CALCULATED THICKNESS FOR PIPE IS TOO LARGE OR TOO",
                           " SMALL - THERE IS NO VALUE FOR THE STD THICKNESS", " AVAILABLE - TCALC SENT TO FINDTH IS  2.100",
                           " " + kStars49},
                          15027,
                          "Dorvane error: Calculated thickness for pipe is too large or too small.  There is no "
                          "value for the standard thickness available.  Thickness used in calculation is  2.100"},
        // A NaN thickness (no number from the formula) fits no schedule.
        ScheduleErrorCase{"ThicknessNotANumber",
                          std::numeric_limits<float>::quiet_NaN(),
                          22.0f,
                          {kFindthOpen, " CALCULATED THICKNESS FOR PIPE IS TOO LARGE OR TOO",
                           " SMALL - THERE IS NO VALUE FOR THE STD THICKNESS", " AVAILABLE - TCALC SENT TO FINDTH IS ******",
                           " " + kStars49},
                          15027,
                          "Dorvane error: Calculated thickness for pipe is too large or too small.  There is no "
                          "value for the standard thickness available.  Thickness used in calculation is ******"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- report blocks

TEST(WallThickness, PipeChannelBlockWithDebug) {
  ThickFixture f;
  f.s.msv.DBGT = true;
  ThickCall call = f.channel(23.0f);
  THICK(f.s, f.rv, call, f.ISEV);
  // 150 x 12 / 12810 + 0.125 = 0.2655 in on the 24 in pipe.
  const Lines expected = {
      "",
      " " + kDashes,
      " THICKNESS CALCULATIONS - CORROSION ALLOWANCE INCLUDED - UNITS ARE INCHES",
      "",
      " WALL THICKNESS - CHANNEL",
      " -------------------------",
      " CALCULATED THICKNESS....: 0.2655    (BASED ON PIPE  EQUATION)",
      " STANDARD THICKNESS......: 0.3750",
      " STANDARD PIPE WITH OD 24.000 INCHES",
      " " + kStars79,
      " DEBUG OUTPUT FROM CHANNEL",
      " " + kStars79,
      " Tcalc=0.2655     Tout=0.3750      Dout= 23.25",
      " Din = 23.00     PIPE",
      " D   = 24.00",
      " Pr  = 150.0",
      " Sa  =0.1500E+05",
      " Eff =0.8500",
      " Ca  =0.1250",
      " " + kStars79,
      " ***** ROUTINE THICK  - ISEV: 1 *****",
  };
  EXPECT_EQ(f.report(), expected);
  EXPECT_FLOAT_EQ(f.s.inp.TRPT(5), 0.375f);
  EXPECT_EQ(f.s.inp.RADC, "RT-3");
  EXPECT_EQ(f.s.inp.PWHTC, "NONE");
}

TEST(WallThickness, EveryComponentRepeatsTheSectionHeader) {
  ThickFixture f;
  ThickCall channel = f.channel(30.0f);
  THICK(f.s, f.rv, channel, f.ISEV);
  ThickCall shell = f.shell(30.0f);
  THICK(f.s, f.rv, shell, f.ISEV);
  int headers = 0;
  for (const std::string& line : f.report()) {
    if (line.find("THICKNESS CALCULATIONS - CORROSION ALLOWANCE INCLUDED") != std::string::npos) ++headers;
  }
  EXPECT_EQ(headers, 2);
  // Minimum rolled plate 0.4375 in for 30 in: outside diameter 30.875 in.
  EXPECT_FLOAT_EQ(f.s.inp.TRPT(5), 0.4375f);
  EXPECT_FLOAT_EQ(f.s.inp.TRPT(6), 0.4375f);
  EXPECT_FLOAT_EQ(shell.ODOUT, 30.875f);
}

// A clad channel: the formula takes no allowance, the thickness line shows
// the cladding, and the channel's allowance is zero for the rest of the run.
TEST(WallThickness, CladChannelDropsItsCorrosionAllowance) {
  ThickFixture f;
  f.s.inp.CLADC = 0.25f;
  ThickCall call = f.channel(30.0f);
  THICK(f.s, f.rv, call, f.ISEV);
  // 150 x 15 / (17500 x 0.85 - 0.6 x 150) = 0.1522; the minimum plate for
  // 30 in (0.4375) governs.
  const Lines expected = {
      "",
      " " + kDashes,
      " THICKNESS CALCULATIONS - CORROSION ALLOWANCE INCLUDED - UNITS ARE INCHES",
      "",
      " WALL THICKNESS - CHANNEL",
      " -------------------------",
      " CALCULATED THICKNESS....: 0.1522    (BASED ON PLATE EQUATION)",
      " STANDARD THICKNESS......: 0.4375     +   0.2500    CLAD",
      " CORROSION ALLOWANCE SET TO ZERO     <---",
  };
  EXPECT_EQ(f.report(), expected);
  EXPECT_EQ(f.s.inp.CAC, 0.0f);
  EXPECT_EQ(f.s.inp.CAS, 0.125f);
  EXPECT_FLOAT_EQ(call.ODOUT, 30.875f);
}

TEST(WallThickness, MetricCladChannelPrintsWholeMillimetres) {
  ThickFixture f(1);
  f.s.inp.CLADC = 6.35f;
  ThickCall call = f.channel(762.0f);
  THICK(f.s, f.rv, call, f.ISEV);
  // 150 x 381 / 14785 = 3.865 mm; 762 mm is 30 in: minimum plate 11.1125 mm, standard metric plate 13 mm.
  const Lines expected = {
      "",
      " " + kDashes,
      " THICKNESS CALCULATIONS - CORROSION ALLOWANCE INCLUDED - UNITS ARE MM",
      "",
      " WALL THICKNESS - CHANNEL",
      " -------------------------",
      " CALCULATED THICKNESS....:  3.865    (BASED ON PLATE EQUATION)",
      " STANDARD THICKNESS......:   13       +      6   CLAD",
      " CORROSION ALLOWANCE SET TO ZERO     <---",
  };
  EXPECT_EQ(f.report(), expected);
  EXPECT_FLOAT_EQ(f.s.inp.TRPT(5), 13.0f);
  EXPECT_FLOAT_EQ(call.ODOUT, 788.0f);
}

// ---------------------------------------------------------------- upgrades

// Plate 60 in, no allowance, plate stress 17500 psi, efficiency 0.85:
// t = P x 30 / (14875 - 0.6 P).
TEST(WallThickness, StandardWallOfExactly125KeepsTheJointEfficiency) {
  ThickFixture f;
  f.s.inp.PDC = 580.0f;  // 17400 / 14527 = 1.198 -> 1.25 in plate
  f.s.inp.CAC = 0.0f;
  ThickCall call = f.channel(60.0f);
  THICK(f.s, f.rv, call, f.ISEV);
  EXPECT_FLOAT_EQ(f.s.inp.TRPT(5), 1.25f);
  EXPECT_EQ(f.s.inp.RADC, "RT-3");
  for (const std::string& line : f.report()) {
    EXPECT_EQ(line.find("NEW"), std::string::npos) << line;
  }
}

TEST(WallThickness, WallAbove125RaisesEfficiencyAndRadiography) {
  ThickFixture f;
  f.s.inp.PDC = 620.0f;  // 18600 / 14503 = 1.282 -> 1.375 in, above 1.25
  f.s.inp.CAC = 0.0f;
  ThickCall call = f.channel(60.0f);
  THICK(f.s, f.rv, call, f.ISEV);
  // Recomputed with E = 1: 18600 / (17500 - 372) = 1.086 -> 1.125 in.
  const Lines tail = {
      " CALCULATED THICKNESS....:  1.086    (BASED ON PLATE EQUATION)",
      " STANDARD THICKNESS......:  1.125",
      " NEW JOINT EFFICIENCY....:  1.000    <---",
      " NEW RADIOGRAPHY.........:  RT-1     <---",
  };
  const Lines lines = f.report();
  ASSERT_GE(lines.size(), tail.size());
  EXPECT_EQ(Lines(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
  EXPECT_FLOAT_EQ(f.s.inp.TRPT(5), 1.125f);
  EXPECT_EQ(f.s.inp.RADC, "RT-1");
  EXPECT_FLOAT_EQ(call.EFF, 0.85f);  // the caller's efficiency is not changed
}

TEST(WallThickness, GivenFullEfficiencyUpgradesRadiographyOnly) {
  ThickFixture f;
  ThickCall call = f.channel(30.0f);
  call.EFF = 1.0f;
  THICK(f.s, f.rv, call, f.ISEV);
  const Lines lines = f.report();
  EXPECT_EQ(lines.back(), " NEW RADIOGRAPHY.........:  RT-1     <---");
  for (const std::string& line : lines) EXPECT_EQ(line.find("NEW JOINT"), std::string::npos);
  EXPECT_EQ(f.s.inp.RADC, "RT-1");
}

TEST(WallThickness, FourPassChannelAlwaysGetsHeatTreatment) {
  ThickFixture f;
  f.s.inp.NTP = 4;
  ThickCall channel = f.channel(30.0f);
  THICK(f.s, f.rv, channel, f.ISEV);
  EXPECT_EQ(f.report().back(), " NEW PWHT................:  YES      <---");
  EXPECT_EQ(f.s.inp.PWHTC, "YES");

  // The shell of the same unit keeps "NONE" at 0.4375 in.
  ThickCall shell = f.shell(30.0f);
  THICK(f.s, f.rv, shell, f.ISEV);
  EXPECT_EQ(f.s.inp.PWHTS, "NONE");
}

TEST(WallThickness, ShellAbove15InchGetsHeatTreatment) {
  ThickFixture f;
  f.s.inp.PDS = 800.0f;  // 60 in plate: 1.799 -> 1.875 in raises E to 1: 24100/17020 + 0.125 = 1.541 -> 1.625
  ThickCall shell = f.shell(60.0f);
  THICK(f.s, f.rv, shell, f.ISEV);
  EXPECT_FLOAT_EQ(f.s.inp.TRPT(6), 1.625f);
  EXPECT_EQ(f.s.inp.PWHTS, "YES");
  EXPECT_EQ(f.s.inp.PWHTC, "NONE");
}

// ---------------------------------------------------------------- failures

// A stainless pipe shell at atmospheric pressure or under vacuum, without
// corrosion allowance: at 0 psi the formula asks for no wall, under vacuum
// for the small wall of its magnitude; either way the shell is made of the
// lightest schedule of its size.
TEST(WallThickness, PipeWithoutPressureTakesTheLightestSchedule) {
  for (const float pressure : {0.0f, -14.0f}) {
    ThickFixture f;
    f.s.inp.PDS = pressure;
    f.s.inp.CAS = 0.0f;
    ThickCall call = f.shell(19.0f);
    THICK(f.s, f.rv, call, f.ISEV);
    EXPECT_EQ(f.ISEV, kIsevOk) << pressure;
    EXPECT_TRUE(f.messages().empty()) << pressure;
    // 20 in pipe: STANDARD 0.375 is the lightest wall; the bore 19.25 in.
    EXPECT_FLOAT_EQ(f.s.inp.TRPT(6), 0.375f) << pressure;
    EXPECT_FLOAT_EQ(f.s.inp.DINS(2), 19.25f) << pressure;
    EXPECT_FLOAT_EQ(call.ODOUT, 20.0f) << pressure;
    const Lines lines = f.report();
    // 14 x 10 / (15000 x 0.85 + 5.6) = 0.01098 in.
    const std::string calculated = pressure == 0.0f ? " 0.000    " : "0.1098E-01";
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6], " CALCULATED THICKNESS....: " + calculated + "(BASED ON PIPE  EQUATION)");
    EXPECT_EQ(lines[7], " STANDARD THICKNESS......: 0.3750");
    EXPECT_EQ(lines[8], " STANDARD PIPE WITH OD 20.000 INCHES");
  }
}

// Vacuum loads a wall like an internal pressure of its magnitude: the block
// of a design at -P is that of +P, line for line (the debug pressure is the
// one the formula took), so the calculated wall never falls below the
// corrosion allowance.
TEST(WallThickness, VacuumIsSizedByItsMagnitude) {
  struct Case {
    const char* what;
    int32_t UC;
    float D;
    float P;
  };
  const Case cases[] = {
      {"plate shell", 0, 25.0f, 14.7f},
      {"pipe shell", 0, 19.0f, 14.7f},
      {"metric plate shell", 1, 635.0f, 14.7f},
      // A pressure far beyond any vacuum shows the sign of the load, not
      // only of a small term: 1.41 in, with the joint efficiency raised.
      {"heavy plate shell", 0, 60.0f, 600.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lines blocks[2];
    float walls[2];
    for (int k = 0; k < 2; ++k) {
      ThickFixture f(c.UC);
      f.s.msv.DBGT = true;
      f.s.inp.PDS = k == 0 ? c.P : -c.P;
      ThickCall call = f.shell(c.D);
      THICK(f.s, f.rv, call, f.ISEV);
      EXPECT_EQ(f.ISEV, kIsevOk);
      blocks[k] = f.report();
      walls[k] = f.s.inp.TRPT(6);
    }
    EXPECT_EQ(blocks[1], blocks[0]);
    EXPECT_EQ(walls[1], walls[0]);
  }

  // The example AES shell: 14.7 x 12.625 / (17500 x 0.85 - 8.82) + 0.125
  // = 0.1375 in, above the 0.125 allowance.
  ThickFixture f;
  f.s.inp.PDS = -14.7f;
  ThickCall call = f.shell(25.0f);
  THICK(f.s, f.rv, call, f.ISEV);
  EXPECT_EQ(f.report()[6], " CALCULATED THICKNESS....: 0.1375    (BASED ON PLATE EQUATION)");
}

// The thin-wall formulas hold up to P = 0.385 S E, judged with the
// efficiency the wall ends with: 0.1 % either side of the limit, for a
// given efficiency of 1 and for 0.85, which the thick wall raises to 1.
// Plate 60 in with no allowance, plate stress 1000 psi: the limit is 385
// psi.
struct RangeCase {
  const char* name;
  float P;
  float EFF;
  bool pipe;
  int16_t number;  // 0: the wall is worked out
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class ThinWallRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(ThinWallRange, EndsAtThePressureTheFormulaHoldsFor) {
  const RangeCase& c = GetParam();
  ThickFixture f;
  f.s.inp.PDS = c.P;
  f.s.inp.CAS = 0.0f;
  ThickCall call = f.shell(c.pipe ? 19.0f : 60.0f);
  call.SAP = call.SAPL = 1000.0f;
  call.EFF = c.EFF;
  THICK(f.s, f.rv, call, f.ISEV);
  const Lines lines = f.report();
  if (c.number == 0) {
    EXPECT_EQ(f.ISEV, kIsevOk);
    EXPECT_TRUE(f.messages().empty());
    // 384.6 x 30 / (1000 - 230.8) = 15.0 in, rolled as 15 in.
    EXPECT_EQ(lines[6], " CALCULATED THICKNESS....:  15.00    (BASED ON PLATE EQUATION)");
    EXPECT_FLOAT_EQ(f.s.inp.TRPT(6), 15.0f);
    if (c.EFF < 1.0f) {
      EXPECT_EQ(lines[8], " NEW JOINT EFFICIENCY....:  1.000    <---");
    }
    return;
  }
  EXPECT_EQ(f.ISEV, kIsevFatal);
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_EQ(f.messages()[0].number, c.number);
  if (c.number != 15052) return;
  // Judged with E = 1 whatever the efficiency given.
  const std::string text = std::string("Dorvane error: The design pressure of 385.385 psi is beyond the range of "
                                       "the thin-wall formula for the shell wall (") +
                           (c.pipe ? "pipe" : "plate") +
                           " equation): it must be at most 0.385 times the allowable stress times the joint "
                           "efficiency, 0.385 x 1000 psi x 1 = 385 psi. No wall thickness can be calculated.";
  EXPECT_EQ(f.messages()[0].text, text);
  // The message cut at blanks into lines of the report, between a rule and
  // the line that ends the run.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], " " + kDashes);
  EXPECT_EQ(lines[1], "Dorvane error: The design pressure of 385.385 psi is beyond the range of the");
  EXPECT_EQ(lines[5], "        ********** EXECUTION TERMINATED **********");
  EXPECT_EQ(f.s.inp.TRPT(6), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    WallThickness, ThinWallRange,
    ::testing::Values(RangeCase{"PlateJustWithin", 384.615f, 1.0f, false, 0},
                      RangeCase{"PlateJustBeyond", 385.385f, 1.0f, false, 15052},
                      RangeCase{"PlateRaisedEfficiencyJustWithin", 384.615f, 0.85f, false, 0},
                      RangeCase{"PlateRaisedEfficiencyJustBeyond", 385.385f, 0.85f, false, 15052},
                      // Beyond the range a pipe would find no schedule either;
                      // the range is the cause that is named.
                      RangeCase{"PipeJustBeyond", 385.385f, 0.85f, true, 15052},
                      // Just within, 3.3 in is more than any 20 in schedule.
                      RangeCase{"PipeJustWithinFindsNoSchedule", 384.615f, 0.85f, true, 15027}),
    [](const auto& info) { return std::string(info.param.name); });

// Where S E - 0.6 P is not above zero at the given efficiency the plate
// formula gives no wall: the wall is worked out at once with the raised
// efficiency, as a wall above 1.25 in is, and the thin-wall range at E = 1
// decides whether it can be worked out at all.
struct NoWallCase {
  const char* name;
  float pressure, SAPL, EFF;
  float wall;           // standard thickness, in; 0: refused
  std::string tail;     // calculated and standard thickness as printed, or the message
};

void PrintTo(const NoWallCase& c, std::ostream* os) { *os << c.name; }

class NoWallAtTheGivenEfficiency : public ::testing::TestWithParam<NoWallCase> {};

// Plate channel 60 in, no allowance.
TEST_P(NoWallAtTheGivenEfficiency, RaisesTheEfficiencyOrStopsBeyondTheRange) {
  const NoWallCase& c = GetParam();
  ThickFixture f;
  f.s.inp.PDC = c.pressure;
  f.s.inp.CAC = 0.0f;
  f.s.inp.TRPT(5) = 7.0f;
  ThickCall call = f.channel(60.0f);
  call.SAPL = c.SAPL;
  call.EFF = c.EFF;
  THICK(f.s, f.rv, call, f.ISEV);
  const Lines lines = f.report();
  ASSERT_FALSE(lines.empty());

  if (c.wall > 0.0f) {
    EXPECT_EQ(f.ISEV, kIsevOk);
    EXPECT_TRUE(f.messages().empty());
    const Lines tail = {
        " CALCULATED THICKNESS....: " + c.tail.substr(0, 10) + "(BASED ON PLATE EQUATION)",
        " STANDARD THICKNESS......: " + c.tail.substr(10),
        " NEW JOINT EFFICIENCY....:  1.000    <---",
        " NEW PWHT................:  YES      <---",
        " NEW RADIOGRAPHY.........:  RT-1     <---",
    };
    ASSERT_GE(lines.size(), tail.size());
    EXPECT_EQ(Lines(lines.end() - static_cast<long>(tail.size()), lines.end()), tail);
    EXPECT_FLOAT_EQ(f.s.inp.TRPT(5), c.wall);
    EXPECT_FLOAT_EQ(call.ODOUT, 60.0f + 2.0f * c.wall);
    EXPECT_FLOAT_EQ(call.EFF, c.EFF);
    return;
  }

  // The one block of a wall that cannot be worked out, nothing changed.
  EXPECT_EQ(f.ISEV, kIsevFatal);
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_EQ(f.messages()[0].number, 15052);
  EXPECT_EQ(f.messages()[0].severity, kSeverityError);
  EXPECT_EQ(f.messages()[0].text, c.tail);
  EXPECT_EQ(lines.front(), " " + kDashes);
  EXPECT_EQ(lines.back(), "        ********** EXECUTION TERMINATED **********");
  for (const std::string& line : lines) EXPECT_EQ(line.find("FATAL ERROR IN ROUTINE THICK"), std::string::npos);
  EXPECT_EQ(f.s.inp.TRPT(5), 7.0f);
  EXPECT_EQ(f.s.inp.DINS(1), 60.0f);
  EXPECT_EQ(f.s.inp.RADC, "RT-3");
  EXPECT_EQ(f.s.inp.PWHTC, "NONE");
}

std::string channelBeyondRange(const std::string& pressure, const std::string& stress, const std::string& range) {
  return "Dorvane error: The design pressure of " + pressure +
         " psi is beyond the range of the thin-wall formula for the channel wall (plate equation): it must be at "
         "most 0.385 times the allowable stress times the joint efficiency, 0.385 x " +
         stress + " psi x 1 = " + range + " psi. No wall thickness can be calculated.";
}

INSTANTIATE_TEST_SUITE_P(
    WallThickness, NoWallAtTheGivenEfficiency,
    ::testing::Values(
        // 1000 psi on 4800 psi plate: 4800 x 0.125 = 600 = 0.6 x 1000
        // exactly, no wall at 0.125. With E = 1, 1000 x 30 / (4800 - 600) =
        // 7.143 in, rolled as 7.25 in.
        NoWallCase{"ZeroTermAtTheGivenEfficiency", 1000.0f, 4800.0f, 0.125f, 7.25f, " 7.143     7.250"},
        NoWallCase{"NegativeTermAtTheGivenEfficiency", 1000.0f, 4800.0f, 0.1f, 7.25f, " 7.143     7.250"},
        // As small an efficiency as a deck can give.
        NoWallCase{"EfficiencyJustAboveZero", 1000.0f, 4800.0f, 1e-6f, 7.25f, " 7.143     7.250"},
        // Just above the zero term the formula gives 1,250 in, which the
        // thick-wall rule raises: the same wall on either side.
        NoWallCase{"JustPositiveTermRaisedByItsWall", 1000.0f, 4800.0f, 0.13f, 7.25f, " 7.143     7.250"},
        // 0.1 % within the end of the range at E = 1 (0.385 x 4800 = 1848
        // psi), no wall at 0.2: 1846.152 x 30 / (4800 - 1107.69) = 15.00 in.
        NoWallCase{"PointOnePercentWithinTheRangeAtFullEfficiency", 1846.152f, 4800.0f, 0.2f, 15.0f,
                   " 15.00     15.00"},
        // 17500 x 0.85 < 0.6 x 30000, and 30000 psi is beyond 0.385 x 17500
        // even at E = 1.
        NoWallCase{"PressureBeyondPlateStress", 30000.0f, 17500.0f, 0.85f,
                   0.0f, channelBeyondRange("30000", "17500", "6737.5")},
        NoWallCase{"PointOnePercentBeyondTheRangeAtFullEfficiency", 1849.848f, 4800.0f, 0.2f, 0.0f,
                   channelBeyondRange("1849.848", "4800", "1848")},
        // A stress of zero (which the deck checks refuse) leaves no range,
        // with or without pressure, rather than a wall of 0 / 0.
        NoWallCase{"ZeroPlateStress", 150.0f, 0.0f, 0.85f, 0.0f, channelBeyondRange("150", "0", "0")},
        NoWallCase{"ZeroPlateStressWithoutPressure", 0.0f, 0.0f, 0.85f, 0.0f, channelBeyondRange("0", "0", "0")}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- nozzle fit

// Main nozzles against the outside diameter of the part they sit on, as the
// wall step left it (ODOUT, plate flag), at the 1e-5 tolerance and 0.1 %
// either side of equality. A nozzle's outside diameter is its pipe's (8 in:
// 8.625, 12 in: 12.75, from 14 in on the size), or its size where no pipe
// has it.
struct FitCase {
  const char* name;
  int32_t UC;
  const char* shell;
  float sizes[5];  // inches: T1, T2, S1, S2, S3
  bool thirdNozzle;
  float channelOD, shellOD;  // run units
  bool channelPlate, shellPlate;
  float clad;                // channel cladding, run units
  std::string refusal;       // empty: every nozzle fits
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class NozzleFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(NozzleFit, RefusesOnlyANozzleWiderThanItsPart) {
  const FitCase& c = GetParam();
  ThickFixture f(c.UC);
  State& s = f.s;
  s.dflt.TSHELL = c.shell;
  s.inp.CLADC = c.clad;
  static const char* const kMarks[5] = {"T1", "T2", "S1", "S2", "S3"};
  for (int k = 1; k <= 5; ++k) {
    s.inp.NS(k, 3) = c.sizes[k - 1];
    s.inp.ND1(k, 1) = kMarks[k - 1];
  }
  s.inp.NS(5, 1) = c.thirdNozzle ? 1.0f : 0.0f;
  ThickCall channel = f.channel(0.0f);
  channel.ODOUT = c.channelOD;
  channel.IPLATE = c.channelPlate ? 1 : 0;
  ThickCall shell = f.shell(0.0f);
  shell.ODOUT = c.shellOD;
  shell.IPLATE = c.shellPlate ? 1 : 0;

  NOZFIT(s, channel, shell, f.ISEV);
  if (c.refusal.empty()) {
    EXPECT_EQ(f.ISEV, kIsevOk);
    EXPECT_TRUE(f.messages().empty());
    EXPECT_TRUE(f.report().empty());
    return;
  }
  EXPECT_EQ(f.ISEV, kIsevFatal);
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_EQ(f.messages()[0].number, 15053);
  EXPECT_EQ(f.messages()[0].severity, kSeverityError);
  EXPECT_EQ(f.messages()[0].text, c.refusal);
  const Lines lines = f.report();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "        ********** EXECUTION TERMINATED **********");
}

INSTANTIATE_TEST_SUITE_P(
    WallThickness, NozzleFit,
    ::testing::Values(
        // Full-size tees on the 8 in pipe.
        FitCase{"SizeOnSizePipe", 0, "E", {8, 8, 8, 8, 0}, false, 8.625f, 8.625f, false, false, 0.0f, ""},
        // A 13.25 in bore with the 0.375 in plate is 14 in across, as wide
        // as the 14 in nozzle; 0.1 % narrower it is too narrow, 0.1 % wider
        // or within 1e-5 it holds the nozzle.
        FitCase{"NextWholeSizeOnPlate", 0, "E", {6, 6, 8, 14, 0}, false, 14.0f, 14.0f, true, true, 0.0f, ""},
        FitCase{"PartPointOnePercentWider", 0, "E", {6, 6, 8, 14, 0}, false, 14.0f, 14.014f, true, true, 0.0f, ""},
        FitCase{"PartWithinTheTolerance", 0, "E", {6, 6, 8, 14, 0}, false, 14.0f, 13.99993f, true, true, 0.0f, ""},
        FitCase{"PartPointOnePercentNarrower", 0, "E", {6, 6, 8, 14, 0}, false, 14.0f, 13.986f, true, true, 0.0f,
                "Dorvane error: Card 216 shell outlet nozzle size is 14; its outside diameter of 14 in (nozzle S2) "
                "must be at most the outside diameter of the shell it sits on, 13.986 in (rolled from plate)."},
        // 24 in nozzles on the 8 in pipe: the first in card order is named.
        FitCase{"FirstNozzleInCardOrderNamed", 0, "E", {24, 24, 24, 24, 0}, false, 8.625f, 8.625f, false, false,
                0.0f,
                "Dorvane error: Card 216 tube inlet nozzle size is 24; its outside diameter of 24 in (nozzle T1) "
                "must be at most the outside diameter of the channel it sits on, 8.625 in."},
        // A size without a pipe is its own diameter: 10.02 in on the 10 in
        // pipe; 13 in is not the 14 in pipe, so it fits 13.5 in.
        FitCase{"SizeWithoutAPipeIsItsOwnDiameter", 0, "E", {6, 6, 10.02f, 13, 0}, false, 10.75f, 13.5f, false,
                true, 0.0f, ""},
        // 11.75 in bore, plate 12.5 in across: the 12 in nozzle pipe (12.75)
        // does not fit.
        FitCase{"TwelveInchOnElevenSeventyFivePlate", 0, "E", {12, 6, 8, 8, 0}, false, 12.5f, 12.5f, true, true,
                0.0f,
                "Dorvane error: Card 216 tube inlet nozzle size is 12; its outside diameter of 12.75 in (nozzle T1) "
                "must be at most the outside diameter of the channel it sits on, 12.5 in (rolled from plate)."},
        // Metric: sizes stay inches, diameters are millimetres.
        FitCase{"MetricSizeOnSize", 1, "E", {8, 8, 8, 8, 0}, false, 219.075f, 219.075f, false, false, 0.0f, ""},
        FitCase{"MetricTwelveInchOnPlate", 1, "E", {6, 12, 8, 8, 0}, false, 317.5f, 317.5f, true, true, 0.0f,
                "Dorvane error: Card 216 tube outlet nozzle size is 12; its outside diameter of 323.85 mm (nozzle "
                "T2) must be at most the outside diameter of the channel it sits on, 317.5 mm (rolled from "
                "plate)."},
        // The channel's cladding widens it on either side: 12.5 + 2 x 0.125
        // holds the 12 in nozzle, 12.5 + 2 x 0.1 does not.
        FitCase{"CladChannelHoldsTheNozzle", 0, "E", {12, 6, 8, 8, 0}, false, 12.5f, 12.5f, true, true, 0.125f, ""},
        FitCase{"CladChannelTooNarrow", 0, "E", {12, 6, 8, 8, 0}, false, 12.5f, 12.5f, true, true, 0.1f,
                "Dorvane error: Card 216 tube inlet nozzle size is 12; its outside diameter of 12.75 in (nozzle T1) "
                "must be at most the outside diameter of the channel it sits on, 12.7 in (rolled from plate, "
                "cladding included)."},
        // A kettle's shell nozzles sit on its kettle shell, the third one
        // too; a third nozzle size on another shell, or on a kettle without
        // the nozzle, is not used.
        FitCase{"KettleShellNozzles", 0, "K", {8, 8, 24, 24, 24}, true, 8.625f, 42.75f, false, true, 0.0f, ""},
        FitCase{"KettleThirdNozzleTooWide", 0, "K", {8, 8, 6, 12, 30}, true, 8.625f, 24.75f, false, true, 0.0f,
                "Dorvane error: Card 226 third shell nozzle size is 30; its outside diameter of 30 in (nozzle S3) "
                "must be at most the outside diameter of the kettle shell it sits on, 24.75 in (rolled from "
                "plate)."},
        FitCase{"ThirdNozzleUnusedOffAKettle", 0, "E", {8, 8, 8, 8, 30}, true, 8.625f, 8.625f, false, false, 0.0f,
                ""},
        FitCase{"KettleWithoutAThirdNozzle", 0, "K", {8, 8, 8, 8, 30}, false, 8.625f, 24.75f, false, true, 0.0f,
                ""},
        // A size of 0 names no nozzle.
        FitCase{"NoSizeNoNozzle", 0, "E", {0, 0, 0, 0, 0}, false, 8.625f, 8.625f, false, false, 0.0f, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- vacuum warning

TEST(WallThickness, VacuumDesignIsWarnedOnce) {
  struct Case {
    float PDS, PDC;
    const char* report;   // the side named in the report line, empty: no warning
    const char* message;
  };
  const Case cases[] = {
      {150.0f, 300.0f, "", ""},
      {0.0f, 0.0f, "", ""},
      {-14.7f, 300.0f, "SHELL DESIGN PRESSURE IS", "shell design pressure is"},
      {150.0f, -0.1f, "CHANNEL DESIGN PRESSURE IS", "channel design pressure is"},
      {-14.7f, -5.0f, "SHELL AND CHANNEL DESIGN PRESSURES ARE", "shell and channel design pressures are"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.report);
    ThickFixture f;
    f.s.inp.PDS = c.PDS;
    f.s.inp.PDC = c.PDC;
    VACWRN(f.s, f.ISEV);
    if (std::string(c.report).empty()) {
      EXPECT_EQ(f.ISEV, kIsevOk);
      EXPECT_TRUE(f.report().empty());
      EXPECT_TRUE(f.messages().empty());
      continue;
    }
    EXPECT_EQ(f.ISEV, kIsevWarning);
    const Lines expected = {
        " " + kDashes,
        std::string(" WARNING: ") + c.report + " BELOW ZERO (VACUUM)",
        " -------  WALLS, HEADS AND TUBESHEETS ARE SIZED FOR THE MAGNITUDE OF THE",
        "          PRESSURE; NO EXTERNAL-PRESSURE (BUCKLING) CHECK WAS MADE",
        " " + kDashes,
    };
    EXPECT_EQ(f.report(), expected);
    ASSERT_EQ(f.messages().size(), 1u);
    EXPECT_EQ(f.messages()[0].number, 15057);
    EXPECT_EQ(f.messages()[0].severity, kSeverityWarning);
    EXPECT_EQ(f.messages()[0].text, std::string("Dorvane warning: The ") + c.message +
                                        " below zero (vacuum): the walls, heads and tubesheets are sized for the "
                                        "magnitude of the pressure, and no external-pressure (buckling) check "
                                        "was made.");
  }
}

}  // namespace
}  // namespace dorvane
