#include "engine/physics/box_collider.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include "engine/physics/bullet_convert.h"

namespace hc {

namespace {
constexpr float kMinHalfExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

Collider::ShapeKey BoxCollider::shapeKey() const {
  return {center.x, center.y, center.z, size.x, size.y, size.z, 0, 0};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vec3& scale, bool) const {
  Vec3 half = glm::max(glm::abs(size) * scale * 0.5f, Vec3(kMinHalfExtent));
  auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
  // Bullet keeps the margin inside the box: thin boxes need a thinner one.
  float smallest = std::min({half.x, half.y, half.z});
  box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
  return box;
}

}  // namespace hc
