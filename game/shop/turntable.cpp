/*
 * Applies each frame's small turn in front of the current rotation, so the axis stays vertical in
 * the world however the object is tilted.
 */
#include "game/shop/turntable.h"

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

void Turntable::Update() {
  hc::Transform* t = transform();
  t->setRotation(hc::AngleAxis(degreesPerSecond * hc::Time::deltaTime(), hc::vec3::up) * t->rotation());
}
