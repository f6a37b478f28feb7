/*
 * Covers what shapes a navigation mesh besides plain colliders: jump links between separate
 * surfaces, and modifiers that block an area or leave an object out. Links and modifiers are read
 * when the mesh is built, so the tests add them first, then build and query.
 */
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_link.h"
#include "engine/nav/nav_mesh_modifier.h"
#include "nav_fixture.h"

namespace hc::testing {
namespace {

// A low roof (top at 2.5 m, too high to step down from) beside a floor, with no ramp: only a
// jump link joins them.
class NavLinkTest : public NavTest {
 protected:
  void SetUp() override {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    Box("Roof", {0, 1.25f, -6}, {6, 2.5f, 6});
  }

  void AddJump() {
    GameObject* go = GameObject::Create("Jump");
    go->transform()->setPosition({0, 2.5f, -4});
    auto* link = go->AddComponent<NavMeshLink>();
    // Link points are relative to the object, so the jump runs from (0, 2.5, -4) on the roof to
    // (0, 0, -1.5) on the floor, 1.5 m past the roof's edge at z = -3.
    link->startPoint = {0, 0, 0};
    link->endPoint = {0, -2.5f, 2.5f};
  }

  NavMeshPathStatus RoofToFloor(int areaMask = NavMesh::AllAreas) {
    // The mesh is built anew on each call, so a link added since the last call takes part.
    NavWorld::Current().SetMesh(BuildMesh());
    NavMeshPath path;
    NavMesh::CalculatePath({0, 2.5f, -6}, {0, 0, 5}, areaMask, path);
    return path.status;
  }
};

TEST_F(NavLinkTest, AJumpLinkJoinsALowRoofToTheFloorOneWay) {
  EXPECT_EQ(RoofToFloor(), NavMeshPathStatus::PathPartial) << "no way down without the link";
  AddJump();
  EXPECT_EQ(RoofToFloor(), NavMeshPathStatus::PathComplete);
  EXPECT_EQ(RoofToFloor(1 << nav_area::kWalkable), NavMeshPathStatus::PathPartial)
      << "the jump area is left out of the mask";
  NavMeshPath up;
  NavMesh::CalculatePath({0, 0, 5}, {0, 2.5f, -6}, NavMesh::AllAreas, up);
  EXPECT_EQ(up.status, NavMeshPathStatus::PathPartial) << "the link goes down only";
}

TEST_F(NavLinkTest, NotWalkableModifiersBlockAndIgnoredObjectsAreLeftOut) {
  GameObject* blocked = Box("Flowerbed", {5, 0.05f, 5}, {4, 0.1f, 4});
  blocked->AddComponent<NavMeshModifier>()->area = nav_area::kNotWalkable;
  GameObject* ignored = Box("Barrier", {-5, 1, 5}, {4, 2, 4});
  ignored->AddComponent<NavMeshModifier>()->ignoreFromBuild = true;
  NavWorld::Current().SetMesh(BuildMesh());
  NavMeshHit hit;
  // The flowerbed reaches 2 m from its centre, so a 1 m search stays within it and must find
  // nothing.
  EXPECT_FALSE(NavMesh::SamplePosition({5, 0.1f, 5}, hit, 1.0f, NavMesh::AllAreas));
  EXPECT_TRUE(NavMesh::SamplePosition({-5, 0, 5}, hit, 0.3f, NavMesh::AllAreas));
  EXPECT_NEAR(hit.position.y, 0, 0.25f) << "the floor under the ignored barrier is walkable";
}

}  // namespace
}  // namespace hc::testing
