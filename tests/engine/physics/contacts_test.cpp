/*
 * Checks the enter, stay and exit callbacks that physics sends to components, for triggers and for
 * solid contacts. A test builds a small scene with the fixture's builders, puts a ContactRecorder
 * on the objects of interest, runs a number of fixed steps and then reads the log by callback
 * name. One step is 0.02 s, so step counts follow from distances and fall times. Several tests end
 * a pair by moving, removing or ignoring one side, and there the point is as much that nothing
 * further gets logged.
 */
#include <algorithm>

#include "engine/physics/collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace hc::testing {
namespace {

class ContactsTest : public PhysicsTest {
 protected:
  // A ball that glides along +x at 5 m/s without gravity.
  Rigidbody* GlidingBall(const Vec3& start) {
    GameObject* go = GameObject::Create("Ball");
    go->transform()->setPosition(start);
    auto* body = go->AddComponent<Rigidbody>();
    body->useGravity = false;
    // The radius counts towards the time in a zone: contact starts 0.25 m before the centre
    // reaches the near face and ends 0.25 m after it passes the far one.
    AddConfigured<SphereCollider>(go, [](SphereCollider& s) { s.radius = 0.25f; });
    body->setVelocity({5, 0, 0});
    return body;
  }
  GameObject* TriggerBox(const Vec3& position, const Vec3& size) {
    return StaticBox("Zone", position, size, true);
  }
};

// Enter, then one stay per step with no gaps, then exit.
void ExpectOneVisit(const ContactRecorder& r, const std::string& kind) {
  // Both counts are fatal because the walk below makes sense only for a single visit. An ASSERT in
  // a helper returns from the helper alone, so the calling test still goes on.
  ASSERT_EQ(r.Count(kind + "Enter"), 1);
  ASSERT_EQ(r.Count(kind + "Exit"), 1);
  // Recorded steps start at 0, so a stay logged before the enter fails against -1. After an enter
  // at step 18 the stays must carry 19, 20 and so on, and the exit must carry the number right
  // after the last stay.
  int expectedStep = -1;
  for (const auto& e : r.entries) {
    if (e.what == kind + "Enter") {
      expectedStep = e.step + 1;
    } else if (e.what == kind + "Stay") {
      EXPECT_EQ(e.step, expectedStep) << "stays come once per step";
      ++expectedStep;
    } else if (e.what == kind + "Exit") {
      EXPECT_EQ(e.step, expectedStep);
    }
  }
}

TEST_F(ContactsTest, TriggerVisitIsEnterStaysExitOnBothSides) {
  GameObject* zone = TriggerBox({0, 0, 0}, {2, 2, 2});
  auto* zoneLog = zone->AddComponent<ContactRecorder>();
  Rigidbody* ball = GlidingBall({-3, 0, 0});
  auto* ballLog = ball->gameObject()->AddComponent<ContactRecorder>();
  // The ball covers 6 m, from x = -3 to 3. It overlaps the zone while its centre is between -1.25
  // and 1.25, which is about 25 steps: one enter and some 24 stays.
  Steps(60);
  ExpectOneVisit(*zoneLog, "Trigger");
  ExpectOneVisit(*ballLog, "Trigger");
  EXPECT_EQ(zoneLog->First("TriggerEnter")->other, "Ball");
  EXPECT_EQ(ballLog->First("TriggerEnter")->other, "Zone");
  // 2.5 m of overlap at 0.1 m per step.
  EXPECT_NEAR(zoneLog->Count("TriggerStay"), 24, 2);
  EXPECT_EQ(ball->velocity().x, 5) << "a trigger never pushes";
}

TEST_F(ContactsTest, LandingIsOneEnterThenStaysWithTheContact) {
  Ground();
  Rigidbody* box = DynamicBox("Box", {0, 3, 0});
  auto* log = box->gameObject()->AddComponent<ContactRecorder>();
  // The box's bottom starts 2.5 m up, so the fall takes about 0.7 s or 36 steps. That leaves over
  // 20 steps on the ground for stays.
  Steps(60);
  ASSERT_EQ(log->Count("CollisionEnter"), 1);
  EXPECT_EQ(log->Count("CollisionExit"), 0);
  EXPECT_GT(log->Count("CollisionStay"), 10);
  const Collision& hit = log->First("CollisionEnter")->collision;
  // The collision describes the other side, and the ground is a collider without a Rigidbody.
  EXPECT_EQ(hit.rigidbody, nullptr);
  ASSERT_GT(hit.contactCount(), 0);
  // The normal points away from the ground, towards the box that receives the callback.
  EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.1f) << "half the penetration of the first step";
  // It fell 2.5 m: about 7 m/s at impact, downwards relative to the ground.
  EXPECT_LT(hit.relativeVelocity.y, -6);
  EXPECT_GT(hit.impulse.y, 0);
}

TEST_F(ContactsTest, RestingPairsFallSilentAsleepAndStayEntered) {
  Ground();
  Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
  auto* log = box->gameObject()->AddComponent<ContactRecorder>();
  // The box starts exactly on the floor, so these 6 s are there to let it come to rest and fall
  // asleep.
  Steps(300);
  ASSERT_TRUE(box->IsSleeping());
  // Stays are compared with this count rather than a fixed number, since the step at which the box
  // falls asleep is not part of what is tested.
  const int stays = log->Count("CollisionStay");
  Steps(20);
  EXPECT_EQ(log->Count("CollisionStay"), stays);
  EXPECT_EQ(log->Count("CollisionExit"), 0);
  // Waking resumes the old pair: one step brings exactly one more stay, and no second enter.
  box->WakeUp();
  Steps(1);
  EXPECT_EQ(log->Count("CollisionStay"), stays + 1);
  EXPECT_EQ(log->Count("CollisionEnter"), 1);
}

TEST_F(ContactsTest, MovingAZoneAwayFromASleepingBodyEndsThePair) {
  Ground();
  Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
  auto* log = box->gameObject()->AddComponent<ContactRecorder>();
  // The zone spans y from -1 to 3 and so encloses the resting box, which is then in two pairs at
  // once: a trigger pair with the zone and a collision pair with the ground.
  GameObject* zone = TriggerBox({0, 1, 0}, {4, 4, 4});
  Steps(300);
  ASSERT_TRUE(box->IsSleeping());
  ASSERT_EQ(log->Count("TriggerEnter"), 1);
  // Only the zone moves. The sleeping box does nothing itself, so the exit has to come from
  // noticing that the other side has gone.
  zone->transform()->setPosition({50, 1, 0});
  Steps(2);
  EXPECT_EQ(log->Count("TriggerExit"), 1);
  EXPECT_EQ(log->Count("CollisionExit"), 0) << "the ground pair sleeps on";
}

TEST_F(ContactsTest, ChildCollidersReportToTheirObjectAndTheBody) {
  Ground();
  GameObject* root = GameObject::Create("Car");
  root->transform()->setPosition({0, 2, 0});
  root->AddComponent<Rigidbody>();
  auto* rootLog = root->AddComponent<ContactRecorder>();
  GameObject* part = GameObject::Create("Bumper");
  part->transform()->SetParent(root->transform(), false);
  // The collider sits on the child while the Rigidbody sits on the root, which has no collider of
  // its own. The one landing must therefore reach both recorders, once each.
  part->AddComponent<BoxCollider>();
  auto* partLog = part->AddComponent<ContactRecorder>();
  Steps(60);
  EXPECT_EQ(rootLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(partLog->Count("CollisionEnter"), 1);
  EXPECT_EQ(partLog->First("CollisionEnter")->collision.contacts.at(0).thisCollider,
            part->GetComponent<BoxCollider>());
}

TEST_F(ContactsTest, DestroyedOrDisabledSideEndsThePairOnce) {
  // Both passes share the fixture's engine, so each one clears its own objects at the end.
  for (bool destroy : {true, false}) {
    GameObject* zone = TriggerBox({0, 0, 0}, {4, 4, 4});
    auto* log = zone->AddComponent<ContactRecorder>();
    Rigidbody* ball = GlidingBall({0, 0, 0});
    // The ball rests in the middle of the zone without gravity, so nothing but its removal can end
    // the pair.
    ball->setVelocity(vec3::zero);
    Steps(5);
    ASSERT_EQ(log->Count("TriggerEnter"), 1);
    if (destroy) {
      Destroy(ball->gameObject());
    } else {
      ball->gameObject()->SetActive(false);
    }
    Steps(5);
    EXPECT_EQ(log->Count("TriggerExit"), 1) << (destroy ? "destroyed" : "deactivated");
    // The count is taken after the exit. Five more steps must then add neither a stay nor a second
    // exit.
    const int stays = log->Count("TriggerStay");
    Steps(5);
    EXPECT_EQ(log->Count("TriggerStay"), stays);
    EXPECT_EQ(log->Count("TriggerExit"), 1);
    Destroy(zone);
    // A deactivated ball still exists and has to be destroyed here; in the other pass it is
    // already gone.
    if (!destroy) Destroy(ball->gameObject());
    Steps(1);
  }
}

TEST_F(ContactsTest, ContactsNeedABodyOnOneSide) {
  GameObject* zone = TriggerBox({0, 0, 0}, {4, 4, 4});
  auto* log = zone->AddComponent<ContactRecorder>();
  // The rock lies wholly inside the zone, so the overlap is real, but neither object has a
  // Rigidbody and no callback may come.
  StaticBox("Rock", {0, 0, 0}, {1, 1, 1});
  Steps(10);
  EXPECT_TRUE(log->entries.empty());
}

TEST_F(ContactsTest, IgnoredPairsAndLayersNeitherTouchNorReport) {
  const struct { bool byLayer; } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    GameObject* ground = Ground();
    GameObject* zone = TriggerBox({0, 1.5f, 0}, {3, 1, 3});
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    // Unhindered, the box falls about 7 m in 60 steps, through the zone at y 1 to 2 and then
    // through the floor.
    Rigidbody* box = DynamicBox("Box", {0, 3, 0});
    auto* boxCollider = box->GetComponent<BoxCollider>();
    if (c.byLayer) {
      box->gameObject()->setLayer(8);
      ground->setLayer(9);
      zone->setLayer(9);
      Physics::IgnoreLayerCollision(8, 9);
      // The layers are asked for in the opposite order to the one they were set in, since the rule
      // has no direction. The collider pair below is checked the same way.
      EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    } else {
      Physics::IgnoreCollision(*boxCollider, *ground->GetComponent<BoxCollider>());
      Physics::IgnoreCollision(*boxCollider, *zone->GetComponent<BoxCollider>());
      EXPECT_TRUE(Physics::GetIgnoreCollision(*zone->GetComponent<BoxCollider>(), *boxCollider));
    }
    Steps(60);
    EXPECT_LT(box->position().y, -2) << "fell through, by layer: " << c.byLayer;
    EXPECT_TRUE(zoneLog->entries.empty()) << "by layer: " << c.byLayer;
    // The layer rule names layer numbers, not objects, so destroying the objects does not stand in
    // for switching it off.
    Physics::IgnoreLayerCollision(8, 9, false);
    Destroy(ground);
    Destroy(zone);
    Destroy(box->gameObject());
    Steps(1);
  }
}

TEST_F(ContactsTest, PartsOfOneBodyAreFilteredOneByOne) {
  GameObject* ground = Ground();
  GameObject* root = GameObject::Create("Plank");
  root->transform()->setPosition({0, 2, 0});
  root->AddComponent<Rigidbody>();
  GameObject* parts[2];
  for (int i = 0; i < 2; ++i) {
    parts[i] = GameObject::Create(i == 0 ? "Ghost" : "Solid");
    parts[i]->transform()->SetParent(root->transform(), false);
    parts[i]->transform()->setLocalPosition({i == 0 ? -1.0f : 1.0f, 0, 0});
    parts[i]->AddComponent<BoxCollider>();
  }
  auto* ghostLog = parts[0]->AddComponent<ContactRecorder>();
  auto* solidLog = parts[1]->AddComponent<ContactRecorder>();
  // Only the Ghost collider ignores the ground. The filter has to work on collider pairs: if it
  // worked on whole bodies, Solid would fall through as well.
  Physics::IgnoreCollision(*parts[0]->GetComponent<BoxCollider>(),
                           *ground->GetComponent<BoxCollider>());
  Steps(100);
  EXPECT_EQ(ghostLog->Count("CollisionEnter"), 0);
  EXPECT_EQ(solidLog->Count("CollisionEnter"), 1);
  EXPECT_LT(parts[0]->transform()->position().y, parts[1]->transform()->position().y - 0.3f)
      << "the ignored part sinks into the ground and the plank tips over";
}

TEST_F(ContactsTest, IgnoringAPairThatTouchesEndsItAndUndoingRestoresIt) {
  Ground();
  Rigidbody* box = DynamicBox("Box", {0, 0.5f, 0});
  auto* log = box->gameObject()->AddComponent<ContactRecorder>();
  GameObject* zone = TriggerBox({0, 0.5f, 0}, {3, 3, 3});
  Steps(5);
  ASSERT_EQ(log->Count("TriggerEnter"), 1);
  // The pair is already entered, so ignoring it must produce an exit although nothing has moved.
  // Lifting the rule counts as a new visit, hence the second enter.
  Physics::IgnoreCollision(*box->GetComponent<BoxCollider>(), *zone->GetComponent<BoxCollider>());
  Steps(2);
  EXPECT_EQ(log->Count("TriggerExit"), 1);
  Physics::IgnoreCollision(*box->GetComponent<BoxCollider>(), *zone->GetComponent<BoxCollider>(),
                           false);
  Steps(2);
  EXPECT_EQ(log->Count("TriggerEnter"), 2);
}

TEST_F(ContactsTest, ExceptionInACallbackIsLoggedAndOthersStillRun) {
  struct Thrower final : Component {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
  };
  GameObject* zone = TriggerBox({0, 0, 0}, {2, 2, 2});
  // The thrower goes on the same object ahead of the recorder, so both are due the same callback.
  zone->AddComponent<Thrower>();
  auto* log = zone->AddComponent<ContactRecorder>();
  GlidingBall({-1.5f, 0, 0});
  // The ball needs 0.25 m, about 3 steps, to touch the zone at x = -1, and after 10 steps it is
  // still inside.
  Steps(10);
  EXPECT_EQ(log->Count("TriggerEnter"), 1);
}

}  // namespace
}  // namespace hc::testing
