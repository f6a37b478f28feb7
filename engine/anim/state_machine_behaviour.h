#pragma once

#include "engine/anim/animator_state_info.h"

namespace hc {

class Animator;

// Logic attached to an animator state. Each animator holds its own instances, made from the
// type names its controller gives, and calls them in its pass: OnStateEnter when the state
// starts playing, OnStateUpdate on every later pass while it plays (cross-fades included) and
// OnStateExit once it has stopped.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;

  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                            int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                             int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                           int /*layerIndex*/) {}
};

}  // namespace hc
