#pragma once

#include <memory>

class btCollisionShape;

namespace hc {

// A capsule of total `height` (caps included, at least 2 × radius) along axis 0 (x), 1 (y) or
// 2 (z).
std::unique_ptr<btCollisionShape> MakeCapsuleShape(float radius, float height, int axis);

}  // namespace hc
