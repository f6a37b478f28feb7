#pragma once

#include <cstdint>
#include <set>
#include <utility>

#include "engine/physics/layer_collision_matrix.h"

class btCollisionObject;

namespace hc {

class Collider;

// Which objects may touch: the layer matrix, pairs ignored by game code, and the rules that a
// contact needs something that moves and a solid contact something that is pushed.
class CollisionRules {
 public:
  LayerCollisionMatrix& layers() { return layers_; }
  const LayerCollisionMatrix& layers() const { return layers_; }

  // An ignored pair stays ignored until undone or until one of the two is destroyed.
  void SetIgnored(const Collider& a, const Collider& b, bool ignore);
  bool Ignored(const Collider& a, const Collider& b) const;
  bool anyIgnored() const { return !ignored_.empty(); }
  void Forget(const Collider& collider);

  // Whether two colliders may touch: their layers collide and the pair is not ignored.
  bool Allowed(const Collider& a, const Collider& b) const;
  // Whether two collision objects of the world may touch, checked on every step. The parts of
  // a body's compound shape are checked one by one, as Bullet meets them.
  bool ShouldCollide(const btCollisionObject& a, const btCollisionObject& b) const;

 private:
  using Key = std::pair<std::uint64_t, std::uint64_t>;
  static Key KeyOf(const Collider& a, const Collider& b);

  LayerCollisionMatrix layers_;
  std::set<Key> ignored_;
};

}  // namespace hc
