#include "input/deck_syntax.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace dorvane::deck {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isDelimiter(char c) { return c == ',' || c == ';' || c == '/'; }
bool isQuote(char c) { return c == '\'' || c == '"'; }
// An unquoted free-form value ends at a blank, a comma or a slash.
bool endsValue(char c) { return isBlank(c) || c == ',' || c == '/'; }
bool isControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7F;
}

// Characters from..to (1-based, inclusive) of a text, clamped to it; empty
// when the span holds no character.
std::string_view span(std::string_view text, int32_t from, int32_t to) {
  from = std::max<int32_t>(from, 1);
  to = std::min<int32_t>(to, static_cast<int32_t>(text.size()));
  if (to < from) return {};
  return text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
}

// Optional sign and decimal digits only.
bool isIntegerSyntax(std::string_view v) {
  std::size_t k = 0;
  if (k < v.size() && (v[k] == '+' || v[k] == '-')) ++k;
  if (k == v.size()) return false;
  for (; k < v.size(); ++k) {
    if (!isDigit(v[k])) return false;
  }
  return true;
}

// Optional sign, digits with at most one point (at least one digit), then an
// optional exponent: E, D or Q in either case, optional sign, digits.
bool isRealSyntax(std::string_view v) {
  std::size_t k = 0;
  if (k < v.size() && (v[k] == '+' || v[k] == '-')) ++k;
  std::size_t digits = 0;
  while (k < v.size() && isDigit(v[k])) ++k, ++digits;
  if (k < v.size() && v[k] == '.') {
    ++k;
    while (k < v.size() && isDigit(v[k])) ++k, ++digits;
  }
  if (digits == 0) return false;
  if (k == v.size()) return true;
  switch (v[k]) {
    case 'E': case 'e': case 'D': case 'd': case 'Q': case 'q':
      ++k;
      break;
    default:
      return false;
  }
  if (k < v.size() && (v[k] == '+' || v[k] == '-')) ++k;
  std::size_t exponentDigits = 0;
  while (k < v.size() && isDigit(v[k])) ++k, ++exponentDigits;
  return exponentDigits > 0 && k == v.size();
}

// Puts one value into its cell; false when the cell cannot take it.
bool assign(const fmt::Target& cell, std::string_view value, bool quoted) {
  switch (cell.kind()) {
    case fmt::Value::Kind::Integer: {
      if (quoted || !isIntegerSyntax(value)) return false;
      return fmt::readI(value, *cell.integer());  // false beyond the 32-bit range
    }
    case fmt::Value::Kind::Real: {
      if (quoted || !isRealSyntax(value)) return false;
      // The field reader knows E and D; Q marks the same exponent.
      std::string field(value);
      std::replace_if(field.begin(), field.end(), [](char c) { return c == 'Q' || c == 'q'; }, 'E');
      return fmt::readF(field, 0, *cell.real());  // false beyond the float range
    }
    case fmt::Value::Kind::Text: {
      if (!quoted) {
        // ";" is a delimiter of the item count, never part of a value.
        if (std::any_of(value.begin(), value.end(), [](char c) { return c == ';' || isControl(c); }))
          return false;
      }
      char* out = cell.text();
      const std::size_t n = std::min(value.size(), cell.textLength());
      std::copy_n(value.data(), n, out);
      std::fill(out + n, out + cell.textLength(), ' ');
      return true;
    }
  }
  return false;
}

}  // namespace

int32_t NITEM(int32_t card) {
  // Items of cards 201 to 229; cards 225, 227 and 228 are never counted.
  static constexpr std::array<int32_t, 29> kItems = {
      4, 2, 1, 3, 9, 6, 5, 5, 4, 4,  // 201..210
      4, 3, 2, 5, 4, 8, 8, 3, 3, 6,  // 211..220
      3, 4, 4, 4, 1, 3, 2, 1, 5,     // 221..229
  };
  if (card < 201 || card > 229) return 0;
  return kItems[static_cast<std::size_t>(card - 201)];
}

bool countExempt(int32_t card) {
  return card == 225 || card == 227 || card == 228 || (card >= 230 && card <= 250);
}

bool readCardNumber(std::string_view line, int32_t& ICARD) {
  return fmt::readI(line.substr(0, std::min<std::size_t>(3, line.size())), ICARD);
}

CardText cardText(std::string_view line) {
  if (line.size() <= 3) return CardText();
  return CardText(line.substr(3, kCountZone));
}

ItemCount countItems(const CardText& CTEXT) {
  ItemCount c;
  const auto zone = static_cast<int32_t>(kCountZone);
  // Without branches on the characters: every position is stored, into the
  // next delimiter slot when it holds a delimiter and into a spare slot
  // otherwise (or once the five slots are taken).
  constexpr std::size_t kSlots = std::tuple_size_v<decltype(c.delimiter)>;
  std::array<int32_t, kSlots + 1> slot{};
  int32_t found = 0;
  for (int32_t p = 1; p <= zone; ++p) {
    const bool delimiter = isDelimiter(CTEXT[static_cast<std::size_t>(p - 1)]);
    const auto next = static_cast<std::size_t>(std::min<int32_t>(found, static_cast<int32_t>(kSlots)));
    slot[delimiter ? next : kSlots] = p;
    found += delimiter ? 1 : 0;
  }
  c.NFOUND = found;
  std::copy_n(slot.begin(), kSlots, c.delimiter.begin());
  // Position 70 is always blank, so a zone ending in a blank ends its text
  // at position 68; the last pair of blanks wins, so the search runs from
  // the end.
  for (int32_t p = zone; p >= 1; --p) {
    if (CTEXT[static_cast<std::size_t>(p - 1)] == ' ' && CTEXT[static_cast<std::size_t>(p)] == ' ') {
      c.textEnd = p - 1;
      break;
    }
  }
  return c;
}

std::string_view splitField(const CardText& CTEXT, const ItemCount& count, int32_t k, int32_t items) {
  const auto maxItems = static_cast<int32_t>(count.delimiter.size());
  if (k < 1 || k > items || items > maxItems) return {};
  // d(1) is column 4 itself; d(j), j >= 2, the j-th delimiter (0 if absent).
  auto d = [&](int32_t j) { return j == 1 ? 1 : count.delimiter[static_cast<std::size_t>(j - 1)]; };
  const int32_t from = d(k) + 1;
  if (d(k) == 0) return {};
  const int32_t to = k < items ? d(k + 1) - 1 : count.textEnd;
  return span(CTEXT.view(), from, to);
}

bool readFreeForm(std::string_view line, std::initializer_list<fmt::Target> cells, std::string& badValue) {
  // A line arrives blank-padded to its buffer's width. Trailing blanks end
  // the values exactly as the end of the line does (and a reported value
  // drops them), so they are cut off once instead of skipped at the end.
  line = trimRight(line);
  const std::size_t n = line.size();
  std::size_t i = 0;
  auto skipBlanks = [&] {
    while (i < n && isBlank(line[i])) ++i;
  };
  // After a value: blanks, at most one comma, blanks.
  auto skipSeparator = [&] {
    skipBlanks();
    if (i < n && line[i] == ',') {
      ++i;
      skipBlanks();
    }
  };
  auto fail = [&](std::size_t from, std::size_t to) {
    badValue.assign(trimRight(line.substr(from, to - from)));
    return false;
  };
  // The end of an unquoted value that starts at `from`.
  auto valueEnd = [&](std::size_t from) {
    while (from < n && !endsValue(line[from])) ++from;
    return from;
  };

  const auto* cell = cells.begin();
  auto remaining = [&] { return static_cast<int64_t>(cells.end() - cell); };

  skipBlanks();
  while (cell != cells.end()) {
    if (i >= n || line[i] == '/') break;
    if (line[i] == ',') {  // an empty value between two commas
      ++cell;
      ++i;
      skipBlanks();
      continue;
    }
    const std::size_t start = i;

    // A repeat count: digits right before "*". It never needs to exceed the
    // cells left, so it is bounded as it is read.
    int64_t repeat = 1;
    std::size_t j = i;
    while (j < n && isDigit(line[j])) ++j;
    if (j > i && j < n && line[j] == '*') {
      int64_t r = 0;
      for (std::size_t k = i; k < j; ++k) {
        r = r * 10 + (line[k] - '0');
        if (r > std::numeric_limits<int32_t>::max()) return fail(start, valueEnd(j));
      }
      if (r == 0) return fail(start, valueEnd(j));
      repeat = r;
      i = j + 1;
      if (i >= n || endsValue(line[i])) {  // "r*": r empty values
        cell += std::min(repeat, remaining());
        skipSeparator();
        continue;
      }
    }

    // The value itself.
    std::string value;
    bool quoted = false;
    if (isQuote(line[i])) {
      const char quote = line[i++];
      quoted = true;
      bool closed = false;
      while (i < n) {
        if (line[i] == quote) {
          if (i + 1 < n && line[i + 1] == quote) {
            value.push_back(quote);
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        value.push_back(line[i++]);
      }
      if (!closed) return fail(start, n);
      if (i < n && !endsValue(line[i])) return fail(start, valueEnd(i));
    } else {
      const std::size_t from = i;
      i = valueEnd(i);
      value.assign(line.substr(from, i - from));
    }

    for (int64_t copies = std::min(repeat, remaining()); copies > 0; --copies, ++cell) {
      if (!assign(*cell, value, quoted)) return fail(start, i);
    }
    skipSeparator();
  }
  return true;
}

}  // namespace dorvane::deck
