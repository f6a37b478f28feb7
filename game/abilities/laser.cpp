/*
 * Each frame advances a timer, turns the cursor's position into a ray through the camera and, once
 * the interval is over, moves the far end of the line to the ray's hit.
 */
#include "game/abilities/laser.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

void Laser::Start() {
  if (hc::LineRenderer* line = LineRenderer.get()) {
    line->startWidth = 0.1f;
    line->endWidth = 0.3f;
  }
}

void Laser::Update() {
  fireTimer_ += hc::Time::deltaTime();
  const hc::Transform* eye = camera.get();
  const hc::Camera* view = eye ? eye->gameObject()->GetComponent<hc::Camera>() : nullptr;
  const hc::Transform* aim = cursor.get();
  // The timer has already advanced, so time spent without a camera or cursor still counts.
  if (!view || !aim) return;
  const hc::Vec3 at = aim->position();
  const hc::Ray ray = view->ScreenPointToRay({at.x, at.y});
  // The timer keeps running, so after the first interval the end follows the aim every frame.
  if (fireTimer_ <= fireRate) return;
  // On a miss point 1 is not written, and the beam keeps its last end.
  if (!hc::Physics::Raycast(ray, hit, laserRange, whatsisHitable)) return;
  if (hc::LineRenderer* line = LineRenderer.get()) line->SetPosition(1, hit.point);
}
