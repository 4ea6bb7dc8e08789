// Whole runs of the example decks on the wall step: nozzles as large as the
// shell or channel they sit on (full-size tees) finish, a nozzle pipe wider
// than its part stops naming both diameters; vacuum sizes walls and
// tubesheets by its magnitude and is warned once; a stress that puts the
// pressure beyond the thin-wall formula stops the run, and a joint
// efficiency too low for any plate wall is raised to 1 before the range is
// judged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

struct WallRun {
  const char* name;
  const char* example;
  const char* units;  // the run's: "in" or "mm"
  std::string bore;   // shell inside diameter, card 204 item 1
  Lines cards;        // other cards changed
  bool refused;
  int16_t first;      // number of the first message; 0: none
  std::string text;   // its beginning
  // The calculated tubesheet thickness as the report prints it, where the
  // row is about the tubesheet.
  std::string tubesheet = {};
  // Consecutive report lines the finished run holds, where the row is
  // about a wall's block.
  Lines block = {};
};

void PrintTo(const WallRun& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> items(const std::string& card) {
  std::vector<std::string> out;
  std::size_t from = 0;
  for (std::size_t comma; (comma = card.find(',', from)) != std::string::npos; from = comma + 1) {
    out.push_back(card.substr(from, comma - from));
  }
  out.push_back(card.substr(from));
  return out;
}

const std::string* findCard(const Lines& deck, const std::string& number) {
  const auto at = std::find_if(deck.begin(), deck.end(), [&](const std::string& l) { return l.rfind(number, 0) == 0; });
  return at == deck.end() ? nullptr : &*at;
}

// The row's deck: card 204 takes the row's bore with the example's tube
// length and passes.
Lines deckOf(const WallRun& c) {
  Lines cards = c.cards;
  const Lines example = testing::exampleWith(c.example, {});
  const std::vector<std::string> tubes = items(*findCard(example, "204"));
  cards.insert(cards.begin(), "204," + c.bore + "," + tubes[2] + "," + tubes[3]);
  return testing::exampleWith(c.example, cards);
}

using testing::hasAsterisks;

constexpr const char* kCalculated = " CALCULATED THICKNESS....: ";

class WallRunTable : public ::testing::TestWithParam<WallRun> {};

TEST_P(WallRunTable, FinishesSoundlyOrStopsNamingTheCause) {
  const WallRun& c = GetParam();
  const Lines deck = deckOf(c);
  const testing::RunOutput out = testing::runAlone(&rivodo, deck, testing::examplePresets(c.example));
  ASSERT_FALSE(out.report.empty());

  if (c.refused) {
    testing::expectRefused(out, c.first, c.text);
    return;
  }

  EXPECT_LT(out.isev, 5);
  for (const memhost::Message& m : out.messages) EXPECT_NE(m.severity, 1) << m.text;
  if (c.first == 0) {
    EXPECT_TRUE(out.messages.empty()) << out.messages.front().text;
  } else {
    ASSERT_FALSE(out.messages.empty());
    EXPECT_EQ(out.messages.front().number, c.first);
    EXPECT_EQ(out.messages.front().text.substr(0, c.text.size()), c.text);
  }
  for (const std::string& line : out.report) EXPECT_FALSE(hasAsterisks(line)) << line;
  if (!c.block.empty()) {
    EXPECT_NE(std::search(out.report.begin(), out.report.end(), c.block.begin(), c.block.end()), out.report.end())
        << c.block.front();
  }

  // Every calculated wall covers its own corrosion allowance, and the
  // tubesheet both sides' (card 205 items 3 and 4, the run's units).
  const std::vector<std::string> conditions = items(*findCard(deck, "205"));
  const double shellAllowance = std::stod(conditions[3]);
  const double channelAllowance = std::stod(conditions[4]);
  int walls = 0;
  for (auto it = out.report.begin(); it + 1 < out.report.end(); ++it) {
    double allowance = 0.0;
    if (it->rfind(" WALL THICKNESS - CHANNEL", 0) == 0) {
      allowance = channelAllowance;
    } else if (it->rfind(" WALL THICKNESS - ", 0) == 0) {
      allowance = shellAllowance;
    } else if (*it == " TUBESHEET THICKNESS") {
      allowance = shellAllowance + channelAllowance;
    } else {
      continue;
    }
    const std::string& calculated = *(it + 2);
    ASSERT_EQ(calculated.rfind(kCalculated, 0), 0u) << calculated;
    const double t = std::stod(calculated.substr(27, 10));
    EXPECT_GE(t, allowance * (1.0 - 1e-4)) << *it << ": " << calculated;
    if (*it == " TUBESHEET THICKNESS" && !c.tubesheet.empty()) {
      EXPECT_EQ(calculated, kCalculated + c.tubesheet);
    }
    ++walls;
  }
  EXPECT_GE(walls, 3);
}

// All four main nozzles of the shell's own pipe size, in 240 in (6096 mm)
// tubes, with a count the bore holds. A 22 in nozzle has no standard flange:
// its flanges are given.
WallRun sizeOnSize(const char* name, bool metric, const std::string& bore, int size, int16_t first = 0,
                   const std::string& text = "") {
  const double boreInches = std::stod(bore) / (metric ? 25.4 : 1.0);
  const std::string tubes = std::to_string(static_cast<int>(0.5 * (boreInches / 0.75) * (boreInches / 0.75)));
  const std::string n = std::to_string(size);
  Lines cards = {"216," + n + "," + n + "," + n + "," + n + ",0,180,0,180",
                 metric ? "220,19.05,0,2.11," + tubes + ",0,1.75" : "220,0.75,0,0.083," + tubes + ",0,1.75"};
  if (size == 22) cards.push_back("217,29.5,5.5,29.5,5.5,29.5,5.5,29.5,5.5");
  return WallRun{name, metric ? "bem-metric" : "aes-inch", metric ? "mm" : "in", bore, cards, false, first, text};
}

const std::string kSupportMoved = "Dorvane warning: LEFT  support was moved more than";
const std::string kBothSupportsMoved = "Dorvane warning: Both supports were moved from the";
const std::string kVacuum =
    "Dorvane warning: The shell design pressure is below zero (vacuum): the walls, heads and tubesheets are sized "
    "for the magnitude of the pressure, and no external-pressure (buckling) check was made.";
const std::string kChannelVacuum =
    "Dorvane warning: The channel design pressure is below zero (vacuum): the walls, heads and tubesheets are "
    "sized for the magnitude of the pressure, and no external-pressure (buckling) check was made.";
// Pressures and stresses are psi in both unit systems: 10 kg/sq cm is 142.23
// psi.
std::string beyondRange(const std::string& pressure, const std::string& wall = "shell",
                        const std::string& equation = "plate") {
  return "Dorvane error: The design pressure of " + pressure +
         " psi is beyond the range of the thin-wall formula for the " + wall + " wall (" + equation +
         " equation): it must be at most 0.385 times the allowable stress times the joint efficiency, 0.385 x 92 psi x "
         "1 = 35.42 psi. No wall thickness can be calculated.";
}

// The deck of a fixed-tubesheet unit, 25 in by 192 in, 150 psi on either
// side, built from the AES example.
Lines bem25(const Lines& more) {
  return testing::with({"203,BEM", "205,150,150,0.125,0.125,500,450,0,0,0", "215,150#,150#,RF,RF",
                        "216,6,6,8,8,0,180,0,180", "220,0.75,0,0.083,380,0,1.75", "221,0,0,0", "225,0"},
                       more);
}

// The block of a wall worked out with the joint efficiency raised to 1.
Lines raisedWall(const std::string& name, const std::string& calculated, const std::string& standard) {
  return {" WALL THICKNESS - " + name,
          " -------------------------",
          " CALCULATED THICKNESS....: " + calculated + "    (BASED ON PLATE EQUATION)",
          " STANDARD THICKNESS......: " + standard,
          " NEW JOINT EFFICIENCY....:  1.000    <---",
          " NEW PWHT................:  YES      <---",
          " NEW RADIOGRAPHY.........:  RT-1     <---"};
}

INSTANTIATE_TEST_SUITE_P(
    SizeOnSize, WallRunTable,
    ::testing::Values(
        // The bores the wall step takes as pipe: 8, 10, 12 in and the odd
        // sizes 13 to 23 in (the pipe of the next even size), each with the
        // nozzle of that pipe: nozzle and shell equally wide. The larger
        // nozzles move the saddles clear of them.
        sizeOnSize("Inch8Pipe", false, "8", 8), sizeOnSize("Inch10Pipe", false, "10", 10),
        sizeOnSize("Inch12Pipe", false, "12", 12), sizeOnSize("Inch14Pipe", false, "13", 14),
        sizeOnSize("Inch16Pipe", false, "15", 16, 15023, kSupportMoved),
        sizeOnSize("Inch18Pipe", false, "17", 18, 15023, kSupportMoved),
        sizeOnSize("Inch20Pipe", false, "19", 20, 15023, kSupportMoved),
        sizeOnSize("Inch22Pipe", false, "21", 22, 15023, kSupportMoved),
        sizeOnSize("Inch24Pipe", false, "23", 24, 15022, kBothSupportsMoved),
        // Bores of the pipes themselves (schedule 40 at 8 and 10 in,
        // standard wall from 14 in), rolled from plate with the 0.375 in
        // wall: 8.731 and 10.77 in across; 13.25 to 23.25 in exactly as
        // wide as the nozzle of the next whole size.
        sizeOnSize("Inch8Schedule40Bore", false, "7.981", 8), sizeOnSize("Inch10Schedule40Bore", false, "10.02", 10),
        sizeOnSize("Inch14StandardBore", false, "13.25", 14),
        sizeOnSize("Inch16StandardBore", false, "15.25", 16, 15023, kSupportMoved),
        sizeOnSize("Inch18StandardBore", false, "17.25", 18, 15023, kSupportMoved),
        sizeOnSize("Inch20StandardBore", false, "19.25", 20, 15023, kSupportMoved),
        sizeOnSize("Inch22StandardBore", false, "21.25", 22, 15023, kSupportMoved),
        sizeOnSize("Inch24StandardBore", false, "23.25", 24, 15022, kBothSupportsMoved),
        // Metric: the same bores in millimetres; nozzle sizes stay inches.
        sizeOnSize("Metric8Pipe", true, "203.2", 8), sizeOnSize("Metric10Pipe", true, "254", 10),
        sizeOnSize("Metric12Pipe", true, "304.8", 12), sizeOnSize("Metric14Pipe", true, "330.2", 14),
        sizeOnSize("Metric16Pipe", true, "381", 16), sizeOnSize("Metric18Pipe", true, "431.8", 18),
        sizeOnSize("Metric20Pipe", true, "482.6", 20), sizeOnSize("Metric22Pipe", true, "533.4", 22),
        sizeOnSize("Metric24Pipe", true, "584.2", 24), sizeOnSize("Metric8Schedule40Bore", true, "202.7", 8),
        sizeOnSize("Metric10Schedule40Bore", true, "254.508", 10),
        sizeOnSize("Metric14StandardBore", true, "336.55", 14), sizeOnSize("Metric16StandardBore", true, "387.35", 16),
        sizeOnSize("Metric18StandardBore", true, "438.15", 18), sizeOnSize("Metric20StandardBore", true, "488.95", 20),
        sizeOnSize("Metric22StandardBore", true, "539.75", 22),
        // Above the 584.2 mm pipe limit: plate with the 10 mm wall.
        sizeOnSize("Metric24StandardBore", true, "590.55", 24)),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    NozzleFit, WallRunTable,
    ::testing::Values(
        // 14 in outlet on the 13.25 in bore, 14 in across with its plate:
        // 0.1 % narrower (bore 13.236) stops, 0.1 % wider (13.264) runs.
        WallRun{"Inch14OutletOn13_25", "aes-inch", "in", "13.25",
                {"216,6,6,8,14,0,180,0,180", "220,0.75,0,0.083,150,0,1.75"}, false, 0, ""},
        WallRun{"Inch14OutletPointOnePercentNarrower", "aes-inch", "in", "13.236",
                {"216,6,6,8,14,0,180,0,180", "220,0.75,0,0.083,150,0,1.75"}, true, 15053,
                "Dorvane error: Card 216 shell outlet nozzle size is 14; its outside diameter of 14 in (nozzle S2) "
                "must be at most the outside diameter of the shell it sits on, 13.986 in (rolled from plate)."},
        WallRun{"Inch14OutletPointOnePercentWider", "aes-inch", "in", "13.264",
                {"216,6,6,8,14,0,180,0,180", "220,0.75,0,0.083,150,0,1.75"}, false, 0, ""},
        // Metric plate above the pipe limit, 10 mm wall: 589.6 mm is as wide
        // as the 24 in nozzle (609.6 mm); 0.1 % either side.
        WallRun{"Metric24OutletOnItsWidth", "bem-metric", "mm", "589.6", {"216,6,6,8,24,180,0,0,180"}, false, 0, ""},
        WallRun{"Metric24OutletPointOnePercentNarrower", "bem-metric", "mm", "588.99", {"216,6,6,8,24,180,0,0,180"},
                true, 15053,
                "Dorvane error: Card 216 shell outlet nozzle size is 24; its outside diameter of 609.6 mm (nozzle "
                "S2) must be at most the outside diameter of the shell it sits on, 608.99 mm (rolled from plate)."},
        WallRun{"Metric24OutletPointOnePercentWider", "bem-metric", "mm", "590.21", {"216,6,6,8,24,180,0,0,180"},
                false, 0, ""},
        // A 20 in outlet on a vertical 19.25 in shell.
        WallRun{"Vertical20OutletOn19_25", "bem-vertical", "in", "19.25", {"216,4,4,6,20,0,180,0,180"}, false, 0, ""},
        // A 10.02 in nozzle, no pipe size, is its own diameter: on the
        // 254.508 mm bore (the 10 in pipe, 273.05 mm) it fits.
        WallRun{"Metric10_02NozzleOn254_508",
                "bem-metric",
                "mm",
                "254.508",
                {"216,6,6,10.02,8,180,0,0,180", "217,0,0,0,0,16,3.5,0,0", "220,19.05,0,2.11,50,0,1.75"},
                false,
                0,
                ""},
        // 24 in nozzles on the 8 in pipe: the first in card order is named.
        WallRun{"Inch24NozzlesOn8",
                "aes-inch",
                "in",
                "8",
                {"216,24,24,24,24,0,180,0,180", "220,0.75,0,0.083,50,0,1.75"},
                true,
                15053,
                "Dorvane error: Card 216 tube inlet nozzle size is 24; its outside diameter of 24 in (nozzle T1) "
                "must be at most the outside diameter of the channel it sits on, 8.625 in."},
        WallRun{"Metric24NozzlesOn203_2",
                "bem-metric",
                "mm",
                "203.2",
                {"216,24,24,24,24,180,0,0,180", "220,19.05,0,2.11,50,0,1.75"},
                true,
                15053,
                "Dorvane error: Card 216 tube inlet nozzle size is 24; its outside diameter of 609.6 mm (nozzle T1) "
                "must be at most the outside diameter of the channel it sits on, 219.075 mm."},
        WallRun{"Vertical24InletOn19_25", "bem-vertical", "in", "19.25", {"216,4,4,24,4,0,180,0,180"}, true, 15053,
                "Dorvane error: Card 216 shell inlet nozzle size is 24; its outside diameter of 24 in (nozzle S1) "
                "must be at most the outside diameter of the shell it sits on, 20 in (rolled from plate)."},
        // An 11.75 in bore (12 in extra-strong pipe) is no pipe the wall
        // step takes: plate, 12.5 in across, too narrow for the 12 in
        // nozzle (12.75 in); 298.45 mm is nearest 12 in and is the pipe.
        WallRun{"Inch12NozzleOn11_75",
                "aes-inch",
                "in",
                "11.75",
                {"216,12,6,8,8,0,180,0,180", "220,0.75,0,0.083,100,0,1.75"},
                true,
                15053,
                "Dorvane error: Card 216 tube inlet nozzle size is 12; its outside diameter of 12.75 in (nozzle T1) "
                "must be at most the outside diameter of the channel it sits on, 12.5 in (rolled from plate)."},
        WallRun{"Metric12NozzleOn298_45", "bem-metric", "mm", "298.45",
                {"216,12,6,8,8,180,0,0,180", "220,19.05,0,2.11,100,0,1.75"}, false, 0, ""},
        // A kettle's shell nozzles sit on its kettle shell, 36 in with a
        // 0.4375 in plate: 36.875 in across. A 36 in outlet fits (its weight
        // is taken as a 24 in nozzle's); a 42 in third nozzle does not.
        WallRun{"KettleOutletOnTheKettleShell",
                "akt-inch",
                "in",
                "30",
                {"216,8,8,6,36,0,180,180,0", "217,13.5,4,13.5,4,11,3.5,46,6", "222,36,1,1,1"},
                false,
                15046,
                "Dorvane warning: Nozzle size is greater than 24\""},
        WallRun{"KettleThirdNozzleWiderThanTheKettle",
                "akt-inch",
                "in",
                "30",
                {"222,36,1,1,1", "226,42,0,36", "227,53,6.5"},
                true,
                15053,
                "Dorvane error: Card 226 third shell nozzle size is 42; its outside diameter of 42 in (nozzle S3) "
                "must be at most the outside diameter of the kettle shell it sits on, 36.875 in (rolled from "
                "plate)."}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Vacuum, WallRunTable,
    ::testing::Values(
        // Shell under full vacuum, 0.125 in allowances: shell and bonnet
        // walls 0.1375 and 0.1395 in, above the allowance; the tubesheet
        // carries the channel's 300 psi plus the shell's vacuum.
        WallRun{"InchWallsAboveTheAllowance", "aes-inch", "in", "25", {"205,-14.7,300,0.125,0.125,500,450,0,0,0"},
                false, 15057, kVacuum, " 2.240"},
        // A vacuum condenser without allowance, full vacuum against
        // atmosphere: a positive wall, and a tubesheet for 14.7 psi on the
        // shell side's diameter: 19.25/2 x sqrt(14.7/17500) = 0.2790.
        WallRun{"CondenserWithoutAllowance", "bem-vertical", "in", "19.25", {"205,-14.7,0,0,0,350,300,0,0,0"}, false,
                15057, kVacuum, "0.2790"},
        // 150 psi shell against a channel under full vacuum: 164.7 psi
        // across the tubesheet, sqrt(164.7/150) times the bending term of
        // 150 psi (1.2895 in) plus the 0.3125 allowance.
        WallRun{"TubesheetForPressurePlusVacuum", "aes-inch", "in", "25", {"205,150,-14.7,0.125,0.125,500,450,0,0,0"},
                false, 15057, kChannelVacuum, " 1.663"},
        // Metric: -1.03 kg/sq cm is -14.65 psi. Full vacuum on the shell
        // against atmosphere: the tubesheet takes 14.65 psi on the shell
        // side's diameter, 616/2 x sqrt(14.65/17500) + 6 = 14.91 mm.
        WallRun{"MetricWallsAboveTheAllowance", "bem-metric", "mm", "610", {"205,-1.03,0,3,3,200,150,0,0,0"}, false,
                15057, kVacuum, " 14.91"},
        // 10.5 kg/sq cm (149.34 psi) on the shell against the channel's
        // vacuum: 163.99 psi, 308 x sqrt(163.99/17500) + 6 = 35.82 mm.
        WallRun{"MetricTubesheetForPressurePlusVacuum", "bem-metric", "mm", "610",
                {"205,10.5,-1.03,3,3,200,150,0,0,0"}, false, 15057, kChannelVacuum, " 35.82"}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    ThinWallRange, WallRunTable,
    ::testing::Values(
        // 92 psi plate stress at 150 psi with full joint efficiency: the
        // limit is 35.4 psi. Today's 1,585 in wall is refused.
        WallRun{"Inch92PsiShellPlate",
                "beu-inch",
                "in",
                "42",
                {"203,BHU", "205,150,150,0.125,0.125,400,350,0,0,0", "206,1,1,3,3,0,0",
                 "229,17500,15000,15000,17500,92"},
                true,
                15052,
                beyondRange("150")},
        WallRun{"Metric92PsiShellPlate", "bem-metric", "mm", "610",
                {"206,1,1,3,3,0,0", "229,17500,15000,15000,17500,92"}, true, 15052, beyondRange("142.23")}),
    [](const auto& info) { return std::string(info.param.name); });

// A joint efficiency at which S E - 0.6 P is not above zero gives no plate
// wall: the wall is worked out with the efficiency raised to 1, as any
// thick wall is, and the thin-wall range at E = 1 decides. Beyond it, the
// same refusal as with a given efficiency of 1; within it, a finished run.
INSTANTIATE_TEST_SUITE_P(
    NoWallAtTheGivenEfficiency, WallRunTable,
    ::testing::Values(
        // 92 psi shell plate: 92 x 0.85 < 0.6 x 150, and 150 psi is beyond
        // 0.385 x 92 x 1 = 35.42 psi.
        WallRun{"Inch92PsiShellPlateAt085", "aes-inch", "in", "25", bem25({"229,17500,15000,15000,17500,92"}),
                true, 15052, beyondRange("150")},
        WallRun{"Inch92PsiShellPlateAtFullEfficiency", "aes-inch", "in", "25",
                bem25({"206,1,1,3,3,0,0", "229,17500,15000,15000,17500,92"}), true, 15052, beyondRange("150")},
        // 420 psi shell plate at 0.2: 84 psi is below 0.6 x 150, yet 150 psi
        // is within 0.385 x 420 x 1 = 161.7 psi. With E = 1:
        // 150 x (12.5 + 0.125) / (420 - 90) + 0.125 = 5.864 in, a 6 in plate.
        WallRun{"Inch420PsiShellPlateAt02",
                "aes-inch",
                "in",
                "25",
                bem25({"206,0.2,0.2,3,3,0,0", "229,17500,15000,15000,17500,420"}),
                false,
                0,
                "",
                "",
                raisedWall("SHELL", " 5.864", " 6.000")},
        // The channel's 300 psi on 92 psi plate at 0.85.
        WallRun{"Inch92PsiChannelPlateAt085", "aes-inch", "in", "25", {"229,17500,15000,15000,92,17500"}, true,
                15052, beyondRange("300", "channel")},
        // 800 psi channel plate at 0.2: 160 psi is below 0.6 x 300, and 300
        // psi within 0.385 x 800 = 308 psi. With E = 1:
        // 300 x 12.625 / (800 - 180) + 0.125 = 6.234 in, a 6.25 in plate.
        WallRun{"Inch800PsiChannelPlateAt02",
                "aes-inch",
                "in",
                "25",
                {"206,0.85,0.2,3,3,0,0", "229,17500,15000,15000,800,17500"},
                false,
                15023,
                kSupportMoved,
                "",
                raisedWall("CHANNEL", " 6.234", " 6.250")},
        // The bonnet of the rear head S, rolled from plate, where the 23 in
        // shell is pipe of its own stress.
        WallRun{"Inch92PsiBonnetPlateAt085", "aes-inch", "in", "23", {"229,17500,15000,17500,17500,92"}, true,
                15052, beyondRange("150", "bonnet")},
        // A pipe wall always has a positive S E + 0.4 P; beyond the range
        // it stops the same way.
        WallRun{"Inch92PsiShellPipeAt085", "aes-inch", "in", "23", {"229,17500,15000,92,17500,17500"}, true, 15052,
                beyondRange("150", "shell", "pipe")},
        WallRun{"Metric92PsiShellPlateAt085", "bem-metric", "mm", "610", {"229,17500,15000,15000,17500,92"}, true,
                15052, beyondRange("142.23")},
        // 142.23 psi on 420 psi plate at 0.2, within 161.7 psi at E = 1:
        // 142.23 x (305 + 3) / (420 - 85.34) + 3 = 133.9 mm, a 135 mm plate.
        WallRun{"Metric420PsiShellPlateAt02",
                "bem-metric",
                "mm",
                "610",
                {"206,0.2,0.2,3,3,0,0", "229,17500,15000,15000,17500,420"},
                false,
                0,
                "",
                "",
                raisedWall("SHELL", " 133.9", " 135")}),
    [](const auto& info) { return std::string(info.param.name); });

// The refusal of a 2:1 ellipsoidal head beyond the thin-wall range.
std::string headBeyondRange(const std::string& head, const std::string& figures) {
  return "Dorvane error: The design pressure of " + figures.substr(0, figures.find(' ')) +
         " psi is beyond the range of the thin-wall formula for the 2:1 ellipsoidal head of the " + head +
         ": it must be at most 0.665 times the allowable stress times the joint efficiency, " +
         figures.substr(figures.find(' ') + 1) + ". No head thickness can be calculated.";
}

// The 2:1 ellipsoidal heads take the given efficiency, which no thick wall
// raises, and are held to the range of their own formula, 0.665 S E: a head
// beyond it would be thicker than a third of its diameter (at 0.0052 the
// front bonnet of a 25 in channel would take 24.7 in of plate), and ends the
// run.
INSTANTIATE_TEST_SUITE_P(
    HeadsBeyondTheThinWallRange, WallRunTable,
    ::testing::Values(
        // The shell wall is worked out at E = 1 (the row above), but the
        // floating head's shell cover on 420 psi plate at 0.2 is not.
        WallRun{"Inch420PsiShellCoverAt02", "aes-inch", "in", "25",
                {"206,0.2,0.2,3,3,0,0", "229,17500,15000,15000,17500,420"}, true, 15052,
                headBeyondRange("shell cover", "150 0.665 x 420 psi x 0.2 = 55.86 psi")},
        // A channel at 0.0052: 17500 x 0.0052 - 0.6 x 150 = 1 psi gives a
        // wall of over 1,800 in, worked out again at E = 1; the bonnets keep
        // the 0.0052.
        WallRun{"InchFrontBonnetAt00052", "aes-inch", "in", "25", bem25({"206,0.85,0.0052,3,3,0,0"}), true, 15052,
                headBeyondRange("front bonnet", "150 0.665 x 17500 psi x 0.0052 = 60.515 psi")},
        WallRun{"MetricFrontBonnetAt00052", "bem-metric", "mm", "610", {"206,0.85,0.0052,3,3,0,0"}, true, 15052,
                headBeyondRange("front bonnet", "170.68 0.665 x 17500 psi x 0.0052 = 60.515 psi")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dorvane
