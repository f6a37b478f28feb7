/*
 * Fires the equipped gun and drives the aiming hand. Shoot checks the gun, the cooldown and the
 * motor, then starts the cooldown and plays the effects before it casts the ray, so a miss costs
 * as much as a hit. Update runs the cooldown down and eases the hand's weight toward the isAiming
 * flag, and OnAnimatorIK hands that weight to the animator.
 */
#include "kits/character/shooter_manager.h"

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/scene/instantiate.h"
#include "kits/character/hit_target.h"
#include "kits/character/item_manager.h"
#include "kits/character/ray_probe.h"
#include "kits/character/third_person_motor.h"

namespace hc::character {

namespace {

// Where shots start without a camera, and where the aiming hand reaches from.
constexpr float kChestHeight = 1.4f;
constexpr float kArmReach = 0.5f;

}  // namespace

const Item* ShooterManager::CurrentGun() const {
  const ItemManager* inventory = GetComponent<ItemManager>();
  const Item* item = inventory ? inventory->CurrentEquippedItem() : nullptr;
  return item && item->type == ItemType::Shooter ? item : nullptr;
}

Vec3 ShooterManager::AimDirection() const {
  if (const Camera* camera = Camera::main()) return camera->transform()->forward();
  return transform()->forward();
}

bool ShooterManager::Shoot() {
  const Item* gun = CurrentGun();
  if (!gun || cooldown_ > 0 || !isActiveAndEnabled()) return false;
  if (const ThirdPersonMotor* motor = GetComponent<ThirdPersonMotor>();
      motor && (motor->isDead() || motor->customAction))
    return false;
  // Seconds until the next shot: a fireRate of 5 gives 0.2, and a rate of zero or less gives no
  // wait.
  cooldown_ = gun->fireRate > 0 ? 1.0f / gun->fireRate : 0.0f;
  Ray ray(transform()->position() + vec3::up * kChestHeight, transform()->forward());
  if (const Camera* camera = Camera::main()) ray = camera->ViewportPointToRay({0.5f, 0.5f});
  const std::string& animation = gun->shotAnimation.empty() ? shotAnimation : gun->shotAnimation;
  if (Animator* a = GetComponentInChildren<Animator>(); a && !animation.empty())
    a->CrossFadeInFixedTime(animation, 0.05f);
  FlashMuzzle(*gun, ray.direction);
  onShot.Invoke();
  RaycastHit hit;
  if (!RaycastPastSelf(ray.origin, ray.direction, gun->range, damageLayer, *transform(), hit))
    return false;
  if (HealthController* health = HealthHitBy(*hit.collider)) {
    // Filled in on a copy, so that one shot's sender, receiver and hit point don't stay on the
    // gun.
    Damage d = gun->damage;
    d.sender = transform();
    d.receiver = health->transform();
    d.hitPosition = hit.point;
    health->TakeDamage(d);
  }
  // A solid hit counts even when nothing with health was struck.
  return true;
}

void ShooterManager::FlashMuzzle(const Item& gun, const Vec3& aim) const {
  if (gun.muzzleFlash.empty()) return;
  // Without a model the muzzle offset is read in the character's own space.
  const Transform* barrel = gun.model ? gun.model->transform() : transform();
  InstantiateTemplate(gun.muzzleFlash, barrel->TransformPoint(gun.muzzle), LookRotation(aim, vec3::up));
}

void ShooterManager::ResetArmAdjustment() {
  armAdjustment = vec3::zero;
  aimWeight_ = 0;
}

void ShooterManager::Update() {
  const float dt = Time::deltaTime();
  cooldown_ = std::max(cooldown_ - dt, 0.0f);
  const float wanted = isAiming && CurrentGun() ? 1.0f : 0.0f;
  // A steady rate, not a share of the rest: at 8 per second the hand is fully up after 0.125 s.
  aimWeight_ = mathf::MoveTowards(aimWeight_, wanted, aimSmooth * dt);
}

void ShooterManager::OnAnimatorIK(int layerIndex) {
  if (layerIndex != 0) return;
  Animator* a = GetComponent<Animator>();
  if (!a) return;
  // Set before the early return, so that a weight of zero reaches the animator too.
  a->SetIKPositionWeight(AvatarIKGoal::RightHand, aimWeight_);
  if (aimWeight_ <= 0) return;
  const Transform& self = *transform();
  const Vec3 chest = self.position() + vec3::up * kChestHeight;
  a->SetIKPosition(AvatarIKGoal::RightHand,
                   chest + AimDirection() * kArmReach + self.rotation() * armAdjustment);
}

// Unlike ResetArmAdjustment this keeps armAdjustment; a running cooldown is kept as well.
void ShooterManager::OnDisable() {
  isAiming = false;
  aimWeight_ = 0;
}

}  // namespace hc::character
