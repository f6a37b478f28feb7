/*
 * Keeps the rope's two ends and a settle time running from 0 to 1, and rebuilds the line's points
 * from them on each UpdateGrapple while the rope is out.
 */
#include "game/abilities/grappling_rope.h"

#include <cmath>
#include <vector>

#include "engine/core/time.h"

namespace Rope {

namespace {
// However slowly the scene asks it to settle, the wave is gone within five seconds.
constexpr float kSlowestSettlePerSecond = 0.2f;
}  // namespace

void GrapplingRope::Grapple(const hc::Vec3& start, const hc::Vec3& end) {
  _time = 0;
  _start = start;
  _end = end;
  _active = true;
}

// Only the flag changes; the line stays visible until the next UpdateGrapple.
void GrapplingRope::UnGrapple() { _active = false; }

void GrapplingRope::UpdateGrapple() {
  if (hc::LineRenderer* line = lineRenderer.get()) line->setEnabled(_active);
  if (_active) Bounce(hc::Time::deltaTime());
}

hc::Vec3 GrapplingRope::GetPos(float d) const {
  return _start + (_end - _start) * hc::mathf::Clamp01(d);
}

float GrapplingRope::Eval(const hc::AnimationCurve& curve, float t) {
  return curve.Evaluate(t * curve.lastKeyTime());
}

void GrapplingRope::Bounce(float deltaTime) {
  // Covers a share of what remains, but never less than the floor. With animSpeed 2 and a 0.02 s
  // frame, the step is 0.04 at time 0; at 0.95 the share is 0.002, so the floor of 0.004 applies.
  const float step = std::max((1 - _time) * hc::mathf::Clamp01(animSpeed * deltaTime),
                              kSlowestSettlePerSecond * deltaTime);
  _time = std::fabs(1 - _time) <= step ? 1.0f : hc::mathf::MoveTowards(_time, 1, step);

  std::vector<hc::Vec3> points{_start};
  // Across the rope: the world's up turned the way the rope runs.
  const hc::Vec3 up = hc::LookRotation(_end - _start, hc::vec3::up) * hc::vec3::up;
  const float effect = Eval(effectOverTime, _time);
  // A fractional count rounds up: 2.5 gives d of 0.4, 0.8 and 1.2, the last held to the end by
  // GetPos. Zero leaves just the start point.
  for (int i = 1; segments + 1 > static_cast<float>(i); ++i) {
    const float d = static_cast<float>(i) * (1 / segments);
    float e = d * curveSize;
    while (e > 1) e -= 1;
    e -= scrollSpeed * _time;
    while (e < 0) e += 1;
    const float h = effect * Eval(curveEffectOverDistance, d) * Eval(curve, e);
    points.push_back(GetPos(d) + up * h);
  }
  if (hc::LineRenderer* line = lineRenderer.get()) line->SetPositions(std::move(points));
}

}  // namespace Rope
