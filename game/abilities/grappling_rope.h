#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/line_renderer.h"

namespace Rope {

// The grappling hook's rope: a line from the hook's tip to the grapple point with a wave on it
// that dies out after firing, so the rope leaves the hook wobbling and straightens as it
// settles. Its owner moves the two ends and calls UpdateGrapple after every frame; it has no
// per-frame work of its own.
class GrapplingRope final : public hc::Component {
 public:
  // Configured. The wave's height over the settle time (0 fired, 1 settled), its shape over one
  // cycle, and its height along the rope (0 at the tip, 1 at the end); every curve is read over
  // its own key range.
  hc::AnimationCurve effectOverTime;
  hc::AnimationCurve curve;
  hc::AnimationCurve curveEffectOverDistance;
  float curveSize = 0;    // wave cycles along the rope
  float scrollSpeed = 0;  // cycles the wave travels per unit of settle time
  float segments = 0;     // points after the tip
  float animSpeed = 0;    // how fast the settle time closes on 1
  hc::Ref<hc::LineRenderer> lineRenderer;

  void Grapple(const hc::Vec3& start, const hc::Vec3& end);
  void UnGrapple();
  void UpdateStart(const hc::Vec3& start) { _start = start; }
  void UpdateEnd(const hc::Vec3& end) { _end = end; }
  bool Grappling() const { return _active; }
  float settleTime() const { return _time; }
  // Shows the line exactly while the rope is out and then redraws it one frame further on.
  void UpdateGrapple();
  // The point at fraction d of the straight rope, d kept within 0..1.
  hc::Vec3 GetPos(float d) const;
  // The curve at t of its key range: t = 1 is its last key whatever that key's time.
  static float Eval(const hc::AnimationCurve& curve, float t);

 private:
  void Bounce(float deltaTime);

  hc::Vec3 _start{0, 0, 0};
  hc::Vec3 _end{0, 0, 0};
  float _time = 0;
  bool _active = false;
};

}  // namespace Rope
