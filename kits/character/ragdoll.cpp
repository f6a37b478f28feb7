#include "kits/character/ragdoll.h"

#include <array>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/cone_twist_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "kits/character/health_controller.h"

namespace hc::character {

namespace {

enum class JointKind { None, Cone, Hinge };

// One rigid part: the bone it moves, the part it hangs from, and the capsule around the segment
// from `from` (the bone itself when null) to `to` (or `reach` metres up the bone when null),
// stretched to cover a hand, a foot or the crown of the head. Sizes are metres at the body's
// own scale. A cone's limits are its forward swing, side swing and twist; a hinge's its least
// and greatest angle about the bone's right axis.
struct PartRecipe {
  std::string_view bone;
  std::string_view parent;
  std::string_view from;
  std::string_view to;
  float reach;
  float stretch;
  float radius;
  float mass;  // share of the whole
  JointKind joint;
  float limit1, limit2, twist;
};

// Elbows bend the forearm forwards (a turn about -right) and knees the shin backwards.
constexpr std::array<PartRecipe, 11> kParts{{
    {"Hips", "", "LeftUpperLeg", "RightUpperLeg", 0, 1, 0.12f, 0.15f, JointKind::None, 0, 0, 0},
    {"Chest", "Hips", "Spine", "Neck", 0, 1, 0.14f, 0.20f, JointKind::Cone, 25, 20, 15},
    {"Head", "Chest", "", "", 0.22f, 1, 0.11f, 0.07f, JointKind::Cone, 40, 35, 40},
    {"LeftUpperArm", "Chest", "", "LeftLowerArm", 0, 1, 0.05f, 0.03f, JointKind::Cone, 80, 80, 45},
    {"LeftLowerArm", "LeftUpperArm", "", "LeftHand", 0, 1.5f, 0.045f, 0.025f, JointKind::Hinge, -140, 0, 0},
    {"RightUpperArm", "Chest", "", "RightLowerArm", 0, 1, 0.05f, 0.03f, JointKind::Cone, 80, 80, 45},
    {"RightLowerArm", "RightUpperArm", "", "RightHand", 0, 1.5f, 0.045f, 0.025f, JointKind::Hinge, -140, 0, 0},
    {"LeftUpperLeg", "Hips", "", "LeftLowerLeg", 0, 1, 0.075f, 0.11f, JointKind::Cone, 70, 35, 20},
    {"LeftLowerLeg", "LeftUpperLeg", "", "LeftFoot", 0, 1.15f, 0.06f, 0.06f, JointKind::Hinge, 0, 140, 0},
    {"RightUpperLeg", "Hips", "", "RightLowerLeg", 0, 1, 0.075f, 0.11f, JointKind::Cone, 70, 35, 20},
    {"RightLowerLeg", "RightUpperLeg", "", "RightFoot", 0, 1.15f, 0.06f, 0.06f, JointKind::Hinge, 0, 140, 0},
}};

Transform* FindBone(Transform& root, std::string_view name) {
  if (name.empty()) return nullptr;
  for (Transform* child : root.children()) {
    if (child->gameObject()->name() == name) return child;
    if (Transform* deeper = FindBone(*child, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

void Ragdoll::Awake() {
  if (HealthController* health = GetComponent<HealthController>()) {
    Ref<Ragdoll> self(this);
    Ref<HealthController> watched(health);
    health->onDead.AddListener([self, watched] {
      if (!self || !watched) return;
      const Damage& hit = watched->lastDamage();
      Vec3 from = self->transform()->position() + self->transform()->forward();
      if (hit.hitPosition) {
        from = *hit.hitPosition;
      } else if (hit.sender) {
        from = hit.sender->position();
      }
      Vec3 away = self->transform()->position() - from;
      away.y = 0;
      away = Normalized(away);
      if (away == vec3::zero) away = -self->transform()->forward();
      self->KnockDown((away + vec3::up / 3.0f) * self->knockSpeed);
    });
  }
}

void Ragdoll::GoLimp() { KnockDown(vec3::zero); }

void Ragdoll::KnockDown(const Vec3& velocity) {
  if (!limp_) {
    limp_ = true;
    StandDownAnimatedBody();
    BuildParts();
    onLimp.Invoke();
  }
  if (velocity == vec3::zero) return;
  for (const Ref<Rigidbody>& part : parts_)
    if (part) part->AddForce(velocity, ForceMode::VelocityChange);
}

void Ragdoll::StandDownAnimatedBody() {
  for (Animator* animator : GetComponentsInChildren<Animator>()) animator->setEnabled(false);
  for (const auto& component : gameObject()->components()) {
    if (auto* body = dynamic_cast<Rigidbody*>(component.get())) body->setEnabled(false);
    if (auto* collider = dynamic_cast<Collider*>(component.get())) collider->setEnabled(false);
  }
}

void Ragdoll::BuildParts() {
  Transform& root = *transform();
  struct Built {
    const PartRecipe* recipe;
    Transform* bone;
    Vec3 start;
    Vec3 end;
  };
  std::vector<Built> built;
  // Shapes are measured in the pose the body is in now, before any bone moves.
  for (const PartRecipe& recipe : kParts) {
    Transform* bone = FindBone(root, recipe.bone);
    if (!bone) continue;
    Transform* from = recipe.from.empty() ? bone : FindBone(root, recipe.from);
    Transform* to = FindBone(root, recipe.to);
    if (!from || (!recipe.to.empty() && !to)) continue;
    const float scale = bone->lossyScale().y;
    const Vec3 start = from->position();
    Vec3 end = to ? to->position() : start + bone->up() * recipe.reach * scale;
    end = start + (end - start) * recipe.stretch;
    built.push_back({&recipe, bone, start, end});
  }
  float shares = 0;
  for (const Built& b : built) shares += b.recipe->mass;
  // Every part directly under the object, so that no part's body moves another's.
  for (const Built& b : built) b.bone->SetParent(&root, true);

  std::vector<Collider*> shapes;
  for (const Built& b : built) {
    GameObject* bone = b.bone->gameObject();
    auto* body = bone->AddComponent<Rigidbody>();
    body->mass = totalMass * b.recipe->mass / shares;
    body->angularDrag = 0.5f;
    GameObject* shape = GameObject::Create(bone->name() + "Shape", bone->scene());
    shape->setLayer(bone->layer());
    shape->transform()->SetParent(b.bone, false);
    const Vec3 segment = b.end - b.start;
    shape->transform()->SetPositionAndRotation(
        (b.start + b.end) * 0.5f, FromToRotation(vec3::up, Magnitude(segment) > 0 ? segment : vec3::up));
    auto* capsule = shape->AddComponent<CapsuleCollider>();
    const float scale = b.bone->lossyScale().y;
    capsule->radius = b.recipe->radius;
    capsule->height = Magnitude(segment) / scale + 2 * b.recipe->radius;
    shapes.push_back(capsule);
    parts_.emplace_back(body);
  }
  for (const Built& b : built) {
    if (b.recipe->joint == JointKind::None) continue;
    Transform* parent = nullptr;
    for (const Built& other : built)
      if (other.recipe->bone == b.recipe->parent) parent = other.bone;
    if (!parent) continue;
    GameObject* bone = b.bone->gameObject();
    const Vec3 along = b.bone->InverseTransformDirection(Normalized(b.end - b.start));
    if (b.recipe->joint == JointKind::Cone) {
      auto* joint = bone->AddComponent<ConeTwistJoint>();
      joint->connectedBody = parent->GetComponent<Rigidbody>();
      joint->axis = along;
      joint->swingAxis = vec3::forward;
      joint->swingLimit1 = b.recipe->limit1;
      joint->swingLimit2 = b.recipe->limit2;
      joint->twistLimit = b.recipe->twist;
    } else {
      auto* joint = bone->AddComponent<HingeJoint>();
      joint->connectedBody = parent->GetComponent<Rigidbody>();
      joint->axis = vec3::right;
      joint->useLimits = true;
      joint->minAngle = b.recipe->limit1;
      joint->maxAngle = b.recipe->limit2;
    }
  }
  // The joints hold the parts together; parts that overlap at the seams must not push apart.
  for (std::size_t i = 0; i < shapes.size(); ++i)
    for (std::size_t j = i + 1; j < shapes.size(); ++j) Physics::IgnoreCollision(*shapes[i], *shapes[j]);
}

}  // namespace hc::character
