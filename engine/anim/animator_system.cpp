#include "engine/anim/animator_system.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace hc {

AnimatorSystem& AnimatorSystem::Get() { return CurrentService<AnimatorSystem>(); }

void AnimatorSystem::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end())
    animators_.push_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) { std::erase(animators_, animator); }

void AnimatorSystem::AfterLateUpdate(float deltaTime) {
  // Animators enabled or disabled by callbacks during the pass take effect from the next one.
  std::vector<Ref<Animator>> pass(animators_.begin(), animators_.end());
  for (const Ref<Animator>& a : pass)
    if (a && a->isActiveAndEnabled()) a->RunPass(deltaTime);
}

}  // namespace hc
