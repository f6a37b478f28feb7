#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// One button of the level-selection screen, named with its level number ("1", "2", ...). On its
// first frame it shows the level's lock, number, stars and current-level marker from the level
// progress store; pressing it starts the level through the loading screen.
class Levels : public hc::Component {
 public:
  bool Unlock = false;
  hc::Ref<hc::Button> btn;
  std::vector<hc::Ref<hc::Text>> LevelNo;
  std::vector<hc::Ref<hc::GameObject>> Stars;
  hc::Ref<hc::GameObject> CurrentLevel;
  hc::Ref<hc::GameObject> LockIcon;

  void Start() override;
  void InitializeLevel();
  void InitializeIcons();
  void Play();

 private:
  // The level number from the object's name, or 0 when the name is not one.
  int Number() const;
  void Show(bool scroll, bool picture);
};
