#pragma once

#include <array>
#include <cstdint>

#include "engine/core/bounds.h"
#include "engine/core/component.h"
#include "engine/core/enum_members.h"
#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/render/view_volume.h"

namespace hc {

// What a camera clears before it draws: a solid colour with depth, depth only (drawing over the
// cameras before it), nothing, or the scene look's sky with depth.
enum class CameraClearFlags { SolidColor = 0, Depth = 1, Nothing = 2, Sky = 3 };
constexpr auto MembersOf(CameraClearFlags) {
  return std::to_array<EnumMember<CameraClearFlags>>({
      {CameraClearFlags::SolidColor, "SolidColor"},
      {CameraClearFlags::Depth, "Depth"},
      {CameraClearFlags::Nothing, "Nothing"},
      {CameraClearFlags::Sky, "Sky"},
  });
}

// A perspective view from its object's position along its forward axis, drawn into a part of
// the screen. Viewport points run 0..1 from the bottom-left of that part; screen points are
// pixels from the bottom-left of the screen (the mouse position's space). The z of a viewport
// or screen point is the distance in front of the camera along its forward axis.
class Camera : public Component {
 public:
  static constexpr int kLayerCount = 32;

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Per layer, how far along the view objects of that layer are drawn; 0 uses farClipPlane.
  std::array<float, kLayerCount> layerCullDistances{};
  // Layers drawn, one bit per layer.
  std::uint32_t cullingMask = 0xffffffffu;
  Vec4 rect{0, 0, 1, 1};  // viewport x, y, width, height as fractions of the screen
  float depth = 0;        // cameras draw in increasing depth
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

  // The enabled camera on an object tagged "MainCamera", else the first enabled camera; null
  // when no camera is enabled.
  static Camera* main();

  // The viewport in pixels: x, y from the screen's bottom-left, width, height.
  Vec4 pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Rays start on the near plane and point away from the camera through the point.
  Ray ViewportPointToRay(Vec2 viewportPoint) const;
  Ray ScreenPointToRay(Vec2 screenPoint) const;
  Vec3 WorldToViewportPoint(const Vec3& world) const;
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  Vec3 ViewportToWorldPoint(const Vec3& viewportPoint) const;
  Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
  Vec3 ViewportToScreenPoint(const Vec3& viewportPoint) const;
  Vec3 ScreenToViewportPoint(const Vec3& screenPoint) const;

  // How far objects of the layer are drawn: its culling distance when set and nearer than the
  // far plane, else the far plane.
  float DrawDistance(int layer) const;
  // The camera's view volume, its far end at `farDistance`.
  ViewVolume Volume(float farDistance) const;
  ViewVolume Volume() const { return Volume(farClipPlane); }
  // Whether world bounds on a layer are drawn by this camera: layer in the culling mask, and
  // the bounds inside the view up to the layer's draw distance.
  bool CanSee(const Bounds& worldBounds, int layer) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // A point in the camera's own axes (x right, y up, z forward) of a viewport point.
  Vec3 ViewportToLocal(const Vec3& viewportPoint) const;
};

}  // namespace hc
