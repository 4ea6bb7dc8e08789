// Fixed-width, blank-padded texts.
//
// Every text cell of the calculation (a 6-character nozzle mark, a 40-character
// remark, the 512-character line buffer) has a declared width. Assigning a
// shorter text pads it with blanks, a longer one is cut on the right, and two
// texts of different width compare as if the shorter were blank-padded.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace dorvane {

// Compares two texts as if the shorter were padded with blanks on the right.
inline bool blankPaddedEqual(std::string_view a, std::string_view b) {
  const std::size_t n = std::max(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const char ca = i < a.size() ? a[i] : ' ';
    const char cb = i < b.size() ? b[i] : ' ';
    if (ca != cb) return false;
  }
  return true;
}

// Drops trailing blanks. Report lines are formatted into a 512-character
// buffer and are mostly blank on the right, so the blanks are skipped eight
// at a time.
inline std::string_view trimRight(std::string_view s) {
  static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::size_t n = s.size();
  while (n >= 8 && std::memcmp(s.data() + n - 8, kBlanks, 8) == 0) n -= 8;
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

template <std::size_t N>
class Text {
 public:
  static constexpr std::size_t width = N;

  Text() { chars_.fill(' '); }
  Text(std::string_view s) { assign(s); }  // NOLINT: implicit like a Fortran assignment
  Text(const char* s) { assign(s); }       // NOLINT
  template <std::size_t M>
  Text(const Text<M>& other) { assign(other.view()); }  // NOLINT

  Text& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  Text& operator=(const char* s) {
    assign(s);
    return *this;
  }
  template <std::size_t M>
  Text& operator=(const Text<M>& other) {
    assign(other.view());
    return *this;
  }

  // Blank-pads or cuts the value to the cell's width.
  void assign(std::string_view s) {
    const std::size_t n = std::min(N, s.size());
    std::copy_n(s.data(), n, chars_.data());
    std::fill(chars_.begin() + static_cast<std::ptrdiff_t>(n), chars_.end(), ' ');
  }

  void blank() { chars_.fill(' '); }

  // All N characters, blanks included.
  std::string_view view() const { return std::string_view(chars_.data(), N); }
  // The text without its trailing blanks.
  std::string_view trimmed() const { return trimRight(view()); }
  std::string str() const { return std::string(view()); }
  bool isBlank() const { return trimmed().empty(); }

  // 0-based character access.
  char& operator[](std::size_t i) { return chars_[i]; }
  char operator[](std::size_t i) const { return chars_[i]; }
  char* data() { return chars_.data(); }
  const char* data() const { return chars_.data(); }
  static constexpr std::size_t size() { return N; }

  // Characters [from, from + len) as a text of that length (0-based, clamped).
  std::string_view substr(std::size_t from, std::size_t len) const {
    if (from >= N) return {};
    return view().substr(from, std::min(len, N - from));
  }

  template <std::size_t M>
  bool operator==(const Text<M>& other) const {
    return blankPaddedEqual(view(), other.view());
  }
  bool operator==(std::string_view s) const { return blankPaddedEqual(view(), s); }
  bool operator==(const char* s) const { return blankPaddedEqual(view(), s); }

 private:
  std::array<char, N> chars_{};
};

}  // namespace dorvane
