// Whole runs through the layout steps of the main sequence: a rear end that
// cannot be closed stops the run right after the rear channel routine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/run_driver.hpp"
#include "memhost/memhost.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

struct Outcome {
  Lines report;
  std::vector<memhost::Message> messages;
  int32_t ISEV = 0;
};

Outcome runDeck(const std::string& tema) {
  memhost::Network network;
  network.setAppDir(std::string(DORVANE_SOURCE_DIR) + "/data");
  memhost::Unit& unit = network.addUnit("E-101");
  unit.memoryFile(5).setLines({"201,100,J-24-017,REFINERY A,PROCESS ENG",
                               "203," + tema,
                               "204,25,192,2",
                               "205,150,300,0.125,0.125,500,450,0,0,0",
                               "206,0.85,0.85,3,3,0,0",
                               "216,6,6,8,8,0,180,0,180",
                               "221,0,12,0",
                               "229,17500,15000,15000,17500,17500",
                               "299"});
  int32_t net = network.ref();
  int32_t ref = unit.ref();
  Outcome r;
  runCalculation(&net, &ref, &r.ISEV);
  r.report = unit.memoryFile(6).lines();
  r.messages = unit.messageList().entries();
  return r;
}

bool mentions(const Lines& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A kettle with a pull-through floating head laid out as a plain shell
// leaves a cone segment that a removable rear end cannot close: RCHANR's
// block ends the report, nothing of the baffle check or later is written.
TEST(LayoutRun, UnresolvedRearEndEndsTheRun) {
  const Outcome run = runDeck("AKS");
  EXPECT_EQ(run.ISEV, kIsevFatal);
  ASSERT_GE(run.report.size(), 3u);
  const Lines tail(run.report.end() - 3, run.report.end());
  EXPECT_EQ(tail, (Lines{" *** FATAL ERROR IN RCHANR ***", "       AT POSITION 5001", " " + std::string(29, '*')}));
  ASSERT_FALSE(run.messages.empty());
  EXPECT_EQ(run.messages.back().number, 15041);
  EXPECT_FALSE(mentions(run.report, "BAFFLE SPACING"));
}

// The same deck as a one-pass shell runs through to the dimension summary.
TEST(LayoutRun, ResolvedRearEndGoesOn) {
  const Outcome run = runDeck("AES");
  EXPECT_LE(run.ISEV, kIsevWarning);
  EXPECT_TRUE(mentions(run.report, "BAFFLE SPACING"));
  EXPECT_FALSE(mentions(run.report, "FATAL"));
}

}  // namespace
}  // namespace dorvane
