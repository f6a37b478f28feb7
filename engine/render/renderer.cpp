/*
 * Manages a renderer's shared or own material, its place in RenderWorld while enabled, and a
 * visibility answer cached per RenderSystem pass.
 */
#include "engine/render/renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/material_library.h"
#include "engine/render/render_system.h"
#include "engine/render/render_world.h"

namespace hc {

Material* Renderer::material() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(material_ ? *material_ : *MaterialLibrary::Default());
    ownsMaterial_ = true;
  }
  return material_.get();
}

void Renderer::setMaterial(MaterialPtr material) {
  material_ = std::move(material);
  // Null is not owned, so the next material() call makes a fresh copy of the default.
  ownsMaterial_ = material_ != nullptr;
}

void Renderer::setSharedMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

bool Renderer::isVisible() const {
  const RenderSystem* system = RenderSystem::Current();
  // Pass 0 must be ruled out here because visiblePass_ also starts at 0 and would otherwise look
  // like a cached answer.
  if (!listed_ || !system || system->pass() == 0) return false;
  // A move or layer change after the first question shows only in the next pass.
  if (visiblePass_ != system->pass()) {
    visible_ = system->Sees(bounds(), gameObject()->layer());
    visiblePass_ = system->pass();
  }
  return visible_;
}

void Renderer::OnEnable() {
  RenderWorld::Add(this);
  listed_ = true;
}

void Renderer::OnDisable() {
  RenderWorld::Remove(this);
  listed_ = false;
}

}  // namespace hc
