#include "engine/render/render_system.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/render/renderer.h"

namespace hc {

void RenderSystem::AfterLateUpdate(float) { UpdateVisibility(); }

void RenderSystem::UpdateVisibility() {
  const auto& cameras = RenderWorld::cameras();
  for (Renderer* r : RenderWorld::renderers()) {
    Bounds b = r->bounds();
    int layer = r->gameObject()->layer();
    bool seen = false;
    for (const Camera* c : cameras) {
      if (c->CanSee(b, layer)) {
        seen = true;
        break;
      }
    }
    r->visible_ = seen;
  }
}

}  // namespace hc
