/*
 * Binds a controller's bone paths to transforms and writes poses onto them. Resolve records each
 * bone's bind pose and the conversions for the hips and the head's facing; Apply then combines
 * pose rotations and the hips offset with those records, so Resolve has to come first.
 */
#include "engine/anim/skeleton.h"

#include "engine/core/transform.h"

namespace hc {

namespace {
// The linear part (rotation and scale) of `t`'s placement relative to `root`.
glm::mat3 RelativeLinear(const Transform* t, const Transform* root) {
  // Each parent multiplies from the left while walking up; the root's own rotation and scale are
  // left out.
  glm::mat3 m(1.0f);
  for (; t && t != root; t = t->parent()) {
    Vec3 s = t->localScale();
    glm::mat3 scale(s.x, 0, 0, 0, s.y, 0, 0, 0, s.z);
    m = glm::mat3_cast(t->localRotation()) * scale * m;
  }
  return m;
}
}  // namespace

void Skeleton::Resolve(const AnimatorController& controller, Transform& root,
                       std::vector<std::string>& missing) {
  std::array<Bone, kHumanBoneCount> found{};
  for (const auto& [b, path] : controller.bones) {
    Transform* t = root.Find(path);
    if (!t) {
      missing.push_back(path);
      continue;
    }
    Bone& bone = found[Index(b)];
    bone.transform = t;
    const Bone& before = bones_[Index(b)];
    // A bone that still maps to the same transform keeps its recorded bind pose, since its live
    // rotation may already be animated.
    if (before.transform.get() == t) {
      bone.bindPosition = before.bindPosition;
      bone.bindRotation = before.bindRotation;
    } else {
      bone.bindPosition = t->localPosition();
      bone.bindRotation = t->localRotation();
    }
  }
  bones_ = found;
  rootToHipsParent_ = glm::mat3(1.0f);
  // Turns an offset in the root's axes into the hips parent's space: under a parent scaled by 2,
  // an offset of 1 becomes 0.5.
  if (Transform* hips = bone(HumanBodyBones::Hips); hips && hips->parent())
    rootToHipsParent_ = glm::inverse(RelativeLinear(hips->parent(), &root));
  headFace_ = vec3::forward;
  if (Transform* head = bone(HumanBodyBones::Head)) {
    // The head's rotation relative to the root, at bind.
    Quat relative = QuatIdentity();
    // Mapped bones contribute their bind rotation, as they may be posed now; transforms in between
    // contribute their current one.
    for (const Transform* t = head; t && t != &root; t = t->parent()) {
      bool isBone = false;
      for (const Bone& b : bones_)
        if (b.transform.get() == t) {
          relative = b.bindRotation * relative;
          isBone = true;
        }
      if (!isBone) relative = t->localRotation() * relative;
    }
    // The inverse expresses the root's forward in the head's own axes.
    headFace_ = Inverse(relative) * vec3::forward;
  }
  resolved_ = true;
}

void Skeleton::Apply(const BonePose& pose) {
  for (int b = 0; b < kHumanBoneCount; ++b) {
    Transform* t = bones_[b].transform.get();
    if (!t) {
      // A transform that was set but is now gone marks the skeleton unresolved; a bone that was
      // never mapped is just skipped.
      if (bones_[b].transform.everSet()) resolved_ = false;
      continue;
    }
    // Starting from the bind rotation each time keeps poses from accumulating over frames.
    t->setLocalRotation(bones_[b].bindRotation * pose.rotations[b]);
  }
  const Bone& hips = bones_[Index(HumanBodyBones::Hips)];
  if (Transform* t = hips.transform.get())
    t->setLocalPosition(hips.bindPosition + rootToHipsParent_ * pose.hipsOffset);
}

}  // namespace hc
