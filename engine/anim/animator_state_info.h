#pragma once

#include <string>
#include <string_view>

namespace hc {

// What an animator reports about a playing state.
struct AnimatorStateInfo {
  std::string name;
  std::string layerName;
  int shortNameHash = 0;
  int fullPathHash = 0;  // of "Layer.State"
  // 0 at the state's start, 1 when it has played through once; keeps growing after that (on a
  // looping state the integer part counts the loops).
  float normalizedTime = 0;
  float length = 0;  // seconds at speed 1
  float speed = 1;
  bool loop = false;

  // True for the state's own name or for "Layer.State".
  bool IsName(std::string_view stateName) const;
};

// Progress of a cross-fade between two states.
struct AnimatorTransitionInfo {
  float normalizedTime = 0;  // 0 at its start, 1 when the destination has taken over
  float duration = 0;        // seconds
};

}  // namespace hc
