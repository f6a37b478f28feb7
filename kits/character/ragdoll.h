#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"

namespace hc::character {

// Lets an animated humanoid go limp: when its health dies (or when told) the animator stops,
// the object's own body and colliders stand down, and the body's big bones (hips, chest, head,
// upper and lower arms and legs, found by name below the object) become jointed rigid parts
// shaped from each bone to the next, moved under the object itself so that each moves on its
// own. Smaller bones ride along with their part. A death pushes the parts away from the hit.
class Ragdoll : public Component {
 public:
  float totalMass = 70;  // kilograms, shared out over the parts
  // Speed given to the whole body away from where the killing hit landed, metres per second;
  // a third of it upwards.
  float knockSpeed = 4;
  Event<> onLimp;

  bool isLimp() const { return limp_; }
  // The parts' bodies, hips first; empty until the ragdoll goes limp.
  const std::vector<Ref<Rigidbody>>& parts() const { return parts_; }

  // Goes limp where it stands.
  void GoLimp();
  // Goes limp with every part moving at `velocity`. Later calls only push the parts.
  void KnockDown(const Vec3& velocity);

  void Awake() override;

 private:
  void StandDownAnimatedBody();
  void BuildParts();

  bool limp_ = false;
  std::vector<Ref<Rigidbody>> parts_;
};

}  // namespace hc::character
