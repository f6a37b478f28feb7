/*
 * Checks that components can be created by type name and filled from JSON through the type
 * registry. The test holds back the lifecycle while it adds a body, a box and a wheel and sets
 * their fields, then resumes and syncs the hierarchy. Afterwards it reads the plain members, and
 * the box's bounds and attached body, to see that the values arrived in time.
 */
#include "engine/physics/physics_types.h"

#include <nlohmann/json.hpp>

#include "engine/core/type_registry.h"
#include "engine/physics/wheel_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace hc::testing {
namespace {

class PhysicsTypesTest : public PhysicsTest {
 protected:
  // Sets a field through the registry, as the scene loader does.
  static void Set(Component& c, const std::string& field, const nlohmann::json& value) {
    // An unknown field name fails the test instead of being skipped. The ASSERT leaves only this
    // helper, so the remaining fields are still set.
    const FieldInfo* info = c.type()->FindField(field);
    ASSERT_NE(info, nullptr) << c.type()->name << "." << field;
    FieldContext context;
    info->set(&c, value, context);
  }
};

TEST_F(PhysicsTypesTest, SceneDataConfiguresBodiesCollidersAndWheels) {
  GameObject* go = GameObject::Create("Car");
  engine.SuspendLifecycle();
  // The casts are unchecked, so the registry name must match the type it is cast to.
  auto* body = static_cast<Rigidbody*>(go->AddComponent(*Registry::Get().Find("Rigidbody")));
  auto* box = static_cast<BoxCollider*>(go->AddComponent(*Registry::Get().Find("BoxCollider")));
  GameObject* w = GameObject::Create("Wheel");
  w->transform()->SetParent(go->transform());
  auto* wheel =
      static_cast<WheelCollider*>(w->AddComponent(*Registry::Get().Find("WheelCollider")));
  Set(*body, "mass", 1200);
  Set(*body, "useGravity", false);
  Set(*box, "size", {2, 1, 4});
  Set(*box, "isTrigger", true);
  // A braced list made up of pairs that start with a string becomes a JSON object, while the size
  // above becomes an array.
  Set(*box, "material", {{"friction", 0.9}, {"bounciness", 0.25}});
  Set(*wheel, "suspensionSpring", {{"spring", 60000}, {"damper", 3000}});
  Set(*wheel, "sidewaysFriction", {{"stiffness", 0.5}});
  engine.ResumeLifecycle();
  engine.SyncHierarchy(*go);

  EXPECT_EQ(body->mass, 1200);
  EXPECT_FALSE(body->useGravity);
  EXPECT_EQ(box->size, Vec3(2, 1, 4));
  EXPECT_TRUE(box->isTrigger);
  EXPECT_EQ(box->material, (PhysicsMaterial{0.9f, 0.25f}));
  EXPECT_EQ(wheel->suspensionSpring.spring, 60000);
  EXPECT_EQ(wheel->suspensionSpring.targetPosition, 0.5f) << "unset record fields keep defaults";
  EXPECT_EQ(wheel->sidewaysFriction.stiffness, 0.5f);
  EXPECT_EQ(wheel->sidewaysFriction.extremumSlip, 0.2f);
  // The object has no scale or rotation, so the world bounds equal the size exactly.
  EXPECT_EQ(box->bounds().size(), Vec3(2, 1, 4)) << "fields were set before the collider woke";
  EXPECT_EQ(box->attachedRigidbody(), body);
}

}  // namespace
}  // namespace hc::testing
