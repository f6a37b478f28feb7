/*
 * Steps one enemy's AI through idling, walking, chasing, attacking and dying with real engine
 * frames, and reads the outcome from its state, counters and transform. Tests that need ground
 * build the mesh first, then create the enemy. Where distances matter, one frame runs before the
 * enemy's position is read, and the hero is placed relative to that. PassTransform then hands the
 * hero over as a detection volume would, and the next frame acts on it. A frame lasts 1/60 s, so
 * time limits are checked a few frames to either side.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemies/ai_character_controller.h"
#include "tests/game/enemies/enemy_fixture.h"

namespace enemies_test {
namespace {

using AIBehaviour = EnemyTest;

// Sets only the delay and names no prefab or spawn point, so tests using it watch attacking() and
// volleys() rather than bolts.
EnemyProjectiles Attack(float delay) {
  EnemyProjectiles attack;
  attack.attackDelay = delay;
  return attack;
}

// An aggressive enemy that chases at 2 m/s and attacks within 12 m.
auto Fighter(float attackDelay = 1) {
  return [attackDelay](AICharacterController& ai) {
    ai.Aggressive = true;
    ai.AttackDistance = 12;
    ai.runSpeed = 2;
    ai.Attacks = {Attack(attackDelay)};
  };
}

TEST_F(AIBehaviour, AHeroExactlyAtAttackDistanceIsAttackedAndOneBeyondItIsChased) {
  BuildMesh();
  struct Case {
    float heroDistance;
    bool attacked;
  };
  for (const Case& c : {Case{12, true}, Case{12.05f, false}}) {
    SCOPED_TRACE(c.heroDistance);
    // Both cases share one world, so their enemies stand 20 m apart and the first pair does not
    // disturb the second.
    AICharacterController* ai = Enemy({c.attacked ? -10.0f : 10.0f, 0, -10}, Fighter());
    Frames(1);
    const Vec3 start = ai->transform()->position();
    auto* hero = Hero(start + Vec3{0, 0, c.heroDistance});
    ai->PassTransform(hero->transform());
    Frames(1);
    EXPECT_EQ(ai->state(), AICharacterController::kEngaging);
    EXPECT_EQ(ai->attacking(), c.attacked);
    EXPECT_EQ(ai->following(), !c.attacked);
    Seconds(0.5f);  // the chaser closes the last 5 cm and attacks too
    EXPECT_TRUE(ai->attacking());
    // One frame at 2 m/s covers 1/30 m, so the tolerance allows the chaser to stop up to a frame's
    // travel from the exact 5 cm.
    EXPECT_NEAR(ai->transform()->position().z - start.z, c.attacked ? 0.0f : 0.05f, 1.0f / 30);
  }
}

TEST_F(AIBehaviour, AnEnemyKilledTwiceIsCountedOnceAndRemovedTwoSecondsLater) {
  BuildMesh();
  LevelHandler* level = Level(2);
  AICharacterController* ai = Enemy({0, 0, 0}, Fighter());
  // The Ref reads false once the object is destroyed, so it can be tested after the removal, when
  // the plain ai pointer must no longer be used.
  hc::Ref<GameObject> body = ai->gameObject();
  Frames(1);
  ai->Kill_Enemy();
  ai->Kill_Enemy();
  // EnemieNumber counts kills upwards: a second counted kill would make it 2.
  EXPECT_EQ(level->EnemieNumber, 1);
  EXPECT_TRUE(ai->isDead);
  EXPECT_TRUE(ai->FreezeAll);
  EXPECT_FALSE(ai->gameObject()->GetComponent<hc::NavMeshAgent>()->speed > 0);
  // 117 frames here and 6 more below put the two checks at 1.95 s and 2.05 s, either side of the
  // two-second removal.
  Seconds(1.95f);
  EXPECT_TRUE(body);
  Seconds(0.1f);
  EXPECT_FALSE(body);
  EXPECT_EQ(level->EnemieNumber, 1);
}

TEST_F(AIBehaviour, TheTenthFailedWalkTargetSearchSendsTheEnemyIdle) {
  BuildMesh(true);
  // On the pillar every random target lies on the floor below: a partial path, unreachable.
  AICharacterController* ai = Enemy({kPillarX, 3, 0}, [](AICharacterController& a) {
    a.moveFreely = true;
    a.idleTime = 1;
    a.MoveRadius = 25;
  });
  // Waits out the idle second and stops on the first failed search, so the exact frame does not
  // matter; the assertion below catches a search that never came.
  for (int i = 0; i < 120 && ai->failedSearches() == 0; ++i) Frames(1);
  ASSERT_EQ(ai->failedSearches(), 1);
  // The countdown stays at or below zero after a failure, so the search repeats each frame: 1 + 8
  // = 9.
  Frames(8);
  EXPECT_EQ(ai->failedSearches(), 9);
  EXPECT_EQ(ai->state(), AICharacterController::kIdle);
  EXPECT_LE(ai->countdown(), 0);
  // The tenth failure clears the counter and restarts the countdown at idleTime, which is 1.
  Frames(1);
  EXPECT_EQ(ai->failedSearches(), 0);
  EXPECT_EQ(ai->state(), AICharacterController::kIdle);
  EXPECT_FLOAT_EQ(ai->countdown(), 1);
  EXPECT_FALSE(ai->walking());
}

TEST_F(AIBehaviour, AnInvalidPathCountsAsReachableSoAnEnemyOffTheMeshStillSetsOut) {
  // BuildMesh is left out on purpose: with no mesh, the path to the walk target is invalid rather
  // than partial.
  AICharacterController* ai = Enemy({0, 0, 0}, [](AICharacterController& a) {
    a.moveFreely = true;
    a.idleTime = 0.5f;
    a.walkTime = 3;
  });
  // 36 frames pass the 0.5 s idle time but stay well inside the 3 s walk.
  Seconds(0.6f);
  EXPECT_EQ(ai->state(), AICharacterController::kWalking);
  EXPECT_TRUE(ai->walking());
  EXPECT_EQ(ai->failedSearches(), 0);
}

TEST_F(AIBehaviour, AKilledHoverEnemySinksForThreeTenthsOfASecondAndIsGoneAtTwoSeconds) {
  BuildMesh();
  AICharacterController* ai = Enemy({0, 0, 0}, [](AICharacterController& a) { a.AgentOffset = 3; });
  auto* agent = ai->gameObject()->GetComponent<hc::NavMeshAgent>();
  hc::Ref<GameObject> body = ai->gameObject();
  Frames(2);
  EXPECT_FLOAT_EQ(agent->baseOffset, 3);
  EXPECT_NEAR(ai->transform()->position().y, 3, 0.1f);
  ai->Kill_Enemy();
  Seconds(0.25f);
  // The offset falls by 10 m per second: after 15 frames, 3 - 10 × 0.25 = 0.5, and it reaches zero
  // at 0.3 s.
  EXPECT_NEAR(agent->baseOffset, 0.5f, 1e-3f);
  Seconds(0.1f);
  EXPECT_LE(agent->baseOffset, 0);
  EXPECT_NEAR(ai->transform()->position().y, 0, 0.2f);
  Seconds(1.6f);  // 1.95 s after death
  EXPECT_TRUE(body);
  Seconds(0.1f);
  EXPECT_FALSE(body);
}

TEST_F(AIBehaviour, AnEnemyThatStaysIdleNeverWalksButStillEngages) {
  BuildMesh();
  AICharacterController* ai = Enemy({0, 0, 0}, [](AICharacterController& a) {
    Fighter()(a);
    a.moveFreely = true;
    a.StayIdle = true;
    a.idleTime = 0.5f;
  });
  // Five seconds is ten idle times, so an enemy free to walk would have set out long before the
  // end.
  for (int i = 0; i < 5 * 60; ++i) {
    Frames(1);
    ASSERT_EQ(ai->state(), AICharacterController::kIdle) << "frame " << i;
    ASSERT_FALSE(ai->walking());
  }
  // At 20 m the hero is beyond the 12 m attack distance, so engaging him means following.
  auto* hero = Hero({0, 0, 20});
  ai->PassTransform(hero->transform());
  Frames(1);
  EXPECT_EQ(ai->state(), AICharacterController::kEngaging);
  EXPECT_TRUE(ai->following());
}

TEST_F(AIBehaviour, ANonAggressiveEnemyThatSeesTheHeroNeitherChasesNorAttacks) {
  BuildMesh();
  AICharacterController* ai = Enemy({0, 0, 0}, [](AICharacterController& a) {
    Fighter()(a);
    a.Aggressive = false;
  });
  Frames(1);
  const Vec3 start = ai->transform()->position();
  // 5 m is well inside the attack distance, so only the Aggressive flag holds this enemy back.
  auto* hero = Hero(start + Vec3{0, 0, 5});
  ai->PassTransform(hero->transform());
  Seconds(3);
  EXPECT_EQ(ai->state(), AICharacterController::kEngaging);
  EXPECT_FALSE(ai->attacking());
  EXPECT_EQ(ai->volleys(), 0);
  EXPECT_LT(hc::Distance(ai->transform()->position(), start), 0.01f);
}

TEST_F(AIBehaviour, AfterTheHeroDiesTheVolleyUnderWayEndsAndTheEnemyNeverEngagesAgain) {
  BuildMesh();
  AICharacterController* ai = Enemy({0, 0, 0}, Fighter(0.5f));
  Frames(1);
  auto* hero = Hero(ai->transform()->position() + Vec3{0, 0, 6});
  ai->PassTransform(hero->transform());
  Frames(1);
  ASSERT_TRUE(ai->attacking());
  // The hero dies after the attack has begun but before its clip event, so the volley under way
  // still counts.
  hero->ChangeHealth(-hero->maxHealth);
  ai->OnAttack(0);  // the attack clip's volley
  EXPECT_EQ(ai->volleys(), 1);
  EXPECT_TRUE(ai->playerDied());
  EXPECT_EQ(ai->state(), AICharacterController::kIdle);
  // Leaving and being detected again would normally start a new engagement; a dead hero must not
  // cause one.
  ai->ExitCollider(hero->transform());
  ai->PassTransform(hero->transform());
  Seconds(5);
  EXPECT_EQ(ai->volleys(), 1);
  EXPECT_EQ(ai->state(), AICharacterController::kIdle);
  EXPECT_FALSE(ai->following());
}

TEST_F(AIBehaviour, AHeroWhoLeftTheVolumeIsLostOnlyAtLostSightDistance) {
  BuildMesh();
  AICharacterController* ai = Enemy({0, 0, 0}, [](AICharacterController& a) {
    Fighter()(a);
    a.runSpeed = 0;  // keeps the distance where the test puts the hero
    a.LostSightDistance = 25;
  });
  Frames(1);
  const Vec3 start = ai->transform()->position();
  auto* hero = Hero(start + Vec3{0, 0, 20});
  ai->PassTransform(hero->transform());
  // Leaving the volume does not lose the hero by itself; from then on the distance decides, and
  // the limit is inclusive: 24.9 m keeps him, 25 m loses him.
  ai->ExitCollider(hero->transform());
  hero->transform()->setPosition(start + Vec3{0, 0, 24.9f});
  Frames(1);
  EXPECT_TRUE(ai->isEnemyDetected);
  hero->transform()->setPosition(start + Vec3{0, 0, 25});
  Frames(1);
  EXPECT_FALSE(ai->isEnemyDetected);
  EXPECT_FALSE(ai->leftCollider);
  EXPECT_EQ(ai->state(), AICharacterController::kIdle);
}

TEST_F(AIBehaviour, AnAttackClipNamingNoAttackFiresNothing) {
  BuildMesh();
  AICharacterController* ai = Enemy({0, 0, 0}, Fighter());
  Frames(1);
  // Fighter() has a single attack at index 0, so index 3 is out of range and must be ignored.
  ai->OnAttack(3);
  EXPECT_EQ(ai->volleys(), 0);
}

}  // namespace
}  // namespace enemies_test
