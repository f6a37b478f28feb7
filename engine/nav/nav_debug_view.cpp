/*
 * Draws the navigation mesh and the agents' paths with ordinary scene objects under one root.
 * BeginFrame() handles the toggle key, and AfterLateUpdate() refreshes the picture while it is
 * visible. The surface is converted again only when the world's mesh pointer changes, whereas the
 * path lines are refilled on every update. Root() creates the root object on first use and again
 * if it has gone, resetting the state that depended on it.
 */
#include "engine/nav/nav_debug_view.h"

#include <DetourNavMesh.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace hc {

namespace {
constexpr Vec4 kSurfaceColor{0.15f, 0.55f, 1.0f, 0.35f};
constexpr Vec4 kPathColor{1.0f, 0.85f, 0.1f, 1.0f};
constexpr float kPathWidth = 0.12f;

MaterialPtr UnlitMaterial(const char* name, const Vec4& color) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->shader = "Unlit/Transparent";
  m->color = color;
  return m;
}
}  // namespace

// Walks the detail triangles of every loaded tile, which follow the ground's height more closely
// than the flat polygons do. Each triangle gets three vertices of its own, so the indices simply
// count up.
MeshPtr NavDebugView::SurfaceOf(const NavMeshData& data) {
  std::vector<Vec3> vertices;
  std::vector<std::uint32_t> triangles;
  const dtNavMesh& mesh = data.detour();
  for (int t = 0; t < mesh.getMaxTiles(); ++t) {
    const dtMeshTile* tile = mesh.getTile(t);
    // getMaxTiles() counts slots, not loaded tiles, and an empty slot has no header.
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // Off-mesh connections are links without a surface, and they have no entry in detailMeshes.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& detail = tile->detailMeshes[p];
      for (int j = 0; j < detail.triCount; ++j) {
        // Detail triangles take four bytes each: three vertex indices and a byte of edge flags,
        // which is not needed here.
        const unsigned char* tri = &tile->detailTris[(detail.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          // Indices below vertCount name the polygon's own corners, and the rest count on into the
          // tile's detail vertices. With 5 corners and vertBase 20, index 6 reads detail vertex 20
          // + 6 - 5 = 21.
          const float* v = tri[k] < poly.vertCount
                               ? &tile->verts[poly.verts[tri[k]] * 3]
                               : &tile->detailVerts[(detail.vertBase + tri[k] - poly.vertCount) * 3];
          triangles.push_back(static_cast<std::uint32_t>(vertices.size()));
          vertices.emplace_back(v[0], v[1] + kLift, v[2]);
        }
      }
    }
  }
  auto out = std::make_shared<Mesh>();
  out->name = "NavMeshSurface";
  out->SetVertices(std::move(vertices));
  out->SetTriangles(std::move(triangles));
  out->RecalculateNormals();
  return out;
}

GameObject& NavDebugView::Root() {
  if (!root_) {
    GameObject* go = GameObject::Create("NavDebugView");
    DontDestroyOnLoad(go);
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>()->setMaterial(UnlitMaterial("NavMeshSurface", kSurfaceColor));
    root_ = go;
    // The new MeshFilter is empty and the old lines hung under the lost root, so both records are
    // cleared to have them built again.
    shownMesh_ = nullptr;
    paths_.clear();
  }
  return *root_;
}

void NavDebugView::SetVisible(bool visible) {
  visible_ = visible;
  if (visible_) {
    Root().SetActive(true);
    // Refreshes at once so that the view does not show the surface and paths from before it was
    // hidden. `visible_` must already be set, or this call would return early.
    AfterLateUpdate(0);
  } else if (root_) {
    root_->SetActive(false);
  }
}

void NavDebugView::BeginFrame(float) {
  if (Input::GetKeyDown(kToggleKey)) SetVisible(!visible_);
}

void NavDebugView::AfterLateUpdate(float) {
  if (!visible_) return;
  // Root() comes before the comparison below because creating a new root resets `shownMesh_`.
  GameObject& root = Root();
  const NavWorld* world = NavWorld::Find();
  const NavMeshData* mesh = world ? world->mesh() : nullptr;
  if (mesh != shownMesh_) {
    root.GetComponent<MeshFilter>()->mesh = mesh ? SurfaceOf(*mesh) : nullptr;
    shownMesh_ = mesh;
  }
  UpdatePaths();
}

// Collects one line per agent with a path, then fits the pool of line objects to them. The pool
// grows but does not shrink: going from 5 paths to 3 leaves two objects inactive for later use.
void NavDebugView::UpdatePaths() {
  const NavWorld* world = NavWorld::Find();
  std::vector<std::vector<Vec3>> lines;
  if (world) {
    for (const NavMeshAgent* agent : world->agents()) {
      if (!agent->isOnNavMesh() || !agent->hasPath()) continue;
      std::vector<Vec3> line = agent->SteeringCorners();
      for (Vec3& point : line) point.y += kLift;
      const Vec3 end = agent->destination() + Vec3(0, kLift, 0);
      // The corners cover only the next stretch of the path, so a straight segment to the
      // destination closes the gap. Both points carry the same lift, and the 1 cm threshold avoids
      // a near-zero last segment.
      if (glm::distance(line.back(), end) > 0.01f) line.push_back(end);
      lines.push_back(std::move(line));
    }
  }
  // Destroyed line objects are dropped first, since the size comparison and the loop below count
  // on every entry being alive.
  std::erase_if(paths_, [](const Ref<GameObject>& p) { return !p; });
  while (paths_.size() < lines.size()) {
    GameObject* go = GameObject::Create("AgentPath");
    go->transform()->SetParent(Root().transform(), false);
    auto* line = go->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = kPathWidth;
    line->startColor = line->endColor = kPathColor;
    line->setMaterial(UnlitMaterial("AgentPath", kPathColor));
    paths_.emplace_back(go);
  }
  for (std::size_t i = 0; i < paths_.size(); ++i) {
    const bool used = i < lines.size();
    paths_[i]->SetActive(used);
    if (used) paths_[i]->GetComponent<LineRenderer>()->SetPositions(std::move(lines[i]));
  }
}

}  // namespace hc
