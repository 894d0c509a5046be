/*
 * Packs the flags eight to a byte, lowest bit first, so entry 11 is bit 3 of byte 1. Change
 * adjusts the count together with the bit, so Count needs no scan.
 */
#include "core/eclipse/selection_bits.h"

#include <new>

namespace eclipse {

SelectionBits::SelectionBits(std::size_t n) : bytes_(n / 8 + 1, 0), size_(n) {}

std::optional<SelectionBits> SelectionBits::Create(std::size_t n) {
  if (n >= kTooManyBits) return std::nullopt;
  try {
    return SelectionBits(n);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
}

bool SelectionBits::Test(std::size_t i) const {
  if (i >= size_) return false;
  return (bytes_[i / 8] >> (i % 8) & 1U) != 0;
}

bool SelectionBits::Change(std::size_t i, Mode mode) {
  if (i >= size_) return false;
  const bool was = Test(i);
  const bool now = mode == Mode::kToggle ? !was : mode == Mode::kSet;
  const auto mask = static_cast<std::uint8_t>(1U << (i % 8));
  if (now) {
    bytes_[i / 8] = static_cast<std::uint8_t>(bytes_[i / 8] | mask);
  } else {
    bytes_[i / 8] = static_cast<std::uint8_t>(bytes_[i / 8] & ~mask);
  }
  // Only a real change moves the count; setting a set bit again leaves it alone.
  if (now && !was) ++count_;
  if (was && !now) --count_;
  return now;
}

}  // namespace eclipse
