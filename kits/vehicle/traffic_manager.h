#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "kits/character/third_person_camera.h"
#include "kits/vehicle/lane_graph.h"
#include "kits/vehicle/sidewalk_graph.h"
#include "kits/vehicle/signal_timing.h"

namespace hc::vehicle {

class VehicleCamera;


// Something traffic keeps its distance to: a vehicle, a pedestrian or the hero.
// `traffic` marks a vehicle driven by the traffic AI; `waiting` one stopped for something that
// clears by itself (a red light, a busy junction, or the queue in front of one).
struct TrafficObstacle {
  Vec3 position{0, 0, 0};
  Vec3 velocity{0, 0, 0};
  Vec3 forward{0, 0, 1};
  float radius = 1;
  const GameObject* owner = nullptr;
  bool traffic = false;
  bool waiting = false;
  int lane = -1;  // the lane a traffic vehicle drives on
};

// The scene's traffic hub (one per scene): the player and the cameras, the live vehicle and
// pedestrian counts, the road network's lane and sidewalk graphs with its signals' clock, and the places of
// everything traffic must not drive into, kept in a grid that is rebuilt once per physics step.
class TrafficManager final : public Component {
 public:
  static Ref<TrafficManager> ins;

  // Configured.
  std::string roadNetwork = "CityRoads";  // resources/<name>.json; empty for none
  // Unset: the active object tagged "Player" once there is one (a scene with several heroes
  // activates only the one that plays).
  Ref<Transform> player;
  Ref<VehicleCamera> vehicleCamera;
  Ref<character::ThirdPersonCamera> thirdPersonCamera;
  // Live counts kept by spawning and removal.
  int currentVehicles = 0;
  int currentPedestrians = 0;

  // Null until a network is loaded.
  const LaneGraph* lanes() const { return lanes_.get(); }
  const SidewalkGraph* sidewalks() const { return sidewalks_.get(); }
  void SetRoadNetwork(RoadNetwork network);
  // Seconds since the signals started.
  float signalTime() const;
  // Red for a signal that does not exist.
  LightState SignalState(int signal, int phase) const;
  // Whether a sidewalk segment may be walked now: always, unless it is a crossing whose phase
  // does not show green.
  bool MayWalk(int sidewalk) const;

  // Registered obstacles report their place every physics step through `Report`.
  void Report(const TrafficObstacle& obstacle);
  // Takes up a place at once (a vehicle placed this frame) until it has had a step to report.
  void Claim(const TrafficObstacle& obstacle);
  // The obstacles whose centres lie within `radius` of the point (horizontally), from the
  // previous step's reports plus the player.
  void Nearby(const Vec3& point, float radius, std::vector<TrafficObstacle>& out) const;

  void Awake() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  std::int64_t CellKey(int x, int z) const;
  void PublishReports();
  void AdoptTaggedPlayer();

  std::shared_ptr<const LaneGraph> lanes_;
  std::shared_ptr<const SidewalkGraph> sidewalks_;
  float startTime_ = 0;
  std::vector<TrafficObstacle> pending_;
  std::vector<TrafficObstacle> claimed_;  // since the last publication
  std::vector<TrafficObstacle> published_;
  std::unordered_map<std::int64_t, std::vector<std::uint32_t>> grid_;
};

}  // namespace hc::vehicle
