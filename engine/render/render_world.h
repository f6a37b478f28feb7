#pragma once

#include <vector>

namespace hc {

class Camera;
class CameraView;
class ViewFrustum;
class Light;
class ParticleSystem;
class Renderer;

// The drawable parts of the loaded scenes: every active and enabled camera, renderer, light and
// particle system, each list in the order its members were enabled. Components join in
// OnEnable and leave in OnDisable, so the lists never hold a destroyed component.
class RenderWorld {
 public:
  static const std::vector<Camera*>& cameras();
  // Cameras in drawing order: increasing depth, ties in enabling order.
  static std::vector<Camera*> CamerasByDepth();
  static const std::vector<Renderer*>& renderers();
  // Appends the renderers whose bounds may meet the frustum, found through a spatial index of
  // them (see RenderGrid) rather than by testing each.
  static void Query(const ViewFrustum& frustum, std::vector<Renderer*>& out);
  // The same for what a camera's view draws: its mask and each layer's draw distance applied.
  static void Query(const CameraView& view, std::vector<Renderer*>& out);
  static const std::vector<Light*>& lights();
  static const std::vector<ParticleSystem*>& particleSystems();

 private:
  friend class Camera;
  friend class Light;
  friend class ParticleSystem;
  friend class Renderer;
  static void Add(Camera* camera);
  static void Remove(Camera* camera);
  static void Add(Renderer* renderer);
  static void Remove(Renderer* renderer);
  static void Add(Light* light);
  static void Remove(Light* light);
  static void Add(ParticleSystem* system);
  static void Remove(ParticleSystem* system);
};

}  // namespace hc
