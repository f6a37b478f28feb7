/*
 * Chooses a target by tag, distance and view angle, and hands it to the camera. LockNearest and
 * Unlock each change the target, steer the camera and then raise their event, so listeners find
 * both already updated. Update toggles the lock on the button and otherwise checks that the held
 * target still qualifies.
 */
#include "kits/character/lock_on.h"

#include "engine/core/find_objects.h"
#include "engine/core/game_object.h"
#include "kits/character/health_controller.h"
#include "kits/character/third_person_camera.h"

namespace hc::character {

namespace {

// A locked target is kept a little beyond the range it was locked at.
constexpr float kKeepRange = 1.5f;

}  // namespace

void LockOn::Start() {
  if (!tpCamera) tpCamera = FindObjectOfType<ThirdPersonCamera>();
}

bool LockOn::Lockable(const Transform& candidate, float reach) const {
  const GameObject* go = candidate.gameObject();
  if (!go->activeInHierarchy() || go->destroyed() || candidate.IsChildOf(*transform()))
    return false;
  // Only a dead HealthController rules a candidate out; a tagged object without one can be locked.
  if (const HealthController* health = go->GetComponentInParent<HealthController>();
      health && health->isDead())
    return false;
  return Distance(candidate.position(), transform()->position()) <= reach;
}

bool LockOn::LockNearest() {
  // The angle is judged from the camera's heading, but distance and direction are measured from
  // the character. Without a camera the character's own heading serves.
  const Transform* view = tpCamera ? tpCamera->transform() : transform();
  const Vec3 look = view->forward();
  const Vec3 from = transform()->position();
  Transform* best = nullptr;
  float bestDistance = 0;
  for (const std::string& tag : tagsToFind) {
    for (GameObject* go : GameObject::FindGameObjectsWithTag(tag)) {
      Transform* candidate = go->transform();
      if (!Lockable(*candidate, range)) continue;
      const Vec3 to = candidate->position() - from;
      if (Angle(Vec3(look.x, 0, look.z), Vec3(to.x, 0, to.z)) > maxAngle) continue;
      const float d = Magnitude(to);
      // The strict comparison keeps the first candidate found when two are equally near.
      if (!best || d < bestDistance) {
        best = candidate;
        bestDistance = d;
      }
    }
  }
  if (!best) return false;
  target_ = best;
  Steer(best);
  onLockOn.Invoke();
  return true;
}

void LockOn::Unlock() {
  // Tests everSet rather than the target itself, so a destroyed target still gets its camera
  // release and onUnlock.
  if (!target_.everSet()) return;
  target_.reset();
  Steer(nullptr);
  onUnlock.Invoke();
}

void LockOn::Steer(Transform* target) {
  if (ThirdPersonCamera* camera = tpCamera.get()) camera->lockTarget = target;
}

void LockOn::Update() {
  if (lockInput.GetButtonDown()) {
    if (isLockingOn())
      Unlock();
    else
      LockNearest();
    return;
  }
  // A target locked within 15 is kept out to 22.5, so one hovering at the edge does not flicker.
  // The view angle is not checked again.
  if (target_.everSet() && (!target_ || !Lockable(*target_, range * kKeepRange))) Unlock();
}

void LockOn::OnDisable() { Unlock(); }

}  // namespace hc::character
