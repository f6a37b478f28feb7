/*
 * Moves a CharacterController by explicit Move calls and checks where it stops, what it reports
 * touching and how it meets steps, slopes, triggers and falling bodies. Move acts at once, so many
 * tests run without stepping the physics; steps are run where events, velocity or other bodies
 * matter. The ground has to be created before the character, because the helper pushes the
 * character down onto it.
 */
#include "engine/physics/character_controller.h"

#include "tests/engine/physics/physics_fixture.h"

namespace hc::testing {
namespace {

class CharacterControllerTest : public PhysicsTest {
 protected:
  // A 2 m capsule of radius 0.5 standing on the ground at (x, z).
  CharacterController* Character(float x, float z) {
    GameObject* go = GameObject::Create("Hero");
    // The position is the capsule's centre, so its foot starts 0.2 m above the ground and the 1 m
    // move down is cut short by the contact.
    go->transform()->setPosition({x, 1.2f, z});
    auto* cc = go->AddComponent<CharacterController>();
    cc->Move({0, -1, 0});
    return cc;
  }
};

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndStandsThere) {
  Ground();
  CharacterController* cc = Character(0, 0);
  EXPECT_TRUE(cc->isGrounded());
  // The centre rests at half the height plus the skin width, a small gap the controller keeps to
  // what it touches.
  EXPECT_NEAR(cc->transform()->position().y, 1 + cc->skinWidth, 1e-3f);
  for (int i = 0; i < 10; ++i) cc->Move({0, -0.1f, 0});
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_EQ(cc->collisionFlags(), kCollidedBelow);
  EXPECT_NEAR(cc->transform()->position().y, 1 + cc->skinWidth, 1e-3f);
}

TEST_F(CharacterControllerTest, StopsAtAWallAndSlidesAlongIt) {
  Ground();
  StaticBox("Wall", {3, 1, 0}, {1, 2, 20});  // face at x = 2.5
  CharacterController* cc = Character(0, 0);
  const float limit = 2.5f - cc->radius - cc->skinWidth;
  // The moves add up to 4 m, about twice the distance to the wall, so the character is pressed
  // against it for many of them.
  for (int i = 0; i < 40; ++i) cc->Move({0.1f, -0.05f, 0});
  EXPECT_NEAR(cc->transform()->position().x, limit, 0.01f);
  EXPECT_TRUE(cc->collisionFlags() & kCollidedSides);
  EXPECT_TRUE(cc->isGrounded());
  const float z = cc->transform()->position().z;
  // Moving into the wall and along it at once must lose just the blocked part: 20 moves of 0.1 m
  // still give the full 2 m in z.
  for (int i = 0; i < 20; ++i) cc->Move({0.1f, -0.05f, 0.1f});
  EXPECT_NEAR(cc->transform()->position().x, limit, 0.01f);
  EXPECT_NEAR(cc->transform()->position().z, z + 2, 0.05f);
  EXPECT_NEAR(cc->transform()->position().y, 1 + cc->skinWidth, 0.01f);
}

TEST_F(CharacterControllerTest, ClimbsStepsBelowTheStepOffsetOnly) {
  Ground();
  StaticBox("Kerb", {3, 0.1f, 0}, {2, 0.2f, 10});
  StaticBox("Ledge", {3, 0.25f, 10}, {2, 0.5f, 10});
  CharacterController* low = Character(0, 0);
  CharacterController* high = Character(0, 10);
  // Both obstacles begin at x = 2. The 4 m walk takes one character up the 0.2 m kerb, while the
  // other stops at the 0.5 m ledge with its centre one radius, 0.5 m, before the face.
  for (int i = 0; i < 40; ++i) {
    low->Move({0.1f, -0.1f, 0});
    high->Move({0.1f, -0.1f, 0});
  }
  EXPECT_GT(low->transform()->position().x, 2.5f);
  EXPECT_NEAR(low->transform()->position().y, 1.2f + low->skinWidth, 0.01f);
  EXPECT_LT(high->transform()->position().x, 2.0f - 0.5f + 0.01f);
}

TEST_F(CharacterControllerTest, DoesNotWalkUpSteepSlopesButClimbsGentleOnes) {
  Ground();
  const struct {
    float degrees;
    bool climbs;
  } cases[] = {{30, true}, {60, false}};
  for (const auto& c : cases) {
    GameObject* ramp = StaticBox("Ramp", {4, 0.9f, 0}, {4, 0.2f, 6});
    ramp->transform()->setRotation(AngleAxis(c.degrees, vec3::forward));
    // The ramp was turned through its transform, and no step runs before the character moves, so
    // physics has to be told of the rotation here.
    Physics::SyncTransforms();
    CharacterController* cc = Character(0, 0);
    for (int i = 0; i < 50; ++i) cc->Move({0.1f, -0.1f, 0});
    // On flat ground the centre is just above 1 m, so 1.5 m means a climb of about half a metre.
    EXPECT_EQ(cc->transform()->position().y > 1.5f, c.climbs) << c.degrees;
    Destroy(ramp);
    Destroy(cc->gameObject());
    // The step runs before the next case puts a new ramp and character in the same places.
    Steps(1);
  }
}

TEST_F(CharacterControllerTest, VelocityIsTheLastMoveOverItsTime) {
  Ground();
  CharacterController* cc = Character(0, 0);
  struct Walker final : Component {
    CharacterController* cc = nullptr;
    void Update() override { cc->Move({0.05f, -0.01f, 0}); }
  };
  GameObject::Create("Walker")->AddComponent<Walker>()->cc = cc;
  Steps(5);
  EXPECT_NEAR(cc->velocity().x, 0.05f / kStep, 1e-3f);
  // The walker asks for a small downward move as well, but the ground stops it. Velocity therefore
  // follows the distance covered and not the one requested.
  EXPECT_NEAR(cc->velocity().y, 0, 1e-3f);
}

TEST_F(CharacterControllerTest, SetsOffTriggersAndStopsDynamicBodiesPassingThrough) {
  Ground();
  GameObject* zone = StaticBox("Zone", {3, 1, 0}, {1, 2, 4}, true);
  auto* log = zone->AddComponent<ContactRecorder>();
  CharacterController* cc = Character(0, 0);
  for (int i = 0; i < 50; ++i) {
    cc->Move({0.1f, -0.05f, 0});
    // Stepping after every move lets the trigger report the character while it passes through x
    // 2.5 to 3.5.
    Steps(1);
  }
  EXPECT_NEAR(cc->transform()->position().x, 5, 1e-3f) << "triggers do not block";
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
  EXPECT_EQ(log->Count("TriggerExit"), 1);

  Rigidbody* ball = DynamicBox("Ball", {cc->transform()->position().x, 4, 0});
  Steps(80);
  // The capsule's top is about 2 m up, so a body that fell past it to the ground would end well
  // below this height.
  EXPECT_GT(ball->position().y, 2.4f) << "lands on the capsule's head";
}

TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
  Ground();
  CharacterController* cc = Character(0, 0);
  const Vec3 at = cc->transform()->position();
  cc->setEnabled(false);
  // A disabled controller ignores the move and reports no contact, even though it stands on the
  // ground.
  EXPECT_EQ(cc->Move({1, 0, 0}), kCollidedNone);
  EXPECT_EQ(cc->transform()->position(), at);
}

}  // namespace
}  // namespace hc::testing
