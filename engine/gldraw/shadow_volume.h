#pragma once

#include "engine/core/math.h"
#include "engine/render/view_volume.h"

namespace hc {

// The light's orthographic view around the part of a camera's view, up to `shadowDistance`,
// where shadows are drawn. It reaches back towards the light by `casterReach` so that objects
// between the light and that part still cast into it.
ViewVolume FitShadowVolume(const ViewVolume& camera, const Vec3& lightDirection,
                           float shadowDistance, float casterReach = 200);

}  // namespace hc
