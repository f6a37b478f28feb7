#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/renderer.h"
#include "kits/vehicle/traffic_manager.h"
#include "kits/vehicle/wheeled_vehicle.h"

namespace hc::vehicle {

// Who drives a vehicle, as the traffic AI's `status` says.
enum VehicleStatus : int {
  kEmptyEngineOff = 0,
  kEmptyEngineOn = 1,
  kTrafficDriven = 2,
  kPlayerDriven = 3,
};

// The driver of a traffic vehicle. With status 2 it follows its lane of the manager's lane
// graph, takes a random next lane at each lane's end, stops at the stop line on red and on
// amber when it can, enters a junction only when no one is on a lane that crosses its way, keeps a gap that grows with its speed to whatever is ahead in its path
// (vehicles, pedestrians and the hero it is told of, and whatever else its sensor ray meets in
// the road), changes to a neighbour lane when the way ahead stays
// blocked, and, stuck for `respawnAfter` seconds while no camera sees it, is put back on a free
// lane out of view by the spawner. Status 3 hands the wheel to the player's keys and stick;
// 1 idles with the hand brake on; 0 also stops the engine.
class TrafficAI final : public Component {
 public:
  // Configured.
  int status = kTrafficDriven;
  float length = 4.6f;  // bumper to bumper, metres
  float sensorRange = 35;
  float minGap = 2.5f;       // metres kept at a standstill
  float timeHeadway = 1.2f;  // seconds of travel kept on top of it
  float stopLineOffset = 3;  // metres short of the lane's end
  float comfortDeceleration = 4;
  float blockedWait = 6;     // seconds before going around something that does not move
  float respawnAfter = 20;
  // What the sensor ray ahead sees besides the traffic the manager knows (wrecks, props,
  // anything else standing in the road).
  LayerMask sensorMask = layers::kDefaultRaycast;
  Ref<Renderer> body;        // whose visibility decides whether it may be respawned

  int lane() const { return lane_; }
  int nextLane() const { return nextLane_; }
  float laneDistance() const { return distance_; }
  float targetSpeed() const { return targetSpeed_; }
  float stuckSeconds() const { return stuck_; }
  bool waiting() const { return waiting_; }
  WheeledVehicle* controller() const { return controller_.get(); }

  // Puts the vehicle on a lane at a distance along it, at rest.
  void PlaceOnLane(int lane, float distance);

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;

 private:
  void Drive(WheeledVehicle& car, const TrafficManager& manager, float step);
  void FollowLane(const LaneGraph& graph);
  void ChooseNextLane(const LaneGraph& graph);
  // The point `ahead` metres further along the path (current lane, then the next one).
  Vec3 PathPoint(const LaneGraph& graph, float ahead) const;
  // The free distance in the path ahead and who fills it.
  float GapAhead(const TrafficManager& manager, const LaneGraph& graph, float bend, const TrafficObstacle*& blocker);
  // The free distance the sensor ray finds straight ahead up to `reach`, filling `sensed_`.
  float SenseAhead(float reach);
  bool TryGoAround(const TrafficManager& manager, const LaneGraph& graph);
  // Whether someone drives a junction lane that crosses the next lane.
  bool JunctionBusy(const TrafficManager& manager, const LaneGraph& graph);
  void CountStuck(float speed, float step);

  Ref<WheeledVehicle> controller_;
  Ref<Rigidbody> rigidbody_;
  int lane_ = -1;
  int nextLane_ = -1;
  float distance_ = 0;
  float targetSpeed_ = 0;
  float blocked_ = 0;
  float stuck_ = 0;
  bool waiting_ = false;
  bool stoppedForSignal_ = false;
  std::vector<TrafficObstacle> nearby_;
  TrafficObstacle sensed_;
};

}  // namespace hc::vehicle
