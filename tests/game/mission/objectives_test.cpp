/*
 * Checks the ways a level can be won or lost: rings, enemies, the end point, obstacles and the
 * countdown. Level builds a controller, one level and a hero, and the tests then call the hero's
 * trigger and collision handlers or the level's enemy check directly, without physics. Results are
 * read from the controller's static progress flags, the coin total and the end cut-scene object.
 * Since those flags are shared by all controllers, a test that builds a second level has to mind
 * what the first one left set.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/ui/ui_types.h"
#include "game/core/global_prefs.h"
#include "game/game_types.h"
#include "game/mission/game_handler.h"
#include "game/mission/level_countdown.h"
#include "game/mission/objectives.h"
#include "tests/support/log_capture.h"

namespace {

// A level with checkpoints, enemies and tagged volumes, and a hero carrying the trigger handler.
class Objectives : public ::testing::Test {
 protected:
  Objectives() {
    hc::RegisterCoreTypes();
    hc::RegisterUiTypes();
    hc::RegisterAudioTypes();
    RegisterGameTypes();
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
  }
  // Logging is a process-wide switch, so it is put back on for whichever test runs next, even when
  // this one ended early.
  ~Objectives() override { hc::log::SetEnabled(true); }

  // Builds the controller and one level; `endCutScene` gives the level one, `countdown` (seconds)
  // a countdown of its own.
  LevelHandler* Level(int checkpointCount, int enemyCount, bool endCutScene, float countdown = 0) {
    auto* controllerObject = hc::GameObject::Create("GameHandler");
    // The controller is kept inactive until its level list is filled in, so that it wakes with the
    // level in place.
    controllerObject->SetActive(false);
    handler = controllerObject->AddComponent<GameHandler>();
    auto* content = hc::GameObject::Create("Level1");
    content->SetActive(false);
    hc::GameObject::Create("Start")->transform()->SetParent(content->transform());
    auto* level = content->AddComponent<LevelHandler>();
    // Zero means no countdown component at all. A negative value does add one, which the test of
    // the refused countdown relies on.
    if (countdown != 0) content->AddComponent<LevelCountdown>()->seconds = countdown;
    for (int i = 0; i < checkpointCount; ++i) {
      auto* cp = hc::GameObject::Create("Checkpoint" + std::to_string(i));
      cp->setTag("Checkpoint");
      cp->transform()->SetParent(content->transform());
      level->checkpoints.emplace_back(cp->AddComponent<Checkpoint>());
    }
    // The enemies are plain objects that only give the list its length; a test reports each defeat
    // itself by calling CheckEnemyStatus.
    for (int i = 0; i < enemyCount; ++i) level->EnemiesAICharacterController.emplace_back(hc::GameObject::Create("Enemy"));
    GameHandler::Levels record;
    record.levelPrefab = content;
    if (endCutScene) {
      auto* cut = hc::GameObject::Create("EndCutScene");
      cut->SetActive(false);
      record.TimeLineLevelEnd = cut;
    }
    handler->levels = {record};
    controllerObject->SetActive(true);
    hero = hc::GameObject::Create("Hero")->AddComponent<MissionControlPlayer>();
    // One frame lets the new components start before a test uses them.
    engine.Frame(1 / 60.0f);
    return level;
  }
  // Makes a tagged trigger to hand to the hero's handlers; the tag is what sets one volume apart
  // from another.
  hc::Collider& Volume(const std::string& tag) {
    auto* go = hc::GameObject::Create(tag + "Volume");
    go->setTag(tag);
    auto* box = go->AddComponent<hc::BoxCollider>();
    box->isTrigger = true;
    return *box;
  }
  void Seconds(float s) {
    // Runs whole frames and drops a fraction of one: 1.5 s gives 90 frames.
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine.Frame(1 / 60.0f);
  }

  hc::Engine engine;
  GameHandler* handler = nullptr;
  MissionControlPlayer* hero = nullptr;
};

TEST_F(Objectives, CheckpointsLightOneAfterAnother) {
  LevelHandler* level = Level(3, 0, false);
  auto active = [&] {
    std::vector<bool> a;
    for (auto& cp : level->checkpoints) a.push_back(cp->gameObject()->activeSelf());
    return a;
  };
  EXPECT_EQ(active(), (std::vector<bool>{true, false, false}));
  for (int i = 0; i < 3; ++i) {
    hero->OnTriggerEnter(*level->checkpoints[i]->gameObject()->AddComponent<hc::BoxCollider>());
    // For i = 0 and 1 this looks at the next ring, which must be lit. For i = 2 the index stays at
    // 2, the last ring itself, which must have gone out.
    EXPECT_EQ(active()[std::min(i + 1, 2)], i < 2);
    engine.Frame(1 / 60.0f);
  }
  EXPECT_EQ(active(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(level->currentCheckPointIndex, 3);
}

TEST_F(Objectives, TheLastEnemyCompletesTheLevelAndAnEmptyListNever) {
  LevelHandler* none = Level(0, 0, false);
  none->CheckEnemyStatus();
  // The wait is there because a completion could also come late; an immediate check alone would
  // miss it.
  Seconds(1.5f);
  EXPECT_FALSE(GameHandler::levelUpInProgress);
  LevelHandler* four = Level(0, 4, false);
  // Three of four defeats must not be enough; the fourth call sets the flag in the same step.
  for (int i = 0; i < 3; ++i) four->CheckEnemyStatus();
  EXPECT_FALSE(GameHandler::levelUpInProgress);
  four->CheckEnemyStatus();
  EXPECT_TRUE(GameHandler::levelUpInProgress);
  // The reward of 500 coins is not expected at once, only after a little over a second.
  Seconds(1.2f);
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 500);
}

TEST_F(Objectives, WithAnEndCutSceneTheLastEnemyStartsItTwoSecondsLater) {
  LevelHandler* level = Level(0, 1, true);
  int ended = 0;
  level->OnLevelEndEvent.AddListener([&] { ++ended; });
  level->CheckEnemyStatus();
  // 1.9 s is just short of the two-second delay, and the further 0.2 s brings the total to 2.1 s,
  // just past it.
  Seconds(1.9f);
  EXPECT_EQ(ended, 0);
  Seconds(0.2f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(handler->levels[0].TimeLineLevelEnd->activeSelf());
  EXPECT_FALSE(GameHandler::levelUpInProgress);
}

TEST_F(Objectives, EndPointCompletesAtOnceOrPlaysTheCutSceneEvenWhilePaused) {
  Level(0, 0, false);
  hero->OnTriggerEnter(Volume("Endpoint"));
  EXPECT_TRUE(GameHandler::levelUpInProgress);
  // The flag is static and was set by the first half, so it has to be lowered before the second
  // level is judged.
  GameHandler::levelUpInProgress = false;
  Level(0, 0, true);
  hero->OnTriggerEnter(Volume("Endpoint"));
  EXPECT_FALSE(GameHandler::levelUpInProgress);
  // At this scale 2.1 s of frames is only about 0.002 s of game time, so the cut-scene can start
  // only if its delay runs on unscaled time.
  hc::Time::setTimeScale(0.001f);
  Seconds(2.1f);
  EXPECT_TRUE(handler->levels[0].TimeLineLevelEnd->activeSelf());
}

TEST_F(Objectives, TheEndPointOfACheckpointCourseCountsOnlyOnceEveryRingIsPassed) {
  LevelHandler* level = Level(2, 0, false);
  hc::Collider& endPoint = Volume("Endpoint");
  hero->OnTriggerEnter(endPoint);
  EXPECT_FALSE(GameHandler::levelUpInProgress) << "no ring passed";
  hero->OnTriggerEnter(*level->checkpoints[0]->gameObject()->AddComponent<hc::BoxCollider>());
  engine.Frame(1 / 60.0f);  // the second ring, lit now, starts
  hero->OnTriggerEnter(endPoint);
  EXPECT_FALSE(GameHandler::levelUpInProgress) << "one ring of two passed";
  // No frame follows the second ring, so passing it must count at once for the end point entered
  // next.
  hero->OnTriggerEnter(*level->checkpoints[1]->gameObject()->AddComponent<hc::BoxCollider>());
  hero->OnTriggerEnter(endPoint);
  EXPECT_TRUE(GameHandler::levelUpInProgress);
}

TEST_F(Objectives, CashHidesWithoutCoinsAndCollidersFailAtOnce) {
  Level(0, 0, false);
  hc::Collider& cash = Volume("cash");
  hero->OnTriggerEnter(cash);
  EXPECT_FALSE(cash.gameObject()->activeSelf());
  EXPECT_EQ(GlobalPrefs::TotalCoins(), 0);
  hc::Collision hit;
  // The collision holds a pointer to the collider, which belongs to its game object and so
  // outlives this statement.
  hit.collider = &Volume("Collider");
  hero->OnCollisionEnter(hit);
  EXPECT_TRUE(GameHandler::levelFailInProgress);
}

TEST_F(Objectives, ALevelsCountdownReplacesTheScenesAndRunsOutIntoAFailure) {
  Level(0, 0, false, 2);
  // The two seconds come from the level's own component; without one the controller would keep its
  // 180.
  EXPECT_NEAR(handler->timeRemaining, 2, 0.05);
  handler->timerIsRunning = true;
  Seconds(1);
  EXPECT_FALSE(handler->levelEnded);
  // This brings the total to 2.5 s, beyond the two-second limit, while the check before it was
  // made halfway.
  Seconds(1.5f);
  EXPECT_TRUE(handler->levelEnded);
  EXPECT_FALSE(handler->timerIsRunning);
}

TEST_F(Objectives, ANonPositiveLevelCountdownKeepsTheScenesAndSaysSo) {
  // The capture has to exist before the level is built, because the complaint is raised during the
  // build.
  hc::testing::LogCapture log;
  Level(0, 0, false, -5);
  EXPECT_FLOAT_EQ(handler->timeRemaining, 180);
  const std::vector<std::string> errors = log.engineErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Level1 has a countdown of -5 s; the scene's 180 s is kept"), std::string::npos) << errors[0];
}

}  // namespace
