/*
 * Drives simulated cars on the fixture's straight road and checks where they come to rest, how
 * fast they go and which lane they end in. Each test sets up the manager, places cars by lane and
 * distance, and lets some seconds pass. The bounds are loose because the cars move by wheel
 * physics and are not set along a path. Positions are taken as car centres, so 2.2 m, half of the
 * template's length, is added or taken off to get a bumper.
 */
#include "kits/vehicle/traffic_ai.h"

#include <gtest/gtest.h>

#include <cmath>

#include "traffic_fixture.h"

namespace hc::vehicle {
namespace {

class TrafficDriving : public test::TrafficTest {};

// The fixture's lanes 0 and 1 get green in phase 0 for the first 10 s; with their phase set to
// 1 they wait through red until 13 s.
nlohmann::json RoadRedFirst() {
  nlohmann::json j = test::StraightRoad();
  j["lanes"][0]["phase"] = 1;
  j["lanes"][1]["phase"] = 1;
  return j;
}

TEST_F(TrafficDriving, KeepsItsLaneAtTheLimit) {
  Manager();
  TrafficAI* car = Car(0, 10);
  car->transform()->setPosition(car->transform()->position() + Vec3(1.2f, 0, 0));  // off centre
  Seconds(9);
  EXPECT_EQ(car->lane(), 0);
  EXPECT_GT(Position(car).z, 80);
  EXPECT_NEAR(Position(car).x, 0, 0.4f);
  EXPECT_NEAR(Speed(car), 12, 1.5f);
  EXPECT_GT(Position(car).y, 0.2f);  // on its wheels, not in the road
}

TEST_F(TrafficDriving, StopsAtRedBeforeTheLineAndGoesOnGreenIntoANextLane) {
  Manager(RoadRedFirst());
  TrafficAI* car = Car(0, 140);
  Seconds(12);
  EXPECT_LT(std::fabs(Speed(car)), 0.5f);
  EXPECT_TRUE(car->waiting());
  float front = Position(car).z + 2.2f;
  EXPECT_LT(front, 200 - 1.5f);
  EXPECT_GT(front, 200 - 10);
  // Time spent waiting at the light does not count as being stuck.
  EXPECT_EQ(car->stuckSeconds(), 0);
  Seconds(10);  // green from 13 s
  // Either next lane may be taken. The right turn ends at z = 206, so 203 is past the line on
  // both.
  EXPECT_GT(Position(car).z, 203);
  EXPECT_TRUE(car->lane() == 2 || car->lane() == 3) << car->lane();
}

TEST_F(TrafficDriving, StopsBehindAStandingCarAndQueuesWaiting) {
  Manager(RoadRedFirst());
  TrafficAI* first = Car(0, 150);
  TrafficAI* second = Car(0, 90);
  Seconds(12);
  float gap = (Position(first).z - 2.2f) - (Position(second).z + 2.2f);
  EXPECT_LT(std::fabs(Speed(second)), 0.5f);
  EXPECT_GT(gap, 1.0f);
  EXPECT_LT(gap, 6.0f);
  EXPECT_TRUE(second->waiting());  // queued behind a red light: not stuck
  EXPECT_EQ(second->stuckSeconds(), 0);
}

TEST_F(TrafficDriving, GoesAroundACarThatDoesNotMove) {
  Manager();
  TrafficAI* parked = Car(0, 100, kEmptyEngineOff);
  TrafficAI* car = Car(0, 40);
  Seconds(10);
  EXPECT_LT(std::fabs(Speed(car)), 0.5f);
  // The centres are more than one car length of 4.4 m apart: it has stopped without touching, and
  // has not changed lane yet.
  EXPECT_LT(Position(car).z, Position(parked).z - 4.4f);
  EXPECT_EQ(car->lane(), 0);
  Seconds(12);
  EXPECT_EQ(car->lane(), 1);
  EXPECT_GT(Position(car).z, Position(parked).z + 20);
  EXPECT_NEAR(Position(car).x, 3.5f, 0.3f);
}

TEST_F(TrafficDriving, SeesAWreckItIsNotToldOfStopsShortAndGoesAround) {
  Manager();
  GameObject* wreck = GameObject::Create("Wreck");
  // Only a collider, with no TrafficAI to report it, so the car has to find it in the physics
  // world.
  wreck->transform()->setPosition({0, 0.75f, 100});
  AddConfigured<BoxCollider>(wreck, [](BoxCollider& b) { b.size = {1.8f, 1.5f, 4.4f}; });
  TrafficAI* car = Car(0, 40);
  Seconds(10);
  EXPECT_LT(std::fabs(Speed(car)), 0.5f);
  float gap = (100 - 2.2f) - (Position(car).z + 2.2f);
  EXPECT_GT(gap, 3.0f);  // stopped short with room to swing out
  EXPECT_LT(gap, 9.0f);
  Seconds(12);
  EXPECT_EQ(car->lane(), 1);
  EXPECT_GT(Position(car).z, 110);
}

TEST_F(TrafficDriving, StatusDecidesWhoDrives) {
  Manager();
  TrafficAI* car = Car(0, 20, kEmptyEngineOff);
  Seconds(2);
  EXPECT_FALSE(car->controller()->engineOn);
  EXPECT_NEAR(Speed(car), 0, 0.1f);
  car->status = kEmptyEngineOn;
  Seconds(1);
  EXPECT_TRUE(car->controller()->engineOn);
  EXPECT_NEAR(Speed(car), 0, 0.1f);

  car->status = kPlayerDriven;  // the player's keys: W drives, A steers left
  script.HoldKey(KeyCode::W, 4);
  Seconds(4);
  EXPECT_GT(Speed(car), 6);
  float xBefore = Position(car).x;
  script.HoldKey(KeyCode::W, 2);
  script.HoldKey(KeyCode::A, 2);
  Seconds(2);
  // The car faces +z, so left is towards smaller x.
  EXPECT_LT(Position(car).x, xBefore - 1);
  script.HoldKey(KeyCode::S, 7);  // brakes, then backs up
  Seconds(7);
  EXPECT_LT(Speed(car), 0);
}

TEST_F(TrafficDriving, SteeringNarrowsWithSpeed) {
  Manager();
  // Lane 2 has no signal and 188 m of road to gather speed on; at a standstill the full steering
  // angle is available.
  TrafficAI* car = Car(2, 0, kPlayerDriven);
  WheeledVehicle* c = car->controller();
  EXPECT_FLOAT_EQ(c->steerLimit(), c->maxSteerAngle);
  script.HoldKey(KeyCode::W, 8);
  Seconds(8);
  ASSERT_GT(Speed(car), 15);
  EXPECT_LT(c->steerLimit(), c->maxSteerAngle * 0.6f);
  EXPECT_GT(c->steerLimit(), c->highSpeedSteerAngle - 1e-3f);
}

}  // namespace
}  // namespace hc::vehicle
