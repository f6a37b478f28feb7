/*
 * Recomputes the camera's place outright after each frame, with no smoothing, so nothing carries
 * over from one frame to the next.
 */
#include "game/vehicles/car_camera.h"

#include "engine/core/game_object.h"

void CarCamera::LateUpdate() {
  if (!cameraTarget) return;
  const hc::Vec3 p = cameraTarget->position();
  const hc::Vec3 f = cameraTarget->forward();
  transform()->setPosition({p.x - f.x * cameraDistance, p.y + cameraHeight, p.z - f.z * cameraDistance});
  transform()->LookAt(p + f * targetOffset);
}
