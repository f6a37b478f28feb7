/*
 * Keeps the agents' objects and the Detour crowd in step. SetMesh makes a crowd for the mesh, and
 * Place gives an agent a slot in it, with slot_ at -1 while it has none. Each UpdateAgents then
 * pushes the fields into the crowd, steps it and pulls positions back, in that order. The distance
 * left that PullResults measures feeds the braking in the next PushParameters.
 */
#include "engine/nav/nav_world.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/platform/log.h"

namespace hc {

namespace {
// An agent this near the point where it should stop has arrived; the crowd's own slowing near a
// goal only approaches it.
constexpr float kArrivalTolerance = 0.05f;
// An object moved by more than this since the last agent pass was moved by hand.
constexpr float kMovedByHand = 1e-3f;
// Below this speed the heading is too unsteady to turn the object by.
constexpr float kMinTurnSpeed = 0.1f;

Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

// While a path is being requested or planned again, the corners need not lead to the new target,
// so no distance is taken from them.
bool Pending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH || ag.targetReplan;
}

// Along the corners the crowd steers by; past the last one it may not see, straight on.
float DistanceAlongCorners(const dtCrowdAgent& ag) {
  Vec3 at = ToVec(ag.npos);
  float sum = 0;
  for (int i = 0; i < ag.ncorners; ++i) {
    const Vec3 corner = ToVec(&ag.cornerVerts[i * 3]);
    sum += glm::distance(at, corner);
    at = corner;
  }
  // With the agent at (0,0,0) and corners (3,0,0) and (3,0,4), the sum is 7 if the last is flagged
  // as the end. If it is not and the target is (3,0,9), 5 more makes 12.
  if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
    sum += glm::distance(at, ToVec(ag.targetPos));
  return sum;
}
}  // namespace

// The crowd comes from dtAllocCrowd, so it must go back through Detour's own free function rather
// than delete.
void NavWorld::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

NavWorld& NavWorld::Current() { return CurrentService<NavWorld>(); }
NavWorld* NavWorld::Find() { return FindService<NavWorld>(); }

NavWorld::NavWorld() = default;

NavWorld::~NavWorld() {
  // Agents can outlive the world; -1 keeps them from using a slot of a crowd that is gone.
  for (NavMeshAgent* agent : agents_) agent->slot_ = -1;
}

void NavWorld::SetMesh(std::shared_ptr<NavMeshData> mesh) {
  for (NavMeshAgent* agent : agents_) Remove(*agent);
  // The crowd points into the old mesh, so it is freed before mesh_ lets go of it. The filter
  // masks describe that crowd's filters and go with it.
  crowd_.reset();
  filterMasks_.clear();
  mesh_ = std::move(mesh);
  if (mesh_) {
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, &mesh_->detour())) {
      log::EngineError("navigation: the crowd could not be set up; agents stay where they are");
      crowd_.reset();
    }
  }
  for (NavMeshAgent* agent : agents_) {
    // Agents that had arrived are sent off again too, as the new mesh may put them elsewhere.
    agent->arrived_ = false;
    if (Place(*agent, agent->transform()->position()) && agent->hasPath_)
      RequestTarget(*agent, agent->destination_);
  }
}

void NavWorld::Register(NavMeshAgent& agent) {
  // An agent is listed once however often it registers. One that finds no place stays listed, so a
  // later SetMesh tries it again.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  Place(agent, agent.transform()->position());
}

void NavWorld::Unregister(NavMeshAgent& agent) {
  Remove(agent);
  std::erase(agents_, &agent);
}

// Snaps the object to the nearest point of the mesh. With baseOffset 1 and the object at height 3
// the search starts at 2; if the mesh is found at 2.1, the object is put at 3.1. On failure the
// agent has no slot and its object is not moved.
bool NavWorld::Place(NavMeshAgent& agent, const Vec3& objectPosition) {
  Remove(agent);
  if (!crowd_) return false;
  const Vec3 feet = objectPosition - Vec3(0, agent.baseOffset, 0);
  const Vec3 extents = mesh_->searchExtents();
  dtPolyRef ref = 0;
  float nearest[3];
  crowd_->getNavMeshQuery()->findNearestPoly(&feet.x, &extents.x, crowd_->getFilter(0), &ref,
                                             nearest);
  // An agent whose offset was raised before it was lifted still stands on the mesh itself.
  if (!ref && agent.baseOffset != 0)
    crowd_->getNavMeshQuery()->findNearestPoly(&objectPosition.x, &extents.x, crowd_->getFilter(0),
                                               &ref, nearest);
  if (!ref) return false;
  dtCrowdAgentParams params{};
  params.radius = std::clamp(agent.radius, 0.01f, kMaxAgentRadius);
  params.height = agent.height;
  params.maxSpeed = agent.speed;
  params.maxAcceleration = agent.acceleration;
  agent.slot_ = crowd_->addAgent(nearest, &params);
  if (agent.slot_ < 0) return false;
  // Sets what the few parameters above left at zero, such as the area filter and the update flags.
  PushParameters(agent);
  const Vec3 placed = ToVec(nearest) + Vec3(0, agent.baseOffset, 0);
  agent.transform()->setPosition(placed);
  // Read back from the transform, not taken from `placed`, so that rounding inside the transform
  // does not look like a move by hand.
  agent.lastWritten_ = agent.transform()->position();
  return true;
}

void NavWorld::Remove(NavMeshAgent& agent) {
  if (agent.slot_ >= 0 && crowd_) crowd_->removeAgent(agent.slot_);
  agent.slot_ = -1;
}

bool NavWorld::RequestTarget(NavMeshAgent& agent, const Vec3& target) {
  if (!crowd_ || agent.slot_ < 0) return false;
  const Vec3 extents = mesh_->searchExtents();
  dtPolyRef ref = 0;
  float nearest[3];
  crowd_->getNavMeshQuery()->findNearestPoly(&target.x, &extents.x,
                                             crowd_->getFilter(FilterFor(agent.areaMask)), &ref,
                                             nearest);
  // On failure the earlier destination and path state are kept.
  if (!ref || !crowd_->requestMoveTarget(agent.slot_, ref, nearest)) return false;
  agent.destination_ = ToVec(nearest);
  agent.hasPath_ = true;
  agent.arrived_ = false;
  // Unknown until the path is measured; a stale distance could brake the agent.
  agent.remaining_ = INFINITY;
  return true;
}

// Gives each distinct mask one filter of the crowd and reuses it. If the first mask asked for is
// 5, filter 0 is set to every area and 5 gets index 1, which later calls with 5 return.
int NavWorld::FilterFor(int areaMask) {
  auto it = std::find(filterMasks_.begin(), filterMasks_.end(), areaMask);
  if (it != filterMasks_.end()) return static_cast<int>(it - filterMasks_.begin());
  if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
    log::EngineError("navigation: more than 16 different area masks; the agent uses every area");
    return 0;
  }
  if (filterMasks_.empty() && areaMask != nav_area::kAllAreas) {
    // Filter 0 places agents: it takes every area.
    filterMasks_.push_back(nav_area::kAllAreas);
    SetFilterMask(*crowd_->getEditableFilter(0), nav_area::kAllAreas);
  }
  filterMasks_.push_back(areaMask);
  const int index = static_cast<int>(filterMasks_.size() - 1);
  SetFilterMask(*crowd_->getEditableFilter(index), areaMask);
  return index;
}

void NavWorld::PushParameters(NavMeshAgent& agent) {
  dtCrowdAgentParams p = crowd_->getAgent(agent.slot_)->params;
  p.radius = std::clamp(agent.radius, 0.01f, kMaxAgentRadius);
  p.height = agent.height;
  p.maxAcceleration = std::max(agent.acceleration, 0.0f);
  float maxSpeed = agent.isStopped_ ? 0.0f : std::max(agent.speed, 0.0f);
  // Caps the speed at what the acceleration can stop in the distance left, v = sqrt(2ad). With
  // acceleration 4, 2.5 remaining and a stoppingDistance of 0.5, the cap is sqrt(2 * 4 * 2) = 4.
  // An infinite distance means no cap.
  if (agent.autoBraking && agent.hasPath_ && std::isfinite(agent.remaining_)) {
    const float left = std::max(agent.remaining_ - agent.stoppingDistance, 0.0f);
    maxSpeed = std::min(maxSpeed, std::sqrt(2 * p.maxAcceleration * left));
  }
  p.maxSpeed = maxSpeed;
  // Both ranges grow with the agent: a radius of 0.5 gives 6 and 15.
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.separationWeight = 2;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (agent.obstacleAvoidance) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.queryFilterType = static_cast<unsigned char>(FilterFor(agent.areaMask));
  crowd_->updateAgentParameters(agent.slot_, &p);
}

void NavWorld::PullResults(NavMeshAgent& agent, float deltaTime) {
  dtCrowdAgent* ag = crowd_->getEditableAgent(agent.slot_);
  Transform& t = *agent.transform();
  t.setPosition(ToVec(ag->npos) + Vec3(0, agent.baseOffset, 0));
  agent.lastWritten_ = t.position();

  const Vec3 flat(ag->vel[0], 0, ag->vel[2]);
  if (agent.updateRotation && glm::length(flat) > kMinTurnSpeed)
    t.setRotation(RotateTowards(t.rotation(), LookRotation(flat), agent.angularSpeed * deltaTime));

  if (!agent.hasPath_) {
    agent.remaining_ = INFINITY;
  } else if (agent.arrived_) {
    // The move target has been reset by now, so the straight distance is used, which still grows
    // if others push the agent away.
    agent.remaining_ = glm::distance(ToVec(ag->npos), agent.destination_);
  } else if (Pending(*ag) || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
    agent.remaining_ = INFINITY;
  } else {
    agent.remaining_ = DistanceAlongCorners(*ag);
    if (agent.remaining_ <= agent.stoppingDistance + kArrivalTolerance) {
      agent.arrived_ = true;
      crowd_->resetMoveTarget(agent.slot_);
      // Without this the agent would glide on while the crowd slowed it down.
      for (int i = 0; i < 3; ++i) ag->vel[i] = ag->dvel[i] = ag->nvel[i] = 0;
    }
  }
}

void NavWorld::UpdateAgents(float deltaTime) {
  if (!crowd_ || agents_.empty()) return;
  // Works on a copy, so a change to agents_ during the loop does not upset it.
  for (NavMeshAgent* agent : std::vector(agents_)) {
    if (agent->slot_ < 0) continue;
    const Vec3 at = agent->transform()->position();
    if (glm::distance(at, agent->lastWritten_) > kMovedByHand) {
      // An agent that had already arrived is not sent back to its old destination after being
      // moved.
      if (Place(*agent, at) && agent->hasPath_ && !agent->arrived_)
        RequestTarget(*agent, agent->destination_);
      if (agent->slot_ < 0) continue;
    }
    PushParameters(*agent);
  }
  // With no time passed the crowd is not stepped, but hand-made moves are still taken in and
  // positions written back.
  if (deltaTime > 0) crowd_->update(deltaTime, nullptr);
  for (NavMeshAgent* agent : agents_)
    if (agent->slot_ >= 0) PullResults(*agent, deltaTime);
}

}  // namespace hc
