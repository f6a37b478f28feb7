#include "engine/render/renderer.h"

#include "engine/render/material_library.h"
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
  ownsMaterial_ = material_ != nullptr;
}

void Renderer::setSharedMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

void Renderer::OnEnable() { RenderWorld::Add(this); }

void Renderer::OnDisable() {
  RenderWorld::Remove(this);
  visible_ = false;
}

}  // namespace hc
