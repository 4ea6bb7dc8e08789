// Whole runs on a copy of the shipped flange database with one value of one
// record changed: a value the unit takes that no flange can have stops the
// run as a damaged record does; the same value in a column the unit does not
// take changes no output. Inch and metric decks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flange_database_fixture.hpp"
#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

// What is changed in the copy of the shipped database.
struct Change {
  int record = 0;      // 0: the copy stays whole
  int column = 0;      // 1..12: a value; 0: the diameter field
  std::string field;   // the value's eight columns
  int diameter = 0;    // the diameter field written instead of the record's own
};

struct CopyRun {
  testing::RunOutput out;
  std::string file;  // the path of the changed class file
};

// An example with `cards`, run on a copy of the shipped database with one
// change in 150PSI.DAT.
CopyRun runOnCopy(const std::string& example, const Lines& cards, const Change& change) {
  testing::FlangeDatabaseDir db;
  db.copyShippedClasses();
  if (change.record != 0 && change.column != 0) db.patchValue("150PSI.DAT", change.record, change.column, change.field);
  if (change.record != 0 && change.column == 0) db.patchDiameter("150PSI.DAT", change.record, change.diameter);
  memhost::Network network;
  network.setAppDir(db.appDir());
  return {testing::runDeck(&rivodo, network, testing::exampleWith(example, cards)), db.path("150PSI.DAT")};
}

struct ValueCase {
  const char* name;
  const char* example;
  Lines cards;
  int record;      // the unit's nominal diameter
  int takenColumn;
  std::string takenField;
  std::string text;  // the message from "The record" to "above 0"
  int unusedColumn;  // a column the unit does not take
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class FlangeValueRun : public ::testing::TestWithParam<ValueCase> {};

// The run stops with the damaged-record block and message, and gives the
// host exactly what a record carrying another diameter gives: the same
// status, properties and report up to the block.
TEST_P(FlangeValueRun, ValueNotAboveZeroStopsTheRunAsADamagedRecordDoes) {
  const ValueCase& c = GetParam();
  const CopyRun bad = runOnCopy(c.example, c.cards, {c.record, c.takenColumn, c.takenField});
  const CopyRun damaged = runOnCopy(c.example, c.cards, {c.record, 0, "", c.record - 1});
  EXPECT_EQ(bad.out.isev, 5);
  ASSERT_EQ(bad.out.messages.size(), 1u);
  EXPECT_EQ(bad.out.messages[0].number, 15013);
  EXPECT_EQ(bad.out.messages[0].severity, 1);
  EXPECT_EQ(bad.out.messages[0].text,
            "Dorvane error: Data for the requested pressure classification appears to be corrupted.  " + c.text +
                ".  The file is " + bad.file + ".");

  ASSERT_EQ(damaged.out.messages.size(), 1u);
  EXPECT_EQ(damaged.out.messages[0].number, 15013);
  EXPECT_EQ(bad.out.isev, damaged.out.isev);
  EXPECT_EQ(bad.out.supportShorts, damaged.out.supportShorts);
  testing::RunOutput badWithoutTexts = bad.out;
  testing::RunOutput damagedWithoutTexts = damaged.out;
  badWithoutTexts.messages.clear();
  damagedWithoutTexts.messages.clear();
  badWithoutTexts.report.clear();
  damagedWithoutTexts.report.clear();
  EXPECT_TRUE(badWithoutTexts == damagedWithoutTexts);  // status, properties, support shorts

  // The report: the same lines, then the seven lines of the block, which
  // differ in the record's line, the file and the routine.
  ASSERT_EQ(bad.out.report.size(), damaged.out.report.size());
  ASSERT_GE(bad.out.report.size(), 7u);
  const std::size_t block = bad.out.report.size() - 7;
  for (std::size_t i = 0; i < block; ++i) EXPECT_EQ(bad.out.report[i], damaged.out.report[i]) << i;
  const Lines tail(bad.out.report.begin() + static_cast<long>(block), bad.out.report.end());
  EXPECT_EQ(tail[2], " -----  PRESSURE CLASSIFICATION APPEARS TO BE CORRUPTED.");
  EXPECT_EQ(tail[4], "        FILE: " + bad.file);
  EXPECT_EQ(tail[5], "        ROUTINE: PICKFL");
}

TEST_P(FlangeValueRun, ZeroOrBelowInAColumnTheUnitDoesNotTakeChangesNothing) {
  const ValueCase& c = GetParam();
  const CopyRun sound = runOnCopy(c.example, c.cards, {});
  for (const char* field : {"  0.0000", " -1.0000", "        "}) {
    SCOPED_TRACE(field);
    const CopyRun changed = runOnCopy(c.example, c.cards, {c.record, c.unusedColumn, field});
    EXPECT_TRUE(changed.out == sound.out);
  }
  EXPECT_LT(sound.out.isev, 5);
}

INSTANTIATE_TEST_SUITE_P(
    Decks, FlangeValueRun,
    ::testing::Values(
        // A 25 in AES at 150 psi on both sides: the flange thickness of record
        // 25 at -3.125 used to finish the run and print -3.125. An S rear
        // head takes columns 11 and 12 for its floating head, never 9.
        ValueCase{"InchAesAt150Psi", "aes-inch", {"205,150,150,0.125,0.125,500,450,0,0,0"}, 25, 2, " -3.1250",
                  "The record for ID   25\" holds -3.125 as its value 2 (flange thickness), which must be above 0",
                  9},
        // A 610 mm (24 in) BEM at 10 and 12 kg/sq cm: fixed tubesheets take
        // no gasket from the database.
        ValueCase{"MetricBemAt150Psi", "bem-metric", {}, 24, 3, "  0.0000",
                  "The record for ID   24\" holds 0 as its value 3 (flange length through the hub), which must be "
                  "above 0",
                  4}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dorvane
