// Whole runs whose values are wider than their report field: girth-flange,
// cover and gasket diameters of 100 in or more, coupling diameters of 10 in
// or more, nozzle flange lengths of 10 in or more and weights of 1,000,000
// or more. Each prints whole, its field grown by the extra digits with the
// same decimals, and no line of the report holds asterisks. A value just
// below a field's limit keeps the line exactly as it always was.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "input/flange_database_fixture.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

using testing::hasAsterisks;
using testing::with;

// A 77 in AEL unit at 600 psi on both sides with 600# nozzles: the database
// gives its girth flanges and cover 100 in across.
const Lines kAel77 = {"203,AEL",
                      "204,77,240,2",
                      "205,600,600,0.125,0.125,500,450,0,0,0",
                      "215,600#,600#,RF,RF",
                      "216,12,12,12,12,0,180,0,180",
                      "220,0.75,0,0.083,2500,0,1.75",
                      "221,0,0,0",
                      "225,0"};
// The same unit in metric units: 1955.8 mm, 42.18 kg/sq cm (599.9 psi).
const Lines kAel77Metric = {"203,AEL",
                            "204,1955.8,6096,2",
                            "205,42.18,42.18,3.175,3.175,260,232,0,0,0",
                            "215,600#,600#,RF,RF",
                            "216,12,12,12,12,0,180,0,180",
                            "220,19.05,0,2.11,2500,0,1.75",
                            "221,0,0,0"};
// Its flanges 1, 2 and 5 given on the deck with diameters of `od` in.
Lines givenFlanges(const std::string& od) {
  return with(kAel77, {"207,9.4375,10,14.9375,1.875," + od, "208,10,14.9375,1.875," + od + ",86.2",
                       "211,10,14.9375,1.875," + od});
}

// A 40 in AEU unit with 12 in 1500# nozzles, whose weld-neck flanges are
// 29.5 in across and 11.125 in long through the hub; and the same flanges
// given just under 10 in long.
const Lines kAeu1500 = {"203,AEU",
                        "204,40,240,2",
                        "205,600,600,0.125,0.125,800,800,0,0,0",
                        "215,1500#,1500#,RF,RF",
                        "216,12,12,12,12,0,180,0,180",
                        "217,29.5,11.125,29.5,11.125,29.5,11.125,29.5,11.125",
                        "220,0.75,0,0.083,700,0,1.75",
                        "221,0,0,0"};

// An 85 in kettle bundle at 600 psi in a 130 in kettle with 50 ft tubes:
// 4300 tubes of 1 in, 0.134 in wall, weigh it over 1,000,000 lb full of
// water; 7000 tubes of 0.75 in, 0.109 in wall, just under.
const Lines kKettle85 = {"203,AKT",
                         "204,85,600,2",
                         "205,600,600,0.125,0.125,500,450,0,0,0",
                         "215,600#,600#,RF,RF",
                         "216,24,24,24,24,0,180,0,180",
                         "222,130,0,0,0",
                         "221,0,0,0"};

struct FieldRun {
  const char* name;
  const char* example;
  Lines cards;
  Lines lines;  // lines the report holds, each exactly
};

void PrintTo(const FieldRun& c, std::ostream* os) { *os << c.name; }

void expectWholeFields(const testing::RunOutput& out, const Lines& lines) {
  EXPECT_LT(out.isev, 5);
  const memhost::Message* error = testing::firstError(out);
  EXPECT_EQ(error, nullptr) << error->text;
  for (const std::string& line : lines) {
    EXPECT_TRUE(std::find(out.report.begin(), out.report.end(), line) != out.report.end()) << line;
  }
  for (const std::string& line : out.report) EXPECT_FALSE(hasAsterisks(line)) << line;
}

class WideFieldRun : public ::testing::TestWithParam<FieldRun> {};

TEST_P(WideFieldRun, PrintsTheValueWhole) {
  const FieldRun& c = GetParam();
  expectWholeFields(testing::runExample(&rivodo, c.example, c.cards), c.lines);
}

const std::string kCoupling = " TUBE WALL THICKNESS.....: 0.083 IN (MIN)     NOZZLE COUPLING OD......: ";
const std::string kCouplingMm = " TUBE WALL THICKNESS.....:   2.1 MM (MIN)     NOZZLE COUPLING OD......: ";

INSTANTIATE_TEST_SUITE_P(
    Fields, WideFieldRun,
    ::testing::Values(
        // Girth flanges and cover from the database, 100 in across.
        FieldRun{"GirthFlangesOfA77InUnit", "aes-inch", kAel77,
                 {" COVER PLATE OD.................: 100.0000", " FRONT CHANNEL/SHELL FLANGE OD..: 100.0000",
                  " REAR SHELL/CHANNEL FLANGE OD...: 100.0000"}},
        // They are inches in the input summary of a metric run too.
        FieldRun{"GirthFlangesOfA77InUnitInMetric", "bem-metric", kAel77Metric,
                 {" COVER PLATE OD.................: 100.0000", " FRONT CHANNEL/SHELL FLANGE OD..: 100.0000",
                  " REAR SHELL/CHANNEL FLANGE OD...: 100.0000"}},
        // The largest the database holds: 85 in at 600 psi.
        FieldRun{"GirthFlangesOfAn85InKettle", "aes-inch", with(kKettle85, {"220,0.75,0,0.109,7000,0,1.75"}),
                 {" COVER PLATE OD.................: 109.2500", " FRONT CHANNEL/SHELL FLANGE OD..: 109.2500"}},
        // Given on the deck: a diameter that rounds to 100 in grows the
        // field; one just under keeps the seven columns.
        FieldRun{"GivenFlangesRoundingTo100In", "aes-inch", givenFlanges("99.99996"),
                 {" COVER PLATE OD.................: 100.0000", " FRONT CHANNEL/SHELL FLANGE OD..: 100.0000",
                  " REAR SHELL/CHANNEL FLANGE OD...: 100.0000"}},
        FieldRun{"GivenFlangesJustUnder100In", "aes-inch", givenFlanges("99.9999"),
                 {" COVER PLATE OD.................: 99.9999", " FRONT CHANNEL/SHELL FLANGE OD..: 99.9999",
                  " REAR SHELL/CHANNEL FLANGE OD...: 99.9999"}},
        // A coupling may be as wide as the shell bore; it is inches in a
        // metric run too.
        FieldRun{"CouplingOf10In", "aes-inch", {"220,0.75,0,0.083,380,0,10"}, {kCoupling + "10.000 IN"}},
        FieldRun{"CouplingOf10InInMetric", "bem-metric", {"220,19.05,0,2.11,400,0,10"}, {kCouplingMm + "10.000 IN"}},
        FieldRun{"CouplingJustUnder10In", "aes-inch", {"220,0.75,0,0.083,380,0,9.999"}, {kCoupling + "9.999 IN"}},
        // The nozzle flange length grows by one column and moves the
        // orientation and location on by one.
        FieldRun{"NozzleFlangesOver10InLong", "aes-inch", kAeu1500,
                 {"  T1     12.\"-1500#-RF    INLET      29.50\"-11.13\"       0.    LEFT",
                  "  S2     12.\"-1500#-RF    OUTLET     29.50\"-11.13\"     180.    RIGHT"}},
        FieldRun{"NozzleFlangesOver10InLongInMetric", "bem-metric",
                 {"203,AEU", "204,1016,6096,2", "205,42.18,42.18,3.175,3.175,427,427,0,0,0", "215,1500#,1500#,RF,RF",
                  "216,12,12,12,12,0,180,0,180", "217,29.5,11.125,29.5,11.125,29.5,11.125,29.5,11.125",
                  "220,19.05,0,2.11,700,0,1.75", "221,0,0,0"},
                 {"  T1     12.\"-1500#-RF    INLET      29.50\"-11.13\"       0.    LEFT"}},
        FieldRun{"NozzleFlangesJustUnder10InLong", "aes-inch",
                 with(kAeu1500, {"217,29.5,9.994,29.5,9.994,29.5,9.994,29.5,9.994"}),
                 {"  T1     12.\"-1500#-RF    INLET      29.50\"-9.99\"       0.    LEFT",
                  "  S2     12.\"-1500#-RF    OUTLET     29.50\"-9.99\"     180.    RIGHT"}},
        // A metric kettle of 10,000 mm or more in the TEMA size line.
        FieldRun{"MetricKettleOf25375Mm", "akt-inch",
                 with(testing::kMetricKettle, {"204,762,45720,2", "222,25375,1,1,1"}),
                 {" TEMA SIZE.....:  762/25375 -45720     (MM)"}},
        FieldRun{"MetricKettleOf9999Mm", "akt-inch",
                 with(testing::kMetricKettle, {"204,762,45720,2", "222,9999,1,1,1"}),
                 {" TEMA SIZE.....:  762/9999 -45720     (MM)"}},
        // Cladding of an inch or more, and allowances and insulation that
        // round to 10 in.
        FieldRun{"CladOf1In", "aes-inch", {"205,150,300,0.125,0.125,500,450,0,0,1"}, {" CHANNEL HAS 1.0000 IN CLAD"}},
        FieldRun{"CladJustUnder1In", "aes-inch", {"205,150,300,0.125,0.125,500,450,0,0,0.9999"},
                 {" CHANNEL HAS .9999 IN CLAD"}},
        FieldRun{"LayersRoundingTo10In", "aes-inch", {"205,150,300,9.9999,0.125,500,450,0,9.9996,0"},
                 {" CORROSION ALLOWANCE         (IN)   10.000      0.125",
                  " INSULATION THICKNESS        (IN)   0.000      10.000"}},
        // Weights.
        FieldRun{"KettleOver1000000LbFullOfWater", "aes-inch", with(kKettle85, {"220,1,0,0.134,4300,0,1.75"}),
                 {" FULL OF WATER WEIGHT....................: 1004700.0  LB"}},
        FieldRun{"KettleJustUnder1000000LbFullOfWater", "aes-inch",
                 with(kKettle85, {"220,0.75,0,0.109,7000,0,1.75"}),
                 {" FULL OF WATER WEIGHT....................: 998900.0  LB"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The shipped girth-flange database in a folder of the test's own, with the
// gasket reaction diameter (columns 33 to 40) of the 77 in record of the
// 600 psi class replaced. No shipped record reaches 100 in: the largest, 85
// in at 600 psi, has 94.7 in.
void writeDatabaseWithGasket(const testing::FlangeDatabaseDir& folder, const std::string& gasket) {
  const std::filesystem::path shipped = std::filesystem::path(testing::dataFolder()) / "Trov";
  for (int c = 1; c <= 8; ++c) {
    const std::string name = testing::kClassFiles[c];
    std::ifstream in(shipped / name, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (name == "600PSI.DAT") bytes.replace(128 * (77 - 1) + 32, 8, gasket);
    folder.writeFile(name, bytes);
  }
}

// A removable bundle's gasket of 100 in or more grows its field like the
// flanges beside it; one just under keeps the seven columns.
TEST(WideFieldRun, GasketDiameterPrintsWhole) {
  const Lines cards = with(kAel77, {"203,AES", "220,0.75,0,0.083,2000,0,1.75"});
  const auto run = [&](const std::string& gasket) {
    testing::FlangeDatabaseDir folder;
    writeDatabaseWithGasket(folder, gasket);
    memhost::Network network;
    network.setAppDir(folder.appDir());
    return testing::runDeck(&rivodo, network, testing::exampleWith("aes-inch", cards));
  };
  expectWholeFields(run("100.2000"), {" GASKET RXN DIAMETER IS.........: 100.2000"});
  expectWholeFields(run(" 99.9999"), {" GASKET RXN DIAMETER IS.........: 99.9999"});
}

}  // namespace
}  // namespace dorvane
