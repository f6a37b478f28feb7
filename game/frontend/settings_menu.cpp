/*
 * Connects the panel's sliders, buttons and key rows to PlayerSettings, which stores and applies
 * each change. Handlers change the setting and then call Refresh, which reads everything back, so
 * the panel shows what was really kept. Rebinding is spread over frames: Rebind marks a row in
 * waitingFor, and Update takes the next physical key for it. Awake builds the rows once, and
 * rowLabels_ runs parallel to actions by index.
 */
#include "game/frontend/settings_menu.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_layout.h"
#include "game/core/global_prefs.h"
#include "game/frontend/player_settings.h"
#include "game/frontend/sound_manager.h"

namespace {

// Rounds to the nearest whole number where a plain cast would cut off: 0.756 shows as 76%.
std::string Percent(float value) { return fmt::format("{}%", static_cast<int>(std::lround(value * 100))); }

void SetText(const hc::Ref<hc::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

// Sets the slider without raising its listeners, so that showing the panel changes nothing.
void Show(const hc::Ref<hc::Slider>& slider, float value) {
  if (slider) slider->SetValueWithoutNotify(value);
}

}  // namespace

void SettingsMenu::Awake() {
  // Each listener holds a Ref and tests it before touching the panel.
  hc::Ref<SettingsMenu> self(this);
  const auto listen = [&](const hc::Ref<hc::Slider>& slider, void (*apply)(float)) {
    if (!slider) return;
    slider->onValueChanged.AddListener([self, apply](float v) {
      // The setter may clamp the value, so it runs before Refresh reads the result back.
      apply(v);
      if (self) self->Refresh();
    });
  };
  listen(masterVolume, &PlayerSettings::SetMasterVolume);
  listen(musicVolume, &PlayerSettings::SetMusicVolume);
  listen(effectsVolume, &PlayerSettings::SetEffectsVolume);
  listen(mouseSensitivity, &PlayerSettings::SetMouseSensitivity);
  // A missing child or one without a button is skipped, so a panel may leave out any of these
  // controls.
  const auto wire = [&](const char* name, void (SettingsMenu::*op)()) {
    hc::Transform* child = transform()->Find(name);
    auto* button = child ? child->gameObject()->GetComponent<hc::Button>() : nullptr;
    if (!button) return;
    button->onClick.AddListener([self, op] {
      if (self) (self.get()->*op)();
    });
  };
  wire("InvertY", &SettingsMenu::ToggleInvertY);
  wire("Fullscreen", &SettingsMenu::ToggleFullscreen);
  wire("InstructionTime", &SettingsMenu::CycleInstructionTime);
  wire("TextSize", &SettingsMenu::CycleTextSize);
  wire("ResetKeys", &SettingsMenu::ResetKeys);
  wire("Back", &SettingsMenu::Close);
  BuildRows();
}

void SettingsMenu::OnEnable() {
  // Drops a wait left over from an earlier showing, so that a stray key press cannot rebind
  // anything.
  waitingFor = -1;
  SetText(keyStatus, "Click an action, then press its new key.");
  Refresh();
}

void SettingsMenu::BuildRows() {
  if (!keyList || !keyRowTemplate) return;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    hc::GameObject* row = hc::Instantiate(*keyRowTemplate, keyList.get(), false);
    if (!row) return;
    row->setName("Key" + std::to_string(i));
    row->SetActive(true);
    // Captured by value in the click listener, so each row keeps its own action number.
    const int index = static_cast<int>(i);
    if (auto* layout = row->GetComponent<hc::RectLayout>()) {
      layout->anchorMin = layout->anchorMax = {0.0f, 1.0f};
      layout->pivot = {0.0f, 1.0f};
      // Rows fill a column downwards, then move right. With 12 rows per column, index 14 falls in
      // column 1, row 2: x is 330 and y is -80. rowsPerColumn must not be zero, as it divides
      // here.
      layout->anchoredPosition = {static_cast<float>(index / rowsPerColumn) * columnWidth,
                                  -static_cast<float>(index % rowsPerColumn) * rowHeight};
      // Smaller than the cell, which leaves a gap of 10 between columns and 6 between rows.
      layout->sizeDelta = {columnWidth - 10, rowHeight - 6};
    }
    hc::Ref<SettingsMenu> self(this);
    if (auto* button = row->GetComponent<hc::Button>())
      button->onClick.AddListener([self, index] {
        if (self) self->Rebind(index);
      });
    hc::Transform* label = row->transform()->Find("Label");
    // An entry is added even when the label is missing, so that later rows keep the same index as
    // their actions.
    rowLabels_.emplace_back(label ? label->gameObject()->GetComponent<hc::Text>() : nullptr);
  }
}

void SettingsMenu::Refresh() {
  // The sliders are set without notifying; otherwise their listeners would call Refresh again from
  // within Refresh.
  Show(masterVolume, GlobalPrefs::GameVolume());
  Show(musicVolume, GlobalPrefs::MusicVolume());
  Show(effectsVolume, GlobalPrefs::SoundVolume());
  Show(mouseSensitivity, PlayerSettings::MouseSensitivity());
  SetText(masterValue, Percent(GlobalPrefs::GameVolume()));
  SetText(musicValue, Percent(GlobalPrefs::MusicVolume()));
  SetText(effectsValue, Percent(GlobalPrefs::SoundVolume()));
  SetText(sensitivityValue, fmt::format("{:.1f}x", PlayerSettings::MouseSensitivity()));
  SetText(invertLabel, std::string("Invert mouse Y: ") + (PlayerSettings::InvertMouseY() ? "on" : "off"));
  SetText(fullscreenLabel, std::string("Full screen: ") + (PlayerSettings::Fullscreen() ? "on" : "off"));
  // The panel has no scene default to show, so an unset choice reads as 5 s, the same starting
  // point that the cycle uses.
  SetText(instructionLabel, fmt::format("Instruction stays: {} s",
                                        PlayerSettings::InstructionSeconds(PlayerSettings::kInstructionChoices[1])));
  SetText(textSizeLabel, fmt::format("Text size: {}%", static_cast<int>(std::lround(PlayerSettings::TextScale() * 100))));
  const hc::KeyRemap& remap = hc::Input::Current().remap();
  // Bounded by both lists, because there are no labels when the key list or the row template is
  // absent.
  for (std::size_t i = 0; i < actions.size() && i < rowLabels_.size(); ++i) {
    std::optional<hc::KeyCode> logical = hc::FindKey(actions[i].key);
    // A name that is not a known key is shown as written.
    const std::string physical = logical ? std::string(hc::KeyName(remap.PhysicalFor(*logical))) : actions[i].key;
    const bool waiting = static_cast<int>(i) == waitingFor;
    SetText(rowLabels_[i], actions[i].name + ": " + (waiting ? "press a key..." : physical));
  }
}

void SettingsMenu::Update() {
  // The back key is read only when no row is waiting, so Escape during a wait cancels the wait and
  // leaves the panel open.
  if (waitingFor < 0) {
    if (backInput.GetButtonDown()) Close();
    return;
  }
  // Reads the key itself and not its remapped meaning, since the physical key is what gets bound.
  const hc::KeyCode pressed = hc::Input::Current().physicalKeyDown();
  if (pressed == hc::KeyCode::None) return;
  const int row = waitingFor;
  // Cleared before the outcome is known, so each press ends the wait; the row number is kept aside
  // for the messages.
  waitingFor = -1;
  // Escape cancels here, so it cannot be chosen as the new key for an action.
  if (pressed == hc::KeyCode::Escape) {
    SetText(keyStatus, "Kept as it was.");
    Refresh();
    return;
  }
  const std::optional<hc::KeyCode> logical = hc::FindKey(actions[static_cast<std::size_t>(row)].key);
  if (!logical) {
    SetText(keyStatus, "\"" + actions[static_cast<std::size_t>(row)].key + "\" is not a key; nothing changed.");
    return;
  }
  const std::vector<hc::KeyCode> conflicts = PlayerSettings::Rebind(*logical, pressed);
  const std::string name = std::string(hc::KeyName(pressed));
  // Only keys that an action of this list reads make a conflict worth a warning.
  std::string others;
  // Conflicts come as logical keys and are turned into action names. If K is given to one action
  // while it already presses the key of "Jump", the warning names "Jump"; a key that no listed
  // action reads adds nothing.
  for (hc::KeyCode other : conflicts) {
    const std::string named = ActionsOn(std::string(hc::KeyName(other)));
    if (!named.empty()) others += (others.empty() ? "" : ", ") + named;
  }
  if (others.empty())
    SetText(keyStatus, actions[static_cast<std::size_t>(row)].name + " is now " + name + ".");
  else
    SetText(keyStatus, "Warning: " + name + " now also presses " + others + ".");
  Refresh();
}

// Several actions may share a key, so their names are joined, as in "Jump / Climb"; an empty
// result means that no listed action reads it.
std::string SettingsMenu::ActionsOn(const std::string& logicalKey) const {
  std::string names;
  for (const KeyAction& action : actions)
    if (action.key == logicalKey) names += (names.empty() ? "" : " / ") + action.name;
  return names;
}

void SettingsMenu::ToggleInvertY() {
  PlayerSettings::SetInvertMouseY(!PlayerSettings::InvertMouseY());
  SoundManager::Ins()->PlaySoundFX("ButtonSound");
  Refresh();
}

void SettingsMenu::ToggleFullscreen() {
  PlayerSettings::SetFullscreen(!PlayerSettings::Fullscreen());
  SoundManager::Ins()->PlaySoundFX("ButtonSound");
  Refresh();
}

void SettingsMenu::CycleInstructionTime() {
  PlayerSettings::CycleInstructionSeconds();
  SoundManager::Ins()->PlaySoundFX("ButtonSound");
  Refresh();
}

void SettingsMenu::CycleTextSize() {
  PlayerSettings::CycleTextScale();
  SoundManager::Ins()->PlaySoundFX("ButtonSound");
  Refresh();
}

void SettingsMenu::ResetKeys() {
  PlayerSettings::ResetBindings();
  // Ends a pending wait as well, so the next key press does not undo part of the reset.
  waitingFor = -1;
  SetText(keyStatus, "Every key is back in its place.");
  SoundManager::Ins()->PlaySoundFX("ButtonSound");
  Refresh();
}

// Only starts the wait; the binding changes in Update when a key arrives. Clicking another row
// meanwhile moves the wait to that row.
void SettingsMenu::Rebind(int action) {
  if (action < 0 || action >= static_cast<int>(actions.size())) return;
  waitingFor = action;
  SetText(keyStatus, "Press the new key for " + actions[static_cast<std::size_t>(action)].name + " (Escape keeps it).");
  Refresh();
}

void SettingsMenu::Close() {
  // Cleared before the panel is hidden, so no row is left waiting while it is out of sight.
  waitingFor = -1;
  SoundManager::Ins()->PlaySoundFX("ButtonSound");
  gameObject()->SetActive(false);
}
