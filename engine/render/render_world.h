#pragma once

#include <vector>

namespace hc {

class Camera;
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
