/*
 * Schedules the removal on waking, so lifetime must be set before then.
 */
#include "game/util/destroy.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

void Destroy::Awake() { hc::Destroy(gameObject(), lifetime); }
