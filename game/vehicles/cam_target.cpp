/*
 * Each step is deltaTime * camSpeed of the remaining gap: a tenth at 60 frames a second and speed
 * 6.
 */
#include "game/vehicles/cam_target.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void CamTarget::LateUpdate() {
  if (!target) return;
  lerpPos = (target->position() - transform()->position()) * hc::Time::deltaTime() * camSpeed;
  transform()->setPosition(transform()->position() + lerpPos);
}
