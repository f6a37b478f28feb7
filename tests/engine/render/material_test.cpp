/*
 * Tests who owns a material and where it comes from. A renderer either points at a shared material
 * or holds a private copy, made when material() is first called; the first tests follow addresses
 * and colours to tell the two apart. The later ones aim the asset root at a temporary folder,
 * write small JSON files there and look them up by name through the library, also by way of the
 * registered renderer field that stores a material as its name.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/type_registry.h"
#include "engine/render/material_codec.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_object.h"
#include "engine/scene/assets.h"
#include "tests/engine/render/render_test_support.h"

namespace hc {
namespace {

class MaterialTest : public ::testing::Test, protected testing::RenderFixture {
 protected:
  MeshRenderer* NewBox(const MaterialPtr& shared) {
    auto* r = CreatePrimitive(PrimitiveType::Box)->GetComponent<MeshRenderer>();
    r->setSharedMaterial(shared);
    return r;
  }
};

TEST_F(MaterialTest, MaterialGivesARendererItsOwnCopyOnceAndLeavesTheOthersOnTheShared) {
  Material red;
  red.name = "InstancingPaint";
  red.color = {1, 0, 0, 1};
  // The comparisons below go by the address of this pointer, since a copy starts out with equal
  // contents.
  MaterialPtr paint = MaterialLibrary::Add(red);
  MeshRenderer* a = NewBox(paint);
  MeshRenderer* b = NewBox(paint);

  Material* own = a->material();
  EXPECT_NE(own, paint.get());
  EXPECT_EQ(own->name, "InstancingPaint");
  EXPECT_EQ(own->color, Vec4(1, 0, 0, 1)) << "the copy starts as the shared one";
  own->color = {0, 1, 0, 1};
  EXPECT_EQ(a->material(), own) << "later calls return the same copy";
  // The private copy takes the shared material's place in the renderer, so sharedMaterial()
  // returns it as well, and later changes to paint no longer reach a.
  EXPECT_EQ(a->sharedMaterial().get(), own) << "what is drawn is the copy";
  EXPECT_EQ(b->sharedMaterial(), paint);
  EXPECT_EQ(paint->color, Vec4(1, 0, 0, 1));

  // Changing the shared material reaches every renderer still on it.
  paint->color = {0, 0, 1, 1};
  EXPECT_EQ(b->sharedMaterial()->color, Vec4(0, 0, 1, 1));
  EXPECT_EQ(a->material()->color, Vec4(0, 1, 0, 1));

  // Going back to a shared material drops the copy; the next material() copies again.
  a->setSharedMaterial(paint);
  EXPECT_EQ(a->sharedMaterial(), paint);
  EXPECT_NE(a->material(), paint.get());
}

TEST_F(MaterialTest, AMaterialGivenWithSetMaterialIsUsedUncopied) {
  auto burnt = std::make_shared<Material>();
  burnt->name = "Burnt";
  MeshRenderer* r = NewBox(MaterialLibrary::Default());
  // Unlike a material set with setSharedMaterial, this one becomes the renderer's own at once, so
  // material() hands back the same address.
  r->setMaterial(burnt);
  EXPECT_EQ(r->material(), burnt.get());
  EXPECT_EQ(r->sharedMaterial(), burnt);
}

TEST_F(MaterialTest, ARendererWithoutAMaterialCopiesTheDefault) {
  auto* r = GameObject::Create("Bare")->AddComponent<MeshRenderer>();
  // Reading sharedMaterial() creates nothing. The first material() call makes the white copy, so
  // edits to it leave the library's default alone.
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_EQ(r->material()->color, Vec4(1, 1, 1, 1));
  EXPECT_NE(r->material(), MaterialLibrary::Default().get());
}

// Points the global asset root at a folder of its own and puts the old root back afterwards, so
// that no later test looks for files in a deleted folder.
class MaterialFilesTest : public MaterialTest {
 protected:
  MaterialFilesTest() {
    // The test name keeps the folders of different tests apart, and the seed those of runs with
    // another seed.
    root_ = std::filesystem::temp_directory_path() /
            ("hc-materials-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(root_ / "materials");
    previous_ = Assets::Root();
    Assets::SetRoot(root_);
  }
  ~MaterialFilesTest() override {
    Assets::SetRoot(previous_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before a lookup reads it.
    std::ofstream(root_ / "materials" / (name + ".json")) << text;
  }

  std::filesystem::path root_, previous_;
};

TEST_F(MaterialFilesTest, SharedMaterialsComeFromMaterialFilesByName) {
  Write("Asphalt",
        R"({"shader": "Unlit/Texture", "color": [0.2, 0.2, 0.2], "mainTexture": "road"})");
  MaterialPtr m = MaterialLibrary::Find("Asphalt");
  EXPECT_EQ(m->name, "Asphalt");
  EXPECT_EQ(m->shader, "Unlit/Texture");
  EXPECT_FALSE(m->lit());
  // The file gives three numbers; the alpha it leaves out becomes 1.
  EXPECT_EQ(m->color, Vec4(0.2f, 0.2f, 0.2f, 1));
  EXPECT_EQ(m->mainTexture, "road");
  EXPECT_EQ(MaterialLibrary::Find("Asphalt"), m) << "read once, then shared";
}

TEST_F(MaterialFilesTest, MissingOrDamagedMaterialsDrawPlainWhiteAndSaySoOnce) {
  Write("Broken", R"({"color": "red"})");
  testing::LogCapture log;
  // The three cases are a name without a file, a colour of the wrong type and a name that would
  // lead out of the materials folder. Each still yields a material carrying the name asked for.
  for (const char* name : {"Nowhere", "Broken", "../Escape"}) {
    SCOPED_TRACE(name);
    // Cleared for each name, so that the count of 1 below belongs to this name alone.
    log.Clear();
    MaterialPtr m = MaterialLibrary::Find(name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, name);
    EXPECT_EQ(m->color, Vec4(1, 1, 1, 1));
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_NE(log.errors()[0].find(name), std::string::npos) << log.errors()[0];
    EXPECT_NE(log.errors()[0].find("plain white"), std::string::npos) << log.errors()[0];
    MaterialLibrary::Find(name);
    EXPECT_EQ(log.errors().size(), 1u) << "reported once";
  }
}

TEST_F(MaterialFilesTest, RendererMaterialFieldsNameSharedMaterials) {
  Write("Glass", R"({"color": [0.5, 0.8, 1, 0.4]})");
  auto* r = CreatePrimitive(PrimitiveType::Box)->GetComponent<MeshRenderer>();
  const FieldInfo* field = Registry::Get().Find("MeshRenderer")->FindField("material");
  ASSERT_NE(field, nullptr);
  FieldContext ctx;
  // Setting the field looks the name up in the library, so the renderer ends up on the same
  // pointer that Find returns, and get turns it back into the name. A number in place of a name is
  // refused.
  field->set(r, "Glass", ctx);
  EXPECT_EQ(r->sharedMaterial(), MaterialLibrary::Find("Glass"));
  // The file sets nothing but the colour, so it is the alpha of 0.4 that makes this material
  // transparent.
  EXPECT_TRUE(r->sharedMaterial()->transparent());
  EXPECT_EQ(field->get(r), "Glass");
  EXPECT_THROW(field->set(r, 3, ctx), FieldError);
}

}  // namespace
}  // namespace hc
