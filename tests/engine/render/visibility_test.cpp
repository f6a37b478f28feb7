/*
 * Checks which renderers count as visible once a frame has run the render pass over the cameras.
 * The fixture tests place unit boxes, step a frame and read isVisible, changing distance, layer,
 * culling mask, scale and enabled state between passes. The last test needs no engine: it builds
 * an orthographic frustum directly and tries points and boxes just inside and outside its sides.
 */
#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_object.h"
#include "engine/render/view_frustum.h"
#include "tests/engine/render/render_test_support.h"

namespace hc {
namespace {

class VisibilityTest : public ::testing::Test, protected testing::RenderFixture {
 protected:
  MeshRenderer* BoxAt(Vec3 position, int layer = 0) {
    GameObject* go = CreatePrimitive(PrimitiveType::Box);
    go->transform()->setPosition(position);
    go->setLayer(layer);
    return go->GetComponent<MeshRenderer>();
  }
};

TEST_F(VisibilityTest, ARendererIsVisibleOnlyInsideSomeCamerasView) {
  NewCamera("Cam", {0, 0, 0});
  // The far plane is at 1000 and a box reaches 0.5 each way from its centre. The one at 999
  // therefore ends at 999.5 and is seen, while the one at 1002 starts at 1001.5 and is not.
  struct Case {
    Vec3 position;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, true},     // straight ahead
      {{0, 0, -10}, false},   // behind
      {{30, 0, 10}, false},   // far to the right of a 60 degree view
      {{0, 0, 999}, true},    // just inside the far plane
      {{0, 0, 1002}, false},  // beyond it
      {{0, 0, 0.5f}, true},   // straddling the near plane
  };
  std::vector<MeshRenderer*> boxes;
  for (const Case& c : cases) boxes.push_back(BoxAt(c.position));
  EXPECT_FALSE(boxes[0]->isVisible()) << "nothing is visible before the first pass";
  Frames(1);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    EXPECT_EQ(boxes[i]->isVisible(), cases[i].visible) << "box " << i;
}

TEST_F(VisibilityTest, PerLayerCullingDistancesShortenTheViewForThatLayerOnly) {
  Camera* cam = NewCamera("Cam", {0, 0, 0});
  cam->layerCullDistances[22] = 200;
  cam->layerCullDistances[23] = 5000;  // beyond the far plane: the far plane applies
  // The box at 250 is hidden on layer 22 but seen on layer 0, which has no distance of its own.
  struct Case {
    int layer;
    float distance;
    bool visible;
  } cases[] = {
      {22, 150, true}, {22, 250, false}, {0, 250, true}, {23, 900, true}, {23, 1100, false},
  };
  std::vector<MeshRenderer*> boxes;
  for (const Case& c : cases) boxes.push_back(BoxAt({0, 0, c.distance}, c.layer));
  Frames(1);
  for (std::size_t i = 0; i < boxes.size(); ++i)
    EXPECT_EQ(boxes[i]->isVisible(), cases[i].visible)
        << "layer " << cases[i].layer << " at " << cases[i].distance;
  // The draw distance is the smaller of the layer's own distance and the far plane, or the far
  // plane where the layer has none: 200, 1000 and min(5000, 1000) = 1000.
  EXPECT_FLOAT_EQ(cam->DrawDistance(22), 200);
  EXPECT_FLOAT_EQ(cam->DrawDistance(0), 1000);
  EXPECT_FLOAT_EQ(cam->DrawDistance(23), 1000);
}

TEST_F(VisibilityTest, AnyEnabledCameraCountsAndTheCullingMaskHidesLayers) {
  // Turned by 180 degrees, this camera never sees the box, so the result hangs on the second
  // camera alone.
  NewCamera("LooksAway", {0, 0, 0}, {0, 180, 0});
  Camera* second = NewCamera("LooksAtIt", {0, 0, 0});
  MeshRenderer* box = BoxAt({0, 0, 10}, 5);
  Frames(1);
  EXPECT_TRUE(box->isVisible());
  // Clears bit 5 and leaves the other layers drawn; the box is on layer 5.
  second->cullingMask = ~(1u << 5);
  Frames(1);
  EXPECT_FALSE(box->isVisible());
  // The full mask comes back first, so that the disabled camera is the only reason left for the
  // box to be hidden.
  second->cullingMask = ~0u;
  second->setEnabled(false);
  Frames(1);
  EXPECT_FALSE(box->isVisible());
}

TEST_F(VisibilityTest, VisibilityFollowsTheBoundsOfScaledAndTurnedObjects) {
  NewCamera("Cam", {0, 0, 0});
  // Centre outside the view to the right; a long box turned along x reaches into it.
  MeshRenderer* bar = BoxAt({12, 0, 10});
  Frames(1);
  EXPECT_FALSE(bar->isVisible());
  // The length of 20 along z lies along x after the quarter turn, so the bar spans x from 2 to 22
  // and its near end enters the view.
  bar->transform()->setLocalScale({1, 1, 20});
  bar->transform()->setEulerAngles({0, 90, 0});
  Bounds b = bar->bounds();
  EXPECT_NEAR(b.extents.x, 10, 1e-4);
  EXPECT_NEAR(b.extents.z, 0.5, 1e-4);
  Frames(1);
  EXPECT_TRUE(bar->isVisible());
}

TEST_F(VisibilityTest, ADisabledRendererIsNeverVisible) {
  NewCamera("Cam", {0, 0, 0});
  MeshRenderer* box = BoxAt({0, 0, 10});
  Frames(1);
  ASSERT_TRUE(box->isVisible());
  box->setEnabled(false);
  // Disabling takes effect at once, without waiting for the next pass, and a further pass must not
  // bring the box back.
  EXPECT_FALSE(box->isVisible());
  Frames(1);
  EXPECT_FALSE(box->isVisible());
}

TEST(ViewFrustumTest, OrthographicBoxesTestTheirSides) {
  ViewVolume v;
  v.orthographic = true;
  v.halfHeight = 2;
  v.aspect = 2;  // 8 wide, 4 high
  v.nearClip = 1;
  v.farClip = 10;
  ViewFrustum f(v);
  EXPECT_TRUE(f.Contains({3.9f, 1.9f, 5}));
  EXPECT_FALSE(f.Contains({4.1f, 0, 5}));
  EXPECT_FALSE(f.Contains({0, 2.1f, 5}));
  EXPECT_FALSE(f.Contains({0, 0, 0.5f}));
  // Bounds are a centre and half sizes. The side is at x = 2 * 2 = 4: the first box starts at 4.4
  // - 0.5 = 3.9 and overlaps it, the second starts at 4.1 and does not.
  EXPECT_TRUE(f.Intersects({{4.4f, 0, 5}, {0.5f, 0.5f, 0.5f}}));
  EXPECT_FALSE(f.Intersects({{4.6f, 0, 5}, {0.5f, 0.5f, 0.5f}}));
}

}  // namespace
}  // namespace hc
