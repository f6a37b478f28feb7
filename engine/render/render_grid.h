#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/bounds.h"

namespace hc {

class CameraView;
class Renderer;
class ViewFrustum;

// The enabled renderers binned on a grid over x and z by the centre of their bounds. Each cell
// keeps a box around what it holds, so a view tests cells first and then only the members of
// the cells it meets. A member is binned again when its transform (or an ancestor's) has changed
// since it was binned; a mesh swapped without moving is seen at its next move.
class RenderGrid {
 public:
  static constexpr float kCellSize = 64;

  // A member is binned at the next refresh, once its object is fully made.
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  // Bins the members added since, and again every member that moved since the last refresh
  // (skipped when no transform anywhere changed).
  void Refresh(const std::vector<Renderer*>& members);
  // Appends every member whose binned bounds meet the frustum.
  void Query(const ViewFrustum& frustum, std::vector<Renderer*>& out) const;
  // Appends every member the view sees, each tested against its layer's distance and the mask.
  void Query(const CameraView& view, std::vector<Renderer*>& out) const;

  std::size_t cellCount() const { return cells_.size(); }

 private:
  struct Cell {
    Bounds box;
    std::vector<Renderer*> members;
  };
  int CellFor(const Bounds& bounds);
  void Place(Renderer& renderer);
  void Unplace(Renderer& renderer);

  std::vector<Cell> cells_;
  std::vector<Renderer*> pending_;
  std::unordered_map<std::int64_t, int> cellIndex_;
  std::uint64_t refreshedAt_ = 0;
};

}  // namespace hc
