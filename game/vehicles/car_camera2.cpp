/*
 * Smooths the followed body's horizontal velocity in physics steps, then uses its direction after
 * each frame to place the camera opposite the travel. The two updates share currentVelocity:
 * FixedUpdate writes it at full length and LateUpdate reduces it to a direction.
 */
#include "game/vehicles/car_camera2.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace {

constexpr float kRestFieldOfView = 55;
constexpr float kFieldOfViewWidening = 17;
// From this speed on the view is at its widest and the camera at its closest.
constexpr float kFullSpeed = 70;
constexpr float kClosestDistanceFraction = 0.7f;

}  // namespace

void CarCamera2::Awake() {
  raycastLayers = ~ignoreLayers;
  camera = GetComponent<hc::Camera>();
}

hc::Vec3 CarCamera2::TargetVelocity() const {
  if (!target) return hc::vec3::zero;
  const auto* body = target->root()->gameObject()->GetComponent<hc::Rigidbody>();
  return body ? body->velocity() : hc::vec3::zero;
}

void CarCamera2::FixedUpdate() {
  const float t = hc::mathf::Clamp01(velocityDamping * hc::Time::fixedDeltaTime());
  // Blends from prevVelocity, not currentVelocity, because LateUpdate has normalized the latter in
  // the meantime.
  currentVelocity = prevVelocity + (TargetVelocity() - prevVelocity) * t;
  currentVelocity.y = 0;
  prevVelocity = currentVelocity;
}

void CarCamera2::LateUpdate() {
  if (!target) return;
  const float speedFactor = std::min(hc::Magnitude(TargetVelocity()) / kFullSpeed, 1.0f);
  if (camera) camera->fieldOfView = kRestFieldOfView + kFieldOfViewWidening * speedFactor;
  currentVelocity = hc::Normalized(currentVelocity);

  // With distance 4, this gives 4 at rest and 4 + 1 * (2.8 - 4) = 2.8 at full speed.
  const float d = distance + speedFactor * (kClosestDistanceFraction * distance - distance);
  const hc::Vec3 lookPoint = target->position() + hc::vec3::up * height;
  const hc::Vec3 wanted = lookPoint - d * currentVelocity;
  // Cast outward from the look point, so a hit lies between the target and the wanted place and
  // pulls the camera in.
  if (hc::Physics::Raycast(lookPoint, wanted - lookPoint, hit, d, raycastLayers)) {
    transform()->setPosition(hit.point);
  } else {
    transform()->setPosition(wanted);
  }
  transform()->LookAt(lookPoint);
}
