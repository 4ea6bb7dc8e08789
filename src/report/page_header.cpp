// The block of lines that heads the report: title, job and item, client and
// submitter, input file and run date.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "host/command_line.hpp"
#include "host/file_io.hpp"
#include "report/report.hpp"

namespace dorvane {
namespace {

// The report's own name for the deck: the input file's name with the
// extension "dvn" in place of its own.
constexpr std::string_view kReportExtension = "dvn";

// The input file name as the header shows it, in the 80 characters of
// DBFILE. Only a point in the last path component starts the extension, so
// a folder such as "v1.2" keeps its name; a file name without an extension
// gets one. Without a file name the field reads "dvn" alone. The stem and
// extension are cut at character 80, never written beyond it.
Text<80> headerFileName(const std::optional<std::string>& argument) {
  const Text<80> name = argument ? std::string_view(*argument) : std::string_view();
  const std::string_view given = name.trimmed();
  if (given.empty()) return Text<80>(kReportExtension);

  // Folders are separated by "/" or, in names written on Windows, "\".
  const std::size_t folderEnd = given.find_last_of("/\\");
  const std::size_t componentStart = folderEnd == std::string_view::npos ? 0 : folderEnd + 1;
  const std::size_t point = given.find_last_of('.');
  const bool hasExtension = point != std::string_view::npos && point >= componentStart;

  // The stem with its point, then the report's extension.
  std::string text(hasExtension ? given.substr(0, point + 1) : given);
  if (!hasExtension) text += '.';
  text += kReportExtension;
  return Text<80>(text);
}

}  // namespace

void PAGE(State& s) {
  MAINSV& m = s.msv;
  const INPCOM& in = s.inp;
  if (!m.LFIRST) return;
  m.LFIRST = false;

  m.DBFILE = headerFileName(commandLineArgument(1));

  static const fmt::Format kRule("(1X,79'=')");
  static const fmt::Format kTitle("(1X,'OSK ',1X,'R7145 Exchanger Dorvane',T71,'ZAVER v3.4')");
  static const fmt::Format kBlank("(1X)");
  static const fmt::Format kJob("(' Job  Number..: ',A12,23X,' Item Number...: ',A4,'-C')");
  static const fmt::Format kClient("(' Client.......: ',A12,23X,' Submitted By..: ',A12)");
  static const fmt::Format kFile("(' Input dbFile : ',A)");
  static const fmt::Format kDate("(' Run Date.....: ',A24)");

  writeReport(s.io, kRule);
  writeReport(s.io, kTitle);
  writeReport(s.io, kRule);
  writeReport(s.io, kBlank);
  writeReport(s.io, kJob, {in.JOBNO, in.ITEMNO});
  writeReport(s.io, kClient, {in.CLIENT, in.SUBBY});
  writeReport(s.io, kFile, {m.DBFILE.trimmed()});
  writeReport(s.io, kDate, {m.DATTIM});
}

}  // namespace dorvane
