#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/render/renderer.h"

// Removes a traffic object (vehicle or pedestrian) once it is farther than `clearDistance`
// from the player and no camera sees its body, and takes it off the traffic counts.
class DestroyGameObject final : public hc::Component {
 public:
  float clearDistance = 150;
  hc::Ref<hc::GameObject> myRoot;
  hc::Ref<hc::Renderer> myBody;
  bool human = false;
  bool vehicle = false;

  // Destroys this component's own object after `t` seconds.
  void DestroyObject(float t);

  void Update() override;
};
