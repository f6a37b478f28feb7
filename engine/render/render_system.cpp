#include "engine/render/render_system.h"

#include "engine/render/camera.h"
#include "engine/render/render_world.h"

namespace hc {

namespace {
RenderSystem* current = nullptr;
// Pass numbers run on across systems, so an answer cached under one never passes for another's.
std::uint64_t passes = 0;
}  // namespace

RenderSystem::RenderSystem() { current = this; }

RenderSystem::~RenderSystem() {
  if (current == this) current = nullptr;
}

RenderSystem* RenderSystem::Current() { return current; }

void RenderSystem::AfterLateUpdate(float) { TakeViews(); }

void RenderSystem::UpdateVisibility() {
  if (current) current->TakeViews();
}

void RenderSystem::TakeViews() {
  views_.clear();
  for (const Camera* camera : RenderWorld::cameras()) views_.emplace_back(*camera);
  pass_ = ++passes;
}

bool RenderSystem::Sees(const Bounds& bounds, int layer) const {
  for (const CameraView& view : views_)
    if (view.Sees(bounds, layer)) return true;
  return false;
}

}  // namespace hc
