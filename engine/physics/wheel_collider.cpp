#include "engine/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/physics_query.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace hc {

namespace {
constexpr float kTwoPi = 6.283185307179586f;
}  // namespace

void WheelCollider::OnEnable() { PhysicsWorld::Current().Register(*this); }

void WheelCollider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->Unregister(*this);
  grounded_ = false;
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  if (!grounded_) return false;
  hit = hit_;
  return true;
}

void WheelCollider::GetWorldPose(Vec3& position, Quat& rotation) const {
  const Transform* t = transform();
  float travel = grounded_ ? suspensionDistance - compression_ : suspensionDistance;
  position = t->TransformPoint(center) - t->up() * travel;
  rotation = t->rotation() * AngleAxis(steerAngle, vec3::up) * AngleAxis(spinAngle_, vec3::right);
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / kTwoPi; }

void WheelCollider::ResolveBody(PhysicsWorld& world) {
  if (body_ && bodyEpoch_ == world.bodyEpoch() && transform()->IsChildOf(*body_->transform()))
    return;
  body_ = world.BodyFor(*gameObject());
  bodyEpoch_ = world.bodyEpoch();
}

void WheelCollider::SpinFreely(float step) {
  float inertia = 0.5f * std::max(mass, 1e-3f) * std::max(radius * radius, 1e-6f);
  angularVelocity_ += motorTorque / inertia * step;
  angularVelocity_ =
      mathf::MoveTowards(angularVelocity_, 0.0f, std::abs(brakeTorque) / inertia * step);
  angularVelocity_ /= 1.0f + wheelDampingRate * step;
  spinAngle_ = mathf::Repeat(spinAngle_ + angularVelocity_ * step * kRad2Deg, 360.0f);
}

bool WheelCollider::Rolls(float step) const {
  return body_ && !body_->isKinematic && radius > 0 && step > 0;
}

physics_query::RayQuery WheelCollider::GroundRay(PhysicsWorld& world) const {
  const Transform* t = transform();
  physics_query::RayQuery ray;
  ray.origin = t->TransformPoint(center);
  ray.direction = -t->up();
  ray.maxDistance = std::max(suspensionDistance, 0.0f) + radius;
  ray.filter.layers = world.rules().layers().Row(body_->gameObject()->layer());
  ray.filter.hitTriggers = false;
  ray.filter.ignoreBody = body_;
  ray.filter.precise = true;
  return ray;
}

void WheelCollider::Step(PhysicsWorld& world, float step, const physics_query::RayAnswer* groundRay) {
  Rigidbody* body = body_;
  grounded_ = false;
  compression_ = 0;
  sprungMass_ = body ? body->mass / static_cast<float>(std::max(1, body->wheelCount_)) : 0.0f;
  if (!groundRay || !groundRay->found) {
    SpinFreely(step);
    return;
  }
  const RaycastHit& ground = groundRay->hit;
  const Transform* t = transform();
  const Vec3 up = t->up();
  const Vec3 origin = t->TransformPoint(center);
  const float travelMax = std::max(suspensionDistance, 0.0f);
  grounded_ = true;
  const float travel = std::clamp(ground.distance - radius, 0.0f, travelMax);
  compression_ = travelMax - travel;

  Rigidbody* groundBody = ground.rigidbody();
  const Vec3 gravity = body->useGravity ? world.gravity() : vec3::zero;
  // Tyre forces act (and slip is measured) at the application point.
  const Vec3 at = origin - up * (travel + radius - forceAppPointDistance);
  Vec3 v = body->GetPointVelocity(at);
  if (groundBody) v -= groundBody->GetPointVelocity(at);

  // Suspension: the wheel's share of the weight, the spring about its target, the damper.
  Vec3 strut = body->GetPointVelocity(origin);
  if (groundBody) strut -= groundBody->GetPointVelocity(ground.point);
  const float compressionSpeed = -glm::dot(strut, up);
  float load =
      sprungMass_ * std::max(0.0f, -glm::dot(gravity, up)) +
      suspensionSpring.spring * (compression_ - suspensionSpring.targetPosition * travelMax) +
      suspensionSpring.damper * compressionSpeed;
  load = std::max(load, 0.0f);

  // The tyre's frame on the ground.
  const Vec3 n = ground.normal;
  Vec3 forward = AngleAxis(steerAngle, up) * t->forward();
  forward = Normalized(forward - n * glm::dot(forward, n));
  const Vec3 side = Normalized(glm::cross(n, forward));
  const float vLong = glm::dot(v, forward);
  const float vLat = glm::dot(v, side);
  // Speeds at the end of the step under gravity alone: what brakes and side grip may cancel,
  // so that a held wheel stands still on a slope instead of creeping. Each wheel cancels its
  // share, through the body's effective mass at the point (turning included), which keeps the
  // wheels of one body from overcorrecting each other.
  const float vLongNext = vLong + glm::dot(gravity, forward) * step;
  const float vLatNext = vLat + glm::dot(gravity, side) * step;
  const float share = 1.0f / (static_cast<float>(std::max(1, body->wheelCount_)) * step);
  const float stopLong = body->EffectiveMass(at, forward) * share;
  const float stopLat = body->EffectiveMass(at, side) * share;

  // Along the ground: motor, and brakes that never push backwards; up to the grip.
  const float brakeLimit = std::abs(brakeTorque) / radius;
  const float demand =
      motorTorque / radius - std::clamp(vLongNext * stopLong, -brakeLimit, brakeLimit);
  const float gripLong = load * forwardFriction.stiffness;
  float slipForward = 0;
  float forceForward = 0;
  if (gripLong > 0 && forwardFriction.extremumValue > 0) {
    slipForward =
        forwardFriction.extremumSlip * demand / (gripLong * forwardFriction.extremumValue);
    forceForward = std::copysign(forwardFriction.Evaluate(slipForward) * gripLong, demand);
  }
  // Sideways: hold the slide, up to the grip of the slip angle (radians).
  const float slipSideways = std::atan2(vLatNext, std::abs(vLong));
  const float gripLat = sidewaysFriction.Evaluate(slipSideways) * load * sidewaysFriction.stiffness;
  const float forceSideways = -std::clamp(vLatNext * stopLat, -gripLat, gripLat);

  // A resting car is left asleep until the motor asks for more.
  if (body->IsAwake() || motorTorque != 0) {
    const Vec3 force = up * load + forward * forceForward + side * forceSideways;
    body->AddForceAtPosition(force, at);
    if (groundBody) groundBody->AddForceAtPosition(-force, ground.point);
  }

  hit_.point = ground.point;
  hit_.normal = n;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = side;
  hit_.force = load;
  hit_.forwardSlip = slipForward;
  hit_.sidewaysSlip = slipSideways;
  hit_.collider = ground.collider;
  angularVelocity_ = vLong / radius;
  spinAngle_ = mathf::Repeat(spinAngle_ + angularVelocity_ * step * kRad2Deg, 360.0f);
}

}  // namespace hc
