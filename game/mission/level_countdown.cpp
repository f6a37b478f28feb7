/*
 * Gives the mission controller a level's starting time as that level wakes, and leaves the
 * controller's own time in place when the given one is not positive.
 */
#include "game/mission/level_countdown.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/platform/log.h"
#include "game/mission/game_handler.h"

void LevelCountdown::Awake() {
  GameHandler* handler = GameHandler::ins.get();
  if (!handler) {
    hc::log::EngineError(fmt::format("mission: {} has a countdown of {} s but no mission controller; it is not set",
                                     gameObject()->path(), seconds));
    return;
  }
  // Zero or less would make GameHandler::Update fail the level on the timer's first frame.
  if (seconds <= 0) {
    hc::log::EngineError(fmt::format("mission: {} has a countdown of {} s; the scene's {} s is kept",
                                     gameObject()->path(), seconds, handler->timeRemaining));
    return;
  }
  handler->timeRemaining = seconds;
  handler->DisplayTime(seconds);
}
