/*
 * Draws integers and floats from one shared engine whose fixed default seed repeats the same
 * sequence each run until InitState.
 */
#include "engine/core/random.h"

namespace hc {

std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine(0x4865726f43697479ULL);
  return engine;
}

void Random::InitState(std::uint64_t seed) { Engine().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns its minimum without advancing the engine.
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both bounds: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine());
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Draw on [0, 1] inclusive so that both ends can come up.
  double u = static_cast<double>(Engine()() >> 11) / static_cast<double>((1ULL << 53) - 1);
  return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * u);
}

float Random::value() { return Range(0.0f, 1.0f); }

}  // namespace hc
