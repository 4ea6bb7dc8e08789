// Whole runs with a main nozzle, or a kettle's third nozzle, given no size:
// every such deck stops where the flange data are completed, with the same
// message as a raised-face nozzle of size 0, whatever its facing and whether
// or not its flange was given. None may finish with a fatal line from the
// nozzle weights. Stub ends that have a size still finish.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

using testing::firstError;
using testing::hasAsterisks;
using testing::with;

// The cards every deck below shares; each case adds its own.
const Lines kCommon = {
    "201,100,J-1,HOSTILE,TEST",
    "205,150,150,0.125,0.125,500,450,0,0,0",
    "206,0.85,0.85,3,3,0,0",
    "214,T1,T2,S1,S2,L",
    "215,150#,150#,RF,RF",
    "218,0,0,1",
    "223,0,H,R,0",
    "224,1,1,1,1",
    "225,0",
    "229,17500,15000,15000,17500,17500",
};

// A floating-head unit whose shell inlet is the nozzle under test.
const Lines kFloatingHead = with(kCommon, {"203,AES", "204,25,192,2", "220,0.75,0,0.083,380,0,1.75", "221,0,0,0"});

// A kettle with a weir, whose third shell nozzle (card 226) is the one under
// test; it takes the shell outlet's rating and facing.
const Lines kKettle = with(kCommon, {"203,AKT", "204,30,240,2", "216,8,8,6,12,0,180,180,0", "222,48,1,1,1"});

bool holds(const testing::RunOutput& out, const std::string& text) {
  return std::any_of(out.report.begin(), out.report.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

struct NozzleRunCase {
  const char* name;
  const char* example;
  Lines cards;
  // A refused run: the whole text of its first error. A finished run: empty.
  std::string refusal;
};

void PrintTo(const NozzleRunCase& c, std::ostream* os) { *os << c.name; }

class NozzleRun : public ::testing::TestWithParam<NozzleRunCase> {};

constexpr const char* kInletNotGiven =
    "Dorvane error: The size of the shell   inlet  nozzle must be specified for the Dorvane calculation.";
constexpr const char* kLiquidNotGiven =
    "Dorvane error: The size of the shell   liquid nozzle must be specified for the Dorvane calculation.";

TEST_P(NozzleRun, RefusedWithoutASizeAndFinishedWithOne) {
  const NozzleRunCase& c = GetParam();
  const testing::RunOutput out = testing::runExample(&rivodo, c.example, c.cards);

  // No run, finished or not, reaches the weights with a nozzle it cannot
  // identify.
  EXPECT_FALSE(holds(out, "FATAL ERROR IN NOZWT"));
  for (const memhost::Message& m : out.messages) EXPECT_NE(m.number, 15029) << m.text;

  if (!c.refusal.empty()) {
    EXPECT_EQ(out.isev, 5);
    EXPECT_TRUE(holds(out, "ERROR: FATAL ERROR IN PUTNS - EXECUTION TERMINATED"));
    const memhost::Message* error = firstError(out);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->number, 15032);
    EXPECT_EQ(error->text, c.refusal);
    return;
  }

  EXPECT_LT(out.isev, 5);
  const memhost::Message* error = firstError(out);
  EXPECT_EQ(error, nullptr) << error->text;
  EXPECT_FALSE(holds(out, "FATAL"));
  for (const std::string& line : out.report) EXPECT_FALSE(hasAsterisks(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, NozzleRun,
    ::testing::Values(
        // The stub end of size 0 used to be taken as its own pipe of 0 in,
        // and the run finished with status 3 after a fatal line and an error
        // from the nozzle weights.
        NozzleRunCase{"StubEndOfSize0", "aes-inch",
                      with(kFloatingHead, {"215,150#,150#,RF,STUB", "216,6,6,0,8,0,180,0,180"}), kInletNotGiven},
        NozzleRunCase{"RaisedFaceOfSize0", "aes-inch", with(kFloatingHead, {"216,6,6,0,8,0,180,0,180"}),
                      kInletNotGiven},
        // Flange diameter and length given for the nozzle: the size is still
        // needed for its pipe, its place and its weight.
        NozzleRunCase{"GivenFlangeOfSize0", "aes-inch",
                      with(kFloatingHead, {"216,6,6,0,8,0,180,0,180", "217,0,0,0,0,11,3.5,0,0"}), kInletNotGiven},
        // Sizes are nominal inches in a metric deck too.
        NozzleRunCase{"MetricStubEndOfSize0", "bem-metric",
                      {"215,150#,150#,RF,STUB", "216,6,6,0,8,180,0,0,180"}, kInletNotGiven},
        NozzleRunCase{"MetricGivenFlangeOfSize0", "bem-metric",
                      {"216,6,6,0,8,180,0,0,180", "217,0,0,0,0,11,3.5,0,0"}, kInletNotGiven},
        NozzleRunCase{"KettleThirdStubEndOfSize0", "akt-inch",
                      with(kKettle, {"215,150#,150#,RF,STUB", "226,0,0,36"}), kLiquidNotGiven},
        NozzleRunCase{"KettleThirdRaisedFaceOfSize0", "akt-inch", with(kKettle, {"226,0,0,36"}), kLiquidNotGiven},
        NozzleRunCase{"KettleThirdGivenFlangeOfSize0", "akt-inch", with(kKettle, {"226,0,0,36", "227,5,3"}),
                      kLiquidNotGiven},
        // Stub ends with a size, from the smallest to one beyond the weight
        // table, finish.
        NozzleRunCase{"StubEndOfHalfAnInch", "aes-inch",
                      with(kFloatingHead, {"215,150#,150#,RF,STUB", "216,6,6,0.5,8,0,180,0,180"}), ""},
        NozzleRunCase{"StubEndOf36InOnA42InShell", "aes-inch",
                      with(kFloatingHead,
                           {"204,42,192,2", "215,150#,150#,RF,STUB", "216,6,6,36,8,0,180,0,180"}),
                      ""},
        NozzleRunCase{"KettleThirdStubEndOf2In", "akt-inch",
                      with(kKettle, {"215,150#,150#,RF,STUB", "226,2,0,36"}), ""}));

// The stub end is refused exactly as the raised-face nozzle of size 0 is:
// the same report, messages and results. The given flange gets the same
// message and results; its report block ends by saying that the size must
// be given, not by asking for the flange the deck gives.
TEST(NozzleRuns, SizeZeroIsRefusedAlikeWhateverTheFlange) {
  const Lines sizeZero = with(kFloatingHead, {"216,6,6,0,8,0,180,0,180"});
  const testing::RunOutput raisedFace = testing::runExample(&rivodo, "aes-inch", sizeZero);
  const testing::RunOutput stubEnd =
      testing::runExample(&rivodo, "aes-inch", with(sizeZero, {"215,150#,150#,RF,STUB"}));
  testing::RunOutput givenFlange =
      testing::runExample(&rivodo, "aes-inch", with(sizeZero, {"217,0,0,0,0,11,3.5,0,0"}));
  ASSERT_EQ(raisedFace.isev, 5);
  EXPECT_EQ(stubEnd, raisedFace);

  const std::vector<std::string> askForFlange = {
      "        THIS IS NOT A STANDARD ANSI WELD-NECK FLANGE", "",
      "        IT IS OK TO USE NON-STANDARD SIZES HOWEVER WITH",
      "        NON-STANDARD NOMINAL FLANGE SIZES NEED TO DEFINE",
      "        FLANGE OD AND LENGTH ON CARD 217"};
  const std::vector<std::string> askForSize = {
      "        THE NOMINAL SIZE MUST BE GIVEN ON CARD 216: THE FLANGE OD",
      "        AND LENGTH GIVEN ON CARD 217 DO NOT TAKE ITS PLACE"};
  auto& lines = givenFlange.report;
  const auto at = std::search(lines.begin(), lines.end(), askForSize.begin(), askForSize.end());
  ASSERT_NE(at, lines.end());
  lines.insert(lines.erase(at, at + static_cast<std::ptrdiff_t>(askForSize.size())), askForFlange.begin(),
               askForFlange.end());
  EXPECT_EQ(givenFlange, raisedFace);
}

}  // namespace
}  // namespace dorvane
