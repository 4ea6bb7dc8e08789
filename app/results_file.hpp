// The file --results names: checked before the run, written after it.
//
// A new or regular file is written whole or not at all: under a hidden
// temporary name in its folder, then renamed over it. A device or pipe
// named as the target (/dev/null, a terminal, a FIFO) is written in place,
// as renaming over it would replace the device itself. Names are looked up
// from the working folder and from folders held open, never turned into
// absolute paths, so that any name the file system takes is written, however
// deep the working folder lies.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "system_files.hpp"

namespace dorvane::cli {

// The files of the installation the tool runs from, each folder or file
// by its path (empty: none): no results replace them, whatever data folder
// the run reads. The folders of the headers, of the package and of the
// description of the deck are kept whole: no results are made anywhere
// inside them either. A tool run from its build tree has for its
// installation the files an install copies: the source tree's and those
// the build writes (its own header folder for version.hpp, the package's
// files, its targets files in the folder CMake exports them to, dorvane.pc,
// the libraries).
struct Installation {
  std::string dataFolder;                  // the data folder, whose Trov/ holds the flange database
  std::string libraryFolder;               // the libraries: libdorvane.so, libdorvane_automation.so,
                                           // libdorvane_memhost.a (and a build tree's libdorvane_core.a)
  std::vector<std::string> headerFolders;  // the headers a host includes, each folder kept whole
  std::string packageFolder;               // the CMake package, kept whole
  std::vector<std::string> packageFiles;   // the package's files outside such a folder (a build tree's)
  std::string pkgConfigFile;               // dorvane.pc
  std::string deckDocument;                // deck.md, the description of the input deck; its folder kept whole
};

// The files a run reads, which its results must never replace (nor the
// files the tool runs on: its program, the libraries it has loaded and the
// files of its installation).
struct RunInputs {
  std::string deck;
  std::string flangeDatabase;  // the folder of the flange database files
  Installation installation;
};

// Why a results target of the file type `mode` (st_mode, links followed) is
// refused whatever its name, or null when its type may take results: a
// block device holds a disk or a file system, which the results would
// overwrite in place; a socket cannot be opened as a file.
const char* refusedFileType(mode_t mode);

// Called with a name of the temporary file once the whole results are in
// it, just before it is renamed over the results file.
using BeforeRename = std::function<void(const std::string& temporary)>;

class ResultsFile {
 public:
  // Checks the target `given` (a path; standard output is the caller's) for
  // everything the write will need, before the run. Gives the one-line
  // reason of a refusal, or nothing when the results can be written.
  std::optional<std::string> check(const std::string& given, const RunInputs& inputs);

  // Writes `text` to the checked target. Gives the system's error number, or
  // 0 on success; on failure, or a signal that ends the tool meanwhile, the
  // previous file is left as it was and no temporary file is left.
  int write(std::string_view text, const BeforeRename& beforeRename = {});

 private:
  enum class Kind { Replaced, Device, Pipe };
  Kind kind_ = Kind::Replaced;
  std::string given_;
  Fd folder_;         // Replaced: the folder the file is (to be) in
  std::string name_;  // Replaced: its name in that folder
  mode_t mode_ = 0;   // Replaced: the permissions the written file gets
  Fd device_;         // Device: opened for writing before the run
};

}  // namespace dorvane::cli
