#include "game/mission/level_manger.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/std.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/damaged_file.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/rect_layout.h"

hc::Ref<LevelManger> LevelManger::ins;

namespace {
constexpr int kMainMenuBuildIndex = 1;
}

void LevelManger::Awake() {
  Register();
  ReadMode();
  if (zigzag) InitializeLevel();
  if (icons) InitializeIcon();
  InitializVariables();
  scrollRect = FindScrollList();
}

hc::ScrollRect* LevelManger::FindScrollList() const {
  // The scroll list is the level list itself, so that it clips the buttons and takes the
  // pointer's drags and the wheel; one on the store's own object is taken first.
  if (auto* own = GetComponent<hc::ScrollRect>()) return own;
  return parentFirst ? parentFirst->gameObject()->GetComponentInParent<hc::ScrollRect>() : nullptr;
}

void LevelManger::Register() {
  if (ins && ins.get() != this) {
    // The survivor was set up for an earlier visit: it re-reads the mode (its file may differ)
    // and takes over this screen's scroll list, whose buttons will ask it for their state.
    hc::Destroy(gameObject());
    ins->TakeOverScreen(*this);
    ins->data.reset();
    ins->ReadMode();
    ins->InitializVariables();
    return;
  }
  ins = this;
  hc::DontDestroyOnLoad(gameObject());
}

void LevelManger::TakeOverScreen(const LevelManger& newer) {
  zigzag = newer.zigzag;
  icons = newer.icons;
  icon = newer.icon;
  offset = newer.offset;
  parentFirst = newer.parentFirst;
  IconTemplate = newer.IconTemplate;
  auto* mine = GetComponent<hc::ScrollRect>();
  auto* theirs = newer.FindScrollList();
  if (mine && theirs && theirs->gameObject() == newer.gameObject()) {
    mine->content = theirs->content;
    mine->viewport = theirs->viewport;
  } else {
    scrollRect = theirs;
  }
}

void LevelManger::InitializeLevel() { BuildButtons(); }

void LevelManger::InitializeIcon() { BuildButtons(); }

void LevelManger::BuildButtons() {
  if (!IconTemplate || !parentFirst) return;
  for (int n = 1; n <= TotalLevels; ++n) {
    hc::GameObject* button = hc::Instantiate(*IconTemplate, parentFirst.get(), true);
    if (!button) return;
    button->transform()->setLocalScale(hc::vec3::one);
    button->setName(std::to_string(n));
  }
}

void LevelManger::ScrollPosition(int level) {
  if (scrollRect && TotalLevels > 0) {
    scrollRect->setHorizontalNormalizedPosition(offset + static_cast<float>(level) / static_cast<float>(TotalLevels));
  }
}

void LevelManger::MainMenu() { hc::SceneManager::LoadScene(kMainMenuBuildIndex); }

void LevelManger::ReadMode() {
  FileName = hc::Prefs::GetString("Mode");
  TotalLevels = hc::Prefs::GetInt("MaxLevels");
  if (TotalLevels > kMostLevels || TotalLevels < 0) {
    hc::log::EngineError(fmt::format("level progress: \"MaxLevels\" {} is outside 0 to {}; {} levels are used",
                                     TotalLevels, kMostLevels, std::clamp(TotalLevels, 0, kMostLevels)));
    TotalLevels = std::clamp(TotalLevels, 0, kMostLevels);
  }
  path_ = LevelDataPath(hc::DataFolder::Path(), FileName);
  if (!path_) {
    hc::log::EngineError(fmt::format(
        "level progress: mode \"{}\" is not a plain file name of at most {} bytes; progress is kept in memory only",
        FileName.substr(0, kLongestModeName), kLongestModeName));
  }
}

void LevelManger::InitializVariables() {
  Load();
  if (!data || data->getIsGameStartedFirstTime()) {
    BuildFresh(false, 0, false);
    Save();
    Load();
  }
  // A file written for another level count is fitted to this mode: missing levels are locked
  // with no stars, and the next save writes the full count.
  Stars.assign(data->getStars().begin(), data->getStars().end());
  Levels = data->getLevels();
  const std::size_t count = static_cast<std::size_t>(std::max(TotalLevels, 0));
  Stars.resize(count, 0);
  Levels.resize(count, false);
  highScore = data->getHighScore();
  IsGameStartedFirstTime = data->getIsGameStartedFirstTime();
  ComputeCurrentLevel();
}

void LevelManger::Load() {
  if (!path_) return;
  auto loaded = LoadLevelData(*path_);
  if (loaded) {
    data = std::move(loaded).Value();
    return;
  }
  std::error_code error;
  if (std::filesystem::symlink_status(*path_, error).type() == std::filesystem::file_type::not_found) return;
  // What could not be read is never written over: it moves aside first, or the run keeps its
  // progress in memory.
  auto copy = hc::SetAsideDamagedFile(*path_);
  if (copy) {
    hc::log::EngineError(fmt::format("level progress: {}; kept it as {} and started fresh progress", loaded.Error(),
                                     copy.Value()));
  } else {
    hc::log::EngineError(fmt::format("level progress: {}; it {}, so progress is kept in memory only",
                                     loaded.Error(), copy.Error()));
    path_.reset();
  }
}

// Entries past the mode's level count (a file written when the mode had more levels) are kept
// as they were read.
template <typename T, typename Saved>
std::vector<Saved> WithExtraEntries(const std::vector<T>& current, const std::vector<Saved>& saved) {
  std::vector<Saved> merged(current.begin(), current.end());
  if (saved.size() > merged.size()) merged.insert(merged.end(), saved.begin() + static_cast<std::ptrdiff_t>(merged.size()), saved.end());
  return merged;
}

void LevelManger::Save() {
  if (!data) return;
  data->setStars(WithExtraEntries(Stars, data->getStars()));
  data->setHighScore(highScore);
  data->setLevels(WithExtraEntries(Levels, data->getLevels()));
  data->setIsGameStartedFirstTime(IsGameStartedFirstTime);
  if (!path_) return;
  if (auto status = SaveLevelData(*path_, *data); !status) {
    hc::log::EngineError("level progress: " + status.Message());
  }
}

void LevelManger::BuildFresh(bool firstTimeFlag, int stars, bool allUnlocked) {
  const std::size_t count = static_cast<std::size_t>(std::max(TotalLevels, 0));
  if (count == 0) hc::log::EngineError("level progress: mode \"" + FileName + "\" has no levels");
  Stars.assign(count, stars);
  highScore = 0;
  IsGameStartedFirstTime = firstTimeFlag;
  Levels.assign(count, allUnlocked);
  if (count > 0) Levels[0] = true;
  data = LevelData(std::vector<std::int32_t>(Stars.begin(), Stars.end()), highScore, Levels,
                   IsGameStartedFirstTime);
}

void LevelManger::ComputeCurrentLevel() {
  currentLevel = 0;
  for (std::size_t i = 0; i < Levels.size(); ++i)
    if (Levels[i]) currentLevel = static_cast<int>(i) + 1;
}

void LevelManger::Record(int unlock, int starred, int star) {
  if (unlock >= 1 && unlock <= static_cast<int>(Levels.size())) Levels[unlock - 1] = true;
  if (starred >= 1 && starred <= static_cast<int>(Stars.size())) Stars[starred - 1] = star;
}

void LevelManger::ReloadActiveScene() { hc::SceneManager::LoadScene(hc::SceneManager::ActiveSceneName()); }

// The completion operations record only while some level is still locked; saving, logging and
// reloading happen either way.
void LevelManger::LevelCompleteWithoutSceneChange(int star) {
  if (currentLevel < TotalLevels) {
    int complete = hc::Prefs::GetInt("Complete");
    Record(complete, complete - 1, star);
  }
  Save();
}

void LevelManger::LastLevelCompleted(int level, int star) {
  if (level >= 1 && level <= static_cast<int>(Stars.size())) Stars[level - 1] = std::max(Stars[level - 1], star);
  Save();
}

void LevelManger::LevelCompleted(int star) {
  if (currentLevel < TotalLevels) {
    int complete = hc::Prefs::GetInt("Complete");
    Record(complete + 1, complete, star);
  }
  Save();
  ReloadActiveScene();
}

void LevelManger::Completed(int star) {
  if (currentLevel < TotalLevels) Record(currentLevel + 1, currentLevel, star);
  hc::log::Info(std::to_string(currentLevel));
  Save();
  ReloadActiveScene();
}

void LevelManger::CompletedOnvideo() { Completed(1); }

void LevelManger::nextLevelbtn() { CompletedOnvideo(); }

void LevelManger::Reset() {
  BuildFresh(true, 0, false);
  ComputeCurrentLevel();
  Save();
  ReloadActiveScene();
}

void LevelManger::UnlockAllLevel() {
  BuildFresh(false, 3, true);
  currentLevel = TotalLevels;
  Save();
}
