/*
 * Holds the character against a tagged wall by probing for it with a ray on every physics step.
 * EnterClimb takes the motor's customAction flag and switches gravity off; ExitClimb undoes both,
 * and every way of letting go runs through it. Update only reads the buttons, while FixedUpdate
 * probes, re-seats the character and sets its velocity. The last wall normal is shared state: it
 * aims the next probe and places the ledge search.
 */
#include "kits/character/free_climb.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "kits/character/generic_action.h"
#include "kits/character/ray_probe.h"
#include "kits/character/third_person_motor.h"

namespace hc::character {

namespace {

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace

void FreeClimb::Awake() { motor_ = GetComponent<ThirdPersonMotor>(); }

bool FreeClimb::FindSurface(Vec3& point, Vec3& normal) const {
  const Transform& self = *transform();
  const Vec3 from = self.position() + vec3::up * chestHeight;
  // While climbing, the probe follows the stored normal instead of the transform, so it keeps
  // aiming at the wall being held.
  const Vec3 ahead = climbing_ ? -normal_ : Normalized(Flat(self.forward()));
  RaycastHit hit;
  if (!RaycastPastSelf(from, ahead, climbReach, climbLayers, self, hit)) return false;
  if (!hit.collider || !hit.collider->CompareTag(climbTag)) return false;
  // Only the horizontal part of the normal counts. A level floor or ceiling has none and is
  // refused.
  const Vec3 flat = Normalized(Flat(hit.normal));
  if (flat == vec3::zero) return false;
  point = hit.point;
  normal = flat;
  return true;
}

bool FreeClimb::EnterClimb() {
  if (climbing_ || !isActiveAndEnabled()) return climbing_;
  ThirdPersonMotor* motor = motor_.get();
  if (!motor || motor->isDead()) return false;
  Vec3 point, normal;
  if (!FindSurface(point, normal)) return false;
  // Climbing takes over from an action that is playing (a rope flight ends on the wall);
  // any other custom action keeps the character off the wall.
  for (GenericAction* action : gameObject()->GetComponents<GenericAction>()) action->Stop();
  // The character's own GenericActions were stopped above, so a flag still set belongs to
  // something else.
  if (motor->customAction) return false;
  climbing_ = true;
  motor->customAction = true;
  motor->isSprinting = false;
  motor->isJumping = false;
  if (Rigidbody* body = motor->rigidbody()) {
    // Remembered so that ExitClimb gives back the body's own setting, which may have been no
    // gravity.
    gravityBefore_ = body->useGravity;
    body->useGravity = false;
    body->setVelocity(vec3::zero);
  }
  HoldOn(point, normal);
  if (Animator* a = motor->animator()) {
    a->SetBool("IsClimbing", true);
    if (!climbAnimation.empty()) a->CrossFadeInFixedTime(climbAnimation, 0.2f);
  }
  onEnterClimb.Invoke();
  return true;
}

// Does nothing unless climbing, so it cannot clear a customAction flag that another action holds.
void FreeClimb::ExitClimb() {
  if (!climbing_) return;
  climbing_ = false;
  if (ThirdPersonMotor* motor = motor_.get()) {
    motor->customAction = false;
    if (Rigidbody* body = motor->rigidbody()) body->useGravity = gravityBefore_;
    if (Animator* a = motor->animator()) a->SetBool("IsClimbing", false);
  }
  onExitClimb.Invoke();
}

void FreeClimb::HoldOn(const Vec3& point, const Vec3& normal) {
  normal_ = normal;
  Transform* t = transform();
  const Vec3 at = point + normal * wallOffset;
  // Only x and z are corrected; height stays with the climbing velocity. A wall at x = 2 with
  // normal (-1, 0, 0) and offset 0.35 puts the character at x = 1.65.
  t->SetPositionAndRotation({at.x, t->position().y, at.z}, LookRotation(-normal));
}

void FreeClimb::Update() {
  if (!climbing_) {
    if (enterInput.GetButtonDown()) EnterClimb();
    return;
  }
  if (exitInput.GetButtonDown()) ExitClimb();
}

void FreeClimb::FixedUpdate() {
  if (!climbing_) return;
  ThirdPersonMotor* motor = motor_.get();
  Rigidbody* body = motor ? motor->rigidbody() : nullptr;
  if (!body || motor->isDead()) {
    ExitClimb();
    return;
  }
  Vec3 point, normal;
  if (!FindSurface(point, normal)) {
    const bool up = motor->input.z > 0;
    ExitClimb();
    // ExitClimb leaves normal_ as it was, and the ledge search still needs it to know where the
    // wall stood.
    if (up) ClimbOntoLedge();
    return;
  }
  if (motor->input.z < 0 && motor->groundDistance <= motor->groundMinDistance) {
    ExitClimb();
    return;
  }
  HoldOn(point, normal);
  // The normal turned a quarter about the vertical: (0, 0, -1) gives (1, 0, 0), so positive
  // input.x moves towards +x on that wall.
  const Vec3 across = Vec3(-normal.z, 0, normal.x);
  // Input (1, 1) would have length 1.41; the clamp keeps diagonal climbing no faster than
  // climbSpeed.
  const Vec3 move = ClampMagnitude(across * motor->input.x + vec3::up * motor->input.z, 1.0f);
  body->setVelocity(move * climbSpeed);
}

void FreeClimb::ClimbOntoLedge() {
  // The top of the surface, just beyond its edge.
  const Transform& self = *transform();
  // With the default values the ray starts 2.2 above the origin and 0.75 towards the wall, then
  // runs 2.2 down. It therefore ends at the character's own height and finds no ledge below that.
  const Vec3 above = self.position() + vec3::up * (chestHeight + ledgeHeight) -
                     normal_ * (wallOffset + ledgeDepth);
  RaycastHit hit;
  if (!RaycastPastSelf(above, vec3::down, chestHeight + ledgeHeight, climbLayers, self, hit))
    return;
  transform()->setPosition(hit.point);
  if (ThirdPersonMotor* motor = motor_.get())
    if (Rigidbody* body = motor->rigidbody()) body->setVelocity(vec3::zero);
}

void FreeClimb::OnDisable() { ExitClimb(); }

}  // namespace hc::character
