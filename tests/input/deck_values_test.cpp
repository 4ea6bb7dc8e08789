// The deck's values against the bounds of a real exchanger, in whole runs of
// the AES inch example (and the BEM metric one where the units matter) with
// one value changed; and the deck's texts reaching the report printable.
#include "input/deck_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "host/entry.hpp"
#include "whole_run.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;
using memhost::Message;

const std::string kRule = " " + std::string(79, '-');
const std::string kTerminated = "        ********** EXECUTION TERMINATED **********";

using testing::exampleWith;

testing::RunOutput run(const Lines& deck) { return testing::runAlone(&rivodo, deck); }

bool hasMessage(const testing::RunOutput& out, int16_t number) {
  return std::any_of(out.messages.begin(), out.messages.end(), [&](const Message& m) { return m.number == number; });
}

// ---------------------------------------------------------------------------
// Values no exchanger can have.

struct RefusedCase {
  const char* example;
  Lines cards;
  std::string text;  // the message, which is also the report text
  Lines dropped = {};  // cards taken out of the example
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.cards.front(); }

class RefusedValue : public ::testing::TestWithParam<RefusedCase> {};

// The run stops in the deck reader: the error block closes the report, the
// one message is 15053, and the report text, joined again, is the message.
TEST_P(RefusedValue, EndsTheRunWithItsCardItemValueAndRule) {
  const RefusedCase& c = GetParam();
  const testing::RunOutput out = run(exampleWith(c.example, c.cards, c.dropped));
  EXPECT_EQ(out.isev, 5);
  ASSERT_EQ(out.messages, (std::vector<Message>{Message{c.text, 15053, 1, 1}}));

  ASSERT_GE(out.report.size(), 3u);
  EXPECT_EQ(out.report.back(), kTerminated);
  const auto rule = std::find(out.report.rbegin(), out.report.rend(), kRule);
  ASSERT_NE(rule, out.report.rend());
  const Lines text(rule.base(), out.report.end() - 1);
  ASSERT_FALSE(text.empty());
  for (const std::string& line : text) EXPECT_LE(line.size(), 80u) << line;
  const std::string joined = std::accumulate(std::next(text.begin()), text.end(), text.front(),
                                             [](const std::string& a, const std::string& b) { return a + " " + b; });
  EXPECT_EQ(joined, c.text);
}

const std::string kAes205 = "150,300,0.125,0.125,500,450,0,0,0";

std::string inletEndText(const std::string& value) {
  return "Dorvane error: Card 214 shell inlet location is " + value +
         "; it must be L or blank (front end) or R (rear end) on an E or F shell.";
}
std::string dividedFlowText(const std::string& value) {
  return "Dorvane error: Card 218 number of shell inlet nozzles is " + value +
         "; it must be 1 (one inlet in the middle) or 2 (inlets at both ends) on a J shell.";
}
std::string weirText(const std::string& value) {
  return "Dorvane error: Card 222 kettle weir is " + value + "; it must be 0 (no weir) or 1 (a weir).";
}

INSTANTIATE_TEST_SUITE_P(
    Cards, RefusedValue,
    ::testing::Values(
        RefusedCase{"aes-inch", {"204,25,-192,2"},
                    "Dorvane error: Card 204 straight tube length is -192; it must be greater than 0."},
        RefusedCase{"aes-inch", {"204,25,0,2"},
                    "Dorvane error: Card 204 straight tube length is 0; it must be greater than 0."},
        RefusedCase{"aes-inch", {"204,25,192,0"}, "Dorvane error: Card 204 tube passes is 0; it must be at least 1."},
        RefusedCase{"aes-inch", {"204,25,192,-4"},
                    "Dorvane error: Card 204 tube passes is -4; it must be at least 1."},
        RefusedCase{"aes-inch", {"205,-150,300,0.125,0.125,500,450,0,0,0"},
                    "Dorvane error: Card 205 shell design pressure is -150; it must be at least -14.7 psi "
                    "(full vacuum)."},
        RefusedCase{"aes-inch", {"205,150,-14.71,0.125,0.125,500,450,0,0,0"},
                    "Dorvane error: Card 205 channel design pressure is -14.71; it must be at least -14.7 psi "
                    "(full vacuum)."},
        RefusedCase{"aes-inch", {"205,150,300,-0.125,0.125,500,450,0,0,0"},
                    "Dorvane error: Card 205 shell corrosion allowance is -0.125; it must be at least 0."},
        RefusedCase{"aes-inch", {"205,150,300,0.125,-0.0625,500,450,0,0,0"},
                    "Dorvane error: Card 205 channel corrosion allowance is -0.0625; it must be at least 0."},
        RefusedCase{"aes-inch", {"205,150,300,0.125,0.125,5000000,450,0,0,0"},
                    "Dorvane error: Card 205 shell design temperature is 5000000; it must be at most 2500 deg F "
                    "(the melting range of steel)."},
        RefusedCase{"aes-inch", {"205,150,300,0.125,0.125,500,-460,0,0,0"},
                    "Dorvane error: Card 205 channel design temperature is -460; it must be at least -459.67 deg F "
                    "(absolute zero)."},
        RefusedCase{"aes-inch", {"205,150,300,0.125,0.125,500,450,-2,0,0"},
                    "Dorvane error: Card 205 shell insulation thickness is -2; it must be at least 0."},
        RefusedCase{"aes-inch", {"205,150,300,0.125,0.125,500,450,0,-2,0"},
                    "Dorvane error: Card 205 channel insulation thickness is -2; it must be at least 0."},
        RefusedCase{"aes-inch", {"205,150,300,0.125,0.125,500,450,0,0,-0.1"},
                    "Dorvane error: Card 205 channel clad thickness is -0.1; it must be at least 0."},
        // Layers no exchanger has, and a value no float reaches further.
        RefusedCase{"aes-inch", {"205,150,300,10,0.125,500,450,0,0,0"},
                    "Dorvane error: Card 205 shell corrosion allowance is 10; it must be less than 10 in (far thicker "
                    "than on any exchanger)."},
        RefusedCase{"aes-inch", {"205,150,300,0.125,0.125,500,450,0,1E38,0"},
                    "Dorvane error: Card 205 channel insulation thickness is 0.1E+39; it must be less than 10 in (far "
                    "thicker than on any exchanger)."},
        RefusedCase{"bem-metric", {"205,10,12,3,3,200,150,0,0,254"},
                    "Dorvane error: Card 205 channel clad thickness is 254; it must be less than 254 mm (far thicker "
                    "than on any exchanger)."},
        RefusedCase{"aes-inch", {"206,1.85,0.85,3,3,0,0"},
                    "Dorvane error: Card 206 shell joint efficiency is 1.85; it must be at most 1."},
        RefusedCase{"aes-inch", {"206,0.85,0,3,3,0,0"},
                    "Dorvane error: Card 206 channel joint efficiency is 0; it must be greater than 0."},
        RefusedCase{"aes-inch", {"207,1.5,-2,3,0.75,25"},
                    "Dorvane error: Card 207 front cover flange thickness is -2; it must be at least 0."},
        RefusedCase{"aes-inch", {"208,2,3,0.75,25,-26"},
                    "Dorvane error: Card 208 gasket reaction diameter is -26; it must be at least 0."},
        RefusedCase{"aes-inch", {"209,2,3,-0.75,25"},
                    "Dorvane error: Card 209 shell front flange bolt size is -0.75; it must be at least 0."},
        RefusedCase{"aes-inch", {"210,2,-3,0.75,25"},
                    "Dorvane error: Card 210 shell rear flange length is -3; it must be at least 0."},
        // The flange diameters by the names the report's flange data gives
        // them.
        RefusedCase{"aes-inch", {"207,1.5,2,3,0.75,-25"},
                    "Dorvane error: Card 207 cover plate OD is -25; it must be at least 0."},
        RefusedCase{"aes-inch", {"208,2,3,0.75,1001,25"},
                    "Dorvane error: Card 208 front channel/shell flange OD is 1001; it must be at most 1000 in (far "
                    "wider than any exchanger's flange)."},
        RefusedCase{"aes-inch", {"209,2,3,0.75,-25"},
                    "Dorvane error: Card 209 front channel/shell flange OD is -25; it must be at least 0."},
        RefusedCase{"aes-inch", {"210,2,3,0.75,-25"},
                    "Dorvane error: Card 210 rear shell/channel flange OD is -25; it must be at least 0."},
        RefusedCase{"aes-inch", {"211,2,3,0.75,-25"},
                    "Dorvane error: Card 211 rear shell/channel flange OD is -25; it must be at least 0."},
        RefusedCase{"aes-inch", {"212,-2,3,0.75"},
                    "Dorvane error: Card 212 rear cover flange thickness is -2; it must be at least 0."},
        RefusedCase{"aes-inch", {"213,-1,0.75"},
                    "Dorvane error: Card 213 floating-head flange length is -1; it must be at least 0."},
        // With its flange given the size never reaches the flange table.
        RefusedCase{"aes-inch", {"216,-6,6,8,8,0,180,0,180", "217,11,3.5,0,0,0,0,0,0"},
                    "Dorvane error: Card 216 tube inlet nozzle size is -6; it must be at least 0."},
        RefusedCase{"aes-inch", {"217,0,0,0,0,0,0,-15,0"},
                    "Dorvane error: Card 217 shell outlet nozzle flange diameter is -15; it must be at least 0."},
        RefusedCase{"aes-inch", {"218,0,-1,1"},
                    "Dorvane error: Card 218 number of extra shell nozzles is -1; it must be at least 0."},
        RefusedCase{"aes-inch", {"218,0,0,-1"},
                    "Dorvane error: Card 218 number of shell inlet nozzles is -1; it must be at least 0."},
        RefusedCase{"aes-inch", {"218,0,0,1E38"},
                    "Dorvane error: Card 218 number of shell inlet nozzles is 0.1E+39; it must be at most 99 (far more "
                    "inlets than any shell has)."},
        RefusedCase{"aes-inch", {"219,0,0,-4"},
                    "Dorvane error: Card 219 number of support lugs is -4; it must be at least 0."},
        RefusedCase{"aes-inch", {"220,-0.75,0,0.083,380,0,1.75"},
                    "Dorvane error: Card 220 tube outside diameter is -0.75; it must be greater than 0."},
        // The bore bounds the tube only in shells narrower than the widest
        // tube, 9.999 in (253.9 mm).
        RefusedCase{"aes-inch", {"204,8,192,1", "220,8.1,0,0.083,1,0,1.75"},
                    "Dorvane error: Card 220 tube outside diameter is 8.1; it must be at most 8 in (the shell inside "
                    "diameter)."},
        RefusedCase{"bem-metric", {"204,203.2,4880,1", "220,210,0,2.11,1,0,1.75"},
                    "Dorvane error: Card 220 tube outside diameter is 210; it must be at most 203.2 mm (the shell "
                    "inside diameter)."},
        RefusedCase{"aes-inch", {"220,25.1,0,0.083,380,0,1.75"},
                    "Dorvane error: Card 220 tube outside diameter is 25.1; it must be at most 9.999 in (far wider "
                    "than any exchanger's tube)."},
        RefusedCase{"bem-metric", {"220,611,0,2.11,300,0,1.75"},
                    "Dorvane error: Card 220 tube outside diameter is 611; it must be at most 253.9 mm (far wider than "
                    "any exchanger's tube)."},
        RefusedCase{"aes-inch", {"220,0.75,0,0,380,0,1.75"},
                    "Dorvane error: Card 220 tube wall is 0; it must be greater than 0."},
        // The text is longer than a report line: the report breaks it at a
        // blank.
        RefusedCase{"aes-inch", {"220,0.75,0,0.5,380,0,1.75"},
                    "Dorvane error: Card 220 tube wall is 0.5; it must be less than 0.375 (half the tube outside "
                    "diameter)."},
        RefusedCase{"aes-inch", {"220,0.75,0,0.083,-380,0,1.75"},
                    "Dorvane error: Card 220 number of tubes is -380; it must be at least 1 (a unit without tubes is "
                    "no heat exchanger)."},
        // Circles of 0.75 in packed as densely as circles pack, touching in
        // a hexagonal pattern, number pi / (2 sqrt 3) x (25 / 0.75)**2 =
        // 1007.67 in a 25 in bore: 1007 whole tubes.
        RefusedCase{"aes-inch", {"220,0.75,0,0.083,1008,0,1.75"},
                    "Dorvane error: Card 220 number of tubes is 1008; it must be at most 1007 (the densest "
                    "packing of the tubes in the shell)."},
        // A U-tube passes each tubesheet and baffle twice: 0.9069 x (23.25 /
        // 0.75)**2 / 2 = 435.77 tubes.
        RefusedCase{"beu-inch", {"220,0.75,0,0.083,700,0,1.75"},
                    "Dorvane error: Card 220 number of tubes is 700; it must be at most 435 (the densest "
                    "packing of the tubes in the shell)."},
        // Without card 220 its default count is held to the same bound: 0.9069
        // x (10 / 0.75)**2 / 2 = 80.6 U-tubes in a 10 in shell.
        RefusedCase{"beu-inch", {"204,10,240,4"},
                    "Dorvane error: Card 220 number of tubes was not given; its default 500 must be at most 80 "
                    "(the densest packing of the tubes in the shell).",
                    {"220"}},
        // Metric: 0.9069 x (610 / 19.05)**2 = 929.88 tubes.
        RefusedCase{"bem-metric", {"220,19.05,0,2.11,1000,0,1.75"},
                    "Dorvane error: Card 220 number of tubes is 1000; it must be at most 929 (the densest "
                    "packing of the tubes in the shell)."},
        // Each pass needs tubes of its own; 200 U-tubes make 400 holes.
        RefusedCase{"ahl-inch", {"204,33,100100,2"},
                    "Dorvane error: Card 204 straight tube length is 100100; it must be at most 3600 in (far longer "
                    "than any exchanger)."},
        RefusedCase{"ahl-inch", {"204,33,3601,2"},
                    "Dorvane error: Card 204 straight tube length is 3601; it must be at most 3600 in (far longer "
                    "than any exchanger)."},
        RefusedCase{"bem-metric", {"204,610,91441,1"},
                    "Dorvane error: Card 204 straight tube length is 91441; it must be at most 91440 mm (far "
                    "longer than any exchanger)."},
        RefusedCase{"aes-inch", {"204,25,192,1000"},
                    "Dorvane error: Card 204 tube passes is 1000; it must be at most 380 (the number of tube "
                    "holes)."},
        RefusedCase{"beu-inch", {"204,23.25,240,401", "220,0.75,0,0.083,200,0,1.75"},
                    "Dorvane error: Card 204 tube passes is 401; it must be at most 400 (the number of tube "
                    "holes)."},
        // Without tubes the passes are held to their report field.
        RefusedCase{"aes-inch", {"204,25,192,2147483647", "220,0.75,0,0.083,0,0,1.75"},
                    "Dorvane error: Card 204 tube passes is 2147483647; it must be at most 999 (the most the "
                    "report's field holds)."},
        RefusedCase{"aes-inch", {"220,0.75,0,0.083,380,-3,1.75"},
                    "Dorvane error: Card 220 number of baffles is -3; it must be at least 0."},
        // A split-flow or double-split-flow shell takes its count as given:
        // (count + 1) spacings of at least 2 in must fit the tubes, 240 / 2 -
        // 1 = 119 baffles. (The baffle check judges the count of a one-pass,
        // two-pass or divided-flow shell by the spacing it yields.)
        RefusedCase{"ahl-inch", {"220,0.75,0,0.083,380,120,1.75"},
                    "Dorvane error: Card 220 number of baffles is 120; it must be at most 119 (the most baffles that "
                    "fit the straight tube length at the smallest spacing, 2 in)."},
        // Metric: 4880 / 50.8 - 1 = 95.06, 95 baffles.
        RefusedCase{"agt-metric", {"204,889,4880,2", "220,25,0,2.11,300,96,1.75"},
                    "Dorvane error: Card 220 number of baffles is 96; it must be at most 95 (the most baffles that "
                    "fit the straight tube length at the smallest spacing, 50.8 mm)."},
        // The report's field holds 9999 baffles; a one-pass shell's count is
        // judged by the baffle check, after this bound.
        RefusedCase{"aes-inch", {"204,25,3600,2", "220,0.75,0,0.083,380,10000,1.75"},
                    "Dorvane error: Card 220 number of baffles is 10000; it must be at most 9999 (the most the "
                    "report's field holds)."},
        RefusedCase{"aes-inch", {"220,0.75,0,0.083,380,0,-1.75"},
                    "Dorvane error: Card 220 coupling outside diameter is -1.75; it must be at least 0."},
        // The coupling diameter is inches in a metric run too: 610 mm is
        // 24.016 in.
        RefusedCase{"bem-metric", {"220,19.05,0,2.11,300,0,24.1"},
                    "Dorvane error: Card 220 coupling outside diameter is 24.1; it must be at most 24.01575 in (the "
                    "shell inside diameter)."},
        RefusedCase{"aes-inch", {"221,-6,12,0"},
                    "Dorvane error: Card 221 inlet baffle spacing is -6; it must be at least 0."},
        RefusedCase{"aes-inch", {"221,0,-12,0"},
                    "Dorvane error: Card 221 central baffle spacing is -12; it must be at least 0."},
        RefusedCase{"akt-inch", {"221,0,1000,0"},
                    "Dorvane error: Card 221 central baffle spacing is 1000; it must be less than 240 in (the "
                    "straight tube length)."},
        RefusedCase{"aes-inch", {"221,192,12,0"},
                    "Dorvane error: Card 221 inlet baffle spacing is 192; it must be less than 192 in (the straight "
                    "tube length)."},
        // Baffles closer than 2 in (51 mm) cannot be assembled.
        RefusedCase{"aes-inch", {"221,0,1.5,0"},
                    "Dorvane error: Card 221 central baffle spacing is 1.5; it must be at least 2 in (the smallest "
                    "baffle spacing in general use)."},
        RefusedCase{"bem-metric", {"221,0,0.3,0"},
                    "Dorvane error: Card 221 central baffle spacing is 0.3; it must be at least 50.8 mm (the smallest "
                    "baffle spacing in general use)."},
        RefusedCase{"bem-metric", {"221,0,4880,0"},
                    "Dorvane error: Card 221 central baffle spacing is 4880; it must be less than 4880 mm (the "
                    "straight tube length)."},
        RefusedCase{"aes-inch", {"224,0,1,1,1"},
                    "Dorvane error: Card 224 number of shells per unit is 0; it must be at least 1."},
        RefusedCase{"aes-inch", {"224,1,1,1,-1"},
                    "Dorvane error: Card 224 total number of shells is -1; it must be at least 1."},
        RefusedCase{"aes-inch", {"224,100,1,1,100"},
                    "Dorvane error: Card 224 number of shells per unit is 100; it must be at most 99 (the most the "
                    "report's field holds)."},
        RefusedCase{"aes-inch", {"224,1,1,1,100"},
                    "Dorvane error: Card 224 total number of shells is 100; it must be at most 99 (the most the "
                    "report's field holds)."},
        RefusedCase{"akt-inch", {"222,1001,1,1,1"},
                    "Dorvane error: Card 222 kettle shell inside diameter is 1001; it must be at most 1000 in (far "
                    "wider than any exchanger)."},
        // A stub end takes no flange from the table: its size is checked
        // here.
        RefusedCase{"aes-inch", {"215,300#,150#,STUB,RF", "216,-6,6,8,8,0,180,0,180"},
                    "Dorvane error: Card 216 tube inlet nozzle size is -6; it must be at least 0."},
        RefusedCase{"aes-inch", {"226,-4,180,20", "227,10,3"},
                    "Dorvane error: Card 226 third shell nozzle size is -4; it must be at least 0."},
        RefusedCase{"akt-inch", {"226,2,0,1E38"},
                    "Dorvane error: Card 226 length past the weir is 0.1E+39; it must be at most 300 in (far longer "
                    "than in any kettle)."},
        // Flange data is in inches in a metric run too.
        RefusedCase{"bem-metric", {"213,1E38,0.75"},
                    "Dorvane error: Card 213 floating-head flange length is 0.1E+39; it must be less than 100 in (far "
                    "beyond any exchanger's flange)."},
        RefusedCase{"aes-inch", {"208,2,3,0.75,25,1001"},
                    "Dorvane error: Card 208 gasket reaction diameter is 1001; it must be at most 1000 in (far wider "
                    "than any exchanger's flange)."},
        RefusedCase{"aes-inch", {"227,10,-3"},
                    "Dorvane error: Card 227 third shell nozzle flange length is -3; it must be at least 0."},
        // The first failing value in card order, wherever its card stands:
        // the last line of the deck holds the final card 204.
        RefusedCase{"aes-inch", {"224,0,1,1,1", "204,25,192,2", "204,25,-192,2"},
                    "Dorvane error: Card 204 straight tube length is -192; it must be greater than 0."},
        // A card given twice is checked on its later values.
        RefusedCase{"aes-inch", {"204,25,192,2", "204,25,192,0"},
                    "Dorvane error: Card 204 tube passes is 0; it must be at least 1."},
        // Metric bounds: full vacuum is 14.7 psi / 14.2233 kg per sq cm,
        // 2500 deg F is (2500 - 32) / 1.8 deg C.
        RefusedCase{"bem-metric", {"205,-1.04,12,3,3,200,150,0,0,0"},
                    "Dorvane error: Card 205 shell design pressure is -1.04; it must be at least -1.033515 "
                    "kg/sq cm (full vacuum)."},
        RefusedCase{"bem-metric", {"205,10,12,3,3,1371.2,150,0,0,0"},
                    "Dorvane error: Card 205 shell design temperature is 1371.2; it must be at most 1371.111 deg C "
                    "(the melting range of steel)."},
        RefusedCase{"bem-metric", {"205,10,12,3,3,200,-273.2,0,0,0"},
                    "Dorvane error: Card 205 channel design temperature is -273.2; it must be at least -273.15 "
                    "deg C (absolute zero)."},
        RefusedCase{"bem-metric", {"220,19.05,0,9.6,400,0,1.75"},
                    "Dorvane error: Card 220 tube wall is 9.6; it must be less than 9.525 (half the tube outside "
                    "diameter)."},
        // Coded items whose other values would lay the unit out as none of
        // the codes: the shell inlet's end on a one- or two-pass shell, a
        // divided-flow shell's inlets, a kettle's weir.
        RefusedCase{"aes-inch", {"214,T1,T2,S1,S2,X"}, inletEndText("\"X\"")},
        RefusedCase{"aes-inch", {"214,T1,T2,S1,S2,l"}, inletEndText("\"l\"")},
        RefusedCase{"aes-inch", {"203,AFT", "214,T1,T2,S1,S2,M"}, inletEndText("\"M\"")},
        RefusedCase{"bem-metric", {"214,T1,T2,S1,S2,LEFT"}, inletEndText("\"LEFT\"")},
        RefusedCase{"ajs-inch", {"218,0,0,3"}, dividedFlowText("3")},
        RefusedCase{"ajs-inch", {"218,0,0,0"}, dividedFlowText("0")},
        RefusedCase{"agt-metric", {"203,AJT", "218,1,0,1.5"}, dividedFlowText("1.5")},
        RefusedCase{"akt-inch", {"222,48,2,1,1"}, weirText("2")},
        RefusedCase{"akt-inch", testing::with(testing::kMetricKettle, {"222,1219,-1,1,1"}), weirText("-1")}));

// ---------------------------------------------------------------------------
// Values at the limits of a real exchanger, and values whose 0 means "not
// given", run to the end.

struct AcceptedCase {
  const char* name;
  const char* example;
  Lines cards;
};

void PrintTo(const AcceptedCase& c, std::ostream* os) { *os << c.name; }

class AcceptedValue : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(AcceptedValue, RunsToTheEnd) {
  const AcceptedCase& c = GetParam();
  const testing::RunOutput out = run(exampleWith(c.example, c.cards));
  EXPECT_LT(out.isev, 5);
  EXPECT_FALSE(hasMessage(out, 15053));
  ASSERT_FALSE(out.report.empty());
  EXPECT_NE(out.report.back(), kTerminated);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, AcceptedValue,
    ::testing::Values(
        AcceptedCase{"shell under 14 psi vacuum", "aes-inch", {"205,-14,300,0.125,0.125,500,450,0,0,0"}},
        AcceptedCase{"channel at full vacuum", "aes-inch", {"205,150,-14.7,0.125,0.125,500,450,0,0,0"}},
        AcceptedCase{"no corrosion allowance", "aes-inch", {"205,150,300,0,0,500,450,0,0,0"}},
        AcceptedCase{"absolute zero and 2500 deg F", "aes-inch", {"205,150,300,0.125,0.125,-459.67,2500,0,0,0"}},
        AcceptedCase{"whole joints", "aes-inch", {"206,1.0,1,3,3,0,0"}},
        AcceptedCase{"a single tube in one pass", "aes-inch", {"204,25,192,1", "220,0.75,0,0.083,1,0,1.75"}},
        AcceptedCase{"wall just below half the tube, no coupling", "aes-inch", {"220,0.75,0,0.374,380,0,0"}},
        AcceptedCase{"spacings worked out", "aes-inch", {"221,0,0,0"}},
        AcceptedCase{"a girth flange of zeros is looked up", "aes-inch", {"210,0,0,0,0"}},
        AcceptedCase{"zero nozzle flanges take the standard ones", "aes-inch", {"217,0,0,0,0,0,0,0,0"}},
        // A diameter without its length is replaced by the standard flange,
        // so that one inside the pipe is never taken.
        AcceptedCase{"a nozzle flange diameter without its length", "aes-inch", {"217,1,0,11,3.5,13.5,4,13.5,4"}},
        AcceptedCase{"orientations of 0 and 360", "aes-inch", {"216,6,6,8,8,0,360,360,0"}},
        AcceptedCase{"metric shell at full vacuum and temperature limits", "bem-metric",
                     {"205,-1.0335,12,3,3,-273.15,1371.1,0,0,0"}},
        // Just below the densest packing, 1007.67 in a 25 in bore.
        AcceptedCase{"tubes just below the densest packing", "aes-inch", {"220,0.75,0,0.083,1007,0,1.75"}},
        AcceptedCase{"nozzles as wide as the shell", "aes-inch",
                     {"204,8,192,2", "216,8,8,8,8,0,180,0,180", "220,0.75,0,0.083,80,0,1.75"}},
        // (119 + 1) x 2 in = 240 in of the 240 in tubes, no central spacing
        // given.
        AcceptedCase{"as many baffles as fit", "ahl-inch", {"220,0.75,0,0.083,380,119,1.75", "221,0,0,0"}},
        // (95 + 1) x 50.8 mm = 4876.8 mm, the whole tube length.
        AcceptedCase{"metric baffles at the smallest spacing", "agt-metric",
                     {"204,889,4876.8,2", "220,25,0,2.11,300,95,1.75", "221,0,0,0"}},
        // A one-pass shell's count is judged by the spacing the baffle check
        // gives it, not by the tube length.
        AcceptedCase{"a count the central length takes", "aes-inch", {"221,0,0,0", "220,0.75,0,0.083,380,12,1.75"}},
        AcceptedCase{"more tubes than the report's old field", "aes-inch",
                     {"204,72,240,2", "220,0.5,0,0.049,10500,0,1.75"}},
        AcceptedCase{"the widest tube", "aes-inch", {"204,25,192,1", "220,9.999,0,0.083,1,0,1.75"}},
        AcceptedCase{"the widest metric tube", "bem-metric", {"220,253.9,0,2.11,1,0,1.75"}},
        AcceptedCase{"coupling as wide as the metric shell", "bem-metric", {"220,19.05,0,2.11,300,0,24.0157"}},
        AcceptedCase{"weir length at the longest", "akt-inch", {"226,2,0,300"}},
        AcceptedCase{"layers just under 10 in", "aes-inch", {"205,150,300,0.125,0.125,500,450,9.99,9.99,0"}},
        AcceptedCase{"any lug count", "bem-vertical", {"219,1,1,100"}},
        AcceptedCase{"as many passes as tube holes", "beu-inch", {"204,23.25,240,8", "220,0.75,0,0.083,4,0,1.75"}},
        AcceptedCase{"99 shells", "aes-inch", {"224,99,1,1,99"}},
        AcceptedCase{"central spacing of 2 in", "aes-inch", {"221,0,2,0"}},
        AcceptedCase{"central spacing of 50.8 mm", "bem-metric", {"221,0,50.8,0"}},
        AcceptedCase{"inlet spacing below 2 in is raised", "aes-inch", {"221,1,12,0"}},
        AcceptedCase{"shell inlet at the rear end", "aes-inch", {"214,T1,T2,S1,S2,R"}},
        AcceptedCase{"shell inlet end left blank", "aes-inch", {"214,T1,T2,S1,S2,"}},
        AcceptedCase{"metric shell inlet at the rear end", "bem-metric", {"214,T1,T2,S1,S2,R"}},
        AcceptedCase{"a split-flow shell places its own inlet", "agt-metric", {"214,T1,T2,S1,S2,X"}},
        AcceptedCase{"divided flow with inlets at both ends", "ajs-inch", {"218,0,0,2"}},
        AcceptedCase{"metric divided flow with one inlet", "agt-metric", {"203,AJT", "218,1,0,1"}},
        AcceptedCase{"three inlets on a one-pass shell", "aes-inch", {"218,0,0,3"}},
        AcceptedCase{"kettle without a weir", "akt-inch", {"222,48,0,1,1"}},
        AcceptedCase{"metric kettle with a weir", "akt-inch", testing::with(testing::kMetricKettle, {"222,1219,1,1,1"})},
        AcceptedCase{"a kettle card on another shell is unused", "aes-inch", {"222,30,2,0,0"}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

// A metric kettle without card 222 is 304.8 mm wider than its bundle, for
// the smallest shells the database serves too (190.5 mm up): no 5 m kettle
// around a 191 mm bundle.
TEST(DeckValues, MetricKettleDefaultIsAFootWiderThanTheSmallestShell) {
  const testing::RunOutput out = run({"203,AKT", "204,190.6,12000,2", "216,2,2,2,2,0,180,0,180", "218,1,0,1",
                                      "220,19.05,0,2.11,20,0,1.75", "299"});
  EXPECT_LT(out.isev, 5);
  EXPECT_NE(std::find(out.report.begin(), out.report.end(), " TEMA SIZE.....:  191/ 495 -12000     (MM)"),
            out.report.end());
}

// A shell below the flange database's smallest diameter is reported as
// such, however many tubes it is given.
TEST(DeckValues, SmallShellIsLeftToTheDiameterCheck) {
  const testing::RunOutput out = run(exampleWith("aes-inch", {"204,5,192,2"}));
  EXPECT_EQ(out.isev, 5);
  EXPECT_TRUE(hasMessage(out, 15010));
  EXPECT_FALSE(hasMessage(out, 15053));
}

// A nozzle size of 0 whose flange is looked up stays the flange table's
// missing size.
TEST(DeckValues, NozzleSizeNotGivenIsLeftToTheFlangeTable) {
  const testing::RunOutput out = run(exampleWith("aes-inch", {"216,0,6,8,8,0,180,0,180"}));
  EXPECT_EQ(out.isev, 5);
  EXPECT_TRUE(hasMessage(out, 15032));
  EXPECT_FALSE(hasMessage(out, 15053));
}

// ---------------------------------------------------------------------------
// The units code and the extra-nozzle count of card 218 are taken from the
// card's last line.

TEST(DeckValues, LaterUnitsCardDecides) {
  const testing::RunOutput example = run(testing::readDeckLines("aes-inch.deck"));
  const testing::RunOutput corrected = run(exampleWith("aes-inch", {"218,2,0,1", "218,0,0,1"}));
  EXPECT_EQ(corrected, example);

  const testing::RunOutput spoiled = run(exampleWith("aes-inch", {"218,0,0,1", "218,2,0,1"}));
  EXPECT_EQ(spoiled.isev, 5);
  const Lines block = {kRule, " ERROR: CARD # 218 HAS AN INVALID UNITS CODE: 2",
                       " -----  USE 0 FOR INCH OR 1 FOR METRIC UNITS (ROUTINE PUTIN)", kTerminated};
  EXPECT_EQ(spoiled.report, block);
  const Message units{
      "Error processing Dorvane input. Card # 218 has an invalid units code: 2. Use 0 for inch or 1 for metric units.",
      15036, 1, 1};
  EXPECT_EQ(spoiled.messages, std::vector<Message>{units});
}

TEST(DeckValues, ExtraNozzleCountBeyondTheTableIsTakenFromTheLaterCard) {
  const testing::RunOutput example = run(testing::readDeckLines("aes-inch.deck"));
  EXPECT_EQ(run(exampleWith("aes-inch", {"218,0,15,1", "218,0,0,1"})), example);

  const testing::RunOutput tooMany = run(exampleWith("aes-inch", {"218,0,0,1", "218,0,15,1"}));
  EXPECT_EQ(tooMany.isev, 5);
  const Lines block = {kRule, " ERROR: CARD # 218 HAS AN INVALID VALUE: NXNOZ = 15 (AT MOST 14)",
                       " -----  PLEASE CHECK YOUR INPUT! (ROUTINE PUTIN)", kTerminated};
  EXPECT_EQ(tooMany.report, block);
  const Message count{"Error processing Dorvane input. Card # 218 has an invalid value: NXNOZ = 15 (at most 14)",
                      15035, 1, 1};
  EXPECT_EQ(tooMany.messages, std::vector<Message>{count});
}

// Every bound depends on the units: a bad units code is reported before any
// other value, after the blocks of the missing cards.
TEST(DeckValues, UnitsCodeComesBeforeEveryOtherValue) {
  const testing::RunOutput out = run({"218,-1,0,1", "204,25,192,0", "299"});
  EXPECT_EQ(out.isev, 5);
  std::vector<int16_t> numbers;
  for (const Message& m : out.messages) numbers.push_back(m.number);
  EXPECT_EQ(numbers, (std::vector<int16_t>{15003, 15036}));
}

// ---------------------------------------------------------------------------
// Control bytes in the deck's texts.

TEST(DeckValues, ControlBytesOfTheDeckTextsReachTheReportAsQuestionMarks) {
  // An escape sequence, a NUL, a bell, a tab and a delete in the header,
  // remark and nozzle-mark cards.
  static const char kHeader[] = "201,100,J-\x1b[31m17,REF\0NERY\xC9,PROC\aESS";
  static const char kRemark[] = "230 SH\0LL\aAND";
  const Lines deck = exampleWith("aes-inch", {std::string(kHeader, sizeof kHeader - 1),
                                              std::string(kRemark, sizeof kRemark - 1), "214,T\t1,T2,S1,S\x7F" "2,L"});
  const testing::RunOutput out = run(deck);
  EXPECT_LT(out.isev, 5);
  for (const std::string& line : out.report) {
    for (char c : line) {
      const auto u = static_cast<unsigned char>(c);
      EXPECT_TRUE(u >= 32 && u != 127) << line;
    }
  }
  auto shown = [&](const std::string& text) {
    return std::any_of(out.report.begin(), out.report.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(shown("J-?[31m17"));
  EXPECT_TRUE(shown("REF?NERY\xC9"));  // a Latin-1 letter stays
  EXPECT_TRUE(shown("PROC?ESS"));
  EXPECT_TRUE(shown("T?1"));
  EXPECT_TRUE(shown("S?2"));
}

// ---------------------------------------------------------------------------
// Values in the error text.

TEST(DeckValues, ValueTextIsShortAndExact) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {-0.75f, "-0.75"},
      {0.083f, "0.083"},       // 0.0829999968 to 7 significant digits
      {1.85f, "1.85"},
      {-192.0f, "-192"},
      {5000000.0f, "5000000"},
      {1371.111f, "1371.111"},
      {-14.7f / 14.2233f, "-1.033515"},
      {12345678.0f, "0.1234568E+08"},  // beyond 7 whole digits: exponent form
      {1.0e9f, "0.1E+10"},
      {-1.0e-7f, "-0.1E-06"},        // not "-0": too small for the fixed form
      {0.001f, "0.001"},
  };
  for (const Case& c : cases) EXPECT_EQ(deck::valueText(c.value), c.text) << c.value;
  EXPECT_EQ(deck::valueText(int32_t{-4}), "-4");
  EXPECT_EQ(deck::valueText(int32_t{0}), "0");
}

}  // namespace
}  // namespace dorvane
