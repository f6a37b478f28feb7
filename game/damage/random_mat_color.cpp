/*
 * Both texture changes go through mat(), which looks the renderer up on each call, so an object
 * without one is left untouched.
 */
#include "game/damage/random_mat_color.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

hc::Material* RandomMatColor::mat() const {
  hc::Renderer* renderer = GetComponent<hc::Renderer>();
  return renderer ? renderer->material() : nullptr;
}

void RandomMatColor::Start() {
  hc::Material* own = mat();
  // An empty list keeps the texture the material came with.
  if (!own || bodyColors.empty()) return;
  own->mainTexture = bodyColors[static_cast<std::size_t>(
      hc::Random::Range(0, static_cast<int>(bodyColors.size())))];
}

void RandomMatColor::DestoryMatColor() {
  if (hc::Material* own = mat()) own->mainTexture = destroyedTex;
}
