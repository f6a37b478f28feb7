/*
 * Picks a random body texture at the start and swaps in the wreck's texture on request.
 */
#include "game/enemies/random_mat_color.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

void RandomMatColor::Start() {
  auto* renderer = GetComponent<hc::Renderer>();
  if (!renderer) return;
  // Must come before sharedMaterial(), or the texture changes would show on other objects sharing
  // that material.
  renderer->material();  // its own copy from now on
  mat = renderer->sharedMaterial();
  if (bodyColors.empty()) return;
  mat->mainTexture = bodyColors[static_cast<std::size_t>(hc::Random::Range(0, static_cast<int>(bodyColors.size())))];
}

void RandomMatColor::DestoryMatColor() {
  if (mat) mat->mainTexture = destroyedTex;
}
