#pragma once

#include "kits/vehicle/road_network.h"

namespace hc::vehicle {

// What a signal shows to one phase's lanes.
enum class LightState { Red = 0, Amber = 1, Green = 2 };

// Between one phase's amber and the next phase's green every approach sees red for this long,
// so that a car that entered on amber clears the junction.
inline constexpr float kAllRedSeconds = 1.0f;

// One full turn of the signal through all its phases.
float CycleLength(const Signal& signal);
// The light phase `phase` of the signal shows `time` seconds after the signals started.
LightState PhaseState(const Signal& signal, int phase, float time);

}  // namespace hc::vehicle
