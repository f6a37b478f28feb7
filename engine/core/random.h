#pragma once

#include <cstdint>
#include <random>

namespace hc {

// The engine's one seedable random generator. Integer ranges exclude the maximum; float ranges
// include both ends.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();  // in [0, 1]

 private:
  static std::mt19937_64& Engine();
};

}  // namespace hc
