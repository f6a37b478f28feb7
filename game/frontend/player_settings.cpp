/*
 * Keeps each setting under a preference key and pushes it into the input, text, window or sound
 * system. The volume, mouse, full screen and text size setters store the value and then apply it,
 * while key changes alter the live map first and save the text made from it. ApplyControls brings
 * the stored values back into force. Getters read the preferences on each call, so no second copy
 * can drift from them.
 */
#include "game/frontend/player_settings.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/platform/app_services.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/text_size.h"
#include "game/core/global_prefs.h"
#include "game/frontend/sound_manager.h"

namespace {

constexpr const char* kBindingsKey = "KeyBindings";
constexpr const char* kSensitivityKey = "MouseSensitivity";
constexpr const char* kInvertKey = "InvertMouseY";
constexpr const char* kFullscreenKey = "Fullscreen";
constexpr const char* kInstructionKey = "InstructionSeconds";
constexpr const char* kTextSizeKey = "TextSize";

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

void SaveBindings() { hc::Prefs::SetString(kBindingsKey, hc::Input::Current().remap().ToText()); }

}  // namespace

void PlayerSettings::ApplyControls() {
  std::string error;
  hc::Input::Current().remap() = hc::KeyRemap::FromText(hc::Prefs::GetString(kBindingsKey), &error);
  if (!error.empty()) hc::log::EngineError("settings: \"KeyBindings\": " + error);
  hc::Input::Current().SetMouseLook(MouseSensitivity(), InvertMouseY());
  hc::TextSize::SetScale(TextScale());
  // Without this check the getter's default of off would force a window on a player who never
  // chose.
  if (hc::Prefs::HasKey(kFullscreenKey))
    hc::SetFullscreenWish(Fullscreen() ? hc::FullscreenWish::Fullscreen : hc::FullscreenWish::Windowed);
}

void PlayerSettings::SetMasterVolume(float value) {
  GlobalPrefs::setGameVolume(Clamp01(value));
  SoundManager::Ins()->GlobalVolumeChanged(Clamp01(value));
}

void PlayerSettings::SetMusicVolume(float value) {
  GlobalPrefs::setMusicVolume(Clamp01(value));
  SoundManager::Ins()->GlobalMusicVolumeChanged(Clamp01(value));
}

void PlayerSettings::SetEffectsVolume(float value) {
  GlobalPrefs::setSoundVolume(Clamp01(value));
  SoundManager::Ins()->GlobalSoundVolumeChanged(Clamp01(value));
}

float PlayerSettings::MouseSensitivity() {
  // Clamped on reading too, so a stored 10 from elsewhere still acts as 3.
  return std::clamp(hc::Prefs::GetFloat(kSensitivityKey, 1.0f), kLeastSensitivity, kMostSensitivity);
}

void PlayerSettings::SetMouseSensitivity(float value) {
  hc::Prefs::SetFloat(kSensitivityKey, std::clamp(value, kLeastSensitivity, kMostSensitivity));
  // Sensitivity and inversion go to the input as a pair, so changing one has to pass the stored
  // value of the other along.
  hc::Input::Current().SetMouseLook(MouseSensitivity(), InvertMouseY());
}

bool PlayerSettings::InvertMouseY() { return hc::Prefs::GetInt(kInvertKey, 0) != 0; }

void PlayerSettings::SetInvertMouseY(bool invert) {
  hc::Prefs::SetInt(kInvertKey, invert ? 1 : 0);
  hc::Input::Current().SetMouseLook(MouseSensitivity(), InvertMouseY());
}

bool PlayerSettings::Fullscreen() { return hc::Prefs::GetInt(kFullscreenKey, 0) != 0; }

void PlayerSettings::SetFullscreen(bool fullscreen) {
  hc::Prefs::SetInt(kFullscreenKey, fullscreen ? 1 : 0);
  hc::SetFullscreenWish(fullscreen ? hc::FullscreenWish::Fullscreen : hc::FullscreenWish::Windowed);
}

float PlayerSettings::TextScale() {
  const float stored = hc::Prefs::GetFloat(kTextSizeKey, 1.0f);
  // Exact comparison works because CycleTextScale stores these same constants; any other stored
  // number, such as 1.3, falls back to 1.
  for (float size : kTextSizes)
    if (size == stored) return size;
  return 1.0f;
}

float PlayerSettings::CycleTextScale() {
  const float now = TextScale();
  // Stays the answer when the loop finds no successor, which wraps the last size round: 1 gives
  // 1.25, 1.25 gives 1.5, and 1.5 gives 1 again.
  float next = kTextSizes[0];
  for (std::size_t i = 0; i + 1 < std::size(kTextSizes); ++i)
    if (kTextSizes[i] == now) next = kTextSizes[i + 1];
  hc::Prefs::SetFloat(kTextSizeKey, next);
  hc::TextSize::SetScale(next);
  return next;
}

float PlayerSettings::InstructionSeconds(float sceneDefault) {
  // An absent key means no choice was made, so each scene keeps its own time.
  if (!hc::Prefs::HasKey(kInstructionKey)) return sceneDefault;
  const float stored = hc::Prefs::GetFloat(kInstructionKey, sceneDefault);
  for (float choice : kInstructionChoices)
    if (choice == stored) return choice;
  return sceneDefault;
}

float PlayerSettings::CycleInstructionSeconds() {
  // With nothing stored the cycle counts from 5, so the first press gives 10; after 20 it wraps to
  // 3.
  const float now = InstructionSeconds(kInstructionChoices[1]);
  float next = kInstructionChoices[0];
  for (std::size_t i = 0; i + 1 < std::size(kInstructionChoices); ++i)
    if (kInstructionChoices[i] == now) next = kInstructionChoices[i + 1];
  hc::Prefs::SetFloat(kInstructionKey, next);
  return next;
}

std::vector<hc::KeyCode> PlayerSettings::Rebind(hc::KeyCode logical, hc::KeyCode physical) {
  hc::KeyRemap& remap = hc::Input::Current().remap();
  remap.Set(logical, physical);
  SaveBindings();
  // Asked after Set, so the answer reflects the new binding.
  return remap.ConflictsOf(logical);
}

void PlayerSettings::ResetBindings() {
  hc::Input::Current().remap().Reset();
  SaveBindings();
}
