/*
 * Sets up a small physical world for the traffic tests: a floor, a car template on disk, an engine
 * with scripted input, and helpers that add a manager, cars and simulated time. A test calls
 * Manager first, so that there is a network to place cars on, then Car, then Seconds. The assets
 * root and the input state are reached through static calls and outlive a test, so the constructor
 * keeps the old root and the destructor restores it and lets go of the keys.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_types.h"
#include "engine/scene/assets.h"
#include "engine/scene/instantiate.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/traffic_manager.h"
#include "tests/support/configured_component.h"
#include "kits/vehicle/vehicle_types.h"
#include "kits/vehicle/wheeled_vehicle.h"
#include "road_fixture.h"
#include "tests/support/temp_folder.h"

namespace hc::vehicle::test {

// A 1,400 kg saloon on four wheel colliders, driven at the rear, with the traffic AI.
inline nlohmann::json TestCarTemplate() {
  // The wheels refer to children by name, so the paths and the child names must change together.
  // TrafficAI's length equals the box's 4.4 m, and tests count with half of it, 2.2 m.
  return nlohmann::json::parse(R"({
    "name": "TestCar", "tag": "Vehicle",
    "components": [
      {"type": "Rigidbody", "fields": {"mass": 1400, "angularDrag": 0.5}},
      {"type": "BoxCollider", "fields": {"size": [1.8, 0.9, 4.4], "center": [0, 0.35, 0]}},
      {"type": "CarController", "fields": {"centerOfMass": [0, -0.1, 0], "wheels": [
        {"collider": "./FrontLeft", "steer": true},
        {"collider": "./FrontRight", "steer": true},
        {"collider": "./RearLeft", "drive": true, "handBrake": true},
        {"collider": "./RearRight", "drive": true, "handBrake": true}]}},
      {"type": "TrafficAI", "fields": {"length": 4.4}}
    ],
    "children": [
      {"name": "FrontLeft", "position": [-0.8, 0, 1.4], "components": [{"type": "WheelCollider", "fields": {"radius": 0.33, "suspensionDistance": 0.25}}]},
      {"name": "FrontRight", "position": [0.8, 0, 1.4], "components": [{"type": "WheelCollider", "fields": {"radius": 0.33, "suspensionDistance": 0.25}}]},
      {"name": "RearLeft", "position": [-0.8, 0, -1.4], "components": [{"type": "WheelCollider", "fields": {"radius": 0.33, "suspensionDistance": 0.25}}]},
      {"name": "RearRight", "position": [0.8, 0, -1.4], "components": [{"type": "WheelCollider", "fields": {"radius": 0.33, "suspensionDistance": 0.25}}]}
    ]
  })");
}

// A headless engine stepped one physics step (0.02 s) per frame on a large floor, with the
// straight road's network in a traffic manager, scripted input, and the test car as template
// "TestCar" in a temporary assets folder.
class TrafficTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  // script refers to the source handed over to input, so input has to be declared before it:
  // members are initialised in order of declaration.
  TrafficTest() : script(input.AddSource(std::make_unique<ScriptedInput>())) {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterVehicleTypes();
    previousRoot_ = Assets::Root();
    std::filesystem::create_directories(assets / "templates");
    std::ofstream(assets / "templates" / "TestCar.json") << TestCarTemplate().dump(2);
    Assets::SetRoot(assets.Path());
    engine.AddSystem(&input);
    GameObject* ground = GameObject::Create("Ground");
    ground->setTag("Ground");
    // The box is 1 m thick about y = -0.5, which puts the road surface at y = 0.
    ground->transform()->setPosition({0, -0.5f, 200});
    // A component added while the lifecycle is held back gets its fields before SyncHierarchy
    // brings the object up.
    engine.SuspendLifecycle();
    ground->AddComponent<BoxCollider>()->size = {1200, 1, 1200};
    engine.ResumeLifecycle();
    engine.SyncHierarchy(*ground);
  }
  ~TrafficTest() override {
    // Members are destroyed in reverse order, input before engine, so the engine must let go of it
    // here first.
    engine.RemoveSystem(&input);
    InputState& state = Input::Current();
    // A key still held at the end of a test would otherwise be down in the next one.
    for (int k = 1; k < kKeyCodeCount; ++k) state.QueueKeyUp(static_cast<KeyCode>(k));
    Assets::SetRoot(previousRoot_);
  }

  template <class T, class F>
  T* AddConfigured(GameObject* go, F&& configure) {
    return hc::testing::AddConfigured<T>(engine, go, std::forward<F>(configure));
  }

  TrafficManager* Manager(const nlohmann::json& network = StraightRoad()) {
    auto* m = AddConfigured<TrafficManager>(GameObject::Create("TrafficManager"),
                                            [](TrafficManager& t) { t.roadNetwork = ""; });
    auto parsed = RoadNetworkFromJson(network, "test network");
    EXPECT_TRUE(parsed) << parsed.Error();
    m->SetRoadNetwork(std::move(parsed).Value());
    return m;
  }

  // A test car placed on a lane, driven as `status` says.
  TrafficAI* Car(int lane, float distance, int status = kTrafficDriven) {
    // Made at the origin and moved by PlaceOnLane, once its status is set.
    GameObject* go = InstantiateTemplate("TestCar", {0, 0, 0}, QuatIdentity());
    EXPECT_NE(go, nullptr);
    auto* ai = go->GetComponent<TrafficAI>();
    ai->status = status;
    ai->PlaceOnLane(lane, distance);
    return ai;
  }

  void Seconds(float seconds) {
    // Adding a half rounds to the nearest step: 0.1 / 0.02 may come out just under 5 and would be
    // cut to 4.
    int steps = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < steps; ++i) engine.Frame(kStep);
  }

  static Vec3 Position(const TrafficAI* car) { return car->transform()->position(); }
  static float Speed(const TrafficAI* car) { return car->controller()->forwardSpeed(); }

  testing::TempFolder assets;
  Engine engine;
  InputSystem input;
  ScriptedInput& script;

 private:
  std::filesystem::path previousRoot_;
};

}  // namespace hc::vehicle::test
