#include "host/file_io.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.hpp"

namespace dorvane {
namespace {

using Lines = std::vector<std::string>;

struct WritelnCase {
  const char* name;
  std::string text;
  Lines expected;
};

void PrintTo(const WritelnCase& c, std::ostream* os) { *os << c.name; }

class WritelnTest : public ::testing::TestWithParam<WritelnCase> {};

TEST_P(WritelnTest, SplitsAtMarkersAndCutsLongPieces) {
  testing::HostFixture host;
  host.openReport();
  Text<512> line(GetParam().text);
  WRITELN(host.state->io, host.state->io.OUTFIL, 6, line.view());
  EXPECT_EQ(host.report(), GetParam().expected);
}

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

std::string elevenMarkers() {
  std::string s;
  for (int i = 0; i < 11; ++i) s += "L" + std::to_string(i) + "\\n";
  return s + "last";
}

Lines tenLines() {
  Lines l;
  for (int i = 0; i < 10; ++i) l.push_back("L" + std::to_string(i));
  return l;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WritelnTest,
    ::testing::Values(
        WritelnCase{"BlanksGiveOneEmptyLine", "", {""}},
        WritelnCase{"OneCharacterInColumnOne", "X", {"X"}},
        WritelnCase{"LeadingBlankKept", " WARNING: X", {" WARNING: X"}},
        WritelnCase{"LongTextCutAt128", repeat('A', 200), {repeat('A', 128)}},
        WritelnCase{"TwoWords", "ONE\\nTWO", {"ONE", "TWO"}},
        WritelnCase{"TrailingMarkerAddsNoLine", "ONE\\n", {"ONE"}},
        WritelnCase{"LeadingMarkerGivesEmptyLine", "\\nTWO", {"", "TWO"}},
        WritelnCase{"TwoMarkersGiveEmptyLine", "ONE\\n\\nTWO", {"ONE", "", "TWO"}},
        WritelnCase{"TenLinesAtMost", elevenMarkers(), tenLines()},
        // The marker lies beyond the 128th character of its piece: the piece
        // is cut to 128 characters and nothing after it is appended.
        WritelnCase{"MarkerBeyond128", repeat('B', 129) + "\\nAFTER", {repeat('B', 128)}},
        // A marker starting at character 128 still splits: the piece is the
        // 127 characters before it.
        WritelnCase{"MarkerAt128", repeat('C', 127) + "\\nAFTER", {repeat('C', 127), "AFTER"}},
        WritelnCase{"TrailingBlanksOfPiecesDropped", "A   \\nB", {"A", "B"}},
        // Control bytes of deck texts show as "?" (a NUL, an escape, a bell,
        // a tab, a delete); Latin-1 letters stay.
        WritelnCase{"ControlBytesShowAsQuestionMarks", std::string("A\0B\x1b[1m\a\t\x7F\xE9\\nC\x01", 15),
                    {"A?B?[1m???\xE9", "C?"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadLine, ReadsFromTheCursorAndPadsOrCuts) {
  testing::HostFixture host;
  auto& deck = host.unit.memoryFile(5);
  deck.setLines({"203,AES", std::string(600, 'X'), "299"});
  HOSTIO& io = host.state->io;
  OPENFILE(io, 5, " ", io.INFILE);
  READLN(io, io.INFILE, 5, io.LINE);
  EXPECT_EQ(io.LINE.trimmed(), "203,AES");
  EXPECT_EQ(io.LINE.view().size(), 512u);
  EXPECT_EQ(io.LINE[7], ' ');
  READLN(io, io.INFILE, 5, io.LINE);
  EXPECT_EQ(io.LINE.view(), std::string(512, 'X'));  // a 600-character line cut to the buffer
  EXPECT_EQ(io.NXTLIN, 2);

  REWINDFILE(io, 5);
  READLN(io, io.INFILE, 5, io.LINE);
  EXPECT_EQ(io.LINE.trimmed(), "203,AES");
  READLN(io, io.INFILE, 5, io.LINE);
  READLN(io, io.INFILE, 5, io.LINE);
  EXPECT_EQ(io.LINE.trimmed(), "299");
  // Past the last line the host gives the empty text.
  READLN(io, io.INFILE, 5, io.LINE);
  EXPECT_TRUE(io.LINE.isBlank());
  EXPECT_EQ(io.NXTLIN, 4);
}

TEST(ReadLine, RefusedLineRepeatsThePreviousOneAndTheCursorAdvances) {
  testing::HostFixture host;
  auto& deck = host.unit.memoryFile(5);
  deck.setLines({"201,100", "202,REV 0"});
  HOSTIO& io = host.state->io;
  OPENFILE(io, 5, " ", io.INFILE);
  READLN(io, io.INFILE, 5, io.LINE);
  deck.failNext(memhost::dispid::kGetLine);
  READLN(io, io.INFILE, 5, io.LINE);
  EXPECT_EQ(io.LINE.trimmed(), "201,100");
  EXPECT_EQ(io.NXTLIN, 2);
}

TEST(OpenFile, WithoutUnitTheHandleIsNullAndWritesAreLost) {
  State s;
  automation::ObjRef handle = 12345;
  s.io.NXTLIN = 7;
  OPENFILE(s.io, 6, " ", handle);
  EXPECT_EQ(handle, 0);
  EXPECT_EQ(s.io.NXTLIN, 7);
  WRITELN(s.io, handle, 6, "LOST");  // must not fail
  READLINE(s.io, handle, s.io.LINE.data(), 512);
  EXPECT_EQ(s.io.LINE[0], '\0');  // the line field before any successful read
}

}  // namespace
}  // namespace dorvane
