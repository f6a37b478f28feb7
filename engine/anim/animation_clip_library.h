#pragma once

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/platform/status.h"

namespace hc {

// The current engine's clips by asset name: assets/clips/<name>.json, read on first use and
// shared by every controller naming it. A file that cannot be read or built is not kept, so the
// failure names it again on the next attempt.
class AnimationClips {
 public:
  static Result<AnimationClipPtr> Load(const std::string& name);
};

}  // namespace hc
