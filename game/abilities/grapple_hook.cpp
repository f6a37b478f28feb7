#include "game/abilities/grapple_hook.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/sequence.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "game/damage/damage_car.h"
#include "game/damage/explode_game_object.h"
#include "kits/character/health_controller.h"
#include "kits/character/ragdoll.h"
#include "kits/character/third_person_motor.h"
#include "kits/vehicle/pedestrian.h"
#include "kits/tween/ease.h"
#include "kits/tween/transform_tweens.h"
#include "kits/tween/tweens.h"

namespace {
// The transform and every one below it.
std::vector<hc::Transform*> AllBelow(hc::Transform& root) {
  std::vector<hc::Transform*> all{&root};
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (hc::Transform* child : all[i]->children()) all.push_back(child);
  }
  return all;
}

// How far the grapple button looks for something to grapple, and how far the hook reaches.
constexpr float kButtonRange = 200;
constexpr float kHookRange = 500;
// The carry along the rope, in metres per second.
constexpr float kCarrySpeed = 20;
constexpr float kTurnSeconds = 0.5f;
// The flings: pull strengths, the lift added to the pull, and the spin.
constexpr float kCarPull = 40;
constexpr float kHumanPull = 45;
constexpr float kHumanLift = 10;
constexpr float kCarLift = 15;
constexpr float kSpin = 2000;
}  // namespace

void GrappleHook::Start() {
  camMain = hc::Camera::main();
  anim = GetComponent<hc::Animator>();
  vFreeClimb = GetComponent<hc::character::FreeClimb>();
  for (auto* action : gameObject()->GetComponents<hc::character::GenericAction>()) {
    if (action->animationClip == ropeFlyAnimation) vRopeFly = action;
  }
}

bool GrappleHook::AimRay(float range, hc::RaycastHit& hit) const {
  const hc::Camera* camera = camMain.get();
  if (!camera) return false;
  const hc::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f});
  // The hero's own body never stops his aim.
  return hc::Physics::RaycastPast(*transform(), ray.origin, ray.direction, hit, range, whatToGrapple);
}

void GrappleHook::Update() {
  hc::RaycastHit hit;
  const bool inReach = AimRay(kButtonRange, hit);
  const hc::Scene* scene = hc::Engine::Current().activeScene();
  const bool tutorial = scene && scene->name().find("Tut") != std::string::npos;
  if (hc::GameObject* button = btnGrapple.get(); button && !tutorial) button->SetActive(inReach);
  if (grappleKey.GetButtonDown() || grappleAltKey.GetButtonDown()) CheckGrapplePoint();
  const Rope::GrapplingRope* rope = grapplingRope.get();
  if (unGrappleKey.GetButtonDown() && rope && rope->Grappling()) UnGrapple();
}

void GrappleHook::CheckGrapplePoint() {
  camMain = hc::Camera::main();
  hc::RaycastHit hit;
  if (AimRay(kHookRange, hit)) CanBeGrappled(hit);
}

void GrappleHook::CanBeGrappled(const hc::RaycastHit& hit) {
  hc::Transform* hitTransform = hit.transform();
  if (!hitTransform) return;
  target = hit.point;
  targetNormal_ = hit.normal;
  targetTranform = hitTransform->root();
  if (Rope::GrapplingRope* rope = grapplingRope.get()) rope->Grapple(transform()->position(), target);
  if (hc::GameObject* gun = grapplingGun.get()) gun->SetActive(true);
  if (hc::AudioSource* sound = shotSound.get()) sound->Play();
  hc::GameObject& hitObject = *hitTransform->gameObject();
  if (hitObject.CompareTag("FreeClimb")) {
    if (hc::character::FreeClimb* climb = vFreeClimb.get()) climb->ExitClimb();
    if (grappleStart) grappleStart->Raise();
    hc::tween::LookAt(transform(), target, kTurnSeconds);
    if (hc::Animator* a = anim.get()) a->SetBool("Roping", true);
    if (hc::character::GenericAction* ropeFly = vRopeFly.get()) ropeFly->FlyWaliChawwal("RopeFly");
  } else if (hitObject.CompareTag("Vehicle")) {
    PullVehicle(hit);
  } else if (hitObject.CompareTag("Human")) {
    PullHuman(hit);
  }
}

void GrappleHook::PullVehicle(const hc::RaycastHit& hit) {
  if (hc::Animator* a = anim.get()) a->Play("PullCar");
  pulling_ = true;
  // Measured to the transform that was hit, not to the car's root.
  const hc::Vec3 d = transform()->position() - hit.transform()->position();
  hc::GameObject& car = *hit.transform()->root()->gameObject();
  if (auto* wreck = car.GetComponent<ExplodeGameObject>()) {
    wreck->DestroyVehicleComponents();
    // Stripped of its wheels and made light, the body joins the world anew before the fling.
    hc::Physics::SyncTransforms();
  }
  if (auto* body = car.GetComponent<hc::Rigidbody>()) ApplyForce(*body, d, kCarPull);
  // Nobody gets into a car in the air: its entry volume goes.
  for (hc::Transform* part : AllBelow(*car.transform())) {
    if (part->gameObject()->CompareTag("HandleTrigger")) part->gameObject()->SetActive(false);
  }
  StartSequence(WatchForLanding(&car));
}

// The wreck watch starts once the fling has lifted the car: stripping its wheels remakes its
// body, and the ground it stood on would count as a landing.
hc::Sequence GrappleHook::WatchForLanding(hc::GameObject* car) {
  hc::Ref<hc::GameObject> flung = car;
  co_await hc::Wait(2 * hc::Time::fixedDeltaTime());
  if (hc::GameObject* c = flung.get()) c->AddComponent<DamageCar>();
}

void GrappleHook::PullHuman(const hc::RaycastHit& hit) {
  if (hc::Animator* a = anim.get()) a->Play("PullCar");
  pulling_ = true;
  const hc::Vec3 d = transform()->position() - hit.transform()->position();
  hc::Transform* npc = hit.transform()->root();
  if (npc->gameObject()->GetComponent<hc::vehicle::Pedestrian>()) DestroyHumanComponents(*npc);
  for (hc::Rigidbody* body : npc->gameObject()->GetComponentsInChildren<hc::Rigidbody>()) {
    body->angularDrag = 0;
    body->drag = 0;
    body->constraints = hc::kFreezeNone;
    ApplyForce(*body, d, kHumanPull, kHumanLift);
  }
}

void GrappleHook::DestroyHumanComponents(hc::Transform& npc) {
  hc::GameObject& walker = *npc.gameObject();
  auto* health = walker.GetComponent<hc::character::HealthController>();
  if (health && walker.GetComponent<hc::character::Ragdoll>()) {
    // Killed, the kit's walker goes limp as a ragdoll and leaves the crowd.
    health->ChangeHealth(-health->maxHealth);
  } else {
    if (auto* ai = walker.GetComponent<hc::vehicle::Pedestrian>()) hc::Destroy(ai);
    // Its walk carried its body; from now on physics does.
    if (auto* body = walker.GetComponent<hc::Rigidbody>()) {
      body->isKinematic = false;
      body->useGravity = true;
    }
  }
  // The freed bodies join the world at once, so the fling reaches them.
  hc::Physics::SyncTransforms();
}

void GrappleHook::ApplyForce(hc::Rigidbody& body, const hc::Vec3& direction, float force) {
  const hc::Vec3 v = direction + hc::Vec3(0, kCarLift, 0);
  body.AddForce(v * force);
  body.AddRelativeTorque(v * kSpin);
}

void GrappleHook::ApplyForce(hc::Rigidbody& body, const hc::Vec3& direction, float force, float yForce) {
  body.mass = 1;
  body.setVelocity(hc::vec3::zero);
  body.setAngularVelocity(hc::vec3::zero);
  const hc::Vec3 v = direction + hc::Vec3(0, yForce, 0);
  body.AddForce(v * force);
  body.AddRelativeTorque(v * kSpin);
}

void GrappleHook::LateUpdate() {
  Rope::GrapplingRope* rope = grapplingRope.get();
  if (!rope || !rope->Grappling()) return;
  if (const hc::Transform* tip = grappleTip.get()) rope->UpdateStart(tip->position());
  rope->UpdateGrapple();
  // Set after drawing, so the rope's end is drawn a frame behind what it pulls.
  if (pulling_) {
    if (const hc::Transform* pulled = targetTranform.get()) rope->UpdateEnd(pulled->position());
  }
}

void GrappleHook::StartWarp() {
  // The rope-flight animation loops and asks again each time round: one carry at a time, and
  // only while the rope is out.
  const Rope::GrapplingRope* rope = grapplingRope.get();
  if (hc::tween::IsTweening(carry_) || !rope || !rope->Grappling()) return;
  if (hc::GameObject* camera = vCam.get()) camera->SetActive(true);
  // To where he hangs on the wall, not into it: the climb's distance off the surface.
  const hc::character::FreeClimb* climb = vFreeClimb.get();
  const hc::Vec3 end = target + targetNormal_ * (climb ? climb->wallOffset : 0.0f);
  const float seconds = hc::Distance(transform()->position(), end) / kCarrySpeed;
  hc::Ref<hc::Rigidbody> body = GetComponent<hc::Rigidbody>();
  carry_ = hc::tween::Move(transform(), end, seconds)
      .setEase(hc::tween::Ease::Linear)
      // Carried, not falling: gravity must not build up a speed to fall with at the end.
      .setOnUpdate([body](float) {
        if (hc::Rigidbody* b = body.get()) b->setVelocity(hc::vec3::zero);
      })
      .setOnComplete([self = hc::Ref<GrappleHook>(this)] {
        if (GrappleHook* hook = self.get()) {
          hook->FinishGrapple();
          // Carried to the wall's face, he has reached it as surely as by touching it.
          hook->ReachWall();
        }
      })
      .id();
}

void GrappleHook::FinishGrapple() {
  hc::log::Info("FinishGrapple");
  if (hc::GameObject* camera = vCam.get()) camera->SetActive(false);
  if (hc::GameObject* gun = grapplingGun.get()) gun->SetActive(false);
}

void GrappleHook::OnCollisionEnter(const hc::Collision& collision) {
  const hc::GameObject* other = collision.gameObject();
  if (other && other->CompareTag("FreeClimb")) ReachWall();
}

void GrappleHook::ReachWall() {
  const Rope::GrapplingRope* rope = grapplingRope.get();
  if (!rope || !rope->Grappling()) return;
  UnGrapple();
  if (hc::character::FreeClimb* climb = vFreeClimb.get()) climb->EnterClimb();
}

void GrappleHook::UnGrapple() {
  if (hc::GameObject* camera = vCam.get(); camera && camera->activeInHierarchy()) camera->SetActive(false);
  if (Rope::GrapplingRope* rope = grapplingRope.get()) {
    rope->UnGrapple();
    rope->UpdateGrapple();
  }
  if (hc::Animator* a = anim.get()) a->SetBool("Roping", false);
}

void GrappleHook::PullCarEnd() {
  if (Rope::GrapplingRope* rope = grapplingRope.get()) {
    rope->UnGrapple();
    rope->UpdateGrapple();
  }
  if (hc::GameObject* gun = grapplingGun.get()) gun->SetActive(false);
  pulling_ = false;
}

void GrappleHook::TryClimb() {
  if (hc::character::FreeClimb* climb = vFreeClimb.get()) climb->EnterClimb();
}
