#include "game/mission/objective_marker.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "game/mission/game_handler.h"
#include "game/mission/objectives.h"

namespace {

constexpr const char* kEndPointTag = "Endpoint";

// The level's end point: the first object tagged as one among the current level's children.
hc::GameObject* EndPointOf(const hc::GameObject& level) {
  const hc::Transform* t = level.transform();
  for (int i = 0; i < t->childCount(); ++i) {
    hc::GameObject* child = t->GetChild(i)->gameObject();
    if (child->activeInHierarchy() && child->CompareTag(kEndPointTag)) return child;
  }
  return nullptr;
}

}  // namespace

void ObjectiveMarker::LateUpdate() {
  GameHandler* handler = GameHandler::ins.get();
  LevelHandler* level = LevelHandler::ins.get();
  hc::GameObject* target = nullptr;
  std::string what;
  if (level && !level->AllCheckpointsPassed()) {
    const auto& ring = level->checkpoints[static_cast<std::size_t>(level->currentCheckPointIndex)];
    if (ring) target = ring->gameObject();
    what = fmt::format("Ring {} of {}", level->currentCheckPointIndex + 1, level->checkpoints.size());
  } else if (handler && handler->currentLevel) {
    target = EndPointOf(*handler->currentLevel);
    what = "Goal";
  }
  hc::GameObject* hero = nullptr;
  if (handler && handler->playerId >= 0 && handler->playerId < static_cast<int>(handler->player.size()))
    hero = handler->player[static_cast<std::size_t>(handler->playerId)].player.get();
  hc::Camera* camera = hc::Camera::main();
  const bool showing = target && hero && camera && marker;
  if (marker) marker->gameObject()->SetActive(showing);
  if (!showing) {
    shown.clear();
    return;
  }

  const hc::Vec3 at = target->transform()->position() + hc::vec3::up * height;
  distance = hc::Distance(hero->transform()->position(), target->transform()->position());
  shown = fmt::format("{} - {} m", what, static_cast<int>(distance + 0.5f));

  hc::Vec3 view = camera->WorldToViewportPoint(at);
  const bool behind = view.z < 0;
  if (behind) {
    // Behind the camera the projection is mirrored: turn it back and pin it to the bottom.
    view.x = 1 - view.x;
    view.y = 0;
  }
  // The whole marker stays inside the margins, however wide its text makes it.
  const hc::Rect screen = hc::Canvas::ScreenPixels();
  const hc::Rect own = marker->ScreenRect();
  const float halfWidth = screen.width() > 0 ? own.width() * 0.5f / screen.width() : 0;
  const float side = std::min(0.5f, std::max(sideMargin, halfWidth));
  const hc::Vec2 place{std::clamp(view.x, side, 1 - side), std::clamp(view.y, bottomMargin, 1 - topMargin)};
  // Pinned to an edge, the marker points the way to turn.
  if (behind || view.x < side) shown = "< " + shown;
  if (!behind && view.x > 1 - side) shown += " >";
  if (label) label->text = shown;
  marker->anchorMin = place;
  marker->anchorMax = place;
  marker->anchoredPosition = {0, 0};
}
