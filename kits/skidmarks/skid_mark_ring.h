#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace hc::skidmarks {

// How marks are laid: the strip's width, the shortest step that adds a mark, how far above the
// ground the strip floats (so it does not flicker into the surface) and how many marks are kept.
struct SkidMarkSettings {
  int capacity = 1024;
  float width = 0.35f;
  float minDistance = 0.1f;
  float groundOffset = 0.02f;
};

// One mark: a cross-section of its strip at a contact point. A mark that continues a strip
// carries the corners of the previous cross-section too, so the quad between them survives the
// previous mark being overwritten.
struct SkidMark {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  float intensity = 0;
  // The previous mark of the strip when this one was laid, or -1 for the first of a strip.
  int lastIndex = -1;
  Vec3 left{0, 0, 0};
  Vec3 right{0, 0, 0};
  bool joined = false;
  Vec3 previousLeft{0, 0, 0};
  Vec3 previousRight{0, 0, 0};
};

// The marks of every strip in a ring of fixed capacity: once it is full each new mark replaces
// the oldest. Indices are slots of the ring.
class SkidMarkRing {
 public:
  explicit SkidMarkRing(SkidMarkSettings settings = {});

  // Lays a mark at a contact point. `lastIndex` is the previous mark of the same strip (-1, an
  // index outside the ring or an empty slot start a new strip). Intensity is clamped to 0..1.
  // A point closer than the minimum distance to the previous mark adds nothing and returns
  // `lastIndex`, so a strip at rest does not fill the ring. Returns the index to pass next time.
  int Add(const Vec3& position, const Vec3& normal, float intensity, int lastIndex);
  void Clear();

  const SkidMarkSettings& settings() const { return settings_; }
  int capacity() const { return static_cast<int>(marks_.size()); }
  // Marks laid and still kept.
  int count() const { return count_; }
  // Null for an index outside the ring or a slot that holds no mark yet.
  const SkidMark* Get(int index) const;
  // The marks that join their strip to a previous mark, oldest first: one quad each.
  std::vector<const SkidMark*> Joined() const;
  // Bumped by every change, so that a mesh built from the ring knows when to rebuild.
  std::uint64_t revision() const { return revision_; }

 private:
  SkidMarkSettings settings_;
  std::vector<SkidMark> marks_;
  int next_ = 0;
  int count_ = 0;
  std::uint64_t revision_ = 0;
};

}  // namespace hc::skidmarks
