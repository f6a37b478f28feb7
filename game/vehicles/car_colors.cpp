/*
 * Copies the chosen palette entry onto the two plate materials every frame, so a change of index
 * shows on the next update without any call.
 */
#include "game/vehicles/car_colors.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/material_library.h"

void CarColors::Awake() {
  if (skinPlate) {
    const hc::MaterialPtr& shared = skinPlate->sharedMaterial();
    // A copy of the shared material, or of the library default when there is none, keeps the tint
    // off other renderers.
    skinMat = std::make_shared<hc::Material>(shared ? *shared : *hc::MaterialLibrary::Default());
    skinPlate->setMaterial(skinMat);
  }
  if (facePlate) faceMat = facePlate->sharedMaterial();
}

void CarColors::Update() {
  // Read again each frame, so a material swapped on the renderer is tinted too.
  if (skinPlate) skinMat = skinPlate->sharedMaterial();
  if (facePlate) faceMat = facePlate->sharedMaterial();
  // A palette index outside the list leaves the plates as they are.
  if (skinColorCurrentIndex < 0 || skinColorCurrentIndex >= static_cast<int>(skinColors.size())) return;
  const hc::MaterialPtr& colour = skinColors[static_cast<std::size_t>(skinColorCurrentIndex)];
  if (!colour) return;
  for (const hc::MaterialPtr& plate : {skinMat, faceMat}) {
    if (!plate) continue;
    plate->shader = colour->shader;
    plate->color = colour->color;
  }
}
