/*
 * Runs one animator state as an exclusive action, using the motor's customAction flag as the lock.
 * TriggerAnimation takes the lock and starts the cross-fade, Update watches the animator for the
 * end, and Stop releases the lock. TriggerAnimation does not check CanPlay itself, so callers must
 * do so first.
 */
#include "kits/character/generic_action.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "kits/character/third_person_motor.h"

namespace hc::character {

void GenericAction::Awake() { motor_ = GetComponent<ThirdPersonMotor>(); }

bool GenericAction::CanPlay() const {
  const ThirdPersonMotor* m = motor_.get();
  return !playing_ && !(m && m->customAction) && !animationClip.empty();
}

void GenericAction::TriggerAnimation() {
  playing_ = true;
  entered_ = false;
  if (ThirdPersonMotor* m = motor_.get()) m->customAction = true;
  onPlayAnimation.Invoke();
  Animator* a = GetComponentInChildren<Animator>();
  if (!a || !a->isActiveAndEnabled()) return;
  a->CrossFadeInFixedTime(animationClip, crossFade);
  if (const AnimatorController* c = a->runtimeController()) {
    for (int i = 0; i < static_cast<int>(c->layers.size()); ++i) {
      // Update has to watch the layer that holds the state; the first match wins.
      if (c->layers[i].FindState(animationClip) >= 0) {
        layer_ = i;
        break;
      }
    }
  }
}

void GenericAction::FlyWaliChawwal(const std::string& /*animName*/) {
  if (CanPlay()) TriggerAnimation();
}

void GenericAction::Update() {
  if (!playing_) {
    if (actionInput.GetButtonDown() && CanPlay()) TriggerAnimation();
    return;
  }
  const Animator* a = GetComponentInChildren<Animator>();
  if (!a || !a->runtimeController()) {
    Stop();
    return;
  }
  const AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(layer_);
  if (state.IsName(animationClip)) {
    entered_ = true;
    if (!state.loop && state.normalizedTime >= 1) Stop();
  } else if (entered_ || !a->IsInTransition(layer_)) {
    Stop();
  }
}

void GenericAction::Stop() {
  // Without this guard, stopping an idle action would clear a flag held by another one.
  if (!playing_) return;
  playing_ = false;
  if (ThirdPersonMotor* m = motor_.get()) m->customAction = false;
  onEndAnimation.Invoke();
}

void GenericAction::OnDisable() { Stop(); }

}  // namespace hc::character
