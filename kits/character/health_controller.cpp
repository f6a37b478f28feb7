/*
 * Keeps health as a float, clamped on every change, and turns reaching zero into a single death.
 * Hits, healing and recovery all end in CheckDeath, whose dead_ flag stops OnDeath from running
 * again until ResetHealth clears it.
 */
#include "kits/character/health_controller.h"

#include <algorithm>

#include "engine/core/time.h"

namespace hc::character {

void HealthController::Awake() {
  currentHealth_ = static_cast<float>(std::max(maxHealth, 0));
  // A maximum of 0 starts the owner dead without raising onDead.
  dead_ = currentHealth_ <= 0;
}

void HealthController::Update() {
  if (dead_ || healthRecovery <= 0 || currentHealth_ >= maxHealth) return;
  if (recoveryDelayLeft_ > 0) {
    recoveryDelayLeft_ -= Time::deltaTime();
    return;
  }
  SetHealth(currentHealth_ + healthRecovery * Time::deltaTime());
}

void HealthController::TakeDamage(const Damage& damage) {
  if (dead_) return;
  lastDamage_ = damage;
  recoveryDelayLeft_ = healthRecoveryDelay;
  currentHealth_ = Clamped(currentHealth_ - static_cast<float>(damage.damageValue));
  // Raised before CheckDeath, so on a fatal hit listeners see zero health while isDead() is still
  // false.
  onReceiveDamage.Invoke();
  CheckDeath();
}

void HealthController::ChangeHealth(int value) {
  if (dead_) return;
  SetHealth(currentHealth_ + static_cast<float>(value));
}

void HealthController::ChangeMaxHealth(int value) {
  maxHealth = std::max(value, 0);
  // Raising the maximum does not heal: 80 of 100 becomes 80 of 150. Lowering it to 50 cuts 80 to
  // 50.
  if (!dead_) SetHealth(currentHealth_);
}

void HealthController::ResetHealth() {
  dead_ = false;
  recoveryDelayLeft_ = 0;
  SetHealth(static_cast<float>(maxHealth));
}

void HealthController::SetHealth(float value) {
  currentHealth_ = Clamped(value);
  CheckDeath();
}

float HealthController::Clamped(float value) const {
  return std::clamp(value, 0.0f, static_cast<float>(std::max(maxHealth, 0)));
}

void HealthController::CheckDeath() {
  if (currentHealth_ > 0 || dead_) return;
  dead_ = true;
  OnDeath();
}

void HealthController::OnDeath() { onDead.Invoke(); }

}  // namespace hc::character
