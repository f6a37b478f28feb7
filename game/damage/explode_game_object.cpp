#include "game/damage/explode_game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/type_registry.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/damage/random_mat_color.h"
#include "game/util/destroy_game_object.h"
#include "kits/vehicle/traffic_ai.h"
#include "kits/vehicle/traffic_manager.h"

namespace {

constexpr float kThrowForce = 500;        // newtons upwards, over one step
constexpr float kWheelsAfter = 0.3f;      // seconds
constexpr float kWreckLasts = 5.35f;      // seconds
constexpr float kWheelLasts = 5;          // seconds after it flew off
constexpr float kWheelForceMin = 150;     // newtons sideways, over one step
constexpr float kWheelForceMax = 350;
// The mass a stripped body is left with, so that the blast throws it.
constexpr float kWreckMass = 1;
// The vehicle-entry part that holds the seats and handles; it goes with the driving.
constexpr const char* kHandOverParts = "CarComponents";

// A wheel's place in the order back left, back right, front left, front right.
int WheelOrder(const hc::Transform& vehicle, const hc::Transform& wheel) {
  const hc::Vec3 local = vehicle.InverseTransformPoint(wheel.position());
  return (local.z > 0 ? 2 : 0) + (local.x > 0 ? 1 : 0);
}

}  // namespace

void ExplodeGameObject::Start() {
  // The traffic remover may go first when the wreck is taken away; its reach is kept for then.
  if (const DestroyGameObject* remover = GetComponent<DestroyGameObject>()) clearDistance_ = remover->clearDistance;
  vehicleControl = GetComponent<hc::vehicle::CarController>();
  if (!canDestroyWheels || !vehicleControl) return;
  std::vector<hc::Transform*> models;
  for (const hc::vehicle::VehicleWheel& w : vehicleControl->wheels)
    if (w.model) models.push_back(w.model.get());
  const hc::Transform& self = *transform();
  std::stable_sort(models.begin(), models.end(), [&](const hc::Transform* a, const hc::Transform* b) {
    return WheelOrder(self, *a) < WheelOrder(self, *b);
  });
  wheels.clear();
  for (hc::Transform* model : models) wheels.emplace_back(model->gameObject());
}

namespace {
// Destroyed at the end of the frame, idle already: a wheel left springing under a 1 kg body
// would fling it away in the steps before then.
void StopAndDestroy(hc::Component* component) {
  if (!component) return;
  component->setEnabled(false);
  hc::Destroy(component);
}
}  // namespace

void ExplodeGameObject::DestroyVehicleComponents() {
  StopAndDestroy(GetComponent<hc::vehicle::CarController>());
  StopAndDestroy(GetComponent<hc::vehicle::TrafficAI>());
  for (const auto& c : gameObject()->components())
    if (c->type() && c->type()->name == kHandOverParts) StopAndDestroy(c.get());
  for (hc::WheelCollider* wheel : GetComponentsInChildren<hc::WheelCollider>(true)) StopAndDestroy(wheel);
  if (hc::Rigidbody* body = GetComponent<hc::Rigidbody>()) body->mass = kWreckMass;
}

void ExplodeGameObject::Explode() {
  if (exploded_) return;
  exploded_ = true;
  if (GetComponent<hc::vehicle::CarController>()) DestroyVehicleComponents();
  if (components) hc::Destroy(components.get());
  if (!explodeParticle.empty())
    hc::InstantiateTemplate(explodeParticle, transform()->position(), hc::QuatIdentity(), transform());
  // The stripped body's new mass applies before the step that this push acts over.
  if (hc::Rigidbody* body = GetComponent<hc::Rigidbody>())
    body->AddForce({0, kThrowForce, 0}, hc::ForceMode::Force);
  if (RandomMatColor* paint = GetComponentInChildren<RandomMatColor>()) paint->DestoryMatColor();
  OnExplode.Invoke();
  if (canDestroyWheels) Invoke("DestroyWheels", kWheelsAfter);
  hc::Destroy(gameObject(), kWreckLasts);
}

void ExplodeGameObject::DestroyWheels() {
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    hc::GameObject* wheel = wheels[i].get();
    if (!wheel) continue;
    wheel->transform()->SetParent(nullptr, true);
    auto* renderer = wheel->GetComponent<hc::MeshRenderer>();
    if (renderer && matDestroy) renderer->setMaterial(matDestroy);
    auto* body = wheel->AddComponent<hc::Rigidbody>();
    auto* sphere = wheel->AddComponent<hc::SphereCollider>();
    if (renderer) {
      // The tyre's own size: its widest extent in the object's unscaled space.
      const hc::Vec3 size = renderer->bounds().size() / wheel->transform()->lossyScale();
      sphere->radius = std::max({size.x, size.y, size.z}) * 0.5f;
    }
    const float f = hc::Random::Range(kWheelForceMin, kWheelForceMax);
    // The right-hand wheels (1 and 3 of four) fly right; with more wheels, each by its side.
    const bool rightHand = WheelOrder(*transform(), *wheel->transform()) % 2 == 1;
    body->AddForce(wheel->transform()->right() * (rightHand ? f : -f), hc::ForceMode::Force);
    hc::Destroy(wheel, kWheelLasts);
  }
}

void ExplodeGameObject::OnDestroy() {
  if (!canDestroyWheels) return;
  hc::vehicle::TrafficManager* manager = hc::vehicle::TrafficManager::ins.get();
  if (!manager || !manager->player || !clearDistance_) return;
  // Farther away the traffic remover takes it and counts it itself.
  if (hc::Distance(transform()->position(), manager->player->position()) < *clearDistance_)
    --manager->currentVehicles;
}
