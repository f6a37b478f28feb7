/*
 * Describes four damage components to the engine's type registry, tying a string name to each
 * listed field, property and operation. Each builder chain ends in Register, and the function has
 * to run before anything looks these types up by name. The strings are independent of the C++
 * identifiers: renaming a member leaves its registered name as it was, and whatever refers to it
 * by name depends on the string.
 */
#include "game/damage/damage_types.h"

#include "engine/core/type_registry.h"
#include "engine/render/material_codec.h"
#include "game/damage/damage_car.h"
#include "game/damage/explode_game_object.h"
#include "game/damage/explosion_blast.h"
#include "game/damage/random_mat_color.h"

void RegisterDamageTypes() {
  // The exploded state goes through its getter as a property, so this entry offers no way to set
  // it.
  hc::TypeBuilder<ExplodeGameObject>("ExplodeGameObject")
      .Field("matDestroy", &ExplodeGameObject::matDestroy)
      .Field("explodeParticle", &ExplodeGameObject::explodeParticle)
      .Field("vehicleControl", &ExplodeGameObject::vehicleControl)
      .Field("wheels", &ExplodeGameObject::wheels)
      .Field("OnExplode", &ExplodeGameObject::OnExplode)
      .Field("components", &ExplodeGameObject::components)
      .Field("canDestroyWheels", &ExplodeGameObject::canDestroyWheels)
      .Property("exploded", [](const ExplodeGameObject& e) { return e.exploded(); })
      .Op("Explode", &ExplodeGameObject::Explode)
      .Op("DestroyVehicleComponents", &ExplodeGameObject::DestroyVehicleComponents)
      .Op("DestroyWheels", &ExplodeGameObject::DestroyWheels)
      .Register();
  // isTriggered can be set from outside: a DamageCar given true ignores the ground and schedules
  // no explosion, though InvokeDestroy can still be called directly.
  hc::TypeBuilder<DamageCar>("DamageCar")
      .Field("vHealth", &DamageCar::vHealth)
      .Field("isTriggered", &DamageCar::isTriggered)
      .Op("InvokeDestroy", &DamageCar::InvokeDestroy)
      .Register();
  // Only tuning values are listed here, with no operation to call by name.
  hc::TypeBuilder<ExplosionBlast>("ExplosionBlast")
      .Field("radius", &ExplosionBlast::radius)
      .Field("damage", &ExplosionBlast::damage)
      .Field("impulse", &ExplosionBlast::impulse)
      .Field("upwardLift", &ExplosionBlast::upwardLift)
      .Field("maxThrowSpeed", &ExplosionBlast::maxThrowSpeed)
      .Field("fleeRadius", &ExplosionBlast::fleeRadius)
      .Field("vehicleTags", &ExplosionBlast::vehicleTags)
      .Field("vehicleDamageShare", &ExplosionBlast::vehicleDamageShare)
      .Register();
  // The operation's name repeats the method's spelling letter for letter, and callers by name must
  // use that same spelling.
  hc::TypeBuilder<RandomMatColor>("RandomMatColor")
      .Field("bodyColors", &RandomMatColor::bodyColors)
      .Field("destroyedTex", &RandomMatColor::destroyedTex)
      .Op("DestoryMatColor", &RandomMatColor::DestoryMatColor)
      .Register();
}
