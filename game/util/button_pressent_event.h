#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "kits/character/generic_input.h"

// A hold-to-fire button. While it is held, AttackOn is raised every frame and the hold sound
// plays; while it is not, AttackOff is raised every frame and the sound is stopped. It is held
// while a pointer is down on the on-screen Button of its object, or while one of its two
// bindings is held (a key and a mouse button on the desktop).
class ButtonPressentEvent final : public hc::Component {
 public:
  // Configured.
  hc::Event<> AttackOn;
  hc::Event<> AttackOff;
  hc::Ref<hc::AudioSource> LaserSound;
  hc::character::GenericInput holdInput;
  hc::character::GenericInput holdAltInput;

  bool buttonPressed = false;
  bool IsSound = false;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  bool pointerDown_ = false;
  hc::Event<>::ListenerId downListener_ = 0;
  hc::Event<>::ListenerId upListener_ = 0;
};
