// Whole runs whose refusal and warning texts must show their values whole
// and clean, in inch and in metric decks: no field of asterisks, no blanks
// of a field before the full stop, no noise in the last places of a worked
// out length, and a cause the user can act on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

using testing::hasAsterisks;
using testing::kMetricKettle;
using testing::with;

// ---------------------------------------------------------------------------
// Refusals whose whole message is known.

struct Refusal {
  const char* name;
  const char* example;
  Lines cards;
  int16_t number;
  std::string text;  // the whole message
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusalText : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalText, NamesTheCauseInCleanText) {
  const Refusal& c = GetParam();
  const testing::RunOutput out = testing::runExample(&rivodo, c.example, c.cards);
  EXPECT_EQ(out.isev, 5);
  const memhost::Message* error = testing::firstError(out);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->number, c.number);
  EXPECT_EQ(error->text, c.text);
}

constexpr const char* kRatingsTaken = ".  The nozzle flange table takes the ratings 150#, 300# and 600#.";
constexpr const char* kSplitRingKettle =
    "Dorvane error: A kettle with a split-ring floating head (shell K with rear head S) is not laid out: distance "
    "relative to rear channel cannot be resolved at position 5001.";

INSTANTIATE_TEST_SUITE_P(
    Texts, RefusalText,
    ::testing::Values(
        // 900# is a real class that the nozzle flange table does not hold.
        Refusal{"Rating900", "aes-inch", {"215,300#,900#,RF,RF"}, 15031,
                std::string("Dorvane error: Incorrect rating specified for shell nozzle.  The mark is S1 and the "
                            "rating is 900#") +
                    kRatingsTaken},
        Refusal{"MetricRating1500", "bem-metric", {"215,1500#,150#,RF,RF"}, 15031,
                std::string("Dorvane error: Incorrect rating specified for channel nozzle.  The mark is T1 and the "
                            "rating is 1500#") +
                    kRatingsTaken},
        // A kettle's removable bundle is laid out with a pull-through
        // floating head or U-tubes, not with a split ring.
        Refusal{"KettleWithSplitRing", "akt-inch", {"203,AKS"}, 15041, kSplitRingKettle},
        Refusal{"BonnetKettleWithSplitRing", "akt-inch", {"203,BKS"}, 15041, kSplitRingKettle},
        Refusal{"MetricKettleWithSplitRing", "akt-inch", with(kMetricKettle, {"203,AKS"}), 15041, kSplitRingKettle},
        // A worked-out length shows its digits, not the noise of the 4-byte
        // sums: -88.9 mm, not -88.89999 mm.
        Refusal{"MetricLengthWithoutNoise",
                "aes-inch",
                {"203,NEN", "204,203.2,442.468,2", "205,7.0307,14.0614,6.35,0,204.44,93.33,76.2,50.8,0",
                 "206,1,0.85,1,1,1,0", "215,300#,150#,RF,STUB", "216,1.5,4,2,4,180,0,90,90", "218,1,2,1",
                 "220,38.1,0,2.1082,14,0,2.5", "221,0,101.6,1", "223,0,V,L,0", "225,1"},
                15055,
                "Dorvane error: The straight tube length of 442.468 mm is too short for the layout: the central "
                "baffled length comes out at -88.9 mm."},
        // A 24.024 in nozzle is 610.2096 mm across, every digit its own.
        Refusal{"MetricNozzleDiameterWithItsDigits",
                "aes-inch",
                {"204,584.2,4877,2", "205,10.5,21,3.2,3.2,260,230,0,0,0", "216,5,5,24.024,4,0,180,0,180",
                 "217,11,4.5,11,4.5,35.73,4.5,9.7,4.5", "218,1,0,1", "220,19.05,0,2.11,380,0,1.75", "221,0,0,0"},
                15053,
                "Dorvane error: Card 216 shell inlet nozzle size is 24.024; its outside diameter of 610.2096 mm "
                "(nozzle S1) must be at most the outside diameter of the shell it sits on, 609.6 mm."},
        // 0.0900002 in worked out of lengths near 30 in is 0.09 in.
        Refusal{"InchLengthWithoutNoise",
                "aes-inch",
                {"203,BFM", "204,10,32,2", "205,150,150,0.125,0.125,650,650,0,0,0", "215,150#,150#,RF,RF",
                 "216,3,3,1,1,0,180,0,180", "220,0.75,0,0.109,75,0,1.75", "221,27.66,0,0",
                 "208,3.125,5.894,0.75,12,11.033", "225,0"},
                15054,
                "Dorvane error: The specified inlet baffle spacing of 27.66 in leaves a central baffled length of "
                "0.09 in, shorter than the smallest baffle spacing in general use, 2 in. Layouts with fewer than "
                "two baffles are not made."},
        // A length that needs its digits keeps them: 9.40625 in.
        Refusal{"InchLengthWithItsDigits",
                "aes-inch",
                {"203,BEM", "204,8,22.90625,2", "205,150,150,0.125,0.125,500,450,0,0,0", "215,150#,150#,RF,RF",
                 "216,3,3,3,3,0,180,0,180", "220,0.75,0,0.083,20,0,1.75", "221,0,0,0", "225,0"},
                15055,
                "Dorvane error: The straight tube length of 22.90625 in is too short for the layout: the central "
                "baffled length that the end baffle spacings of 8.75 in at the front shell nozzle and 9.40625 in at "
                "the rear shell nozzle leave comes out at 0.5 in, shorter than the smallest baffle spacing in general "
                "use, 2 in. Layouts with fewer than two baffles are not made."},
        // A given spacing of 2 11/64 in lies 0.000125 in from 2.172: real
        // digits, not noise; given as 2.172 it reads 2.172.
        Refusal{"InchSpacingIn64ths",
                "aes-inch",
                {"203,AGS", "204,25,300,2", "216,6,6,8,8,0,180,0,180", "220,0.75,0,0.083,400,140,1.75",
                 "221,0,2.171875,0"},
                15054,
                "Dorvane error: The specified 140 baffles at the specified central baffle spacing of 2.17188 in need "
                "a baffled length of 301.8906 in, longer than the baffled length of 289.1875 in that the tubes give."},
        Refusal{"InchSpacingOf3Decimals",
                "aes-inch",
                {"203,AGS", "204,25,300,2", "216,6,6,8,8,0,180,0,180", "220,0.75,0,0.083,400,140,1.75",
                 "221,0,2.172,0"},
                15054,
                "Dorvane error: The specified 140 baffles at the specified central baffle spacing of 2.172 in need "
                "a baffled length of 301.908 in, longer than the baffled length of 289.1875 in that the tubes give."},
        // A nozzle size given to 4 decimals is its outside diameter: the
        // message shows the same number twice.
        Refusal{"InchNozzleSizeOf4Decimals",
                "aes-inch",
                {"203,AES", "204,16,192,2", "216,4,4,17.3111,4,0,180,0,180", "217,11,4.5,11,4.5,29.01,4.5,9.7,4.5",
                 "220,0.75,0,0.083,100,0,1.75"},
                15053,
                "Dorvane error: Card 216 shell inlet nozzle size is 17.3111; its outside diameter of 17.3111 in "
                "(nozzle S1) must be at most the outside diameter of the shell it sits on, 16.75 in (rolled from "
                "plate)."},
        Refusal{"InchNozzleSizeOf3Decimals",
                "aes-inch",
                {"203,AES", "204,16,192,2", "216,4,4,17.311,4,0,180,0,180", "217,11,4.5,11,4.5,29.01,4.5,9.7,4.5",
                 "220,0.75,0,0.083,100,0,1.75"},
                15053,
                "Dorvane error: Card 216 shell inlet nozzle size is 17.311; its outside diameter of 17.311 in "
                "(nozzle S1) must be at most the outside diameter of the shell it sits on, 16.75 in (rolled from "
                "plate)."},
        // From 512 in a step of a 4-byte real is 0.000061 in: 21 spacings of
        // 33.143 in come out at 696.00305 in, which is 696.003 in; 21 of
        // 33.1431 in are 696.0051 in, every digit their own.
        Refusal{"InchLengthBeyond512WithoutNoise",
                "aes-inch",
                {"203,AHS", "204,49.25,197,4", "216,1.5,1.5,1,8,0,180,0,180", "220,0.75,0,0.083,200,22,1.75",
                 "221,0,33.143,0"},
                15054,
                "Dorvane error: The specified 22 baffles at the specified central baffle spacing of 33.143 in need "
                "a baffled length of 696.003 in, longer than the baffled length of 182.625 in that the tubes give."},
        Refusal{"InchLengthBeyond512WithItsDigits",
                "aes-inch",
                {"203,AHS", "204,49.25,197,4", "216,1.5,1.5,1,8,0,180,0,180", "220,0.75,0,0.083,200,22,1.75",
                 "221,0,33.1431,0"},
                15054,
                "Dorvane error: The specified 22 baffles at the specified central baffle spacing of 33.1431 in need "
                "a baffled length of 696.0051 in, longer than the baffled length of 182.625 in that the tubes "
                "give."}),
    [](const auto& info) { return std::string(info.param.name); });

// A diameter beyond the flange database: the message names the whole path
// of the file and ends with the full stop, without the blanks of a field.
TEST(RefusalText, DiameterBeyondTheDatabaseNamesTheFileWhole) {
  struct Case {
    const char* example;
    Lines cards;
    const char* file;
  };
  const Case cases[] = {
      {"aes-inch", {"204,90,192,2"}, "300PSI.DAT"},
      {"bem-metric", {"204,2286,4880,1"}, "150PSI.DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    const testing::RunOutput out = testing::runExample(&rivodo, c.example, c.cards);
    testing::expectRefused(out, 15045,
                           "Dorvane error: The diameter is outside the range of the channel flange selection table "
                           "stored in the file " +
                               testing::dataFolder() + "/Trov/" + c.file + ".");
    EXPECT_EQ(testing::firstError(out)->text.back(), '.');
    EXPECT_EQ(testing::firstError(out)->text.find("  "), std::string::npos);
  }
}

// ---------------------------------------------------------------------------
// Warning blocks whose fields the largest values reach grow by the extra
// digits; values that fit keep their columns.

struct WarningField {
  const char* name;
  const char* example;
  Lines cards;
  std::string line;  // a line the report holds, exactly
};

void PrintTo(const WarningField& c, std::ostream* os) { *os << c.name; }

class WarningFieldRun : public ::testing::TestWithParam<WarningField> {};

TEST_P(WarningFieldRun, PrintsTheValueWhole) {
  const WarningField& c = GetParam();
  const testing::RunOutput out = testing::runExample(&rivodo, c.example, c.cards);
  EXPECT_NE(std::find(out.report.begin(), out.report.end(), c.line), out.report.end()) << c.line;
  for (const std::string& line : out.report) EXPECT_FALSE(hasAsterisks(line)) << line;
}

// An 84 in U-tube unit with 150 ft tubes: a bundle of some 1,246,000 lb,
// beyond the saddle table's 84,400 lb. The warning gives it in pounds in a
// metric run too.
const Lines kHeavyBundle = {"203,AEU", "204,84,1800,2", "216,12,12,12,12,0,180,0,180", "220,1,0,0.12,2700,0,1.75"};
const Lines kHeavyBundleMetric = {"203,AEU", "204,2133.6,45720,2", "216,12,12,12,12,180,0,0,180",
                                  "220,25.4,0,3.048,2700,0,1.75", "221,0,0,0"};

// A 40 in double split-flow unit with a split-ring floating head and 4 in
// tubes at 600 psi: its rear shell nozzle lies 16 in behind the rear girth
// flange (which ends the run later, the tubes being far too short).
const Lines kNozzleBehindFlange = {"203,AHS", "204,40,4,2", "205,600,600,0.125,0.125,500,450,0,0,0",
                                  "215,600#,600#,RF,RF", "221,0,0,0"};

INSTANTIATE_TEST_SUITE_P(
    Warnings, WarningFieldRun,
    ::testing::Values(
        WarningField{"BundleOver1000000Lb", "aes-inch", kHeavyBundle,
                     " -------  CALCULATED = 1246200.  MAXIMUM =  84400."},
        WarningField{"MetricBundleOver1000000Lb", "bem-metric", kHeavyBundleMetric,
                     " -------  CALCULATED = 1245935.  MAXIMUM =  84400."},
        // A bundle over the table that fits the field keeps its columns.
        WarningField{"BundleUnder1000000Lb", "aes-inch",
                     {"203,AEU", "204,84,360,2", "216,12,12,12,12,0,180,0,180", "220,1,0,0.12,2700,0,1.75"},
                     " -------  CALCULATED = 269300.  MAXIMUM =  84400."},
        WarningField{"RearNozzle16InBehindTheFlange", "ahl-inch", kNozzleBehindFlange,
                     " -------  IS LESS THAN 1/2(NOZZLE OD) + 4\" OR -16.0 < 8.3"},
        WarningField{"RearNozzleWithinTheField", "ahl-inch", with(kNozzleBehindFlange, {"204,40,60,2"}),
                     " -------  IS LESS THAN 1/2(NOZZLE OD) + 4\" OR -2.0 < 8.3"},
        WarningField{"MetricRearNozzleBehindTheFlange", "ahl-inch",
                     with(kNozzleBehindFlange,
                          {"218,1,0,1", "204,1016,101.6,2", "205,42.18,42.18,3.175,3.175,260,232,0,0,0"}),
                     " -------  IS LESS THAN 1/2(NOZZLE OD) + 4\" OR  -406.4 MM <  211.1 MM"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dorvane
