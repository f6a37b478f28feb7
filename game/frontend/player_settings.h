#pragma once

#include <string>
#include <vector>

#include "engine/input/key_code.h"

// The player's settings beyond the volumes' own keys, kept in the preferences and brought into
// force at once when changed and whenever a gameplay scene starts:
//   "KeyBindings"      text, {"Space": "K"}: the physical key of each remapped logical key
//   "MouseSensitivity" float, default 1 (0.2 to 3)
//   "InvertMouseY"     int 0/1
//   "Fullscreen"       int 0/1, applied by the window at the next frame (absent: as it opened)
//   "InstructionSeconds" float: how long a mission's instruction stays once typed (absent: the
//                      scene's own time)
// The three volumes use the keys of GlobalPrefs and act on the sound manager at once.
class PlayerSettings {
 public:
  static constexpr float kLeastSensitivity = 0.2f;
  static constexpr float kMostSensitivity = 3.0f;

  // Key bindings and mouse look from the preferences into the input.
  static void ApplyControls();

  static void SetMasterVolume(float value);
  static void SetMusicVolume(float value);
  static void SetEffectsVolume(float value);

  static float MouseSensitivity();
  static void SetMouseSensitivity(float value);
  static bool InvertMouseY();
  static void SetInvertMouseY(bool invert);

  // "TextSize": one of kTextSizes, default 1.
  static constexpr float kTextSizes[] = {1.0f, 1.25f, 1.5f};
  static float TextScale();
  static float CycleTextScale();

  static bool Fullscreen();
  static void SetFullscreen(bool fullscreen);

  // One of kInstructionChoices, or `sceneDefault` while the player has not chosen.
  static float InstructionSeconds(float sceneDefault);
  // The next of kInstructionChoices after the current one, kept.
  static float CycleInstructionSeconds();
  static constexpr float kInstructionChoices[] = {3, 5, 10, 20};

  // `logical` is pressed by `physical` from now on; returns the other logical keys that
  // `physical` also presses (the conflict to warn about), empty when there is none.
  static std::vector<hc::KeyCode> Rebind(hc::KeyCode logical, hc::KeyCode physical);
  // Every key back in its own place.
  static void ResetBindings();
};
