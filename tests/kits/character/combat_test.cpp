#include <gtest/gtest.h>

#include "character_fixture.h"
#include "kits/character/head_track.h"
#include "kits/character/item_manager.h"
#include "kits/character/lock_on.h"
#include "kits/character/melee_manager.h"
#include "kits/character/shooter_manager.h"

namespace hc::character::testing {
namespace {

class CombatTest : public CharacterTest {
 protected:
  // A 1 m target with health, centred at `at`.
  HealthController* Target(const std::string& name, const Vec3& at,
                           const std::string& tag = "Enemy") {
    GameObject* go = Box(name, at, {1, 1, 1}, tag);
    return go->AddComponent<HealthController>();
  }
};

TEST_F(CombatTest, MeleeHurtsTaggedTargetsInFrontAfterTheHitTime) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  HealthController* enemy = Target("Enemy", {0, 1, 1.2f});
  HealthController* crate = Target("Crate", {0.5f, 1, 1.2f}, "Untagged");
  Frames(2);
  auto* melee = hero.object->GetComponent<MeleeManager>();
  script.TapKey(KeyCode::Mouse0);
  Frames(2);
  EXPECT_TRUE(melee->isAttacking());
  EXPECT_FLOAT_EQ(enemy->currentHealth(), 100);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(enemy->currentHealth(), 85);
  EXPECT_EQ(enemy->lastDamage().sender.get(), hero.object->transform());
  EXPECT_FLOAT_EQ(crate->currentHealth(), 100);
  Seconds(0.5f);
  EXPECT_FALSE(melee->isAttacking());

  // The kick (V) reaches a little further and lower, with its own damage.
  HealthController* low = Target("Low", {0, 0.6f, 1.5f});
  script.TapKey(KeyCode::V);
  Seconds(0.35f);
  EXPECT_FLOAT_EQ(low->currentHealth(), 100 - melee->kickDamage.damageValue);
  Seconds(0.5f);

  // Switched off, it does nothing.
  const float before = enemy->currentHealth();
  melee->setEnabled(false);
  script.TapKey(KeyCode::Mouse0);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(enemy->currentHealth(), before);
}

TEST_F(CombatTest, AGunShootsThroughTheMiddleOfTheScreenAtItsRate) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Frames(2);
  const Vec3 aim =
      hero.camera->transform()->position() + hero.camera->transform()->forward() * 8.0f;
  HealthController* enemy = Target("Enemy", aim);
  auto* inventory = hero.object->GetComponent<ItemManager>();
  auto* shooter = hero.object->GetComponent<ShooterManager>();
  int shots = 0;
  Vec3 muzzleAtShot{0, 0, 0};
  shooter->onShot.AddListener([&] {
    ++shots;
    const Item& gun = *shooter->CurrentGun();
    muzzleAtShot = gun.model->transform()->TransformPoint(gun.muzzle);
  });

  ASSERT_TRUE(inventory->EquipItemToCurrentSlot(inventory->items[0]));
  ASSERT_NE(shooter->CurrentGun(), nullptr);
  // Five shots a second: held for half a second it fires at 0, 0.2 and 0.4 s.
  script.HoldKey(KeyCode::Mouse0, 0.5f);
  Frames(2);
  // Each shot flashes at the end of the rifle's barrel (where it was at the shot), facing the aim.
  const GameObject* flash = GameObject::Find("RifleMuzzleFlash");
  ASSERT_NE(flash, nullptr);
  EXPECT_LT(Distance(flash->transform()->position(), muzzleAtShot), 1e-3f);
  EXPECT_GT(glm::dot(flash->transform()->forward(), hero.camera->transform()->forward()), 0.99f);
  Seconds(0.5f);
  EXPECT_EQ(shots, 3);
  EXPECT_FLOAT_EQ(enemy->currentHealth(), 100 - 3 * 20);

  // Aiming with a gun turns the hero with the camera; without one it blocks. The hero aims on Z
  // (the right mouse button fires his laser).
  script.HoldKey(KeyCode::Z, 0.2f);
  Frames(2);
  EXPECT_TRUE(hero.input->isAiming());
  EXPECT_TRUE(hero.cc->isStrafing);
  Seconds(0.3f);
  inventory->UnequipCurrentItem();
  script.HoldKey(KeyCode::Z, 0.2f);
  Frames(2);
  EXPECT_FALSE(hero.input->isAiming());
  EXPECT_TRUE(hero.cc->isBlocking);
}

TEST_F(CombatTest, LockOnTakesTheNearestLivingTargetAheadAndLetsGo) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Target("Behind", {0, 1, -3});
  HealthController* near = Target("Near", {1, 1, 5});
  Target("Far", {0, 1, 8});
  Frames(2);
  auto* lock = hero.object->GetComponent<LockOn>();
  script.TapKey(KeyCode::Tab);
  Frames(2);
  ASSERT_TRUE(lock->isLockingOn());
  EXPECT_EQ(lock->currentTarget()->gameObject()->name(), "Near");
  EXPECT_EQ(hero.camera->lockTarget.get(), lock->currentTarget());
  // The camera turns toward the target.
  Seconds(1);
  EXPECT_NEAR(hero.camera->mouseX, 11, 2);

  near->ChangeHealth(-100);
  Frames(1);
  EXPECT_FALSE(lock->isLockingOn());
  EXPECT_FALSE(hero.camera->lockTarget);

  ASSERT_TRUE(lock->LockNearest());
  EXPECT_EQ(lock->currentTarget()->gameObject()->name(), "Far");
  lock->setEnabled(false);
  EXPECT_FALSE(lock->isLockingOn());
  EXPECT_FALSE(hero.camera->lockTarget);
}

TEST_F(CombatTest, HeadTrackingLooksOnlyWhileEnabled) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Seconds(0.5f);
  auto* head = hero.object->GetComponent<HeadTrack>();
  Animator* animator = hero.cc->animator();
  EXPECT_FLOAT_EQ(head->currentWeight(), 1);
  EXPECT_FLOAT_EQ(animator->GetLookAtWeight(), 1);
  head->setEnabled(false);
  Frames(2);
  EXPECT_FLOAT_EQ(animator->GetLookAtWeight(), 0);
}

}  // namespace
}  // namespace hc::character::testing
