/*
 * Start caches the line, transform and end effect that the per-frame work relies on. Each Update
 * then measures the beam before drawing it, and that order matters: UpdateLength sizes both the
 * point buffer and the line to length_, which the drawing loop uses as its bound. Without a line
 * or an effect the length is still worked out.
 */
#include "game/abilities/laser_beam.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

void LaserBeam::Start() {
  lineRenderer = GetComponent<hc::LineRenderer>();
  if (hc::LineRenderer* line = lineRenderer.get()) {
    line->startWidth = laserWidth;
    line->endWidth = laserWidth;
  }
  myTransform = transform();
  offset = hc::vec3::zero;
  endEffect = GetComponentInChildren<hc::ParticleSystem>();
  if (hc::ParticleSystem* effect = endEffect.get()) endEffectTransform = effect->transform();
}

void LaserBeam::Update() {
  RenderLaser();
}

void LaserBeam::RenderLaser() {
  UpdateLength();
  hc::LineRenderer* line = lineRenderer.get();
  if (line) {
    line->startColor = color;
    line->endColor = color;
  }
  const hc::Transform* own = myTransform.get();
  if (!own) return;
  for (int i = 0; i < length_; ++i) {
    const hc::Vec3 p = own->position();
    const hc::Vec3 f = own->forward();
    const float along = static_cast<float>(i);
    // The jitter is drawn anew for each point on every frame, separately along the world's x and z
    // axes.
    offset.x = p.x + f.x * along + hc::Random::Range(-noise, noise);
    offset.z = p.z + f.z * along + hc::Random::Range(-noise, noise);
    // Heights follow the axis without jitter, so a tilted beam stays on its line.
    offset.y = p.y + f.y * along;
    position[static_cast<std::size_t>(i)] = offset;
    // Puts the start back on the origin before the line reads the buffer, so point 0 never
    // jitters.
    position[0] = p;
    if (line) line->SetPosition(i, position[static_cast<std::size_t>(i)]);
  }
}

void LaserBeam::UpdateLength() {
  const hc::Transform* own = myTransform.get();
  if (!own) return;
  const std::vector<hc::RaycastHit> hits =
      hc::Physics::RaycastAll(own->position(), own->forward(), maxLength);
  const hc::RaycastHit* solid = nullptr;
  for (const hc::RaycastHit& h : hits) {
    const hc::Collider* c = h.collider.get();
    if (c && !c->isTrigger) {
      solid = &h;
      break;
    }
  }
  hc::ParticleSystem* effect = endEffect.get();
  if (solid) {
    // Points start at 0 m, so n of them reach n - 1 metres. A hit at 7.3 m rounds to 7 and gives 9
    // points, the last 8 m out, just past the surface.
    length_ = hc::mathf::RoundToInt(solid->distance) + 2;
    if (effect) {
      if (hc::Transform* at = endEffectTransform.get()) at->setPosition(solid->point);
      // Play is called only on a stopped effect, so a steady hit does not restart it every frame.
      if (!effect->isPlaying()) effect->Play();
    }
  } else {
    if (effect && effect->isPlaying()) effect->Stop();
    // With no solid hit, a maxLength of 50 gives 50 points, ending at 49 m; a fraction is cut off.
    length_ = static_cast<int>(maxLength);
  }
  position.assign(static_cast<std::size_t>(std::max(length_, 0)), hc::vec3::zero);
  if (hc::LineRenderer* line = lineRenderer.get()) line->setPositionCount(length_);
}
