#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace hc {


// The bone objects an animator poses, found by the controller's bone map under the animator's
// object, with each bone's bind pose: its local placement when it was first found. A bone keeps
// its bind pose while the animator lives, also when the controller changes.
class Skeleton {
 public:
  // Finds the bones `controller` maps under `root`; missing paths are listed in `missing`.
  void Resolve(const AnimatorController& controller, Transform& root,
               std::vector<std::string>& missing);
  // Whether Resolve ran since the last Clear and, as far as the last Apply saw, every bone it
  // found is still alive.
  bool resolved() const { return resolved_; }
  void Clear() { resolved_ = false; }

  Transform* bone(HumanBodyBones b) const { return bones_[Index(b)].transform.get(); }
  Quat bindRotation(HumanBodyBones b) const { return bones_[Index(b)].bindRotation; }
  // The direction the face looks in, in the head's own space (the root's forward at bind).
  Vec3 headFaceDirection() const { return headFace_; }

  // Poses every bone: local rotation = bind * pose rotation; the hips at their bind position
  // plus the offset (given in the root's space). A bone found gone asks for a new Resolve.
  void Apply(const BonePose& pose);

 private:
  struct Bone {
    Ref<Transform> transform;
    Vec3 bindPosition{0, 0, 0};
    Quat bindRotation{1, 0, 0, 0};
  };
  static int Index(HumanBodyBones b) { return static_cast<int>(b); }

  std::array<Bone, kHumanBoneCount> bones_{};
  // Takes an offset in the root's space into the hips' parent's space.
  glm::mat3 rootToHipsParent_{1.0f};
  Vec3 headFace_{0, 0, 1};
  bool resolved_ = false;
};

}  // namespace hc
