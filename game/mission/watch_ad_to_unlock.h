#pragma once

#include "engine/core/component.h"
#include "engine/ui/button.h"

// A watch-video offer on a level button (named with its level number): only the first locked
// level button that starts in a visit of the level-selection screen shows it.
class WatchAdToUnlock : public hc::Component {
 public:
  hc::Ref<hc::Button> btnWatchVideo;
  bool Unlock = false;

  void Start() override;
  void CheckForWatchVideo();
};
