/*
 * Walks a pedestrian along the traffic manager's sidewalks, one line after another, in fixed
 * steps. FixedUpdate reports the pedestrian as an obstacle, looks for threats, updates the state,
 * lets Advance move its place on the line, and has MoveBody bring the body after it. The place
 * (`sidewalk_`, `distance_`) and the body are separate, so the place may jump at a turn while the
 * body follows smoothly. `next_` and `bench_` belong to the current sidewalk and are chosen again
 * by ChooseNext when it changes. Being knocked down ends the walking for good unless
 * PlaceOnSidewalk sets it going again.
 */
#include "kits/vehicle/pedestrian.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace hc::vehicle {

using namespace mathf;
namespace {

// How far from a sidewalk a pedestrian may be and still pick it up.
constexpr float kSidewalkCatchDistance = 30;
// Obstacles at least this big around are vehicles; below this speed they frighten no one.
constexpr float kVehicleRadius = 1.2f;
constexpr float kThreatSpeed = 2;
// The body catches up with its point on the line this much faster than it walks (corners,
// side changes after turning around).
constexpr float kCatchUpSpeed = 1.5f;
constexpr float kTurnDegreesPerSecond = 540;
// A bench is beside a sidewalk when it stands within this of the sidewalk's edge.
constexpr float kBenchReach = 1.5f;

Vec3 Flat(const Vec3& v) { return {v.x, 0, v.z}; }
// For a forward of (0, 0, 1) this gives (1, 0, 0).
Vec3 RightOf(const Vec3& forward) { return {forward.z, 0, -forward.x}; }

bool SamePlace(const Vec3& a, const Vec3& b) { return Distance(Flat(a), Flat(b)) < 0.1f; }

}  // namespace

void Pedestrian::Awake() {
  animator_ = GetComponent<Animator>();
  rigidbody_ = GetComponent<Rigidbody>();
  ragdoll_ = GetComponent<character::Ragdoll>();
  if (character::Ragdoll* ragdoll = ragdoll_.get()) {
    // The listener holds a Ref and tests it, because the ragdoll may go limp after this component
    // is gone.
    Ref<Pedestrian> self(this);
    ragdoll->onLimp.AddListener([self] {
      if (self) self->KnockedDown();
    });
  }
}

void Pedestrian::KnockedDown() {
  // Makes a second knock harmless: otherwise another removal would be started and the pedestrian
  // counted out twice.
  if (state_ == kPedestrianDown) return;
  // Saved before `speed_` is cleared, so the ragdoll falls on with the walking speed.
  const float walking = speed_;
  state_ = kPedestrianDown;
  speed_ = 0;
  bench_ = -1;
  if (character::Ragdoll* ragdoll = ragdoll_.get()) ragdoll->KnockDown(transform()->forward() * walking);
  StartSequence(RemoveWhenLain());
}

Sequence Pedestrian::RemoveWhenLain() {
  co_await Wait(lieSeconds);
  // If the object is already being destroyed, stop here, so that this sequence does not lower the
  // count for it.
  if (Engine::Current().IsGoing(*gameObject())) co_return;
  Destroy(gameObject());
  if (TrafficManager* manager = TrafficManager::ins.get()) --manager->currentPedestrians;
}

void Pedestrian::PlaceOnSidewalk(int sidewalk, float distance) {
  const TrafficManager* manager = TrafficManager::ins.get();
  const SidewalkGraph* walks = manager ? manager->sidewalks() : nullptr;
  if (!walks || sidewalk < 0 || sidewalk >= walks->count()) return;
  sidewalk_ = sidewalk;
  distance_ = Clamp(distance, 0.0f, walks->lines().Length(sidewalk));
  speed_ = 0;
  state_ = kPedestrianWalking;
  // Must follow the lines above: the choice reads the sidewalk, the distance and the state.
  ChooseNext(*walks);
  Vec3 dir = walks->lines().DirectionAt(sidewalk_, distance_);
  transform()->SetPositionAndRotation(walks->lines().PointAt(sidewalk_, distance_) + RightOf(dir) * sideOffset,
                                      LookRotation(dir, vec3::up));
}

// Each call restarts the flight time, so a threat that stays near keeps the pedestrian running. It
// turns around only when its line leads towards `from`; when no opposite line is found it runs on
// the way it was going.
void Pedestrian::Flee(const Vec3& from) {
  if (state_ == kPedestrianDown) return;
  fleeLeft_ = fleeSeconds;
  state_ = kPedestrianFleeing;
  bench_ = -1;
  const TrafficManager* manager = TrafficManager::ins.get();
  const SidewalkGraph* walks = manager ? manager->sidewalks() : nullptr;
  if (!walks || sidewalk_ < 0) return;
  Vec3 away = Flat(transform()->position() - from);
  if (glm::dot(walks->lines().DirectionAt(sidewalk_, distance_), away) < 0) TurnAround(*walks);
  ChooseNext(*walks);
}

void Pedestrian::ChooseNext(const SidewalkGraph& walks) {
  const Polylines& lines = walks.lines();
  const std::vector<Vec3>& here = lines.points(sidewalk_);
  std::vector<int> options;
  // Never straight back the way it came, and when fleeing not into the road if it can help it.
  for (int n : walks.next(sidewalk_)) {
    const std::vector<Vec3>& there = lines.points(n);
    // A line that ends where this one began is the way back; it is skipped unless it is the only
    // one.
    if (SamePlace(there.back(), here.front()) && walks.next(sidewalk_).size() > 1) continue;
    if (state_ == kPedestrianFleeing && walks.crossingSignal(n) >= 0) continue;
    options.push_back(n);
  }
  // If every way was ruled out, any of them will do; -1 is left for a true dead end.
  if (options.empty()) options = walks.next(sidewalk_);
  next_ = options.empty() ? -1 : options[static_cast<std::size_t>(Random::Range(0, static_cast<int>(options.size())))];
  ChooseBench(walks);
}

// Looks for the first listed bench that lies ahead and beside this sidewalk, and rolls
// `restChance` for that one alone. Crossings are left out, and so is any state but walking.
void Pedestrian::ChooseBench(const SidewalkGraph& walks) {
  bench_ = -1;
  if (state_ != kPedestrianWalking || walks.crossingSignal(sidewalk_) >= 0) return;
  const Polylines& lines = walks.lines();
  const auto& benches = walks.benches();
  for (std::size_t i = 0; i < benches.size(); ++i) {
    const Vec3& at = benches[i].position;
    float along = lines.Project(sidewalk_, at);
    if (along <= distance_ || Distance(Flat(lines.PointAt(sidewalk_, along)), Flat(at)) > walks.width(sidewalk_) * 0.5f + kBenchReach)
      continue;
    if (Random::value() < restChance) {
      bench_ = static_cast<int>(i);
      benchAt_ = along;
    }
    // Returns whether or not the roll succeeded, so further benches do not raise the chance of a
    // rest.
    return;
  }
}

// Looks for another line within half a metre that fits the reversed heading, and moves the place
// onto it. `next_` still belongs to the old line afterwards, so callers follow up with ChooseNext.
bool Pedestrian::TurnAround(const SidewalkGraph& walks) {
  const Polylines& lines = walks.lines();
  Vec3 back = -lines.DirectionAt(sidewalk_, distance_);
  LinePosition found = lines.Nearest(lines.PointAt(sidewalk_, distance_), 0.5f, &back);
  if (found.line < 0 || found.line == sidewalk_) return false;
  sidewalk_ = found.line;
  distance_ = found.distance;
  return true;
}

// Uses the facing direction to prefer a line that runs the way the pedestrian already looks. On
// failure `sidewalk_` stays negative, and FixedUpdate tries again next step.
bool Pedestrian::FindSidewalk(const SidewalkGraph& walks) {
  Vec3 heading = transform()->forward();
  LinePosition found = walks.lines().Nearest(transform()->position(), kSidewalkCatchDistance, &heading);
  if (found.line < 0) return false;
  sidewalk_ = found.line;
  distance_ = found.distance;
  return true;
}

void Pedestrian::LookForThreats(const TrafficManager& manager, const SidewalkGraph& walks) {
  manager.Nearby(transform()->position(), threatRadius, nearby_);
  for (const TrafficObstacle& o : nearby_) {
    if (o.owner == gameObject() || o.radius < kVehicleRadius) continue;
    if (Magnitude(Flat(o.velocity)) < kThreatSpeed) continue;
    // Vehicles on crossings are where they belong; on a plain sidewalk they are not.
    LinePosition on = walks.lines().Nearest(o.position, walks.width(sidewalk_));
    // The offset is measured from the centre line, so half the width is the sidewalk's edge.
    if (on.line < 0 || walks.crossingSignal(on.line) >= 0 || on.offset > walks.width(on.line) * 0.5f) continue;
    Flee(o.position);
    return;
  }
}

void Pedestrian::Advance(const SidewalkGraph& walks, const TrafficManager& manager, float advance) {
  const Polylines& lines = walks.lines();
  distance_ += advance;
  // A loop, since one step may pass the end of more than one short line. On a line of 10 m, a
  // place of 10.2 goes on at 0.2 on the next line.
  for (float length = lines.Length(sidewalk_); distance_ >= length; length = lines.Length(sidewalk_)) {
    if (next_ < 0) {
      // A dead end: back the other way, or stand.
      distance_ = length;
      if (!TurnAround(walks)) {
        speed_ = 0;
        return;
      }
      ChooseNext(walks);
      // The place is now on another line, so its length is checked afresh.
      continue;
    }
    if (!manager.MayWalk(next_)) {
      // Held at the very end, so the next advance tests the crossing again. A fleeing pedestrian
      // also stops but keeps its state, and with it the flight timer.
      distance_ = length;
      speed_ = 0;
      if (state_ != kPedestrianFleeing) state_ = kPedestrianWaiting;
      return;
    }
    distance_ -= length;
    sidewalk_ = next_;
    ChooseNext(walks);
  }
  if (bench_ >= 0 && state_ == kPedestrianWalking && distance_ >= benchAt_) {
    // Pulled back to the bench, so that the walk resumes from there after the rest.
    distance_ = benchAt_;
    speed_ = 0;
    state_ = kPedestrianResting;
    restLeft_ = restSeconds;
  }
}

// Moves the body towards its point at a limited rate and turns it to suit. While resting, `bench_`
// must be a valid index, because the target is the bench itself.
void Pedestrian::MoveBody(const SidewalkGraph& walks, float step) {
  const Polylines& lines = walks.lines();
  Vec3 dir = lines.DirectionAt(sidewalk_, distance_);
  const bool resting = state_ == kPedestrianResting;
  Vec3 target = lines.PointAt(sidewalk_, distance_) + RightOf(dir) * sideOffset;
  if (resting) target = walks.benches()[static_cast<std::size_t>(bench_)].position;
  Vec3 from = transform()->position();
  // The extra speed lets the body close the gap even when `speed_` is 0, as on the way from the
  // line to a bench.
  Vec3 to = MoveTowards(from, target, (speed_ + kCatchUpSpeed) * step);
  Vec3 moved = Flat(to - from);
  Quat facing = transform()->rotation();
  // Takes the bench's heading only once the body has arrived; until then it faces the way it
  // moves.
  if (resting && Magnitude(moved) < 1e-4f) {
    facing = RotateTowards(facing, Euler(0, walks.benches()[static_cast<std::size_t>(bench_)].heading, 0),
                           kTurnDegreesPerSecond * step);
  } else if (Magnitude(moved) > 1e-4f) {
    facing = RotateTowards(facing, LookRotation(Normalized(moved), vec3::up), kTurnDegreesPerSecond * step);
  } else if (state_ == kPedestrianWaiting && next_ >= 0) {
    facing = RotateTowards(facing, LookRotation(lines.DirectionAt(next_, 0), vec3::up), kTurnDegreesPerSecond * step);
  }
  Rigidbody* body = rigidbody_.get();
  // A kinematic body is moved through the physics engine, so that contacts see the motion;
  // otherwise the transform is set directly.
  if (body && body->isKinematic) {
    body->MovePosition(to);
    body->MoveRotation(facing);
  } else {
    transform()->SetPositionAndRotation(to, facing);
  }
}

void Pedestrian::FixedUpdate() {
  if (state_ == kPedestrianDown) return;
  TrafficManager* manager = TrafficManager::ins.get();
  const SidewalkGraph* walks = manager ? manager->sidewalks() : nullptr;
  const float step = Time::fixedDeltaTime();
  if (walks && sidewalk_ < 0 && FindSidewalk(*walks)) ChooseNext(*walks);
  if (!walks || sidewalk_ < 0) {
    speed_ = 0;
    if (Animator* a = animator_.get()) a->SetFloat("Speed", 0);
    return;
  }
  manager->Report({transform()->position(), transform()->forward() * speed_, transform()->forward(), radius,
                   gameObject(), false, state_ == kPedestrianWaiting, -1});
  // Comes before the state handling below, so a threat found now already affects this step's
  // speed.
  LookForThreats(*manager, *walks);
  if (state_ == kPedestrianFleeing) {
    fleeLeft_ -= step;
    if (fleeLeft_ <= 0) state_ = kPedestrianWalking;
  }
  if (state_ == kPedestrianWaiting && (next_ < 0 || manager->MayWalk(next_))) state_ = kPedestrianWalking;
  if (state_ == kPedestrianResting) {
    restLeft_ -= step;
    if (restLeft_ <= 0) {
      // The state changes before `bench_` is cleared and MoveBody runs after both, so it never
      // looks up bench -1.
      state_ = kPedestrianWalking;
      bench_ = -1;
    }
  }
  if (state_ == kPedestrianWalking || state_ == kPedestrianFleeing) {
    float target = state_ == kPedestrianFleeing ? runSpeed : walkSpeed;
    // Speed builds up gradually, whereas the stops in Advance set it to 0 at once.
    speed_ = MoveTowards(speed_, target, acceleration * step);
    Advance(*walks, *manager, speed_ * step);
  }
  MoveBody(*walks, step);
  if (Animator* a = animator_.get()) a->SetFloat("Speed", speed_);
}

}  // namespace hc::vehicle
