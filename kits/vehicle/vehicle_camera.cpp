/*
 * Puts the camera either exactly on a chosen view point or behind the target in a damped chase.
 * LateUpdate falls through to Chase when the view index or its point is not usable. Yaw changes
 * only in Chase, so after a fixed view it eases on from its last chase value.
 */
#include "kits/vehicle/vehicle_camera.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace hc::vehicle {

using namespace mathf;

// The next chase frame then takes the target's heading at once instead of swinging round from an
// old one.
void VehicleCamera::OnEnable() { placed_ = false; }

void VehicleCamera::SwitchView() {
  int views = static_cast<int>(cameraViews.size());
  view_ = view_ + 1 >= views ? -1 : view_ + 1;
}

void VehicleCamera::LateUpdate() {
  const Transform* t = target.get();
  if (!t) return;
  if (Input::GetKeyDown(KeyCode::C)) SwitchView();
  if (view_ >= 0 && view_ < static_cast<int>(cameraViews.size())) {
    if (const Transform* point = cameraViews[static_cast<std::size_t>(view_)].get()) {
      transform()->SetPositionAndRotation(point->position(), point->rotation());
      return;
    }
  }
  Chase(*t, !placed_);
  placed_ = true;
}

void VehicleCamera::Chase(const Transform& t, bool snap) {
  Vec3 flat{t.forward().x, 0, t.forward().z};
  // A target pointing straight up or down has no heading, so the last yaw is kept.
  float targetYaw = Magnitude(flat) > 1e-3f ? std::atan2(flat.x, flat.z) * kRad2Deg : yaw_;
  yaw_ = snap ? targetYaw : LerpAngle(yaw_, targetYaw, Clamp01(rotationDamping * Time::deltaTime()));
  Quat rotation = Euler(Angle, yaw_, 0);
  Vec3 pivot = t.position() + vec3::up * height;
  Vec3 back = rotation * vec3::back;
  float reach = distance;
  const Transform* vehicleRoot = &t;
  while (vehicleRoot->parent()) vehicleRoot = vehicleRoot->parent();
  // The ray runs on past the camera by the margin, so a wall just behind it counts too: with
  // distance 5 and margin 0.3, a hit at 5.1 gives a reach of 4.8.
  for (const RaycastHit& hit : Physics::RaycastAll(pivot, back, distance + clipMargin, collisionMask,
                                                   QueryTriggerInteraction::Ignore)) {
    const Collider* c = hit.collider.get();
    if (!c || c->transform()->IsChildOf(*vehicleRoot)) continue;
    reach = std::max(0.0f, hit.distance - clipMargin);
    break;
  }
  transform()->SetPositionAndRotation(pivot + back * reach, rotation);
}

}  // namespace hc::vehicle
