/*
 * Picks a point to look at during the animator's IK pass and eases the look-at weight towards it.
 * A lock-on target comes first, then the main camera's view, then straight ahead.
 */
#include "kits/character/head_track.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "kits/character/lock_on.h"

namespace hc::character {

void HeadTrack::OnAnimatorIK(int layerIndex) {
  // weight_ would otherwise advance once more for each further IK layer.
  if (layerIndex != 0) return;
  Animator* a = GetComponent<Animator>();
  if (!a) return;
  const Transform& self = *transform();
  Vec3 point = self.position() + self.forward() * lookDistance;
  const LockOn* lock = GetComponent<LockOn>();
  if (lock && lock->isLockingOn()) {
    point = lock->currentTarget()->position();
  } else if (const Camera* camera = Camera::main()) {
    point = camera->transform()->position() + camera->transform()->forward() * lookDistance;
  }
  const Vec3 to = point - self.position();
  // Heights are dropped, so a target far above or below is judged by its heading alone.
  const float wanted =
      Angle(Vec3(self.forward().x, 0, self.forward().z), Vec3(to.x, 0, to.z)) <= maxAngle
          ? lookWeight
          : 0.0f;
  // At a smooth of 8, going from 0 to 1 takes an eighth of a second.
  weight_ = mathf::MoveTowards(weight_, wanted, smooth * Time::deltaTime());
  a->SetLookAtWeight(weight_);
  a->SetLookAtPosition(point);
}

void HeadTrack::OnDisable() {
  weight_ = 0;
  if (Animator* a = GetComponent<Animator>()) a->SetLookAtWeight(0);
}

}  // namespace hc::character
