#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/collision_object_info.h"
#include "engine/physics/pose.h"

class btCompoundShape;
class btRigidBody;

namespace hc {

class Collider;
class PhysicsWorld;

// How AddForce and its relatives apply a vector. Force and Acceleration act over the current
// (or next) step only; Impulse and VelocityChange change the velocity at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bits of Rigidbody::constraints: axes (in world space) a body may not move along or turn about.
enum RigidbodyConstraints : int {
  kFreezeNone = 0,
  kFreezePositionX = 1 << 1,
  kFreezePositionY = 1 << 2,
  kFreezePositionZ = 1 << 3,
  kFreezeRotationX = 1 << 4,
  kFreezeRotationY = 1 << 5,
  kFreezeRotationZ = 1 << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

// A simulated body. Its colliders are those on its object and on descendants that have no
// nearer body. Dynamic bodies move their transform after every step; kinematic bodies follow
// their transform and push dynamic ones. Moving the transform from code teleports the body.
// The fields may change at any time; the world applies them before the next step.
class Rigidbody final : public Component {
 public:
  float mass = 1;
  // Linear and angular velocity scale by 1 / (1 + drag × step) every step.
  float drag = 0;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  int constraints = kFreezeNone;
  float maxAngularVelocity = 7;  // radians per second
  // A body that stays below both speeds for two seconds falls asleep.
  float sleepLinearThreshold = 0.1f;   // metres per second
  float sleepAngularThreshold = 0.1f;  // radians per second

  Rigidbody();
  ~Rigidbody() override;

  Vec3 velocity() const;
  void setVelocity(const Vec3& v);
  Vec3 angularVelocity() const;  // radians per second, world space
  void setAngularVelocity(const Vec3& w);
  // Where the simulation has the body (its transform's origin and rotation).
  Vec3 position() const;
  Quat rotation() const;

  // In the body's local space, unscaled. Computed from the colliders until set.
  Vec3 centerOfMass() const { return com_; }
  void setCenterOfMass(const Vec3& local);
  void ResetCenterOfMass();
  Vec3 worldCenterOfMass() const;

  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);

  // Kinematic bodies travel there during the next step (pushing what is in the way); dynamic
  // bodies are placed there before it.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  Vec3 GetPointVelocity(const Vec3& worldPoint) const;
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ContactTracker;
  friend class PhysicsWorld;
  friend class WheelCollider;
  friend class Collider;
  friend class Joint;
  friend struct CollisionObjectInfo;

  // The settings Bullet has, to apply only what changed.
  struct Applied {
    bool valid = false;
    float mass = 0;
    bool kinematic = false;
    bool gravity = false;
    int constraints = 0;
    float sleepLinear = 0;
    float sleepAngular = 0;
  };

  const btRigidBody* bulletBody() const { return body_.get(); }
  float BodyMass() const;
  // The mass a push along `direction` at `point` meets, turning included.
  float EffectiveMass(const Vec3& point, const Vec3& direction) const;
  bool IsAwake() const;
  Pose TransformPose() const;
  Collider* SolidAt(int index) const;
  void AddSolid(PhysicsWorld& world, Collider& collider);
  void RemoveSolid(PhysicsWorld& world, Collider& collider);
  // Rebuilds the shape, centre of mass and mass properties from the colliders and places the
  // body at its transform.
  void Rebuild(PhysicsWorld& world);
  void SyncBeforeStep(PhysicsWorld& world);
  void SyncAfterStep(float step);
  void Teleport(PhysicsWorld& world, const Pose& pose);
  void ApplySettings(PhysicsWorld& world);
  void ApplyMass();
  void ApplyGravity(const Vec3& worldGravity);
  void ApplyConstraints();
  Vec3 WorldInertia(const Vec3& torque) const;

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  CollisionObjectInfo info_;
  std::vector<Collider*> solids_;    // in compound child order
  std::vector<Collider*> attached_;  // every collider that moves with the body
  bool registered_ = false;
  bool inWorld_ = false;
  bool layoutDirty_ = false;
  std::size_t worldSlot_ = 0;
  Vec3 com_{0, 0, 0};
  bool comExplicit_ = false;
  Applied applied_;
  std::uint64_t syncedVersion_ = 0;
  std::optional<Vec3> movePosition_;
  std::optional<Quat> moveRotation_;
  std::optional<Pose> kinematicTarget_;
  Vec3 stepStartVelocity_{0, 0, 0};
  int wheelCount_ = 0;
};

}  // namespace hc
