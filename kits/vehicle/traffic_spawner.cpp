#include "kits/vehicle/traffic_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene/instantiate.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/traffic_manager.h"

namespace hc::vehicle {

using namespace mathf;
namespace {

// How far from a random point a lane may be to take the vehicle.
constexpr float kLaneSearch = 20;
// Overlap probes sit this high, so that they clear the road and kerbs.
constexpr float kProbeLift = 0.35f;

}  // namespace

Ref<TrafficSpawner> TrafficSpawner::ins;

void TrafficSpawner::Awake() { ins = this; }

void TrafficSpawner::OnDestroy() {
  if (ins.get() == this) ins = nullptr;
}

Transform* TrafficSpawner::player() const {
  const TrafficManager* m = TrafficManager::ins.get();
  return m ? m->player.get() : nullptr;
}

int TrafficSpawner::currentVehicles() const {
  const TrafficManager* m = TrafficManager::ins.get();
  return m ? m->currentVehicles : 0;
}

int TrafficSpawner::currentPedestrians() const {
  const TrafficManager* m = TrafficManager::ins.get();
  return m ? m->currentPedestrians : 0;
}

void TrafficSpawner::Update() {
  TrafficManager* m = TrafficManager::ins.get();
  if (!m || !m->lanes() || !player() || vehicles.empty()) return;
  for (int i = 0; i < attemptsPerFrame && m->currentVehicles < maxVehicles; ++i) SpawnVehicle();
}

bool TrafficSpawner::SeenByACamera(const Bounds& bounds) const {
  for (const Camera* c : RenderWorld::cameras()) {
    if (c->CanSee(bounds, vehicleLayer)) return true;
  }
  return false;
}

bool TrafficSpawner::Occupied(const Vec3& position, const Vec3& forward) const {
  const TrafficManager* m = TrafficManager::ins.get();
  std::vector<TrafficObstacle> near;
  m->Nearby(position, vehicleHalfLength * 2 + 2, near);
  if (!near.empty()) return true;
  // Three spheres along the body, lifted off the road.
  float radius = std::max(vehicleHalfWidth, vehicleHeight * 0.5f);
  for (float along : {-1.0f, 0.0f, 1.0f}) {
    Vec3 centre = position + forward * (along * std::max(vehicleHalfLength - radius, 0.0f)) +
                  vec3::up * (radius + kProbeLift);
    for (const Collider* c : Physics::OverlapSphere(centre, radius, layers::kDefaultRaycast,
                                                    QueryTriggerInteraction::Ignore)) {
      if (c) return true;
    }
  }
  return false;
}

bool TrafficSpawner::FindPlace(Place& place) const {
  const TrafficManager* m = TrafficManager::ins.get();
  const LaneGraph& graph = *m->lanes();
  const Vec3 centre = player()->position();
  float angle = Random::Range(0.0f, 360.0f) * kDeg2Rad;
  float radius = Random::Range(minSpawnDistance, maxSpawnDistance);
  Vec3 probe = centre + Vec3(std::sin(angle), 0, std::cos(angle)) * radius;
  LanePosition found = graph.Nearest(probe, kLaneSearch);
  if (found.lane < 0) return false;
  const auto& spawn = graph.network().spawnLanes;
  if (!spawn.empty() && std::find(spawn.begin(), spawn.end(), found.lane) == spawn.end()) return false;
  float length = graph.Length(found.lane);
  if (length < vehicleHalfLength * 2 + 2) return false;
  float distance = Clamp(found.distance, vehicleHalfLength + 1, length - vehicleHalfLength - 1);
  Vec3 at = graph.PointAt(found.lane, distance);
  float fromPlayer = Distance(at, centre);
  if (fromPlayer < minSpawnDistance || fromPlayer > maxSpawnDistance) return false;
  Bounds bounds{at + vec3::up * (vehicleHeight * 0.5f),
                {vehicleHalfLength, vehicleHeight * 0.5f, vehicleHalfLength}};
  if (SeenByACamera(bounds)) return false;
  if (Occupied(at, graph.DirectionAt(found.lane, distance))) return false;
  place = {found.lane, distance};
  return true;
}

GameObject* TrafficSpawner::SpawnVehicle() {
  TrafficManager* m = TrafficManager::ins.get();
  if (!m || !m->lanes() || !player() || vehicles.empty()) return nullptr;
  Place place;
  if (!FindPlace(place)) return nullptr;
  const std::string& name = vehicles[static_cast<std::size_t>(Random::Range(0, static_cast<int>(vehicles.size())))];
  const LaneGraph& graph = *m->lanes();
  Vec3 at = graph.PointAt(place.lane, place.distance);
  Quat facing = LookRotation(graph.DirectionAt(place.lane, place.distance), vec3::up);
  GameObject* made = InstantiateTemplate(name, at, facing);
  if (!made) return nullptr;
  ++m->currentVehicles;
  if (auto* ai = made->GetComponent<TrafficAI>()) {
    ai->status = kTrafficDriven;
    ai->PlaceOnLane(place.lane, place.distance);
  }
  m->Claim({at, vec3::zero, facing * vec3::forward, vehicleHalfLength, made, true, false});
  return made;
}

bool TrafficSpawner::Respawn(TrafficAI& vehicle) {
  TrafficManager* m = TrafficManager::ins.get();
  if (!m || !m->lanes() || !player()) return false;
  for (int i = 0; i < attemptsPerFrame; ++i) {
    Place place;
    if (!FindPlace(place)) continue;
    vehicle.PlaceOnLane(place.lane, place.distance);
    m->Claim({vehicle.transform()->position(), vec3::zero, vehicle.transform()->forward(), vehicleHalfLength,
              vehicle.gameObject(), true, false});
    return true;
  }
  return false;
}

}  // namespace hc::vehicle
