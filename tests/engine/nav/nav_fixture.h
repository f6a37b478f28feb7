#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/nav/nav_types.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_types.h"

namespace hc::testing {

// A 30 m square floor (top at y = 0, x and z from -15 to 15) with a 6 m hole at x -3..3,
// z -6..0, and a 3 m wall across the whole floor at z = 8, which cuts off the strip behind it.
class NavTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;
  static constexpr float kWallZ = 8;

  NavTest() {
    RegisterCoreTypes();
    RegisterPhysicsTypes();
    RegisterNavTypes();
  }

  GameObject* Box(const std::string& name, const Vec3& center, const Vec3& size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(center);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
  }

  void BuildFixtureScene() {
    Box("FloorSouth", {0, -0.5f, -10.5f}, {30, 1, 9});
    Box("FloorNorth", {0, -0.5f, 7.5f}, {30, 1, 15});
    Box("FloorWest", {-9, -0.5f, -3}, {12, 1, 6});
    Box("FloorEast", {9, -0.5f, -3}, {12, 1, 6});
    Box("Wall", {0, 1.5f, kWallZ}, {30, 3, 0.5f});
  }

  std::shared_ptr<NavMeshData> BuildMesh(const NavBuildSettings& settings = {}) {
    auto built = BuildNavMesh(CollectNavGeometry(), settings);
    EXPECT_TRUE(built) << built.Error();
    return built ? std::shared_ptr<NavMeshData>(std::move(built).Value()) : nullptr;
  }

  // The fixture scene with its mesh in the navigation world.
  void LoadFixture(const NavBuildSettings& settings = {}) {
    BuildFixtureScene();
    NavWorld::Current().SetMesh(BuildMesh(settings));
  }

  NavMeshAgent* Agent(const std::string& name, const Vec3& position, float stoppingDistance = 0,
                      float baseOffset = 0) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    engine.SuspendLifecycle();
    auto* agent = go->AddComponent<NavMeshAgent>();
    agent->stoppingDistance = stoppingDistance;
    agent->baseOffset = baseOffset;
    engine.ResumeLifecycle();
    engine.SyncComponent(*agent);
    return agent;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(kFrame);
  }

  Engine engine;
};

}  // namespace hc::testing
