// Saddle defaults, vent and drain couplings, and the extra shell nozzle list.
//
// A channel or shell needs a vent coupling at its top and a drain coupling at
// its bottom unless a process nozzle already sits there. The couplings and
// the nozzle list only reach the process debug dump; the saddle dimensions
// are the starting point of the support design.
#include "design/process_words.hpp"

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "design/design.hpp"
#include "host/file_io.hpp"
#include "host/record_format.hpp"

namespace dorvane {
namespace {

constexpr float kMmPerInch = 25.4f;

// Default saddle positions by tube length (inches): lower limit included,
// upper excluded.
struct SaddleBand {
  float from, to;  // tube length, inches
  float AA, BB;    // front saddle position, saddle-to-saddle distance, inches
};
constexpr std::array<SaddleBand, 8> kSaddleBands = {{
    {90.0f, 132.0f, 42.0f, 72.0f},
    {132.0f, 156.0f, 42.0f, 96.0f},
    {156.0f, 180.0f, 48.0f, 108.0f},
    {180.0f, 216.0f, 54.0f, 120.0f},
    {216.0f, 264.0f, 54.0f, 156.0f},
    {264.0f, 294.0f, 60.0f, 192.0f},
    {294.0f, 330.0f, 66.0f, 204.0f},
    {330.0f, 390.0f, 66.0f, 204.0f},
}};

// A kettle's front saddle sits further back, under the larger shell.
constexpr float kKettleSaddleShift = 6.0f;

// Coupling marks in the order they are handed out.
constexpr std::array<const char*, 8> kCouplingMarks = {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8"};

// Every coupling is one 1 in, 6000# coupling.
constexpr float kCouplingCount = 1.0f;
constexpr float kCouplingSize = 1.0f;
constexpr const char* kCouplingRating = "6000#";

// Coupling table rows.
constexpr int kEndVentRow = 1, kEndDrainRow = 2;
constexpr int kChannelVentRow = 3, kChannelDrainRow = 4;
constexpr int kShellVentRow = 5, kShellDrainRow = 6;

constexpr float kTop = 0.0f;
constexpr float kBottom = 180.0f;

bool onSide(float orientation) { return orientation == 90.0f || orientation == 270.0f; }

// Rows of the coupling tables being filled in one call.
struct CouplingTable {
  Table2<Text6, 6, 5>& text;
  Table2<float, 6, 3>& number;
};

void addCoupling(CouplingTable table, int row, const char* service, int32_t& NCPL) {
  ++NCPL;
  table.text(row, 1) = kCouplingMarks[static_cast<std::size_t>(NCPL - 1)];
  table.text(row, 4) = kCouplingRating;
  table.text(row, 5) = service;
  table.number(row, 2) = kCouplingCount;
  table.number(row, 3) = kCouplingSize;
}

// The whole part of v as a real: a length of any size has one.
float wholePart(float v) { return std::trunc(v); }

// Reads up to two numbers, free-form (separated by blanks, commas or line
// ends; a slash ends the values). Returns how many were read, or nothing
// when a value is not a number.
std::optional<int> readSupportFile(const std::filesystem::path& path, std::array<float, 2>& values) {
  std::ifstream file(path);
  if (!file) return std::nullopt;
  const std::string content{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return std::nullopt;

  int count = 0;
  std::size_t pos = 0;
  auto separator = [](char c) { return c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r'; };
  while (count < 2 && pos < content.size()) {
    while (pos < content.size() && separator(content[pos])) ++pos;
    if (pos >= content.size() || content[pos] == '/') break;
    std::size_t end = pos;
    while (end < content.size() && !separator(content[end]) && content[end] != '/') ++end;
    float v = 0.0f;
    if (!fmt::readF(std::string_view(content).substr(pos, end - pos), 0, v)) return std::nullopt;
    values[static_cast<std::size_t>(count)] = v;
    ++count;
    pos = end;
  }
  return count;
}

// Support debug group: the file may override the default saddle dimensions
// so that a support case can be rerun with chosen positions.
void supportDebug(State& s) {
  static const fmt::Format kEmpty("(1X)");
  static const fmt::Format kStars("(1X,79'*')");
  static const fmt::Format kFrom("(1X,'DEBUG FROM PRCSUP')");
  static const fmt::Format kFromFile("(1X,'** SUPPORT DIMENSIONS FROM FILE: PRCSUP.DAT **')");
  static const fmt::Format kNotFound("(1X,'FILE: PRCSUP.DAT NOT FOUND !!!')");
  static const fmt::Format kUnreadable("(1X,'FILE: PRCSUP.DAT COULD NOT BE READ - DEFAULTS KEPT !!!')");
  static const fmt::Format kValues("(1X,'SUPP(1) = ',G10.4,'   SUPP(2) = ',G10.4)");
  HOSTIO& io = s.io;
  Array1<float, 15>& SUPP = s.cal.SUPP;

  writeReport(io, kEmpty);
  writeReport(io, kStars);
  writeReport(io, kFrom);
  writeReport(io, kStars);

  const std::filesystem::path path(kSupportFileName);
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::array<float, 2> values{};
    const std::optional<int> read = readSupportFile(path, values);
    if (!read) {
      writeReport(io, kUnreadable);
    } else {
      // A file that ends early gives the values it has.
      for (int k = 1; k <= *read; ++k) SUPP(k) = values[static_cast<std::size_t>(k - 1)];
      if (*read == 2) {
        writeReport(io, kEmpty);
        writeReport(io, kFromFile);
        writeReport(io, kEmpty);
      }
    }
  } else {
    writeReport(io, kNotFound);
  }
  writeReport(io, kValues, {SUPP(1), SUPP(2)});
  writeReport(io, kStars);
}

void reportListTruncated(HOSTIO& io, int32_t requested) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine1("(' WARNING: ',I2,' EXTRA SHELL NOZZLE POSITIONS - THE NOZZLE LIST HOLDS 20')");
  static const fmt::Format kLine2("(' -------  POSITIONS AFTER THE 20TH ARE LEFT OUT (ROUTINE PRCSRT)')");
  writeReport(io, kRule);
  writeReport(io, kLine1, {requested});
  writeReport(io, kLine2);
}

}  // namespace

void PRCSUP(State& s) {
  const float X = s.msv.UC == 1 ? s.inp.LE / kMmPerInch : s.inp.LE;

  float AA = 0.0f;
  float BB = 0.0f;
  bool inTable = false;
  for (const SaddleBand& band : kSaddleBands) {
    if (X >= band.from && X < band.to) {
      AA = band.AA;
      BB = band.BB;
      inTable = true;
    }
  }
  if (!inTable) {
    // Outside the table, straight lines through its range.
    AA = wholePart(0.1095f * X + 29.187f + 0.5f);
    BB = wholePart(0.6987f * X - 9.7643f + 0.5f);
  }
  if (s.dflt.TSHELL == "K") AA += kKettleSaddleShift;

  s.cal.SUPP(1) = AA;
  s.cal.SUPP(2) = BB;

  if (s.msv.DBGS) supportDebug(s);
}

void PRCSRT(State& s, int32_t& NX) {
  struct Entry {
    Text6 mark, location;
    float orientation = 0.0f;
  };
  // Each extra nozzle row once, and a second time for a second position.
  constexpr int kFirstExtraRow = 7, kLastRow = 20;
  std::array<Entry, 2 * (kLastRow - kFirstExtraRow + 1)> collected{};
  int32_t n = 0;

  const INPCOM& in = s.inp;
  MAINSV& m = s.msv;
  for (int i = kFirstExtraRow; i <= kLastRow; ++i) {
    if (in.NS(i, 1) != 0.0f) collected[static_cast<std::size_t>(n++)] = {in.ND1(i, 1), in.ND1(i, 5), in.NS(i, 2)};
  }
  int32_t seconds = 0;
  const int lastExtra = in.NXNOZ < kLastRow - 6 ? 6 + in.NXNOZ : kLastRow;
  for (int i = kFirstExtraRow; i <= lastExtra; ++i) {
    if (in.NS(i, 1) == 2.0f) {
      collected[static_cast<std::size_t>(n++)] = {in.ND1(i, 1), s.dflt.LOC2(i), s.dflt.ORI2(i)};
      ++seconds;
    }
  }
  m.IPR60 = in.NXNOZ + seconds;

  if (n > kNozzleListCapacity) {
    reportListTruncated(s.io, n);
    n = kNozzleListCapacity;
  }
  NX = n;

  // Entries of each location key in key order, then the rest, each group in
  // list order. A blank key is no key.
  std::array<bool, collected.size()> placed{};
  int32_t row = 0;
  auto place = [&](int32_t k) {
    const Entry& e = collected[static_cast<std::size_t>(k)];
    ++row;
    m.PRC6(row, 1) = e.mark;
    m.PRC6(row, 2) = e.location;
    m.PRN(row, 1) = 0.0f;
    m.PRN(row, 2) = 0.0f;
    m.PRN(row, 3) = e.orientation;
    placed[static_cast<std::size_t>(k)] = true;
  };
  for (int l = 1; l <= 10; ++l) {
    if (m.PRT6(l).isBlank()) continue;
    for (int32_t k = 0; k < n; ++k) {
      if (!placed[static_cast<std::size_t>(k)] && collected[static_cast<std::size_t>(k)].location == m.PRT6(l)) {
        place(k);
      }
    }
  }
  for (int32_t k = 0; k < n; ++k) {
    if (!placed[static_cast<std::size_t>(k)]) place(k);
  }
  for (int r = n + 1; r <= kNozzleListCapacity; ++r) {
    m.PRC6(r, 1).blank();
    m.PRC6(r, 2) = "X";
    m.PRN(r, 1) = m.PRN(r, 2) = m.PRN(r, 3) = 0.0f;
  }

  for (int l = 1; l <= 10; ++l) {
    if (m.PRT6(l).isBlank()) continue;
    for (int r = 1; r <= kNozzleListCapacity; ++r) {
      if (m.PRC6(r, 2) == m.PRT6(l)) ++m.LCT(l);
    }
  }
}

void PRCBUG(State& s, int32_t NCPL, int32_t NX) {
  static const fmt::Format kStars("(1X,79'*')");
  static const fmt::Format kHeading("(1X,'DEBUG OUTPUT FROM PRCESS')");
  static const fmt::Format kEmpty("(1X)");
  static const fmt::Format kSupports("(1X,'--SUPPORTS--')");
  static const fmt::Format kAA("(3X,'AA= ',F4.0,'\"')");
  static const fmt::Format kBB("(3X,'BB= ',F4.0,'\"')");
  static const fmt::Format kBlank("(1X,' ')");
  static const fmt::Format kCouplings("(1X,'--COUPLINGS--')");
  static const fmt::Format kCouplingHead("(1X,'MARK',3X,'SIZE        RAT',3X,'SERVICE')");
  static const fmt::Format kCoupling("(2X,A2,3X,G10.4,'\" ',A5,3X,A5,5X,A8,I3)");
  static const fmt::Format kNozzles("(1X,'--EXTRA SHELL NOZZLES--')");
  static const fmt::Format kNozzleHead("(1X,'MARK',3X,'LOC',4X,'ORIENT')");
  static const fmt::Format kNozzle("(2X,A3,4X,A1,6X,F4.0)");
  static const fmt::Format kLctHead("(1X,'--LCT VALUES--')");
  static const fmt::Format kLct1("(1X,'A-',I1,2X,'B-',I1,2X,'C-',I1,2X,'D-',I1,2X,'E-',I1)");
  static const fmt::Format kLct2("(1X,'F-',I1,2X,'G-',I1,2X,'H-',I1,2X,'I-',I1,2X,'J-',I1)");
  HOSTIO& io = s.io;
  const MAINSV& m = s.msv;

  writeReport(io, kStars);
  writeReport(io, kHeading);
  writeReport(io, kStars);
  writeReport(io, kEmpty);
  writeReport(io, kSupports);
  writeReport(io, kAA, {s.cal.SUPP(1)});
  writeReport(io, kBB, {s.cal.SUPP(2)});
  writeReport(io, kBlank);

  if (NCPL != 0) {
    writeReport(io, kCouplings);
    writeReport(io, kCouplingHead);
    const Text<8> channel = "CHANNEL ";
    const Text<8> shell = "SHELL   ";
    for (int32_t k = 1; k <= 6; ++k) {
      if (m.CPN2(k, 2) != 0.0f) writeReport(io, kCoupling, {m.CPC2(k, 1), m.CPN2(k, 3), m.CPC2(k, 4), m.CPC2(k, 5), channel, k});
    }
    for (int32_t k = 1; k <= 6; ++k) {
      if (m.CPN1(k, 2) != 0.0f) writeReport(io, kCoupling, {m.CPC1(k, 1), m.CPN1(k, 3), m.CPC1(k, 4), m.CPC1(k, 5), shell, k});
    }
  }

  if (s.inp.NXNOZ > 0) {
    writeReport(io, kEmpty);
    writeReport(io, kNozzles);
    writeReport(io, kNozzleHead);
    for (int32_t k = 1; k <= NX; ++k) writeReport(io, kNozzle, {m.PRC6(k, 1), m.PRC6(k, 2), m.PRN(k, 3)});
    writeReport(io, kEmpty);
    writeReport(io, kLctHead);
    writeReport(io, kLct1, {m.LCT(1), m.LCT(2), m.LCT(3), m.LCT(4), m.LCT(5)});
    writeReport(io, kLct2, {m.LCT(6), m.LCT(7), m.LCT(8), m.LCT(9), m.LCT(10)});
  }
  writeReport(io, kStars);
}

void PRCESS(State& s) {
  MAINSV& m = s.msv;
  const INPCOM& in = s.inp;
  const DEFLTS& d = s.dflt;

  m.CPC1.fill(Text6());
  m.CPC2.fill(Text6());
  m.CPN1.fill(0.0f);
  m.CPN2.fill(0.0f);
  int32_t NCPL = 0;
  const CouplingTable channel{m.CPC2, m.CPN2};
  const CouplingTable shell{m.CPC1, m.CPN1};

  PRCSUP(s);

  // End couplings: on the channel when the channel is the closed end of the
  // tube side (U-tube with vertical pass partition, or a fixed single-pass
  // unit), on the shell cover of a floating head S.
  if ((d.TREAR == "U" && d.PPART == "V") || (m.RBC == 0 && in.NTP == 1)) {
    addCoupling(channel, kEndVentRow, "VENT", NCPL);
    addCoupling(channel, kEndDrainRow, "DRAIN", NCPL);
  } else if (d.TREAR == "S") {
    addCoupling(shell, kEndVentRow, "VENT", NCPL);
    addCoupling(shell, kEndDrainRow, "DRAIN", NCPL);
  }

  // Channel: a tube nozzle on a side leaves the bottom undrained; the top is
  // unvented when neither nozzle points up.
  {
    const float inlet = in.NS(1, 2);
    const float outlet = in.NS(2, 2);
    const bool inSide = onSide(inlet);
    const bool outSide = onSide(outlet);
    const bool drain = inSide || outSide;
    const bool vent = (inSide && outSide) || (inSide && outlet == kBottom) || (outSide && inlet == kBottom);
    if (vent) addCoupling(channel, kChannelVentRow, "VENT", NCPL);
    if (drain) addCoupling(channel, kChannelDrainRow, "DRAIN", NCPL);
  }

  m.IPR60 = 0;
  int32_t NX = 0;
  if (in.NXNOZ > 0) PRCSRT(s, NX);

  // Shell: an extra nozzle at the top or bottom already vents or drains it.
  if (!(d.TSHELL == "K")) {
    bool topFree = true;
    bool bottomFree = true;
    // Only list rows that hold an entry carry an orientation.
    const int32_t looked = m.IPR60 < NX ? m.IPR60 : NX;
    for (int32_t k = 1; k <= looked; ++k) {
      if (m.PRN(k, 3) == kTop) topFree = false;
      if (m.PRN(k, 3) == kBottom) bottomFree = false;
    }
    if (topFree || bottomFree) {
      const float inlet = in.NS(3, 2);
      const float outlet = in.NS(4, 2);
      const bool A = onSide(inlet);
      const bool B = onSide(outlet);
      bool vent = false;
      bool drain = false;
      if (A && B) {
        drain = bottomFree;
        vent = topFree;
      } else if (A || B) {
        const float other = A ? outlet : inlet;
        drain = other == kTop && bottomFree;
        vent = other == kBottom && topFree;
      }
      if (vent) addCoupling(shell, kShellVentRow, "VENT", NCPL);
      if (drain) addCoupling(shell, kShellDrainRow, "DRAIN", NCPL);
    }
  }

  if (m.DBGP) PRCBUG(s, NCPL, NX);
}

}  // namespace dorvane
