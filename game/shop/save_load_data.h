#pragma once

#include "engine/core/component.h"
#include "engine/platform/status.h"

namespace ShopUpgradeSystem {

class ShopUI;

// Loads and saves the shop screen's record in <data folder>/ShopData.json. The first visit
// (preference "ShopFirstTime" 0 or absent) writes the configured record; later visits read the
// file. Failures are logged and passed on to the caller, and the record in memory is kept; a
// file that could not be read is set aside, never written over, and replaced at once by the
// record in memory with the ownership that could be recovered from it.
class SaveLoadData : public hc::Component {
 public:
  hc::Ref<ShopUI> shopUI;

  hc::Status Initialize();
  hc::Status LoadData();
  hc::Status SaveData();
  void ClearData();

  // Saves whenever the app pauses or resumes.
  void OnApplicationPause(bool paused) override;

 private:
  // A file that could not be read and could not be set aside either: saves leave it alone.
  bool unreadFileInPlace_ = false;
};

}  // namespace ShopUpgradeSystem
