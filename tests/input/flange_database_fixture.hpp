// A girth-flange database folder of the tests' own: files of 128-character
// records in a fresh temporary application folder, removed afterwards.
//
// Record values are made so that every value tells where it came from:
// value k of nominal diameter n in class c is 100 c + k + n / 100 (a class
// 4 record 25 has 401.25 in column 1, 405.25 in column 5). A flange cell then
// shows which class file, which record and which column supplied it.
#pragma once

#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace dorvane::testing {

inline const char* const kClassFiles[9] = {"",           "75PSI.DAT",  "150PSI.DAT",
                                           "225PSI.DAT", "300PSI.DAT", "375PSI.DAT",
                                           "450PSI.DAT", "525PSI.DAT", "600PSI.DAT"};

// The value the test files hold in column k of record n of class c.
inline float flangeValue(int c, int n, int k) {
  return static_cast<float>(100 * c + k) + static_cast<float>(n) / 100.0f;
}

// One record: column 1 blank, the diameter field (I3) in columns 2-4, twelve
// values of one blank and eight columns (F8.2), blanks to column 128.
inline std::string flangeRecord(int diameterField, const std::array<float, 12>& values) {
  char buffer[160];
  int len = std::snprintf(buffer, sizeof buffer, " %3d", diameterField);
  for (float v : values) len += std::snprintf(buffer + len, sizeof buffer - static_cast<std::size_t>(len), " %8.2f", v);
  std::string record(buffer, static_cast<std::size_t>(len));
  record.resize(128, ' ');
  return record;
}

inline std::string classRecord(int c, int n) {
  std::array<float, 12> values{};
  for (int k = 1; k <= 12; ++k) values[static_cast<std::size_t>(k - 1)] = flangeValue(c, n, k);
  return flangeRecord(n, values);
}

class FlangeDatabaseDir {
 public:
  // The application folder is a fresh temporary folder, or `subfolder` in
  // it (a long path, say).
  explicit FlangeDatabaseDir(const std::string& subfolder = "") {
    std::string pattern = (std::filesystem::temp_directory_path() / "dorvane-flanges-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    temporary_ = pattern;
    root_ = subfolder.empty() ? temporary_ : temporary_ / subfolder;
    std::filesystem::create_directories(root_ / "Trov");
  }
  ~FlangeDatabaseDir() {
    std::error_code ec;
    std::filesystem::remove_all(temporary_, ec);
  }
  FlangeDatabaseDir(const FlangeDatabaseDir&) = delete;
  FlangeDatabaseDir& operator=(const FlangeDatabaseDir&) = delete;

  // The application folder as the host hands it.
  std::string appDir() const { return root_.string(); }
  std::string path(const std::string& name) const { return (root_ / "Trov" / name).string(); }

  // A whole class file: records 1 to `records`.
  void writeClass(int c, int records = 85) const {
    std::string body;
    for (int n = 1; n <= records; ++n) body += classRecord(c, n);
    writeFile(kClassFiles[c], body);
  }
  void writeAllClasses() const {
    for (int c = 1; c <= 8; ++c) writeClass(c);
  }

  void writeFile(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // The project's own database files (data/Trov), copied whole.
  void copyShippedClasses() const {
    const std::filesystem::path shipped = std::filesystem::path(DORVANE_SOURCE_DIR) / "data" / "Trov";
    for (int c = 1; c <= 8; ++c) {
      std::filesystem::copy_file(shipped / kClassFiles[c], path(kClassFiles[c]),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  // Replaces value k (1..12) of record n of a file, the eight columns after
  // the value's blank, with `field` (eight characters).
  void patchValue(const std::string& name, int n, int k, const std::string& field) const {
    if (field.size() != 8) throw std::invalid_argument("a value field is eight characters");
    std::fstream f(path(name), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(128) * (n - 1) + 5 + 9 * (k - 1));
    f.write(field.data(), static_cast<std::streamsize>(field.size()));
  }

  // Writes `diameter` into the diameter field (columns 2-4) of record n.
  void patchDiameter(const std::string& name, int n, int diameter) const {
    char field[8];
    std::snprintf(field, sizeof field, "%3d", diameter);
    std::fstream f(path(name), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(128) * (n - 1) + 1);
    f.write(field, 3);
  }

  // Replaces record n of a file with other bytes of the same length.
  void patchRecord(const std::string& name, int n, const std::string& record) const {
    std::fstream f(path(name), std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(128) * (n - 1));
    f.write(record.data(), static_cast<std::streamsize>(record.size()));
  }

 private:
  std::filesystem::path temporary_;
  std::filesystem::path root_;
};

}  // namespace dorvane::testing
