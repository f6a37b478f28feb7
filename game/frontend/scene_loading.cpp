/*
 * Runs three fill bars on scaled game time, so each component first puts the time scale back to 1;
 * a scale left near zero by a pause would all but stop them. The splash opens the menu when its
 * bar is full. The loading screen checks its scene name, starts a background load at the end of a
 * frame and holds activation back until its bar is full. The in-scene overlay starts no load and
 * only hides its canvas.
 */
#include "game/frontend/scene_loading.h"

#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh_loader.h"
#include "engine/platform/app_services.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/build_list.h"
#include "kits/ads/ads.h"

namespace {
constexpr int kMainMenuBuildIndex = 1;
constexpr float kFullEnough = 0.99f;
}  // namespace

void loadingStart::Awake() {
  hc::ads::Ads::Service().Initialize();
  hc::Time::setTimeScale(1);
}

void loadingStart::Start() {
  hc::AudioListener::setVolume(1);
  if (loadingBar) loadingBar->SetActive(true);
  // Lets Update start filling; it is cleared once the menu load is requested, so the request is
  // made once.
  isComplete = true;
}

void loadingStart::Update() {
  if (!isComplete || !fillBar) return;
  if (fillBar->fillAmount() < 1) fillBar->setFillAmount(fillBar->fillAmount() + fillSpeed * hc::Time::deltaTime());
  if (fillBar->fillAmount() == 1) {
    hc::SceneManager::LoadScene(kMainMenuBuildIndex);
    isComplete = false;
  }
}

void loadingStart::PrivacyPolicyLink() { hc::OpenURL(privacyPolicyUrl); }

void Loading::Awake() { sceneName = hc::Prefs::GetString("Mode", "5_MainScene"); }

void Loading::Start() {
  hc::Time::setTimeScale(1);
  // Checked before any load starts, so an unknown name leads back to the menu.
  if (!hc::BuildList::IndexOf(sceneName)) {
    BackToMainMenu("is not a scene of this build");
    return;
  }
  // With no bar to wait for, the scene is loaded directly.
  if (!imgLoadingFill) {
    hc::SceneManager::LoadScene(sceneName);
    return;
  }
  imgLoadingFill->setFillAmount(0);
  StartSequence(LoadScene());
}

hc::Sequence Loading::LoadScene() {
  co_await hc::EndOfFrame();
  async = hc::SceneManager::LoadSceneAsync(sceneName);
  // Holds the loaded scene back until Update sees a full bar.
  async->allowSceneActivation = false;
}

void Loading::Update() {
  if (!imgLoadingFill) return;
  if (async && async->isDone() && !async->error().empty()) {
    BackToMainMenu("could not be opened");
    return;
  }
  // At the default speed of 0.1 the bar needs about 9.9 seconds to reach 0.99, then snaps to 1.
  if (imgLoadingFill->fillAmount() < kFullEnough) {
    imgLoadingFill->setFillAmount(imgLoadingFill->fillAmount() + fillSpeed * hc::Time::deltaTime());
  } else {
    imgLoadingFill->setFillAmount(1);
    // Permission waits for the background load to have been started.
    if (async) async->allowSceneActivation = true;
  }
}

void Loading::BackToMainMenu(const std::string& why) {
  hc::log::EngineError(fmt::format("loading: mode \"{}\" {}; back to the main menu", sceneName, why));
  // Dropping the handle keeps Update from seeing the same error again and repeating the report.
  async.reset();
  hc::SceneManager::LoadScene(kMainMenuBuildIndex);
}

void LoadingInScene::Start() {
  hc::Time::setTimeScale(1);
  if (imgLoadingFill) {
    imgLoadingFill->setFillAmount(0);
  } else {
    HideCanvas();
  }
}

void LoadingInScene::Update() {
  if (!imgLoadingFill) return;
  if (imgLoadingFill->fillAmount() < kFullEnough) {
    imgLoadingFill->setFillAmount(imgLoadingFill->fillAmount() + fillSpeed * hc::Time::deltaTime());
  } else if (!hc::NavMeshLoader::BuildPending()) {
    // The scene's navigation mesh may still be building; the bar stays short of full until then.
    imgLoadingFill->setFillAmount(1);
    HideCanvas();
  }
}

void LoadingInScene::OnDisable() {
  // Leaves the bar empty, so a later showing fills from zero.
  if (imgLoadingFill) imgLoadingFill->setFillAmount(0);
}

void LoadingInScene::HideCanvas() {
  if (LoadingCanvas) LoadingCanvas->gameObject()->SetActive(false);
}
