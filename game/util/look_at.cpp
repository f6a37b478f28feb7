/*
 * Aims again every frame, so a moving target is followed; without one the rotation is left alone.
 */
#include "game/util/look_at.h"

void LookAt::Update() {
  if (const hc::Transform* t = target.get()) transform()->LookAt(t->position());
}
