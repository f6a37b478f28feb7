/*
 * Checks the flight model by letting one car body glide, stepping the physics a counted number of
 * times and reading back velocity, drag and control values. MakeGlider assembles the object inside
 * Configure, and Flying lifts it clear of the ground with the motor fields preset. The expected
 * numbers are worked out again from the force formulas, so they depend on kStep and on the default
 * mass of 1, which makes a force equal to its acceleration.
 */
#include "game/vehicles/aircraft.h"

#include <cmath>

#include "engine/core/type_registry.h"
#include "engine/input/input.h"
#include "tests/game/vehicles/vehicle_fixture.h"

namespace vehicles_test {
namespace {

// A weightless body that the flight model moves alone: its car motor has no driver, so the
// motor's `wheelsUp` and `velocity` stay as a test sets them.
class AircraftTest : public VehicleTest {
 protected:
  struct Glider {
    hc::GameObject* root = nullptr;
    hc::Rigidbody* body = nullptr;
    CarMotor* motor = nullptr;
    Aircraft* aircraft = nullptr;
  };
  Glider MakeGlider(const hc::Vec3& position, float mass = 1, const hc::Quat& rotation = hc::QuatIdentity()) {
    Glider g;
    Configure([&] {
      g.root = hc::GameObject::Create("Glider");
      g.root->transform()->SetPositionAndRotation(position, rotation);
      g.body = g.root->AddComponent<hc::Rigidbody>();
      g.body->mass = mass;
      g.body->useGravity = false;
      // Must be set inside the lambda: Aircraft's set-up remembers this drag as the base for later
      // sums. The angular drag is left at the body's default.
      g.body->drag = 0;
      g.root->AddComponent<hc::BoxCollider>();
      g.motor = g.root->AddComponent<CarMotor>();
      g.motor->body = g.body;
      g.aircraft = g.root->AddComponent<Aircraft>();
      return std::vector<hc::GameObject*>{g.root};
    });
    return g;
  }
  // Flying: every wheel off the ground, moving at `velocity`.
  Glider Flying(const hc::Vec3& velocity, const hc::Quat& rotation = hc::QuatIdentity()) {
    Glider g = MakeGlider({0, 50, 0}, 1, rotation);
    g.motor->wheelsUp = true;
    g.motor->velocity = 20;
    g.body->setVelocity(velocity);
    return g;
  }
};

TEST_F(AircraftTest, SetUpSharesTheCarsBodyAndRemembersItsDrags) {
  Glider g = MakeGlider({0, 0, 0});
  EXPECT_EQ(g.aircraft->carMotor, g.motor);
  EXPECT_EQ(g.aircraft->m_Rigidbody, g.body);
  EXPECT_EQ(g.aircraft->m_OriginalDrag, 0);
  EXPECT_EQ(g.aircraft->m_OriginalAngularDrag, 0.05f);
  EXPECT_EQ(g.aircraft->MaxEnginePower(), 40);
}

TEST_F(AircraftTest, OnTheGroundOnlyASpeedAboveTheLaunchSpeedLaunches) {
  struct Case {
    float mph;
    bool launched;
  };
  // The limit itself does not launch. At 10.5 the push is 4000 x 10.5 + 1 = 42001, which on 2000
  // kg for a 0.02 s step gives about 0.42 upward.
  for (const Case& c : {Case{10, false}, Case{10.5f, true}, Case{3, false}}) {
    Glider g = MakeGlider({0, 0, 100.0f * c.mph}, 2000);
    g.motor->wheelsUp = false;
    g.motor->velocity = c.mph;
    Steps(1);
    const float up = c.launched ? (4000 * c.mph + 1) / 2000 * kStep : 0;
    EXPECT_NEAR(g.body->velocity().y, up, 1e-3f) << c.mph << " mph";
    EXPECT_EQ(g.body->angularVelocity().x < -1e-4f, c.launched) << c.mph << " mph: nose up";
    EXPECT_EQ(g.aircraft->ForwardSpeed, 0) << "no flight on the ground";
    hc::Destroy(g.root);
    Steps(1);
  }
}

TEST_F(AircraftTest, ACarAtRestIsParkedGroundedOrNot) {
  for (bool up : {false, true}) {
    for (float mph : {0.0f, 0.009f, 0.01f}) {
      Glider g = MakeGlider({0, 0, 0});
      g.motor->wheelsUp = up;
      g.motor->velocity = mph;
      // Starts false so that a true afterwards must come from the step; at exactly 0.01 it has to
      // stay false.
      g.motor->parked = false;
      Steps(1);
      EXPECT_EQ(g.motor->parked, mph < 0.01f) << mph << " mph, wheels up " << up;
      hc::Destroy(g.root);
      Steps(1);
    }
  }
}

TEST_F(AircraftTest, LiftFadesToNothingAtTheZeroLiftSpeedAndAbove) {
  struct Case {
    float speed;
    float zeroLift;  // the zero-lift factor at that speed
  };
  // The factor is 1 - speed / 300, held at 0 beyond that. At 150 the lift is 22500 x 0.002 x 0.5 =
  // 22.5, so one 0.02 s step adds 0.45 before drag.
  for (const Case& c : {Case{150, 0.5f}, Case{300, 0}, Case{350, 0}, Case{60, 0.8f}}) {
    Glider g = Flying({0, 0, c.speed});
    Steps(1);
    // Lift = speed^2 x 0.002 x factor along cross(velocity, right) = up, on 1 kg for one step;
    // the speed-dependent drag takes its share of it.
    const float lift = c.speed * c.speed * 0.002f * c.zeroLift;
    const float drag = 1 / (1 + c.speed * 0.001f * kStep);
    EXPECT_NEAR(g.body->velocity().y, lift * kStep * drag, 2e-3f) << c.speed;
    EXPECT_NEAR(g.aircraft->ForwardSpeed, c.speed, 1e-3f);
    EXPECT_NEAR(g.aircraft->m_AeroFactor, 1, 1e-6f);
    hc::Destroy(g.root);
    Steps(1);
  }
}

TEST_F(AircraftTest, FlyingBackwardsCountsAsNoForwardSpeedSoNoLiftAndNoControl) {
  Glider g = Flying({0, 0, -40});
  hc::Input::Current().QueueAxisOverride("Mouse X", 1);
  hc::Input::Current().QueueAxisOverride("Mouse Y", 1);
  Steps(3);
  // Held at 0 rather than negative, which takes lift and torque away. The mouse is still read, as
  // the roll input of 1 shows.
  EXPECT_EQ(g.aircraft->ForwardSpeed, 0);
  EXPECT_NEAR(g.body->velocity().y, 0, 1e-5f);
  EXPECT_NEAR(glm::length(g.body->angularVelocity()), 0, 1e-5f);
  EXPECT_EQ(g.aircraft->RollInput, 1);
}

TEST_F(AircraftTest, WithoutMouseMovementABankedCarLevelsItselfOtherwiseTheMouseRolls) {
  Glider g = Flying({0, 0, 30}, hc::Euler(0, 0, 30));
  Steps(1);
  Aircraft& a = *g.aircraft;
  // Compared without its sign; the lines below use the angle as measured, so they hold for either
  // sign. Its sine is 0.5 in size.
  EXPECT_NEAR(std::abs(a.RollAngle), 30 * hc::kDeg2Rad, 1e-3f);
  EXPECT_NEAR(a.RollInput, -a.RollAngle * a.m_AutoRollLevel, 1e-6f);
  const float bank = std::sin(a.RollAngle);
  EXPECT_NEAR(a.m_BankedTurnAmount, bank, 1e-6f);
  EXPECT_NEAR(a.PitchInput, -a.PitchAngle * a.m_AutoPitchLevel - bank * bank * a.m_AutoTurnPitch, 1e-6f);
  // The car was banked +30 degrees about its nose; the auto-level torque turns it back.
  EXPECT_LT(glm::dot(g.body->angularVelocity(), g.root->transform()->forward()), 0);

  hc::Input::Current().QueueAxisOverride("Mouse X", 0.25f);
  Steps(1);
  EXPECT_EQ(a.RollInput, 0.25f) << "any mouse motion replaces the auto-level";
}

TEST_F(AircraftTest, TheThrottleFollowsTheVerticalAxisAndImmobilizeWindsItDown) {
  Glider g = Flying({0, 0, 20});
  hc::Input::Current().QueueAxisOverride("Vertical", 1);
  Steps(10);
  Aircraft& a = *g.aircraft;
  // Ten steps of 0.02 s at a rate of 0.3 give 0.06, hence 2.4 units of power. Immobilized, two
  // steps at half that rate take off 0.006, leaving 0.054.
  EXPECT_NEAR(a.Throttle, 10 * kStep * 0.3f, 1e-5f);
  EXPECT_NEAR(a.EnginePower, a.Throttle * 40, 1e-5f);
  hc::CallOperation(a, "Immobilize", {});
  Steps(2);
  EXPECT_EQ(a.ThrottleInput, -0.5f);
  EXPECT_NEAR(a.Throttle, 10 * kStep * 0.3f - 2 * kStep * 0.3f * 0.5f, 1e-5f);
  hc::CallOperation(a, "Reset", {});
  Steps(1);
  // The axis override queued at the start is still in force, so the input returns to 1 by itself.
  EXPECT_EQ(a.ThrottleInput, 1);
  EXPECT_FALSE(a.m_Immobilized);
}

TEST_F(AircraftTest, DragGrowsWithSpeedAndTheAirBrakesTripleIt) {
  Glider g = Flying({0, 0, 50});
  g.body->drag = 0.1f;
  // Set-up has already remembered a drag of 0, so changing the body alone would leave the model
  // adding to the old base.
  g.aircraft->m_OriginalDrag = 0.1f;
  Steps(1);
  // Read before the second step, whose drag comes from the speed at its start: about (0.1 + 0.05)
  // x 3 = 0.45.
  const float speed = glm::length(g.body->velocity());
  EXPECT_NEAR(g.body->drag, 0.1f + 50 * 0.001f, 1e-3f);
  EXPECT_NEAR(g.body->angularDrag, 0.05f * g.aircraft->ForwardSpeed, 1e-3f);
  Press(hc::KeyCode::DownArrow);
  Steps(1);
  EXPECT_TRUE(g.aircraft->AirBrakes);
  EXPECT_NEAR(g.body->drag, (0.1f + speed * 0.001f) * 3, 2e-3f);
}

TEST_F(AircraftTest, TheVelocitySwingsTowardTheNose) {
  Glider g = Flying({5, 0, 20});
  Steps(1);
  // The squared cosine between nose and velocity, about 0.941. The blend t is then about 0.0075,
  // so the sideways 5 shrinks to about 4.96 in one step.
  const float aero = 400.0f / 425.0f;
  EXPECT_NEAR(g.aircraft->m_AeroFactor, aero, 1e-4f);
  const float t = 20 * aero * 0.02f * kStep;
  const float drag = 1 / (1 + std::sqrt(425.0f) * 0.001f * kStep);
  EXPECT_NEAR(g.body->velocity().x, 5 * (1 - t) * drag, 1e-3f);
}

TEST_F(AircraftTest, AltitudeIsMeasuredFromTenUnitsBelowTheCar) {
  Ground();
  Glider high = Flying({0, 0, 1});
  high.root->transform()->setPosition({0, 15, 0});
  Glider low = Flying({0, 0, 1});
  // Moved aside to stay out of the other glider's ray, which starts at height 5. This one's ray
  // starts at -7.
  low.root->transform()->setPosition({10, 3, 0});
  Steps(1);
  EXPECT_NEAR(high.aircraft->Altitude, 15, 0.05f);
  // The ray starts below the ground and finds nothing: the world height stands in.
  EXPECT_NEAR(low.aircraft->Altitude, 3, 0.05f);
}

}  // namespace
}  // namespace vehicles_test
