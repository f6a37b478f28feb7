/*
 * The string given to Invoke must match the method's registered name.
 */
#include "game/util/disable_game_object.h"

#include "engine/core/game_object.h"

void DisableGameObject::OnEnable() { Invoke("DisableAfterTime", wait); }

void DisableGameObject::DisableAfterTime() { gameObject()->SetActive(false); }
