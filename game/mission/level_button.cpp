/*
 * Fills in one level-selection button from the progress store and starts its level when pressed.
 * The object's name supplies the level number, which Show checks against the store's level list
 * before using it as an index. Play stores that number for the mission scene and then loads the
 * loading screen.
 */
#include "game/mission/level_button.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/image.h"
#include "game/core/global_prefs.h"
#include "engine/platform/prefs.h"
#include "game/mission/level_manger.h"

void Levels::Start() {
  // A mission left while paused does not restore the time scale itself, so it is reset here.
  hc::Time::setTimeScale(1);
  LevelManger* store = LevelManger::ins.get();
  if (!store) return;
  if (store->zigzag) InitializeLevel();
  if (store->icons) InitializeIcons();
}

// The whole name must be a number that fits an int: "12" gives 12, while "12a" gives 0, which Show
// rejects.
int Levels::Number() const {
  const std::string& name = gameObject()->name();
  int n = 0;
  auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), n);
  return err == std::errc() && end == name.data() + name.size() ? n : 0;
}

void Levels::InitializeLevel() { Show(true, false); }

void Levels::InitializeIcons() { Show(false, true); }

void Levels::Show(bool scroll, bool picture) {
  LevelManger* store = LevelManger::ins.get();
  if (!store) return;
  for (auto& label : LevelNo)
    if (label) label->text = gameObject()->name();
  const int n = Number();
  // A button outside the mode's levels shows as locked.
  if (n < 1 || n > static_cast<int>(store->Levels.size())) return;
  if (picture && btn && n <= static_cast<int>(store->icon.size())) {
    if (auto* image = btn->GetComponent<hc::Image>()) image->sprite = store->icon[n - 1];
  }
  const int stars = store->Stars[n - 1];
  Unlock = store->Levels[n - 1];
  if (Unlock) {
    if (LockIcon) LockIcon->SetActive(false);
    if (btn) btn->interactable = true;
    if (scroll) store->ScrollPosition(n - 1);
    for (auto& label : LevelNo)
      if (label) label->gameObject()->SetActive(true);
  }
  // The current level shows its marker instead of its stars.
  if (n == store->currentLevel) {
    if (CurrentLevel) CurrentLevel->SetActive(true);
    return;
  }
  for (int i = 0; i < stars && i < static_cast<int>(Stars.size()); ++i)
    if (Stars[i]) Stars[i]->SetActive(true);
}

void Levels::Play() {
  const int n = Number();
  GlobalPrefs::setLevelNo(n);
  hc::Prefs::SetInt("Complete", n);
  hc::SceneManager::LoadScene("4_Loading");
}
