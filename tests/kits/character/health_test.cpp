/*
 * Checks health on bare objects first and then on the hero, whose controller adds blocking,
 * stamina and an animator to it. Damage and direct changes share one health value, kept between 0
 * and 100 here, and death closes it to both until a reset. Only recovery and the dead hero's
 * movement need frames; the other results are read straight after the call.
 */
#include <gtest/gtest.h>

#include "character_fixture.h"
#include "kits/character/health_controller.h"

namespace hc::character::testing {
namespace {

using HealthTest = CharacterTest;

TEST_F(HealthTest, TheDefaultDamageRecord) {
  const Damage d;
  EXPECT_EQ(d.damageValue, 15);
  EXPECT_FLOAT_EQ(d.staminaBlockCost, 5);
  EXPECT_FLOAT_EQ(d.staminaRecoveryDelay, 1);
  EXPECT_TRUE(d.hitReaction);
  EXPECT_FALSE(d.sender);
  EXPECT_FALSE(d.receiver);
  EXPECT_FALSE(d.hitPosition.has_value());
  EXPECT_TRUE(d.damageType.empty());
}

TEST_F(HealthTest, DamageAndChangesStayWithinRangeAndDeathHappensOnce) {
  auto* health = GameObject::Create("Car")->AddComponent<HealthController>();
  int hurt = 0, died = 0;
  health->onReceiveDamage.AddListener([&] { ++hurt; });
  health->onDead.AddListener([&] { ++died; });
  EXPECT_FLOAT_EQ(health->currentHealth(), 100);

  health->TakeDamage(Damage{});
  EXPECT_FLOAT_EQ(health->currentHealth(), 85);
  EXPECT_EQ(hurt, 1);
  health->ChangeHealth(+5);
  EXPECT_FLOAT_EQ(health->currentHealth(), 90);
  health->ChangeHealth(+50);
  // 90 + 50 would be 140, so the value stops at the maximum of 100.
  EXPECT_FLOAT_EQ(health->currentHealth(), 100);

  health->ChangeHealth(-99);
  EXPECT_FALSE(health->isDead());
  // 100 - 99 leaves 1, still alive; a further -5 stops at 0 instead of -4 and fires the death
  // event once.
  health->ChangeHealth(-5);
  EXPECT_TRUE(health->isDead());
  EXPECT_FLOAT_EQ(health->currentHealth(), 0);
  EXPECT_EQ(died, 1);

  // The dead take no more hits or healing.
  health->TakeDamage(Damage{});
  health->ChangeHealth(+10);
  EXPECT_FLOAT_EQ(health->currentHealth(), 0);
  // Still 1: direct health changes do not count as received damage, and neither does a hit on the
  // dead.
  EXPECT_EQ(hurt, 1);
  EXPECT_EQ(died, 1);

  health->ResetHealth();
  EXPECT_FALSE(health->isDead());
  EXPECT_FLOAT_EQ(health->currentHealth(), 100);
}

TEST_F(HealthTest, HealthRecoversAfterItsDelay) {
  auto* health = GameObject::Create("Npc")->AddComponent<HealthController>();
  health->healthRecovery = 10;
  health->healthRecoveryDelay = 1;
  Damage hit;
  hit.damageValue = 50;
  health->TakeDamage(hit);
  Seconds(0.9f);
  // 0.9 s is inside the 1 s delay, so nothing has come back yet.
  EXPECT_FLOAT_EQ(health->currentHealth(), 50);
  Seconds(1.1f);
  // Two seconds after the hit, one second of recovery at 10 a second has brought 50 to about 60.
  EXPECT_NEAR(health->currentHealth(), 60, 1);
}

TEST_F(HealthTest, TheHeroBlocksWithStaminaDiesAndStopsTakingInput) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Frames(2);
  ThirdPersonController& cc = *hero.cc;

  cc.isBlocking = true;
  cc.TakeDamage(Damage{});
  // A block spares health entirely and pays the record's stamina cost of 5 instead, also taking
  // over its recovery delay of 1 s.
  EXPECT_FLOAT_EQ(cc.currentHealth(), 100);
  EXPECT_FLOAT_EQ(cc.currentStamina, cc.maxStamina - 5);
  EXPECT_FLOAT_EQ(cc.currentStaminaRecoveryDelay, 1);

  // Without the stamina to block, the hit goes through.
  cc.currentStamina = 2;
  cc.TakeDamage(Damage{});
  // 2 stamina cannot pay the cost of 5, so the full 15 is taken although he is still blocking.
  EXPECT_FLOAT_EQ(cc.currentHealth(), 85);
  cc.isBlocking = false;

  Damage lethal;
  lethal.damageValue = 500;
  cc.TakeDamage(lethal);
  EXPECT_TRUE(cc.isDead());
  EXPECT_TRUE(cc.animator()->GetBool("isDead"));
  // W is held for the whole second, so staying at z = 0 shows that a dead hero ignores movement.
  script.HoldKey(KeyCode::W, 1);
  Seconds(1);
  EXPECT_NEAR(hero.object->transform()->position().z, 0, 0.01f);
}

}  // namespace
}  // namespace hc::character::testing
