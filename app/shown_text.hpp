// Text from the command line as the tool echoes it in its messages.
#pragma once

#include <string>
#include <string_view>

namespace dorvane::cli {

// Bytes below 32, and 127, written as \xHH, so that a path or preset can
// neither act on the terminal nor break a message over lines. Other bytes
// are left as they are.
inline std::string shown(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

inline std::string inQuotes(std::string_view text) { return "'" + shown(text) + "'"; }

}  // namespace dorvane::cli
