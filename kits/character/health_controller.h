#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "kits/character/damage.h"

namespace hc::character {

// Health of anything that can be hurt: characters, vehicles, props. Health lies between 0 and
// maxHealth; reaching 0 is death, which only ResetHealth undoes, so hits and changes on a dead
// owner are ignored.
class HealthController : public Component {
 public:
  int maxHealth = 100;
  // Health regained per second once healthRecoveryDelay has passed since the last hit.
  float healthRecovery = 0;
  float healthRecoveryDelay = 0;
  Event<> onReceiveDamage;
  Event<> onDead;

  float currentHealth() const { return currentHealth_; }
  bool isDead() const { return dead_; }
  // The last hit taken, for the listeners of onReceiveDamage.
  const Damage& lastDamage() const { return lastDamage_; }

  virtual void TakeDamage(const Damage& damage);
  // Adds a signed amount, kept within 0..maxHealth.
  void ChangeHealth(int value);
  // A new maximum; the current health is kept within it.
  void ChangeMaxHealth(int value);
  // Full health, alive again.
  void ResetHealth();

  void Awake() override;
  void Update() override;

 protected:
  // Runs once, when health first reaches 0.
  virtual void OnDeath();

 private:
  void SetHealth(float value);
  float Clamped(float value) const;
  void CheckDeath();

  float currentHealth_ = 100;
  float recoveryDelayLeft_ = 0;
  bool dead_ = false;
  Damage lastDamage_;
};

}  // namespace hc::character
