/*
 * Tests the click-driven character that walks to a car, gets in, sits and gets out. A right click
 * picks a car and its nearest entry point, a left click sets a place to walk to, and the animation
 * then carries the character there and into the seat. The controller shares its state with the car
 * through the entry point's enter, exit and startTime fields and the motor's hasDriver and parked
 * flags, so the tests check both sides after the clicks.
 */
#include "game/vehicles/physics_character_controller.h"

#include "engine/core/time.h"
#include "tests/game/vehicles/character_test_support.h"

namespace vehicles_test {
namespace {

using PhysicsCharacterTest = CharacterTest;

// The car's sides are at x = -1 and 1, so both spots lie 0.7 m outside the body. Index 0 is the
// driver's place on the left, with the door; index 1 is the passenger's on the right.
const std::vector<hc::Vec3> kTwoSides{{-1.7f, 0, 0.2f}, {1.7f, 0, 0.2f}};

TEST_F(PhysicsCharacterTest, ARightClickThroughTwoCarsPicksTheOneLaterInTheList) {
  // The ray from above meets Upper first, but Lower comes later in the scene.
  MakeEnterableCar("Upper", {0, 3, 0}, kTwoSides);
  // The boxes fill heights 0 to 1 and 3 to 4, so the ray straight down through the middle passes
  // through both.
  EnterableCar lower = MakeEnterableCar("Lower", {0, 0, 0}, kTwoSides);
  Character c = MakeDriver({-10, 0, 0});
  Frames(1);
  ASSERT_EQ(c.controller->cars.size(), 2u);
  Click(1, {0, 0.5f, 0});
  EXPECT_EQ(c.controller->targetCar, lower.control);
  EXPECT_TRUE(c.controller->usingCar);
  EXPECT_FALSE(c.controller->stop);
  EXPECT_EQ(c.controller->entryPoint, 0);
  // The goal is the spot itself, copied exactly, and not the point that was clicked on the car.
  EXPECT_EQ(c.controller->movementTargetPosition, SpotOf(lower, 0));
}

TEST_F(PhysicsCharacterTest, TheNearestEntryPointWinsAndATieKeepsTheEarlierOne) {
  EnterableCar car = MakeEnterableCar("Car", {0, 0, 0}, {{-1.7f, 0, 4}, {1.7f, 0, -1}, {1.7f, 0, 1}});
  // From x = 6 the first spot is about 8.7 m away and the other two are both about 4.4 m away, as
  // they lie 1 m to either side in z. The tie goes to index 1.
  Character c = MakeDriver({6, 0, 0});
  Frames(1);
  Click(1, {0, 0.5f, 0});
  EXPECT_EQ(c.controller->entryPoint, 1);
  EXPECT_EQ(c.controller->CurrentEntryPoint(), &car.control->entryPoints[1]);
}

TEST_F(PhysicsCharacterTest, ARightClickAtTheSpotSnapsOntoItAndGetsInAtOnce) {
  struct Case {
    int place;
    bool driver;
  };
  for (const Case& k : {Case{0, true}, Case{1, false}}) {
    EnterableCar car = MakeEnterableCar("Car", {0, 0, 0}, kTwoSides);
    const hc::Vec3 spot = SpotOf(car, k.place);
    // Starting 0.45 m from the spot is near enough for the click to get in without a walk.
    Character c = MakeDriver(spot + hc::Vec3(0, 0, 0.45f));
    Frames(1);
    Click(1, {0, 0.5f, 0});
    // A reference into the car's own list, so it shows the flags that the controller sets there.
    const EntryPoint& place = car.control->entryPoints[static_cast<std::size_t>(k.place)];
    hc::Transform* t = c.root->transform();
    EXPECT_NEAR(glm::distance(t->position(), spot), 0, 0.02f) << k.place;
    EXPECT_NEAR(glm::dot(t->forward(), place.entryPoint->forward()), 1, 1e-4f);
    EXPECT_TRUE(c.controller->insideVehicle);
    EXPECT_FALSE(c.controller->usingCar);
    EXPECT_EQ(t->parent(), car.root->transform());
    EXPECT_FALSE(c.capsule->enabled());
    EXPECT_EQ(car.motor->hasDriver, k.driver);
    EXPECT_TRUE(c.animator->GetBool("GetIn"));
    EXPECT_EQ(c.animator->GetBool("Driver"), k.driver);
    EXPECT_EQ(c.animator->GetBool("Left"), place.leftSide);
    EXPECT_EQ(c.animator->GetInteger("VehicleType"), 3);
    EXPECT_FLOAT_EQ(c.animator->GetFloat("SeatHeight"), place.seatHeight);
    // The enter flag starts the door's swing, so it is set at the place with a door and stays
    // false at the other.
    EXPECT_EQ(place.enter, place.hasDoor);
    const hc::Vec3 step = c.controller->movementTargetPosition - spot;
    // After getting in, the goal is no longer the spot itself but a point about 8 cm away from it.
    EXPECT_NEAR(glm::length(step), 0.08f, 0.02f);
    hc::Destroy(car.root);
    hc::Destroy(c.root);
    // The frame lets the destruction take effect, so that the next round's driver finds only its
    // own car.
    Frames(1);
  }
}

TEST_F(PhysicsCharacterTest, AHeldRightButtonActsOnceUntilItIsReleased) {
  EnterableCar car = MakeEnterableCar("Car", {0, 0, 0}, kTwoSides);
  Character c = MakeDriver({-10, 0, 0});
  Frames(1);
  PointAt({0, 0.5f, 0});
  hc::Input::Current().QueueMouseButtonDown(1);
  Frames(1);
  ASSERT_EQ(c.controller->targetCar, car.control);
  EXPECT_TRUE(c.controller->rightButtonDown);
  // Clearing the pick by hand gives the test a marker: if the held button acted again, the car
  // would be back in the field.
  c.controller->targetCar = nullptr;
  Frames(5);
  EXPECT_FALSE(c.controller->targetCar);
  hc::Input::Current().QueueMouseButtonUp(1);
  Frames(1);
  EXPECT_FALSE(c.controller->rightButtonDown);
  hc::Input::Current().QueueMouseButtonDown(1);
  Frames(1);
  EXPECT_EQ(c.controller->targetCar, car.control);
}

TEST_F(PhysicsCharacterTest, ALeftClickSetsTheWalkTargetAndTheCharacterWalksThereByItsAnimation) {
  Character c = MakeDriver({0, 0, 0});
  Frames(1);
  Click(0, {6, 0, 0});
  EXPECT_FALSE(c.controller->stop);
  EXPECT_NEAR(c.controller->movementTargetPosition.x, 6, 0.01f);
  // The look-at point lies 2 m past the goal on the line of walking: 6 + 2 = 8.
  EXPECT_NEAR(c.controller->lookAtPos.x, 8, 0.01f);
  // Nothing moves the character but its animation, so the test waits for the controller's own
  // stop, for up to 480 frames.
  ASSERT_TRUE(Until([&] { return c.controller->stop; }, 8));
  EXPECT_NEAR(c.root->transform()->position().x, 5, 0.6f) << "it stops within a metre";
  EXPECT_NEAR(c.root->transform()->position().y, 0, 0.1f);
  EXPECT_TRUE(c.animator->GetBool("Idling"));
  EXPECT_FALSE(c.controller->usingCar);
}

TEST_F(PhysicsCharacterTest, WalkingToTheCarGettingInAndGettingOut) {
  EnterableCar car = MakeEnterableCar("Car", {0, 0, 0}, kTwoSides);
  Character c = MakeDriver({-6, 0, 1});
  Frames(1);
  Click(1, {0, 0.5f, 0});
  ASSERT_TRUE(c.controller->usingCar);
  ASSERT_TRUE(Until([&] { return c.controller->insideVehicle; }, 8));
  // A reference and not a copy, because the controller goes on changing this entry and the later
  // checks read it again.
  EntryPoint& place = car.control->entryPoints[0];
  EXPECT_NEAR(glm::distance(c.root->transform()->position(), SpotOf(car, 0)), 0, 0.05f);
  EXPECT_TRUE(car.motor->hasDriver);
  // Kept for the way out, where startTime must be newer, showing that the door's swing was started
  // afresh.
  const float gotIn = place.startTime;
  ASSERT_TRUE(Until([&] { return c.animator->GetCurrentAnimatorStateInfo(0).IsName("Seated"); }, 3));
  EXPECT_FALSE(place.enter) << "the door has swung";
  Frames(10);
  EXPECT_FALSE(c.animator->applyRootMotion) << "switched off while seated";
  const hc::Vec3 seat = c.root->transform()->localPosition();
  // The seat is in the car's local space and the spot in world space. They can be compared because
  // this car stands unturned at the origin.
  EXPECT_GT(seat.x, SpotOf(car, 0).x + 1) << "the get-in animation carried it to the seat";

  // A left click while seated only sets where to walk later.
  Click(0, {-6, 0, 6});
  EXPECT_FALSE(c.controller->stop);
  EXPECT_NEAR(c.controller->movementTargetPosition.z, 6, 0.01f);
  EXPECT_NEAR(glm::distance(c.root->transform()->localPosition(), seat), 0, 1e-4f) << "it stays seated";

  // While seated, a right click away from the car means getting out; it clears GetIn and the
  // animator does the rest.
  Click(1, {-20, 0, -20});
  EXPECT_FALSE(c.animator->GetBool("GetIn"));
  ASSERT_TRUE(Until([&] { return c.animator->GetCurrentAnimatorStateInfo(0).IsName("GetOut"); }, 1));
  EXPECT_TRUE(place.exit);
  EXPECT_GT(place.startTime, gotIn);
  // The character counts as inside until the get-out animation is over; parent, capsule and the
  // motor's flags are restored by then.
  ASSERT_TRUE(Until([&] { return !c.controller->insideVehicle; }, 3));
  EXPECT_EQ(c.root->transform()->parent(), nullptr);
  EXPECT_TRUE(c.capsule->enabled());
  EXPECT_LT(c.root->transform()->position().x, seat.x - 1) << "and the get-out animation out again";
  EXPECT_TRUE(car.motor->parked);
  EXPECT_FALSE(car.motor->hasDriver);
  // Free again, it walks to where it was sent while seated.
  const float before = glm::distance(c.root->transform()->position(), c.controller->movementTargetPosition);
  // One second of frames must bring it more than half a metre closer to the goal set while seated.
  Frames(60);
  EXPECT_LT(glm::distance(c.root->transform()->position(), c.controller->movementTargetPosition), before - 0.5f);
}

}  // namespace
}  // namespace vehicles_test
