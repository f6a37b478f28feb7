/*
 * Fills the surroundings of the player with vehicles and pedestrians, out of sight of the cameras.
 * Update turns elapsed time into a number of attempts; each attempt picks one random place,
 * rejects it if it is too near, too far, visible or occupied, and otherwise instantiates a
 * template there. The manager supplies the graphs, the player and the live counts, and new
 * arrivals are claimed with it so that the next attempt already finds their place taken. Stuck
 * vehicles are moved by the same place search, and a driver leaving a vehicle becomes a fleeing
 * pedestrian.
 */
#include "kits/vehicle/traffic_spawner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/scene/instantiate.h"
#include "kits/vehicle/pedestrian.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/traffic_manager.h"

namespace hc::vehicle {

using namespace mathf;
namespace {

// Tries at a free place for one stuck vehicle.
constexpr int kRespawnTries = 12;
// Seconds of attempts a long frame may bring at most.
constexpr float kMaxCatchUp = 0.1f;
// How far from a random point a lane may be to take the vehicle.
constexpr float kLaneSearch = 20;
// Overlap probes sit this high, so that they clear the road and kerbs.
constexpr float kProbeLift = 0.35f;
// Pedestrians keep this far from any obstacle the manager knows when they appear, and this far
// from the edge of their sidewalk.
constexpr float kPedestrianSpacing = 3;
constexpr float kKerbMargin = 0.5f;
// Spawned walkers vary their pace by this share either way.
constexpr float kPaceSpread = 0.15f;
// How far beyond the vehicle's side a driver who gets out stands.
constexpr float kDriverStepOut = 0.6f;

// The angle is measured from +z, and the height stays that of the centre. Radii are drawn evenly,
// so points lie denser towards the inner ring than an even spread over the area would give.
Vec3 RandomPointAround(const Vec3& centre, float minRadius, float maxRadius) {
  float angle = Random::Range(0.0f, 360.0f) * kDeg2Rad;
  float radius = Random::Range(minRadius, maxRadius);
  return centre + Vec3(std::sin(angle), 0, std::cos(angle)) * radius;
}

// The list must not be empty; callers check that first. The index relies on the integer Range
// leaving out its upper bound.
const std::string& PickName(const std::vector<std::string>& names) {
  return names[static_cast<std::size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace

Ref<TrafficSpawner> TrafficSpawner::ins;

void TrafficSpawner::Awake() { ins = this; }

void TrafficSpawner::OnDestroy() {
  // A later spawner may have taken over ins, and its registration must survive this one's end.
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

int TrafficSpawner::AttemptsDue() {
  // A long frame (a load, a breakpoint) is not made up for at once.
  attemptBudget_ = std::min(attemptBudget_ + attemptsPerSecond * Time::deltaTime(), attemptsPerSecond * kMaxCatchUp);
  // Whole attempts are spent and the fraction is carried over. At 20 per second and frames of
  // 0.016 s the budget grows by 0.32, so the fourth frame reaches 1.28, yields one attempt and
  // keeps 0.28.
  const int due = static_cast<int>(attemptBudget_);
  attemptBudget_ -= static_cast<float>(due);
  return due;
}

void TrafficSpawner::Update() {
  TrafficManager* m = TrafficManager::ins.get();
  if (!m || !m->lanes() || !player()) return;
  const int due = AttemptsDue();
  if (!vehicles.empty()) {
    // Vehicles and pedestrians each get the full number of due attempts. A failed attempt is used
    // up, while a successful one raises the live count that the loop condition reads again.
    for (int i = 0; i < due && m->currentVehicles < maxVehicles; ++i) SpawnVehicle();
  }
  if (!pedestrians.empty()) {
    for (int i = 0; i < due && m->currentPedestrians < maxPedestrians; ++i) SpawnPedestrian();
  }
}

bool TrafficSpawner::SeenByACamera(const Bounds& bounds, int layer) const {
  for (const Camera* c : RenderWorld::cameras()) {
    if (c->CanSee(bounds, layer)) return true;
  }
  return false;
}

bool TrafficSpawner::Occupied(const Vec3& position, const Vec3& forward) const {
  const TrafficManager* m = TrafficManager::ins.get();
  std::vector<TrafficObstacle> near;
  // Distances are between centres: with a half length of 2.3 m the radius is 6.6 m, which leaves 2
  // m between two such vehicles standing nose to tail.
  m->Nearby(position, vehicleHalfLength * 2 + 2, near);
  if (!near.empty()) return true;
  // Three spheres along the body, lifted off the road.
  float radius = std::max(vehicleHalfWidth, vehicleHeight * 0.5f);
  // The outer spheres are drawn in by their radius so that they end at the bumpers: half length
  // 2.3 and radius 0.9 put them 1.4 m from the middle. A body shorter than its sphere gets all
  // three in one spot.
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

// Makes a single try and leaves `place` untouched on failure. Callers must have checked the
// manager, its lanes and the player, which are used here without a test.
bool TrafficSpawner::FindPlace(Place& place) const {
  const TrafficManager* m = TrafficManager::ins.get();
  const LaneGraph& graph = *m->lanes();
  const Vec3 centre = player()->position();
  Vec3 probe = RandomPointAround(centre, minSpawnDistance, maxSpawnDistance);
  LanePosition found = graph.Nearest(probe, kLaneSearch);
  if (found.lane < 0) return false;
  const auto& spawn = graph.network().spawnLanes;
  // An empty spawn list allows every lane.
  if (!spawn.empty() && std::find(spawn.begin(), spawn.end(), found.lane) == spawn.end()) return false;
  float length = graph.Length(found.lane);
  // Guarantees that the clamp below has a valid range. With a half length of 2.3 m, lanes under
  // 6.6 m are refused, and on a 10 m lane the centre stays between 3.3 and 6.7 m.
  if (length < vehicleHalfLength * 2 + 2) return false;
  float distance = Clamp(found.distance, vehicleHalfLength + 1, length - vehicleHalfLength - 1);
  Vec3 at = graph.PointAt(found.lane, distance);
  float fromPlayer = Distance(at, centre);
  // Snapping to the lane and clamping along it can move the place well away from the probe, so the
  // distance limits are tested again.
  if (fromPlayer < minSpawnDistance || fromPlayer > maxSpawnDistance) return false;
  Bounds bounds{at + vec3::up * (vehicleHeight * 0.5f),
                {vehicleHalfLength, vehicleHeight * 0.5f, vehicleHalfLength}};
  if (SeenByACamera(bounds, vehicleLayer)) return false;
  if (Occupied(at, graph.DirectionAt(found.lane, distance))) return false;
  place = {found.lane, distance};
  return true;
}

GameObject* TrafficSpawner::SpawnVehicle() {
  TrafficManager* m = TrafficManager::ins.get();
  if (!m || !m->lanes() || !player() || vehicles.empty()) return nullptr;
  Place place;
  if (!FindPlace(place)) return nullptr;
  const std::string& name = PickName(vehicles);
  const LaneGraph& graph = *m->lanes();
  Vec3 at = graph.PointAt(place.line, place.distance);
  Quat facing = LookRotation(graph.DirectionAt(place.line, place.distance), vec3::up);
  GameObject* made = InstantiateTemplate(name, at, facing);
  if (!made) return nullptr;
  // Counted only once the object exists, so a failed instantiation does not use up room under
  // maxVehicles.
  ++m->currentVehicles;
  if (auto* ai = made->GetComponent<TrafficAI>()) {
    ai->status = kTrafficDriven;
    ai->PlaceOnLane(place.line, place.distance);
  }
  m->Claim({at, vec3::zero, facing * vec3::forward, vehicleHalfLength, made, true, false});
  return made;
}

bool TrafficSpawner::PedestrianRoomAt(const Vec3& position) const {
  std::vector<TrafficObstacle> near;
  TrafficManager::ins->Nearby(position, kPedestrianSpacing, near);
  if (!near.empty()) return false;
  // The upper sphere's top ends at head height: for height 1.8 and radius 0.3 the reach is 0.85,
  // the centres lie at 0.65 and 1.5 m, and the top is at 1.8 m.
  float reach = std::max(pedestrianHeight - 2 * pedestrianRadius - kProbeLift, 0.0f);
  for (float up : {0.0f, reach}) {
    Vec3 centre = position + vec3::up * (pedestrianRadius + kProbeLift + up);
    for (const Collider* c : Physics::OverlapSphere(centre, pedestrianRadius, layers::kDefaultRaycast,
                                                    QueryTriggerInteraction::Ignore)) {
      if (c) return false;
    }
  }
  return true;
}

bool TrafficSpawner::FindSidewalkPlace(Place& place) const {
  const SidewalkGraph& walks = *TrafficManager::ins->sidewalks();
  const Vec3 centre = player()->position();
  LinePosition found = walks.lines().Nearest(RandomPointAround(centre, minPedestrianDistance, maxPedestrianDistance),
                                             kLaneSearch);
  // Crossings are in the road: nobody appears on them.
  if (found.line < 0 || walks.crossingSignal(found.line) >= 0) return false;
  Vec3 at = walks.lines().PointAt(found.line, found.distance);
  float fromPlayer = Distance(at, centre);
  if (fromPlayer < minPedestrianDistance || fromPlayer > maxPedestrianDistance) return false;
  // Covers the sidewalk's whole width, because SpawnPedestrian picks the side offset only after
  // this visibility test.
  Bounds bounds{at + vec3::up * (pedestrianHeight * 0.5f),
                {walks.width(found.line) * 0.5f, pedestrianHeight * 0.5f, walks.width(found.line) * 0.5f}};
  if (SeenByACamera(bounds, pedestrianLayer) || !PedestrianRoomAt(at)) return false;
  place = {found.line, found.distance};
  return true;
}

GameObject* TrafficSpawner::SpawnPedestrian() {
  TrafficManager* m = TrafficManager::ins.get();
  if (!m || !m->sidewalks() || !player() || pedestrians.empty()) return nullptr;
  Place place;
  if (!FindSidewalkPlace(place)) return nullptr;
  const SidewalkGraph& walks = *m->sidewalks();
  Vec3 at = walks.lines().PointAt(place.line, place.distance);
  Quat facing = LookRotation(walks.lines().DirectionAt(place.line, place.distance), vec3::up);
  GameObject* made = InstantiateTemplate(PickName(pedestrians), at, facing);
  if (!made) return nullptr;
  ++m->currentPedestrians;
  if (auto* walker = made->GetComponent<Pedestrian>()) {
    // On a 3 m sidewalk a walker of radius 0.3 gets at most 1.5 - 0.3 - 0.5 = 0.7, so the offset
    // falls between 0.3 and 0.7. On a 1 m one both limits become 0 and the walker keeps to the
    // middle.
    float side = std::max(walks.width(place.line) * 0.5f - walker->radius - kKerbMargin, 0.0f);
    walker->sideOffset = Random::Range(std::min(walker->radius, side), side);
    walker->walkSpeed *= Random::Range(1 - kPaceSpread, 1 + kPaceSpread);
    walker->PlaceOnSidewalk(place.line, place.distance);
  }
  m->Claim({at, vec3::zero, facing * vec3::forward, pedestrianRadius, made, false, false});
  return made;
}

// Needs a vehicle that is on a lane, and returns null otherwise. The driver is counted as a
// pedestrian without regard to maxPedestrians, so Update adds no others until the count is below
// that limit.
GameObject* TrafficSpawner::DriverGetsOut(const TrafficAI& vehicle) {
  TrafficManager* m = TrafficManager::ins.get();
  if (!m || !m->lanes() || pedestrians.empty() || vehicle.lane() < 0) return nullptr;
  const Transform& car = *vehicle.transform();
  const Vec3 road = m->lanes()->PointAt(vehicle.lane(), vehicle.laneDistance());
  const Vec3 out = car.right() * (vehicleHalfWidth + kDriverStepOut);
  // Only the sideways step comes from the car; the height is the lane's, so the driver starts at
  // road level whatever the height of the car's origin.
  const Vec3 at{car.position().x + out.x, road.y, car.position().z + out.z};
  GameObject* made = InstantiateTemplate(PickName(pedestrians), at, LookRotation(out, vec3::up));
  if (!made) return nullptr;
  ++m->currentPedestrians;
  if (auto* walker = made->GetComponent<Pedestrian>()) walker->Flee(car.position());
  return made;
}

// Moves an existing vehicle, so the live count stays as it is. When all tries fail it returns
// false and the vehicle remains where it was.
bool TrafficSpawner::Respawn(TrafficAI& vehicle) {
  TrafficManager* m = TrafficManager::ins.get();
  if (!m || !m->lanes() || !player()) return false;
  for (int i = 0; i < kRespawnTries; ++i) {
    Place place;
    if (!FindPlace(place)) continue;
    vehicle.PlaceOnLane(place.line, place.distance);
    // Reads the transform, so it has to come after PlaceOnLane to claim the new place and not the
    // old one.
    m->Claim({vehicle.transform()->position(), vec3::zero, vehicle.transform()->forward(), vehicleHalfLength,
              vehicle.gameObject(), true, false});
    return true;
  }
  return false;
}

}  // namespace hc::vehicle
