/*
 * Sets limits for layers 22 to 26 and leaves the other entries at zero; without a camera it does
 * nothing.
 */
#include "game/util/cull_distance.h"

#include "engine/core/game_object.h"
#include "engine/render/camera.h"

void CullDistance::Start() {
  hc::Camera* camera = GetComponent<hc::Camera>();
  if (!camera) return;
  std::array<float, hc::Camera::kLayerCount> distances{};
  distances[22] = 200;
  distances[23] = 350;
  distances[24] = 350;
  distances[25] = 100;
  distances[26] = 150;
  camera->layerCullDistances = distances;
}
