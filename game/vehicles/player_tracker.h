#pragma once

#include "engine/core/component.h"
#include "game/vehicles/cam_target.h"
#include "game/vehicles/physics_character_controller.h"

// Points the camera rig's target at the character, or at its car while it sits inside.
class PlayerTracker : public hc::Component {
 public:
  hc::Ref<CamTarget> camTarget;
  hc::Ref<PhysicsCharacterController> playerController;

  void Update() override;
};
