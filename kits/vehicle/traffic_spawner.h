#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/bounds.h"

namespace hc::vehicle {

class TrafficAI;
class TrafficManager;

// Keeps the city filled around the player: each frame it tries a few random places between
// `minSpawnDistance` and `maxSpawnDistance` from the player and puts a vehicle from one of the
// templates on a spawn lane there, until the manager counts `maxVehicles`; pedestrians likewise
// on plain sidewalks between `minPedestrianDistance` and `maxPedestrianDistance`, until it counts
// `maxPedestrians`. A place is used only if no camera sees it and no body is in the way (other
// traffic, buildings, the hero).
// Removal far away and the counts that go with it belong to the objects' own remover.
class TrafficSpawner final : public Component {
 public:
  static Ref<TrafficSpawner> ins;

  // Configured.
  std::vector<std::string> vehicles;     // template names
  std::vector<std::string> pedestrians;  // template names
  int maxVehicles = 100;
  int maxPedestrians = 50;
  float minSpawnDistance = 45;
  float maxSpawnDistance = 140;
  // Tries at finding a free place, per second of game time for each kind, so that the city
  // fills as fast at 30 frames a second as at 144.
  float attemptsPerSecond = 720;
  // Room a vehicle needs: half its length and width, and its height above the road.
  float vehicleHalfLength = 2.8f;
  float vehicleHalfWidth = 1.1f;
  float vehicleHeight = 1.6f;
  int vehicleLayer = 0;  // the layer cameras cull the vehicles on
  float minPedestrianDistance = 25;
  float maxPedestrianDistance = 90;
  // Room a pedestrian needs: its radius and height.
  float pedestrianRadius = 0.35f;
  float pedestrianHeight = 1.8f;
  int pedestrianLayer = 0;

  // The player the manager follows (null when there is none).
  Transform* player() const;
  int currentVehicles() const;
  int currentPedestrians() const;

  // Moves a stuck vehicle to a free place out of view; false (and it stays) when none is found.
  bool Respawn(TrafficAI& vehicle);
  // One attempt to add a vehicle near the player; the new vehicle or null.
  GameObject* SpawnVehicle();
  // One attempt to add a pedestrian near the player; the new pedestrian or null.
  GameObject* SpawnPedestrian();
  // The traffic driver of a vehicle someone takes over gets out on the side away from the
  // driver's door and runs off along the sidewalks: a pedestrian from the templates, counted
  // like any other. The new pedestrian, or null without templates or a lane.
  GameObject* DriverGetsOut(const TrafficAI& vehicle);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  // Whole attempts due this frame, carrying the fraction over.
  int AttemptsDue();

  float attemptBudget_ = 0;

 private:
  struct Place {
    int line = -1;  // a lane, or a sidewalk segment
    float distance = 0;
  };
  bool FindPlace(Place& place) const;
  bool FindSidewalkPlace(Place& place) const;
  bool SeenByACamera(const Bounds& bounds, int layer) const;
  bool PedestrianRoomAt(const Vec3& position) const;
  bool Occupied(const Vec3& position, const Vec3& forward) const;

  std::vector<int> spawnLanes_;
  const void* lanesFor_ = nullptr;
};

}  // namespace hc::vehicle
