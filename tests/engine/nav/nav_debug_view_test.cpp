/*
 * Checks what the navigation debug view draws once it is switched on: a surface mesh lifted
 * slightly above the navigation mesh, and a line along the path of a walking agent. The view is a
 * service of the engine and is given a few frames to create its objects before they are looked up.
 */
#include "engine/nav/nav_debug_view.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/render_types.h"
#include "nav_fixture.h"

namespace hc::testing {
namespace {

class NavDebugViewTest : public NavTest {
 protected:
  void SetUp() override {
    RegisterRenderTypes();
    LoadFixture();
  }
};

TEST_F(NavDebugViewTest, ShowsTheMeshSurfaceAndEachAgentsWayAhead) {
  NavMeshAgent* agent = Agent("Walker", {-6, 0, -12});
  const Vec3 target(6, 0, 4);
  agent->SetDestination(target);
  NavDebugView& view = engine.services().Get<NavDebugView>();
  view.SetVisible(true);
  Frames(5);

  GameObject* root = GameObject::Find("NavDebugView");
  ASSERT_NE(root, nullptr);
  const MeshPtr& surface = root->GetComponent<MeshFilter>()->mesh;
  ASSERT_NE(surface, nullptr);
  ASSERT_FALSE(surface->triangles().empty());
  for (const Vec3& v : surface->vertices()) {
    EXPECT_NEAR(v.y, NavDebugView::kLift, 0.25f);
    // The box is 0.1 m smaller than the hole on each side, so vertices close to the rim do not
    // count as inside.
    EXPECT_FALSE(v.x > -2.9f && v.x < 2.9f && v.z > -5.9f && v.z < -0.1f) << "in the hole";
  }
  for (const Vec3& n : surface->normals()) EXPECT_GT(n.y, 0.9f) << "the skin faces up";

  const auto lines = root->GetComponentsInChildren<LineRenderer>();
  ASSERT_EQ(lines.size(), 1u);
  const auto& points = lines[0]->positions();
  ASSERT_GE(points.size(), 2u);
  const Vec3 feet = agent->transform()->position() + Vec3(0, NavDebugView::kLift, 0);
  EXPECT_LT(glm::distance(points.front(), feet), 0.01f);
  EXPECT_LT(glm::distance(points.back(), target + Vec3(0, NavDebugView::kLift, 0)), 0.3f);

  view.SetVisible(false);
  // Hiding the view switches its root object off and keeps it, so the pointer found above can
  // still be used.
  EXPECT_FALSE(root->activeInHierarchy());
}

}  // namespace
}  // namespace hc::testing
