/*
 * Checks the component that owns a ring of skid marks and shows them through the MeshFilter and
 * MeshRenderer on the same object. Adding or clearing marks changes the ring at once, while the
 * mesh follows when a frame runs, so the tests step the engine before they look at new vertices.
 */
#include "kits/skidmarks/skidmarks.h"

#include <gtest/gtest.h>

#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_types.h"
#include "kits/skidmarks/skidmark_types.h"

namespace hc::skidmarks {
namespace {

class SkidmarksComponent : public ::testing::Test {
 protected:
  // The types are registered first, since the tests reach Clear and markCount by name through the
  // type information.
  SkidmarksComponent() {
    RegisterCoreTypes();
    RegisterRenderTypes();
    RegisterSkidmarkTypes();
  }
  // An object as the scene data makes it: fields set before it wakes.
  Skidmarks* Make(int capacity) {
    engine.SuspendLifecycle();
    GameObject* go = GameObject::Create("Skidmarks");
    go->AddComponent<MeshFilter>();
    go->AddComponent<MeshRenderer>();
    auto* marks = go->AddComponent<Skidmarks>();
    // Has to be set before the component wakes, as the capacity of its ring is taken from it.
    marks->maxMarks = capacity;
    engine.ResumeLifecycle();
    engine.SyncHierarchy(*go);
    return marks;
  }
  Engine engine;
};

TEST_F(SkidmarksComponent, DrawsItsMarksThroughTheMeshFilterAfterTheFrame) {
  Skidmarks* marks = Make(16);
  auto* filter = marks->GetComponent<MeshFilter>();
  ASSERT_EQ(filter->mesh, marks->mesh());
  auto* renderer = marks->GetComponent<MeshRenderer>();
  ASSERT_TRUE(renderer->sharedMaterial());
  EXPECT_TRUE(renderer->sharedMaterial()->transparent());

  int last = -1;
  for (int i = 0; i < 3; ++i) last = marks->AddSkidMark({0, 0, static_cast<float>(i)}, {0, 1, 0}, 0.8f, last);
  // Nothing is drawn yet: the marks are in the ring, but no frame has built the mesh.
  EXPECT_TRUE(marks->mesh()->vertices().empty());
  engine.Frame(1 / 60.0f);
  // Three marks in one strip make two quads, with 4 vertices and 6 indices each.
  EXPECT_EQ(marks->mesh()->vertices().size(), 8u);
  EXPECT_EQ(marks->mesh()->triangles().size(), 12u);
  EXPECT_EQ(marks->mesh()->Problem(), "");

  CallOperation(*marks, "Clear", {});
  engine.Frame(1 / 60.0f);
  EXPECT_TRUE(marks->mesh()->vertices().empty());
}

TEST_F(SkidmarksComponent, TheConfiguredCapacityBoundsTheMarks) {
  Skidmarks* marks = Make(5);
  // Each mark starts its own strip, and twelve into a ring of five leaves five.
  for (int i = 0; i < 12; ++i) marks->AddSkidMark({static_cast<float>(i), 0, 0}, {0, 1, 0}, 1, -1);
  EXPECT_EQ(marks->marks().capacity(), 5);
  EXPECT_EQ(marks->marks().count(), 5);
  const FieldInfo* count = marks->type()->FindField("markCount");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->get(marks), 5);
}

}  // namespace
}  // namespace hc::skidmarks
