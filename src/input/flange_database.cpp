// The girth-flange database: one file per pressure class in the folder
// Trov/ of the host application folder, record n holding the flange data of
// nominal inside diameter n inches.
//
// A record is 128 characters, records follow each other without line ends,
// so a record is found by its position, never by counting lines. Columns 2-4
// hold the diameter (I3), which must equal the record number; then twelve
// values of one blank and eight columns each, all in inches.

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

#include "dorvane/host_calls.hpp"
#include "host/file_io.hpp"
#include "host/messages.hpp"
#include "host/record_format.hpp"
#include "input/girth_flanges.hpp"

namespace dorvane {
namespace {

// Highest design pressure (psi) each class file covers: 25 psi above the
// class in its name.
struct PressureClass {
  float upTo;
  const char* file;
};
constexpr std::array<PressureClass, 8> kClasses = {{
    {100.0f, "75PSI.DAT"},
    {175.0f, "150PSI.DAT"},
    {250.0f, "225PSI.DAT"},
    {325.0f, "300PSI.DAT"},
    {400.0f, "375PSI.DAT"},
    {475.0f, "450PSI.DAT"},
    {550.0f, "525PSI.DAT"},
    {625.0f, "600PSI.DAT"},
}};

using FlangeValues = std::array<float, 12>;

bool inDatabaseRange(int32_t nominal) {
  return nominal >= kFirstFlangeRecord && nominal <= kLastFlangeRecord;
}

// Reads record n of an open database file: its diameter field and its twelve
// values. False when the file ends before the record's last character or a
// field holds no number; the outputs are then unchanged.
bool readFlangeRecord(std::ifstream& file, int32_t n, int32_t& diameter, FlangeValues& values) {
  static const fmt::Format kRecord("(1X,I3,12(1X,F8.0))");
  std::array<char, kFlangeRecordLength> record{};
  file.clear();
  file.seekg(static_cast<std::streamoff>(kFlangeRecordLength) * (n - 1));
  if (!file) return false;
  file.read(record.data(), static_cast<std::streamsize>(record.size()));
  if (file.gcount() != static_cast<std::streamsize>(record.size())) return false;

  int32_t id = 0;
  FlangeValues v{};
  const bool ok = fmt::read(std::string_view(record.data(), record.size()), kRecord,
                            {id, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]});
  if (!ok) return false;
  diameter = id;
  values = v;
  return true;
}

// The first 80 characters of the path, as the report and messages show it.
std::string_view shownPath(const Text<512>& DBPATH) { return DBPATH.substr(0, 80); }

// The full name of a class file: characters 1 to M of the folder, then the
// 20 characters of the name; blank beyond.
Text<512> classFilePath(const Text<512>& DBDIR, int32_t M, const FlangeFileName& name) {
  Text<512> DBPATH;
  SAMSTR(DBPATH, DBDIR.view(), M);
  if (M >= 0 && static_cast<std::size_t>(M) < DBPATH.size()) {
    SAMSTR(DBPATH.data() + M, DBPATH.size() - static_cast<std::size_t>(M), name.view(), 20);
  }
  return DBPATH;
}

void missingFileBlock(HOSTIO& io, const Text<512>& DBPATH) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,'ERROR: FATAL ERROR ENCOUNTERED - GIRTH FLANGE DATA BASE FILE')");
  static const fmt::Format kLine3("(' -----  NOT FOUND IN ROUTINE PICKRD ... CONTACT ZELM SUPPORT')");
  static const fmt::Format kLine4("(1X,'       MISSING: ',A80)");
  static const fmt::Format kLine5("(1X,'       ***** EXECUTION TERMINATED *****')");
  static const fmt::Format kMessage(
      "('Dorvane error: Girth flange data file not found.',1X,'The missing file is ',A80)");
  writeReport(io, kRule);
  writeReport(io, kLine2);
  writeReport(io, kLine3);
  writeReport(io, kLine4, {shownPath(DBPATH)});
  writeReport(io, kLine5);
  postMessage(io, Msg::FlangeFileNotFound, kSeverityError, kMessage, {shownPath(DBPATH)});
}

// The nominal diameter has no record in the table. The message text is
// repeated in the report so that the report says why the run stopped; the
// message, one line, names the table and the whole path without the blanks
// of their fields.
void diameterOutsideBlock(HOSTIO& io, const Text<8>& table, const Text<512>& DBPATH) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("('Dorvane error: The diameter is outside the range')");
  static const fmt::Format kLine3("('of the ',A8,' flange selection table stored in the')");
  static const fmt::Format kLine4("('file ',A80,'.')");
  static const fmt::Format kLine5("(1X,'       ***** EXECUTION TERMINATED *****')");
  static const fmt::Format kMessage(
      "('Dorvane error: The diameter is outside the range',1X,'of the ',A,"
      "' flange selection table stored in the',1X,'file ',A,'.')");
  writeReport(io, kRule);
  writeReport(io, kLine2);
  writeReport(io, kLine3, {table});
  writeReport(io, kLine4, {shownPath(DBPATH)});
  writeReport(io, kLine5);
  postMessage(io, Msg::DiameterOutsideFlangeFile, kSeverityError, kMessage, {table.trimmed(), DBPATH.trimmed()});
}

// The S-type bonnet, 4 in larger than a shell the table holds, lies beyond
// the table: the bonnet, not the shell or channel, is what has no record.
void bonnetOutsideBlock(HOSTIO& io, int32_t NOMSB, const Text<512>& DBPATH) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("('Dorvane error: The S-type bonnet diameter of ',A,' is outside the range')");
  static const fmt::Format kLine3("('of the flange selection table stored in the')");
  static const fmt::Format kLine4("('file ',A80,'.')");
  static const fmt::Format kLine5("(1X,'       ***** EXECUTION TERMINATED *****')");
  static const fmt::Format kMessage(
      "('Dorvane error: The S-type bonnet diameter of ',A,' is outside the range',1X,"
      "'of the flange selection table stored in the',1X,'file ',A,'.')");
  const std::string diameter = std::to_string(NOMSB) + "\"";
  writeReport(io, kRule);
  writeReport(io, kLine2, {diameter});
  writeReport(io, kLine3);
  writeReport(io, kLine4, {shownPath(DBPATH)});
  writeReport(io, kLine5);
  postMessage(io, Msg::DiameterOutsideFlangeFile, kSeverityError, kMessage, {diameter, DBPATH.trimmed()});
}

// The report block of a damaged record: the frame around `detail`, the
// line that says what is wrong with it, with the file and the routine that
// found it.
void damagedRecordBlock(HOSTIO& io, const fmt::Format& detail, std::initializer_list<fmt::Value> values,
                        std::string_view routine, const Text<8>& routineWord, const Text<512>& DBPATH) {
  static const fmt::Format kRule("(1X,79'-')");
  static const fmt::Format kLine2("(1X,'ERROR: FATAL ERROR ENCOUNTERED - DATA BASE FOR THE REQUESTED')");
  static const fmt::Format kLine3("(1X,'-----  PRESSURE CLASSIFICATION APPEARS TO BE CORRUPTED.')");
  static const fmt::Format kFile("(1X,'       FILE: ',A80)");
  static const fmt::Format kRoutine("(1X,'       ROUTINE: ',A,1X,A8)");
  static const fmt::Format kSupport("(1X,'       CONTACT ZELM SUPPORT...........')");
  writeReport(io, kRule);
  writeReport(io, kLine2);
  writeReport(io, kLine3);
  writeReport(io, detail, values);
  writeReport(io, kFile, {shownPath(DBPATH)});
  writeReport(io, kRoutine, {routine, routineWord});
  writeReport(io, kSupport);
}

// The record's diameter field is not its record number: a damaged or
// misaligned file. Message 15013 for the shell record, 15014 for the bonnet;
// the message names the whole path, the report its first 80 characters.
void corruptRecordBlock(HOSTIO& io, Msg number, int32_t requested, int32_t read, const Text<8>& routineWord,
                        const Text<512>& DBPATH) {
  static const fmt::Format kDetail("(1X,'       REQUESTED ID WAS:',I4,'\"',' HOWEVER ID READ IS:',I4,'\"')");
  static const fmt::Format kMessage(
      "('Dorvane error: Data for the requested pressure',1X,"
      "'classification appears to be corrupted.  Requested',1X,"
      "'ID was ',I4,'\"',' however ID read is ',I4,'\"','.  The',1X,'file is ',A,'.')");
  damagedRecordBlock(io, kDetail, {requested, read}, "PICKRD", routineWord, DBPATH);
  postMessage(io, number, kSeverityError, kMessage, {requested, read, DBPATH.trimmed()});
}

// The record could not be read at all: the file ends before it, or a field
// holds no number. Same frame and numbers as the damaged-record error.
void unreadableRecordBlock(HOSTIO& io, Msg number, int32_t requested, const Text<8>& routineWord,
                           const Text<512>& DBPATH) {
  static const fmt::Format kDetail("(1X,'       RECORD FOR ID',I4,'\"',' COULD NOT BE READ')");
  static const fmt::Format kMessage(
      "('Dorvane error: Data for the requested pressure',1X,"
      "'classification appears to be corrupted.  The record',1X,"
      "'for ID ',I4,'\"',' could not be read.  The',1X,'file is ',A,'.')");
  damagedRecordBlock(io, kDetail, {requested}, "PICKRD", routineWord, DBPATH);
  postMessage(io, number, kSeverityError, kMessage, {requested, DBPATH.trimmed()});
}

// What each of the twelve values of a record is, for the message that names
// a damaged one.
constexpr std::array<const char*, 12> kValueNames = {
    "flange diameter",
    "flange thickness",
    "flange length through the hub",
    "gasket reaction diameter",
    "bolt size",
    "cover plate thickness",
    "S-type shell rear flange thickness",
    "S-type shell rear flange length",
    "T-type floating-head flange length",
    "T-type floating-head bolt size",
    "S-type floating-head flange length",
    "S-type floating-head bolt size",
};

// A value the unit takes that no flange can have: the damaged-record frame,
// with the record, the value and which of the twelve it is.
void valueNotAboveZeroBlock(HOSTIO& io, Msg number, int32_t record, int32_t column, float value,
                            const Text<8>& routineWord, const Text<512>& DBPATH) {
  static const fmt::Format kDetail(
      "(1X,'       RECORD FOR ID',I4,'\"',' HOLDS ',A,' AS VALUE',I3,' (MUST BE ABOVE 0)')");
  static const fmt::Format kMessage(
      "('Dorvane error: Data for the requested pressure',1X,"
      "'classification appears to be corrupted.  The record',1X,"
      "'for ID ',I4,'\"',' holds ',A,' as its value ',A,' (',A,'), which must be above 0.  The',1X,"
      "'file is ',A,'.')");
  const std::string shown = fmt::valueText(value);
  damagedRecordBlock(io, kDetail, {record, shown, column}, "PICKFL", routineWord, DBPATH);
  postMessage(io, number, kSeverityError, kMessage,
              {record, shown, fmt::valueText(static_cast<int32_t>(column)),
               kValueNames[static_cast<std::size_t>(column - 1)], DBPATH.trimmed()});
}

// Reads record `nominal` into (diameter, row r of `table`) and checks its
// diameter field. False after an error (block, message and ISEV written).
bool readCheckedRecord(HOSTIO& io, std::ifstream& file, int32_t nominal, int32_t r, Msg number,
                       const Text<8>& routineWord, const Text<512>& DBPATH, int32_t& diameter,
                       Table2<float, 2, 12>& table, int32_t& ISEV) {
  FlangeValues values{};
  int32_t read = 0;
  if (!readFlangeRecord(file, nominal, read, values)) {
    unreadableRecordBlock(io, number, nominal, routineWord, DBPATH);
    raiseFatal(ISEV);
    return false;
  }
  diameter = read;
  for (int k = 1; k <= 12; ++k) table(r, k) = values[static_cast<std::size_t>(k - 1)];
  if (read != nominal) {
    corruptRecordBlock(io, number, nominal, read, routineWord, DBPATH);
    raiseFatal(ISEV);
    return false;
  }
  return true;
}

}  // namespace

void SETPR(int32_t& ICLS, float P, FlangeFileName& name) {
  ICLS = 0;
  name.blank();
  for (std::size_t k = 0; k < kClasses.size(); ++k) {
    // The lowest class serves positive pressures only: a design for zero or
    // vacuum takes the 150 class.
    if (k == 0 && !(P > 0.0f)) continue;
    if (P <= kClasses[k].upTo) {
      ICLS = static_cast<int32_t>(k + 1);
      name = kClasses[k].file;
      return;
    }
  }
}

void SAMSTR(char* target, std::size_t targetLength, std::string_view source, int32_t N) {
  if (N <= 0) return;
  const std::size_t n = std::min({static_cast<std::size_t>(N), targetLength, source.size()});
  std::copy_n(source.data(), n, target);
}

// The rule is the one a host checks its folder against (host_calls.hpp), so
// that the check and the run cannot part.
void flangeDatabaseFolder(const Text<512>& APPDIR, Text<512>& DBDIR, int32_t& M) {
  const std::string folder = appDirDatabaseFolder(APPDIR.view());
  DBDIR = folder;
  M = static_cast<int32_t>(folder.size());
}

void PICKRD(HOSTIO& io, int32_t row, const Text<512>& DBDIR, int32_t M, const FlangeFileName& name,
            const Text1& TREAR, int32_t NOMID, int32_t NOMSB, GirthFlangeRows& rows, int32_t& ISEV) {
  const Text<8> table = row == 1 ? "channel" : "shell";

  const Text<512> DBPATH = classFilePath(DBDIR, M, name);
  const std::filesystem::path path{std::string(DBPATH.trimmed())};

  std::error_code ec;
  std::ifstream file;
  if (std::filesystem::is_regular_file(path, ec)) file.open(path, std::ios::binary);
  if (!file.is_open()) {
    missingFileBlock(io, DBPATH);
    raiseFatal(ISEV);
    return;
  }

  const bool shellInRange = inDatabaseRange(NOMID);
  if (!shellInRange) {
    diameterOutsideBlock(io, table, DBPATH);
    raiseFatal(ISEV);
  } else if (!readCheckedRecord(io, file, NOMID, row, Msg::FlangeRecordDiameterMismatch, Text<8>(), DBPATH,
                                rows.GFID(row), rows.GFROW, ISEV)) {
    return;
  }

  if (TREAR == "S") {
    if (inDatabaseRange(NOMSB)) {
      readCheckedRecord(io, file, NOMSB, row, Msg::BonnetRecordDiameterMismatch, "(S-TYPE)", DBPATH,
                        rows.GFIDS(row), rows.GFROWS, ISEV);
    } else if (shellInRange) {
      // A bonnet beyond the table would leave flange 5 without data; it
      // stops the run like a shell beyond the table (which has already
      // stopped it when both are out of range).
      bonnetOutsideBlock(io, NOMSB, DBPATH);
      raiseFatal(ISEV);
    }
  }
}

bool flangeValueAboveZero(HOSTIO& io, const FlangeFileName& name, int32_t record, bool bonnetRecord, int32_t column,
                          float value, int32_t& ISEV) {
  if (value > 0.0f) return true;
  Text<512> DBDIR;
  int32_t M = 0;
  flangeDatabaseFolder(io.APPDIR, DBDIR, M);
  const Msg number = bonnetRecord ? Msg::BonnetRecordDiameterMismatch : Msg::FlangeRecordDiameterMismatch;
  const Text<8> routineWord = bonnetRecord ? "(S-TYPE)" : "";
  valueNotAboveZeroBlock(io, number, record, column, value, routineWord, classFilePath(DBDIR, M, name));
  raiseFatal(ISEV);
  return false;
}

void PICKRC(HOSTIO& io, int32_t ICLSCH, int32_t ICLSSH, int32_t NOMID, int32_t NOMSB,
            const FlangeFileName& FILCH, const FlangeFileName& FILSH, const Text1& TREAR,
            GirthFlangeRows& rows, int32_t& ISEV) {
  Text<512> DBDIR;
  int32_t M = 0;
  flangeDatabaseFolder(io.APPDIR, DBDIR, M);

  PICKRD(io, 1, DBDIR, M, FILCH, TREAR, NOMID, NOMSB, rows, ISEV);
  if (ISEV >= kIsevFatal) return;
  if (ICLSCH == ICLSSH) {
    // One file serves both sides.
    rows.GFID(2) = rows.GFID(1);
    rows.GFIDS(2) = rows.GFIDS(1);
    for (int k = 1; k <= 12; ++k) {
      rows.GFROW(2, k) = rows.GFROW(1, k);
      rows.GFROWS(2, k) = rows.GFROWS(1, k);
    }
  } else {
    PICKRD(io, 2, DBDIR, M, FILSH, TREAR, NOMID, NOMSB, rows, ISEV);
  }
}

}  // namespace dorvane
