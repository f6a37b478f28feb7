#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "kits/tween/tween.h"

namespace hc::tween {

// Tweens of a transform, tied to it: they end silently with its object. Each starts from where
// the transform is when its delay is over and lands exactly on its end. A null transform starts
// nothing (an empty handle).

Tween Move(Transform* transform, const Vec3& worldTarget, float seconds);
Tween MoveLocal(Transform* transform, const Vec3& localTarget, float seconds);
// Turns the transform to face `worldPoint` (forward toward it, up toward `up`), on every axis.
// The facing is fixed when the tween begins; a point at the transform's own position keeps its
// rotation.
Tween LookAt(Transform* transform, const Vec3& worldPoint, float seconds,
             const Vec3& up = vec3::up);
// Turns to a world rotation along the shortest arc.
Tween Rotate(Transform* transform, const Quat& worldRotation, float seconds);
Tween Rotate(Transform* transform, const Vec3& worldEulerDegrees, float seconds);
// Turns by `degrees` about a world axis through the transform's own position; any angle,
// several turns included.
Tween RotateBy(Transform* transform, const Vec3& worldAxis, float degrees, float seconds);
Tween Scale(Transform* transform, const Vec3& localScale, float seconds);

}  // namespace hc::tween
