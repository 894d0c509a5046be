// The selection of the dialog of several solar eclipses: one bit per entry of
// the solar eclipse list, bit i for entry i (0-based), with a running count
// of the set bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace eclipse {

class SelectionBits {
 public:
  // A set of that many bits can no longer be counted in the 16-bit byte
  // index of the set (65520 bytes).
  static constexpr std::size_t kTooManyBits = 524160;

  enum class Mode { kToggle = 0, kSet = 1, kClear = 2 };

  // A set of n bits, all clear, in n / 8 + 1 bytes; none for n of
  // kTooManyBits or more, or when the memory is short.
  static std::optional<SelectionBits> Create(std::size_t n);

  std::size_t Size() const { return size_; }
  // Bit i; false beyond the end.
  bool Test(std::size_t i) const;
  // Toggles, sets or clears bit i and returns its new state; beyond the end
  // nothing changes and the answer is false.
  bool Change(std::size_t i, Mode mode);
  // Number of set bits.
  std::uint32_t Count() const { return count_; }

 private:
  explicit SelectionBits(std::size_t n);

  std::vector<std::uint8_t> bytes_;
  std::size_t size_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace eclipse
