/*
 * Registers Animator under text names: its settings as fields, its current state on layer 0
 * through getters, and its triggers as operations.
 */
#include "engine/anim/anim_types.h"

#include "engine/anim/animator.h"
#include "engine/core/type_registry.h"

namespace hc {

// The casts to TextOp pick the SetTrigger and ResetTrigger that take a std::string.
void RegisterAnimTypes() {
  using TextOp = void (Animator::*)(const std::string&);
  TypeBuilder<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Property("currentState",
                [](const Animator& a) { return a.GetCurrentAnimatorStateInfo(0).name; })
      .Property("normalizedTime",
                [](const Animator& a) { return a.GetCurrentAnimatorStateInfo(0).normalizedTime; })
      .Op("SetTrigger", static_cast<TextOp>(&Animator::SetTrigger))
      .Op("ResetTrigger", static_cast<TextOp>(&Animator::ResetTrigger))
      .Register();
}

}  // namespace hc
