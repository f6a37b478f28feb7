#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/scroll_rect.h"
#include "game/mission/level_data.h"

// The level progress store of the chosen game mode: which levels are unlocked and their stars,
// kept in <data folder>/<Mode>.dat. Created by the level-selection screen, it stays reachable
// through `ins` from the gameplay scene afterwards. Its screen side builds the level buttons
// from a template and scrolls their list.
class LevelManger : public hc::Component {
 public:
  static hc::Ref<LevelManger> ins;
  // A mode asking for more levels is given this many: each level costs a button and memory.
  static constexpr int kMostLevels = 1000;

  // Not scene data: the progress file as read; its values show in the fields below.
  std::optional<LevelData> data;
  std::vector<int> Stars;
  int highScore = 0;
  std::vector<bool> Levels;
  bool IsGameStartedFirstTime = false;
  int currentLevel = 0;
  std::string FileName;
  int TotalLevels = 0;
  bool isFirst = false;

  // The screen side.
  hc::Ref<hc::Transform> parentFirst;
  hc::Ref<hc::GameObject> IconTemplate;
  bool zigzag = false;
  bool icons = false;
  std::vector<std::string> icon;
  float offset = 0;
  // Found at creation: on the same object, else the list that holds `parentFirst`.
  hc::Ref<hc::ScrollRect> scrollRect;

  void Awake() override;
  void InitializeLevel();
  void InitializeIcon();
  void ScrollPosition(int level);
  void MainMenu();

  // Registration and the data set-up; the screen side runs its steps between these.
  // The first live store wins. A later one still sets itself up and goes at the end of the
  // frame; the survivor then serves the mode just chosen on the new screen.
  void Register();
  void ReadMode();
  void InitializVariables();
  void Load();
  void Save();

  void LevelCompleteWithoutSceneChange(int star);
  // The last level of the mode was won: it gets `star` stars (never fewer than it had) and the
  // progress is saved, whether or not every level was unlocked before.
  void LastLevelCompleted(int level, int star);
  void LevelCompleted(int star);
  void Completed(int star);
  void CompletedOnvideo();
  void nextLevelbtn();
  void Reset();
  void UnlockAllLevel();

 private:
  void BuildButtons();
  hc::ScrollRect* FindScrollList() const;
  void TakeOverScreen(const LevelManger& newer);
  void BuildFresh(bool firstTimeFlag, int stars, bool allUnlocked);
  void ComputeCurrentLevel();
  // Unlocks level `unlock` and gives level `starred` its stars, where they exist.
  void Record(int unlock, int starred, int star);
  void ReloadActiveScene();
  // Null when "Mode" is not a plain file name: the store then keeps its progress in memory.
  std::optional<std::filesystem::path> path_;
};
