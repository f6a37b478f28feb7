/*
 * Tests small scene behaviours one by one: removal of far traffic, timed destroying and disabling,
 * culling distances, several camera controls and the help and quit control. Each test builds its
 * own objects, steps the engine by fixed frames and checks transforms, counts or whether objects
 * still exist. The fixture connects a scripted input source to the engine, so mouse, axis and key
 * input arrives through the frame loop. Time limits are checked by counting frames just short of a
 * deadline and just past it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/app_services.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/render_types.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_types.h"
#include "game/util/camera_script.h"
#include "game/util/cull_distance.h"
#include "game/util/destroy.h"
#include "game/util/destroy_game_object.h"
#include "game/util/disable_game_object.h"
#include "game/util/look_at.h"
#include "game/util/ml_space_camera_script.h"
#include "game/util/ml_space_game_control.h"
#include "game/util/mouse_orbit.h"
#include "game/util/util_types.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/traffic_spawner.h"
#include "kits/vehicle/vehicle_types.h"
#include "tests/support/configured_component.h"

namespace {

using hc::GameObject;
using hc::Vec3;

class UtilityBehaviours : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  // The input system takes ownership of the scripted source, and script is a reference to it. The
  // input member must therefore be declared before script, as members are initialised in the order
  // of declaration.
  UtilityBehaviours() : script(input.AddSource(std::make_unique<hc::ScriptedInput>())) {
    hc::RegisterCoreTypes();
    hc::RegisterPhysicsTypes();
    hc::RegisterRenderTypes();
    hc::vehicle::RegisterVehicleTypes();
    RegisterUtilTypes();
    engine.AddSystem(&input);
  }
  ~UtilityBehaviours() override {
    // Members are destroyed in reverse order, so input goes before engine; without this call the
    // engine would be left holding a pointer to a dead system.
    engine.RemoveSystem(&input);
    hc::InputState& state = hc::Input::Current();
    // The input state is shared between tests. Releasing the keys here stops one test's Escape or
    // Alt from still being down in the next.
    for (int k = 1; k < hc::kKeyCodeCount; ++k) state.QueueKeyUp(static_cast<hc::KeyCode>(k));
  }

  template <class T, class F>
  T* Add(GameObject* go, F&& configure) {
    return hc::testing::AddConfigured<T>(engine, go, std::forward<F>(configure));
  }

  // The traffic manager and spawner with the player at the origin and the given counts.
  hc::vehicle::TrafficManager* Traffic(int vehicles, int pedestrians) {
    GameObject* player = GameObject::Create("Player");
    auto* manager = Add<hc::vehicle::TrafficManager>(GameObject::Create("Traffic"), [&](auto& m) {
      m.roadNetwork = "";
      m.player = player->transform();
      // The counts are plain starting numbers with no objects behind them, so a test can follow
      // how far each one drops.
      m.currentVehicles = vehicles;
      m.currentPedestrians = pedestrians;
    });
    Add<hc::vehicle::TrafficSpawner>(GameObject::Create("Spawner"), [](auto&) {});
    return manager;
  }

  // A traffic object with a visible box body, at `position`.
  DestroyGameObject* TrafficObject(const Vec3& position, bool human, bool vehicle) {
    GameObject* root = GameObject::Create("Traffic object");
    root->transform()->setPosition(position);
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(root->transform(), false);
    // The mesh is assigned while the lifecycle is suspended, so the body has its shape before its
    // components start.
    engine.SuspendLifecycle();
    body->AddComponent<hc::MeshFilter>()->mesh = hc::MeshLibrary::Find("Box");
    auto* renderer = body->AddComponent<hc::MeshRenderer>();
    engine.ResumeLifecycle();
    engine.SyncHierarchy(*body);
    return Add<DestroyGameObject>(root, [&](DestroyGameObject& d) {
      d.myRoot = root;
      d.myBody = renderer;
      d.human = human;
      d.vehicle = vehicle;
    });
  }

  hc::Engine engine;
  hc::InputSystem input;
  hc::ScriptedInput& script;
};

TEST_F(UtilityBehaviours, FarInvisibleTrafficIsRemovedAndTheCountsDrop) {
  auto* manager = Traffic(10, 5);
  DestroyGameObject* near = TrafficObject({0, 0, 100}, false, true);
  DestroyGameObject* both = TrafficObject({0, 0, 160}, true, true);
  DestroyGameObject* walker = TrafficObject({0, 0, -200}, true, false);
  // These references turn false once their object is destroyed; the raw pointers above must not be
  // used after the frame.
  hc::Ref<GameObject> nearRoot = near->gameObject(), bothRoot = both->gameObject(),
                      walkerRoot = walker->gameObject();
  engine.Frame(kFrame);
  EXPECT_TRUE(nearRoot);
  EXPECT_FALSE(bothRoot);
  EXPECT_FALSE(walkerRoot);
  // The vehicle at 160 m is also marked human, so it lowers both counts: vehicles 10 - 1 = 9,
  // pedestrians 5 - 2 = 3 with the walker.
  EXPECT_EQ(manager->currentVehicles, 9);
  EXPECT_EQ(manager->currentPedestrians, 3);
  engine.Frame(kFrame);  // counted once only
  EXPECT_EQ(manager->currentVehicles, 9);
  EXPECT_EQ(manager->currentPedestrians, 3);
}

TEST_F(UtilityBehaviours, FarTrafficInViewStaysUntilTheFirstFrameItIsUnseen) {
  engine.services().Get<hc::RenderSystem>();
  auto* manager = Traffic(3, 0);
  hc::Ref<hc::Transform> player = manager->player;
  // Nothing counts as seen before the first drawing, so with a player set the object 300 m away
  // would be removed at once.
  manager->player = nullptr;  // until the first frame has drawn
  GameObject* eye = GameObject::Create("Camera");
  auto* camera = eye->AddComponent<hc::Camera>();
  DestroyGameObject* far = TrafficObject({0, 0, 300}, false, true);
  hc::Ref<GameObject> root = far->gameObject();
  engine.Frame(kFrame);
  manager->player = player;
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(root);
  EXPECT_EQ(manager->currentVehicles, 3);
  camera->transform()->setRotation(hc::Euler(0, 180, 0));  // looks away
  engine.Frame(kFrame);  // this frame's visibility still saw it
  engine.Frame(kFrame);
  EXPECT_FALSE(root);
  EXPECT_EQ(manager->currentVehicles, 2);
}

TEST_F(UtilityBehaviours, WithoutAPlayerNothingIsRemovedAndDestroyObjectWaits) {
  DestroyGameObject* far = TrafficObject({0, 0, 900}, false, true);
  hc::Ref<GameObject> root = far->gameObject();
  engine.Frame(kFrame);
  EXPECT_TRUE(root);
  // The delay is 2 s: after 100 frames (1.67 s) the object must still be there, after 130 (2.17 s)
  // it must be gone.
  hc::CallOperation(*far, "DestroyObject", hc::OpArg(2.0f));
  for (int i = 0; i < 100; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(root);
  for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(root);
}

TEST_F(UtilityBehaviours, DestroyRemovesItsObjectAfterItsLifetimeCountedFromCreation) {
  GameObject* bolt = GameObject::Create("Bolt");
  Add<Destroy>(bolt, [](Destroy& d) { d.lifetime = 0.5f; });
  hc::Ref<GameObject> alive = bolt;
  // 29 frames are 0.483 s, just short of the 0.5 s lifetime; two more make 0.517 s. The spare
  // frame keeps rounding from deciding the result.
  for (int i = 0; i < 29; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(alive);
  for (int i = 0; i < 2; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(alive);

  GameObject* spark = GameObject::Create("Spark");
  EXPECT_EQ(spark->AddComponent<Destroy>()->lifetime, 2.0f);
}

TEST_F(UtilityBehaviours, CullDistanceSetsTheCamerasLayerDistances) {
  GameObject* eye = GameObject::Create("Camera");
  auto* camera = eye->AddComponent<hc::Camera>();
  // Fills in a value that appears nowhere in the expected results, so the zeros below must have
  // been written by the component and are not just defaults.
  camera->layerCullDistances.fill(7);
  eye->AddComponent<CullDistance>();
  engine.Frame(kFrame);
  for (int layer = 0; layer < hc::Camera::kLayerCount; ++layer) {
    float expected = layer == 22 ? 200 : layer == 23 || layer == 24 ? 350 : layer == 25 ? 100 : layer == 26 ? 150 : 0;
    EXPECT_EQ(camera->layerCullDistances[static_cast<std::size_t>(layer)], expected) << layer;
  }
}

TEST_F(UtilityBehaviours, CameraScriptOrbitsWhileHeldButNotOnTheReleaseFrame) {
  GameObject* pivot = GameObject::Create("Pivot");
  GameObject* cam = GameObject::Create("Camera");
  cam->transform()->setPosition({0, 0, -10});
  auto* orbit = Add<CameraScript>(cam, [&](CameraScript& c) { c.RotateTarget = pivot->transform(); });
  script.HoldAxis("Mouse X", 1, 10);
  engine.Frame(kFrame);
  EXPECT_NEAR(cam->transform()->position().z, -10, 1e-4);  // not pressed yet
  script.MouseButton(0, 0.5f, 0.5f, 0.05f);  // down for 3 frames
  for (int i = 0; i < 3; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(orbit->mouseClick());
  // The angle about the pivot, measured from the starting place at (0, 0, -10), where it is 0.
  // Three frames of 5 degrees give 15; the sign is dropped, so the direction of the turn is not
  // tested.
  float turned = std::atan2(cam->transform()->position().x, -cam->transform()->position().z) * hc::kRad2Deg;
  EXPECT_NEAR(std::fabs(turned), 3 * 5, 0.01f);
  Vec3 before = cam->transform()->position();
  // The mouse axis is still held at 1 in this frame, so an unchanged position shows that the
  // release alone stops the turn.
  engine.Frame(kFrame);  // released this frame: no turn
  EXPECT_FALSE(orbit->mouseClick());
  EXPECT_NEAR(hc::Distance(cam->transform()->position(), before), 0, 1e-5);
  EXPECT_NEAR(hc::Distance(cam->transform()->position(), Vec3(0, 0, 0)), 10, 1e-3);
}

TEST_F(UtilityBehaviours, LookAtFacesItsTarget) {
  GameObject* target = GameObject::Create("Target");
  target->transform()->setPosition({10, 0, 10});
  GameObject* watcher = GameObject::Create("Watcher");
  Add<LookAt>(watcher, [&](LookAt& l) { l.target = target->transform(); });
  engine.Frame(kFrame);
  Vec3 f = watcher->transform()->forward();
  // From the origin to (10, 0, 10) the unit direction is (0.707, 0, 0.707).
  EXPECT_NEAR(f.x, std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(f.z, std::sqrt(0.5f), 1e-4);
}

TEST_F(UtilityBehaviours, MouseOrbitZoomsOrbitsWithAltAndStaysBehindItsTarget) {
  GameObject* target = GameObject::Create("Target");
  target->transform()->setPosition({0, 2, 0});
  GameObject* cam = GameObject::Create("Camera");
  cam->transform()->setRotation(hc::Euler(10, 30, 0));
  auto* body = cam->AddComponent<hc::Rigidbody>();
  body->useGravity = false;
  auto* orbit = Add<MouseOrbit>(cam, [&](MouseOrbit& m) { m.target = target->transform(); });
  engine.Frame(kFrame);
  // The orbit takes its starting angles from the camera's own rotation: x holds the turn about the
  // vertical, y the tilt.
  EXPECT_NEAR(orbit->x, 30, 1e-3);
  EXPECT_NEAR(orbit->y, 10, 1e-3);
  // Masking first lets other constraint bits be set while still requiring each of the rotation
  // bits.
  EXPECT_EQ(body->constraints & hc::kFreezeRotation, hc::kFreezeRotation);
  Vec3 offset = target->transform()->position() - cam->transform()->position();
  EXPECT_NEAR(hc::Magnitude(offset), 15, 1e-3);

  script.HoldAxis("Mouse ScrollWheel", 1, 0);  // one frame: 5 m further
  engine.Frame(kFrame);
  EXPECT_NEAR(orbit->distance, 20, 1e-4);

  // Starts just below a full turn, so that one 12 degree step passes 360: 371 has to come back as
  // 11.
  orbit->x = 359;
  script.HoldKey(hc::KeyCode::LeftAlt, 0);
  script.MouseButton(0, 0.5f, 0.5f, 0);
  script.HoldAxis("Mouse X", 1, 0);
  engine.Frame(kFrame);
  EXPECT_NEAR(orbit->x, 359 + 12 - 360, 1e-3);  // wrapped once
  EXPECT_NEAR(hc::Distance(cam->transform()->position(), target->transform()->position()), 20, 1e-3);
}

TEST_F(UtilityBehaviours, DisableGameObjectGoesOffItsWaitAfterEachEnablingEvenIfReEnabledMeanwhile) {
  GameObject* go = GameObject::Create("Flash");
  Add<DisableGameObject>(go, [](DisableGameObject& d) { d.wait = 0.5f; });
  // Frames 18, 32, 44 and 50 fall at 0.3, 0.53, 0.73 and 0.83 s. The calls due at 0.5 and 0.8 s
  // each lie between two checks; the enabling at 0.53 s adds one for 1.03 s, after the test ends.
  for (int i = 0; i < 18; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(go->activeSelf());
  go->SetActive(false);
  go->SetActive(true);  // a second call is scheduled; the first still runs at 0.5 s
  for (int i = 0; i < 14; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(go->activeSelf()) << "the first scheduled call went off";
  go->SetActive(true);
  for (int i = 0; i < 12; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(go->activeSelf());
  for (int i = 0; i < 6; ++i) engine.Frame(kFrame);
  EXPECT_FALSE(go->activeSelf()) << "the quick re-enabling's own call went off at 0.8 s";
}

TEST_F(UtilityBehaviours, TheButtonCameraDropsItsRollMovesAlongItsForwardAndTurnsAboutTheVertical) {
  GameObject* go = GameObject::Create("Viewer");
  go->transform()->setRotation(hc::Euler(20, 30, 15));
  auto* cam = Add<MLSpace::CameraScript>(go, [](MLSpace::CameraScript&) {});
  engine.Frame(kFrame);
  EXPECT_NEAR(cam->pitch(), 20, 1e-3f);
  EXPECT_NEAR(cam->yaw(), 30, 1e-3f);
  EXPECT_NEAR(go->transform()->eulerAngles().z, 0, 1e-3f);

  // Taken after the first frame, when the roll is gone. The direction includes the 20 degree tilt,
  // so the 2 m path is not level.
  const Vec3 forward = go->transform()->forward();
  const Vec3 start = go->transform()->position();
  cam->OnBtnForwDown();
  for (int i = 0; i < 50; ++i) engine.Frame(0.02f);
  EXPECT_LT(hc::Distance(go->transform()->position(), start + forward * 2.0f), 1e-3f) << "2 m/s for 1 s";
  // Pressing back replaces the forward movement without a stop between them; one second at the
  // same speed returns the camera to its start.
  cam->OnBtnBackDown();
  for (int i = 0; i < 50; ++i) engine.Frame(0.02f);
  EXPECT_LT(hc::Distance(go->transform()->position(), start), 1e-3f);

  struct Case {
    void (MLSpace::CameraScript::*press)();
    float yaw;
  };
  // The order matters, as each case starts where the last one ended: right turns 100 degrees in
  // one second, from 30 to 130, and left brings it back to 30.
  for (const Case& c : {Case{&MLSpace::CameraScript::OnBtnRightDown, 130}, Case{&MLSpace::CameraScript::OnBtnLeftDown, 30}}) {
    (cam->*c.press)();
    for (int i = 0; i < 50; ++i) engine.Frame(0.02f);
    EXPECT_NEAR(cam->yaw(), c.yaw, 1e-2f);
    EXPECT_NEAR(go->transform()->eulerAngles().x, 20, 1e-2f);
    EXPECT_NEAR(go->transform()->eulerAngles().z, 0, 1e-2f);
  }
  cam->BtnStop();
  const Vec3 rest = go->transform()->position();
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  // Exact equality is meant here: after the stop, not even a tiny movement is allowed.
  EXPECT_EQ(go->transform()->position(), rest);
  EXPECT_EQ(cam->move(), MLSpace::Move::None);
}

TEST_F(UtilityBehaviours, GameControlWritesItsHelpAndQuitsWhileEscapeIsHeld) {
  // The fixture does not register the UI types, so this test does it before adding the text.
  hc::RegisterUiTypes();
  GameObject* label = GameObject::Create("Info");
  auto* text = Add<hc::Text>(label, [](hc::Text&) {});
  auto* control = Add<MLSpace::GameControl>(GameObject::Create("GameControl"),
                                            [&](MLSpace::GameControl& g) { g.infoUI = text; });
  control->info();
  EXPECT_EQ(text->text, "Hold left mouse button to enable camera control.\nw - forward\ns - back\na - left\nd - right");
  engine.Frame(kFrame);
  // Checked before the key goes down, so the request seen afterwards must come from Escape.
  EXPECT_FALSE(hc::QuitRequested());
  script.HoldKey(hc::KeyCode::Escape, 0.1f);
  engine.Frame(kFrame);
  EXPECT_TRUE(hc::QuitRequested());
}

}  // namespace
