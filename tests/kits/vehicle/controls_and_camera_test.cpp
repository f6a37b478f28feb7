/*
 * Plays short scenes with the driving controls, the chase camera and a motorbike, and checks the
 * state after a stretch of simulated time. Each test builds its objects, sets their fields, then
 * advances with Seconds, using scripted keys or operations called by name as input. Positions and
 * angles are checked against simple geometry, with tolerances or bounds that leave room for the
 * physics and the camera to settle.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/type_registry.h"
#include "kits/vehicle/control_object.h"
#include "kits/vehicle/vehicle_camera.h"
#include "traffic_fixture.h"

namespace hc::vehicle {
namespace {

class ControlsAndCamera : public test::TrafficTest {};

TEST_F(ControlsAndCamera, GettingInRaisesTheDrivingFlagOncePerTimerAndGettingOutClearsIt) {
  auto* control = AddConfigured<ControlObject>(GameObject::Create("ControlObject"), [](ControlObject&) {});
  EXPECT_FALSE(ControlObject::driving);
  CallOperation(*control, "GetInVehicle", {});
  EXPECT_TRUE(ControlObject::driving);
  EXPECT_FLOAT_EQ(control->drivingTimer(), 3);
  // Getting out clears the flag but leaves the timer running, which is why getting in again one
  // second later has no effect.
  CallOperation(*control, "GetOutVehicle", {});
  EXPECT_FALSE(ControlObject::driving);
  Seconds(1);
  control->GetInVehicle();  // the timer still runs: ignored
  EXPECT_FALSE(ControlObject::driving);
  // Together with the second above this makes 3.1, just past the 3 seconds that the timer started
  // from.
  Seconds(2.1f);
  EXPECT_EQ(control->drivingTimer(), 0);
  control->GetInVehicle();
  EXPECT_TRUE(ControlObject::driving);
}

TEST_F(ControlsAndCamera, TheChaseViewSitsBehindAndAboveAndSwitchesThroughViewPoints) {
  Manager();
  TrafficAI* car = Car(0, 50, kEmptyEngineOff);
  GameObject* hood = GameObject::Create("HoodView");
  hood->transform()->SetParent(car->transform(), false);
  hood->transform()->setLocalPosition({0, 1.2f, 1.0f});
  auto* cam = AddConfigured<VehicleCamera>(GameObject::Create("VehicleCamera"), [&](VehicleCamera& c) {
    c.target = car->transform();
    c.cameraViews = {hood->transform()};
    c.distance = 6;
    c.height = 1.5f;
    c.Angle = 20;
  });
  Seconds(0.5f);
  Vec3 carAt = Position(car);
  Vec3 at = cam->transform()->position();
  // The camera keeps its distance from this raised point, not from the car's origin. At 6 m and 20
  // degrees it sits about 5.6 m back and 2.1 m up, which the checks below rely on.
  Vec3 pivot = carAt + Vec3(0, 1.5f, 0);
  EXPECT_NEAR(Distance(at, pivot), 6, 0.05f);
  EXPECT_LT(at.z, carAt.z - 5);                                  // behind (the car faces +z)
  EXPECT_NEAR(at.y - pivot.y, 6 * std::sin(20 * kDeg2Rad), 0.05f);  // pitched down by the angle
  EXPECT_NEAR(cam->transform()->eulerAngles().x, 20, 0.1f);

  CallOperation(*cam, "SwitchView", {});
  Seconds(0.1f);
  // Index 0 is the first entry of cameraViews and -1 stands for the chase view. With a single
  // entry, the next switch goes past the end of the list and returns to the chase view.
  EXPECT_EQ(cam->currentView(), 0);
  EXPECT_NEAR(Distance(cam->transform()->position(), hood->transform()->position()), 0, 1e-3f);
  script.TapKey(KeyCode::C);
  Seconds(0.1f);
  EXPECT_EQ(cam->currentView(), -1);
}

TEST_F(ControlsAndCamera, ABuildingBehindTheCarPullsTheCameraIn) {
  Manager();
  TrafficAI* car = Car(0, 50, kEmptyEngineOff);
  GameObject* wall = GameObject::Create("Building");
  wall->transform()->setPosition({0, 5, 45});  // 3 m behind the car's tail at z = 47.8
  AddConfigured<BoxCollider>(wall, [](BoxCollider& b) { b.size = {20, 10, 1}; });
  auto* cam = AddConfigured<VehicleCamera>(GameObject::Create("VehicleCamera"), [&](VehicleCamera& c) {
    c.target = car->transform();
    c.distance = 8;
  });
  Seconds(0.5f);
  float z = cam->transform()->position().z;
  // The wall is 1 m thick around z = 45, so its face towards the car is at 45.5.
  EXPECT_GT(z, 45.5f);  // in front of the wall
  EXPECT_LT(z, Position(car).z);
}

TEST_F(ControlsAndCamera, AMotorbikeStaysUprightAndLeansIntoItsTurns) {
  // The template has to be on disk before it is instantiated by name below. Its two wheels sit in
  // line, 0.72 m ahead of and behind the centre, so they give no support sideways and the balance
  // has to come from the controller.
  std::ofstream(assets / "templates" / "TestBike.json") << R"({
    "name": "TestBike", "tag": "Vehicle",
    "components": [
      {"type": "Rigidbody", "fields": {"mass": 200, "angularDrag": 0.5}},
      {"type": "BoxCollider", "fields": {"size": [0.5, 0.7, 2.0], "center": [0, 0.3, 0]}},
      {"type": "MotorbikeController", "fields": {"centerOfMass": [0, -0.1, 0],
        "drivetrain": {"maxTorque": 90}, "maxBrakeTorque": 600, "wheels": [
        {"collider": "./Front", "steer": true},
        {"collider": "./Rear", "drive": true, "handBrake": true}]}},
      {"type": "TrafficAI", "fields": {"length": 2.1, "status": 3}}
    ],
    "children": [
      {"name": "Front", "position": [0, 0, 0.72], "components": [{"type": "WheelCollider", "fields": {"radius": 0.32, "suspensionDistance": 0.15, "suspensionSpring": {"spring": 20000, "damper": 2000, "targetPosition": 0.5}}}]},
      {"name": "Rear", "position": [0, 0, -0.72], "components": [{"type": "WheelCollider", "fields": {"radius": 0.32, "suspensionDistance": 0.15, "suspensionSpring": {"spring": 20000, "damper": 2000, "targetPosition": 0.5}}}]}
    ]
  })";
  Manager();
  GameObject* bike = InstantiateTemplate("TestBike", {0, 0.8f, 20}, QuatIdentity());
  ASSERT_NE(bike, nullptr);
  auto* controller = bike->GetComponent<MotorbikeController>();
  // The bike starts 0.8 m up, so it needs time to drop and settle on its suspension.
  Seconds(2);
  EXPECT_GT(bike->transform()->up().y, 0.98f);  // balanced at a standstill
  // Held for 6 seconds so that the throttle stays on through the turn: 4 seconds of speeding up
  // and 1.5 of steering.
  script.HoldKey(KeyCode::W, 6);
  Seconds(4);
  EXPECT_GT(controller->forwardSpeed(), 8);
  script.HoldKey(KeyCode::D, 1.5f);
  Seconds(1.5f);
  EXPECT_GT(controller->lean(), 5);
  // Leaning right: the bike's up axis tips towards +x of its heading.
  Vec3 heading = bike->transform()->forward();
  // Turns the heading a quarter to the right on the ground plane: a heading of +z gives +x.
  Vec3 headingRight = Normalized(Vec3(heading.z, 0, -heading.x));
  // The dot product is the sine of the tilt to the right, so this asks for more than 3 degrees.
  EXPECT_GT(glm::dot(bike->transform()->up(), headingRight), std::sin(3 * kDeg2Rad));
  Vec3 up = bike->transform()->up();
  // The height of the up axis is the cosine of the tilt, so the lean may pass its limit only by a
  // small margin.
  EXPECT_GT(up.y, std::cos(controller->maxLean * kDeg2Rad) - 0.05f);  // not fallen over
  EXPECT_GT(bike->transform()->position().x, 0.5f);                  // turned right

  // Knocked over, it is stood up again.
  bike->transform()->setRotation(Euler(0, 0, 85));
  Seconds(3);
  // Rolled to 85 degrees, up.y is about 0.09; above 0.95 the bike is within about 18 degrees of
  // upright.
  EXPECT_GT(bike->transform()->up().y, 0.95f);
}

}  // namespace
}  // namespace hc::vehicle
