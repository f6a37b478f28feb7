/*
 * Checks how the mission controller passes the hero between walking, driving and cut-scenes. Build
 * creates the hero with his vehicle marks, the vehicles, the controls, the camera rig and one
 * level, then wires them to the controller before any of them wakes. The tests switch to a
 * vehicle, enter an end point or start the end cut-scene, and step time frame by frame to see what
 * happens at once and what comes after a delay. The driving flag is static, so it carries over
 * from one build to the next unless it is lowered.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/platform/log.h"
#include "engine/platform/prefs.h"
#include "engine/scene/assets.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_types.h"
#include "game/game_types.h"
#include "game/mission/game_handler.h"
#include "game/mission/objectives.h"
#include "game/vehicles/player_vehicle_handler.h"
#include "kits/vehicle/control_object.h"
#include "kits/vehicle/traffic_spawner.h"

namespace {

using hc::Vec3;

// A mission controller with one level and one character carrying the car and motorbike marks,
// the mission's car and motorbike (inactive), the vehicle kit's control object and a camera rig
// with the traffic spawner and an audio source.
class VehicleHandOver : public ::testing::Test {
 protected:
  VehicleHandOver() {
    hc::RegisterCoreTypes();
    hc::RegisterUiTypes();
    hc::RegisterAudioTypes();
    RegisterGameTypes();
    // The assets come from the source tree here, not from a temporary folder. HC_SOURCE_DIR must
    // be a string literal, as it is joined with the path at compile time.
    hc::Assets::SetRoot(HC_SOURCE_DIR "/assets");
    hc::Prefs::Close();
    hc::Prefs::DeleteAll();
  }
  ~VehicleHandOver() override { hc::log::SetEnabled(true); }

  void Build(bool introCutScene) {
    // While the lifecycle is suspended the components can be created and linked in any order; none
    // of them wakes with half its fields set.
    engine.SuspendLifecycle();
    hero = hc::GameObject::Create("Hero");
    hero->SetActive(false);
    // The hero stands away from the origin and is turned by 90 degrees, so a vehicle placed by the
    // mark's local offset alone, near (1.5, 0.44, 0.65), would miss the mark by metres and fail
    // the test.
    hero->transform()->SetPositionAndRotation({10, 0, 20}, hc::Euler(0, 90, 0));
    hero->AddComponent<hc::Animator>()->controller = "Hero";
    auto* marks = hero->AddComponent<PlayerVehicleHandler>();
    for (auto [name, mark, local] : {std::tuple{"CarPos", &PlayerVehicleHandler::carPos, Vec3(1.5f, 0.44f, 0.65f)},
                                     std::tuple{"BikePos", &PlayerVehicleHandler::bikePos, Vec3(0.8f, 0.4f, 0.2f)}}) {
      hc::GameObject* m = hc::GameObject::Create(name);
      m->transform()->SetParent(hero->transform(), false);
      m->transform()->setLocalPosition(local);
      // The mark is a pointer to a member, so one loop body fills carPos in the first round and
      // bikePos in the second.
      marks->*mark = m->transform();
    }
    car = hc::GameObject::Create("Car");
    car->SetActive(false);
    bike = hc::GameObject::Create("Bike");
    bike->SetActive(false);
    controls = hc::GameObject::Create("Controls")->AddComponent<hc::vehicle::ControlObject>();
    controls->controlMode = hc::vehicle::kTouchControl;
    rig = hc::GameObject::Create("Camera");
    spawner = rig->AddComponent<hc::vehicle::TrafficSpawner>();
    cameraAudio = rig->AddComponent<hc::AudioSource>();
    // This is a second object named Controls, one with the canvas and the other with the vehicle
    // controls. The handler is given each by pointer below, so the shared name does not matter to
    // that wiring.
    hud = hc::GameObject::Create("Controls")->AddComponent<hc::Canvas>();

    content = hc::GameObject::Create("Level1");
    content->SetActive(false);
    hc::GameObject::Create("Start")->transform()->SetParent(content->transform(), false);
    level = content->AddComponent<LevelHandler>();
    GameHandler::Levels record;
    record.levelPrefab = content;
    endCutScene = hc::GameObject::Create("EndCutScene");
    endCutScene->SetActive(false);
    record.TimeLineLevelEnd = endCutScene;
    if (introCutScene) {
      // The intro is made only on request; without it the record has no TimeLine and the level
      // does not wait.
      record.TimeLine = hc::GameObject::Create("Intro");
      record.TimeLine->SetActive(false);
    }
    handler = hc::GameObject::Create("GameHandler")->AddComponent<GameHandler>();
    handler->levels = {record};
    handler->player = {GameHandler::Player{hero}};
    handler->playerCars = car;
    handler->playerBikes = bike;
    handler->VThirdPersonCamera = rig;
    handler->MainControls = hud;
    handler->vehicleControls = controls;
    engine.ResumeLifecycle();
    // The objects are brought up to date in this order, with the controller last, after the things
    // it refers to.
    for (hc::GameObject* go : {hero, car, bike, controls->gameObject(), rig, hud->gameObject(), content,
                               endCutScene, handler->gameObject()})
      engine.SyncHierarchy(*go);
    engine.Frame(kFrame);
  }
  void Seconds(float s) {
    // Adding a half rounds to the nearest frame, so a quotient just under a whole number does not
    // lose one: 0.4 s at 50 frames a second gives 20 frames.
    for (int i = 0; i < static_cast<int>(s / kFrame + 0.5f); ++i) engine.Frame(kFrame);
  }

  static constexpr float kFrame = 1 / 50.0f;
  hc::Engine engine;
  GameHandler* handler = nullptr;
  LevelHandler* level = nullptr;
  hc::GameObject* hero = nullptr;
  hc::GameObject* car = nullptr;
  hc::GameObject* bike = nullptr;
  hc::GameObject* rig = nullptr;
  hc::GameObject* content = nullptr;
  hc::GameObject* endCutScene = nullptr;
  hc::vehicle::ControlObject* controls = nullptr;
  hc::vehicle::TrafficSpawner* spawner = nullptr;
  hc::AudioSource* cameraAudio = nullptr;
  hc::Canvas* hud = nullptr;
};

// Each switch puts its vehicle on the hero's mark for it, shows it, plays the get-in state and
// half a second later raises the driving flag that seats him.
TEST_F(VehicleHandOver, TheSwitchesBringTheVehicleToItsMarkAndRaiseTheDrivingFlagHalfASecondLater) {
  struct Case {
    const char* name;
    bool car;
    // The name must match the child created in Build, because the mark is looked up by it.
    const char* mark;
  };
  for (const Case& c : {Case{"car", true, "CarPos"}, Case{"bike", false, "BikePos"}}) {
    SCOPED_TRACE(c.name);
    Build(false);
    Seconds(0.1f);
    // The flag is static and the first round leaves it raised, so without this the second round
    // could not see it go up.
    hc::vehicle::ControlObject::driving = false;
    if (c.car) {
      handler->SwitchPlayerToCar();
    } else {
      handler->SwitchPlayerToBike();
    }
    hc::GameObject* vehicle = c.car ? car : bike;
    const hc::Transform* mark = hero->transform()->Find(c.mark);
    EXPECT_TRUE(vehicle->activeSelf());
    // Both sides are world positions, so the hero's own place and turn are part of the comparison.
    EXPECT_LT(hc::Distance(vehicle->transform()->position(), mark->position()), 1e-4f);
    EXPECT_LT(hc::QuatAngle(vehicle->transform()->rotation(), mark->rotation()), 1e-2f);
    // The animator needs a frame to enter the state that the switch asked for.
    engine.Frame(kFrame);
    EXPECT_TRUE(hero->GetComponent<hc::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("GetInVehicle"))
        << hero->GetComponent<hc::Animator>()->GetCurrentAnimatorStateInfo(0).name;
    // With the frame above this makes about 0.42 s, still short of the half second; the 0.15 s
    // that follows carries it past.
    Seconds(0.4f);
    EXPECT_FALSE(hc::vehicle::ControlObject::driving);
    Seconds(0.15f);
    EXPECT_TRUE(hc::vehicle::ControlObject::driving);
    // The controller and the controls are removed at once, so the next round's Build does not
    // share the engine with the old pair.
    engine.DestroyImmediate(handler->gameObject());
    engine.DestroyImmediate(controls->gameObject());
  }
}

TEST_F(VehicleHandOver, AnIntroCutSceneStopsTheTrafficSpawnerOnTheCameraRig) {
  Build(true);
  EXPECT_FALSE(spawner->enabled());
  EXPECT_FALSE(content->activeSelf()) << "the level waits for the cut-scene";
  // Build replaces all the fixture's pointers, so the spawner checked next is the new rig's, not
  // the one stopped above.
  Build(false);
  EXPECT_TRUE(spawner->enabled());
}

TEST_F(VehicleHandOver, AnEndPointBeforeAnEndCutSceneTakesTheHeroOutThroughTheControls) {
  Build(false);
  // The hero is seated directly, which raises the flag without a switch and its half-second wait.
  controls->GetInVehicle();
  ASSERT_TRUE(hc::vehicle::ControlObject::driving);
  auto* player = hero->AddComponent<MissionControlPlayer>();
  auto* end = hc::GameObject::Create("EndPoint");
  end->setTag("Endpoint");
  player->OnTriggerEnter(*end->AddComponent<hc::BoxCollider>());
  // He leaves the vehicle at once, but the cut-scene is still to come: it is off now and on after
  // 2.1 s, or 105 frames.
  EXPECT_FALSE(hc::vehicle::ControlObject::driving);
  EXPECT_FALSE(endCutScene->activeSelf());
  Seconds(2.1f);
  EXPECT_TRUE(endCutScene->activeSelf());
}

TEST_F(VehicleHandOver, EndCutSceneStartsTheLevelsEndCutSceneWithoutTheLevelHandlersEvent) {
  Build(false);
  int raised = 0;
  level->OnLevelEndEvent.AddListener([&] { ++raised; });
  // Called directly, this acts without a delay, so no frame is run before the checks.
  handler->EndCutScene();
  EXPECT_TRUE(endCutScene->activeSelf());
  EXPECT_FALSE(hud->enabled());
  EXPECT_FALSE(cameraAudio->enabled());
  // The listener would have counted a raise, so zero shows that this route goes past the level's
  // event.
  EXPECT_EQ(raised, 0);
}

}  // namespace
