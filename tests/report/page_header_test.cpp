#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/command_line.hpp"
#include "host_fixture.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

class PageHeaderTest : public ::testing::Test {
 protected:
  testing::HostFixture host;
  State& s = *host.state;

  void SetUp() override {
    host.openReport();
    s.inp.JOBNO = "J-4471";
    s.inp.ITEMNO = "E12";
    s.inp.CLIENT = "NORTH REFIN";
    s.inp.SUBBY = "R. ADAMS";
    s.msv.DATTIM = "Mon Mar 02 09:15:00 2026";
  }
};

TEST_F(PageHeaderTest, WritesTheEightLinesOnce) {
  ScopedCommandLine commandLine({"dorvane", "examples/aes-inch.deck", "--results", "-"});
  PAGE(s);
  const std::string rule = " " + std::string(79, '=');
  // Text fields keep their widths: job A12 then 23 blanks, item A4 then "-C";
  // the product version starts in column 71.
  const Lines expected = {
      rule,
      " OSK  R7145 Exchanger Dorvane" + std::string(41, ' ') + "ZAVER v3.4",
      rule,
      "",
      " Job  Number..: J-4471      " + std::string(23, ' ') + " Item Number...: E12 -C",
      " Client.......: NORTH REFIN " + std::string(23, ' ') + " Submitted By..: R. ADAMS",
      " Input dbFile : examples/aes-inch.dvn",
      " Run Date.....: Mon Mar 02 09:15:00 2026",
  };
  EXPECT_EQ(host.report(), expected);
  EXPECT_EQ(host.report()[1].find("ZAVER"), 70u);
  EXPECT_EQ(s.msv.DBFILE.trimmed(), "examples/aes-inch.dvn");

  // The input summary asks twice and the dimension summary once more: only
  // the first request of the run writes, and the file name stays fixed.
  ScopedCommandLine changed({"dorvane", "other.deck"});
  PAGE(s);
  PAGE(s);
  EXPECT_EQ(host.report().size(), expected.size());
  EXPECT_EQ(s.msv.DBFILE.trimmed(), "examples/aes-inch.dvn");
}

// Every run builds a fresh state, so every run's report has its header.
TEST_F(PageHeaderTest, EveryRunHasItsOwnHeader) {
  ScopedCommandLine commandLine({"dorvane", "first.deck"});
  PAGE(s);
  testing::HostFixture second;
  second.openReport();
  ScopedCommandLine next({"dorvane", "second.deck"});
  PAGE(*second.state);
  ASSERT_EQ(second.report().size(), 8u);
  EXPECT_EQ(second.report()[6], " Input dbFile : second.dvn");
  EXPECT_EQ(s.msv.DBFILE.trimmed(), "first.dvn");
}

struct FileNameCase {
  const char* name;
  std::optional<std::string> argument;  // the process's second argument
  std::string DBFILE;                   // without trailing blanks
};

void PrintTo(const FileNameCase& c, std::ostream* os) { *os << c.name; }

class HeaderFileNameTest : public ::testing::TestWithParam<FileNameCase> {};

TEST_P(HeaderFileNameTest, ReplacesTheExtensionOfTheLastComponent) {
  std::vector<std::string> arguments = {"dorvane"};
  if (GetParam().argument) arguments.push_back(*GetParam().argument);
  ScopedCommandLine commandLine(arguments);
  testing::HostFixture host;
  host.openReport();
  PAGE(*host.state);
  EXPECT_EQ(host.state->msv.DBFILE.trimmed(), GetParam().DBFILE);
  ASSERT_EQ(host.report().size(), 8u);
  EXPECT_EQ(host.report()[6], " Input dbFile : " + GetParam().DBFILE);
}

const std::string k76(76, 'n');  // a stem that puts the point at character 77

INSTANTIATE_TEST_SUITE_P(
    FileNames, HeaderFileNameTest,
    ::testing::Values(
        FileNameCase{"PathAndExtension", "/jobs/2026/e101.deck", "/jobs/2026/e101.dvn"},
        FileNameCase{"TwoPointsKeepTheFirst", "e101.rev2.dat", "e101.rev2.dvn"},
        FileNameCase{"LongExtensionReplacedWhole", "deck.inputdeck", "deck.dvn"},
        FileNameCase{"FolderWithAPointKeepsItsName", "/work/v1.2/deck", "/work/v1.2/deck.dvn"},
        FileNameCase{"FolderWithAPointAndAnExtension", "v1.2/deck.txt", "v1.2/deck.dvn"},
        FileNameCase{"WindowsFolderWithAPoint", "C:\\jobs\\v1.2\\deck", "C:\\jobs\\v1.2\\deck.dvn"},
        FileNameCase{"NoExtensionGetsOne", "deck", "deck.dvn"},
        FileNameCase{"TrailingPoint", "deck.", "deck.dvn"},
        FileNameCase{"NoArgument", std::nullopt, "dvn"},
        FileNameCase{"EmptyArgument", "", "dvn"},
        FileNameCase{"BlankArgument", "   ", "dvn"},
        // The field is 80 characters: an extension that starts late is cut.
        FileNameCase{"PointAt77", k76 + ".deck", k76 + ".dvn"},
        FileNameCase{"PointAt78", k76 + "x.deck", k76 + "x.dv"},
        FileNameCase{"PointAt80", k76 + "xyz.deck", k76 + "xyz."},
        // A name longer than 80 characters is cut first; its point is then
        // beyond the field and no extension fits.
        FileNameCase{"LongerThanTheField", std::string(85, 'a') + ".deck", std::string(80, 'a')}));

}  // namespace
}  // namespace dorvane
