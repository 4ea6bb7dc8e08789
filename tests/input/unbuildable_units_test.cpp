// Deck values that would lay out an exchanger that cannot be built, in whole
// runs: each stops with message 15053, which names the card, the item, the
// value and the bound, while its sound twin (the database's own value, a
// value at the bound, or the arrangement the value fits) runs to the end.
// And a whole count written with a point runs as the count without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

using testing::kMetricKettle;
using testing::with;

struct Unbuildable {
  const char* name;
  const char* example;
  Lines refused;      // cards that make the unit one that cannot be built
  Lines twin;         // the same deck with the sound value
  std::string text;   // the whole message of the refusal
};

void PrintTo(const Unbuildable& c, std::ostream* os) { *os << c.name; }

// The 25 in units of the refusals' decks, with 6 in tube and 8 in shell
// nozzles.
const Lines kAes25 = {"203,AES", "204,25,192,2", "216,6,6,8,8,0,180,0,180"};
const Lines kAel25 = {"203,AEL", "204,25,192,2", "216,6,6,8,8,0,180,0,180"};
const Lines kAeu25 = {"203,AEU", "204,25,192,2", "216,6,6,8,8,0,180,0,180"};

class UnbuildableUnit : public ::testing::TestWithParam<Unbuildable> {};

TEST_P(UnbuildableUnit, StopsWithItsBoundWhileItsTwinRuns) {
  const Unbuildable& c = GetParam();
  const testing::RunOutput refused = testing::runExample(&rivodo, c.example, c.refused);
  testing::expectRefused(refused, 15053, c.text);
  const memhost::Message* error = testing::firstError(refused);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->text, c.text);

  const testing::RunOutput twin = testing::runExample(&rivodo, c.example, c.twin);
  EXPECT_LT(twin.isev, 5);
  const memhost::Message* twinError = testing::firstError(twin);
  EXPECT_EQ(twinError, nullptr) << twinError->text;
  for (const std::string& line : twin.report) EXPECT_FALSE(testing::hasAsterisks(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnbuildableUnit,
    ::testing::Values(
        // A unit without tubes, and counts that are not whole.
        Unbuildable{"NoTubes", "aes-inch", {"220,0.75,0,0.083,0,0,1.75"},
                    {"220,0.75,0,0.083,1,0,1.75", "204,25,192,1"},
                    "Dorvane error: Card 220 number of tubes is 0; it must be at least 1 (a unit without "
                    "tubes is no heat exchanger)."},
        Unbuildable{"TubeCountLeftEmpty", "aes-inch", {"220,0.75,0,0.083,,0,1.75"},
                    {"220,0.75,0,0.083,380,0,1.75"},
                    "Dorvane error: Card 220 number of tubes is 0; it must be at least 1 (a unit without "
                    "tubes is no heat exchanger)."},
        Unbuildable{"MetricNoTubes", "bem-metric", {"220,19.05,0,2.11,0,0,1.75"},
                    {"220,19.05,0,2.11,1,0,1.75"},
                    "Dorvane error: Card 220 number of tubes is 0; it must be at least 1 (a unit without "
                    "tubes is no heat exchanger)."},
        Unbuildable{"HalfATube", "aes-inch", {"220,0.75,0,0.083,380.5,0,1.75"},
                    {"220,0.75,0,0.083,380.0,0,1.75"},
                    "Dorvane error: Card 220 number of tubes is 380.5; it must be a whole number."},
        Unbuildable{"MetricHalfATube", "bem-metric", {"220,19.05,0,2.11,300.5,0,1.75"},
                    {"220,19.05,0,2.11,300.0,0,1.75"},
                    "Dorvane error: Card 220 number of tubes is 300.5; it must be a whole number."},
        Unbuildable{"PartOfABaffle", "aes-inch", {"220,0.75,0,0.083,380,12.4,1.75"},
                    {"220,0.75,0,0.083,380,12.0,1.75"},
                    "Dorvane error: Card 220 number of baffles is 12.4; it must be a whole number."},
        Unbuildable{"MetricPartOfABaffle", "agt-metric", {"220,25,0,2.11,300,9.5,1.75"},
                    {"220,25,0,2.11,300,9.0,1.75"},
                    "Dorvane error: Card 220 number of baffles is 9.5; it must be a whole number."},
        Unbuildable{"PartOfAShellInlet", "aes-inch", {"218,0,0,2.5"},
                    {"218,0,0,2.0"},
                    "Dorvane error: Card 218 number of shell inlet nozzles is 2.5; it must be a whole number."},
        Unbuildable{"MetricPartOfAShellInlet", "bem-metric", {"218,1,0,1.5"},
                    {"218,1,0,1.0"},
                    "Dorvane error: Card 218 number of shell inlet nozzles is 1.5; it must be a whole number."},
        // Girth flange diameters against the cylinders they join: the channel,
        // the shell and an S head's bonnet (25 in AES: a 25.875 in channel, a
        // 29.75 in bonnet); the database's own diameters run.
        Unbuildable{"CoverPlateInsideTheChannel", "aes-inch", with(kAes25, {"207,2.5,3.125,5.5625,1.125,20"}),
                    with(kAes25, {"207,2.5,3.125,5.5625,1.125,34.375"}),
                    "Dorvane error: Card 207 cover plate OD is 20; it must be greater than 25.875 in, the "
                    "outside diameter of the channel it joins."},
        Unbuildable{"CoverPlateInsideTheChannelWall", "aes-inch", with(kAes25, {"207,2.5,3.125,5.5625,1.125,25.5"}),
                    with(kAes25, {"207,2.5,3.125,5.5625,1.125,26"}),
                    "Dorvane error: Card 207 cover plate OD is 25.5; it must be greater than 25.875 in, the "
                    "outside diameter of the channel it joins."},
        Unbuildable{"FrontPairInsideTheChannel", "aem-stacked", {"208,3.125,5.5625,1.125,20,28.75"},
                    {"208,3.125,5.5625,1.125,38.25,28.75"},
                    "Dorvane error: Card 208 front channel/shell flange OD is 20; it must be greater than "
                    "38.125 in, the outside diameter of the channel it joins."},
        Unbuildable{"FrontPairGivenLastByCard209", "aes-inch",
                    {"208,3.125,5.5625,1.125,34.375,28.75", "209,3.125,5.5625,1.125,25.75"},
                    {"208,3.125,5.5625,1.125,34.375,28.75", "209,3.125,5.5625,1.125,34.375"},
                    "Dorvane error: Card 209 front channel/shell flange OD is 25.75; it must be greater than "
                    "25.875 in, the outside diameter of the channel it joins."},
        Unbuildable{"RearPairInsideTheBonnet", "aes-inch", {"211,2.5625,4.9375,1.0,28"},
                    {"211,2.5625,4.9375,1.0,36.75"},
                    "Dorvane error: Card 211 rear shell/channel flange OD is 28; it must be greater than "
                    "29.75 in, the outside diameter of the bonnet it joins."},
        Unbuildable{"RearPairInsideTheShell", "aet-inch", {"210,2.5,4.875,1.0,20", "211,2.5625,4.9375,1.0,20"},
                    {"210,2.5,4.875,1.0,36.75", "211,2.5625,4.9375,1.0,36.75"},
                    "Dorvane error: Card 211 rear shell/channel flange OD is 20; it must be greater than "
                    "31.875 in, the outside diameter of the shell it joins."},
        Unbuildable{"RearPairInsideTheRearChannel", "ahl-inch", {"211,2.5625,4.9375,1.0,20"},
                    {"211,2.5625,4.9375,1.0,45"},
                    "Dorvane error: Card 211 rear shell/channel flange OD is 20; it must be greater than 34 "
                    "in, the outside diameter of the channel it joins."},
        Unbuildable{"MetricCoverPlateInsideTheChannel", "nen-metric", {"207,2.8125,3.438,6,1.125,25"},
                    {"207,2.8125,3.438,6,1.125,38.75"},
                    "Dorvane error: Card 207 cover plate OD is 25; it must be greater than 30.03937 in (763 "
                    "mm), the outside diameter of the channel it joins."},
        Unbuildable{"MetricRearPairInsideTheShell", "agt-metric", {"210,2.5,4.875,1.0,30", "211,2.5625,4.9375,1.0,30"},
                    {"210,2.5,4.875,1.0,45", "211,2.5625,4.9375,1.0,45"},
                    "Dorvane error: Card 211 rear shell/channel flange OD is 30; it must be greater than "
                    "36.02362 in (915 mm), the outside diameter of the shell it joins."},
        // Nozzle flanges against their pipes.
        Unbuildable{"NozzleFlangesOfAnInch", "aes-inch", {"217,1,1,11,3.5,13.5,4,13.5,4"},
                    {"217,11,3.5,11,3.5,13.5,4,13.5,4"},
                    "Dorvane error: Card 217 tube inlet nozzle flange diameter is 1; it must be greater than "
                    "6.625 in (the outside diameter of the pipe of nozzle T1, size 6)."},
        Unbuildable{"FlangeInsideAnEightInchPipe", "aes-inch", {"217,11,3.5,11,3.5,8.6,4,13.5,4"},
                    {"217,11,3.5,11,3.5,8.7,4,13.5,4"},
                    "Dorvane error: Card 217 shell inlet nozzle flange diameter is 8.6; it must be greater "
                    "than 8.625 in (the outside diameter of the pipe of nozzle S1, size 8)."},
        Unbuildable{"FlangeAsWideAsItsPipe", "aes-inch", {"217,11,3.5,11,3.5,13.5,4,8.625,4"},
                    {"217,11,3.5,11,3.5,13.5,4,8.626,4"},
                    "Dorvane error: Card 217 shell outlet nozzle flange diameter is 8.625; it must be greater "
                    "than 8.625 in (the outside diameter of the pipe of nozzle S2, size 8)."},
        Unbuildable{"KettleS3FlangeInsideItsPipe", "akt-inch", {"226,4,0,36", "227,3,2"},
                    {"226,4,0,36", "227,9,2"},
                    "Dorvane error: Card 227 third shell nozzle flange diameter is 3; it must be greater than "
                    "4.5 in (the outside diameter of the pipe of nozzle S3, size 4)."},
        Unbuildable{"MetricFlangeInsideItsPipe", "bem-metric", {"217,6,3.5,11,3.5,13.5,4,13.5,4"},
                    {"217,6.7,3.5,11,3.5,13.5,4,13.5,4"},
                    "Dorvane error: Card 217 tube inlet nozzle flange diameter is 6; it must be greater than "
                    "6.625 in (the outside diameter of the pipe of nozzle T1, size 6)."},
        // A vertical unit's rear option on a rear channel without a tube nozzle
        // on its end; one pass puts the outlet there, and a rear head the option
        // does not close runs as before.
        Unbuildable{"RearOptionOnATwoPassAEL", "aes-inch", with(kAel25, {"219,0,1,4"}),
                    with(kAel25, {"219,0,0,4"}),
                    "Dorvane error: Card 219 rear end option is 1; it must be 0 (none) where no tube nozzle "
                    "sits on the rear end, as on this rear channel (rear head L) with 2 tube passes, whose "
                    "tube nozzles both sit on the front end: the channel would be left without its cover."},
        Unbuildable{"RearOption3OnATwoPassAEL", "aes-inch", with(kAel25, {"219,0,3,4"}),
                    {"203,AEL", "204,25,192,1", "216,6,6,8,8,0,180,0,180", "219,0,3,4"},
                    "Dorvane error: Card 219 rear end option is 3; it must be 0 (none) where no tube nozzle "
                    "sits on the rear end, as on this rear channel (rear head L) with 2 tube passes, whose "
                    "tube nozzles both sit on the front end: the channel would be left without its cover."},
        Unbuildable{"RearOptionOnAFourPassBEL", "beu-inch", {"203,BEL", "219,1,2,4"},
                    {"204,23.25,240,2", "219,1,1,4"},
                    "Dorvane error: Card 219 rear end option is 2; it must be 0 (none) where no tube nozzle "
                    "sits on the rear end, as on this rear channel (rear head L) with 4 tube passes, whose "
                    "tube nozzles both sit on the front end: the channel would be left without its cover."},
        Unbuildable{"MetricRearOptionOnATwoPassNEN", "nen-metric", {"219,0,1,4"},
                    {"204,737,6100,1", "219,0,1,4"},
                    "Dorvane error: Card 219 rear end option is 1; it must be 0 (none) where no tube nozzle "
                    "sits on the rear end, as on this rear channel (rear head N) with 2 tube passes, whose "
                    "tube nozzles both sit on the front end: the channel would be left without its cover."},
        // Orientations within one turn.
        Unbuildable{"OrientationBelow0", "aes-inch", {"216,6,6,8,8,-90,180,0,180"},
                    {"216,6,6,8,8,270,180,0,180"},
                    "Dorvane error: Card 216 tube inlet nozzle orientation is -90; it must be at least 0 "
                    "degrees."},
        Unbuildable{"OrientationFrom1000", "aes-inch", {"216,6,6,8,8,0,180,0,1000"},
                    {"216,6,6,8,8,0,180,0,360"},
                    "Dorvane error: Card 216 shell outlet nozzle orientation is 1000; it must be at most 360 "
                    "degrees (one full turn)."},
        Unbuildable{"MetricOrientationAboveATurn", "nen-metric", {"216,6,6,8,8,0,180,360.5,180"},
                    {"216,6,6,8,8,0,180,360,180"},
                    "Dorvane error: Card 216 shell inlet nozzle orientation is 360.5; it must be at most 360 "
                    "degrees (one full turn)."},
        Unbuildable{"KettleS3OrientationBelow0", "akt-inch", {"226,2,-100,36"},
                    {"226,2,0,36"},
                    "Dorvane error: Card 226 third shell nozzle orientation is -100; it must be at least 0 "
                    "degrees."},
        // Values the report cannot show.
        Unbuildable{"TubesOver300Ft", "ahl-inch", {"204,33,100000,2"},
                    {"204,33,3600,2"},
                    "Dorvane error: Card 204 straight tube length is 100000; it must be at most 3600 in (far "
                    "longer than any exchanger)."},
        Unbuildable{"MetricTubesOver91m", "agt-metric", {"204,889,100000,2"},
                    {"204,889,91440,2"},
                    "Dorvane error: Card 204 straight tube length is 100000; it must be at most 91440 mm (far "
                    "longer than any exchanger)."},
        Unbuildable{"TubesOf10In", "aes-inch", {"204,25,192,1", "220,10,0,0.083,1,0,1.75"},
                    {"204,25,192,1", "220,9.999,0,0.083,1,0,1.75"},
                    "Dorvane error: Card 220 tube outside diameter is 10; it must be at most 9.999 in (far "
                    "wider than any exchanger's tube)."},
        Unbuildable{"MetricTubesOf254Mm", "bem-metric", {"220,254,0,2.11,1,0,1.75"},
                    {"220,253.9,0,2.11,1,0,1.75"},
                    "Dorvane error: Card 220 tube outside diameter is 254; it must be at most 253.9 mm (far "
                    "wider than any exchanger's tube)."},
        Unbuildable{"NozzleFlangeOf100In", "aes-inch", {"217,100,3.5,11,3.5,13.5,4,13.5,4"},
                    {"217,99.99,3.5,11,3.5,13.5,4,13.5,4"},
                    "Dorvane error: Card 217 tube inlet nozzle flange diameter is 100; it must be at most "
                    "99.99 in (far wider than any nozzle's flange)."},
        Unbuildable{"KettleS3FlangeOf100In", "akt-inch", {"227,100,2.5"},
                    {"227,99.99,2.5"},
                    "Dorvane error: Card 227 third shell nozzle flange diameter is 100; it must be at most "
                    "99.99 in (far wider than any nozzle's flange)."},
        Unbuildable{"MetricNozzleFlangeOf100In", "bem-metric", {"217,100,3.5,11,3.5,13.5,4,13.5,4"},
                    {"217,99.99,3.5,11,3.5,13.5,4,13.5,4"},
                    "Dorvane error: Card 217 tube inlet nozzle flange diameter is 100; it must be at most "
                    "99.99 in (far wider than any nozzle's flange)."},
        Unbuildable{"StressOf100000000Psi", "aes-inch", {"229,17500,15000,15000,1E8,17500"},
                    {"229,17500,15000,15000,99999992,17500"},
                    "Dorvane error: Card 229 channel plate allowable stress is 0.1E+09; it must be at most "
                    "99999999 psi (far above any material's allowable stress)."},
        Unbuildable{"MetricStressOf100000000Psi", "bem-metric", {"229,1E8,15000,15000,17500,17500"},
                    {"229,99999992,15000,15000,17500,17500"},
                    "Dorvane error: Card 229 tubesheet allowable stress is 0.1E+09; it must be at most "
                    "99999999 psi (far above any material's allowable stress)."},
        Unbuildable{"NegativeWeirDistance", "akt-inch", {"226,2,0,-999"},
                    {"226,2,0,36"},
                    "Dorvane error: Card 226 length past the weir is -999; it must be at least 0."},
        Unbuildable{"MetricNegativeWeirDistance", "akt-inch", with(kMetricKettle, {"226,2,0,-1"}),
                    with(kMetricKettle, {"226,2,0,914"}),
                    "Dorvane error: Card 226 length past the weir is -1; it must be at least 0."},
        // Card 223 item 1 where it acts: every E shell, and a removable bundle
        // other than a kettle's.
        Unbuildable{"RearShellNozzle2OnAEU", "aes-inch", with(kAeu25, {"223,2,H,R,0"}),
                    with(kAeu25, {"223,1,H,R,0"}),
                    "Dorvane error: Card 223 rear shell nozzle position is 2; it must be 0 (over the bundle) "
                    "or 1 (beyond the bundle)."},
        Unbuildable{"RearShellNozzleMinus1OnAES", "aes-inch", {"223,-1,H,R,0"},
                    {"223,0,H,R,0"},
                    "Dorvane error: Card 223 rear shell nozzle position is -1; it must be 0 (over the bundle) "
                    "or 1 (beyond the bundle)."},
        Unbuildable{"RearShellNozzle5OnAGT", "agt-metric", {"223,5,H,R,0"},
                    {"223,1,H,R,0"},
                    "Dorvane error: Card 223 rear shell nozzle position is 5; it must be 0 (over the bundle) "
                    "or 1 (beyond the bundle)."},
        Unbuildable{"MetricRearShellNozzle2OnBEM", "bem-metric", {"223,2,H,R,0"},
                    {"223,1,H,R,0"},
                    "Dorvane error: Card 223 rear shell nozzle position is 2; it must be 0 (over the bundle) "
                    "or 1 (beyond the bundle)."}),
    [](const auto& info) { return std::string(info.param.name); });

// A count that the deck reads as a real number runs with a point as it does
// without one: report, messages, status and results.
TEST(UnbuildableUnit, WholeCountWithAPointRunsAsWithout) {
  const struct {
    const char* example;
    Lines withPoint;
    Lines without;
  } cases[] = {
      {"aes-inch", {"220,0.75,0,0.083,380.0,12.0,1.75"}, {"220,0.75,0,0.083,380,12,1.75"}},
      {"aes-inch", {"218,0,0,2.0"}, {"218,0,0,2"}},
      {"ahl-inch", {"220,0.75,0,0.083,380.,10.0,1.75"}, {"220,0.75,0,0.083,380,10,1.75"}},
      {"bem-metric", {"220,19.05,0,2.11,300.0,0,1.75", "218,1,0,1.0"}, {"220,19.05,0,2.11,300,0,1.75", "218,1,0,1"}},
  };
  for (const auto& c : cases) {
    const testing::RunOutput withPoint = testing::runExample(&rivodo, c.example, c.withPoint);
    EXPECT_LT(withPoint.isev, 5) << c.withPoint.front();
    EXPECT_TRUE(withPoint == testing::runExample(&rivodo, c.example, c.without)) << c.withPoint.front();
  }
}

}  // namespace
}  // namespace dorvane
