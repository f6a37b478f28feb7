/*
 * Builds the scene shared by the character tests and turns world points into mouse input. PointAt
 * projects a point through the overhead camera and queues a pointer move, Click adds the button,
 * and the frames that follow deliver both to the controllers. MakeDriver and MakeEnterableCar set
 * their objects up inside Configure and hand back plain pointers into the scene. Those pointers
 * own nothing, so they must not be used once the object has been destroyed and a frame has run.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/mesh_collider.h"
#include "engine/render/camera.h"
#include "game/vehicles/car_model_control.h"
#include "game/vehicles/physics_character_controller.h"
#include "tests/game/vehicles/vehicle_fixture.h"

namespace vehicles_test {

// Characters on the ground under a main camera looking straight down from 40 m, clicked at
// world points through it, at 60 frames a second.
class CharacterTest : public VehicleTest {
 protected:
  CharacterTest() {
    Ground();
    hc::GameObject* go = hc::GameObject::Create("MainCamera");
    go->setTag("MainCamera");
    go->transform()->SetPositionAndRotation({0, 40, 0}, hc::Euler(90, 0, 0));
    camera = go->AddComponent<hc::Camera>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1 / 60.0f);
  }
  // Runs frames until `done` holds, at most `seconds`; whether it did.
  template <class F>
  bool Until(F&& done, float seconds) {
    // The condition is tested before each frame, so one that already holds costs no frames. A
    // limit of 8 seconds allows 480 frames, and the last return still sees the result of the final
    // one.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      engine.Frame(1 / 60.0f);
    }
    return done();
  }
  void PointAt(const hc::Vec3& world) {
    // The conversion to Vec2 drops the depth and keeps the pixel. The move is only queued, so a
    // frame has to run before a controller can see it.
    hc::Input::Current().QueueMouseWarp(hc::Vec2(camera->WorldToScreenPoint(world)));
  }
  // Presses a button over a world point for one frame and releases it the next.
  void Click(int button, const hc::Vec3& world) {
    // Press and release need separate frames, or the controllers could not see the button down in
    // one and up in the next. Two frames have passed when this returns.
    PointAt(world);
    hc::Input::Current().QueueMouseButtonDown(button);
    Frames(1);
    hc::Input::Current().QueueMouseButtonUp(button);
    Frames(1);
  }

  struct Character {
    hc::GameObject* root = nullptr;
    PhysicsCharacterController* controller = nullptr;
    hc::Animator* animator = nullptr;
    hc::CharacterController* capsule = nullptr;
  };
  Character MakeDriver(const hc::Vec3& position) {
    Character c;
    Configure([&] {
      c.root = hc::GameObject::Create("Driver");
      c.root->transform()->setPosition(position);
      c.capsule = c.root->AddComponent<hc::CharacterController>();
      // With a height of 1.8 around a centre at 0.95, the capsule reaches from 0.05 to 1.85 above
      // the root.
      c.capsule->center = {0, 0.95f, 0};
      c.capsule->radius = 0.35f;
      c.capsule->height = 1.8f;
      c.animator = c.root->AddComponent<hc::Animator>();
      c.animator->controller = "Driver";
      // Walking and getting in and out move the character through its animation, so the tests that
      // wait for it to arrive depend on this.
      c.animator->applyRootMotion = true;
      c.controller = c.root->AddComponent<PhysicsCharacterController>();
      return std::vector<hc::GameObject*>{c.root};
    });
    return c;
  }

  // A car to pick: a 2 x 1 x 4 m box mesh collider at `position`, with an entry point at each
  // of `spots` (local positions, facing the car's centre line) and a door at the first one.
  struct EnterableCar {
    hc::GameObject* root = nullptr;
    CarModelControl* control = nullptr;
    CarMotor* motor = nullptr;
  };
  // The order of the spots matters: the first one becomes the driver's place and has the door, the
  // others are passenger places without one.
  EnterableCar MakeEnterableCar(const std::string& name, const hc::Vec3& position, const std::vector<hc::Vec3>& spots) {
    EnterableCar car;
    Configure([&] {
      car.root = hc::GameObject::Create(name);
      car.root->transform()->setPosition(position);
      auto* collider = car.root->AddComponent<hc::MeshCollider>();
      collider->convex = true;
      std::vector<hc::Vec3> corners;
      // With x outermost and z innermost, a corner's index is 4 for high x plus 2 for high y plus
      // 1 for high z. Corner 5 is therefore (1, 0, 2). The triangle list below relies on this
      // order, two triangles to a face.
      for (float x : {-1.0f, 1.0f})
        for (float y : {0.0f, 1.0f})
          for (float z : {-2.0f, 2.0f}) corners.push_back({x, y, z});
      collider->SetMesh(corners, {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                                  2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7});
      car.motor = car.root->AddComponent<CarMotor>();
      car.control = car.root->AddComponent<CarModelControl>();
      car.control->vehicleType = 3;
      for (std::size_t i = 0; i < spots.size(); ++i) {
        hc::GameObject* spot = hc::GameObject::Create("Spot" + std::to_string(i));
        spot->transform()->SetParent(car.root->transform(), false);
        spot->transform()->setLocalPosition(spots[i]);
        // A yaw of 90 turns a spot on the left towards +x and 270 turns one on the right towards
        // -x, so both face the car.
        spot->transform()->setLocalRotation(hc::Euler(0, spots[i].x < 0 ? 90.0f : 270.0f, 0));
        EntryPoint place;
        place.entryPoint = spot->transform();
        // The heights differ, 0.4 for the first place and 0.5 for the second, so a test can tell
        // which place the animator was given.
        place.seatHeight = 0.4f + 0.1f * static_cast<float>(i);
        place.driver = i == 0;
        place.leftSide = spots[i].x < 0;
        place.hasDoor = i == 0;
        if (i == 0) {
          hc::GameObject* door = hc::GameObject::Create("Door");
          door->transform()->SetParent(car.root->transform(), false);
          place.doorModel = door->transform();
          // The door swings from 0 to 60 degrees on entering and back on leaving. curveDuration
          // has to match the 0.5 s at which both curves end.
          place.enterCurve = hc::AnimationCurve::Linear(0, 0, 0.5f, 60);
          place.exitCurve = hc::AnimationCurve::Linear(0, 60, 0.5f, 0);
          place.curveDuration = 0.5f;
        }
        // The list stores a copy, so the place must be complete here; later changes have to go
        // through control->entryPoints.
        car.control->entryPoints.push_back(place);
      }
      return std::vector<hc::GameObject*>{car.root};
    });
    return car;
  }
  // Gives the world position at the time of the call. The index is not checked and must be below
  // the number of spots given.
  hc::Vec3 SpotOf(const EnterableCar& car, int index) const {
    return car.control->entryPoints[static_cast<std::size_t>(index)].entryPoint->position();
  }

  hc::Camera* camera = nullptr;
};

}  // namespace vehicles_test
