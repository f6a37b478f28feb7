// The "7_PhysicsCar" scene as it ships: loaded and wired the way the Parts expect.
#include "engine/core/find_objects.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_manager.h"
#include "game/vehicles/car_camera.h"
#include "game/vehicles/car_camera2.h"
#include "game/vehicles/car_model_control.h"
#include "game/vehicles/physics_character_controller.h"
#include "game/vehicles/player_tracker.h"
#include "tests/game/vehicles/vehicle_fixture.h"

namespace vehicles_test {
namespace {

// Looks the objects up by type after loading and checks the references between them, since a
// reference lost in the scene data would otherwise show up only as a car or driver that does
// nothing.
TEST_F(VehicleTest, ThePhysicsCarSceneWiresTheCarTheDriverAndTheCameras) {
  ASSERT_EQ(hc::SceneManager::LoadSceneNow("7_PhysicsCar"), "");
  // The steps let the components start and the car come down on its wheels, which the isGrounded
  // check below needs.
  Steps(30);
  hc::GameObject* ground = hc::GameObject::Find("Ground");
  ASSERT_TRUE(ground);
  EXPECT_TRUE(ground->CompareTag("Ground"));
  EXPECT_EQ(hc::Physics::gravity(), hc::Vec3(0, -20.81f, 0));

  auto* motor = hc::FindObjectOfType<CarMotor>();
  ASSERT_TRUE(motor);
  // The exact count comes first because the loop after it would pass on an empty list; the wheels
  // and the entry points are checked the same way.
  ASSERT_EQ(motor->ramps.size(), 2u);
  for (const auto& ramp : motor->ramps) EXPECT_NE(ramp->gameObject()->name().find("Ramp"), std::string::npos);
  ASSERT_EQ(motor->wheels.size(), 4u);
  for (const Wheel& w : motor->wheels) {
    EXPECT_TRUE(w.collider);
    EXPECT_TRUE(w.wheelModel);
    EXPECT_TRUE(w.skidmark) << "the scene has its Skidmarks object";
    EXPECT_TRUE(w.collider->isGrounded());
  }
  // The car waits as left by nobody: parked and without a driver until a character gets in.
  EXPECT_TRUE(motor->parked);
  EXPECT_FALSE(motor->hasDriver);
  EXPECT_TRUE(motor->GetComponent<Aircraft>());

  auto* control = motor->GetComponent<CarModelControl>();
  ASSERT_TRUE(control);
  ASSERT_TRUE(control->collider) << "the body's mesh collider, for picking";
  EXPECT_TRUE(control->collider->mesh());
  ASSERT_EQ(control->entryPoints.size(), 2u);
  for (const EntryPoint& place : control->entryPoints) {
    EXPECT_TRUE(place.entryPoint);
    EXPECT_TRUE(place.hasDoor);
    EXPECT_TRUE(place.doorModel);
    EXPECT_GT(place.enterCurve.length(), 1);
    EXPECT_GT(place.exitCurve.length(), 1);
  }
  // The driver's place comes first in the list, as it does in the cars built by the character
  // tests.
  EXPECT_TRUE(control->entryPoints[0].driver);

  auto* driver = hc::FindObjectOfType<PhysicsCharacterController>();
  ASSERT_TRUE(driver);
  ASSERT_EQ(driver->cars.size(), 1u);
  // The driver's list holds the same car that was found through the motor, so a click on it can
  // lead to this control.
  EXPECT_EQ(driver->cars[0], control);
  EXPECT_TRUE(driver->physicsController);
  EXPECT_TRUE(driver->GetComponent<hc::Animator>()->runtimeController());

  hc::Camera* main = hc::Camera::main();
  ASSERT_TRUE(main);
  EXPECT_TRUE(main->GetComponent<CarCamera>());
  auto* chase = hc::FindObjectOfType<CarCamera2>();
  ASSERT_TRUE(chase);
  // The chase camera follows the car while the tracker's camera target starts on the driver.
  EXPECT_EQ(chase->target, motor->transform());
  auto* tracker = hc::FindObjectOfType<PlayerTracker>();
  ASSERT_TRUE(tracker);
  EXPECT_EQ(tracker->camTarget->target, driver->transform());
}

}  // namespace
}  // namespace vehicles_test
