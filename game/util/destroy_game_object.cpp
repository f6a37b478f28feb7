/*
 * Each frame tests distance, then visibility, and removes the root when both allow it, keeping the
 * traffic counts in step. Without a spawner or a player nothing is removed.
 */
#include "game/util/destroy_game_object.h"

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/traffic_spawner.h"

void DestroyGameObject::DestroyObject(float t) { hc::Destroy(gameObject(), t); }

void DestroyGameObject::Update() {
  hc::vehicle::TrafficSpawner* spawner = hc::vehicle::TrafficSpawner::ins.get();
  hc::Transform* player = spawner ? spawner->player() : nullptr;
  if (!player) return;
  if (hc::Distance(transform()->position(), player->position()) <= clearDistance) return;
  // With no body renderer set, distance alone decides.
  const hc::Renderer* body = myBody.get();
  if (body && body->isVisible()) return;
  hc::GameObject* root = myRoot.get();
  // Something else already takes it away (and off the counts).
  if (!root || hc::Engine::Current().IsGoing(*root)) return;
  hc::Destroy(root);
  hc::vehicle::TrafficManager* manager = hc::vehicle::TrafficManager::ins.get();
  if (!manager) return;
  // Reached only when this call issued the removal, so an object already going is not subtracted
  // twice.
  if (human) --manager->currentPedestrians;
  if (vehicle) --manager->currentVehicles;
}
