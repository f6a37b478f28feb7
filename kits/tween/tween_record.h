#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "kits/tween/ease.h"

namespace hc::tween {

// Everything the runner knows of one tween. Operations fill in `begin` and `apply`; the
// handle's setters fill in the rest.
struct TweenRecord {
  std::uint64_t id = 0;
  // The tween ends silently when this is destroyed; a tween made with no target is tied to nothing.
  Ref<Object> target;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  bool ignoreTimeScale = false;
  // Passes from start to end; 0 or less runs until cancelled. A ping-pong pass goes there and back.
  int loops = 1;
  bool pingPong = false;

  // Reads the start values once the delay is over (for tweens that start from where things are).
  std::function<void()> begin;
  // Writes the eased progress: exactly 0 at the start and exactly 1 at the end.
  std::function<void(float)> apply;
  std::function<void(float)> onUpdate;
  std::function<void()> onComplete;

  // Run-time.
  std::int64_t bornFrame = 0;
  double clock = 0;  // seconds counted since the first step, delay included
  bool begun = false;
  bool over = false;  // completed, cancelled or dropped with its target

  bool TargetAlive() const { return !target.everSet() || static_cast<bool>(target); }
};

}  // namespace hc::tween
