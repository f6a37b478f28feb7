#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"
#include "kits/character/generic_input.h"

namespace hc::character {

class ThirdPersonMotor;

// Climbing on surfaces tagged climbTag ("FreeClimb"). Entering needs such a surface within
// climbReach in front of the character's chest; the character then hangs on it facing it, without
// gravity, and the movement input moves it across (x) and up or down (z) the surface, which it
// follows round bends. It lets go when the exit button goes down, when the surface ends (over
// the top it steps onto the ledge) or when it climbs down to the ground.
class FreeClimb : public Component {
 public:
  std::string climbTag = "FreeClimb";
  LayerMask climbLayers = layers::kDefaultRaycast;
  float chestHeight = 1.2f;
  float climbReach = 1;
  // Distance kept between the character's origin and the surface.
  float wallOffset = 0.35f;
  float climbSpeed = 1.5f;
  // How far above the chest and beyond the edge a ledge is looked for when climbing over the top.
  float ledgeHeight = 1;
  float ledgeDepth = 0.4f;
  GenericInput enterInput{"E", "X", "Climb"};
  GenericInput exitInput{"Space", "A", "Jump"};
  std::string climbAnimation = "Climb";
  Event<> onEnterClimb;
  Event<> onExitClimb;

  bool inClimb() const { return climbing_; }
  // Starts climbing when a climbable surface is in front; false otherwise.
  bool EnterClimb();
  void ExitClimb();

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;

 private:
  bool FindSurface(Vec3& point, Vec3& normal) const;
  void HoldOn(const Vec3& point, const Vec3& normal);
  void ClimbOntoLedge();

  Ref<ThirdPersonMotor> motor_;
  bool climbing_ = false;
  bool gravityBefore_ = true;
  Vec3 normal_{0, 0, -1};
};

}  // namespace hc::character
