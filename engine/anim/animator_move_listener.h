#pragma once

namespace hc {

// A component that takes an animator's root motion itself (a character controller that moves
// its capsule, say). Derive a component from it as well as from Component: while one is
// enabled on the animator's object and the animator applies root motion, the animator calls
// OnAnimatorMove after each pass instead of moving the transform; the motion is in the
// animator's deltaPosition and deltaRotation.
class AnimatorMoveListener {
 public:
  virtual ~AnimatorMoveListener() = default;
  virtual void OnAnimatorMove() = 0;
};

}  // namespace hc
