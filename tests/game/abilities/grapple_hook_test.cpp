#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "abilities_fixture.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "game/abilities/grapple_hook.h"
#include "game/abilities/grappling_rope.h"
#include "game/damage/damage_car.h"
#include "game/damage/explode_game_object.h"
#include "kits/vehicle/pedestrian.h"
#include "tests/support/log_capture.h"

namespace abilities_testing {
namespace {

using hc::GameObject;
using hc::Vec3;

class GrappleHookTest : public AbilitiesTest {
 protected:
  // The hero at `at` with his hook and rope, the main camera behind him looking along +z.
  GrappleHook* Hero(const Vec3& at) {
    MainCamera(at + Vec3(0, 1.5f, -3));
    hero = GameObject::Create("Hero");
    hero->transform()->setPosition(at);
    auto* body = hero->AddComponent<hc::Rigidbody>();
    body->useGravity = false;
    GameObject* ropeObject = GameObject::Create("Rope");
    ropeObject->transform()->SetParent(hero->transform(), false);
    line = ropeObject->AddComponent<hc::LineRenderer>();
    rope = Add<Rope::GrapplingRope>(ropeObject, [&](Rope::GrapplingRope& r) {
      r.effectOverTime = hc::AnimationCurve::Linear(0, 1, 1, 0);
      r.curve = hc::AnimationCurve::Constant(0, 1, 0);
      r.curveEffectOverDistance = hc::AnimationCurve::Constant(0, 1, 0);
      r.segments = 8;
      r.animSpeed = 3;
      r.lineRenderer = line;
    });
    GameObject* tip = GameObject::Create("Tip");
    tip->transform()->SetParent(hero->transform(), false);
    tip->transform()->setLocalPosition({0.3f, 1.4f, 0.2f});
    button = GameObject::Create("GrappleButton");
    return Add<GrappleHook>(hero, [&](GrappleHook& g) {
      g.grappleKey.keyboard = "Q";
      g.grappleAltKey.keyboard = "Mouse2";
      g.unGrappleKey.keyboard = "T";
      g.grapplingRope = rope;
      g.grappleTip = tip->transform();
      g.btnGrapple = button;
    });
  }
  // A dynamic box with no gravity, its body on the root and its collider on `colliderOffset`.
  hc::Rigidbody* Body(const std::string& tag, const Vec3& at, float mass) {
    GameObject* root = GameObject::Create(tag);
    root->setTag(tag);
    root->transform()->setPosition(at);
    auto* body = root->AddComponent<hc::Rigidbody>();
    body->mass = mass;
    body->useGravity = false;
    root->AddComponent<hc::BoxCollider>()->size = {2, 2, 2};
    return body;
  }

  GameObject* hero = nullptr;
  GameObject* button = nullptr;
  Rope::GrapplingRope* rope = nullptr;
  hc::LineRenderer* line = nullptr;
};

TEST_F(GrappleHookTest, TheButtonShowsWithin200MetresButTheKeyReachesTo500) {
  GrappleHook* hook = Hero({0, 0, 0});
  GameObject* wall = Box("Wall", {0, 1.5f, 150}, {40, 40, 1});
  Frames(2);
  EXPECT_TRUE(button->activeSelf());
  wall->transform()->setPosition({0, 1.5f, 300});
  Frames(2);
  EXPECT_FALSE(button->activeSelf());
  script.TapKey(hc::KeyCode::Q);
  Frames(2);
  EXPECT_TRUE(rope->Grappling());
  EXPECT_NEAR(hook->grapplePoint().z, 299.5f, 1e-3f);
  // An untagged wall holds the rope, drawn from the tip, until it is let go.
  EXPECT_TRUE(line->enabled());
  EXPECT_NEAR(hc::Distance(line->positions().front(), Vec3(0.3f, 1.4f, 0.2f)), 0, 1e-4f);
  EXPECT_NEAR(line->positions().back().z, 299.5f, 1e-3f);
  Frames(30);
  EXPECT_TRUE(rope->Grappling());
  script.TapKey(hc::KeyCode::T);
  Frames(2);
  EXPECT_FALSE(rope->Grappling());
  EXPECT_FALSE(line->enabled());
  // Past 500 metres the hook does nothing; the middle mouse button fires it as well.
  wall->transform()->setPosition({0, 1.5f, 520});
  script.MouseButton(2, 0.5f, 0.5f, 0);
  Frames(2);
  EXPECT_FALSE(rope->Grappling());
}

TEST_F(GrappleHookTest, InATutorialSceneTheButtonIsLeftAlone) {
  hc::Scene& tutorial = engine.CreateScene("Tut_Rope", -1);
  engine.SetActiveScene(tutorial);
  Hero({0, 0, 0});
  Box("Wall", {0, 1.5f, 20}, {40, 40, 1});
  button->SetActive(false);
  Frames(3);
  EXPECT_FALSE(button->activeSelf());
}

TEST_F(GrappleHookTest, APulledCarTakesTheForceAndTorqueOfItsOffsetOnce) {
  // d = hero - car = (10, 0, 0): force (10, 15, 0) x 40 for one 0.02 s step, torque x 2000.
  GrappleHook* hook = Hero({10, 0, 20});
  hero->transform()->setRotation(hc::Euler(0, -90, 0));  // the camera stays on +z
  GameObject::Find("Main Camera")->transform()->setPosition({0, 0, 5});
  hc::Rigidbody* car = Body("Vehicle", {0, 0, 20}, 1);
  car->angularDrag = 0;
  car->maxAngularVelocity = 1e6f;  // to read the whole spin
  Frames(2);
  hook->CheckGrapplePoint();
  EXPECT_TRUE(hook->pulling());
  Frames(2);
  const Vec3 v = car->velocity();
  EXPECT_NEAR(v.x, 400 * 0.02f, 1e-3f);
  EXPECT_NEAR(v.y, 600 * 0.02f, 1e-3f);
  EXPECT_NEAR(v.z, 0, 1e-3f);
  // A 2 m cube of 1 kg turns 1/(2/3) as fast per unit of torque about each axis.
  const Vec3 w = car->angularVelocity();
  EXPECT_NEAR(w.x, 20000 * 0.02f * 1.5f, 1);
  EXPECT_NEAR(w.y, 30000 * 0.02f * 1.5f, 1);
  // The rope's end follows the car a frame behind; PullCarEnd puts the rope away.
  EXPECT_NEAR(hc::Distance(line->positions().back(), car->transform()->position()), 0, 0.5f);
  hook->PullCarEnd();
  EXPECT_FALSE(hook->pulling());
  EXPECT_FALSE(rope->Grappling());
}

TEST_F(GrappleHookTest, APulledTrafficCarIsStrippedMadeLightAndLeftToExplodeOnLanding) {
  GrappleHook* hook = Hero({0, 0, 0});
  hc::Rigidbody* car = Body("Vehicle", {0, 1, 15}, 1400);
  GameObject* handle = GameObject::Create("Handle");
  handle->setTag("HandleTrigger");
  handle->transform()->SetParent(car->transform(), false);
  car->gameObject()->AddComponent<ExplodeGameObject>();
  Frames(2);
  hook->CheckGrapplePoint();
  EXPECT_FALSE(handle->activeSelf()) << "nobody gets into a car in the air";
  Frames(2);
  EXPECT_EQ(car->mass, 1);
  // d = (0, -1, -15): (0, 14, -15) x 40 for one step on what is left of the car, 1 kg.
  EXPECT_NEAR(car->velocity().z, -15 * 40 * 0.02f, 0.05f);
  EXPECT_GT(car->velocity().y, 10);
  Frames(2);
  EXPECT_NE(car->gameObject()->GetComponent<DamageCar>(), nullptr) << "watching for its landing";
}

TEST_F(GrappleHookTest, EveryBodyOfAPulledPersonIsMadeLightAndStillThenFlungUpwards) {
  GrappleHook* hook = Hero({0, 0, 0});
  hc::Rigidbody* person = Body("Human", {0, 1, 15}, 70);
  person->isKinematic = true;  // walked by the traffic kit's pedestrian
  person->useGravity = false;
  auto* walker = person->gameObject()->AddComponent<hc::vehicle::Pedestrian>();
  hc::Ref<hc::vehicle::Pedestrian> ai = walker;
  person->drag = 3;
  person->angularDrag = 2;
  person->constraints = hc::kFreezeRotation;
  person->setVelocity({5, 5, 5});
  Frames(2);
  hook->CheckGrapplePoint();
  EXPECT_EQ(person->mass, 1);
  EXPECT_EQ(person->drag, 0);
  EXPECT_EQ(person->angularDrag, 0);
  EXPECT_EQ(person->constraints, hc::kFreezeNone);
  EXPECT_FALSE(person->isKinematic) << "the fling is physics' now";
  EXPECT_TRUE(person->useGravity);
  Frames(2);
  EXPECT_FALSE(ai) << "it walks no more";
  // d = (0, -1, -15) from its transform; + (0, 10, 0), x 45, for one step on 1 kg; gravity has
  // had a step or two since.
  const Vec3 v = person->velocity();
  EXPECT_NEAR(v.x, 0, 1e-3f);
  EXPECT_NEAR(v.z, -15 * 45 * 0.02f, 1e-3f);
  EXPECT_LE(v.y, 9 * 45 * 0.02f);
  EXPECT_GE(v.y, 9 * 45 * 0.02f - 2 * 9.81f * 0.02f - 1e-3f);
}

TEST_F(GrappleHookTest, AClimbableWallTurnsTheHeroAndACarryOf100MetresTakesFiveSeconds) {
  hc::testing::LogCapture log;
  GrappleHook* hook = Hero({0, 0, 0});
  Box("Tower", {0, 30, 100.5f}, {30, 60, 1}, "FreeClimb");
  Frames(2);
  hook->CheckGrapplePoint();
  ASSERT_TRUE(rope->Grappling());
  const Vec3 point = hook->grapplePoint();
  EXPECT_NEAR(point.z, 100, 1e-3f);
  Frames(31);  // the half-second turn to the point
  EXPECT_NEAR(hc::Angle(hero->transform()->forward(), point - hero->transform()->position()), 0, 0.5f);
  // As the rope-flight animation's event would, once the hero has turned: 100 m at 20 m/s.
  hero->transform()->setPosition(point - Vec3(0, 0, 100));
  hook->StartWarp();
  Frames(60 * 5 - 2);
  EXPECT_GT(hc::Distance(hero->transform()->position(), point), 0.1f);
  const auto lines = log.gameLines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "FinishGrapple"), 0);
  Frames(4);
  EXPECT_NEAR(hc::Distance(hero->transform()->position(), point), 0, 1e-3f);
  const auto after = log.gameLines();
  EXPECT_EQ(std::count(after.begin(), after.end(), "FinishGrapple"), 1);
}

TEST_F(GrappleHookTest, TouchingAClimbableWallWithoutTheRopeOutChangesNothing) {
  GrappleHook* hook = Hero({0, 0, 0});
  hc::Collision touch;
  GameObject* wall = Box("Wall", {0, 1, 3}, {4, 4, 1}, "FreeClimb");
  touch.collider = wall->GetComponent<hc::BoxCollider>();
  Frames(2);
  hook->OnCollisionEnter(touch);
  EXPECT_FALSE(rope->Grappling());
  hook->CheckGrapplePoint();
  ASSERT_TRUE(rope->Grappling());
  hook->OnCollisionEnter(touch);
  EXPECT_FALSE(rope->Grappling()) << "the rope is put away at the wall";
}

}  // namespace
}  // namespace abilities_testing
