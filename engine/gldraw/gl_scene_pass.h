#pragma once

#include <memory>

#include "engine/gldraw/billboard_geometry.h"
#include "engine/gldraw/gl_frame_target.h"
#include "engine/gldraw/gl_mesh_cache.h"
#include "engine/gldraw/gl_program.h"
#include "engine/gldraw/gl_shadow_map.h"
#include "engine/gldraw/gl_texture_cache.h"
#include "engine/gldraw/gl_vertex_stream.h"
#include "engine/platform/status.h"
#include "engine/render/camera.h"
#include "engine/render/view_volume.h"

namespace hc {

class LineRenderer;
class MeshRenderer;
class ParticleSystem;

// One camera's view of the RenderWorld: the sun's shadow map when it casts shadows, opaque
// meshes, blended meshes from far to near, lines, then particles.
class GlScenePass {
 public:
  static constexpr int kShadowResolution = 2048;

  static Result<std::unique_ptr<GlScenePass>> Create(GlTextureCache& textures);

  // Draws into the camera's part of the frame target, after clearing it as the camera asks.
  void DrawCamera(const Camera& camera, GlFrameTarget& target);
  // Frees what was uploaded for meshes that died this frame.
  void EndFrame() { meshes_.Sweep(); }

 private:
  GlScenePass(GlTextureCache& textures, GlProgram scene, GlProgram shadow);
  void DrawShadowCasters(const ViewVolume& lightVolume, const Mat4& lightClip);
  void SetFrameUniforms(const ViewVolume& view, const Mat4& shadowClip);
  void DrawMesh(const MeshRenderer& renderer, bool shadows);
  void DrawLine(const LineRenderer& line, const Vec3& eye);
  void DrawParticles(const ParticleSystem& system, const ViewVolume& view);

  GlTextureCache& textures_;
  GlProgram scene_;
  GlProgram shadow_;
  GlMeshCache meshes_;
  GlShadowMap shadowMap_;
  GlVertexStream stream_;
  BillboardMesh billboards_;
};

}  // namespace hc
