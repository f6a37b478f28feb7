/*
 * Draws one camera's view into its rectangle of a frame target. DrawCamera fixes the order: the
 * sun's depth map, then the clear or sky, then Gather, which turns the renderers found into
 * batches over one instance list, and finally the batches, lines and particles. The shadow pass
 * and Gather refill the same found_, instances_ and instanceBuffer_, so the shadow draws must be
 * issued before Gather runs. Much of the rest is GL state that one step leaves for the next: the
 * program in use, depth mask, blend function and active texture unit.
 */
#include "engine/gldraw/gl_scene_pass.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <tuple>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/gldraw/gl_conventions.h"
#include "engine/gldraw/gl_shaders.h"
#include "engine/gldraw/shadow_volume.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_world.h"
#include "engine/render/view_frustum.h"

namespace hc {

namespace {

struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The camera's viewport rectangle in whole pixels of the frame.
PixelRect PixelsOf(const Camera& camera, glm::ivec2 frame) {
  // Both edges are rounded and the size is their difference, so neighbouring cameras share an edge
  // without gap or overlap. In a frame 101 wide, halves at 0 and 0.5 both round the middle to 51
  // and get widths 51 and 50.
  auto edge = [](float fraction, int size) {
    return std::clamp(static_cast<int>(std::lround(fraction * static_cast<float>(size))), 0, size);
  };
  const Vec4& r = camera.rect;
  int x0 = edge(r.x, frame.x), x1 = edge(r.x + r.z, frame.x);
  int y0 = edge(r.y, frame.y), y1 = edge(r.y + r.w, frame.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Gather stores the address of the result in a Batch, so the material has to stay alive until that
// camera's batches are drawn.
const Material& MaterialOf(const MaterialPtr& m) { return m ? *m : *MaterialLibrary::Default(); }

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

// Stops at the first program that does not build and passes its error on. Building programs and
// the shadow map makes GL calls, so a context must be current.
Result<std::unique_ptr<GlScenePass>> GlScenePass::Create(GlTextureCache& textures) {
  auto scene = GlProgram::Build("scene", gl_shaders::kSceneVertex, gl_shaders::kSceneFragment);
  if (!scene) return Result<std::unique_ptr<GlScenePass>>::Failure(scene.Error());
  auto shadow = GlProgram::Build("shadow", gl_shaders::kShadowVertex, gl_shaders::kShadowFragment);
  if (!shadow) return Result<std::unique_ptr<GlScenePass>>::Failure(shadow.Error());
  auto sky = GlSky::Create();
  if (!sky) return Result<std::unique_ptr<GlScenePass>>::Failure(sky.Error());
  return std::unique_ptr<GlScenePass>(new GlScenePass(textures, std::move(scene.Value()),
                                                      std::move(shadow.Value()), std::move(sky.Value())));
}

// The texture cache is held by reference and must outlive the pass.
GlScenePass::GlScenePass(GlTextureCache& textures, GlProgram scene, GlProgram shadow, GlSky sky)
    : textures_(textures),
      scene_(std::move(scene)),
      shadow_(std::move(shadow)),
      sky_(std::move(sky)),
      shadowMap_(kShadowResolution) {}

void GlScenePass::DrawCamera(const Camera& camera, GlFrameTarget& target) {
  PixelRect px = PixelsOf(camera, target.size());
  // A rectangle that rounds to nothing draws nothing, which also keeps the aspect division below
  // from dividing by zero.
  if (px.width <= 0 || px.height <= 0) return;
  ViewVolume view = camera.Volume();
  view.aspect = static_cast<float>(px.width) / static_cast<float>(px.height);

  const Light* sun = Light::sun();
  bool shadows = sun && sun->shadows && sun->intensity > 0 && sun->shadowDistance > 0;
  // Stays the identity without shadows; uShadows is then 0 for each batch, so the shader ignores
  // the result.
  Mat4 shadowClip(1);
  if (shadows) {
    ViewVolume lightVolume = FitShadowVolume(view, sun->direction(), sun->shadowDistance);
    shadowClip = ToGlClip(lightVolume);
    DrawShadowCasters(lightVolume, shadowClip);
  }

  // The shadow pass leaves its own framebuffer and viewport set, so the target is bound after it.
  target.Bind();
  glViewport(px.x, px.y, px.width, px.height);
  glScissor(px.x, px.y, px.width, px.height);
  // glClear ignores the viewport but obeys the scissor box; without it one camera's clear would
  // wipe the others' parts of the frame.
  glEnable(GL_SCISSOR_TEST);
  // A depth clear has no effect while depth writes are masked off.
  glDepthMask(GL_TRUE);
  switch (camera.clearFlags) {
    case CameraClearFlags::SolidColor: {
      const Vec4& c = camera.backgroundColor;
      glClearColor(c.x, c.y, c.z, c.w);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    }
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
    case CameraClearFlags::Sky:
      glClear(GL_DEPTH_BUFFER_BIT);
      sky_.Draw(view, RenderSettings::Look(), sun);
      break;
  }
  // The sky turns depth testing off and leaves its own program in use, so depth state and the
  // scene program are set again from here on.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glCullFace(GL_BACK);
  SetFrameUniforms(view, shadowClip);

  auto listStart = std::chrono::steady_clock::now();
  Gather(CameraView(camera, view.aspect));
  instanceBuffer_.Upload(instances_);
  stats_.listSeconds += Seconds(std::chrono::steady_clock::now() - listStart);

  // Makes the vertex shader take its matrices from the instance attributes instead of the
  // uniforms.
  scene_.Set("uInstanced", 1);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  for (const Batch& batch : opaque_) DrawBatch(batch, shadows);

  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended surfaces are still tested against opaque depth but do not write their own, so they
  // cannot hide what is drawn after them.
  glDepthMask(GL_FALSE);
  for (const auto& [distance, batch] : blended_) DrawBatch(batch, shadows);

  // Lines and particles arrive in world space and unlit, hence the identity matrices; with culling
  // off they show whichever way their triangles wind.
  glDisable(GL_CULL_FACE);
  scene_.Set("uInstanced", 0);
  scene_.Set("uLit", 0);
  scene_.Set("uShadows", 0);
  scene_.Set("uModel", Mat4(1));
  scene_.Set("uNormalMatrix", glm::mat3(1));
  for (const LineRenderer* line : lines_) DrawLine(*line, view.eye);
  for (const ParticleSystem* system : RenderWorld::particleSystems()) {
    int layer = system->gameObject()->layer();
    // Particle systems do not come through Gather's query, so the layer mask is tested here: layer
    // 3 is bit 8, which a mask of 9 includes.
    if (!system->particles().empty() && (camera.cullingMask & (1u << layer)))
      DrawParticles(*system, view);
  }

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void GlScenePass::DrawShadowCasters(const ViewVolume& lightVolume, const Mat4& lightClip) {
  shadowMap_.BeginPass();
  shadow_.Use();
  shadow_.Set("uClip", lightClip);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // Triangles facing either way cast shadows, so mirrored meshes need no change of winding here.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes, so that lit surfaces do not
  // shadow themselves.
  glPolygonOffset(1.5f, 4.0f);
  auto listStart = std::chrono::steady_clock::now();
  found_.clear();
  RenderWorld::Query(ViewFrustum(lightVolume), found_);
  // Casters by mesh, so that each mesh is one instanced draw.
  std::vector<std::pair<const GlMesh*, const MeshRenderer*>> casters;
  for (const Renderer* r : found_) {
    auto* m = dynamic_cast<const MeshRenderer*>(r);
    if (!m || !m->castShadows || MaterialOf(m->sharedMaterial()).transparent()) continue;
    if (const GlMesh* gl = meshes_.Get(m->mesh())) casters.emplace_back(gl, m);
  }
  std::sort(casters.begin(), casters.end(),
            [](const auto& a, const auto& b) { return std::less<const GlMesh*>()(a.first, b.first); });
  instances_.clear();
  // The shadow shader reads no normals, so the normal matrix is just the identity.
  for (const auto& [gl, m] : casters) instances_.push_back({m->transform()->localToWorldMatrix(), glm::mat3(1)});
  instanceBuffer_.Upload(instances_);
  stats_.listSeconds += Seconds(std::chrono::steady_clock::now() - listStart);
  // Walks runs of equal meshes in the sorted list: A, A, B gives one draw of 2 instances from 0
  // and one of 1 instance from 2.
  for (std::size_t first = 0; first < casters.size();) {
    std::size_t end = first;
    while (end < casters.size() && casters[end].first == casters[first].first) ++end;
    const GlMesh* gl = casters[first].first;
    glBindVertexArray(gl->vao);
    instanceBuffer_.Attach(first);
    glDrawElementsInstanced(GL_TRIANGLES, gl->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - first));
    ++stats_.shadowDrawCalls;
    first = end;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindVertexArray(0);
}

void GlScenePass::SetFrameUniforms(const ViewVolume& view, const Mat4& shadowClip) {
  scene_.Use();
  scene_.Set("uClip", ToGlClip(view));
  scene_.Set("uShadowClip", shadowClip);
  scene_.Set("uShadowTexel", 1.0f / static_cast<float>(shadowMap_.resolution()));
  scene_.Set("uTexture", 0);
  scene_.Set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  // DrawBatch, DrawLine and DrawParticles bind their textures to whichever unit is active, so unit
  // 0 must be selected again.
  glActiveTexture(GL_TEXTURE0);

  const SceneLook& look = RenderSettings::Look();
  scene_.Set("uAmbient", Vec3(look.ambientLight));
  const Light* sun = Light::sun();
  // Without a sun the direction is only a placeholder, because the light colour below is then
  // zero.
  scene_.Set("uLightDirection", sun ? Normalized(sun->direction()) : vec3::down);
  scene_.Set("uLightColor", sun ? Vec3(sun->color) * sun->intensity : Vec3(0));
  scene_.Set("uEye", view.eye);
  // The numbers of fogMode must match the shader's: 1 linear, 2 exponential, 3 exponential
  // squared. 0 turns fog off.
  scene_.Set("uFogMode", look.fog ? static_cast<int>(look.fogMode) : 0);
  scene_.Set("uFogColor", Vec3(look.fogColor));
  scene_.Set("uFogDensity", look.fogDensity);
  scene_.Set("uFogStart", look.fogStartDistance);
  scene_.Set("uFogEnd", look.fogEndDistance);
  scene_.Set("uRound", 0);
}

void GlScenePass::Gather(const CameraView& view) {
  found_.clear();
  opaque_.clear();
  blended_.clear();
  lines_.clear();
  instances_.clear();
  RenderWorld::Query(view, found_);
  struct Drawn {
    Batch batch;
    const MeshRenderer* renderer;
    Mat4 model;
  };
  std::vector<Drawn> opaque;
  std::vector<std::pair<float, Drawn>> blended;
  for (const Renderer* r : found_) {
    if (auto* line = dynamic_cast<const LineRenderer*>(r)) {
      lines_.push_back(line);
      continue;
    }
    auto* mesh = dynamic_cast<const MeshRenderer*>(r);
    const GlMesh* gl = mesh ? meshes_.Get(mesh->mesh()) : nullptr;
    if (!gl) continue;
    const Material& material = MaterialOf(mesh->sharedMaterial());
    Mat4 model = mesh->transform()->localToWorldMatrix();
    // A negative determinant means an odd number of flipped axes: scale (-1,1,1) gives -1 and is
    // mirrored, (-1,-1,1) gives 1 and is not.
    bool mirrored = glm::determinant(glm::mat3(model)) < 0;
    Drawn d{{gl, &material, mesh->receiveShadows, mirrored, 0, 1}, mesh, model};
    if (material.transparent())
      blended.emplace_back(Distance(view.volume().eye, mesh->bounds().center), d);
    else
      opaque.push_back(d);
  }
  // Leaves out first and count, which say where a batch lies and not what it shares.
  auto key = [](const Batch& b) { return std::tuple(b.mesh, b.material, b.receiveShadows, b.mirrored); };
  std::sort(opaque.begin(), opaque.end(),
            [&](const Drawn& a, const Drawn& b) { return std::less<>()(key(a.batch), key(b.batch)); });
  auto place = [&](const Mat4& model) {
    // The inverse transpose keeps normals perpendicular under uneven scale: scale (2,1,1)
    // multiplies a normal by (0.5,1,1). The fragment shader normalizes the result.
    instances_.push_back({model, glm::inverseTranspose(glm::mat3(model))});
  };
  for (const Drawn& d : opaque) {
    // Sorting put equal keys side by side, so a changed key starts a new batch. Keys K, K, L give
    // batches (first 0, count 2) and (first 2, count 1).
    if (opaque_.empty() || key(opaque_.back()) != key(d.batch)) {
      opaque_.push_back(d.batch);
      opaque_.back().first = instances_.size();
      // The copied batch carries a count of 1, which the increment below would count twice.
      opaque_.back().count = 0;
    }
    ++opaque_.back().count;
    place(d.model);
  }
  // Blended meshes from far to near, each drawn alone.
  std::stable_sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (auto& [distance, d] : blended) {
    // Blended instances follow the opaque ones in the same list, and count stays 1 so that the
    // far-to-near order holds.
    d.batch.first = instances_.size();
    place(d.model);
    blended_.emplace_back(distance, d.batch);
  }
}

void GlScenePass::DrawBatch(const Batch& batch, bool shadows) {
  const Material& m = *batch.material;
  scene_.Set("uColor", m.color);
  scene_.Set("uLit", m.lit() ? 1 : 0);
  scene_.Set("uShadows", shadows && batch.receiveShadows ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture));
  // Sets the vertex colour for meshes whose vertex array does not enable attribute 3; white leaves
  // uColor unchanged.
  glVertexAttrib4f(3, 1, 1, 1, 1);
  // A mirroring scale turns the triangles over.
  glFrontFace(batch.mirrored ? (kGlFrontFace == GL_CW ? GL_CCW : GL_CW) : kGlFrontFace);
  glBindVertexArray(batch.mesh->vao);
  // glDrawElementsInstanced takes no starting instance, so the batch's offset is given to the
  // buffer.
  instanceBuffer_.Attach(batch.first);
  glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                          static_cast<GLsizei>(batch.count));
  glFrontFace(kGlFrontFace);
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(batch.count);
  stats_.triangles += static_cast<std::int64_t>(batch.mesh->indexCount / 3) * static_cast<std::int64_t>(batch.count);
}

void GlScenePass::DrawLine(const LineRenderer& line, const Vec3& eye) {
  // The same billboard mesh serves each line and particle system, so the previous one's geometry
  // is dropped first.
  billboards_.Clear();
  AppendStrip(line.WorldPositions(),
              {line.startWidth, line.endWidth, line.startColor, line.endColor}, eye, billboards_);
  const Material& m = MaterialOf(line.sharedMaterial());
  scene_.Set("uColor", m.color);
  scene_.Set("uRound", 0);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture));
  stream_.Draw(billboards_);
}

void GlScenePass::DrawParticles(const ParticleSystem& system, const ViewVolume& view) {
  billboards_.Clear();
  // Uses the camera's own right and up axes, so the quads lie parallel to the view plane.
  AppendParticles(system.particles(), view.rotation * vec3::right, view.rotation * vec3::up,
                  billboards_);
  const Material* m = system.material.get();
  scene_.Set("uColor", m ? m->color : Vec4(1));
  // Without a texture, particles are soft round dots.
  bool textured = m && !m->mainTexture.empty();
  scene_.Set("uRound", textured ? 0 : 1);
  glBindTexture(GL_TEXTURE_2D, textures_.Get(textured ? m->mainTexture : std::string()));
  bool additive = m && m->additive();
  // Additive particles add to the colour behind them. The usual blend function is put back below
  // because DrawCamera sets it just once, before the blended batches.
  if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  stream_.Draw(billboards_);
  if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  scene_.Set("uRound", 0);
}

}  // namespace hc
