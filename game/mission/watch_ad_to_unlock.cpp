/*
 * Reads a level number from the button's name to find out whether that level is locked, and lets
 * the first locked button claim the single video offer through the store's shared isFirst flag.
 */
#include "game/mission/watch_ad_to_unlock.h"

#include <charconv>

#include "engine/core/game_object.h"
#include "game/mission/level_manger.h"
#include "game/services/rewarded_offer.h"

void WatchAdToUnlock::Start() {
  LevelManger* store = LevelManger::ins.get();
  if (!store) return;
  const std::string& name = gameObject()->name();
  int level = 0;
  auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), level);
  // The whole name must be a number within the list: "3" reads Levels[2], while "3a", "0" and an
  // empty name leave the button untouched.
  if (err != std::errc() || end != name.data() + name.size() || level < 1 ||
      level > static_cast<int>(store->Levels.size())) {
    return;
  }
  Unlock = store->Levels[level - 1];
  if (!Unlock && !store->isFirst) {
    if (btnWatchVideo) btnWatchVideo->gameObject()->SetActive(true);
    store->isFirst = true;
  }
}

void WatchAdToUnlock::CheckForWatchVideo() {
  RunRewardedOffer([] {
    if (LevelManger* store = LevelManger::ins.get()) store->Completed(3);
  });
}
