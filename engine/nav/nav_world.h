#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/nav/nav_mesh_data.h"

class dtCrowd;

namespace hc {

class NavMeshAgent;

// The navigation of one engine: the current navigation mesh and the Detour crowd that moves
// every agent on it, once per frame after Update. One of the engine's services, made on first
// use; agents join it while enabled.
class NavWorld final : public EngineSystem {
 public:
  static constexpr int kMaxAgents = 1024;
  static constexpr float kMaxAgentRadius = 4.0f;

  static NavWorld& Current();
  // The current engine's world, or null when it has none yet.
  static NavWorld* Find();

  NavWorld();
  ~NavWorld() override;

  // Replaces the mesh (null removes it); every agent is placed again on the new one, keeping
  // its destination.
  void SetMesh(std::shared_ptr<NavMeshData> mesh);
  NavMeshData* mesh() const { return mesh_.get(); }
  const std::shared_ptr<NavMeshData>& sharedMesh() const { return mesh_; }
  dtCrowd* crowd() const { return crowd_.get(); }
  const std::vector<NavMeshAgent*>& agents() const { return agents_; }

  // Steps every agent by `deltaTime`: takes in hand-made moves and changed fields, runs the
  // crowd, writes positions back and stops agents that arrived.
  void UpdateAgents(float deltaTime);
  void AfterUpdate(float deltaTime) override { UpdateAgents(deltaTime); }

 private:
  friend class NavMeshAgent;
  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };

  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  // Adds the agent to the crowd where its object stands; false when that is off the mesh.
  bool Place(NavMeshAgent& agent, const Vec3& objectPosition);
  void Remove(NavMeshAgent& agent);
  bool RequestTarget(NavMeshAgent& agent, const Vec3& target);
  // The crowd's filter index for an area mask (the crowd has 16).
  int FilterFor(int areaMask);
  void PushParameters(NavMeshAgent& agent);
  void PullResults(NavMeshAgent& agent, float deltaTime);

  std::shared_ptr<NavMeshData> mesh_;
  std::unique_ptr<dtCrowd, CrowdDeleter> crowd_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<int> filterMasks_;
};

}  // namespace hc
