#pragma once

#include "engine/core/field_codec.h"

namespace hc::character {

// How a character moves freely (not strafing): its speeds and how quickly it gets to them.
struct MovementSpeed {
  // Rate (per second) at which the velocity approaches the wanted one.
  float movementSmooth = 6;
  // Seconds the animator's movement values take to follow the input (damping time).
  float animationSmooth = 0.2f;
  // Rate (per second) at which the character turns toward where it moves.
  float rotationSpeed = 16;
  bool walkByDefault = false;
  float walkSpeed = 2;
  float runningSpeed = 4;
  float sprintSpeed = 6;

  static void Describe(RecordBuilder<MovementSpeed>& b) {
    b.Field("movementSmooth", &MovementSpeed::movementSmooth)
        .Field("animationSmooth", &MovementSpeed::animationSmooth)
        .Field("rotationSpeed", &MovementSpeed::rotationSpeed)
        .Field("walkByDefault", &MovementSpeed::walkByDefault)
        .Field("walkSpeed", &MovementSpeed::walkSpeed)
        .Field("runningSpeed", &MovementSpeed::runningSpeed)
        .Field("sprintSpeed", &MovementSpeed::sprintSpeed);
  }
};

}  // namespace hc::character
