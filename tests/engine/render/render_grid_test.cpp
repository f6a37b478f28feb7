// The spatial index behind drawing: what a view finds as renderers come, move and go.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/render/camera_view.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_object.h"
#include "engine/render/render_world.h"
#include "tests/engine/render/render_test_support.h"

namespace hc {
namespace {

class RenderGridTest : public ::testing::Test, protected testing::RenderFixture {
 protected:
  MeshRenderer* BoxAt(Vec3 position) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box);
    go->transform()->setPosition(position);
    return go->GetComponent<MeshRenderer>();
  }
  // Asks for exactly one entry, so a renderer reported twice, say from two cells it overlaps,
  // fails just as a missed one does.
  bool Found(const Camera& camera, const Renderer* r) {
    std::vector<Renderer*> found;
    RenderWorld::Query(CameraView(camera), found);
    return std::count(found.begin(), found.end(), r) == 1;
  }
};

TEST_F(RenderGridTest, AViewFindsWhatIsInItFollowingMovesAcrossCells) {
  Camera* camera = NewCamera("Cam", {0, 0, 0});
  MeshRenderer* ahead = BoxAt({0, 0, 10});
  MeshRenderer* behind = BoxAt({0, 0, -10});
  MeshRenderer* far = BoxAt({0, 0, 900});
  EXPECT_TRUE(Found(*camera, ahead));
  EXPECT_FALSE(Found(*camera, behind));
  EXPECT_TRUE(Found(*camera, far));
  // Several cells away, then into view again through a parent.
  ahead->transform()->setPosition({500, 0, -500});
  EXPECT_FALSE(Found(*camera, ahead));
  GameObject* carrier = GameObject::Create("Carrier");
  behind->transform()->SetParent(carrier->transform(), true);
  // Only the parent moves here, yet the box goes from z -10 to 290 and into view, so the index has
  // to follow changes made higher up the tree.
  carrier->transform()->setPosition({0, 0, 300});
  EXPECT_TRUE(Found(*camera, behind));
}

TEST_F(RenderGridTest, DisabledAndDestroyedRenderersAreNotFoundAndLayerDistancesApply) {
  Camera* camera = NewCamera("Cam", {0, 0, 0});
  // Layer 12 is cut off at 50: the prop is too far away at 80 and is found once it stands at 40.
  camera->layerCullDistances[12] = 50;
  MeshRenderer* hidden = BoxAt({0, 0, 10});
  MeshRenderer* gone = BoxAt({1, 0, 10});
  MeshRenderer* prop = BoxAt({0, 0, 80});
  prop->gameObject()->setLayer(12);
  hidden->setEnabled(false);
  Destroy(gone->gameObject());
  // The frame runs between Destroy and the queries, so the destroyed box is out of the index by
  // then.
  Frames(1);
  EXPECT_FALSE(Found(*camera, hidden));
  EXPECT_FALSE(Found(*camera, prop));
  hidden->setEnabled(true);
  prop->transform()->setPosition({0, 0, 40});
  EXPECT_TRUE(Found(*camera, hidden));
  EXPECT_TRUE(Found(*camera, prop));
  std::vector<Renderer*> found;
  RenderWorld::Query(CameraView(*camera), found);
  // The two are hidden and prop. The total also shows that the destroyed box is absent, without a
  // lookup by its old pointer.
  EXPECT_EQ(found.size(), 2u);
}

}  // namespace
}  // namespace hc
