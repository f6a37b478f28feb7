/*
 * Connects a component to its agent in the NavWorld's Detour crowd. Enabling registers it and
 * disabling unregisters it; in between, `slot_` is its index in the crowd, negative while it has
 * none. Movement requests go through the world, while most of the getters read the crowd agent
 * directly. Each getter that does so first checks for a world and a slot, and falls back to an
 * empty, zero or invalid result.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <DetourCrowd.h>

#include "engine/core/transform.h"
#include "engine/nav/nav_world.h"

namespace hc {

// The world holds plain pointers to its agents, so none may outlive its component. After
// OnDisable() this is a second Unregister() for the same agent.
NavMeshAgent::~NavMeshAgent() {
  if (NavWorld* world = NavWorld::Find()) world->Unregister(*this);
}

void NavMeshAgent::OnEnable() { NavWorld::Current().Register(*this); }

void NavMeshAgent::OnDisable() {
  if (NavWorld* world = NavWorld::Find()) world->Unregister(*this);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  NavWorld* world = NavWorld::Find();
  return world && world->RequestTarget(*this, target);
}

// The local state is cleared even without a world or slot. The infinite distance keeps an agent
// without a path from looking as if it had arrived.
void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  arrived_ = false;
  remaining_ = INFINITY;
  NavWorld* world = NavWorld::Find();
  if (world && world->crowd() && slot_ >= 0) world->crowd()->resetMoveTarget(slot_);
}

// Starts from the crowd's position for the agent, not from the transform. Only `path` is written,
// so the route being walked is unaffected.
bool NavMeshAgent::CalculatePath(const Vec3& target, NavMeshPath& path) const {
  path.Clear();
  NavWorld* world = NavWorld::Find();
  if (!world || !world->mesh() || slot_ < 0) return false;
  const float* feet = world->crowd()->getAgent(slot_)->npos;
  world->mesh()->CalculatePath({feet[0], feet[1], feet[2]}, target, areaMask, path);
  return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMeshAgent::Warp(const Vec3& position) {
  NavWorld* world = NavWorld::Find();
  if (!world || !world->Place(*this, position)) return false;
  // The old route began at the old position, so an unfinished trip is requested again from the new
  // one. An agent that has arrived stays where it was put.
  if (hasPath_ && !arrived_) world->RequestTarget(*this, destination_);
  return true;
}

// The three states cover a request from its submission until the path search answers. `hasPath_`
// must already be true by then, so it does not by itself mean that a route was found.
bool NavMeshAgent::pathPending() const {
  NavWorld* world = NavWorld::Find();
  if (!world || !world->crowd() || slot_ < 0 || !hasPath_) return false;
  const dtCrowdAgent* ag = world->crowd()->getAgent(slot_);
  return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// A request still being searched also gets its answer from `partial`, so the result is settled
// only once pathPending() is false.
NavMeshPathStatus NavMeshAgent::pathStatus() const {
  NavWorld* world = NavWorld::Find();
  if (!world || !world->crowd() || slot_ < 0 || !hasPath_) return NavMeshPathStatus::PathInvalid;
  const dtCrowdAgent* ag = world->crowd()->getAgent(slot_);
  if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED) return NavMeshPathStatus::PathInvalid;
  return ag->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

float NavMeshAgent::remainingDistance() const { return remaining_; }

Vec3 NavMeshAgent::velocity() const {
  NavWorld* world = NavWorld::Find();
  if (!world || !world->crowd() || slot_ < 0) return vec3::zero;
  const float* v = world->crowd()->getAgent(slot_)->vel;
  return {v[0], v[1], v[2]};
}

// Starts with the agent's own position, followed by the corners the crowd is steering by, stored
// as flat x, y, z triples. These are only the next few corners, so the list may end before the
// destination.
std::vector<Vec3> NavMeshAgent::SteeringCorners() const {
  NavWorld* world = NavWorld::Find();
  if (!world || !world->crowd() || slot_ < 0) return {};
  const dtCrowdAgent* ag = world->crowd()->getAgent(slot_);
  std::vector<Vec3> out{{ag->npos[0], ag->npos[1], ag->npos[2]}};
  for (int i = 0; i < ag->ncorners; ++i)
    out.emplace_back(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1], ag->cornerVerts[i * 3 + 2]);
  return out;
}

}  // namespace hc
