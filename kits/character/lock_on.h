#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "kits/character/generic_input.h"

namespace hc::character {

class ThirdPersonCamera;

// Locks the camera onto the nearest living target (an object tagged one of tagsToFind) within
// range and within maxAngle of where the camera looks; the lock button toggles it. The lock
// lets go when the target dies, goes out of reach or is destroyed, and when this is disabled.
class LockOn : public Component {
 public:
  std::vector<std::string> tagsToFind{"Enemy"};
  float range = 15;
  float maxAngle = 60;  // degrees
  GenericInput lockInput{"Tab", "RightStick", "LockOn"};
  // The camera to steer; when empty, the first one in the scene is taken at start.
  Ref<ThirdPersonCamera> tpCamera;
  Event<> onLockOn;
  Event<> onUnlock;

  Transform* currentTarget() const { return target_.get(); }
  bool isLockingOn() const { return static_cast<bool>(target_); }
  // Locks onto the best target there is; false when there is none.
  bool LockNearest();
  void Unlock();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool Lockable(const Transform& candidate, float reach) const;
  void Steer(Transform* target);

  Ref<Transform> target_;
};

}  // namespace hc::character
