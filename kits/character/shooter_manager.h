#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/physics/layer_mask.h"

namespace hc::character {

struct Item;

// Guns: with a gun equipped in the inventory on the same object, a shot goes from the main
// camera through the middle of the screen (from the character's chest when there is no camera)
// up to the gun's range, at the gun's fire rate, and hurts the health it hits. Each shot plays
// the gun's shot animation and makes its muzzle flash at the end of the barrel, facing the aim. While aiming the
// right hand reaches along the aim, moved by armAdjustment, a custom offset in the character's
// space that abilities set for their own poses.
class ShooterManager : public Component {
 public:
  LayerMask damageLayer = layers::kDefaultRaycast;
  std::string shotAnimation = "Shoot";
  Vec3 armAdjustment{0, 0, 0};
  // Rate per second at which the aiming hand follows the aim in and out.
  float aimSmooth = 8;
  Event<> onShot;
  // Set by the input manager while the aim button is held with a gun.
  bool isAiming = false;

  // The gun equipped now, or null.
  const Item* CurrentGun() const;
  // Fires once when a gun is equipped and ready; true when the shot hit something.
  bool Shoot();
  // Back to the plain aiming pose: no custom offset, the hand let go.
  void ResetArmAdjustment();

  void Update() override;
  void OnAnimatorIK(int layerIndex) override;
  void OnDisable() override;

 private:
  Vec3 AimDirection() const;
  void FlashMuzzle(const Item& gun, const Vec3& aim) const;

  float cooldown_ = 0;
  float aimWeight_ = 0;
};

}  // namespace hc::character
