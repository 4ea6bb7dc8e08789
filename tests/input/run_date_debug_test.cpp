#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "input/input.hpp"

namespace dorvane {
namespace {

std::tm localTime(int year, int month, int day, int weekday, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_wday = weekday;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(RunDate, TimeWeekdayDayMonthAndYearInTheirColumns) {
  struct Case {
    std::tm time;
    std::string text;
  };
  const std::vector<Case> cases = {
      {localTime(2009, 5, 5, 2, 14, 3, 27), "14:03:27 Tue  5-May-2009"},  // a blank before days 1 to 9
      {localTime(2009, 5, 15, 5, 0, 0, 0), "00:00:00 Fri 15-May-2009"},
      {localTime(1999, 12, 31, 5, 23, 59, 59), "23:59:59 Fri 31-Dec-1999"},
      {localTime(2024, 1, 1, 0, 9, 5, 1), "09:05:01 Sun  1-Jan-2024"},
      // Fields the clock should never give show as asterisks or "???".
      {localTime(12000, 13, 100, 7, -1, 60, 61), "**:60:61 \?\?\? **-\?\?\?-****"},
  };
  for (const auto& c : cases) EXPECT_EQ(runDateText(c.time).view(), c.text);
}

TEST(RunDate, TakesTheStatesClock) {
  State s;
  s.io.localTime = [] { return localTime(2009, 5, 5, 2, 14, 3, 27); };
  TIME_DATE(s);
  EXPECT_EQ(s.msv.DATTIM.view(), "14:03:27 Tue  5-May-2009");

  // Without a clock of its own the run takes the system clock: a full date.
  State system;
  TIME_DATE(system);
  const std::string text(system.msv.DATTIM.view());
  EXPECT_EQ(text[2], ':');
  EXPECT_EQ(text[8], ' ');
  EXPECT_EQ(text[15], '-');
  EXPECT_EQ(text[19], '-');
  EXPECT_EQ(text.find('*'), std::string::npos);
}

TEST(DebugSwitches, SixthCharacterOfSubmittedByPicksTheGroups) {
  struct Case {
    const char* SUBBY;
    bool LDEBUG;
    std::string groups;  // the group letters switched on
  };
  const std::vector<Case> cases = {
      {"DEBUGA", true, "PTNWSCGH"}, {"DEBUGS", true, "S"},  {"DEBUGT      ", true, "T"},
      {"DEBUG", true, ""},          {"DEBUGX", true, ""},   {"debugA", false, ""},
      {" DEBUGA", false, ""},       {"EXCHANGERS", false, ""}, {"DEBU", false, ""},
  };
  for (const auto& c : cases) {
    State s;
    s.inp.SUBBY = c.SUBBY;
    DEBUG0(s);
    const MAINSV& m = s.msv;
    EXPECT_EQ(m.LDEBUG, c.LDEBUG) << c.SUBBY;
    const std::vector<std::pair<char, bool>> switches = {{'P', m.DBGP}, {'T', m.DBGT}, {'N', m.DBGN},
                                                         {'W', m.DBGW}, {'S', m.DBGS}, {'C', m.DBGC},
                                                         {'G', m.DBGG}, {'H', m.DBGH}};
    for (const auto& [letter, on] : switches) {
      EXPECT_EQ(on, c.groups.find(letter) != std::string::npos) << c.SUBBY << " group " << letter;
    }
  }
}

TEST(DebugSwitches, AreClearedBeforeEachSetting) {
  State s;
  s.inp.SUBBY = "DEBUGA";
  DEBUG0(s);
  s.inp.SUBBY = "EXCHANGERS";
  DEBUG0(s);
  const MAINSV& m = s.msv;
  EXPECT_FALSE(m.LDEBUG || m.DBGP || m.DBGT || m.DBGN || m.DBGW || m.DBGS || m.DBGC || m.DBGG || m.DBGH);
}

TEST(JoinTexts, FirstTextThenSecondCutOrPaddedToTheLength) {
  struct Case {
    int32_t NOUT;
    std::string S1;
    int32_t N1;
    std::string S2;
    int32_t N2;
    std::string out;  // the whole 6-character target, which starts as "######"
  };
  const std::vector<Case> cases = {
      {2, "K", 1, "U", 1, "KU####"},
      {2, "ABC", 3, "U", 1, "AB####"},      // only the first two characters of S1
      {6, "AB", 2, "CD", 2, "ABCD  "},      // blank-padded
      {3, "AB", 2, "CDE", 3, "ABC###"},
      {4, "AB", 0, "CD", 2, "CD  ##"},
      {4, "AB", -3, "CD", 2, "CD  ##"},     // a negative length counts as none
      {4, "AB", 2, "CD", -1, "AB  ##"},
      {0, "AB", 2, "CD", 2, "######"},
      {9, "AB", 2, "CD", 2, "ABCD  "},      // bounded by the target
      {6, "A", 3, "B", 2, "A  B  "},        // beyond a text: blanks
      {6, "A", 2147483647, "B", 2147483647, "A     "},
  };
  for (const auto& c : cases) {
    Text<6> out = "######";
    ADDSTR(out, c.NOUT, c.S1, c.N1, c.S2, c.N2);
    EXPECT_EQ(out.view(), c.out) << c.NOUT << " " << c.S1 << " " << c.N1 << " " << c.S2 << " " << c.N2;
  }
}

}  // namespace
}  // namespace dorvane
