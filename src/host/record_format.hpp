// Record formats: Fortran-like edit descriptors for report lines, message
// texts and the fixed-layout fields of deck cards and database records.
//
// Notation (parsed once; keep a Format in a function-local static):
//   'text'    literal; a doubled '' inside stands for one quote. The inch
//             mark " may appear freely inside a literal.
//   nX        move n columns right (skipped columns keep their content)
//   Tn        move to column n (1-based)
//   Aw  A     text field of w columns / as wide as the value
//   Iw        integer, right-justified
//   Fw.d      fixed point
//   F0.d      fixed point in a field as wide as the value needs (no leading
//             blank); for a line whose Fw.d field grows when its value is too
//             wide for it (see needsWiderF)
//   Gw.d      general number (fixed form with d significant digits and 4
//             trailing blanks, or Ew.d)
//   Ew.d      exponent form
//   n(...)    a group repeated n times
//   nAw, nIw, nFw.d ...   a field item repeated n times
//   n'c'      a literal repeated n times (79'-' is a rule of 79 hyphens)
// Items are separated by commas; the whole list may be enclosed in
// parentheses. Example: "(1X,79'-'/)" is not valid (no slash item);
// "(1X,'WARNING: ',A8,I6,F8.2)" is. Letters may be lower case; blanks
// outside literals are ignored. Counts, widths and columns are 1..9999 (an
// F width also 0; decimals 0..9999 for F, 1..9999 for E and G); an empty
// format, group or literal ('') is malformed.
//
// Output: the record is blanked, items run left to right; a field item with
// no value left ends the processing (literals before it are written).
// Numbers that do not fit become w asterisks; texts longer than w are cut.
// Reals are rendered from their exact binary value; a value exactly halfway
// rounds away from zero; a negative value that rounds to zero is written
// without a minus sign. Further rules of the renderers:
//   - NaN and infinities give w asterisks in F, E and G fields (one in F0.d).
//   - F0.d writes a value below 1 without the "0" before the point, except
//     with d = 0, where it is the only digit (0.5 in F0.2 is ".50").
//   - F and E drop the "0" before the point when the field has no room for
//     it; with F w.0 the "0" is the only digit and is required (0.3 in F2.0
//     is "0.", in F1.0 "*").
//   - E writes "E", the exponent's sign and two digits; an exponent of three
//     digits takes the column of the "E" (1.0E100 in E10.4 is "0.1000+101").
//   - G writes zero in the fixed form with one digit before the point (G10.4
//     of 0 is " 0.000    ").
//   - A value of the wrong kind for its field (a text in an I field, an
//     integer in an F field, a number in an A field) is a programming error
//     and shows as w asterisks (one for a bare A or an F0.d).
//   - Columns past the end of the record (512 for `write`) are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "host/fixed_text.hpp"

namespace dorvane::fmt {

// One value of the value list. Texts keep their declared width: pass a
// Text<N> (all N characters) or a string_view of exactly the cell's width.
class Value {
 public:
  enum class Kind { Integer, Real, Text };

  Value(int32_t v) : kind_(Kind::Integer), i_(v) {}    // NOLINT
  Value(int16_t v) : kind_(Kind::Integer), i_(v) {}    // NOLINT
  Value(float v) : kind_(Kind::Real), r_(v) {}         // NOLINT: exact widening
  Value(double v) : kind_(Kind::Real), r_(v) {}        // NOLINT
  Value(std::string_view v) : kind_(Kind::Text), t_(v) {}  // NOLINT
  Value(const std::string& v) : kind_(Kind::Text), t_(v) {}  // NOLINT
  Value(const char* v) : kind_(Kind::Text), t_(v) {}       // NOLINT
  template <std::size_t N>
  Value(const Text<N>& v) : kind_(Kind::Text), t_(v.view()) {}  // NOLINT

  Kind kind() const { return kind_; }
  int32_t integer() const { return i_; }
  double real() const { return r_; }
  std::string_view text() const { return t_; }

 private:
  Kind kind_;
  int32_t i_ = 0;
  double r_ = 0.0;
  std::string_view t_;
};

class Format {
 public:
  // Throws std::invalid_argument on a malformed notation (a programming
  // error in a fixed format, caught by the tests that run every line).
  explicit Format(std::string_view notation);
  ~Format();
  Format(const Format&) = delete;
  Format& operator=(const Format&) = delete;
  Format(Format&&) noexcept;
  Format& operator=(Format&&) noexcept;

  struct Impl;
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

// A real truncated toward zero for an I field. A value that has no 32-bit
// integer (NaN, infinite, beyond the range) gives the largest integer, which
// the field shows as asterisks, instead of an undefined conversion.
inline int32_t wholeForIField(float v) {
  if (!(v > -2147483648.0f && v < 2147483648.0f)) return 2147483647;
  return static_cast<int32_t>(v);
}

// Applies the format to the values, writing into the record (blanked first).
// Returns the record's length up to the last column written: every column
// from there on is blank.
std::size_t write(Text<512>& record, const Format& format, std::initializer_list<Value> values);

// The same into a text of any width (used by tests and for short cells):
// nothing is clipped at column 512; returns the rendered record without
// trailing blanks.
std::string render(const Format& format, std::initializer_list<Value> values);

// Single-field renderers (the building blocks, exposed for tests and for
// routines that build a cell from one number).
std::string renderI(int32_t value, int w);
std::string renderF(double value, int w, int d);  // w = 0: F0.d
std::string renderE(double value, int w, int d);
std::string renderG(double value, int w, int d);

// Whether a finite value needs more than the w columns of Fw.d, which would
// show it as asterisks: a line then takes F0.d in that field, which grows by
// the extra digits and keeps the decimals. False for NaN and infinities,
// which no width shows.
bool needsWiderF(double value, int w, int d);

// The format of a line whose Fw.d field grows: `wide`, the same line with
// F0.d in that field, when the value needs more than the field's w columns;
// otherwise `line`, so that a value that fits keeps the line's layout. The
// field is the first F0.d of `wide`; a `line` without an Fw.d of the same
// decimals in its place is a programming error: it throws
// std::invalid_argument.
const Format& fittingFormat(double value, const Format& line, const Format& wide);

// The text of one Fw.d field that grows, for a bare A field of a line with
// more than one such field: the value in Fw.d, or in F0.d where it needs
// more than the w columns, so that a value that fits keeps its columns.
std::string fittingF(double value, int w, int d);

// A number as a message text shows it: an integer as it is; a real with at
// most 7 significant digits and no trailing zeros, in fixed form from 0.001
// up to 10 million and in exponent form beyond. For values as the deck gives
// them, whose digits are the user's.
std::string valueText(int32_t value);
std::string valueText(float value);

// A length (in the run's units: millimetres when UC is 1, else inches) as a
// message text shows it: to 5 decimals of an inch (a 32nd is 0.03125) or 4
// of a millimetre, at most the 7 significant digits of a 4-byte real,
// trailing zeros dropped; but where a number of at most 3 decimals lies
// within 0.00015 mm of the value, or within 0.00005 in (one step of the
// 4-byte real from 512 in up, 0.000061 in), that number, the rest being the
// noise of 4-byte sums, differences and products. So -88.89999 mm reads
// -88.9, 311.1501 mm 311.15, 0.0900002 in 0.09 and 696.00305 in 696.003,
// while 610.2096 mm, 0.40625 in and 2.171875 in (2.17188) keep their
// digits. Exponent form from 10 million up.
std::string lengthText(float value, int32_t UC);

// Reading fixed-layout fields. `field` is exactly the field's columns (a
// record shorter than its format reads as if padded with blanks: pass the
// available characters). Blanks are ignored; a field of blanks reads as 0.
// Returns false (and leaves `out` unchanged) when the field holds anything
// other than a number.
// An optional sign and digits; a sign without digits, or a value outside the
// int32 range, is not a number.
bool readI(std::string_view field, int32_t& out);
// An optional sign, digits with an optional point, an optional exponent:
// "E" or "D" (either case) with an optional sign, or a sign alone ("1.5+3",
// the form E output takes for a three-digit exponent). Without a decimal
// point the digits are an integer divided by 10**d (the exponent still
// applies). The decimal value is rounded once, to the nearest float; a
// magnitude beyond the float range is not a number, one below the least
// float reads as 0.
bool readF(std::string_view field, int d, float& out);
// Aw into a variable of length L (= out.size()): when w >= L the variable
// takes the rightmost L characters of the field, otherwise the w characters
// followed by blanks.
void readA(std::string_view field, char* out, std::size_t outLength);
template <std::size_t N>
void readA(std::string_view field, Text<N>& out) {
  readA(field, out.data(), N);
}

// A variable that a formatted read fills.
class Target {
 public:
  Target(int32_t& v) : kind_(Value::Kind::Integer), i_(&v) {}  // NOLINT
  Target(float& v) : kind_(Value::Kind::Real), r_(&v) {}        // NOLINT
  template <std::size_t N>
  Target(Text<N>& v) : kind_(Value::Kind::Text), t_(v.data()), tlen_(N) {}  // NOLINT
  Target(char* chars, std::size_t length)
      : kind_(Value::Kind::Text), t_(chars), tlen_(length) {}

  Value::Kind kind() const { return kind_; }
  int32_t* integer() const { return i_; }
  float* real() const { return r_; }
  char* text() const { return t_; }
  std::size_t textLength() const { return tlen_; }

 private:
  Value::Kind kind_;
  int32_t* i_ = nullptr;
  float* r_ = nullptr;
  char* t_ = nullptr;
  std::size_t tlen_ = 0;
};

// Reads the record with a format of Iw, Fw.d, Aw and nX items (groups and
// repeat counts allowed), filling the targets in order. Returns false at the
// first field that holds no number; the targets read before it keep their
// new values, that one and the later ones are unchanged.
// Also accepted: Tn; a bare A (as wide as its variable); Ew.d and Gw.d, read
// as Fw.d. Reading ends at the first field item with no target left. A
// literal in the format, a field item whose variable is of another kind
// (I into a float, F into a text), or an F0.d field, which has no columns
// of its own, is a programming error: it throws std::invalid_argument.
bool read(std::string_view record, const Format& format, std::initializer_list<Target> targets);

}  // namespace dorvane::fmt
