/*
 * Builds tweens of a transform as pairs of callbacks: `begin` reads the starting state and `apply`
 * writes the state for an eased progress. Start packs them into a record and gives it to the
 * TweenRunner. Both callbacks share heap state through a shared_ptr, because the start is not
 * known when the tween is created. Vectors and rotations go through one helper each, except
 * RotateBy, which has to count whole turns.
 */
#include "kits/tween/transform_tweens.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "kits/tween/tween_runner.h"

namespace hc::tween {

namespace {

// Where a transform tween starts, read when it begins, and where it ends.
template <class V>
struct Span {
  V from{};
  V to{};
};

using ReadVec3 = Vec3 (Transform::*)() const;
using WriteVec3 = void (Transform::*)(const Vec3&);

Tween Start(Transform* transform, float seconds, std::function<void()> begin,
            std::function<void(float)> apply) {
  // Checked before the runner is involved; the callbacks themselves use the transform without a
  // null check.
  if (!transform) return {};
  TweenRecord r;
  r.target = transform;
  // A negative duration counts as zero.
  r.duration = std::max(0.0f, seconds);
  r.begin = std::move(begin);
  r.apply = std::move(apply);
  return TweenRunner::Get().Add(std::move(r));
}

// A straight-line tween of one of the transform's vectors.
Tween VectorTween(Transform* transform, const Vec3& to, float seconds, ReadVec3 read,
                  WriteVec3 write) {
  Ref<Transform> t(transform);
  // The callbacks are stored separately, so a span captured by value would leave `apply` with a
  // start that `begin` never filled in.
  auto span = std::make_shared<Span<Vec3>>();
  span->to = to;
  return Start(
      transform, seconds, [t, span, read] { span->from = (t.get()->*read)(); },
      [t, span, write](float eased) {
        // The ends are taken directly because from + (to - from) can miss `to` by rounding. In
        // between, 2 to 6 gives 3 at 0.25, and 6.4 at 1.1 when a curve overshoots.
        const Vec3 v = eased == 0   ? span->from
                       : eased == 1 ? span->to
                                    : span->from + (span->to - span->from) * eased;
        (t.get()->*write)(v);
      });
}

// Slerps the world rotation from where it is to what `target` gives when the tween begins;
// unclamped, so back and elastic curves overshoot as they do for positions.
Tween RotationTween(Transform* transform, float seconds,
                    std::function<Quat(const Transform&)> target) {
  Ref<Transform> t(transform);
  auto span = std::make_shared<Span<Quat>>();
  return Start(
      transform, seconds,
      [t, span, target = std::move(target)] {
        span->from = t->rotation();
        // Asked for at the start of the tween, so a target that depends on the transform sees
        // where it is after any delay.
        span->to = target(*t);
      },
      [t, span](float eased) {
        t->setRotation(eased == 0   ? span->from
                       : eased == 1 ? span->to
                                    : glm::slerp(span->from, span->to, eased));
      });
}

}  // namespace

Tween Move(Transform* transform, const Vec3& worldTarget, float seconds) {
  return VectorTween(transform, worldTarget, seconds, &Transform::position,
                     &Transform::setPosition);
}

Tween MoveLocal(Transform* transform, const Vec3& localTarget, float seconds) {
  return VectorTween(transform, localTarget, seconds, &Transform::localPosition,
                     &Transform::setLocalPosition);
}

Tween Scale(Transform* transform, const Vec3& localScale, float seconds) {
  return VectorTween(transform, localScale, seconds, &Transform::localScale,
                     &Transform::setLocalScale);
}

Tween LookAt(Transform* transform, const Vec3& worldPoint, float seconds, const Vec3& up) {
  return RotationTween(transform, seconds, [worldPoint, up](const Transform& t) {
    const Vec3 toPoint = worldPoint - t.position();
    // Too short a vector has no usable direction, so the target becomes the current rotation and
    // the tween turns nothing.
    return Magnitude(toPoint) <= kEpsilonNormal ? t.rotation() : LookRotation(toPoint, up);
  });
}

Tween Rotate(Transform* transform, const Quat& worldRotation, float seconds) {
  return RotationTween(transform, seconds,
                       [worldRotation](const Transform&) { return worldRotation; });
}

Tween Rotate(Transform* transform, const Vec3& worldEulerDegrees, float seconds) {
  // The angles become one quaternion first, so whole turns are lost: 360 degrees about an axis
  // turns nothing, and 270 goes 90 the other way. RotateBy keeps such turns.
  return Rotate(transform, Euler(worldEulerDegrees), seconds);
}

Tween RotateBy(Transform* transform, const Vec3& worldAxis, float degrees, float seconds) {
  Ref<Transform> t(transform);
  auto from = std::make_shared<Quat>();
  // Unit length, as a rotation axis needs; `degrees` alone sets the amount.
  const Vec3 axis = Normalized(worldAxis);
  // A zero axis turns nothing rather than writing a non-rotation.
  const float turn = axis == vec3::zero ? 0.0f : degrees;
  return Start(
      transform, seconds, [t, from] { *from = t->rotation(); },
      [t, from, axis, turn](float eased) {
        // The angle is scaled instead of interpolating between two rotations, so 720 degrees
        // passes 180 at 0.25 and really turns twice. Multiplying on the left of the starting
        // rotation makes the axis a world axis, and starting from `from` each time keeps errors
        // from adding up.
        t->setRotation(AngleAxis(turn * eased, axis) * *from);
      });
}

}  // namespace hc::tween
