// The result block: 256 words handed to the export, and the unit of each.
//
// Words hold the run's units (millimetres and kilograms in a metric run),
// except words copied from inch-given input before the metric conversion:
// the girth-flange data, nozzle sizes and nozzle flange columns. The export
// labels every length "inch" and every weight "lb", so in a metric run it
// converts what the run wrote in millimetres or kilograms. To know which is
// which, the block remembers for each word whether it was last written
// before or after the run converted its inch-given input.
#pragma once

#include <array>
#include <cstddef>

#include "host/arrays.hpp"

namespace dorvane {

enum class WordUnit {
  None,              // counts, angles, pressures: never converted
  Length,            // a length in the run's units
  Weight,            // a weight in the run's units
  Inch,              // a length held in inches in every run
  InchUntilConverted,  // inch-given input: inches when written before the metric conversion
};

// The unit of word k (1..256) of the result block.
constexpr WordUnit resultWordUnit(int k) {
  if (k == 1) return WordUnit::None;                        // kettle cone angle, degrees
  if (k >= 2 && k <= 8) return WordUnit::InchUntilConverted;  // girth flange bolt sizes
  if (k == 10 || k == 52 || k == 201) return WordUnit::Weight;  // bundle, full of water, shipping
  if (k == 23 || k == 24 || k == 27 || k == 28) return WordUnit::InchUntilConverted;  // flange diameters
  if (k >= 38 && k <= 51) return WordUnit::InchUntilConverted;  // girth flange table
  if (k == 53) return WordUnit::InchUntilConverted;             // gasket reaction diameter
  if (k >= 56 && k <= 95) return WordUnit::None;               // nozzle counts and orientations
  if (k >= 96 && k <= 115) return WordUnit::Inch;              // nominal nozzle sizes
  if (k >= 116 && k <= 155) return WordUnit::InchUntilConverted;  // nozzle flange diameter, length
  if (k >= 156 && k <= 175) return WordUnit::Inch;             // neck pipe outside diameters
  if (k == 204 || k == 207) return WordUnit::InchUntilConverted;  // cover thicknesses
  if (k >= 213 && k <= 242) return WordUnit::Weight;           // component weights
  if (k == 248) return WordUnit::None;                         // number of baffles
  return WordUnit::Length;
}

class ResultBlock {
 public:
  static constexpr std::size_t capacity = 256;

  // Write access: the word counts as written at this point of the run.
  float& operator()(long k) {
    check(k);
    const auto i = static_cast<std::size_t>(k - 1);
    afterConversion_[i] = converted_;
    return v_[i];
  }
  float operator()(long k) const {
    check(k);
    return v_[static_cast<std::size_t>(k - 1)];
  }

  // The run has converted its inch-given input to millimetres.
  void markMetricConversion() { converted_ = true; }
  // Word k was last written after that conversion.
  bool writtenAfterConversion(long k) const {
    check(k);
    return afterConversion_[static_cast<std::size_t>(k - 1)];
  }

 private:
  static void check(long k) {
    if (k < 1 || static_cast<std::size_t>(k) > capacity) throwIndexError(k, capacity);
  }
  std::array<float, capacity> v_{};
  std::array<bool, capacity> afterConversion_{};
  bool converted_ = false;
};

}  // namespace dorvane
