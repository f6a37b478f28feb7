#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/assets.h"
#include "engine/ui/ui_types.h"
#include "game/game_types.h"
#include "game/vehicles/aircraft.h"
#include "game/vehicles/car_motor.h"
#include "kits/skidmarks/skidmarks.h"

namespace vehicles_test {

// One engine stepped at exactly one fixed step (0.02 s) per frame, with keyboard and mouse input
// queued straight into the input state, and builders for small scenes with a physics car.
class VehicleTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  VehicleTest() {
    hc::RegisterCoreTypes();
    hc::RegisterUiTypes();
    RegisterGameTypes();
    hc::Assets::SetRoot(HC_SOURCE_DIR "/assets");
    hc::Input::Current() = hc::InputState();
    engine.AddSystem(&input);
  }
  ~VehicleTest() override {
    engine.RemoveSystem(&input);
    hc::Input::Current() = hc::InputState();
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kStep);
  }
  void Press(hc::KeyCode key) { hc::Input::Current().QueueKeyDown(key); }
  void Release(hc::KeyCode key) { hc::Input::Current().QueueKeyUp(key); }

  // Builds objects whose fields are set before any of them wakes, as the scene loader does.
  template <class F>
  void Configure(F&& build) {
    engine.SuspendLifecycle();
    std::vector<hc::GameObject*> made = build();
    engine.ResumeLifecycle();
    for (hc::GameObject* go : made) engine.SyncHierarchy(*go);
  }

  hc::GameObject* StaticBox(const std::string& name, const hc::Vec3& position, const hc::Vec3& size) {
    hc::GameObject* go = hc::GameObject::Create(name);
    go->transform()->setPosition(position);
    go->AddComponent<hc::BoxCollider>()->size = size;
    return go;
  }
  // A floor whose top is at y = 0.
  hc::GameObject* Ground() { return StaticBox("Ground", {0, -0.5f, 0}, {400, 1, 400}); }

  hc::skidmarks::Skidmarks* SkidmarkRenderer() {
    hc::skidmarks::Skidmarks* marks = nullptr;
    Configure([&] {
      hc::GameObject* go = hc::GameObject::Create("Skidmarks");
      marks = go->AddComponent<hc::skidmarks::Skidmarks>();
      return std::vector<hc::GameObject*>{go};
    });
    return marks;
  }

  // A 2000 kg box car, 2 x 0.8 x 4 m, that rests on four wheels at (+-0.85, -0.3, +-1.4) with its
  // centre 0.85 m up: front wheels steer, rear wheels drive. The flight model is optional
  // because it parks the car whenever it is at rest.
  struct Car {
    hc::GameObject* root = nullptr;
    hc::Rigidbody* body = nullptr;
    CarMotor* motor = nullptr;
    Aircraft* aircraft = nullptr;
    std::vector<hc::WheelCollider*> wheels;
  };
  Car MakeCar(const hc::Vec3& position, bool flightModel = false, bool driver = true) {
    Car car;
    Configure([&] {
      car.root = hc::GameObject::Create("Car");
      car.root->transform()->setPosition(position);
      car.body = car.root->AddComponent<hc::Rigidbody>();
      car.body->mass = 2000;
      car.root->AddComponent<hc::BoxCollider>()->size = {2, 0.8f, 4};
      car.motor = car.root->AddComponent<CarMotor>();
      car.motor->body = car.body;
      car.motor->hasDriver = driver;
      if (flightModel) car.aircraft = car.root->AddComponent<Aircraft>();
      for (float z : {1.4f, -1.4f}) {
        for (float x : {-0.85f, 0.85f}) {
          hc::GameObject* w = hc::GameObject::Create(z > 0 ? "Front" : "Rear");
          w->transform()->SetParent(car.root->transform(), false);
          w->transform()->setLocalPosition({x, -0.3f, z});
          auto* collider = w->AddComponent<hc::WheelCollider>();
          collider->radius = 0.4f;
          car.wheels.push_back(collider);
          Wheel wheel;
          wheel.collider = collider;
          wheel.steer = z > 0;
          wheel.drive = z < 0;
          car.motor->wheels.push_back(wheel);
        }
      }
      return std::vector<hc::GameObject*>{car.root};
    });
    return car;
  }

  hc::Engine engine;
  hc::InputSystem input;
};

}  // namespace vehicles_test
