#pragma once

#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "engine/input/key_code.h"
#include "engine/render/mesh.h"

namespace hc {

class GameObject;
class NavMeshData;

// Shows the navigation mesh and where the agents are heading, switched on and off with F4:
// the mesh's polygons as a translucent blue skin just above the ground, and each agent's path
// ahead as a yellow line from its feet through the corners it steers by to its destination.
// Drawn by the ordinary renderers of one object that survives scene loads.
class NavDebugView final : public EngineSystem {
 public:
  static constexpr KeyCode kToggleKey = KeyCode::F4;
  static constexpr float kLift = 0.05f;  // above the mesh, so the skin does not fight the ground

  bool visible() const { return visible_; }
  void SetVisible(bool visible);

  void BeginFrame(float unscaledDeltaTime) override;
  void AfterLateUpdate(float deltaTime) override;

  // The mesh's surface as triangles facing up, lifted by kLift.
  static MeshPtr SurfaceOf(const NavMeshData& mesh);

 private:
  GameObject& Root();
  void UpdatePaths();

  bool visible_ = false;
  Ref<GameObject> root_;
  const NavMeshData* shownMesh_ = nullptr;
  std::vector<Ref<GameObject>> paths_;
};

}  // namespace hc
