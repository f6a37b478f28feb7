#pragma once

#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace hc::character {

// Whether a collider is part of `self`: on its object or one of its descendants.
bool BelongsTo(const Collider& collider, const Transform& self);

// The nearest solid collider along the ray that is not part of `self` (triggers are passed).
bool RaycastPastSelf(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
                     const Transform& self, RaycastHit& hit);

}  // namespace hc::character
