/*
 * Takes pitch and yaw from the placed camera once, then applies the held move on each physics
 * step. Turning rebuilds the rotation from the stored angles, not from the transform.
 */
#include "game/util/ml_space_camera_script.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace MLSpace {

void CameraScript::Start() {
  const hc::Vec3 euler = transform()->eulerAngles();
  m_totalXAngleDeg = euler.x;
  m_totalYAngleDeg = euler.y;
  // Zero roll here removes any tilt the camera was placed with.
  transform()->setRotation(hc::Euler(m_totalXAngleDeg, m_totalYAngleDeg, 0));
}

void CameraScript::FixedUpdate() {
  const float step = hc::Time::fixedDeltaTime();
  hc::Transform& t = *transform();
  switch (m_move) {
    case Move::Forward: t.setPosition(t.position() + t.forward() * speed * step); break;
    case Move::Backward: t.setPosition(t.position() - t.forward() * speed * step); break;
    case Move::Left:
    case Move::Right:
      // At the default 100 degrees per second, a step of 0.02 seconds turns 2 degrees.
      m_totalYAngleDeg += (m_move == Move::Left ? -1.0f : 1.0f) * step * angularSpeed;
      t.setRotation(hc::Euler(m_totalXAngleDeg, m_totalYAngleDeg, 0));
      break;
    case Move::None: break;
  }
}

}  // namespace MLSpace
