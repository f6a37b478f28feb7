#pragma once

#include <cstdint>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/render/material.h"

namespace hc {

// Something drawn for its object. Its material is shared with every renderer that names the
// same one until material() is first called: from then on this renderer draws its own copy, so
// changes through it leave the others alone. sharedMaterial() reads and replaces what is drawn
// without copying.
class Renderer : public Component {
 public:
  bool castShadows = true;
  bool receiveShadows = true;

  // Visible to at least one enabled camera as the last frame's visibility pass took them: inside
  // its view and within the draw distance of the object's layer, where the renderer is when
  // asked (answered once per pass). False while disabled and before the first pass.
  bool isVisible() const;
  // Axis-aligned box around what is drawn, in world space.
  virtual Bounds bounds() const = 0;
  // Whether the bounds change only with the transform (the spatial index then re-reads them
  // only when the object moves).
  virtual bool staticBounds() const { return false; }

  // This renderer's own material, copied from the shared one (or the default) on first call.
  Material* material();
  // Draws `material` as this renderer's own: later material() calls return it uncopied.
  void setMaterial(MaterialPtr material);
  // What is drawn: the shared material, or this renderer's own once it has one.
  const MaterialPtr& sharedMaterial() const { return material_; }
  void setSharedMaterial(MaterialPtr material);

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Renderer() = default;

 private:
  friend class RenderGrid;
  friend void RegisterRenderTypes();
  MaterialPtr material_;
  bool ownsMaterial_ = false;
  bool listed_ = false;
  mutable bool visible_ = false;
  mutable std::uint64_t visiblePass_ = 0;
  // Where the spatial index holds it, and the bounds and transform version it was binned with.
  struct GridPlace {
    int cell = -1;
    int slot = -1;
    Bounds bounds;
    std::uint64_t version = 0;
  } grid_;
};

}  // namespace hc
