#pragma once

#include <epoxy/gl.h>

#include "engine/core/math.h"
#include "engine/render/view_volume.h"

namespace hc {

// The one place where the engine's axes meet OpenGL's. The engine's view space has x right, y
// up and z forward (left-handed); OpenGL's eye space looks down -z (right-handed). The result
// maps world points to OpenGL clip space: the view, the flip of z, then OpenGL's own
// perspective or orthographic projection. Everything else (lighting, fog, billboards) is done in
// world space in the engine's axes.
Mat4 ToGlClip(const ViewVolume& volume);

// The flip of one axis turns the engine's clockwise front faces into counter-clockwise ones in
// eye space, but the projected picture is not mirrored, so on screen they stay clockwise.
inline constexpr GLenum kGlFrontFace = GL_CW;

}  // namespace hc
