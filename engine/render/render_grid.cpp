/*
 * Keeps a spatial index of renderers so that a view can reject whole regions at once. Add only
 * queues a renderer; Refresh bins what is queued and moves what has changed, so it has to run
 * before Query for the answer to be current. Each binned renderer records its cell and slot in
 * grid_, and these must match its position in that cell's members, since removal relies on them
 * instead of searching.
 */
#include "engine/render/render_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera_view.h"
#include "engine/render/renderer.h"
#include "engine/render/view_frustum.h"

namespace hc {

namespace {

Bounds Union(const Bounds& a, const Bounds& b) {
  return Bounds::FromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

}  // namespace

int RenderGrid::CellFor(const Bounds& bounds) {
  // Floor, not truncation, keeps cells even across zero: a centre at x = -10 falls in column -1,
  // while x = 10 falls in column 0.
  auto coordinate = [](float v) { return static_cast<std::int64_t>(std::floor(v / kCellSize)); };
  // x fills the upper 32 bits and z the lower; without the mask, the sign bits of a negative z
  // would spill into x.
  std::int64_t key = (coordinate(bounds.center.x) << 32) ^ (coordinate(bounds.center.z) & 0xffffffff);
  // A new key maps to the index push_back is about to fill. Cells are not erased when they empty,
  // so stored indices stay valid.
  auto [it, added] = cellIndex_.try_emplace(key, static_cast<int>(cells_.size()));
  if (added) cells_.push_back({bounds, {}});
  return it->second;
}

void RenderGrid::Place(Renderer& r) {
  r.grid_.bounds = r.bounds();
  r.grid_.version = r.transform()->version();
  int index = CellFor(r.grid_.bounds);
  Cell& cell = cells_[static_cast<std::size_t>(index)];
  // An emptied cell starts its box afresh here, which is the one point where a loose box shrinks.
  cell.box = cell.members.empty() ? r.grid_.bounds : Union(cell.box, r.grid_.bounds);
  r.grid_.cell = index;
  r.grid_.slot = static_cast<int>(cell.members.size());
  cell.members.push_back(&r);
}

void RenderGrid::Unplace(Renderer& r) {
  if (r.grid_.cell < 0) return;
  auto& members = cells_[static_cast<std::size_t>(r.grid_.cell)].members;
  Renderer* last = members.back();
  // The last member fills the gap, so its slot must be updated too; when r is itself the last,
  // both writes change nothing.
  members[static_cast<std::size_t>(r.grid_.slot)] = last;
  last->grid_.slot = r.grid_.slot;
  members.pop_back();
  // The cell's box is left as it was: still around everything in it, if loosely.
  r.grid_.cell = -1;
  r.grid_.slot = -1;
}

void RenderGrid::Add(Renderer& renderer) {
  if (renderer.grid_.cell < 0) pending_.push_back(&renderer);
}

void RenderGrid::Remove(Renderer& renderer) {
  Unplace(renderer);
  std::erase(pending_, &renderer);
}

void RenderGrid::Refresh(const std::vector<Renderer*>& members) {
  // A renderer queued twice is binned once, because its cell is already set the second time.
  for (Renderer* r : pending_)
    if (r->grid_.cell < 0) Place(*r);
  pending_.clear();
  std::uint64_t latest = Transform::latestVersion();
  if (latest == refreshedAt_) return;
  for (Renderer* r : members) {
    // Members whose bounds can change without a move are binned again whenever this loop runs.
    if (r->grid_.cell >= 0 && r->transform()->version() == r->grid_.version && r->staticBounds())
      continue;
    Unplace(*r);
    Place(*r);
  }
  refreshedAt_ = latest;
}

void RenderGrid::Query(const ViewFrustum& frustum, std::vector<Renderer*>& out) const {
  for (const Cell& cell : cells_) {
    if (cell.members.empty() || !frustum.Intersects(cell.box)) continue;
    for (Renderer* r : cell.members)
      if (frustum.Intersects(r->grid_.bounds)) out.push_back(r);
  }
}

}  // namespace hc

namespace hc {

void RenderGrid::Query(const CameraView& view, std::vector<Renderer*>& out) const {
  for (const Cell& cell : cells_) {
    // A cell can mix layers, so it is tested against the view's reach alone; layer rules wait for
    // the single member.
    if (cell.members.empty() || !view.reach().Intersects(cell.box)) continue;
    for (Renderer* r : cell.members)
      if (view.Sees(r->grid_.bounds, r->gameObject()->layer())) out.push_back(r);
  }
}

}  // namespace hc
