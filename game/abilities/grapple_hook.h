#pragma once

#include <cstdint>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/global_event.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "game/abilities/grappling_rope.h"
#include "kits/character/free_climb.h"
#include "kits/character/generic_action.h"
#include "kits/character/generic_input.h"

// The hero's grappling hook, aimed through the middle of the screen. Firing it runs the rope
// from the hook's tip to what the view hits, and what happens next depends on its tag: a
// climbable wall ("FreeClimb") carries the hero along the rope to it and he takes hold; a car
// ("Vehicle") or a pedestrian ("Human") is yanked towards him and upwards; anything else just
// holds the rope until it is let go. The rope-flight and pull animations reach StartWarp,
// TryClimb and PullCarEnd through their events.
class GrappleHook final : public hc::Component {
 public:
  // Configured.
  hc::character::GenericInput grappleKey;
  hc::character::GenericInput grappleAltKey;
  hc::character::GenericInput unGrappleKey;
  hc::Ref<hc::GameObject> grapplingGun;
  hc::Ref<hc::GameObject> btnGrapple;
  hc::Ref<Rope::GrapplingRope> grapplingRope;
  hc::Ref<hc::Transform> grappleTip;
  hc::LayerMask whatToGrapple = hc::layers::kDefaultRaycast;
  hc::Ref<hc::GameObject> vCam;
  // The kit's action on this object that plays the rope flight: the one playing this state.
  std::string ropeFlyAnimation = "RopeFly";
  hc::GlobalEvent* grappleStart = nullptr;
  // Played as the hook is fired, when set.
  hc::Ref<hc::AudioSource> shotSound;

  // Fires the hook at the middle of the screen (the grapple key, or the on-screen button).
  void CheckGrapplePoint();
  void CanBeGrappled(const hc::RaycastHit& hit);
  void UnGrapple();
  void StartWarp();
  void FinishGrapple();
  void PullCarEnd();
  void TryClimb();
  // The two flings: a car's, and a pedestrian limb's (made light and still first).
  static void ApplyForce(hc::Rigidbody& body, const hc::Vec3& direction, float force);
  static void ApplyForce(hc::Rigidbody& body, const hc::Vec3& direction, float force, float yForce);

  bool pulling() const { return pulling_; }
  const hc::Vec3& grapplePoint() const { return target; }

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnCollisionEnter(const hc::Collision& collision) override;

 private:
  bool AimRay(float range, hc::RaycastHit& hit) const;
  // At a climbable wall with the rope out: the rope is put away and he takes hold.
  void ReachWall();
  void PullVehicle(const hc::RaycastHit& hit);
  hc::Sequence WatchForLanding(hc::GameObject* car);
  void PullHuman(const hc::RaycastHit& hit);
  void DestroyHumanComponents(hc::Transform& npc);

  hc::Ref<hc::Camera> camMain;
  hc::Ref<hc::Animator> anim;
  hc::Vec3 target{0, 0, 0};
  hc::Vec3 targetNormal_{0, 0, 0};
  std::uint64_t carry_ = 0;  // the carry's tween
  hc::Ref<hc::Transform> targetTranform;
  hc::Ref<hc::character::FreeClimb> vFreeClimb;
  hc::Ref<hc::character::GenericAction> vRopeFly;
  bool pulling_ = false;
};
