/*
 * Samples animation tracks, blends poses bone by bone, and works out the root travel and events
 * that a stretch of play covers. Play times are normalised and may run past 1; TimeAt turns them
 * into clip seconds, which the tracks look up through SpanAt. Sample keeps only the height of the
 * hips and RootTravel only their horizontal part, so no motion is applied twice.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace hc {

namespace {

// The key pair around `t` and the fraction between them; both indices equal outside the keys.
struct KeySpan {
  std::size_t from = 0;
  std::size_t to = 0;
  float fraction = 0;
};

// upper_bound finds the first key later than t, so a t exactly on a key starts that key's span.
// With times 0, 0.5 and 1, t = 0.6 gives keys 1 and 2 and fraction 0.2. Callers rule out an empty
// track first, as index 0 would not exist there.
KeySpan SpanAt(const std::vector<float>& times, float t) {
  auto after = std::upper_bound(times.begin(), times.end(), t);
  if (after == times.begin()) return {0, 0, 0};
  if (after == times.end()) return {times.size() - 1, times.size() - 1, 0};
  std::size_t to = static_cast<std::size_t>(after - times.begin());
  std::size_t from = to - 1;
  float span = times[to] - times[from];
  return {from, to, span > 0 ? (t - times[from]) / span : 0.0f};
}

// Normalised linear blend on the shorter arc: as good as a slerp for the small steps of poses
// and much cheaper.
Quat Nlerp(const Quat& a, const Quat& b, float t) {
  // q and -q are the same rotation, so flipping the sign changes only which way round the blend
  // goes.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(a * (1 - t) + bb * t);
}

}  // namespace

Quat BoneRotationTrack::Sample(float seconds) const {
  if (times.empty()) return QuatIdentity();
  KeySpan s = SpanAt(times, seconds);
  if (s.from == s.to) return rotations[s.from];
  return glm::slerp(rotations[s.from], rotations[s.to], s.fraction);
}

Vec3 HipsPositionTrack::Sample(float seconds) const {
  if (times.empty()) return Vec3(0);
  KeySpan s = SpanAt(times, seconds);
  return positions[s.from] + (positions[s.to] - positions[s.from]) * s.fraction;
}

BonePose BonePose::Bind() {
  BonePose pose;
  pose.rotations.fill(QuatIdentity());
  return pose;
}

void BonePose::BlendTowards(const BonePose& other, float weight,
                            const std::array<bool, kHumanBoneCount>& mask) {
  if (weight <= 0) return;
  if (weight >= 1) {
    for (int b = 0; b < kHumanBoneCount; ++b)
      if (mask[b]) rotations[b] = other.rotations[b];
    if (mask[static_cast<int>(HumanBodyBones::Hips)]) hipsOffset = other.hipsOffset;
    return;
  }
  for (int b = 0; b < kHumanBoneCount; ++b)
    if (mask[b]) rotations[b] = Nlerp(rotations[b], other.rotations[b], weight);
  if (mask[static_cast<int>(HumanBodyBones::Hips)])
    hipsOffset += (other.hipsOffset - hipsOffset) * weight;
}

// At 1.25 in a 2 second clip, a looping state gets 0.5 s and one that plays once gets 2 s. Looping
// at exactly 1 gives 0, the start of the next loop.
float AnimationClip::TimeAt(double normalizedTime, bool looping) const {
  double fraction = looping ? normalizedTime - std::floor(normalizedTime)
                            : std::clamp(normalizedTime, 0.0, 1.0);
  return static_cast<float>(fraction * length);
}

void AnimationClip::Sample(float clipTime, BonePose& pose) const {
  for (int b = 0; b < kHumanBoneCount; ++b) pose.rotations[b] = bones[b].Sample(clipTime);
  pose.hipsOffset = Vec3(0, hips.Sample(clipTime).y, 0);
}

Vec3 AnimationClip::RootTravel(double fromNormalized, double toNormalized, bool looping) const {
  if (hips.empty() || toNormalized <= fromNormalized) return Vec3(0);
  auto horizontal = [](const Vec3& v) { return Vec3(v.x, 0, v.z); };
  Vec3 start = hips.Sample(TimeAt(fromNormalized, looping));
  Vec3 end = hips.Sample(TimeAt(toNormalized, looping));
  double fromLoop = std::floor(fromNormalized), toLoop = std::floor(toNormalized);
  if (!looping || fromLoop == toLoop) return horizontal(end - start);
  // To the end of the first loop, whole loops in between, then on from the start of the last.
  Vec3 first = hips.Sample(0), last = hips.Sample(length);
  // For hips moving evenly from z = 0 to 4, going from 0.75 to 2.25 adds 1 to finish the first
  // loop, 4 for the one whole loop and 1 into the last: 6, which is 1.5 loops of 4.
  Vec3 travel = (last - start) + (last - first) * static_cast<float>(toLoop - fromLoop - 1) +
                (end - first);
  return horizontal(travel);
}

// Appends to passed without clearing it. The pointers lead into this clip's events, so they hold
// only while the clip lives and that list is unchanged.
void AnimationClip::EventsPassed(double fromNormalized, double toNormalized, bool includeFrom,
                                 bool looping, std::vector<const AnimationEvent*>& passed) const {
  if (events.empty() || toNormalized < fromNormalized) return;
  // A frame long enough to pass more loops than this is no longer animation.
  constexpr double kMostLoops = 1000;
  double first = looping ? std::floor(fromNormalized) : 0;
  double last = looping ? std::min(std::floor(toNormalized), first + kMostLoops) : 0;
  for (double loop = first; loop <= last; ++loop) {
    for (const AnimationEvent& e : events) {
      // An event at 0.5 s of a 2 s clip falls at 0.25, 1.25 and so on; going from 0.9 to 1.3
      // passes only the one at 1.25.
      double at = loop + static_cast<double>(e.time) / length;
      bool after = at > fromNormalized || (includeFrom && at == fromNormalized);
      if (after && at <= toNormalized) passed.push_back(&e);
    }
  }
}

}  // namespace hc
