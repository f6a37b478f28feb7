#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_members.h"
#include "engine/core/event.h"
#include "engine/core/global_event.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "kits/character/equipped_item_checker.h"
#include "kits/character/item_manager.h"
#include "kits/vehicle/control_object.h"

class PlayerVehicleHandler;

// The rewarded offer a result screen has pending.
enum class WatchVideoType : int { KeepPlaying = 0, SkipLevel = 1, DoubleReward = 2 };
constexpr auto MembersOf(WatchVideoType) {
  return std::to_array<hc::EnumMember<WatchVideoType>>({
      {WatchVideoType::KeepPlaying, "KeepPlaying"},
      {WatchVideoType::SkipLevel, "SkipLevel"},
      {WatchVideoType::DoubleReward, "DoubleReward"},
  });
}

// The mission controller of a gameplay scene: sets the stored level and character up, types the
// instruction, runs the countdown, ends the level in success or failure with its sounds, coins
// and result events, and serves the pause and result screens.
class GameHandler : public hc::Component {
 public:
  // One level of this mode scene; index = level number - 1.
  struct Levels {
    hc::Ref<hc::GameObject> levelPrefab;
    std::string LevelInstruction;
    bool hasStartEvent = false;
    hc::Event<> EventLevelStart;
    bool hasTriggerEvent = false;
    hc::Event<> EventCustomTrigger;
    bool hasTimeLineEvent = false;
    hc::Event<> EventTimeLine;
    hc::Ref<hc::GameObject> TimeLine;
    hc::Ref<hc::GameObject> TimeLineLevelEnd;

    static void Describe(hc::RecordBuilder<Levels>& b);
  };
  // One playable character; index = the selected character.
  struct Player {
    hc::Ref<hc::GameObject> player;

    static void Describe(hc::RecordBuilder<Player>& b) { b.Field("player", &Player::player); }
  };

  static hc::Ref<GameHandler> ins;
  static bool levelUpInProgress;
  static bool levelFailInProgress;
  // The coins a failed level pays, one drawn at random.
  static constexpr int kFailRewards[4] = {30, 50, 70, 100};
  static constexpr int kSuccessReward = 500;

  std::vector<Levels> levels = std::vector<Levels>(2);
  std::vector<Player> player;
  bool CanShowInstruction = false;
  // Seconds the typed instruction stays before its panel closes, unless the player's settings
  // ("InstructionSeconds") say otherwise.
  float instructionStays = 5;
  hc::Ref<hc::Text> Instruction;
  hc::Ref<hc::GameObject> InstructionPanel;
  hc::Ref<hc::GameObject> VThirdPersonCamera;
  hc::Ref<hc::GameObject> BannerAdObject;
  hc::Ref<hc::Canvas> canvasHUD;
  hc::Ref<hc::Canvas> RewardPnl;
  hc::Ref<hc::Canvas> WaypointCanvas;
  hc::Ref<hc::Canvas> MainControls;
  hc::Ref<hc::Canvas> GUICanvas;
  hc::Ref<hc::Button> NextLevelBtn;
  // Shown on the result screen when the mode's last level is won.
  hc::Ref<hc::GameObject> ModeCompleteLabel;
  hc::GlobalEvent* eventGameStart = nullptr;
  hc::GlobalEvent* eventVehicleStart = nullptr;
  hc::GlobalEvent* eventPause = nullptr;
  hc::GlobalEvent* eventResume = nullptr;
  hc::GlobalEvent* eventFail = nullptr;
  hc::GlobalEvent* eventSuccess = nullptr;
  hc::Ref<hc::Text> txtLevelCompleteTotalCoins;
  hc::Ref<hc::Text> txtLevelFailTotalCoins;
  // The player's coin balance wherever the scene shows it (HUD, result screens): "Balance: 1500 coins".
  std::vector<hc::Ref<hc::Text>> balanceLabels;
  // Says on the failure screen why the level was lost.
  hc::Ref<hc::Text> txtFailReason;
  bool timerIsRunning = false;
  float timeRemaining = 180;
  hc::Ref<hc::Text> timeText;

  int levelNo = 0;
  int playerId = 0;
  hc::Ref<hc::GameObject> currentLevel;
  int levelScore = 0;
  // Set by the first LevelUP or LevelFail: a level ends once, so nothing after its end (the end
  // point entered again, the countdown, an obstacle) pays or ends it again.
  bool levelEnded = false;
  int countLevelFail = 0;
  // Weapons: the inventory index held (-1 bare hands), its icon, and the buttons that rest or
  // ground flight while one is held.
  int currentWeapon = -1;
  hc::Ref<hc::Image> imgWeaponIcon;
  std::vector<std::string> spWeaponIcons;
  hc::Ref<hc::Button> btnNextWeapon;
  hc::Ref<hc::Button> flybtn;
  std::vector<hc::Ref<hc::GameObject>> RewardGunObjects;
  hc::Ref<hc::GameObject> playerCars;
  hc::Ref<hc::GameObject> playerBikes;
  hc::Ref<hc::character::ItemManager> itemManager;
  // The kit's checker of the equipped item; it watches the active character's inventory.
  hc::Ref<hc::character::EquippedItemChecker> equippedItemChecker;
  // The vehicle kit's driving controls, through which an end point takes the hero out.
  hc::Ref<hc::vehicle::ControlObject> vehicleControls;
  WatchVideoType rewardedAdType = WatchVideoType::KeepPlaying;
  int LevelIndex = 0;

  void Awake() override;
  void Start() override;
  void Update() override;

  void InitLevel();
  void PlayerInit();
  void Start_Instructions();
  void StartLevel();
  void OnGameStart();
  void AfterTimeLine();
  void LevelUP(float time);
  void LevelFail(float time);
  // LevelFail with the reason the failure screen gives.
  void FailBecause(const std::string& reason, float time);
  // Bound to the playable characters' death: the level fails two seconds later, saying why.
  void HeroDefeated();
  void ShowBalance();
  void ToggleCanvasHUD(bool toggle);
  void CalculateStats();
  std::function<void()> onCoins2X();
  void DoubleReward();
  void WatchVideo();
  void PlaySFX(std::string name);
  void Pause();
  void Resume();
  void Home();
  void Restart();
  void Rate();
  void NextLevel();
  void onLevelSkip();
  void ConfirmKeepPlaying();
  void CancelKeepPlaying();
  void RewardedVideoAdCompleted();
  void WatchRewardedAd(WatchVideoType type);
  void RotatingCamera(bool rotate);
  void DisplayTime(float timeToDisplay);
  void CarCollided(int count);
  void LevelStartEvent();
  void PrefAdd();
  void LevelSelection();
  // Brings the mission's car or motorbike to the hero's mark for it and has him get in.
  void SwitchPlayerToCar();
  void SwitchPlayerToBike();
  // Plays the hero's get-in state and, `t` seconds later, raises the vehicle kit's driving flag.
  void StartSitting(float t);
  void EndCutScene();

  // Weapons (game_handler_weapons.cpp).
  void ChangeWeapon(int next);
  // Chooses bare hands (slot 0) or inventory item slot - 1 at once, unless a switch is resting.
  void SelectWeapon(int slot);
  void EquipMelee();
  void EquipWeapon(int index);
  void ChangetoRifle();
  void ActiveWeaponsAgain();
  void RewardForGunUnlock();
  std::function<void()> GunUnLock();

  // The current level's record, or null when the stored level lies outside `levels`.
  Levels* CurrentLevelRecord();
  bool IsLastLevel() const { return levelNo + 1 >= static_cast<int>(levels.size()); }
  // The selected character's root, or null.
  hc::GameObject* SelectedCharacter() const;

 private:
  hc::Sequence LevelEnd(float time, std::string sfx);
  hc::Sequence ILevelUp(float time);
  hc::Sequence ILevelFailed(float time);
  static void Raise(hc::GlobalEvent* event);
  void HandOver(const hc::Ref<hc::GameObject>& vehicle, hc::Ref<hc::Transform> PlayerVehicleHandler::*mark);
  hc::Sequence Sitting(float t);
};
