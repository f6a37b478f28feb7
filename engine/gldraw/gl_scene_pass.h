#pragma once

#include <memory>

#include "engine/gldraw/billboard_geometry.h"
#include <cstdint>
#include <vector>

#include "engine/gldraw/gl_frame_target.h"
#include "engine/gldraw/gl_instance_buffer.h"
#include "engine/gldraw/gl_mesh_cache.h"
#include "engine/gldraw/gl_program.h"
#include "engine/gldraw/gl_shadow_map.h"
#include "engine/gldraw/gl_sky.h"
#include "engine/gldraw/gl_texture_cache.h"
#include "engine/gldraw/gl_vertex_stream.h"
#include "engine/platform/status.h"
#include "engine/render/camera.h"
#include "engine/render/camera_view.h"
#include "engine/render/view_volume.h"

namespace hc {

class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class Renderer;

// One camera's view of the RenderWorld: the sun's shadow map when it casts shadows, opaque
// meshes, blended meshes from far to near, lines, then particles. What is drawn is found through
// the RenderWorld's spatial index; opaque meshes that share a mesh, a material and their shadow
// and mirroring settings are drawn together as instances of one draw call.
class GlScenePass {
 public:
  static constexpr int kShadowResolution = 2048;

  // What the frames since the last ResetStats cost.
  struct Stats {
    int drawCalls = 0;        // scene draws, instanced batches counted once
    int shadowDrawCalls = 0;  // draws into the shadow map
    int instances = 0;        // meshes drawn (each copy of a batch)
    std::int64_t triangles = 0;
    double listSeconds = 0;   // CPU time finding, sorting and batching what to draw
  };

  static Result<std::unique_ptr<GlScenePass>> Create(GlTextureCache& textures);

  // Draws into the camera's part of the frame target, after clearing it as the camera asks.
  void DrawCamera(const Camera& camera, GlFrameTarget& target);
  // Frees what was uploaded for meshes that died this frame.
  void EndFrame() { meshes_.Sweep(); }
  const Stats& stats() const { return stats_; }
  void ResetStats() { stats_ = {}; }

 private:
  // Opaque meshes drawn with one call: the same uploaded mesh and material, shadows received or
  // not, mirrored or not.
  struct Batch {
    const GlMesh* mesh = nullptr;
    const Material* material = nullptr;
    bool receiveShadows = true;
    bool mirrored = false;
    std::size_t first = 0;  // in instances_
    std::size_t count = 0;
  };

  GlScenePass(GlTextureCache& textures, GlProgram scene, GlProgram shadow, GlSky sky);
  void DrawShadowCasters(const ViewVolume& lightVolume, const Mat4& lightClip);
  void SetFrameUniforms(const ViewVolume& view, const Mat4& shadowClip);
  // Sorts the meshes into batches and their instances into instances_ (uploaded after).
  void Gather(const CameraView& view);
  void AddBatch(const MeshRenderer& renderer, bool blended, float distance);
  void DrawBatch(const Batch& batch, bool shadows);
  void DrawLine(const LineRenderer& line, const Vec3& eye);
  void DrawParticles(const ParticleSystem& system, const ViewVolume& view);

  GlTextureCache& textures_;
  GlProgram scene_;
  GlProgram shadow_;
  GlSky sky_;
  GlMeshCache meshes_;
  GlInstanceBuffer instanceBuffer_;
  Stats stats_;
  // Reused from frame to frame.
  std::vector<Renderer*> found_;
  std::vector<Batch> opaque_;
  std::vector<std::pair<float, Batch>> blended_;
  std::vector<const LineRenderer*> lines_;
  std::vector<MeshInstance> instances_;
  GlShadowMap shadowMap_;
  GlVertexStream stream_;
  BillboardMesh billboards_;
};

}  // namespace hc
