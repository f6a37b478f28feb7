#pragma once

#include <cstdint>
#include <limits>

// Sums of coins and scores stop at the ends of the int range instead of wrapping round to a
// large negative balance.
constexpr std::int32_t SaturatingAdd(std::int32_t a, std::int32_t b) {
  std::int32_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int32_t>::max() : std::numeric_limits<std::int32_t>::min();
}
