#pragma once

#include <string>

#include "engine/core/component.h"

// Starts a music track through the sound manager on its first frame.
class GameMusic : public hc::Component {
 public:
  std::string music = "GameMusic";
  float volume = 0.7f;
  bool loop = true;
  bool persist = false;  // keep playing across scene loads

  void Start() override;
};
