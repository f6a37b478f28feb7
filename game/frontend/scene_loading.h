#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

// The three loading bars. Each fills by a fixed speed per second of game time.

// The splash: starts the advertising service, fills its bar, then opens build position 1.
class loadingStart : public hc::Component {
 public:
  hc::Ref<hc::GameObject> loadingBar;
  hc::Ref<hc::Image> fillBar;
  float fillSpeed = 0;
  bool isComplete = false;
  std::string privacyPolicyUrl;

  void Awake() override;
  void Start() override;
  void Update() override;
  void PrivacyPolicyLink();
};

// The loading screen: loads the scene named by "Mode" in the background while its bar fills,
// and lets it activate once the bar is full.
class Loading : public hc::Component {
 public:
  std::string sceneName;
  hc::Ref<hc::Image> imgLoadingFill;
  float fillSpeed = 0.1f;
  // Not scene data: the handle of the background load this screen starts.
  std::shared_ptr<hc::AsyncOperation> async;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  hc::Sequence LoadScene();
  // A mode that this build cannot open is reported, and the player is taken back to the menu.
  void BackToMainMenu(const std::string& why);
};

// An overlay that hides a scene's first seconds behind a filling bar.
class LoadingInScene : public hc::Component {
 public:
  hc::Ref<hc::Canvas> LoadingCanvas;
  hc::Ref<hc::Image> imgLoadingFill;
  float fillSpeed = 0.1f;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void HideCanvas();
};
