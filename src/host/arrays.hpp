// Fixed-capacity arrays indexed from 1, as the calculation's tables are
// numbered in the standards and drawings. Two-dimensional tables are stored
// column by column. Every access is bounds-checked: an index outside the
// table is a fault of the calculation, reported as IndexError, never a read
// or write outside the storage.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace dorvane {

class IndexError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

[[noreturn]] inline void throwIndexError(long index, std::size_t capacity) {
  throw IndexError("table index " + std::to_string(index) + " outside 1.." + std::to_string(capacity));
}

template <typename T, std::size_t N>
class Array1 {
 public:
  static constexpr std::size_t capacity = N;

  T& operator()(long i) {
    if (i < 1 || static_cast<std::size_t>(i) > N) throwIndexError(i, N);
    return v_[static_cast<std::size_t>(i - 1)];
  }
  const T& operator()(long i) const {
    if (i < 1 || static_cast<std::size_t>(i) > N) throwIndexError(i, N);
    return v_[static_cast<std::size_t>(i - 1)];
  }
  void fill(const T& value) { v_.fill(value); }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }
  static constexpr std::size_t size() { return N; }
  auto begin() { return v_.begin(); }
  auto end() { return v_.end(); }
  auto begin() const { return v_.begin(); }
  auto end() const { return v_.end(); }

 private:
  std::array<T, N> v_{};
};

// R rows by C columns, element (i, j) at storage position (i-1) + R*(j-1).
template <typename T, std::size_t R, std::size_t C>
class Table2 {
 public:
  static constexpr std::size_t rows = R;
  static constexpr std::size_t columns = C;

  T& operator()(long i, long j) { return v_[index(i, j)]; }
  const T& operator()(long i, long j) const { return v_[index(i, j)]; }
  void fill(const T& value) { v_.fill(value); }
  T* data() { return v_.data(); }
  const T* data() const { return v_.data(); }

 private:
  static std::size_t index(long i, long j) {
    if (i < 1 || static_cast<std::size_t>(i) > R) throwIndexError(i, R);
    if (j < 1 || static_cast<std::size_t>(j) > C) throwIndexError(j, C);
    return static_cast<std::size_t>(i - 1) + R * static_cast<std::size_t>(j - 1);
  }
  std::array<T, R * C> v_{};
};

}  // namespace dorvane
