#pragma once

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/physics/rigidbody.h"
#include "kits/character/ragdoll.h"
#include "kits/vehicle/traffic_manager.h"

namespace hc::vehicle {

// What a pedestrian is doing, as its `state` says.
enum PedestrianState : int {
  kPedestrianWalking = 0,
  kPedestrianWaiting = 1,  // at the kerb until its crossing shows green
  kPedestrianFleeing = 2,
  kPedestrianResting = 3,  // idling at a bench beside its sidewalk
  kPedestrianDown = 4,     // knocked down or killed: limp, until it is taken away
};

// A city walker on the manager's sidewalk graph. It steers along the sidewalk's line, keeping to
// its own side at `sideOffset` so that walkers passing the other way do not meet, takes a random
// next segment at each segment's end, now and then idles for `restSeconds` at a bench it passes,
// waits at the kerb until the crossing ahead may be walked,
// and runs away along the sidewalks for `fleeSeconds` from whatever `Flee` is given: an
// explosion's point, or a vehicle it sees driven onto the sidewalk near it. The animator's
// "Speed" follows its speed; it reports itself to the manager so that traffic stops for it.
// When its ragdoll goes limp (its health died) it falls with the speed it had, lies for
// `lieSeconds` and is then taken away and off the manager's pedestrian count, unless something
// else removes it first.
class Pedestrian final : public Component {
 public:
  // Configured.
  float walkSpeed = 1.4f;  // metres per second
  float runSpeed = 4.5f;
  float acceleration = 3;  // metres per second per second
  float sideOffset = 0.8f; // metres to the right of the sidewalk's line
  float fleeSeconds = 8;
  float threatRadius = 10; // how near a vehicle on the sidewalk makes it flee
  float radius = 0.35f;
  float restChance = 0.25f;  // of stopping at a bench it passes
  float restSeconds = 12;
  float lieSeconds = 10;

  PedestrianState state() const { return state_; }
  int sidewalk() const { return sidewalk_; }
  int nextSidewalk() const { return next_; }
  float sidewalkDistance() const { return distance_; }
  float speed() const { return speed_; }

  // Puts the pedestrian on a sidewalk segment at a distance along it, standing.
  void PlaceOnSidewalk(int sidewalk, float distance);
  // Runs away from the point, along the sidewalks.
  void Flee(const Vec3& from);

  void Awake() override;
  void FixedUpdate() override;

 private:
  void KnockedDown();
  Sequence RemoveWhenLain();
  void ChooseNext(const SidewalkGraph& walks);
  // Turns onto the segment running the other way from here; false when there is none.
  bool TurnAround(const SidewalkGraph& walks);
  bool FindSidewalk(const SidewalkGraph& walks);
  void LookForThreats(const TrafficManager& manager, const SidewalkGraph& walks);
  // Moves the track point along the graph by `advance`, stopping at a crossing not yet open.
  void Advance(const SidewalkGraph& walks, const TrafficManager& manager, float advance);
  void MoveBody(const SidewalkGraph& walks, float step);
  // Picks the bench beside the current segment it will rest at, if any.
  void ChooseBench(const SidewalkGraph& walks);

  Ref<Animator> animator_;
  Ref<Rigidbody> rigidbody_;
  Ref<character::Ragdoll> ragdoll_;
  PedestrianState state_ = kPedestrianWalking;
  int sidewalk_ = -1;
  int next_ = -1;
  float distance_ = 0;
  float speed_ = 0;
  float fleeLeft_ = 0;
  int bench_ = -1;      // the bench it rests at, or will on this segment
  float benchAt_ = 0;   // where along the segment it leaves the line for it
  float restLeft_ = 0;
  std::vector<TrafficObstacle> nearby_;
};

}  // namespace hc::vehicle
