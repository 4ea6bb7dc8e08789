// Record formats: notation parser, output renderers and fixed-field readers.
//
// Reals are rendered from their exact decimal expansion (a binary double is
// a finite decimal), rounded here by hand: the C library rounds a tie to even,
// the reports were produced by a runtime that rounded it away from zero.

#include "host/record_format.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace dorvane::fmt {

struct Format::Impl {
  enum class Op : uint8_t { Literal, Skip, Tab, A, I, F, E, G };
  struct Item {
    Op op;
    int w = 0;  // field width, skip count or tab column; -1 for a bare A
    int d = 0;  // decimals (F), significant digits (E, G)
    std::string text;  // literal characters, repeats expanded
  };
  // Groups and repeat counts are expanded at parse time, so applying a
  // format is one pass over a flat list.
  std::vector<Item> items;
};

namespace {

using Op = Format::Impl::Op;
using Item = Format::Impl::Item;

// ---------------------------------------------------------------------------
// Exact decimal expansion of a double.

// 2^53 * 5^1074 (the least subnormal's mantissa scaled to an integer) has
// 767 decimal digits; DBL_MAX has 309.
constexpr int kMaxDigits = 800;

// value = 0.D1 D2 ... Dn * 10^point with D1 != '0'; n == 0 is the value zero.
struct Decimal {
  Decimal() {}  // NOLINT: leaves the digits unset; only the first n are read
  std::array<char, kMaxDigits> digit;
  int n = 0;
  int point = 0;

  char at(int i) const { return i >= 0 && i < n ? digit[static_cast<std::size_t>(i)] : '0'; }
};

// Exact decimal digits of a finite magnitude >= 0.
Decimal exactDecimal(double magnitude) {
  Decimal x;
  if (!(magnitude > 0.0)) return x;
  int e2 = 0;
  const double fraction = std::frexp(magnitude, &e2);  // in [0.5, 1)
  // A double (subnormals included) has at most 53 significant bits, so the
  // fraction scaled by 2^53 is an exact integer.
  uint64_t m = static_cast<uint64_t>(std::ldexp(fraction, 53));
  e2 -= 53;
  while ((m & 1u) == 0) {
    m >>= 1;
    ++e2;
  }

  // Big integer m * 2^e2 (e2 >= 0) or m * 5^-e2 (e2 < 0), base 10^9 limbs,
  // least significant first.
  constexpr uint64_t kBase = 1000000000u;
  std::array<uint32_t, 100> limb{};
  std::size_t nl = 0;
  while (m != 0) {
    limb[nl++] = static_cast<uint32_t>(m % kBase);
    m /= kBase;
  }
  auto multiply = [&](uint32_t factor) {
    uint64_t carry = 0;
    for (std::size_t i = 0; i < nl; ++i) {
      const uint64_t t = static_cast<uint64_t>(limb[i]) * factor + carry;
      limb[i] = static_cast<uint32_t>(t % kBase);
      carry = t / kBase;
    }
    while (carry != 0) {
      limb[nl++] = static_cast<uint32_t>(carry % kBase);
      carry /= kBase;
    }
  };
  if (e2 >= 0) {
    for (int k = e2; k > 0; k -= 30) multiply(1u << (k < 30 ? k : 30));
  } else {
    constexpr uint32_t kFivePow13 = 1220703125u;
    int k = -e2;
    for (; k >= 13; k -= 13) multiply(kFivePow13);
    uint32_t rest = 1;
    for (; k > 0; --k) rest *= 5;
    multiply(rest);
  }

  // Most significant limb without leading zeros, the others with all nine.
  char head[10];
  int hn = 0;
  for (uint32_t v = limb[nl - 1]; v != 0; v /= 10) head[hn++] = static_cast<char>('0' + v % 10);
  while (hn > 0) x.digit[static_cast<std::size_t>(x.n++)] = head[--hn];
  for (std::size_t i = nl - 1; i-- > 0;) {
    uint32_t v = limb[i];
    for (int j = 8; j >= 0; --j) {
      x.digit[static_cast<std::size_t>(x.n + j)] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
    x.n += 9;
  }
  x.point = x.n + (e2 < 0 ? e2 : 0);
  while (x.n > 0 && x.digit[static_cast<std::size_t>(x.n - 1)] == '0') --x.n;
  return x;
}

// Keeps the first `keep` significant digits. The discarded part is compared
// with one half by its first digit alone: '5' followed by anything is at
// least half, and a tie goes away from zero.
void roundToDigits(Decimal& x, int keep) {
  if (x.n == 0 || keep >= x.n) return;
  if (keep < 0) {  // below half of the last kept place
    x.n = 0;
    return;
  }
  const bool up = x.digit[static_cast<std::size_t>(keep)] >= '5';
  x.n = keep;
  if (up) {
    int i = keep - 1;
    while (i >= 0 && x.digit[static_cast<std::size_t>(i)] == '9') {
      x.digit[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i >= 0) {
      ++x.digit[static_cast<std::size_t>(i)];
    } else {  // 9...9 carried into the next decade
      x.digit[0] = '1';
      x.n = 1;
      x.point += 1;
    }
  }
  while (x.n > 0 && x.digit[static_cast<std::size_t>(x.n - 1)] == '0') --x.n;
}

// Rounding without the full expansion. Report values are moderate numbers
// shown with a few digits, so value * 10^k, rounded to an integer, fits in
// 128 bits; computed from the exact binary value it gives the same digits as
// the expansion rounded by hand. Values out of that reach take the expansion.

using Wide = unsigned __int128;

constexpr int kMaxPow10 = 38;  // 10^38 < 2^128 <= 10^39

constexpr std::array<Wide, kMaxPow10 + 1> kPow10 = [] {
  std::array<Wide, kMaxPow10 + 1> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10u;
  return p;
}();

// Bits of 10^k: 10^k < 2^kPow10Bits[k].
constexpr std::array<int, kMaxPow10 + 1> kPow10Bits = [] {
  std::array<int, kMaxPow10 + 1> bits{};
  for (std::size_t i = 0; i < bits.size(); ++i) {
    int b = 0;
    for (Wide v = kPow10[i]; v != 0; v >>= 1) ++b;
    bits[i] = b;
  }
  return bits;
}();

// The powers of ten that are exact doubles.
constexpr int kMaxExactPow10 = 22;
constexpr std::array<double, kMaxExactPow10 + 1> kPow10Double = [] {
  std::array<double, kMaxExactPow10 + 1> p{};
  p[0] = 1.0;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10.0;
  return p;
}();

int bitLength(uint64_t v) { return v == 0 ? 0 : 64 - __builtin_clzll(v); }

// Integer part and rounding of num / den (den > 0): `up` when the remainder
// is at least half of den.
void divideRounding(Wide num, Wide den, Wide& whole, bool& up) {
  if ((num >> 64) == 0 && (den >> 64) == 0) {
    const auto n = static_cast<uint64_t>(num);
    const auto d = static_cast<uint64_t>(den);
    whole = n / d;
    const uint64_t r = n % d;
    up = r >= d - r;
    return;
  }
  whole = num / den;
  const Wide r = num % den;
  up = r >= den - r;
}

// value * 10^k for a finite value > 0, as its integer part `whole` and
// whether the fraction is at least one half (`up`); false when the product
// does not fit this method.
bool scaleByPow10(double value, int k, Wide& whole, bool& up) {
  int e2 = 0;
  const double fraction = std::frexp(value, &e2);
  uint64_t m = static_cast<uint64_t>(std::ldexp(fraction, 53));  // exact
  e2 -= 53;
  const int zeros = __builtin_ctzll(m);
  m >>= zeros;
  e2 += zeros;
  up = false;
  if (e2 >= 0) {  // an integer, m * 2^e2
    const int bits = bitLength(m) + e2;
    if (bits > 127) return false;
    const Wide n = static_cast<Wide>(m) << e2;
    if (k >= 0) {
      if (k > kMaxPow10 || bits + kPow10Bits[static_cast<std::size_t>(k)] > 128) return false;
      whole = n * kPow10[static_cast<std::size_t>(k)];
      return true;
    }
    if (-k > kMaxPow10) {  // 10^-k > 2^128 > 2n
      whole = 0;
      return true;
    }
    divideRounding(n, kPow10[static_cast<std::size_t>(-k)], whole, up);
    return true;
  }
  const int s = -e2;  // value = m / 2^s
  if (k >= 0) {
    // m < 2^53 and 10^22 < 2^74 keep m * 10^k below 2^127.
    if (k > 22) return false;
    const Wide n = static_cast<Wide>(m) * kPow10[static_cast<std::size_t>(k)];
    if (s >= 128) {  // n < 2^127: below one half
      whole = 0;
      return true;
    }
    whole = n >> s;
    up = ((n >> (s - 1)) & 1u) != 0;
    return true;
  }
  // value * 10^k = m / (2^s * 10^-k); a denominator of 2^127 or more leaves
  // less than one half (m < 2^53).
  if (-k > kMaxPow10 || s + kPow10Bits[static_cast<std::size_t>(-k)] > 127) {
    whole = 0;
    return true;
  }
  divideRounding(m, kPow10[static_cast<std::size_t>(-k)] << s, whole, up);
  return true;
}

// x = q / 10^decimals (q > 0), trailing zeros dropped.
void fromScaled(Wide q, int decimals, Decimal& x) {
  char buf[40];
  int len = 0;
  for (; (q >> 64) != 0; q /= 10u) buf[len++] = static_cast<char>('0' + static_cast<int>(q % 10u));
  for (auto v = static_cast<uint64_t>(q); v != 0; v /= 10u) buf[len++] = static_cast<char>('0' + v % 10u);
  x.point = len - decimals;
  x.n = 0;
  for (int i = len - 1; i >= 0; --i) x.digit[static_cast<std::size_t>(x.n++)] = buf[i];
  while (x.n > 0 && x.digit[static_cast<std::size_t>(x.n - 1)] == '0') --x.n;
}

// x = a magnitude >= 0 rounded to `decimals` places after the point (a tie
// away from zero): the same as exactDecimal followed by roundToDigits(x,
// x.point + decimals).
void roundedFixed(double magnitude, int decimals, Decimal& x) {
  x.n = 0;
  x.point = 0;
  if (!(magnitude > 0.0)) return;
  Wide whole = 0;
  bool up = false;
  if (decimals <= kMaxPow10 && scaleByPow10(magnitude, decimals, whole, up)) {
    if (up) ++whole;  // no overflow: whole < 2^127 whenever up is set
    if (whole != 0) fromScaled(whole, decimals, x);
    return;
  }
  x = exactDecimal(magnitude);
  roundToDigits(x, x.point + decimals);
}

// x = a magnitude > 0 rounded to `digits` significant digits (a tie away
// from zero): the same as exactDecimal followed by roundToDigits(x, digits).
void roundedSignificant(double magnitude, int digits, Decimal& x) {
  constexpr int kMaxFastDigits = 30;
  if (digits >= 1 && digits <= kMaxFastDigits) {
    // 10^(point-1) <= magnitude < 10^point. The binary exponent gives point
    // or point - 1; a comparison with an exact power of ten settles it where
    // there is one, the digits of the scaled value everywhere else.
    int e2 = 0;
    std::frexp(magnitude, &e2);  // magnitude in [2^(e2-1), 2^e2)
    int point = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120)) + 1;
    if (point >= 0 && point <= kMaxExactPow10 && magnitude >= kPow10Double[static_cast<std::size_t>(point)]) {
      ++point;
    }
    const Wide low = kPow10[static_cast<std::size_t>(digits - 1)];
    const Wide high = kPow10[static_cast<std::size_t>(digits)];
    for (int attempt = 0; attempt < 4; ++attempt) {
      Wide whole = 0;
      bool up = false;
      if (!scaleByPow10(magnitude, digits - point, whole, up)) break;
      if (whole >= high) {
        ++point;
      } else if (whole < low) {
        --point;
      } else {
        if (up) ++whole;
        if (whole == high) {  // 9...9 carried into the next decade
          whole = low;
          ++point;
        }
        fromScaled(whole, digits - point, x);
        return;
      }
    }
  }
  x = exactDecimal(magnitude);
  roundToDigits(x, digits);
}

std::string stars(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

// Right-justifies `body` (already known to fit) in w columns.
std::string rightJustify(std::string_view body, int w) {
  std::string out(static_cast<std::size_t>(w) - body.size(), ' ');
  out.append(body);
  return out;
}

// ---------------------------------------------------------------------------
// Notation parser.

constexpr int kMaxNumber = 9999;     // widths, counts and columns
constexpr std::size_t kMaxItems = 20000;
constexpr std::size_t kMaxLiteral = 65536;
constexpr int kMaxDepth = 16;

class Parser {
 public:
  explicit Parser(std::string_view notation) : source_(notation) {
    // Blanks outside literals carry no meaning; drop them so the grammar
    // below never has to skip them.
    bool inLiteral = false;
    for (char c : notation) {
      if (c == '\'') inLiteral = !inLiteral;  // '' toggles twice: still inside
      if (inLiteral || c != ' ') s_.push_back(c);
    }
  }

  std::vector<Item> parse() {
    if (s_.empty()) fail("empty format");
    std::vector<Item> items = list(0);
    if (i_ != s_.size()) fail("unexpected character");
    return items;
  }

 private:
  [[noreturn]] void fail(const char* what) const {
    throw std::invalid_argument("record format \"" + std::string(source_) + "\": " + what +
                                " at position " + std::to_string(i_ + 1));
  }

  bool atEnd() const { return i_ >= s_.size(); }
  char peek() const { return atEnd() ? '\0' : s_[i_]; }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

  // A number (positive unless `zeroAllowed`); `what` names it in the error.
  int number(const char* what, bool zeroAllowed = false) {
    if (!isDigit(peek())) fail(what);
    long v = 0;
    while (isDigit(peek())) {
      v = v * 10 + (s_[i_++] - '0');
      if (v > kMaxNumber) fail("number too large");
    }
    if (v == 0 && !zeroAllowed) fail("zero count, width or digits");
    return static_cast<int>(v);
  }

  void add(std::vector<Item>& items, Item item) {
    if (items.size() >= kMaxItems) fail("format too long");
    items.push_back(std::move(item));
  }

  std::vector<Item> list(int depth) {
    if (depth > kMaxDepth) fail("groups nested too deeply");
    std::vector<Item> items;
    for (;;) {
      item(items, depth);
      if (peek() != ',') break;
      ++i_;
    }
    return items;
  }

  std::string literal() {
    ++i_;  // opening quote
    std::string text;
    for (;;) {
      if (atEnd()) fail("unterminated literal");
      const char c = s_[i_++];
      if (c != '\'') {
        text.push_back(c);
      } else if (peek() == '\'') {
        text.push_back('\'');
        ++i_;
      } else {
        return text;
      }
    }
  }

  void item(std::vector<Item>& items, int depth) {
    int count = 1;
    const bool counted = isDigit(peek());
    if (counted) count = number("count");
    const char c = upper(peek());
    if (c == '\'') {
      const std::string text = literal();
      if (text.empty()) fail("empty literal");
      if (text.size() * static_cast<std::size_t>(count) > kMaxLiteral) fail("literal too long");
      Item it{Op::Literal, 0, 0, {}};
      for (int k = 0; k < count; ++k) it.text += text;
      add(items, std::move(it));
      return;
    }
    if (c == '(') {
      ++i_;
      if (peek() == ')') fail("empty group");
      const std::vector<Item> group = list(depth + 1);
      if (peek() != ')') fail("missing ')'");
      ++i_;
      for (int k = 0; k < count; ++k) {
        for (const Item& it : group) add(items, it);
      }
      return;
    }
    if (c == 'X') {
      if (!counted) fail("X needs a column count (nX)");
      ++i_;
      add(items, Item{Op::Skip, count, 0, {}});
      return;
    }
    if (c == 'T') {
      if (counted) fail("T takes no repeat count");
      ++i_;
      add(items, Item{Op::Tab, number("column after T"), 0, {}});
      return;
    }
    Item field{Op::A, 0, 0, {}};
    switch (c) {
      case 'A':
        ++i_;
        field.op = Op::A;
        field.w = isDigit(peek()) ? number("width") : -1;
        break;
      case 'I':
        ++i_;
        field.op = Op::I;
        field.w = number("width after I");
        break;
      case 'F':
      case 'E':
      case 'G': {
        ++i_;
        field.op = c == 'F' ? Op::F : (c == 'E' ? Op::E : Op::G);
        // F0.d is a field as wide as its value needs.
        field.w = number("width", c == 'F');
        if (peek() != '.') fail("'.' and decimals expected");
        ++i_;
        // Fw.0 writes an integral value with its point; E and G need at
        // least one significant digit.
        field.d = number("decimals", c == 'F');
        break;
      }
      default:
        fail(counted ? "field, literal or group expected after a count" : "item expected");
    }
    for (int k = 0; k < count; ++k) add(items, field);
  }

  std::string_view source_;
  std::string s_;
  std::size_t i_ = 0;
};

// ---------------------------------------------------------------------------
// Output.

// The record being written: columns past `limit` are dropped, never stored.
class Sink {
 public:
  explicit Sink(std::size_t limit) : limit_(limit) {}

  void put(std::size_t column, std::string_view s) {  // 0-based column
    if (column >= limit_ || s.empty()) return;
    const std::size_t n = std::min(s.size(), limit_ - column);
    if (buf_.size() < column + n) buf_.resize(column + n, ' ');
    buf_.replace(column, n, s.data(), n);
  }
  const std::string& text() const { return buf_; }

 private:
  std::size_t limit_;
  std::string buf_;
};

// The record of `write`, built apart from the caller's record (a value may
// be a view of it). Only the columns up to the last one written are ever
// set: those skipped on the way are blanked when a later field passes them,
// and the caller's record takes blanks for the rest.
class RecordSink {
 public:
  static constexpr std::size_t kWidth = Text<512>::width;

  void put(std::size_t column, std::string_view s) {  // 0-based column
    if (column >= kWidth || s.empty()) return;
    const std::size_t n = std::min(s.size(), kWidth - column);
    if (column > end_) std::fill(buf_.data() + end_, buf_.data() + column, ' ');
    std::copy_n(s.data(), n, buf_.data() + column);
    end_ = std::max(end_, column + n);
  }
  // The record up to its last written column; every column after it is blank.
  std::string_view text() const { return std::string_view(buf_.data(), end_); }

 private:
  std::array<char, kWidth> buf_;
  std::size_t end_ = 0;
};

std::string renderA(std::string_view text, int w) {
  if (w < 0) return std::string(text);
  const auto width = static_cast<std::size_t>(w);
  if (text.size() >= width) return std::string(text.substr(0, width));
  return rightJustify(text, w);
}

// A field of a kind its value cannot fill (a number in an A field, a text or
// a real in an I field) is a programming error; it shows as asterisks in the
// report instead of stopping the run.
std::string renderField(const Item& item, const Value& v) {
  using K = Value::Kind;
  switch (item.op) {
    case Op::A:
      return v.kind() == K::Text ? renderA(v.text(), item.w) : stars(item.w < 0 ? 1 : item.w);
    case Op::I:
      return v.kind() == K::Integer ? renderI(v.integer(), item.w) : stars(item.w);
    case Op::F:
      return v.kind() == K::Real ? renderF(v.real(), item.w, item.d) : stars(item.w == 0 ? 1 : item.w);
    case Op::E:
      return v.kind() == K::Real ? renderE(v.real(), item.w, item.d) : stars(item.w);
    case Op::G:
      return v.kind() == K::Real ? renderG(v.real(), item.w, item.d) : stars(item.w);
    default:
      return {};
  }
}

template <class Output>
void apply(const Format::Impl& format, std::initializer_list<Value> values, Output& sink) {
  std::size_t pos = 0;  // 0-based column
  auto next = values.begin();
  for (const Item& item : format.items) {
    switch (item.op) {
      case Op::Literal:
        sink.put(pos, item.text);
        pos += item.text.size();
        break;
      case Op::Skip:
        pos += static_cast<std::size_t>(item.w);
        break;
      case Op::Tab:
        pos = static_cast<std::size_t>(item.w - 1);
        break;
      default: {
        if (next == values.end()) return;
        const std::string field = renderField(item, *next++);
        sink.put(pos, field);
        pos += field.size();
        break;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Input.

// Walks a field skipping blanks, which carry no meaning in a number field.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) { skip(); }
  bool atEnd() const { return i_ >= s_.size(); }
  char peek() const { return atEnd() ? '\0' : s_[i_]; }
  void advance() {
    ++i_;
    skip();
  }
  bool digit() const { return peek() >= '0' && peek() <= '9'; }

 private:
  void skip() {
    while (i_ < s_.size() && s_[i_] == ' ') ++i_;
  }
  std::string_view s_;
  std::size_t i_ = 0;
};

// Aw of a field of w columns whose first field.size() columns are given.
void readAWidth(std::string_view field, std::size_t w, char* out, std::size_t length) {
  auto column = [&](std::size_t i) { return i < field.size() ? field[i] : ' '; };
  for (std::size_t j = 0; j < length; ++j) {
    if (w >= length) {
      out[j] = column(w - length + j);
    } else {
      out[j] = j < w ? column(j) : ' ';
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------

Format::Format(std::string_view notation) : impl_(std::make_unique<Impl>()) {
  impl_->items = Parser(notation).parse();
}
Format::~Format() = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;

std::size_t write(Text<512>& record, const Format& format, std::initializer_list<Value> values) {
  RecordSink sink;
  apply(format.impl(), values, sink);
  record.assign(sink.text());  // blank-padded
  return sink.text().size();
}

std::string render(const Format& format, std::initializer_list<Value> values) {
  // Wider than any record, only so that a runaway Tn stays bounded.
  Sink sink(std::size_t{1} << 16);
  apply(format.impl(), values, sink);
  return std::string(trimRight(sink.text()));
}

std::string renderI(int32_t value, int w) {
  if (w <= 0) return {};
  const bool negative = value < 0;
  // Widened first: the magnitude of INT32_MIN is not an int32.
  uint64_t magnitude = negative ? static_cast<uint64_t>(-static_cast<int64_t>(value))
                                : static_cast<uint64_t>(value);
  char buf[12];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) buf[n++] = '-';
  if (n > w) return stars(w);
  std::string out(static_cast<std::size_t>(w - n), ' ');
  while (n > 0) out.push_back(buf[--n]);
  return out;
}

namespace {

// A value rounded to d decimals for fixed-point form, and the columns it
// takes without a "0" before the point: its minus sign, its integer digits
// (none below 1), the point and the decimals.
struct FixedForm {
  Decimal x;
  bool negative = false;
  int intDigits = 0;
  int length = 0;
};

void fixedForm(double value, int d, FixedForm& f) {
  roundedFixed(std::fabs(value), d, f.x);
  f.negative = value < 0.0 && f.x.n != 0;  // rounded to zero: no minus sign
  f.intDigits = f.x.n > 0 && f.x.point > 0 ? f.x.point : 0;
  f.length = (f.negative ? 1 : 0) + f.intDigits + 1 + d;
}

// The fewest columns that show the value: with no decimals, the "0" of a
// value below 1 is its only digit and stays.
int leastWidth(const FixedForm& f, int d) { return f.length + (f.intDigits == 0 && d == 0 ? 1 : 0); }

}  // namespace

bool needsWiderF(double value, int w, int d) {
  if (!std::isfinite(value) || d < 0) return false;
  FixedForm f;
  fixedForm(value, d, f);
  return leastWidth(f, d) > w;
}

const Format& fittingFormat(double value, const Format& line, const Format& wide) {
  // The field that grows is the first F0.d of `wide`; `line` has its Fw.d
  // at the same place in the item list, which gives the columns it holds.
  const std::vector<Item>& narrow = line.impl().items;
  const std::vector<Item>& grown = wide.impl().items;
  for (std::size_t i = 0; i < grown.size(); ++i) {
    if (grown[i].op != Op::F || grown[i].w != 0) continue;
    if (i >= narrow.size() || narrow[i].op != Op::F || narrow[i].w <= 0 || narrow[i].d != grown[i].d) break;
    return needsWiderF(value, narrow[i].w, narrow[i].d) ? wide : line;
  }
  throw std::invalid_argument("record format: the line that grows has no F0.d in place of the line's Fw.d field");
}

std::string fittingF(double value, int w, int d) { return renderF(value, needsWiderF(value, w, d) ? 0 : w, d); }

std::string renderF(double value, int w, int d) {
  if (w < 0) return {};
  if (w == 0) {
    // As wide as the value needs; one asterisk for a value without digits.
    if (!std::isfinite(value) || d < 0) return stars(1);
    FixedForm f;
    fixedForm(value, d, f);
    return renderF(value, leastWidth(f, d), d);
  }
  // At least the point and d decimals; this also bounds d for what follows.
  if (!std::isfinite(value) || d < 0 || d >= w) return stars(w);
  FixedForm f;
  fixedForm(value, d, f);
  const Decimal& x = f.x;
  const bool negative = f.negative;
  const int intDigits = f.intDigits;
  int length = f.length;
  if (length > w) return stars(w);
  // One zero before the point when the field has room; it is required when
  // it would be the only digit (F2.0 of 0.3 is "0.", F1.0 is "*").
  const bool leadingZero = intDigits == 0 && length < w;
  if (intDigits == 0 && d == 0 && !leadingZero) return stars(w);
  if (leadingZero) ++length;

  std::string out(static_cast<std::size_t>(w - length), ' ');
  if (negative) out.push_back('-');
  if (leadingZero) out.push_back('0');
  for (int i = 0; i < intDigits; ++i) out.push_back(x.at(i));
  out.push_back('.');
  for (int i = 0; i < d; ++i) out.push_back(x.at(x.point + i));
  return out;
}

std::string renderE(double value, int w, int d) {
  if (w <= 0) return {};
  // ".", d digits and a four-column exponent at least.
  if (!std::isfinite(value) || d < 1 || d + 5 > w) return stars(w);
  const bool negative = value < 0.0;
  Decimal x;
  if (value != 0.0) roundedSignificant(std::fabs(value), d, x);
  const int exponent = x.n == 0 ? 0 : x.point;

  int length = (negative ? 1 : 0) + 1 + d + 4;
  if (length > w) return stars(w);
  const bool leadingZero = length < w;
  if (leadingZero) ++length;

  std::string out(static_cast<std::size_t>(w - length), ' ');
  if (negative) out.push_back('-');
  if (leadingZero) out.push_back('0');
  out.push_back('.');
  for (int i = 0; i < d; ++i) out.push_back(x.at(i));
  // Two exponent digits after "E" and its sign; a three-digit exponent (only
  // a double beyond 1E99 or below 1E-99) takes the place of the "E".
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude <= 99) out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  if (magnitude > 99) out.push_back(static_cast<char>('0' + magnitude / 100));
  out.push_back(static_cast<char>('0' + magnitude / 10 % 10));
  out.push_back(static_cast<char>('0' + magnitude % 10));
  return out;
}

std::string renderG(double value, int w, int d) {
  if (w <= 0) return {};
  if (!std::isfinite(value) || d < 1) return stars(w);
  // Fixed form: F(w-4).(d-k) and four blanks, where the exponent field of
  // the E form would stand.
  auto fixed = [&](int k) {
    if (w <= 4) return stars(w);
    return renderF(value, w - 4, d - k) + "    ";
  };
  if (value == 0.0) return fixed(1);  // zero: one digit before the point
  // N: the magnitude as d significant digits show it.
  Decimal x;
  roundedSignificant(std::fabs(value), d, x);
  // 0.1 <= N < 10**d  <=>  0 <= point <= d, and k = point.
  if (x.point >= 0 && x.point <= d) return fixed(x.point);
  return renderE(value, w, d);
}

bool readI(std::string_view field, int32_t& out) {
  Cursor c(field);
  if (c.atEnd()) {
    out = 0;
    return true;
  }
  bool negative = false;
  if (c.peek() == '+' || c.peek() == '-') {
    negative = c.peek() == '-';
    c.advance();
  }
  if (!c.digit()) return false;
  int64_t v = 0;
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  while (c.digit()) {
    v = v * 10 + (c.peek() - '0');
    if (v > kLimit) return false;
    c.advance();
  }
  if (!c.atEnd()) return false;
  if (negative) v = -v;
  if (v > std::numeric_limits<int32_t>::max()) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool readF(std::string_view field, int d, float& out) {
  Cursor c(field);
  if (c.atEnd()) {
    out = 0.0f;
    return true;
  }
  bool negative = false;
  if (c.peek() == '+' || c.peek() == '-') {
    negative = c.peek() == '-';
    c.advance();
  }
  std::string digits;  // mantissa digits without the point
  int64_t fractionDigits = 0;
  bool point = false;
  while (c.digit() || (c.peek() == '.' && !point)) {
    if (c.peek() == '.') {
      point = true;
    } else {
      digits.push_back(c.peek());
      if (point) ++fractionDigits;
    }
    c.advance();
  }
  if (digits.empty()) return false;

  // Exponent: E or D with an optional sign, or a sign alone ("1.5+3"), the
  // form a runtime writes when the exponent needs three digits.
  int64_t exponent = 0;
  if (!c.atEnd()) {
    const char e = c.peek();
    bool expNegative = false;
    if (e == 'E' || e == 'e' || e == 'D' || e == 'd') {
      c.advance();
      if (c.peek() == '+' || c.peek() == '-') {
        expNegative = c.peek() == '-';
        c.advance();
      }
    } else if (e == '+' || e == '-') {
      expNegative = e == '-';
      c.advance();
    } else {
      return false;
    }
    if (!c.digit()) return false;
    while (c.digit()) {
      if (exponent < 100000) exponent = exponent * 10 + (c.peek() - '0');  // saturates
      c.advance();
    }
    if (!c.atEnd()) return false;
    if (expNegative) exponent = -exponent;
  }

  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    out = 0.0f;
    return true;
  }
  digits.erase(0, first);
  // Without a point the digits are an integer scaled by 10**-d.
  const int64_t scale = exponent - (point ? fractionDigits : static_cast<int64_t>(d));
  // Up to seven digits are an exact float, and so is 10**k for k <= 10: one
  // multiplication or division of the two is the decimal value rounded once
  // to the nearest float, as the general conversion below rounds it.
  constexpr std::size_t kExactDigits = 7;
  constexpr int64_t kExactScale = 10;
  if (digits.size() <= kExactDigits && scale >= -kExactScale && scale <= kExactScale) {
    static constexpr std::array<float, kExactScale + 1> kPow10Float = {
        1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    int32_t mantissa = 0;
    for (const char ch : digits) mantissa = mantissa * 10 + (ch - '0');
    const auto m = static_cast<float>(mantissa);
    const float v = scale >= 0 ? m * kPow10Float[static_cast<std::size_t>(scale)]
                               : m / kPow10Float[static_cast<std::size_t>(-scale)];
    out = negative ? -v : v;
    return true;
  }
  // The value lies in [10**(top-1), 10**top).
  const int64_t top = static_cast<int64_t>(digits.size()) + scale;
  if (top > 39) return false;  // beyond FLT_MAX (3.4E38)
  float v = 0.0f;
  if (top >= -50) {  // below that it rounds to zero (least subnormal 1.4E-45)
    digits.push_back('e');
    digits += std::to_string(scale);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (end != digits.data() + digits.size()) return false;
    if (ec == std::errc::result_out_of_range) {
      if (top > 0) return false;
      v = 0.0f;
    } else if (ec != std::errc() || !std::isfinite(v)) {
      return false;
    }
  }
  out = negative ? -v : v;
  return true;
}

void readA(std::string_view field, char* out, std::size_t outLength) {
  readAWidth(field, field.size(), out, outLength);
}

bool read(std::string_view record, const Format& format, std::initializer_list<Target> targets) {
  using K = Value::Kind;
  std::size_t pos = 0;  // 0-based column
  auto next = targets.begin();
  auto mismatch = [] {
    throw std::invalid_argument("record format: a field item does not match its variable's type");
  };
  for (const Item& item : format.impl().items) {
    switch (item.op) {
      case Op::Literal:
        throw std::invalid_argument("record format: a literal cannot be read");
      case Op::Skip:
        pos += static_cast<std::size_t>(item.w);
        break;
      case Op::Tab:
        pos = static_cast<std::size_t>(item.w - 1);
        break;
      default: {
        if (next == targets.end()) return true;
        if (item.w == 0) throw std::invalid_argument("record format: a field of no fixed width cannot be read");
        const Target& target = *next++;
        const std::size_t w =
            item.w < 0 ? target.textLength() : static_cast<std::size_t>(item.w);
        // Columns past the end of the record read as blanks.
        const std::string_view field =
            pos < record.size() ? record.substr(pos, w) : std::string_view();
        pos += w;
        if (item.op == Op::A) {
          if (target.kind() != K::Text) mismatch();
          readAWidth(field, w, target.text(), target.textLength());
        } else if (item.op == Op::I) {
          if (target.kind() != K::Integer) mismatch();
          if (!readI(field, *target.integer())) return false;
        } else {  // F, and E or G read as F
          if (target.kind() != K::Real) mismatch();
          if (!readF(field, item.d, *target.real())) return false;
        }
        break;
      }
    }
  }
  return true;
}

namespace {

std::string trimLeft(std::string s) {
  const std::size_t first = s.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : s.substr(first);
}

// Drops the zeros after the last significant digit of a fixed-form number,
// and the point when no decimal is left.
std::string dropTrailingZeros(std::string s) {
  if (s.find('.') == std::string::npos) return s;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::string valueText(int32_t value) { return trimLeft(fmt::renderI(value, 11)); }

namespace {

constexpr int kDigits = 7;  // the significant digits a 4-byte real holds

// The digits before the point of a magnitude, at most kDigits.
int wholeDigits(double magnitude) {
  int whole = 0;
  for (double p = 1.0; magnitude >= p && whole < kDigits; p *= 10.0) ++whole;
  return whole;
}

}  // namespace

std::string valueText(float value) {
  const double x = value;
  const double magnitude = std::fabs(x);
  if (x == 0.0) return "0";
  if (!(magnitude >= 0.001 && magnitude < 1.0e7)) {
    const std::string e = trimLeft(fmt::renderE(x, 20, kDigits));
    const std::size_t mark = e.find('E');
    if (mark == std::string::npos) return e;  // no number: the asterisks of the field
    return dropTrailingZeros(e.substr(0, mark)) + e.substr(mark);
  }
  return dropTrailingZeros(trimLeft(fmt::renderF(x, 24, kDigits - wholeDigits(magnitude))));
}

namespace {

// The number that the fixed-form text of x with d decimals stands for.
double fixedValue(double x, int d) {
  const std::string shown = trimLeft(fmt::renderF(x, 24, d));
  double back = 0.0;
  std::from_chars(shown.data(), shown.data() + shown.size(), back);
  return back;
}

}  // namespace

std::string lengthText(float value, int32_t UC) {
  // 5 decimals of an inch hold every 32nd (0.03125); 4 of a millimetre hold
  // every thousandth of an inch converted (0.0254 mm).
  const int decimals = UC == 1 ? 4 : 5;
  // Sums and differences of lengths up to a few thousand millimetres in
  // 4-byte reals leave up to about 0.00015 mm beside the length they stand
  // for; no millimetre length of the layout lies that close to a number of 3
  // decimals without being it (thousandths of an inch converted lie at least
  // 0.0002 mm from one). In inches, 64ths and lengths given to 4 decimals
  // lie as close as 0.0001 in to a number of 3 decimals (2.171875 in is not
  // 2.172 in), while the noise stays below 0.00005 in up to 512 in. From 512
  // in, where one step of a 4-byte real is 2**-14 in (0.000061 in), the
  // noise reaches that step (21 spacings of 33.143 in come out at 696.00305
  // in), and a length given to 4 decimals still lies more than a step from
  // a shorter number. From 1000 in, the 3 decimals shown hide noise of that
  // size.
  constexpr int kShortDecimals = 3;
  constexpr double kMillimetreNoise = 0.00015;
  constexpr double kInchNoise = 0.00005;
  constexpr double kInchStepFrom512 = 1.0 / 16384.0;
  const double x = value;
  const double magnitude = std::fabs(x);
  if (!(magnitude < 1.0e7)) return valueText(value);  // exponent form, or no number
  const bool oneStep = magnitude >= 512.0 && magnitude < 1000.0;
  const double noise = UC == 1 ? kMillimetreNoise : oneStep ? kInchStepFrom512 : kInchNoise;
  const int most = std::min(decimals, kDigits - wholeDigits(magnitude));
  int shown = most;
  for (int d = 0; d < most && d <= kShortDecimals; ++d) {
    if (std::fabs(fixedValue(x, d) - x) < noise) {
      shown = d;
      break;
    }
  }
  // A value that rounds to nothing reads 0, without the sign of its noise.
  return dropTrailingZeros(trimLeft(fmt::renderF(x, 24, shown)));
}

}  // namespace dorvane::fmt
