#pragma once

namespace hc {

// Registers the drawing component types (Camera, MeshFilter, MeshRenderer, LineRenderer,
// ParticleSystem, Light, RenderSettings) with their fields for scene data.
void RegisterRenderTypes();

}  // namespace hc
