/*
 * Tests the pieces around the enemy AI: the detection volume, the energy bolt, the assembled robot
 * template and the random walker body. The detector feeds the hero to the controller, OnAttack
 * launches bolts from the muzzles, and a bolt's hit reaches its target through the health
 * component. Most tests build colliding bodies with Body() and let physics and engine frames do
 * the work, instead of calling the controller directly. Objects made from templates are held
 * through a Ref where their removal is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/enemies/ai_character_controller.h"
#include "game/enemies/enemy_detector.h"
#include "game/enemies/energy_bolt.h"
#include "game/enemies/random_npc.h"
#include "game/util/destroy_game_object.h"
#include "tests/game/enemies/enemy_fixture.h"
#include "tests/support/log_capture.h"

namespace enemies_test {
namespace {

using EnemyParts = EnemyTest;

// A body that collides: a capsule on a kinematic rigid body, tagged, with a torso drawn a metre
// up (where enemies aim) and, ahead of it in the tree, a rope drawn nowhere yet (as the hero's).
GameObject* Body(const std::string& name, const std::string& tag, const Vec3& at) {
  GameObject* go = GameObject::Create(name);
  go->setTag(tag);
  go->transform()->setPosition(at);
  auto* body = go->AddComponent<hc::Rigidbody>();
  // Kinematic and without gravity, the body stays where a test puts it, even where there is no
  // floor, and is moved only through its transform.
  body->isKinematic = true;
  body->useGravity = false;
  go->AddComponent<hc::CapsuleCollider>()->center = {0, 0.9f, 0};
  GameObject* rope = GameObject::Create("Rope");
  // The rope has to be parented before the torso, because the order of the children is what puts
  // it first in the tree.
  rope->transform()->SetParent(go->transform(), false);
  rope->AddComponent<hc::LineRenderer>();
  GameObject* torso = GameObject::Create("Torso");
  torso->transform()->SetParent(go->transform(), false);
  torso->transform()->setLocalPosition({0, 1, 0});
  torso->AddComponent<hc::MeshFilter>()->mesh = hc::MeshLibrary::Find("Box");
  torso->AddComponent<hc::MeshRenderer>();
  return go;
}

TEST_F(EnemyParts, TheDetectorReportsTheHeroByHisRootAndIgnoresEverythingElseForGood) {
  // DetectRange is set on the controller alone; the detector copies it to its sphere's radius,
  // checked below as 6.
  AICharacterController* ai = Enemy({0, 0, 0}, [](AICharacterController& a) { a.DetectRange = 6; });
  GameObject* volume = GameObject::Create("Detector");
  volume->transform()->SetParent(ai->transform(), false);
  auto* sphere = volume->AddComponent<hc::SphereCollider>();
  sphere->isTrigger = true;
  auto* detector = hc::testing::AddConfigured<EnemyDetector>(engine, volume, [&](EnemyDetector& d) { d.AI = ai; });

  // The hero's collider sits on a child; his root carries the tag.
  GameObject* hero = Body("Hero", "Player", {0, 0, 20});
  GameObject* limb = GameObject::Create("Limb");
  limb->transform()->SetParent(hero->transform(), false);
  GameObject* car = Body("Car", "Vehicle", {0, 0, -20});
  Frames(2);
  // The test never tags the volume; the detector does it itself.
  EXPECT_EQ(volume->tag(), "Detector");
  EXPECT_FLOAT_EQ(sphere->radius, 6);
  EXPECT_EQ(detector->myCollider.get(), sphere);

  // Both bodies start 20 m away, outside the 6 m sphere, and now enter it together from opposite
  // sides.
  hero->transform()->setPosition({0, 0, 3});
  car->transform()->setPosition({0, 0, -3});
  Frames(3);
  EXPECT_TRUE(ai->isEnemyDetected);
  EXPECT_EQ(ai->player(), hero->transform());
  // The car's pair is switched off in physics, so it raises no more contacts with this sphere. The
  // hero's pair must stay on, or his leaving could not be noticed below.
  EXPECT_TRUE(hc::Physics::GetIgnoreCollision(*sphere, *car->GetComponent<hc::Collider>()));
  EXPECT_FALSE(hc::Physics::GetIgnoreCollision(*sphere, *hero->GetComponent<hc::Collider>()));

  hero->transform()->setPosition({0, 0, 30});
  Frames(3);
  EXPECT_TRUE(ai->leftCollider);
}

TEST_F(EnemyParts, ABoltHurtsTheHeroThroughHisHealthLeavesASparkAndIsGone) {
  Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
  GameObject* hero = Body("Hero", "Player", {0, 0, 10});
  auto* health = hero->AddComponent<hc::character::HealthController>();
  GameObject* robot = Body("Robot", "Enemy", {3, 0, 10});
  // The fellow enemy has health too, so its staying at 100 shows that the bolt spared it, not that
  // there was nothing to hurt.
  auto* robotHealth = robot->AddComponent<hc::character::HealthController>();
  Frames(1);

  struct Shot {
    Vec3 from;
    hc::character::HealthController* target;
    float healthAfter;
  };
  // At the hero from 10 m away; at a fellow enemy, which it does not hurt.
  for (const Shot& shot : {Shot{{0, 1, 0}, health, 95}, Shot{{3, 1, 0}, robotHealth, 100}}) {
    GameObject* bolt = hc::InstantiateTemplate("EnergyBolt", shot.from, hc::LookRotation({0, 0, 1}));
    ASSERT_NE(bolt, nullptr);
    hc::Ref<GameObject> alive = bolt;
    bolt->GetComponent<hc::Rigidbody>()->AddForce(Vec3{0, 0, 280});
    // At about 28 m/s the 10 m flight takes roughly 0.36 s, so the hit falls inside this half
    // second.
    Seconds(0.5f);
    // A bolt that misses lives for about 3 s, so being gone after 0.5 s means that the hit removed
    // it.
    EXPECT_FALSE(alive);
    EXPECT_FLOAT_EQ(shot.target->currentHealth(), shot.healthAfter);
    EXPECT_NE(GameObject::Find("BoltSpark"), nullptr);
    Seconds(0.6f);  // the spark goes too
    // The spark must be gone before the next shot, or the second pass could find the first one's
    // spark.
    EXPECT_EQ(GameObject::Find("BoltSpark"), nullptr);
  }
}

TEST_F(EnemyParts, ABoltThatMissesIsGoneAfterItsLifetime) {
  // Nothing stands in the way at 50 m up, so only the lifetime can end this bolt.
  GameObject* bolt = hc::InstantiateTemplate("EnergyBolt", {0, 50, 0}, hc::LookRotation({0, 0, 1}));
  hc::Ref<GameObject> alive = bolt;
  bolt->GetComponent<hc::Rigidbody>()->AddForce(Vec3{0, 0, 280});
  // 174 frames, then 12 more, check at 2.9 s and 3.1 s, either side of a three-second life.
  Seconds(2.9f);
  EXPECT_TRUE(alive);
  Seconds(0.2f);
  EXPECT_FALSE(alive);
}

TEST_F(EnemyParts, OnAttackFiresOneBoltFromEverySpawnPointAlongItsAim) {
  BuildMesh();
  AICharacterController* ai = Enemy({0, 0, 0}, [](AICharacterController& a) {
    a.Aggressive = true;
    a.AttackDistance = 20;
    for (float x : {-0.3f, 0.3f}) {
      GameObject* muzzle = GameObject::Create("Muzzle");
      muzzle->transform()->setPosition({x, 1.5f, 0.8f});
      EnemyProjectiles attack;
      attack.prefab = "EnergyBolt";
      attack.speed = 280;
      attack.attackDelay = 1;
      a.Attacks.push_back(attack);
      // Both muzzles go to the first attack, although each pass appends an attack of its own. The
      // resize after the loop drops the second, leaving one attack with two spawn points.
      a.Attacks[0].spawnPoints.emplace_back(muzzle->transform());
    }
    a.Attacks.resize(1);
  });
  Frames(1);
  // Body() is used rather than Hero() because the enemy needs a drawn torso to aim at.
  GameObject* hero = Body("Hero", "Player", ai->transform()->position() + Vec3{0, 0, 10});
  ai->PassTransform(hero->transform());
  Frames(1);
  ASSERT_TRUE(ai->attacking());
  ai->OnAttack(0);
  // Three frames carry the bolts only about 1.4 m of the way, so they are still in flight when
  // counted.
  Frames(3);
  int bolts = 0;
  for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged")) {
    if (!go->GetComponent<EnergyBolt>()) continue;
    ++bolts;
    const Vec3 v = go->GetComponent<hc::Rigidbody>()->velocity();
    // From 1.5 m high the aim drops about 0.5 m over some 9 m, so the forward speed is almost the
    // full speed.
    EXPECT_NEAR(v.z, 28, 1);
    EXPECT_NEAR(hc::Magnitude(v), 28, 1);
  }
  EXPECT_EQ(bolts, 2);
  // A volley is one attack event, however many spawn points fire.
  EXPECT_EQ(ai->volleys(), 1);
}

TEST_F(EnemyParts, TheRobotTemplateIsHurtAndKilledThroughItsHealthAndFiresAtTheHero) {
  BuildMesh();
  LevelHandler* level = Level(1);
  GameObject* robot = hc::InstantiateTemplate("EnemyRobot", {0, 0, 0}, hc::QuatIdentity());
  ASSERT_NE(robot, nullptr);
  auto* ai = robot->GetComponent<AICharacterController>();
  auto* health = robot->GetComponent<hc::character::HealthController>();
  GameObject* hero = Body("Hero", "Player", {0, 0, 40});
  auto* heroHealth = hero->AddComponent<hc::character::HealthController>();
  Frames(2);
  // Nothing here assigns the level: the robot finds it by itself through the current mission
  // controller, so Level() is called before the robot is made.
  EXPECT_EQ(ai->_levelHandler.get(), level);

  hero->transform()->setPosition({0, 0, 10});
  // The hero comes within range from 40 m away, and six seconds leave time to detect him, attack
  // and hit. OnAttack is not called by the test, so the volley comes from the robot's own
  // animation.
  Seconds(6);
  EXPECT_TRUE(ai->isEnemyDetected);
  EXPECT_GE(ai->volleys(), 1);
  EXPECT_LT(heroHealth->currentHealth(), 100);

  hc::testing::LogCapture log;
  // A default Damage hurts without killing, and must be logged exactly once.
  health->TakeDamage(hc::character::Damage{});
  EXPECT_EQ(log.CountContaining("Enemy Hurt"), 1u);
  EXPECT_FALSE(ai->isDead);
  hc::character::Damage lethal;
  lethal.damageValue = 1000;
  health->TakeDamage(lethal);
  EXPECT_TRUE(ai->isDead);
  EXPECT_EQ(level->EnemieNumber, 1);
  // The dead robot's detection collider is switched off, so it detects nobody while the body waits
  // to be removed.
  EXPECT_FALSE(robot->GetComponentInChildren<EnemyDetector>()->myCollider->enabled());
}

TEST_F(EnemyParts, RandomNPCShowsOneBodyAndHandsItToTheTrafficRemover) {
  // One body checks the smallest list, three check that the others are hidden.
  for (int bodies : {1, 3}) {
    SCOPED_TRACE(bodies);
    GameObject* walker = GameObject::Create("Walker");
    auto* remover = walker->AddComponent<DestroyGameObject>();
    std::vector<GameObject*> made;
    for (int i = 0; i < bodies; ++i) {
      GameObject* body = GameObject::Create("Body" + std::to_string(i));
      body->transform()->SetParent(walker->transform(), false);
      body->AddComponent<hc::MeshFilter>()->mesh = hc::MeshLibrary::Find("Box");
      body->AddComponent<hc::MeshRenderer>();
      made.push_back(body);
    }
    auto* npc = hc::testing::AddConfigured<RandomNPC>(engine, walker, [&](RandomNPC& n) {
      n.skinType = SkinType::Mesh;
      for (GameObject* body : made) n.npcSkin.emplace_back(body);
    });
    Frames(1);
    int active = 0;
    for (GameObject* body : made) {
      if (!body->activeSelf()) continue;
      ++active;
      // The remover has to watch the body that was chosen; the renderer of a hidden one would be
      // the wrong one to follow.
      EXPECT_EQ(remover->myBody.get(), body->GetComponent<hc::Renderer>());
    }
    EXPECT_EQ(active, 1);
    // With a single body the choice must be that body; with three, any of them may be the one
    // shown.
    EXPECT_TRUE(npc->npcSkin.front()->activeSelf() || bodies > 1);
  }
}

TEST_F(EnemyParts, RandomNPCWithMaterialsDressesItsRenderer) {
  GameObject* walker = GameObject::Create("Walker");
  walker->AddComponent<hc::MeshFilter>()->mesh = hc::MeshLibrary::Find("Box");
  auto* renderer = walker->AddComponent<hc::MeshRenderer>();
  const hc::MaterialPtr a = hc::MaterialLibrary::Find("HairBlack"), b = hc::MaterialLibrary::Find("HairBlond");
  hc::testing::AddConfigured<RandomNPC>(engine, walker, [&](RandomNPC& n) {
    n.skinType = SkinType::Mat;
    n.npcSkinsMat = {a, b};
    n.rend = renderer;
  });
  Frames(1);
  // The pick is random, so either material is accepted, but the renderer must carry one of them.
  EXPECT_TRUE(renderer->sharedMaterial() == a || renderer->sharedMaterial() == b);
}

}  // namespace
}  // namespace enemies_test
