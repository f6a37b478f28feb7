#pragma once

#include "engine/core/component.h"

// A scene's own music track, played by the AudioSource on its object: kept at its own volume
// times the player's music volume, so that the settings and the menu's music toggle are heard
// at once in every scene.
class SceneMusic : public hc::Component {
 public:
  float volume = 0.5f;

  void Awake() override;
  void Update() override;
};
