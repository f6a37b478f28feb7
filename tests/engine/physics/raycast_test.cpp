/*
 * Checks the scene queries: single rays, all hits along a ray, batches, sphere casts, overlaps and
 * rays against one collider. Scenes consist mostly of unit boxes at round positions, so the
 * expected distance is the centre's distance less half the box. Most tests query right after
 * building, without a step, because new colliders can be found at once. Changes to existing
 * colliders are different, and one test pins down when those become visible. The batch test uses
 * the single ray as its reference, so it relies on the tests before it.
 */
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "tests/engine/physics/physics_fixture.h"

namespace hc::testing {
namespace {

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, ClosestHitReportsPointNormalDistanceAndOwners) {
  Ground();
  GameObject* root = GameObject::Create("Crate");
  root->transform()->setPosition({0, 5, 0});
  auto* body = root->AddComponent<Rigidbody>();
  body->isKinematic = true;
  GameObject* lid = GameObject::Create("Lid");
  lid->transform()->SetParent(root->transform(), false);
  lid->transform()->setLocalPosition({0, 1, 0});
  // The lid's centre is at y = 5 + 1 and its half height is 0.25, which puts its top at 6.25.
  AddConfigured<BoxCollider>(lid, [](BoxCollider& b) { b.size = {2, 0.5f, 2}; });

  RaycastHit hit;
  // The direction has length 3 on purpose. The distance must come out in metres, 13.75, and not in
  // multiples of the direction, which would give about 4.58.
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -3, 0}, hit));
  EXPECT_NEAR(hit.distance, 20 - 6.25f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 6.25f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  EXPECT_EQ(hit.collider->gameObject(), lid);
  EXPECT_EQ(hit.rigidbody(), body);
  // For a collider that belongs to a body, the hit's transform is the body's object and not the
  // lid. The ground has no body, so below it is the collider's own.
  EXPECT_EQ(hit.transform(), root->transform());

  // At x = 3 the ray passes beside the lid, which ends at x = 1.
  ASSERT_TRUE(Physics::Raycast(Ray({3, 20, 0}, vec3::down), hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
  EXPECT_EQ(hit.transform()->gameObject()->name(), "Ground");
  EXPECT_NEAR(hit.distance, 20, 1e-3f);
  // The floor is 20 m away, just out of reach.
  EXPECT_FALSE(Physics::Raycast({3, 20, 0}, vec3::down, 19.5f));
  EXPECT_FALSE(Physics::Raycast({3, 20, 0}, vec3::zero, hit));
  EXPECT_FALSE(Physics::Raycast({3, 20, 0}, vec3::up, hit));
}

TEST_F(RaycastTest, LayerMasksChooseWhatTheRaySees) {
  GameObject* near = StaticBox("Near", {0, 0, 5}, {1, 1, 1});
  GameObject* far = StaticBox("Far", {0, 0, 10}, {1, 1, 1});
  far->setLayer(8);
  const struct {
    int nearLayer;
    LayerMask mask;
    const char* expected;
  } cases[] = {
      {0, layers::kDefaultRaycast, "Near"},
      {layers::kIgnoreRaycast, layers::kDefaultRaycast, "Far"},
      {layers::kIgnoreRaycast, layers::kAll, "Near"},
      {0, layers::MaskOf(8), "Far"},
      {0, layers::kAll & ~layers::MaskOf(8) & ~layers::MaskOf(0), nullptr},
  };
  // The far box stays on layer 8 while the near one changes layer between cases. A null name means
  // that the ray must miss, as in the last case, where the mask leaves out both boxes' layers.
  for (const auto& c : cases) {
    near->setLayer(c.nearLayer);
    RaycastHit hit;
    bool got = Physics::Raycast({0, 0, 0}, vec3::forward, hit, 100, c.mask);
    ASSERT_EQ(got, c.expected != nullptr) << c.nearLayer << " " << c.mask;
    if (got) {
      EXPECT_EQ(hit.collider->gameObject()->name(), c.expected) << c.nearLayer << " " << c.mask;
    }
  }
}

TEST_F(RaycastTest, TriggerInteractionDecidesWhetherTriggersBlock) {
  StaticBox("Zone", {0, 0, 5}, {1, 1, 1}, true);
  StaticBox("Wall", {0, 0, 10}, {1, 1, 1});
  const struct {
    bool global;
    QueryTriggerInteraction query;
    const char* expected;
  } cases[] = {
      {true, QueryTriggerInteraction::UseGlobal, "Zone"},
      {false, QueryTriggerInteraction::UseGlobal, "Wall"},
      {true, QueryTriggerInteraction::Ignore, "Wall"},
      {false, QueryTriggerInteraction::Collide, "Zone"},
  };
  // The global switch matters only for UseGlobal. The last two cases set it against the query's
  // own choice, which has to win.
  for (const auto& c : cases) {
    Physics::setQueriesHitTriggers(c.global);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, vec3::forward, hit, 100, layers::kAll, c.query));
    EXPECT_EQ(hit.collider->gameObject()->name(), c.expected)
        << c.global << static_cast<int>(c.query);
  }
}

TEST_F(RaycastTest, AllHitsComeNearestFirstOncePerCollider) {
  // The boxes are created out of order, so the sorted result cannot simply be the order of
  // creation.
  for (float z : {12.0f, 3.0f, 20.0f, 7.0f}) {
    StaticBox("Box" + std::to_string(static_cast<int>(z)), {0, 0, z}, {1, 1, 1});
  }
  GameObject* mesh = GameObject::Create("Fence");
  mesh->transform()->setPosition({0, 0, 15});
  // Two parallel quads, both facing the ray: one collider, crossed twice.
  mesh->AddComponent<MeshCollider>()->SetMesh({{-1, -1, 0},
                                               {-1, 1, 0},
                                               {1, 1, 0},
                                               {1, -1, 0},
                                               {-1, -1, 1},
                                               {-1, 1, 1},
                                               {1, 1, 1},
                                               {1, -1, 1}},
                                              {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7});
  auto hits = Physics::RaycastAll({0, 0, 0}, vec3::forward, 100);
  std::vector<std::string> names;
  for (const auto& h : hits) names.push_back(h.collider->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Box3", "Box7", "Box12", "Fence", "Box20"}));
  EXPECT_TRUE(std::is_sorted(
      hits.begin(), hits.end(),
      [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
  EXPECT_NEAR(hits.front().distance, 2.5f, 1e-3f);
  // Of the two quads at z = 15 and 16 the nearer one gives the distance.
  EXPECT_NEAR(hits[3].distance, 15, 1e-3f);
  // Box3 begins at 2.5 and Box7 at 6.5, so a reach of 5 m finds only the first.
  EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, vec3::forward, 5).size(), 1u);
}

TEST_F(RaycastTest, MeshesAreHitFromTheFrontOnly) {
  GameObject* mesh = GameObject::Create("Floor");
  // The winding decides the front. Edges (0, 0, 10) and (10, 0, 10) have the cross product (0,
  // 100, 0), so the floor faces up and a ray from below passes through.
  mesh->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}},
                                              {0, 1, 2, 0, 2, 3});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({1, 3, 1}, vec3::down, hit));
  EXPECT_NEAR(hit.distance, 3, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
  EXPECT_FALSE(Physics::Raycast({1, -3, 1}, vec3::up, hit));
}

TEST_F(RaycastTest, MeshRejectsBadIndicesAndKeepsItsShape) {
  auto* mesh = GameObject::Create("Floor")->AddComponent<MeshCollider>();
  mesh->SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}}, {0, 1, 2});
  // Two indices do not make a triangle. In the next call the count is right, but index 1 lies
  // beyond the single vertex.
  EXPECT_THROW(mesh->SetMesh({{0, 0, 0}}, {0, 0}), std::invalid_argument);
  EXPECT_THROW(mesh->SetMesh({{0, 0, 0}}, {0, 0, 1}), std::invalid_argument);
  // The size counts indices, three to a triangle, so the first mesh must have survived both failed
  // calls.
  EXPECT_EQ(mesh->mesh()->triangles.size(), 3u);
}

TEST_F(RaycastTest, ColliderRaycastTestsThatColliderAlone) {
  GameObject* front = StaticBox("Front", {0, 0, 5}, {1, 1, 1});
  GameObject* back = GameObject::Create("Back");
  back->transform()->setPosition({0, 0, 10});
  back->transform()->setLocalScale({2, 2, 2});
  // Direction 2 lays the capsule along z. Scaled, it is 4 m long and reaches from z = 8 to 12.
  auto* capsule = AddConfigured<CapsuleCollider>(back, [](CapsuleCollider& c) { c.direction = 2; });
  RaycastHit hit;
  // The front box stands in the way at 4.5 m and would win a scene query, but it plays no part
  // here.
  ASSERT_TRUE(capsule->Raycast(Ray({0, 0, 0}, vec3::forward), hit, 100));
  EXPECT_EQ(hit.collider.get(), capsule);
  EXPECT_NEAR(hit.distance, 10 - 2, 1e-3f) << "height 2 scaled by 2 along z";
  // The near end is 8 m away, so 7 m falls short.
  EXPECT_FALSE(capsule->Raycast(Ray({0, 0, 0}, vec3::forward), hit, 7));
  ASSERT_TRUE(front->GetComponent<BoxCollider>()->Raycast(Ray({0, 0, 0}, vec3::forward), hit, 100));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  Bounds b = capsule->bounds();
  EXPECT_NEAR(b.size().z, 4, 1e-3f);
  EXPECT_NEAR(b.size().x, 2, 1e-3f);
}

TEST_F(RaycastTest, SphereCastAndOverlapFindTheNearbyColliders) {
  StaticBox("Wall", {0, 0, 10}, {4, 4, 1});
  StaticBox("Post", {3, 0, 0}, {1, 1, 1});
  RaycastHit hit;
  // The distance is how far the sphere's centre travels: it stops one radius before the wall's
  // face at 9.5. The post starts at x = 2.5, outside the swept width of 1.
  ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1, vec3::forward, hit, 100));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
  EXPECT_NEAR(hit.distance, 10 - 0.5f - 1, 0.02f);
  // This sphere reaches x = 3 and so cuts into the post, while the wall is far off along z.
  auto found = Physics::OverlapSphere({2, 0, 0}, 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject()->name(), "Post");
  EXPECT_TRUE(Physics::OverlapSphere({-5, 0, 0}, 1).empty());
}

TEST_F(RaycastTest, QueriesSeeMovedCollidersAfterTheNextStep) {
  GameObject* box = StaticBox("Box", {0, 0, 5}, {1, 1, 1});
  box->transform()->setPosition({0, 0, 8});
  // A moved transform can be brought into the queries without stepping; the scale change below
  // goes through a step instead.
  Physics::SyncTransforms();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, vec3::forward, hit));
  EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
  box->transform()->setLocalScale({1, 1, 3});
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, vec3::forward, hit));
  // Scaled by 3 the box is 3 m deep, so its face lies at 8 - 1.5.
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  // Fields, too, apply at the next step.
  box->GetComponent<BoxCollider>()->size = {1, 1, 2};
  // The new size is not applied yet, so the old face still answers. After the step the depth is 2
  // times 3, and the face moves to 8 - 3.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, vec3::forward, hit));
  EXPECT_NEAR(hit.distance, 6.5f, 1e-3f);
  Steps(1);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, vec3::forward, hit));
  EXPECT_NEAR(hit.distance, 5, 1e-3f);
}

TEST_F(RaycastTest, RaycastPastSkipsTheCasterAndItsChildrenFromInsideItsCapsule) {
  Ground();
  GameObject* hero = GameObject::Create("Hero");
  hero->transform()->setPosition({0, 0, 0});
  hero->AddComponent<Rigidbody>()->isKinematic = true;
  // The capsule stands on the ground, from y = 0 to 1.8, and the probe below starts at the centre
  // of its lower round end.
  AddConfigured<CapsuleCollider>(hero, [](CapsuleCollider& c) {
    c.center = {0, 0.9f, 0};
    c.radius = 0.3f;
    c.height = 1.8f;
  });
  GameObject* boots = GameObject::Create("Boots");
  boots->transform()->SetParent(hero->transform(), false);
  AddConfigured<BoxCollider>(boots, [](BoxCollider& b) {
    b.center = {0, 0.05f, 0};
    b.size = {0.4f, 0.1f, 0.4f};
  });
  Physics::SyncTransforms();
  // From inside the capsule's foot, down: past the hero and his boots onto the ground.
  RaycastHit hit;
  // The boots' box lies between the start and the ground but belongs to a child of the caster, so
  // it is skipped too.
  ASSERT_TRUE(Physics::RaycastPast(*hero->transform(), {0, 0.3f, 0}, vec3::down, hit, 2));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Ground");
  EXPECT_NEAR(hit.distance, 0.3f, 1e-3f);
  // Another caster's probe does see the hero.
  GameObject* other = GameObject::Create("Other");
  // The caster only says whom to skip; the ray's origin is given separately. It comes down onto
  // the top of the hero's capsule at 1.8.
  ASSERT_TRUE(Physics::RaycastPast(*other->transform(), {0, 3, 0}, vec3::down, hit, 5));
  EXPECT_EQ(hit.collider->gameObject(), hero);
  EXPECT_FALSE(Physics::RaycastPast(*hero->transform(), {0, 0.3f, 0}, vec3::zero, hit, 2));
}

}  // namespace
}  // namespace hc::testing

namespace hc::testing {
namespace {

// A batch answers each of its rays exactly as Raycast does one by one, in the rays' order:
// boxes, spheres, a mesh, a trigger and a body's part, under layer masks and trigger choices.
TEST_F(RaycastTest, ABatchAnswersEveryRayAsRaycastDoes) {
  Ground();
  StaticBox("Zone", {0, 1, 6}, {4, 2, 1}, true);
  StaticBox("Wall", {0, 1, 12}, {8, 2, 1})->setLayer(8);
  GameObject* ball = GameObject::Create("Ball");
  ball->transform()->setPosition({-6, 2, 3});
  AddConfigured<SphereCollider>(ball, [](SphereCollider& s) { s.radius = 1.5f; });
  GameObject* ramp = GameObject::Create("Ramp");
  // The ramp rises away from the rays' starting side and its front faces up and towards them, so
  // they can hit it.
  ramp->AddComponent<MeshCollider>()->SetMesh({{4, 0, 0}, {4, 3, 6}, {8, 3, 6}, {8, 0, 0}},
                                              {0, 1, 2, 0, 2, 3});
  DynamicBox("Crate", {6, 8, -4});
  Steps(1);

  std::vector<RaycastCommand> rays;
  // The divisors 2, 3 and 5 share no factor, so any 30 rays in a row contain every mix of reach,
  // mask and trigger choice. The z part of the direction is 1, so no ray here lacks a direction. A
  // ray of 9 m from z = -8 gets no further than z = 1, well before the zone.
  for (int i = 0; i < 300; ++i) {
    RaycastCommand ray;
    ray.origin = {static_cast<float>(i % 20) - 10, 0.5f + static_cast<float>(i % 7), -8};
    ray.direction = {std::sin(i * 0.37f) * 0.4f, std::cos(i * 0.11f) * 0.5f - 0.3f, 1};
    ray.maxDistance = i % 5 == 0 ? 9.0f : Physics::kInfinity;
    ray.layerMask = i % 3 == 0 ? layers::kDefaultRaycast : layers::kAll;
    ray.triggers = i % 2 ? QueryTriggerInteraction::Ignore : QueryTriggerInteraction::Collide;
    rays.push_back(ray);
  }
  rays.push_back({{0, 20, 0}, vec3::zero});          // no direction: no hit
  rays.push_back({{6, 20, -4}, vec3::down, 100});   // straight onto the crate

  std::vector<std::optional<RaycastHit>> hits;
  Physics::RaycastBatch(rays, hits);
  // The sizes must agree before the loop uses one index for both lists. A miss keeps its place as
  // an empty optional.
  ASSERT_EQ(hits.size(), rays.size());
  int found = 0;
  for (std::size_t i = 0; i < rays.size(); ++i) {
    const RaycastCommand& r = rays[i];
    RaycastHit one;
    // Nothing is stepped between the batch and these rays, so both see the same scene. That is why
    // the values are compared exactly rather than within a tolerance.
    const bool got = Physics::Raycast(r.origin, r.direction, one, r.maxDistance, r.layerMask, r.triggers);
    ASSERT_EQ(hits[i].has_value(), got) << "ray " << i;
    if (!got) continue;
    ++found;
    EXPECT_EQ(hits[i]->collider, one.collider) << "ray " << i;
    EXPECT_EQ(hits[i]->distance, one.distance) << "ray " << i;
    EXPECT_EQ(hits[i]->normal, one.normal) << "ray " << i;
  }
  // Without this floor the comparison would also pass if both ways missed everything.
  EXPECT_GT(found, 150) << "most rays meet something";
  // The two rays added by hand are at the end: the one without a direction second to last, the one
  // onto the crate last.
  EXPECT_FALSE(hits[rays.size() - 2].has_value());
  ASSERT_TRUE(hits.back().has_value());
  EXPECT_EQ(hits.back()->collider->gameObject()->name(), "Crate");
}

}  // namespace
}  // namespace hc::testing
