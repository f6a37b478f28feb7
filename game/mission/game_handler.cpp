/*
 * Runs one mission from set-up to result. Awake turns the stored level and character into list
 * indices and builds the level, or leaves that to AfterTimeLine when the level has a timeline.
 * Update counts the time down. LevelUP or LevelFail, whichever comes first, ends the level and
 * starts two sequences with the same delay: one hides the HUD and plays the sound, the other pays
 * coins and raises the result event. Restarting or moving on is a scene load, with the level
 * number carried over in the stored preferences.
 */
#include "game/mission/game_handler.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/platform/app_services.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "game/core/global_prefs.h"
#include "game/core/saturating.h"
#include "game/frontend/player_settings.h"
#include "game/frontend/sound_manager.h"
#include "game/mission/level_manger.h"
#include "game/services/rewarded_offer.h"
#include "kits/ads/ads.h"
#include "kits/tween/tweens.h"
#include "kits/vehicle/traffic_spawner.h"

hc::Ref<GameHandler> GameHandler::ins;
bool GameHandler::levelUpInProgress = false;
bool GameHandler::levelFailInProgress = false;

namespace {
constexpr int kMainMenuBuildIndex = 1;
// Pausing slows game time instead of stopping it: ten real seconds advance it by about 0.01 s.
constexpr float kPauseTimeScale = 0.001f;
constexpr float kCoinTweenSeconds = 3;
constexpr float kInstructionSeconds = 3;
constexpr int kStarsForAWin = 3;

void ButtonSound() { SoundManager::Ins()->PlaySoundFX("ButtonSound"); }
void HideMediumRectangle() { hc::ads::Ads::Service().HideMediumRectangle(); }

void SetCanvas(const hc::Ref<hc::Canvas>& canvas, bool enabled) {
  if (canvas) canvas->setEnabled(enabled);
}
}  // namespace

void GameHandler::Levels::Describe(hc::RecordBuilder<Levels>& b) {
  b.Field("levelPrefab", &Levels::levelPrefab)
      .Field("LevelInstruction", &Levels::LevelInstruction)
      .Field("hasStartEvent", &Levels::hasStartEvent)
      .Field("EventLevelStart", &Levels::EventLevelStart)
      .Field("hasTriggerEvent", &Levels::hasTriggerEvent)
      .Field("EventCustomTrigger", &Levels::EventCustomTrigger)
      .Field("hasTimeLineEvent", &Levels::hasTimeLineEvent)
      .Field("EventTimeLine", &Levels::EventTimeLine)
      .Field("TimeLine", &Levels::TimeLine)
      .Field("TimeLineLevelEnd", &Levels::TimeLineLevelEnd);
}

GameHandler::Levels* GameHandler::CurrentLevelRecord() {
  return levelNo >= 0 && levelNo < static_cast<int>(levels.size()) ? &levels[levelNo] : nullptr;
}

void GameHandler::Raise(hc::GlobalEvent* event) {
  if (event) event->Raise();
}

void GameHandler::Awake() {
  // Set before the level is activated, because a LevelCountdown waking with it looks the
  // controller up through this reference.
  ins = this;
  levelNo = GlobalPrefs::LevelNo();
  playerId = GlobalPrefs::SelectedCar();
  hc::log::SetEnabled(false);
  // The stored number counts from 1 and the list from 0, so stored level 3 becomes index 2.
  levelNo -= 1;
  // Stored values that do not fit this scene's lists fall back to the first entry.
  if (!levels.empty() && (levelNo < 0 || levelNo >= static_cast<int>(levels.size()))) {
    hc::log::EngineError(fmt::format("mission: level {} is not one of this scene's {} levels; level 1 is set up",
                                     levelNo + 1, levels.size()));
    levelNo = 0;
  }
  if (!player.empty() && (playerId < 0 || playerId >= static_cast<int>(player.size()))) {
    hc::log::EngineError(fmt::format("mission: character {} is not one of this scene's {} characters; the first is used",
                                     playerId, player.size()));
    playerId = 0;
  }
  Levels* level = CurrentLevelRecord();
  // A level with a timeline stops here with its controls hidden; level and character stay
  // unprepared until AfterTimeLine is called.
  if (level && level->TimeLine) {
    level->TimeLine->SetActive(true);
    if (VThirdPersonCamera) {
      if (auto* spawner = VThirdPersonCamera->GetComponent<hc::vehicle::TrafficSpawner>()) spawner->setEnabled(false);
    }
    SetCanvas(WaypointCanvas, false);
    SetCanvas(MainControls, false);
    SetCanvas(GUICanvas, false);
    return;
  }
  InitLevel();
  PlayerInit();
  Start_Instructions();
  Raise(eventGameStart);
}

void GameHandler::Start() {
  // Restart reloads the scene without touching the time scale, so the slowing of a pause is undone
  // here.
  hc::Time::setTimeScale(1);
  levelScore = 0;
  // The flag is static and outlives a scene load; left true from a won level, it would make
  // CalculateStats pay the success reward for a failure.
  levelUpInProgress = false;
  ShowBalance();
}

void GameHandler::ShowBalance() {
  for (const hc::Ref<hc::Text>& label : balanceLabels)
    if (label) label->text = "Balance: " + std::to_string(GlobalPrefs::TotalCoins()) + " coins";
}

void GameHandler::FailBecause(const std::string& reason, float time) {
  if (txtFailReason) txtFailReason->text = reason;
  LevelFail(time);
}

void GameHandler::HeroDefeated() { FailBecause("The hero was defeated.", 2); }

// The failure comes one frame after the time is used up: 0.01 s left and a frame of 0.03 s give
// -0.02, shown as 00:00, and the next Update takes the other branch.
void GameHandler::Update() {
  if (!timerIsRunning) return;
  if (timeRemaining > 0) {
    timeRemaining -= hc::Time::deltaTime();
    DisplayTime(timeRemaining);
  } else {
    hc::log::Info("Time has run out!");
    timeRemaining = 0;
    timerIsRunning = false;
    FailBecause("Time ran out.", 1);
  }
}

void GameHandler::InitLevel() {
  Levels* level = CurrentLevelRecord();
  if (!level) return;
  currentLevel = level->levelPrefab;
  if (currentLevel) currentLevel->SetActive(true);
}

// The level's first child serves as the start mark, so it must stay first. InitLevel has to run
// before this, since without currentLevel no character is placed or activated.
void GameHandler::PlayerInit() {
  if (!currentLevel || playerId < 0 || playerId >= static_cast<int>(player.size())) return;
  hc::Transform* marker = currentLevel->transform()->GetChild(0);
  hc::GameObject* root = player[playerId].player.get();
  if (!marker || !root) return;
  root->transform()->setRotation(marker->rotation());
  root->transform()->setPosition(marker->position());
  root->transform()->SetParent(nullptr, true);
  root->SetActive(true);
  itemManager = root->GetComponent<hc::character::ItemManager>();
  if (equippedItemChecker) equippedItemChecker->itemManager = itemManager;
}

void GameHandler::Start_Instructions() {
  Levels* level = CurrentLevelRecord();
  if (!CanShowInstruction || !level) return;
  if (Instruction) Instruction->gameObject()->SetActive(true);
  if (!Instruction) {
    if (InstructionPanel) InstructionPanel->SetActive(true);
    return;
  }
  // The panel appears with the first typed letter, never as an empty box, and goes once the
  // player has had the instruction for the time the settings give it.
  Instruction->text.clear();
  // The callbacks hold their own references instead of this, and test them, since the label or
  // panel may be gone when a tween runs.
  hc::Ref<hc::Text> label = Instruction;
  hc::Ref<hc::GameObject> panel = InstructionPanel;
  hc::tween::Text(label.get(), level->LevelInstruction, kInstructionSeconds,
                  [label, panel](const std::string& t) {
                    if (!label) return;
                    label->text = t;
                    if (panel && !t.empty() && !panel->activeSelf()) panel->SetActive(true);
                  },
                  {.richText = true, .scramble = false});
  if (!panel) return;
  // A tween on the panel rather than a sequence: set-up runs before this component is enabled.
  hc::tween::CancelAll(panel.get());
  // The delay starts together with the typing, so the typing time is added: with a stay of 5 s the
  // panel closes after 8 s.
  hc::tween::DelayedCall(panel.get(), kInstructionSeconds + PlayerSettings::InstructionSeconds(instructionStays),
                         [panel] {
                           if (panel) panel->SetActive(false);
                         });
}

void GameHandler::StartLevel() { Raise(eventGameStart); }
void GameHandler::OnGameStart() { Raise(eventGameStart); }

// Does the set-up that Awake skipped for a level with a timeline, in the same order, then invokes
// the level's own start event.
void GameHandler::AfterTimeLine() {
  InitLevel();
  PlayerInit();
  Start_Instructions();
  Raise(eventGameStart);
  if (Levels* level = CurrentLevelRecord()) level->EventLevelStart.Invoke();
}

// Wins the level, unless it has already ended. levelUpInProgress is set before the sequences
// start, because CalculateStats reads it after the delay to choose the reward.
void GameHandler::LevelUP(float time) {
  if (levelEnded) return;
  levelEnded = true;
  timerIsRunning = false;
  levelUpInProgress = true;
  if (NextLevelBtn) NextLevelBtn->gameObject()->SetActive(!IsLastLevel());
  StartSequence(LevelEnd(time, "LevelUp"));
  StartSequence(ILevelUp(time));
}

// Stands behind the same guard as LevelUP: a crash during the delay after a win changes neither
// the result nor the coins.
void GameHandler::LevelFail(float time) {
  if (levelEnded) return;
  levelEnded = true;
  timerIsRunning = false;
  levelFailInProgress = true;
  StartSequence(LevelEnd(time, "LevelFail"));
  StartSequence(ILevelFailed(time));
}

// The name is taken by value because the sequence outlives the call that starts it; a reference to
// the caller's temporary would dangle after the wait.
hc::Sequence GameHandler::LevelEnd(float time, std::string sfx) {
  co_await hc::Wait(time);
  ToggleCanvasHUD(false);
  if (hc::GameObject* music = hc::GameObject::Find("Music")) {
    if (auto* source = music->GetComponent<hc::AudioSource>()) source->Stop();
  }
  SoundManager::Ins()->PlaySoundFX(sfx);
}

// The reward is paid before the success event is raised, so listeners find levelScore and the
// balance up to date.
hc::Sequence GameHandler::ILevelUp(float time) {
  co_await hc::Wait(time);
  CalculateStats();
  // No next level follows the last one, so its stars are recorded with its success.
  if (IsLastLevel()) {
    if (LevelManger* store = LevelManger::ins.get()) store->LastLevelCompleted(levelNo + 1, kStarsForAWin);
    if (ModeCompleteLabel) ModeCompleteLabel->SetActive(true);
  }
  Raise(eventSuccess);
}

hc::Sequence GameHandler::ILevelFailed(float time) {
  ++countLevelFail;
  co_await hc::Wait(time);
  CalculateStats();
  Raise(eventFail);
}

void GameHandler::ToggleCanvasHUD(bool toggle) { SetCanvas(canvasHUD, toggle); }

// Pays kSuccessReward after a win, otherwise the drawn entry of kFailRewards; the draw is made in
// both cases. The full amount is stored at once, so the label's count-up is display only and can
// be cut off without losing coins.
void GameHandler::CalculateStats() {
  const int drawn = kFailRewards[hc::Random::Range(0, 4)];
  const int reward = levelUpInProgress ? kSuccessReward : drawn;
  levelScore = reward;
  for (const hc::Ref<hc::Text>& label : {txtLevelCompleteTotalCoins, txtLevelFailTotalCoins}) {
    if (!label) continue;
    hc::Ref<hc::Text> target = label;
    hc::tween::Text(target.get(), std::to_string(reward), kCoinTweenSeconds,
                    [target](const std::string& t) {
                      if (target) target->text = t;
                    },
                    {.richText = true, .scramble = true});
  }
  GlobalPrefs::addTotalCoins(reward);
  ShowBalance();
}

// Pays the same reward once more: after a win worth 500 the label changes to 1000 and another 500
// is stored, while levelScore stays 500. The returned function does nothing.
std::function<void()> GameHandler::onCoins2X() {
  hc::log::Info("onCoins2X");
  if (txtLevelCompleteTotalCoins) {
    // A count-up still running would write the single reward over the doubled one.
    hc::tween::CancelAll(txtLevelCompleteTotalCoins.get());
    txtLevelCompleteTotalCoins->text = std::to_string(SaturatingAdd(levelScore, levelScore));
  }
  GlobalPrefs::addTotalCoins(levelScore);
  ShowBalance();
  if (hc::EventSystem* events = hc::EventSystem::current()) {
    if (hc::GameObject* pressed = events->currentSelectedGameObject()) pressed->SetActive(false);
  }
  return [] {};
}

void GameHandler::DoubleReward() {
  levelScore = SaturatingAdd(levelScore, levelScore);
  GlobalPrefs::addTotalCoins(levelScore);
  ShowBalance();
  hc::log::Info(std::to_string(levelScore));
}

void GameHandler::WatchVideo() {
  ButtonSound();
  rewardedAdType = WatchVideoType::DoubleReward;
  RunRewardedOffer([this] { onCoins2X(); });
}

// Grants the reward of the last recorded offer type; KeepPlaying, which is also the initial value,
// grants nothing.
void GameHandler::RewardedVideoAdCompleted() {
  switch (rewardedAdType) {
    case WatchVideoType::DoubleReward: onCoins2X(); break;
    case WatchVideoType::SkipLevel: onLevelSkip(); break;
    case WatchVideoType::KeepPlaying: break;
  }
}

void GameHandler::ConfirmKeepPlaying() {
  ButtonSound();
  rewardedAdType = WatchVideoType::KeepPlaying;
}

void GameHandler::CancelKeepPlaying() {
  ButtonSound();
  LevelFail(2);
}

void GameHandler::PlaySFX(std::string name) { SoundManager::Ins()->PlaySoundFX(name); }

// Resume has to undo each step taken here, so a new step needs its counterpart there.
void GameHandler::Pause() {
  ButtonSound();
  if (BannerAdObject) BannerAdObject->SetActive(false);
  hc::ads::Ads::Service().ShowMediumRectangle(hc::ads::BannerPosition::BottomLeft);
  hc::Time::setTimeScale(kPauseTimeScale);
  ToggleCanvasHUD(false);
  Raise(eventPause);
}

void GameHandler::Resume() {
  ButtonSound();
  hc::Time::setTimeScale(1);
  HideMediumRectangle();
  if (BannerAdObject) BannerAdObject->SetActive(true);
  ToggleCanvasHUD(true);
  Raise(eventResume);
}

void GameHandler::Home() {
  ButtonSound();
  HideMediumRectangle();
  hc::SceneManager::LoadScene(kMainMenuBuildIndex);
}

void GameHandler::Restart() {
  ButtonSound();
  HideMediumRectangle();
  hc::SceneManager::LoadScene(hc::SceneManager::GetActiveScene()->buildIndex());
}

void GameHandler::Rate() {
  ButtonSound();
  hc::OpenURL("market://details?id=" + hc::ApplicationIdentifier());
}

void GameHandler::NextLevel() {
  ButtonSound();
  HideMediumRectangle();
  hc::Prefs::SetInt("Complete", hc::Prefs::GetInt("Complete", 0) + 1);
  // A scene entered without level selection (free roam) has no progress store to record in.
  if (LevelManger* store = LevelManger::ins.get()) store->LevelCompleteWithoutSceneChange(kStarsForAWin);
  // Adding 2 turns the index into the next level's number: index 0 is level 1, so 2 is stored.
  // With two levels that reloads this scene, while index 1 gives 3, beyond the list, and leads to
  // level selection. The number is stored before the load because the new scene's Awake reads it.
  levelNo = levelNo + 2;
  GlobalPrefs::setLevelNo(levelNo);
  if (levelNo > static_cast<int>(levels.size())) {
    hc::SceneManager::LoadScene("3_LevelSelection");
  } else {
    hc::SceneManager::LoadScene(hc::SceneManager::GetActiveScene()->buildIndex());
  }
}

void GameHandler::onLevelSkip() {
  hc::log::Info("onLevelSkip");
  hc::SceneManager::LoadScene("LevelSelection");
}

void GameHandler::WatchRewardedAd(WatchVideoType) {}
void GameHandler::RotatingCamera(bool) {}

// One second is added so that a started second counts in full: 59.5 s left becomes 60.5 and shows
// 01:00, and the slightly negative rest of the last frame shows 00:00.
void GameHandler::DisplayTime(float timeToDisplay) {
  const float t = timeToDisplay + 1;
  const int minutes = static_cast<int>(std::floor(t / 60));
  const int seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
  if (timeText) timeText->text = fmt::format("{:02}:{:02}", minutes, seconds);
}

void GameHandler::CarCollided(int) { FailBecause("Your vehicle crashed.", 2); }
void GameHandler::LevelStartEvent() { Raise(eventVehicleStart); }
void GameHandler::PrefAdd() { hc::Prefs::SetInt("value1", 1); }

void GameHandler::LevelSelection() {
  LevelIndex = hc::Prefs::GetInt("LevelIndex", 0) + 1;
  hc::Prefs::SetInt("LevelIndex", LevelIndex);
  hc::log::Info("Level Index = " + std::to_string(LevelIndex));
}
