/*
 * Places an orbit camera around its target. RotateCamera only changes the angles; LateUpdate does
 * the placing in a set order: blend the framing, settle the angles, step sideways to the shoulder,
 * then back from it. ChangeState sets target_, while the placing reads current_, which Blend moves
 * toward it. Both steps ask ClearDistance how much room there is.
 */
#include "kits/character/third_person_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "kits/character/ray_probe.h"

namespace hc::character {

namespace {

// A blend this close to its state has arrived.
constexpr float kArrived = 1e-3f;

// Goes the share t of the way: from 2 to 4 with t = 0.25 gives 2.5. Within kArrived it lands
// exactly on `to`, which a Lerp by shares would only creep up on. `moving` is set but never
// cleared here, so one flag can gather several calls.
float Approach(float from, float to, float t, bool& moving) {
  const float v = mathf::Lerp(from, to, t);
  if (std::fabs(to - v) > kArrived) {
    moving = true;
    return v;
  }
  return to;
}

}  // namespace

void ThirdPersonCamera::Awake() {
  const CameraState* start = FindState(startState);
  // An unknown start name falls back to the first state; with no states at all current_ keeps its
  // defaults.
  if (!start && !states.empty()) start = &states.front();
  if (start) current_ = *start;
  target_ = current_;
  currentName_ = current_.name;
  distance = current_.defaultDistance;
}

const CameraState* ThirdPersonCamera::FindState(const std::string& name) const {
  for (const CameraState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool ThirdPersonCamera::ChangeState(const std::string& name, bool blend) {
  const CameraState* next = FindState(name);
  if (!next) {
    log::EngineError("third-person camera on " + gameObject()->path() + ": no state \"" + name +
                     "\"; \"" + currentName_ + "\" is kept");
    return false;
  }
  target_ = *next;
  currentName_ = name;
  // A change in the middle of a blend sets out from the present mix, as current_ is left alone.
  blending_ = blend;
  if (!blend) current_ = target_;
  return true;
}

void ThirdPersonCamera::RotateCamera(float x, float y) {
  mouseX = mathf::Repeat(mouseX + x * current_.xMouseSensitivity, 360);
  mouseY =
      std::clamp(mouseY - y * current_.yMouseSensitivity, current_.yMinLimit, current_.yMaxLimit);
}

void ThirdPersonCamera::Blend(float dt) {
  if (!blending_) return;
  // Clamped so that a long frame lands on the target instead of overshooting it.
  const float t = mathf::Clamp01(smoothBetweenState * dt);
  bool moving = false;
  current_.defaultDistance = Approach(current_.defaultDistance, target_.defaultDistance, t, moving);
  current_.minDistance = Approach(current_.minDistance, target_.minDistance, t, moving);
  current_.height = Approach(current_.height, target_.height, t, moving);
  current_.right = Approach(current_.right, target_.right, t, moving);
  current_.fov = Approach(current_.fov, target_.fov, t, moving);
  // Sensitivities switch at once and don't keep the blend running.
  current_.xMouseSensitivity = target_.xMouseSensitivity;
  current_.yMouseSensitivity = target_.yMouseSensitivity;
  current_.yMinLimit = Approach(current_.yMinLimit, target_.yMinLimit, t, moving);
  current_.yMaxLimit = Approach(current_.yMaxLimit, target_.yMaxLimit, t, moving);
  current_.name = target_.name;
  blending_ = moving;
}

void ThirdPersonCamera::FaceLockTarget(const Vec3& pivot, float dt) {
  const Vec3 to = lockTarget->position() - pivot;
  const float flat = std::sqrt(to.x * to.x + to.z * to.z);
  // Almost straight above or below the pivot there is no usable yaw, so the angles stay as they
  // are.
  if (flat < kEpsilonNormal) return;
  const float yaw = std::atan2(to.x, to.z) * kRad2Deg;
  // Negated because positive pitch looks down: a target 1 m up and 1 m away gives -45.
  const float pitch = -std::atan2(to.y, flat) * kRad2Deg;
  const float t = mathf::Clamp01(lockOnSmooth * dt);
  mouseX = mathf::Repeat(mathf::LerpAngle(mouseX, yaw, t), 360);
  mouseY = mathf::Lerp(mouseY, pitch, t);
}

float ThirdPersonCamera::ClearDistance(const Vec3& from, const Vec3& direction, float wanted,
                                       float least) const {
  RaycastHit hit;
  // The ray reaches past the wanted spot by the margin: with wanted 3 and margin 0.2, a wall at
  // 3.1 still pulls the result in to 2.9.
  if (!RaycastPastSelf(from, direction, wanted + clipPlaneMargin, cullingLayer, *target, hit))
    return wanted;
  return std::clamp(hit.distance - clipPlaneMargin, least, wanted);
}

void ThirdPersonCamera::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  const float dt = Time::deltaTime();
  Blend(dt);
  // Until the first placement the yaw is taken from the target, so the camera starts out behind
  // it.
  if (!placed_) mouseX = t->eulerAngles().y;
  const Vec3 pivot = t->position() + vec3::up * current_.height;
  if (lockTarget) FaceLockTarget(pivot, dt);
  // Needed after the lock-on turn, which ignores the limits, and after a blend that may have
  // narrowed them.
  mouseY = std::clamp(mouseY, current_.yMinLimit, current_.yMaxLimit);
  if (!zoomAxis.empty()) zoom = std::clamp(zoom - Input::GetAxis(zoomAxis) * zoomPerUnit, minZoom, maxZoom);

  const Quat rotation = Euler(mouseY, mouseX, 0);
  const Vec3 side = rotation * vec3::right;
  const Vec3 back = -(rotation * vec3::forward);
  const float shoulderRoom =
      ClearDistance(pivot, side * mathf::Sign(current_.right), std::fabs(current_.right), 0);
  const Vec3 shoulder = pivot + side * (mathf::Sign(current_.right) * shoulderRoom);
  const float wanted = current_.defaultDistance * zoom;
  // A small zoom can bring `wanted` below minDistance; the min keeps the clamp's lower bound from
  // passing its upper one.
  const float clear = ClearDistance(shoulder, back, wanted, std::min(current_.minDistance, wanted));
  if (!placed_ || clear < distance) {
    distance = clear;
  } else {
    distance = mathf::Lerp(distance, clear, mathf::Clamp01(smoothBetweenState * dt));
  }
  placed_ = true;
  transform()->SetPositionAndRotation(shoulder + back * distance, rotation);
  if (Camera* camera = GetComponent<Camera>()) camera->fieldOfView = current_.fov;
}

}  // namespace hc::character
