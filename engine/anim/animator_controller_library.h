#pragma once

#include <memory>
#include <string>

#include "engine/anim/animator_controller.h"
#include "engine/platform/status.h"

namespace hc {

// The current engine's controllers by asset name: assets/animators/<name>.json, read on first
// use and shared by every animator naming it. A file that cannot be read or built is not kept,
// so the failure names it again on the next attempt.
class AnimatorControllers {
 public:
  static Result<std::shared_ptr<const AnimatorController>> Load(const std::string& name);
};

}  // namespace hc
