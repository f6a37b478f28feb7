/*
 * Gives the physics tests an engine that they step by hand, builders for common objects and a
 * component that logs physics callbacks. A test builds its scene, calls Steps and then inspects
 * the bodies or the recorder's entries. Objects made by the builders are not handed an engine, so
 * they rely on the fixture's one being alive.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace hc::testing {

// One engine stepped at exactly one fixed step (0.02 s) per frame, and small scene builders.
class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  // The engine member is constructed before this body runs, so the types are registered with an
  // engine already in place. A new fixture is made for each test, so both calls must bear being
  // repeated within one process.
  PhysicsTest() {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
  }

  void Steps(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kStep);
  }

  // Adds a component whose fields are set before it wakes, as the scene loader does.
  template <class T, class F>
  T* AddConfigured(GameObject* go, F&& configure) {
    // The fields must be set between suspending and resuming; otherwise the component could wake
    // with its defaults. SyncComponent comes last, once the lifecycle runs again.
    engine.SuspendLifecycle();
    T* c = go->AddComponent<T>();
    configure(*c);
    engine.ResumeLifecycle();
    engine.SyncComponent(*c);
    return c;
  }

  // Makes a box without a Rigidbody, centred on the position.
  GameObject* StaticBox(const std::string& name, const Vec3& position, const Vec3& size,
                        bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    AddConfigured<BoxCollider>(go, [&](BoxCollider& b) {
      b.size = size;
      b.isTrigger = trigger;
    });
    return go;
  }

  // A 1 m dynamic box.
  Rigidbody* DynamicBox(const std::string& name, const Vec3& position, float mass = 1) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = mass;
    go->AddComponent<BoxCollider>();
    return body;
  }

  // A floor whose top is at y = 0.
  GameObject* Ground(float size = 100) {
    return StaticBox("Ground", {0, -0.5f, 0}, {size, 1, size});
  }

  Engine engine;
};

// Records the physics callbacks its object receives, with the fixed step they came in.
class ContactRecorder final : public Component {
 public:
  struct Entry {
    std::string what;
    // The name is copied, so an entry stays readable after the other object has been destroyed.
    std::string other;
    int step;
    Collision collision;
  };

  // Steps are counted from when this recorder starts to run, so numbers from two recorders compare
  // only if both started together.
  void FixedUpdate() override { ++step; }
  void OnTriggerEnter(Collider& other) override { Add("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Add("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Add("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { Add("CollisionEnter", *c.collider, c); }
  void OnCollisionStay(const Collision& c) override { Add("CollisionStay", *c.collider, c); }
  void OnCollisionExit(const Collision& c) override { Add("CollisionExit", *c.collider, c); }

  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& e : entries) n += e.what == what;
    return n;
  }
  // The pointer goes into the entries vector, so it may dangle once another callback is logged.
  // Returns null when there is no such entry.
  const Entry* First(const std::string& what) const {
    for (const auto& e : entries)
      if (e.what == what) return &e;
    return nullptr;
  }

  std::vector<Entry> entries;
  int step = 0;

 private:
  // Trigger callbacks bring no collision data, so their entries hold a default Collision.
  void Add(const std::string& what, Collider& other, const Collision& c = {}) {
    entries.push_back({what, other.gameObject()->name(), step, c});
  }
};

}  // namespace hc::testing
