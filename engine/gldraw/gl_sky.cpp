/*
 * Paints the sky with one triangle, computing colour per pixel from the inverse of the camera's
 * clip matrix. Draw changes the program and several GL states, so callers set theirs again
 * afterwards.
 */
#include "engine/gldraw/gl_sky.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <utility>

#include "engine/gldraw/gl_conventions.h"
#include "engine/gldraw/gl_shaders.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"

namespace hc {

Result<GlSky> GlSky::Create() {
  auto program = GlProgram::Build("sky", gl_shaders::kSkyVertex, gl_shaders::kSkyFragment);
  if (!program) return Result<GlSky>::Failure(program.Error());
  GLuint vertexArray = 0;
  // A core profile context refuses to draw without a vertex array bound, even when no attributes
  // are read.
  glGenVertexArrays(1, &vertexArray);
  return GlSky(std::move(program.Value()), vertexArray);
}

GlSky::GlSky(GlProgram program, GLuint emptyVertexArray)
    : program_(std::move(program)), emptyVertexArray_(emptyVertexArray) {}

// Zeroing the source's handle keeps its destructor from deleting the array that has moved here.
GlSky::GlSky(GlSky&& other) noexcept
    : program_(std::move(other.program_)), emptyVertexArray_(std::exchange(other.emptyVertexArray_, 0)) {}

GlSky::~GlSky() {
  if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

void GlSky::Draw(const ViewVolume& view, const SceneLook& look, const Light* sun) {
  program_.Use();
  program_.Set("uInverseClip", glm::inverse(ToGlClip(view)));
  program_.Set("uZenith", Vec3(look.skyZenithColor));
  program_.Set("uHorizon", Vec3(look.skyHorizonColor));
  program_.Set("uGround", Vec3(look.skyGroundColor));
  program_.Set("uCloudCover", look.skyCloudCover);
  bool sunUp = sun && sun->intensity > 0;
  // The light's direction is the way its rays travel, so it is negated to point at the sun.
  program_.Set("uSunDirection", sunUp ? -Normalized(sun->direction()) : vec3::down);
  program_.Set("uSunColor", sunUp ? Vec3(sun->color) : Vec3(0));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(emptyVertexArray_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  // Depth writes come back on, but depth test, blending and culling stay off.
  glDepthMask(GL_TRUE);
}

}  // namespace hc
