#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/render/renderer.h"

namespace hc {

// A polyline drawn as a strip that faces the camera. Width and colour run from the start values
// at the first point to the end values at the last, in proportion to the length along the line.
// Points are in world space, or in the object's space when useWorldSpace is off.
class LineRenderer : public Renderer {
 public:
  float startWidth = 1;
  float endWidth = 1;
  Vec4 startColor{1, 1, 1, 1};
  Vec4 endColor{1, 1, 1, 1};
  bool useWorldSpace = true;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Keeps the first points; new ones start at the origin. A negative count empties the line.
  void setPositionCount(int count);
  // An index outside 0..positionCount-1 is logged and changes nothing.
  void SetPosition(int index, const Vec3& position);
  // An index outside 0..positionCount-1 is logged and reads the origin.
  Vec3 GetPosition(int index) const;
  // Replaces every point (and the count).
  void SetPositions(std::vector<Vec3> positions);
  const std::vector<Vec3>& positions() const { return positions_; }
  // The points in world space.
  std::vector<Vec3> WorldPositions() const;

  // At fraction t (0..1) of the line's length.
  float WidthAt(float t) const;
  Vec4 ColorAt(float t) const;

  // Around every point, grown by half the widest width.
  Bounds bounds() const override;

 private:
  friend void RegisterRenderTypes();
  std::vector<Vec3> positions_{{0, 0, 0}, {0, 0, 1}};
};

}  // namespace hc
