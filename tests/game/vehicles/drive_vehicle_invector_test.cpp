/*
 * Plays the hero's whole visit to a vehicle through the E key: the approach, getting in, driving
 * and getting out, for a car and for a motorbike, with animation and with the direct exit. Place
 * sets up a vehicle and a hero inside its volume. The tests then step the engine and watch
 * DriveVehicleInvector's status together with what it hands over: the hero's body and controller,
 * the two cameras and the traffic status. The key counts for as long as it is held, so when a test
 * releases it is part of what is tested.
 */
#include "game/vehicles/drive_vehicle_invector.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "kits/character/third_person_camera.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/traffic_spawner.h"
#include "tests/support/configured_component.h"
#include "kits/vehicle/vehicle_camera.h"
#include "vehicle_fixture.h"

namespace vehicles_test {
namespace {

using hc::KeyCode;
using hc::Vec3;

// The hero template beside a traffic saloon or sport bike of the city, on a floor, with the
// city's traffic system (its control object in simple mode and its vehicle camera) and the
// hero's third-person camera.
class VehicleEntry : public VehicleTest {
 protected:
  VehicleEntry() {
    Configure([&] { return std::vector<hc::GameObject*>{Ground()}; });
    hc::GameObject* traffic = hc::InstantiateTemplate("TrafficSystem", {0, 0, 0}, hc::QuatIdentity());
    // With the spawner off, the traffic system adds no vehicles of its own beside the one under
    // test.
    traffic->GetComponent<hc::vehicle::TrafficSpawner>()->setEnabled(false);
    manager = traffic->GetComponent<hc::vehicle::TrafficManager>();
    controls = traffic->GetComponent<hc::vehicle::ControlObject>();
    hc::GameObject* button = hc::GameObject::Create("GetIn");
    controls->getInButton = button;
    // The button starts hidden, so finding it active later proves that entering the volume showed
    // it.
    button->SetActive(false);
    hc::GameObject* camera = hc::InstantiateTemplate("HeroCamera", {0, 2, -6}, hc::QuatIdentity());
    manager->thirdPersonCamera = camera->GetComponent<hc::character::ThirdPersonCamera>();
  }
  // The input state is shared by the whole process. A key that a test leaves pressed, as the
  // holding test does with E, would otherwise still be down in the next one.
  ~VehicleEntry() override { hc::Input::Current() = hc::InputState(); }

  // The vehicle at rest on the floor, idling, and the hero standing just outside its handle
  // point, inside the volume.
  void Place(const char* vehicleTemplate) {
    // The vehicle starts 0.6 m up and gets 100 steps to settle, so the handle position read below
    // is that of a vehicle at rest.
    vehicle = hc::InstantiateTemplate(vehicleTemplate, {0, 0.6f, 0}, hc::QuatIdentity());
    // This is also the status that the tests expect to find again after the hero has left.
    vehicle->GetComponent<hc::vehicle::TrafficAI>()->status = hc::vehicle::kEmptyEngineOn;
    Steps(100);
    handle = vehicle->transform()->Find("HandleTrigger");
    // The offset of 0.4 and 0.3 m puts the hero 0.5 m from the handle point.
    const Vec3 at = handle->position() + Vec3(-0.4f, 0, 0.3f);
    hero = hc::InstantiateTemplate("HeroCharacter", at, hc::QuatIdentity());
    entry = hero->GetComponent<DriveVehicleInvector>();
    animator = hero->GetComponent<hc::Animator>();
    manager->thirdPersonCamera->target = hero->transform();
    Steps(5);
  }
  // A value of 1 means that the current state has played through once; looping or waiting states
  // go beyond it.
  float Nt() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }
  int TrafficStatus() const { return vehicle->GetComponent<hc::vehicle::TrafficAI>()->status; }

  // Steps until `done` holds (at most `seconds`); the normalised time seen by the frame that
  // made it hold.
  template <class F>
  float StepUntil(F&& done, float seconds = 20) {
    // At least one step runs, because the condition is tested after stepping and not before.
    for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
      // Read before the step: the step that fulfils the condition may already have moved the
      // animator on, and the thresholds are about the time that step started from.
      float nt = Nt();
      Steps(1);
      if (done()) return nt;
    }
    // This failure does not end the test. The -1 returned also fails the lower bounds that callers
    // put on the time.
    ADD_FAILURE() << "timed out";
    return -1;
  }

  hc::vehicle::TrafficManager* manager = nullptr;
  hc::vehicle::ControlObject* controls = nullptr;
  hc::GameObject* vehicle = nullptr;
  hc::Transform* handle = nullptr;
  hc::GameObject* hero = nullptr;
  DriveVehicleInvector* entry = nullptr;
  hc::Animator* animator = nullptr;
};

TEST_F(VehicleEntry, TheCarSequenceWalksInDrivesAndLeavesTheHeroBesideTheCar) {
  Place("TrafficSaloon");
  EXPECT_TRUE(controls->getInButton->activeSelf()) << "the get-in button shows in the volume";
  EXPECT_FALSE(entry->gettingOnCar) << "nobody asked";

  // Two steps are enough to be noticed. The key is released early so that it is not taken as a
  // wish to get out once the hero sits.
  Press(KeyCode::E);
  Steps(2);
  Release(KeyCode::E);
  ASSERT_TRUE(entry->gettingOnCar);
  EXPECT_FALSE(controls->getInButton->activeSelf());
  auto* door = vehicle->transform()->Find("Door");
  // The door opens and closes again within the sequence, so its largest angle has to be collected
  // step by step; a look at the end would find it shut.
  float widest = 0;
  // The limit of 1000 steps keeps a stuck sequence from hanging the test; the assertion after the
  // loop tells the two endings apart.
  for (int i = 0; i < 1000 && entry->playerCarStatus() != vPlayerCarStatus::Sit; ++i) {
    Steps(1);
    widest = std::max(widest, hc::QuatAngle(door->localRotation(), hc::QuatIdentity()));
  }
  ASSERT_EQ(entry->playerCarStatus(), vPlayerCarStatus::Sit);
  EXPECT_NEAR(widest, 45, 0.5f) << "the door swung open";
  Steps(2);
  EXPECT_LT(hc::QuatAngle(door->localRotation(), hc::QuatIdentity()), 0.1f) << "and shut again";
  EXPECT_EQ(hero->transform()->parent(), vehicle->transform()->Find("SitPoint"));
  EXPECT_LT(hc::Distance(hero->transform()->position(), vehicle->transform()->Find("SitPoint")->position()), 1e-3f);
  // A kinematic body without collider or controller cannot push against the car, so the hero
  // simply follows the seat it is parented to.
  EXPECT_TRUE(hero->GetComponent<hc::Rigidbody>()->isKinematic);
  EXPECT_FALSE(hero->GetComponent<hc::CapsuleCollider>()->enabled());
  EXPECT_FALSE(hero->GetComponent<hc::character::ThirdPersonController>()->enabled());
  EXPECT_EQ(TrafficStatus(), hc::vehicle::kPlayerDriven);
  EXPECT_TRUE(manager->vehicleCamera->isActiveAndEnabled());
  EXPECT_EQ(manager->vehicleCamera->target.get(), vehicle->transform());
  // One camera hands over to the other: the hero's is switched off while the vehicle's runs, and
  // the exit must reverse both.
  EXPECT_FALSE(manager->thirdPersonCamera->enabled());
  // The flag stays false although the player drives; it is the traffic status above that shows who
  // has the car.
  EXPECT_FALSE(vehicle->GetComponent<CarComponents>()->driving);

  // Asked too early, the exit waits until the seated state has played through once.
  Press(KeyCode::E);
  // The key stays down during the wait, since a short press would be over before the seated state
  // allows the exit.
  float ntAtExit = StepUntil([&] { return entry->playerCarStatus() == vPlayerCarStatus::OutCar; });
  Release(KeyCode::E);
  EXPECT_GE(ntAtExit, 1);
  EXPECT_EQ(TrafficStatus(), hc::vehicle::kEmptyEngineOn);

  float ntAtFinish = StepUntil([&] { return !entry->gettingOnCar; });
  EXPECT_GT(ntAtFinish, 0.5f);
  // The upper bound shows that the exit ends on the first frame past one half and does not wait
  // for the clip to finish.
  EXPECT_LT(ntAtFinish, 0.6f) << "finishes as soon as the closing is half played";
  EXPECT_EQ(hero->transform()->parent(), nullptr);
  EXPECT_LT(hc::Distance(hero->transform()->position(), handle->position()), 1e-3f);
  // The hero is left upright, with no pitch or roll from the seat; the yaw is left open.
  const Vec3 euler = hero->transform()->eulerAngles();
  EXPECT_NEAR(euler.x, 0, 1e-3f);
  EXPECT_NEAR(euler.z, 0, 1e-3f);
  EXPECT_FALSE(hero->GetComponent<hc::Rigidbody>()->isKinematic);
  EXPECT_TRUE(hero->GetComponent<hc::CapsuleCollider>()->enabled());
  EXPECT_TRUE(hero->GetComponent<hc::character::ThirdPersonController>()->enabled());
  EXPECT_TRUE(manager->thirdPersonCamera->enabled());
  EXPECT_FALSE(manager->vehicleCamera->enabled());
  EXPECT_EQ(entry->playerCarStatus(), vPlayerCarStatus::Idle);
  Steps(20);
  EXPECT_FALSE(entry->gettingOnCar) << "released, the key does not take the car again";
  EXPECT_EQ(TrafficStatus(), hc::vehicle::kEmptyEngineOn);
}

// Switching off is seen through the Vehicle/Enter event, which has to be raised again on each step
// of the approach, not just once at its start.
TEST_F(VehicleEntry, TheApproachSwitchesTheHeroOffOnEveryFrame) {
  Place("TrafficSaloon");
  hc::GlobalEvent* enter = hc::GlobalEvent::Get("Vehicle/Enter");
  Press(KeyCode::E);
  Steps(1);
  Release(KeyCode::E);
  ASSERT_TRUE(entry->gettingOnCar);
  int frames = 0;
  // Taken after the first step, so only the raises made inside the loop are compared with its
  // steps.
  const auto before = enter->raiseCount();
  while (entry->playerCarStatus() == vPlayerCarStatus::Idle && frames < 500) {
    Steps(1);
    ++frames;
  }
  // With only one or two steps the comparison below would say little about repetition.
  EXPECT_GT(frames, 3);
  // The step on which the status leaves Idle is counted too, so the event is raised on that one as
  // well.
  EXPECT_EQ(enter->raiseCount() - before, static_cast<unsigned>(frames));
}

TEST_F(VehicleEntry, HoldingTheGetInKeyThroughTheExitTakesTheCarAgainAtOnce) {
  Place("TrafficSaloon");
  Press(KeyCode::E);
  // E stays down from here to the end. The limit is 30 seconds because this one wait covers the
  // approach, getting in, the seated state and the start of the exit.
  StepUntil([&] { return entry->playerCarStatus() == vPlayerCarStatus::OutCar; }, 30);
  StepUntil([&] { return !entry->gettingOnCar; });
  Steps(3);
  EXPECT_TRUE(entry->gettingOnCar);
}

TEST_F(VehicleEntry, AVolumeOfAVehicleThatIsBothCarAndMotorbikeSeatsTheBike) {
  Place("TrafficSaloon");
  // The saloon keeps its CarComponents and gains a bike on the same handle and seat, so both kinds
  // match the volume the hero stands in.
  auto* bike = hc::testing::AddConfigured<BikeComponents>(engine, vehicle, [&](BikeComponents& b) {
    b.handleTrigger = handle;
    b.sitPoint = vehicle->transform()->Find("SitPoint");
  });
  Press(KeyCode::E);
  Steps(2);
  EXPECT_TRUE(entry->gettingOnBike);
  EXPECT_FALSE(entry->gettingOnCar);
  EXPECT_EQ(entry->bikeComponents(), bike);
}

// The bike has its own status and its own end of the exit: the dismount is finished past 0.8 of
// the clip, where the car's closing is finished past 0.5.
TEST_F(VehicleEntry, TheMotorbikeSequenceMountsRidesAndFinishesItsDismountAtFourFifths) {
  Place("TrafficSportBike");
  Press(KeyCode::E);
  Steps(2);
  Release(KeyCode::E);
  ASSERT_TRUE(entry->gettingOnBike);
  StepUntil([&] { return entry->playerBikeStatus() == vPlayerBikeStatus::Sit; });
  Steps(2);
  EXPECT_EQ(TrafficStatus(), hc::vehicle::kPlayerDriven);
  EXPECT_TRUE(animator->GetBool("DriveBike"));
  EXPECT_FALSE(vehicle->GetComponent<BikeComponents>()->driving);
  EXPECT_EQ(hero->transform()->parent(), vehicle->transform()->Find("SitPoint"));

  Press(KeyCode::E);
  StepUntil([&] { return entry->playerBikeStatus() == vPlayerBikeStatus::GettingOff; });
  Release(KeyCode::E);
  EXPECT_EQ(TrafficStatus(), hc::vehicle::kEmptyEngineOn);
  float ntAtFinish = StepUntil([&] { return !entry->gettingOnBike; });
  EXPECT_GT(ntAtFinish, 0.8f);
  // The frame that ends the dismount must come soon after four fifths, which rules out waiting for
  // the whole clip.
  EXPECT_LT(ntAtFinish, 0.9f);
  EXPECT_EQ(hero->transform()->parent(), nullptr);
  EXPECT_LT(hc::Distance(hero->transform()->position(), handle->position()), 0.05f);
  EXPECT_TRUE(hero->GetComponent<hc::CapsuleCollider>()->enabled());
}

// A direct exit sets the hero down 2 to 4 m off the handle point along +x and +z, wherever the
// random draw falls.
TEST_F(VehicleEntry, ADirectExitLandsTwoToFourMetresOffOnXAndZ) {
  for (const char* vehicleTemplate : {"TrafficSaloon", "TrafficSportBike"}) {
    for (unsigned seed : {1u, 7u, 42u}) {
      SCOPED_TRACE(std::string(vehicleTemplate) + " seed " + std::to_string(seed));
      // Seeding before Place makes the whole round repeatable, including anything random that the
      // set-up may draw.
      hc::Random::InitState(seed);
      Place(vehicleTemplate);
      // Set before the key is pressed, so that this entry already takes the direct way.
      entry->directSit = true;
      Press(KeyCode::E);
      // The key is still down on the second step, when the hero already sits, and that must not
      // count as a request to leave.
      Steps(2);
      Release(KeyCode::E);
      ASSERT_TRUE(entry->gettingOnCar || entry->gettingOnBike) << "the key that took it does not leave it";
      Steps(10);
      EXPECT_EQ(TrafficStatus(), hc::vehicle::kPlayerDriven);
      // Read just before the exit, so the offset is measured from where the handle is then and not
      // from where Place found it.
      const Vec3 from = handle->position();
      Press(KeyCode::E);
      // A single step has to be enough, as the direct exit plays no animation before it lets the
      // hero go.
      Steps(1);
      Release(KeyCode::E);
      EXPECT_FALSE(entry->gettingOnCar || entry->gettingOnBike);
      const Vec3 off = hero->transform()->position() - from;
      EXPECT_GE(off.x, 2 - 1e-3f);
      EXPECT_LE(off.x, 4 + 1e-3f);
      EXPECT_GE(off.z, 2 - 1e-3f);
      EXPECT_LE(off.z, 4 + 1e-3f);
      EXPECT_NEAR(off.y, 0, 1e-3f);
      EXPECT_EQ(TrafficStatus(), hc::vehicle::kEmptyEngineOn);
      // Both go at once, so that the next round does not start with a second hero or a vehicle
      // standing in the same place.
      engine.DestroyImmediate(hero);
      engine.DestroyImmediate(vehicle);
    }
  }
}

}  // namespace
}  // namespace vehicles_test
