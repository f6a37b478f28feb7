/*
 * Computes lights from elapsed time and the signal's durations alone, storing nothing between
 * calls.
 */
#include "kits/vehicle/signal_timing.h"

#include <cmath>

namespace hc::vehicle {

float CycleLength(const Signal& signal) {
  return static_cast<float>(signal.phases) * (signal.green + signal.amber + kAllRedSeconds);
}

LightState PhaseState(const Signal& signal, int phase, float time) {
  float slot = signal.green + signal.amber + kAllRedSeconds;
  float inCycle = std::fmod(std::max(time, 0.0f), CycleLength(signal));
  // With 12 green and 3 amber a slot is 16: time 50 wraps to 18, 2 into phase 1, green.
  float sincePhaseStart = inCycle - static_cast<float>(phase) * slot;
  if (sincePhaseStart < 0 || sincePhaseStart >= slot) return LightState::Red;
  if (sincePhaseStart < signal.green) return LightState::Green;
  if (sincePhaseStart < signal.green + signal.amber) return LightState::Amber;
  return LightState::Red;
}

}  // namespace hc::vehicle
