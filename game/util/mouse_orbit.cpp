/*
 * Keeps the view as yaw, pitch and distance, lets input change them, and derives the camera's
 * position from them late in the frame.
 */
#include "game/util/mouse_orbit.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"

namespace {

// Brings an angle back once into -360..360.
float WrapOnce(float degrees) {
  // One correction is enough for small steps: 365 becomes 5, but 800 would only come down to 440.
  if (degrees < -360) degrees += 360;
  if (degrees > 360) degrees -= 360;
  return degrees;
}

}  // namespace

void MouseOrbit::Start() {
  hc::Vec3 angles = transform()->eulerAngles();
  // x is the yaw and y the pitch, so the Euler components cross over. Starting from the placed
  // view avoids a jump on the first orbit.
  x = angles.y;
  y = angles.x;
  if (auto* body = GetComponent<hc::Rigidbody>()) body->constraints |= hc::kFreezeRotation;
}

void MouseOrbit::LateUpdate() {
  using hc::Input;
  hc::Transform* self = transform();
  distance += Input::GetAxis("Mouse ScrollWheel") * 5;
  hc::Transform* centre = target.get();
  if (Input::GetKey(hc::KeyCode::LeftAlt)) {
    if (Input::GetMouseButton(1)) distance += Input::GetAxis("Mouse Y") * 0.5f;
    if (Input::GetMouseButton(0)) {
      x = WrapOnce(x + Input::GetAxis("Mouse X") * xSpeed * 3);
      y = WrapOnce(y + Input::GetAxis("Mouse Y") * ySpeed * -8);
      self->setRotation(hc::Euler(y, x, 0));
    }
    if (Input::GetMouseButton(2) && centre) {
      centre->setPosition(centre->position() + self->right() * (Input::GetAxis("Mouse X") * -0.2f));
      centre->setPosition(centre->position() + self->up() * (Input::GetAxis("Mouse Y") * -0.2f));
    }
  }
  // Comes last so that this frame's zoom, orbit and pan all show at once.
  if (centre) self->setPosition(centre->position() - self->forward() * distance);
}
