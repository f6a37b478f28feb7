/*
 * Converts points between world, viewport and screen space for a perspective camera, and builds
 * rays and view volumes from the same settings. World and viewport meet through the camera's
 * transform and the tangent of half the field of view; viewport and screen meet through the pixel
 * rectangle. The screen-to-world conversions chain these two steps. Enabled cameras register with
 * RenderWorld, where main() searches for them.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera_view.h"
#include "engine/render/render_world.h"
#include "engine/render/screen.h"

namespace hc {

namespace {
// Points in the camera's plane have no projection; they are treated as just in front of it.
constexpr float kMinimumDepth = 1e-6f;
}  // namespace

Camera* Camera::main() {
  const auto& cameras = RenderWorld::cameras();
  for (Camera* c : cameras)
    if (c->CompareTag("MainCamera")) return c;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() { RenderWorld::Add(this); }
void Camera::OnDisable() { RenderWorld::Remove(this); }

Vec4 Camera::pixelRect() const {
  Vec2 screen(Screen::size());
  return {rect.x * screen.x, rect.y * screen.y, rect.z * screen.x, rect.w * screen.y};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().z)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().w)); }

float Camera::aspect() const {
  Vec4 r = pixelRect();
  // A viewport without height gets a ratio of 1 instead of a division by zero.
  return r.w > 0 ? r.z / r.w : 1.0f;
}

Vec3 Camera::ViewportToLocal(const Vec3& v) const {
  float ty = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float tx = ty * aspect();
  // Maps 0..1 to -1..1 and scales by depth: at 60 degrees and z = 10, v.y = 1 gives 10 * tan(30°),
  // about 5.77 up, and v.y = 0.5 gives 0.
  return {(2 * v.x - 1) * v.z * tx, (2 * v.y - 1) * v.z * ty, v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const {
  const Transform* t = transform();
  return t->position() + t->rotation() * ViewportToLocal(v);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Transform* t = transform();
  Vec3 local = Inverse(t->rotation()) * (world - t->position());
  // Only the divisor is kept away from zero, with its sign preserved; the returned z is the true
  // depth, negative behind the camera.
  float z = std::fabs(local.z) < kMinimumDepth ? std::copysign(kMinimumDepth, local.z) : local.z;
  float ty = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  float tx = ty * aspect();
  return {0.5f + 0.5f * local.x / (z * tx), 0.5f + 0.5f * local.y / (z * ty), local.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& v) const {
  Vec4 r = pixelRect();
  return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
  Vec4 r = pixelRect();
  return {r.z > 0 ? (s.x - r.x) / r.z : 0.0f, r.w > 0 ? (s.y - r.y) / r.w : 0.0f, s.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(Vec2 v) const {
  Vec3 onNear = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
  // The offset from the eye to the near-plane point gives the direction, so nearClipPlane must not
  // be 0.
  return Ray(onNear, onNear - transform()->position());
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  Vec3 v = ScreenToViewportPoint({s.x, s.y, 0});
  return ViewportPointToRay({v.x, v.y});
}

float Camera::DrawDistance(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return farClipPlane;
  float d = layerCullDistances[static_cast<std::size_t>(layer)];
  // With a far plane of 1000, a layer distance of 200 gives 200, while 0 or 1500 gives 1000.
  return d > 0 && d < farClipPlane ? d : farClipPlane;
}

ViewVolume Camera::Volume(float farDistance) const {
  const Transform* t = transform();
  ViewVolume v;
  v.eye = t->position();
  v.rotation = t->rotation();
  v.fieldOfView = fieldOfView;
  v.aspect = aspect();
  v.nearClip = nearClipPlane;
  v.farClip = farDistance;
  return v;
}

bool Camera::CanSee(const Bounds& worldBounds, int layer) const {
  return CameraView(*this).Sees(worldBounds, layer);
}

}  // namespace hc
