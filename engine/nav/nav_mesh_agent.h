#pragma once

#include <limits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_areas.h"
#include "engine/nav/nav_mesh_path.h"

namespace hc {

class NavWorld;

// An agent on the navigation mesh, moved by the navigation world's crowd after every Update:
// it steers along its path to the destination at up to `speed`, speeding up and braking at
// `acceleration`, keeps clear of other agents, and stops `stoppingDistance` short of the
// destination. Its object stands `baseOffset` above the mesh (a hovering agent) and follows the
// mesh's height. Moving the object by hand puts the agent where it was moved.
class NavMeshAgent final : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second the object turns towards its motion
  float stoppingDistance = 0;
  float baseOffset = 0;
  float radius = 0.5f;
  float height = 2.0f;
  int areaMask = nav_area::kAllAreas;
  bool autoBraking = true;
  bool obstacleAvoidance = true;
  bool updateRotation = true;

  ~NavMeshAgent() override;

  // Plans a path to the mesh point nearest `target`; false when the agent or the target is not
  // on the mesh. The agent starts moving on the next agent pass unless stopped.
  bool SetDestination(const Vec3& target);
  Vec3 destination() const { return destination_; }
  void ResetPath();
  // The path from where the agent stands to `target`, without following it.
  bool CalculatePath(const Vec3& target, NavMeshPath& path) const;
  // Puts the agent on the mesh point nearest `position` at once; false when there is none.
  bool Warp(const Vec3& position);

  bool isStopped() const { return isStopped_; }
  void setStopped(bool stopped) { isStopped_ = stopped; }
  bool hasPath() const { return hasPath_; }
  // Whether the crowd is still searching the path to the destination.
  bool pathPending() const;
  NavMeshPathStatus pathStatus() const;
  // Along the path to the destination; infinite while the path is pending or without one.
  float remainingDistance() const;
  Vec3 velocity() const;
  // Where the agent steers next: its feet, then the few path corners the crowd looks ahead to.
  std::vector<Vec3> SteeringCorners() const;
  bool isOnNavMesh() const { return slot_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavWorld;

  int slot_ = -1;  // index in the crowd, -1 while off the mesh
  Vec3 destination_{0, 0, 0};
  Vec3 lastWritten_{0, 0, 0};  // where the last agent pass put the object
  bool hasPath_ = false;
  bool arrived_ = false;
  bool isStopped_ = false;
  float remaining_ = std::numeric_limits<float>::infinity();
};

}  // namespace hc
