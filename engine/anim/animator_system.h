#pragma once

#include <vector>

#include "engine/core/engine_system.h"

namespace hc {

class Animator;

// The animator pass of frame step 4, after every LateUpdate: each enabled animator, in the
// order they were enabled, advances by the frame's game time (see Animator::RunPass).
class AnimatorSystem : public EngineSystem {
 public:
  // The pass of the current engine: one of its services, made on first use.
  static AnimatorSystem& Get();

  void Add(Animator* animator);
  void Remove(Animator* animator);

  void AfterLateUpdate(float deltaTime) override;

 private:
  std::vector<Animator*> animators_;
};

}  // namespace hc
