/*
 * Keeps strip cross-sections in a fixed array and joins each new one to the mark its caller names.
 * Add finds that mark through Get, works out the corners and writes slot next_; Joined reads the
 * result back oldest first.
 */
#include "kits/skidmarks/skid_mark_ring.h"

#include <algorithm>

namespace hc::skidmarks {

// At least one slot, since Add takes next_ modulo the capacity.
SkidMarkRing::SkidMarkRing(SkidMarkSettings settings)
    : settings_(settings), marks_(static_cast<std::size_t>(std::max(settings.capacity, 1))) {}

const SkidMark* SkidMarkRing::Get(int index) const {
  if (index < 0 || index >= capacity()) return nullptr;
  // Slots fill in order from 0 until the ring is full.
  if (count_ < capacity() && index >= next_) return nullptr;
  return &marks_[static_cast<std::size_t>(index)];
}

int SkidMarkRing::Add(const Vec3& position, const Vec3& normal, float intensity, int lastIndex) {
  const SkidMark* found = Get(lastIndex);
  SkidMark* previous = found ? &marks_[static_cast<std::size_t>(lastIndex)] : nullptr;
  if (previous && Distance(position, previous->position) < settings_.minDistance) return lastIndex;

  SkidMark mark;
  mark.position = position;
  mark.normal = Normalized(normal);
  mark.intensity = mathf::Clamp01(intensity);
  mark.lastIndex = previous ? lastIndex : -1;
  mark.left = mark.right = position;
  if (previous) {
    // Half the width, sideways to the travel and along the surface: moving along +z over normal +y
    // with width 0.35 gives (-0.175, 0, 0).
    Vec3 side = Normalized(glm::cross(position - previous->position, mark.normal)) *
                (settings_.width * 0.5f);
    mark.left = position + side;
    mark.right = position - side;
    // The first mark of a strip has no direction of its own: it takes this one's.
    if (!previous->joined) {
      previous->left = previous->position + side;
      previous->right = previous->position - side;
    }
    mark.joined = true;
    // Copied only after a first mark has had its corners spread; before that both equal its
    // position and the quad would shrink to a point.
    mark.previousLeft = previous->left;
    mark.previousRight = previous->right;
  }

  const int index = next_;
  marks_[static_cast<std::size_t>(index)] = mark;
  next_ = (next_ + 1) % capacity();
  count_ = std::min(count_ + 1, capacity());
  ++revision_;
  return index;
}

void SkidMarkRing::Clear() {
  std::fill(marks_.begin(), marks_.end(), SkidMark{});
  next_ = 0;
  count_ = 0;
  // Counts on instead of restarting, so a reader comparing revisions notices the clear.
  ++revision_;
}

std::vector<const SkidMark*> SkidMarkRing::Joined() const {
  std::vector<const SkidMark*> out;
  out.reserve(static_cast<std::size_t>(count_));
  // A full ring has its oldest mark at next_: with capacity 4 and six marks laid, the order is 2,
  // 3, 0, 1.
  const int first = count_ < capacity() ? 0 : next_;
  for (int i = 0; i < count_; ++i) {
    const SkidMark& m = marks_[static_cast<std::size_t>((first + i) % capacity())];
    if (m.joined) out.push_back(&m);
  }
  return out;
}

}  // namespace hc::skidmarks
