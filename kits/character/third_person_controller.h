#pragma once

#include <string>

#include "engine/core/event.h"
#include "kits/character/third_person_motor.h"

namespace hc::character {

// The character's actions on top of its motor: jump, roll, sprint and crouch, each with its
// stamina cost and animation. The input manager calls them from the player's buttons; they may
// also be bound in the scene data.
class ThirdPersonController : public ThirdPersonMotor {
 public:
  std::string jumpAnimation = "Jump";
  std::string rollAnimation = "Roll";
  float actionCrossFade = 0.1f;  // seconds
  Event<> onJump;
  Event<> onRoll;

  // From the ground, with stamina for it; a crouching character stands up instead.
  void Jump();
  // A dodge along the way it moves (or faces), from the ground, with stamina for it.
  void Roll();
  // Called every frame with the sprint button: sprinting while held, moving, with stamina left
  // and not crouching.
  void Sprint(bool value);
  // Crouches, or stands up when there is room.
  void Crouch();

 private:
  bool FreeToAct() const;
  void PlayAction(const std::string& state);
};

}  // namespace hc::character
