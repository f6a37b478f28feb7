#pragma once

namespace hc::gl_shaders {

// Meshes, lines and particles: world-space lighting by the sun and the ambient light, a 3x3
// filtered shadow map, fog by distance from the eye.
extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
// Depth only, from the light.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// The sky behind everything: a full-screen triangle, colour by view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Flat drawing in screen pixels.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace hc::gl_shaders
