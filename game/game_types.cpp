/*
 * Makes the game's component types known to the engine through one registration call per game
 * area. A new area joins with its include and its call here.
 */
#include "game/game_types.h"

#include "game/abilities/abilities_types.h"
#include "game/damage/damage_types.h"
#include "game/enemies/enemies_types.h"
#include "game/frontend/frontend_types.h"
#include "game/mission/mission_types.h"
#include "game/services/services_types.h"
#include "game/shop/shop_types.h"
#include "game/util/util_types.h"
#include "game/vehicles/vehicles_types.h"

void RegisterGameTypes() {
  RegisterServicesTypes();
  RegisterFrontendTypes();
  RegisterMissionTypes();
  RegisterShopTypes();
  RegisterVehiclesTypes();
  RegisterUtilTypes();
  RegisterAbilitiesTypes();
  RegisterDamageTypes();
  RegisterEnemiesTypes();
}
