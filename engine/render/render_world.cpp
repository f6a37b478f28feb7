/*
 * Holds the current engine's lists of enabled cameras, renderers, lights and particle systems,
 * together with the grid that indexes the renderers. Components add and remove themselves, and a
 * renderer must enter and leave both its list and the grid. The grid is brought up to date only
 * when a Query asks for it.
 */
#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/render_grid.h"

namespace hc {

namespace {

// The pointers are borrowed, not owned: a component has to be removed before it is destroyed.
struct Lists {
  std::vector<Camera*> cameras;
  std::vector<Renderer*> renderers;
  RenderGrid grid;
  std::vector<Light*> lights;
  std::vector<ParticleSystem*> particleSystems;
};

Lists& Get() { return CurrentService<Lists>(); }

template <class T>
void Enlist(std::vector<T*>& list, T* item) {
  // Adding an item twice keeps its first place in the list, so enabling order holds.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

const std::vector<Camera*>& RenderWorld::cameras() { return Get().cameras; }
const std::vector<Renderer*>& RenderWorld::renderers() { return Get().renderers; }
const std::vector<Light*>& RenderWorld::lights() { return Get().lights; }
const std::vector<ParticleSystem*>& RenderWorld::particleSystems() { return Get().particleSystems; }

std::vector<Camera*> RenderWorld::CamerasByDepth() {
  // Sorts a copy, leaving the shared list in enabling order. The stable sort keeps ties in that
  // order: depths 1, 0, 1 come out as the second, first and third camera.
  std::vector<Camera*> sorted = Get().cameras;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return sorted;
}

void RenderWorld::Add(Camera* camera) { Enlist(Get().cameras, camera); }
void RenderWorld::Remove(Camera* camera) { std::erase(Get().cameras, camera); }
void RenderWorld::Query(const ViewFrustum& frustum, std::vector<Renderer*>& out) {
  Lists& lists = Get();
  // Refreshing first bins renderers enabled since the last query and catches those that moved;
  // otherwise the grid would answer with old bounds.
  lists.grid.Refresh(lists.renderers);
  lists.grid.Query(frustum, out);
}

void RenderWorld::Query(const CameraView& view, std::vector<Renderer*>& out) {
  Lists& lists = Get();
  lists.grid.Refresh(lists.renderers);
  lists.grid.Query(view, out);
}

void RenderWorld::Add(Renderer* renderer) {
  Enlist(Get().renderers, renderer);
  // The grid only queues the renderer here, so bounds() is not called while the object may still
  // be half built.
  Get().grid.Add(*renderer);
}
void RenderWorld::Remove(Renderer* renderer) {
  std::erase(Get().renderers, renderer);
  // Also clears a renderer that is still queued, so disabling one before any query leaves no stale
  // pointer for Refresh to follow.
  Get().grid.Remove(*renderer);
}
void RenderWorld::Add(Light* light) { Enlist(Get().lights, light); }
void RenderWorld::Remove(Light* light) { std::erase(Get().lights, light); }
void RenderWorld::Add(ParticleSystem* system) { Enlist(Get().particleSystems, system); }
void RenderWorld::Remove(ParticleSystem* system) { std::erase(Get().particleSystems, system); }

}  // namespace hc
