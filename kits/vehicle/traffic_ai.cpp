#include "kits/vehicle/traffic_ai.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "kits/vehicle/player_drive_input.h"
#include "kits/vehicle/traffic_spawner.h"

namespace hc::vehicle {

using namespace mathf;
namespace {

// How far from its lane a vehicle may be and still pick it up again.
constexpr float kLaneCatchDistance = 8;
// Below this a vehicle counts as standing.
constexpr float kStandingSpeed = 0.5f;
// Lookahead for steering: a fixed part plus a part that grows with speed.
constexpr float kSteerLookahead = 5;
constexpr float kSteerLookaheadPerSpeed = 0.45f;
// Corners: the speed falls to this share of the limit for a right-angle bend ahead.
constexpr float kCornerSpeedShare = 0.35f;
constexpr float kCornerLookahead = 18;
// Speed held to the target by a proportional throttle; brakes past this overshoot.
constexpr float kThrottleGain = 0.35f;
constexpr float kBrakeGain = 0.25f;
// Whatever has waited this long in front is gone around even if it is traffic.
constexpr float kBlockedByTrafficFactor = 3;
// Something ahead is in the path when its centre is within half a lane of the path's centre
// line, plus this share of its size (a long body sticks out further).
constexpr float kSideReachShare = 0.1f;
// Traffic heading against us by more than about 120° is oncoming.
constexpr float kOncomingCosine = -0.5f;
constexpr float kOncomingInLane = 1.2f;
// Within this of its lane's end a vehicle checks the junction ahead, and looks this far around
// the junction lane's start for the vehicles on crossing lanes.
constexpr float kJunctionLookout = 20;
constexpr float kJunctionReach = 30;
// The sensor ray runs at bumper height; surfaces facing up this much are road, not obstacles.
constexpr float kSensorHeight = 0.6f;
constexpr float kRoadNormalY = 0.7f;
// Straight ahead stops being the path where the lane bends or turns: the ray is cut short there.
constexpr float kSensorBend = 15;
constexpr float kSensorShort = 8;
constexpr float kGoAroundRoom = 2.5f;

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }

}  // namespace

void TrafficAI::Awake() {
  controller_ = GetComponent<WheeledVehicle>();
  rigidbody_ = GetComponent<Rigidbody>();
}

void TrafficAI::OnEnable() {
  stuck_ = 0;
  blocked_ = 0;
}

void TrafficAI::PlaceOnLane(int laneIndex, float distance) {
  const TrafficManager* manager = TrafficManager::ins.get();
  const LaneGraph* graph = manager ? manager->lanes() : nullptr;
  if (!graph || laneIndex < 0 || laneIndex >= graph->laneCount()) return;
  lane_ = laneIndex;
  distance_ = distance;
  nextLane_ = -1;
  ChooseNextLane(*graph);
  Vec3 p = graph->PointAt(laneIndex, distance);
  Vec3 dir = graph->DirectionAt(laneIndex, distance);
  transform()->SetPositionAndRotation(p + vec3::up * 0.6f, LookRotation(dir, vec3::up));
  if (Rigidbody* b = rigidbody_.get()) {
    b->setVelocity(vec3::zero);
    b->setAngularVelocity(vec3::zero);
  }
  stuck_ = 0;
  blocked_ = 0;
}

void TrafficAI::FixedUpdate() {
  WheeledVehicle* car = controller_.get();
  TrafficManager* manager = TrafficManager::ins.get();
  if (!car) return;
  const float step = Time::fixedDeltaTime();
  const Rigidbody* b = rigidbody_.get();
  if (manager) {
    manager->Report({transform()->position(), b ? b->velocity() : vec3::zero, transform()->forward(),
                     length * 0.5f, gameObject(), status == kTrafficDriven, waiting_, lane_});
  }
  waiting_ = false;
  switch (status) {
    case kEmptyEngineOff:
    case kEmptyEngineOn:
      car->engineOn = status == kEmptyEngineOn;
      car->input = DriveInput{0, 1, 0, true};
      stuck_ = 0;
      break;
    case kPlayerDriven:
      car->engineOn = true;
      car->input = ReadPlayerDriveInput();
      stuck_ = 0;
      break;
    default:
      car->engineOn = true;
      if (manager && manager->lanes()) Drive(*car, *manager, step);
      else car->input = DriveInput{0, 1, 0, true};
      break;
  }
}

void TrafficAI::ChooseNextLane(const LaneGraph& graph) {
  const auto& next = graph.lane(lane_).next;
  nextLane_ = next.empty() ? -1 : next[static_cast<std::size_t>(Random::Range(0, static_cast<int>(next.size())))];
}

void TrafficAI::FollowLane(const LaneGraph& graph) {
  const Vec3 position = transform()->position();
  if (lane_ < 0) {
    Vec3 heading = transform()->forward();
    LanePosition found = graph.Nearest(position, kLaneCatchDistance, &heading);
    if (found.lane < 0) return;
    lane_ = found.lane;
    ChooseNextLane(graph);
  }
  distance_ = graph.Project(lane_, position);
  if (distance_ >= graph.Length(lane_) - 0.5f && nextLane_ >= 0) {
    lane_ = nextLane_;
    distance_ = graph.Project(lane_, position);
    ChooseNextLane(graph);
  }
}

Vec3 TrafficAI::PathPoint(const LaneGraph& graph, float ahead) const {
  float along = distance_ + ahead;
  float length = graph.Length(lane_);
  if (along <= length || nextLane_ < 0) return graph.PointAt(lane_, along);
  return graph.PointAt(nextLane_, along - length);
}

float TrafficAI::SenseAhead(float reach) {
  Transform* t = transform();
  Vec3 forward = t->forward();
  Vec3 origin = t->position() + forward * (length * 0.5f) + t->up() * kSensorHeight;
  const Transform* root = t;
  while (root->parent()) root = root->parent();
  for (const RaycastHit& hit : Physics::RaycastAll(origin, forward, reach, sensorMask, QueryTriggerInteraction::Ignore)) {
    const Collider* c = hit.collider.get();
    if (!c || hit.normal.y > kRoadNormalY || c->transform()->IsChildOf(*root)) continue;
    // Traffic reports itself, with its speed; the ray only adds what does not.
    if (c->GetComponentInParent<TrafficAI>()) continue;
    sensed_ = {hit.point, vec3::zero, -hit.normal, 0, c->gameObject(), false, false, -1};
    return hit.distance;
  }
  return std::numeric_limits<float>::max();
}

float TrafficAI::GapAhead(const TrafficManager& manager, const LaneGraph& graph, float bend,
                          const TrafficObstacle*& blocker) {
  blocker = nullptr;
  const Vec3 position = transform()->position();
  const float laneLength = graph.Length(lane_);
  const Vec3 heading = transform()->forward();
  const float halfWidth = graph.lane(lane_).width * 0.5f;
  manager.Nearby(position, sensorRange + length, nearby_);
  float best = std::numeric_limits<float>::max();
  for (const TrafficObstacle& o : nearby_) {
    if (o.owner == gameObject()) continue;
    // Where the obstacle is along the path and how far from its centre line.
    float along = graph.Project(lane_, o.position) - distance_;
    Vec3 onPath = graph.PointAt(lane_, graph.Project(lane_, o.position));
    if (along >= laneLength - distance_ - 0.5f && nextLane_ >= 0) {
      float onNext = graph.Project(nextLane_, o.position);
      along = laneLength - distance_ + onNext;
      onPath = graph.PointAt(nextLane_, onNext);
    }
    float side = Distance(Flat(onPath), Flat(o.position));
    // Oncoming traffic keeps to its own lane unless it is right in this one.
    if (o.traffic && glm::dot(o.forward, heading) < kOncomingCosine && side > kOncomingInLane) continue;
    if (along <= 0 || along > sensorRange || side > halfWidth + o.radius * kSideReachShare) continue;
    float gap = along - length * 0.5f - o.radius;
    if (gap < best) {
      best = gap;
      blocker = &o;
    }
  }
  float reach = sensorRange;
  if (bend > kSensorBend || graph.isJunction(lane_)) reach = kSensorShort;
  // What the ray meets counts only inside this lane: a vehicle that has just changed lanes still
  // points at what it is going around.
  float sensed = SenseAhead(std::min(reach, best));
  if (sensed < best) {
    Vec3 onPath = graph.PointAt(lane_, graph.Project(lane_, sensed_.position));
    if (Distance(Flat(onPath), Flat(sensed_.position)) <= halfWidth) {
      best = sensed;
      blocker = &sensed_;
    }
  }
  return best;
}

bool TrafficAI::JunctionBusy(const TrafficManager& manager, const LaneGraph& graph) {
  if (nextLane_ < 0 || !graph.isJunction(nextLane_)) return false;
  const std::vector<int>& crossing = graph.conflicts(nextLane_);
  if (crossing.empty()) return false;
  manager.Nearby(graph.PointAt(nextLane_, 0), kJunctionReach, nearby_);
  return std::any_of(nearby_.begin(), nearby_.end(), [&](const TrafficObstacle& o) {
    return o.owner != gameObject() && std::find(crossing.begin(), crossing.end(), o.lane) != crossing.end();
  });
}

bool TrafficAI::TryGoAround(const TrafficManager& manager, const LaneGraph& graph) {
  const Lane& current = graph.lane(lane_);
  for (int neighbour : {current.left, current.right}) {
    if (neighbour < 0) continue;
    float there = graph.Project(neighbour, transform()->position());
    Vec3 point = graph.PointAt(neighbour, there);
    manager.Nearby(point, length * 1.5f, nearby_);
    bool free = std::none_of(nearby_.begin(), nearby_.end(),
                             [&](const TrafficObstacle& o) { return o.owner != gameObject(); });
    if (!free) continue;
    lane_ = neighbour;
    distance_ = there;
    ChooseNextLane(graph);
    return true;
  }
  return false;
}

void TrafficAI::Drive(WheeledVehicle& car, const TrafficManager& manager, float step) {
  const LaneGraph& graph = *manager.lanes();
  FollowLane(graph);
  const float speed = car.forwardSpeed();
  if (lane_ < 0) {
    car.input = DriveInput{0, 1, 0, true};
    CountStuck(std::fabs(speed), step);
    return;
  }
  const Lane& current = graph.lane(lane_);

  // Steering towards a point ahead on the path.
  Vec3 target = PathPoint(graph, kSteerLookahead + kSteerLookaheadPerSpeed * std::fabs(speed));
  Vec3 local = transform()->InverseTransformPoint(target);
  float angle = std::atan2(local.x, std::max(local.z, 0.1f)) * kRad2Deg;
  float steer = Clamp(angle / std::max(car.steerLimit(), 1.0f), -1.0f, 1.0f);

  // The lane's limit, lowered before bends.
  float limit = current.speed;
  Vec3 here = graph.DirectionAt(lane_, distance_);
  Vec3 later = Normalized(Flat(PathPoint(graph, kCornerLookahead) - PathPoint(graph, kCornerLookahead - 2)));
  float bend = Angle(here, later);
  limit *= Lerp(1.0f, kCornerSpeedShare, Clamp01(bend / 90.0f));

  // The stop line, or the lane's end where it leads nowhere.
  constexpr float kNoLimit = std::numeric_limits<float>::max();
  float signalLimit = kNoLimit;
  float toEnd = graph.Length(lane_) - distance_ - length * 0.5f;
  if (current.signal >= 0) {
    LightState light = manager.SignalState(current.signal, current.phase);
    float toLine = toEnd - stopLineOffset;
    float brakingDistance = speed * speed / (2 * comfortDeceleration);
    bool mustStop = light == LightState::Red || (light == LightState::Amber && toLine > brakingDistance * 0.5f);
    if (mustStop && toLine > -1) signalLimit = toLine < 1 ? 0 : std::sqrt(2 * comfortDeceleration * toLine);
  }
  if (nextLane_ < 0) limit = std::min(limit, std::sqrt(2 * comfortDeceleration * std::max(toEnd - 1, 0.0f)));
  // A junction lane is entered only while no one drives a lane that crosses it; until then the
  // vehicle waits at the end of its own lane as it would at a red light.
  if (signalLimit > 0 && toEnd < kJunctionLookout && JunctionBusy(manager, graph)) {
    float toWait = toEnd - 1;
    signalLimit = std::min(signalLimit, toWait < 1 ? 0 : std::sqrt(2 * comfortDeceleration * toWait));
  }

  // What is ahead.
  const TrafficObstacle* blocker = nullptr;
  float gap = GapAhead(manager, graph, bend, blocker);
  float obstacleLimit = kNoLimit;
  if (blocker) {
    // Behind something that is not traffic it keeps room to swing out and go around.
    float free = gap - (blocker->traffic ? minGap : minGap * kGoAroundRoom);
    float allowed = free <= 0 ? 0 : std::sqrt(2 * comfortDeceleration * free);
    obstacleLimit = std::max(0.0f, std::min(allowed, free / timeHeadway + Magnitude(blocker->velocity)));
  }
  // Why it slows down: the light, or what stands in front (and whether that waits itself).
  stoppedForSignal_ = signalLimit < limit && signalLimit <= obstacleLimit;
  bool behindWaiting = blocker && obstacleLimit < limit && obstacleLimit < signalLimit && blocker->waiting;
  bool behindObstacle = blocker && obstacleLimit < limit && obstacleLimit < signalLimit;
  limit = std::min({limit, signalLimit, obstacleLimit});
  targetSpeed_ = limit;

  DriveInput in;
  in.steer = steer;
  float error = limit - speed;
  if (error >= 0) {
    in.throttle = Clamp(error * kThrottleGain, 0.0f, 1.0f);
  } else {
    in.brake = Clamp(-error * kBrakeGain, 0.0f, 1.0f);
  }
  if (limit < 0.2f) {
    in.throttle = 0;
    in.brake = 1;
    in.handBrake = std::fabs(speed) < kStandingSpeed;
  }
  car.input = in;

  const bool standing = std::fabs(speed) < kStandingSpeed;
  waiting_ = standing && (stoppedForSignal_ || behindWaiting);
  if (standing && behindObstacle && !waiting_) {
    blocked_ += step;
    float patience = blocker->traffic ? blockedWait * kBlockedByTrafficFactor : blockedWait;
    if (blocked_ > patience && TryGoAround(manager, graph)) blocked_ = 0;
  } else if (!standing) {
    blocked_ = 0;
  }
  if (waiting_) stuck_ = 0;
  else CountStuck(std::fabs(speed), step);
}

void TrafficAI::CountStuck(float speed, float step) {
  if (speed >= kStandingSpeed) {
    stuck_ = 0;
    return;
  }
  stuck_ += step;
  if (stuck_ < respawnAfter) return;
  const Renderer* r = body.get();
  if (r && r->isVisible()) return;
  // Without a free place it stays and tries again on the next step.
  if (TrafficSpawner* spawner = TrafficSpawner::ins.get()) spawner->Respawn(*this);
}

}  // namespace hc::vehicle
