/*
 * Combines a pointer flag, kept by listeners attached only while enabled, with two polled
 * bindings, then raises one of two events per frame.
 */
#include "game/util/button_pressent_event.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"

void ButtonPressentEvent::OnEnable() {
  if (hc::Button* button = GetComponent<hc::Button>()) {
    downListener_ = button->onPointerDown.AddListener([this] { pointerDown_ = true; });
    upListener_ = button->onPointerUp.AddListener([this] { pointerDown_ = false; });
  }
}

void ButtonPressentEvent::OnDisable() {
  if (hc::Button* button = GetComponent<hc::Button>()) {
    button->onPointerDown.RemoveListener(downListener_);
    button->onPointerUp.RemoveListener(upListener_);
  }
  // A release that comes while the listeners are off goes unheard, so the flag is cleared here;
  // otherwise firing could resume on re-enabling.
  pointerDown_ = false;
  if (IsSound) {
    if (hc::AudioSource* sound = LaserSound.get()) sound->Stop();
    IsSound = false;
  }
}

void ButtonPressentEvent::Update() {
  buttonPressed = pointerDown_ || holdInput.GetButton() || holdAltInput.GetButton();
  hc::AudioSource* sound = LaserSound.get();
  if (buttonPressed) {
    AttackOn.Invoke();
    // IsSound limits Play to the first held frame, so the sound is not restarted every frame.
    if (!IsSound) {
      if (sound) sound->Play();
      IsSound = true;
    }
  } else {
    AttackOff.Invoke();
    if (IsSound) {
      if (sound) sound->Stop();
      IsSound = false;
    }
  }
}
