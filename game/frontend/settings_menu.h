#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/field_codec.h"
#include "engine/core/transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "kits/character/generic_input.h"

// The settings panel, the same in the menu and in pause: volumes, mouse look, full screen and
// the keys. Every change is in force at once and kept in the preferences (PlayerSettings). Each
// key action gets a row; pressing it waits for the next key or mouse button, which then presses
// that action, and a key that now presses two actions is named in a warning. Its buttons are
// found by name among its children: InvertY, Fullscreen, InstructionTime, TextSize, ResetKeys,
// Back.
class SettingsMenu : public hc::Component {
 public:
  // One remappable action: what the row says and the key the game's bindings read for it.
  struct KeyAction {
    std::string name;
    std::string key;

    static void Describe(hc::RecordBuilder<KeyAction>& b) {
      b.Field("name", &KeyAction::name).Field("key", &KeyAction::key);
    }
  };

  hc::Ref<hc::Slider> masterVolume;
  hc::Ref<hc::Slider> musicVolume;
  hc::Ref<hc::Slider> effectsVolume;
  hc::Ref<hc::Slider> mouseSensitivity;
  hc::Ref<hc::Text> masterValue;
  hc::Ref<hc::Text> musicValue;
  hc::Ref<hc::Text> effectsValue;
  hc::Ref<hc::Text> sensitivityValue;
  hc::Ref<hc::Text> invertLabel;
  hc::Ref<hc::Text> fullscreenLabel;
  hc::Ref<hc::Text> instructionLabel;
  hc::Ref<hc::Text> textSizeLabel;
  // Receives one row per action, copied from the row template.
  hc::Ref<hc::Transform> keyList;
  hc::Ref<hc::GameObject> keyRowTemplate;
  hc::Ref<hc::Text> keyStatus;
  std::vector<KeyAction> actions;
  int rowsPerColumn = 12;
  float rowHeight = 40;
  float columnWidth = 330;
  // Closes the panel; empty where the pause screen closes it instead.
  hc::character::GenericInput backInput{"Escape", "", ""};
  // The row waiting for a key, or -1.
  int waitingFor = -1;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void ToggleInvertY();
  void ToggleFullscreen();
  void CycleInstructionTime();
  void CycleTextSize();
  void ResetKeys();
  void Rebind(int action);
  void Close();

 private:
  void BuildRows();
  void Refresh();
  std::string ActionsOn(const std::string& logicalKey) const;
  std::vector<hc::Ref<hc::Text>> rowLabels_;
};
