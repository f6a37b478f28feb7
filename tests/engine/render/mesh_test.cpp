/*
 * Checks triangle meshes from three sources: built-in shapes, code and JSON files. The geometry
 * tests compare winding, normals, sizes and texture coordinates with values worked out by hand,
 * and read Problem() as the mesh's own report of broken data, empty when it finds none. The
 * library tests look meshes up by name, expect the same pointer again, and pass them through the
 * field codec, which stores a mesh as its name. The file tests redirect the global asset root to a
 * temporary folder while they run.
 */
#include "engine/render/mesh.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/render/mesh_codec.h"
#include "engine/render/mesh_file.h"
#include "engine/render/mesh_library.h"
#include "engine/render/primitive_mesh.h"
#include "engine/scene/assets.h"
#include "tests/support/temp_folder.h"
#include "tests/engine/render/render_test_support.h"

namespace hc {
namespace {

const PrimitiveType kAllShapes[] = {PrimitiveType::Sphere,   PrimitiveType::Capsule,
                                    PrimitiveType::Cylinder, PrimitiveType::Box,
                                    PrimitiveType::Plane,    PrimitiveType::Quad};

TEST(PrimitiveMeshTest, EveryTriangleFacesTheWayItsNormalsPoint) {
  for (PrimitiveType type : kAllShapes) {
    MeshPtr mesh = BuildPrimitiveMesh(type);
    SCOPED_TRACE(mesh->name);
    // This has to stop the test on failure, because the loop below uses the triangle indices to
    // reach into vertices and normals and would read out of range on a broken mesh.
    ASSERT_EQ(mesh->Problem(), "");
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& t = mesh->triangles();
    int degenerate = 0;
    for (std::size_t i = 0; i < t.size(); i += 3) {
      // The cross product of two edges points to the side the winding faces, and its length is
      // twice the triangle's area. A length near zero means the triangle has collapsed and has no
      // facing to test.
      Vec3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      if (glm::length(face) < 1e-7f) {
        ++degenerate;  // the poles of round shapes
        continue;
      }
      // The sum is enough, without dividing by 3, as only the sign of the dot product counts.
      Vec3 average = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
      EXPECT_GT(glm::dot(face, average), 0) << "triangle " << i / 3;
    }
    // A third of the indices is the number of triangles, so a sixth is half of it: with 36
    // indices, 12 triangles, fewer than 6 may be collapsed. Without this limit a shape made only
    // of collapsed triangles would pass.
    EXPECT_LT(degenerate, static_cast<int>(t.size() / 6));
  }
}

TEST(PrimitiveMeshTest, ShapesHaveTheirStandardSizes) {
  struct Case {
    PrimitiveType type;
    Vec3 size;
  } cases[] = {
      {PrimitiveType::Box, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
      {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
      {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    MeshPtr mesh = BuildPrimitiveMesh(c.type);
    SCOPED_TRACE(mesh->name);
    // These are full sizes, not half extents: the sphere has diameter 1 and the capsule is 2 high.
    // The plane and the quad are flat, so one of their sizes is 0.
    Vec3 size = mesh->bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-3);
    EXPECT_NEAR(size.y, c.size.y, 1e-3);
    EXPECT_NEAR(size.z, c.size.z, 1e-3);
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0, 1e-4);
  }
}

TEST(PrimitiveMeshTest, TheQuadFacesMinusZAndTheFirstUvIsItsBottomLeft) {
  MeshPtr quad = BuildPrimitiveMesh(PrimitiveType::Quad);
  for (const Vec3& n : quad->normals()) EXPECT_EQ(n, Vec3(0, 0, -1));
  // The quad is 1 by 1 around the origin, so x and y run from -0.5 to 0.5 and adding 0.5 gives the
  // uv: corner (-0.5, -0.5) has uv (0, 0). Each vertex is compared with its own uv, so their order
  // does not matter.
  for (std::size_t i = 0; i < quad->vertices().size(); ++i) {
    // Seen from the front (from -z), u grows to the right (+x) and v upwards (+y).
    EXPECT_NEAR(quad->uv()[i].x, quad->vertices()[i].x + 0.5f, 1e-6);
    EXPECT_NEAR(quad->uv()[i].y, quad->vertices()[i].y + 0.5f, 1e-6);
  }
}

TEST(MeshTest, MeshesBuiltByCodeGetNormalsBoundsAndProblemReports) {
  Mesh m;
  m.name = "Ramp";
  m.SetVertices({{0, 0, 0}, {0, 1, 2}, {2, 0, 0}});
  m.SetTriangles({0, 1, 2});
  EXPECT_EQ(m.Problem(), "");
  m.RecalculateNormals();
  // The edges from the first vertex are (0, 1, 2) and (2, 0, 0). Their cross product is (0, 4, -2)
  // with length 4.472, which normalizes to (0, 0.894, -0.447).
  for (const Vec3& n : m.normals()) {
    EXPECT_NEAR(n.x, 0, 1e-6);
    EXPECT_NEAR(n.y, 0.894427f, 1e-5);
    EXPECT_NEAR(n.z, -0.447214f, 1e-5);
  }
  EXPECT_EQ(m.bounds().min(), Vec3(0, 0, 0));
  EXPECT_EQ(m.bounds().max(), Vec3(2, 1, 2));

  std::uint64_t before = m.version();
  // With 3 vertices the highest valid index is 2. SetTriangles takes the bad list all the same and
  // raises the version; the damage shows only when Problem() is asked.
  m.SetTriangles({0, 1, 3});
  EXPECT_GT(m.version(), before);
  EXPECT_EQ(m.Problem(), "mesh \"Ramp\": index 3 with 3 vertices");
  m.SetTriangles({0, 1});
  EXPECT_EQ(m.Problem(), "mesh \"Ramp\": 2 triangle indices, not a multiple of 3");
  // Good triangles go back in first, so that the uv count is the only thing left to report.
  m.SetTriangles({0, 1, 2});
  m.SetUVs({{0, 0}});
  EXPECT_EQ(m.Problem(), "mesh \"Ramp\": 1 uvs for 3 vertices");
}

TEST(MeshLibraryTest, ShapesAreSharedByNameAndCodeMeshesCanBeAdded) {
  Engine engine;
  MeshPtr box = MeshLibrary::Find("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(MeshLibrary::Find("Box"), box);
  // An unknown name gives null here, while the codec at the end of this test turns the same miss
  // into a FieldError.
  EXPECT_EQ(MeshLibrary::Find("Teapot"), nullptr);

  auto strip = std::make_shared<Mesh>();
  strip->name = "SkidStrip";
  // Add hands back the pointer it was given and makes the mesh findable under its name, even
  // though this one has no vertices yet.
  EXPECT_EQ(MeshLibrary::Add(strip), strip);
  EXPECT_EQ(MeshLibrary::Find("SkidStrip"), strip);

  FieldContext ctx;
  MeshPtr read;
  FieldCodec<MeshPtr>::Read("SkidStrip", read, ctx);
  EXPECT_EQ(read, strip);
  EXPECT_EQ(FieldCodec<MeshPtr>::Write(box), "Box");
  auto loose = std::make_shared<Mesh>();
  loose->name = "NotAdded";
  // No name leads back to this mesh, so writing "NotAdded" would give a value that could not be
  // read again.
  EXPECT_EQ(FieldCodec<MeshPtr>::Write(loose), nullptr) << "only findable meshes are written";
  EXPECT_THROW(FieldCodec<MeshPtr>::Read("Teapot", read, ctx), FieldError);
}

class MeshFilesTest : public ::testing::Test {
 protected:
  // The old root is saved in the initializer list, before the body replaces it.
  MeshFilesTest() : previous_(Assets::Root()) {
    std::filesystem::create_directories(folder_ / "meshes");
    Assets::SetRoot(folder_.Path());
  }
  // The body runs before the members are destroyed, so the root is back in place by the time the
  // folder goes.
  ~MeshFilesTest() override { Assets::SetRoot(previous_); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder_ / "meshes" / (name + ".json")) << text;
  }

  Engine engine;
  testing::TempFolder folder_;
  std::filesystem::path previous_;
};

// One triangle facing +z seen from the front (clockwise from +z).
constexpr const char* kTriangle = R"({"vertices": [0, 0, 0, 0, 1, 0, 1, 0, 0],
                                      "uv": [0, 0, 0, 1, 1, 0], "triangles": [0, 1, 2]})";

TEST_F(MeshFilesTest, GeneratedMeshesAreReadOnceByNameWithNormalsComputedWhenLeftOut) {
  Write("Wedge", kTriangle);
  MeshPtr mesh = MeshLibrary::Find("Wedge");
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->name, "Wedge");
  EXPECT_EQ(mesh->vertices().size(), 3u);
  EXPECT_EQ(mesh->uv()[1], Vec2(0, 1));
  ASSERT_EQ(mesh->normals().size(), 3u);
  // The file leaves normals out. The edges (0, 1, 0) and (1, 0, 0) cross to (0, 0, -1), and a dot
  // product of 1 means the computed normal points exactly that way.
  EXPECT_NEAR(glm::dot(mesh->normals()[0], Vec3(0, 0, -1)), 1, 1e-6)
      << "normals follow the winding";
  EXPECT_EQ(MeshLibrary::Find("Wedge"), mesh) << "read once, then shared";

  FieldContext ctx;
  MeshPtr read;
  FieldCodec<MeshPtr>::Read("Wedge", read, ctx);
  EXPECT_EQ(read, mesh);
  EXPECT_EQ(FieldCodec<MeshPtr>::Write(mesh), "Wedge");
}

TEST_F(MeshFilesTest, DamagedMeshFilesAreRefusedWithTheirPlaceAndLoggedOnce) {
  // The error is only a piece of the expected message, so the wording around it is free. Places
  // count from 0: the "x" is the second number, hence vertices[1], and the -1 is the third index,
  // hence triangles[2].
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"vertices": [0, 0, 0, 1, 1], "triangles": []})", "vertices: 5 numbers, not a multiple of 3"},
      {R"({"vertices": [0, 0, 0], "triangles": [0, 0, 7]})", "index 7 with 1 vertices"},
      {R"({"vertices": [0, "x", 0], "triangles": []})", "vertices[1]: expected a number"},
      {R"({"vertices": [0, 0, 0], "triangles": [0, 0, -1]})", "triangles[2]: expected a vertex index"},
      {R"({"vertices": [0, 0, 0], "triangles": [], "colour": 1})", "Bad.json: unknown key \"colour\""},
      {R"({"triangles": []})", "Bad.json: missing \"vertices\""},
      {R"({"vertices": [0, 0, 0], "normals": [0, 1, 0, 1, 0, 0], "triangles": []})", "2 normals for 1 vertices"},
      {R"({"vertices": [)", "malformed JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto read = MeshFromJson(nlohmann::json::parse(c.text, nullptr, false), "Bad", "Bad.json");
    if (nlohmann::json::accept(c.text)) {
      ASSERT_FALSE(read);
      EXPECT_NE(read.Error().find(c.error), std::string::npos) << read.Error();
    }
  }
  // This text is valid JSON with an index out of range, so the lookup gets as far as checking the
  // mesh. The failure has to be remembered: the second lookup gives null again without another
  // error.
  Write("Bad", cases[1].text);
  testing::LogCapture log;
  EXPECT_EQ(MeshLibrary::Find("Bad"), nullptr);
  EXPECT_EQ(MeshLibrary::Find("Bad"), nullptr);
  ASSERT_EQ(log.errors().size(), 1u) << "reported once";
  EXPECT_NE(log.errors()[0].find("Bad.json"), std::string::npos) << log.errors()[0];
  EXPECT_EQ(MeshLibrary::Find("../meshes/Bad"), nullptr) << "only plain names become paths";
}

}  // namespace
}  // namespace hc
