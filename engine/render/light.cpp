/*
 * Enabled lights register with RenderWorld and leave it when disabled; the first in its list
 * serves as the sun.
 */
#include "engine/render/light.h"

#include "engine/core/transform.h"
#include "engine/render/render_world.h"

namespace hc {

Light* Light::sun() {
  const auto& lights = RenderWorld::lights();
  return lights.empty() ? nullptr : lights.front();
}

Vec3 Light::direction() const { return transform()->forward(); }

void Light::OnEnable() { RenderWorld::Add(this); }
void Light::OnDisable() { RenderWorld::Remove(this); }

}  // namespace hc
