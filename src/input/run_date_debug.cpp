// The run date of the page header, the debug switches of the header card and
// the joining of two texts.
#include <algorithm>
#include <array>
#include <string>

#include "input/input.hpp"

namespace dorvane {

namespace {

// Two digits of a clock field, with a leading zero or blank; "**" for a
// value the field cannot hold.
std::string twoColumns(int value, char lead) {
  if (value < 0 || value > 99) return "**";
  std::string out(2, lead);
  out[0] = value >= 10 ? static_cast<char>('0' + value / 10) : lead;
  out[1] = static_cast<char>('0' + value % 10);
  return out;
}

std::tm systemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

}  // namespace

Text<24> runDateText(const std::tm& local) {
  static constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const bool weekdayKnown = local.tm_wday >= 0 && local.tm_wday <= 6;
  const bool monthKnown = local.tm_mon >= 0 && local.tm_mon <= 11;
  const long year = 1900L + local.tm_year;

  // Time of day, weekday, day of the month (blank before 1 to 9), month and
  // year, in the columns of the page header.
  std::string text = twoColumns(local.tm_hour, '0') + ":" + twoColumns(local.tm_min, '0') + ":" +
                     twoColumns(local.tm_sec, '0');
  text += " ";
  text += weekdayKnown ? kWeekdays[static_cast<std::size_t>(local.tm_wday)] : "???";
  text += " ";
  text += twoColumns(local.tm_mday, ' ');
  text += "-";
  text += monthKnown ? kMonths[static_cast<std::size_t>(local.tm_mon)] : "???";
  text += "-";
  text += year >= 0 && year <= 9999 ? std::string(4 - std::to_string(year).size(), '0') + std::to_string(year)
                                    : std::string("****");
  return Text<24>(text);
}

void TIME_DATE(State& s) {
  const std::tm local = s.io.localTime ? s.io.localTime() : systemLocalTime();
  s.msv.DATTIM = runDateText(local);
}

void DEBUG0(State& s) {
  MAINSV& m = s.msv;
  m.LDEBUG = false;
  m.DBGP = m.DBGT = m.DBGN = m.DBGW = m.DBGS = m.DBGC = m.DBGG = m.DBGH = false;

  const Text<12>& SUBBY = s.inp.SUBBY;
  if (SUBBY.substr(0, 5) != "DEBUG") return;
  m.LDEBUG = true;
  // The sixth character picks one group, "A" all of them; any other
  // character (a blank too) leaves the master switch alone on.
  const char group = SUBBY[5];
  auto on = [group](char letter) { return group == 'A' || group == letter; };
  m.DBGP = on('P');
  m.DBGT = on('T');
  m.DBGN = on('N');
  m.DBGW = on('W');
  m.DBGS = on('S');
  m.DBGC = on('C');
  m.DBGG = on('G');
  m.DBGH = on('H');
}

void ADDSTR(char* out, std::size_t outLength, int32_t NOUT, std::string_view S1, int32_t N1,
            std::string_view S2, int32_t N2) {
  const int64_t nout = std::min<int64_t>(NOUT, static_cast<int64_t>(outLength));
  auto charOf = [](std::string_view text, int64_t k) {  // k 1-based
    return k <= static_cast<int64_t>(text.size()) ? text[static_cast<std::size_t>(k - 1)] : ' ';
  };
  for (int64_t k = 1; k <= std::min<int64_t>(N1, nout); ++k) out[k - 1] = charOf(S1, k);
  int64_t c = std::max<int64_t>(N1, 0);
  for (int64_t k = 1; k <= N2 && c < nout; ++k) {
    ++c;
    out[c - 1] = charOf(S2, k);
  }
  for (int64_t k = c + 1; k <= nout; ++k) out[k - 1] = ' ';
}

}  // namespace dorvane
