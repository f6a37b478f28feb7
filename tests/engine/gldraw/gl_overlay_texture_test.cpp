/*
 * Draws real frames and reads pixels back to check the 2D overlay and material textures. An
 * overlay test draws the scene, paints between BeginOverlay and EndOverlay, and only then reads
 * the frame. Overlay coordinates count from the bottom left while the picture's rows count from
 * the top, so screen y becomes row height - 1 - y. The texture tests point the asset root at a
 * temporary folder of their own.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_object.h"
#include "engine/scene/assets.h"
#include "tests/engine/gldraw/gl_test_context.h"
#include "tests/support/log_capture.h"

namespace hc {
namespace {

using testing::ExpectColor;

class GlOverlayTest : public testing::GlDrawTest {};

TEST_F(GlOverlayTest, RectanglesLandOnScreenPixelsCountedFromTheBottomLeft) {
  NewCamera({0, 0, -5});
  renderer->DrawScene({160, 120});
  Painter2D& p = renderer->BeginOverlay();
  EXPECT_EQ(p.screenSize(), glm::ivec2(160, 120));
  p.FillRect({10, 10}, {20, 20}, {1, 0, 0, 1});      // bottom-left
  p.FillRect({140, 100}, {150, 110}, {0, 1, 0, 1});  // top-right
  p.FillRect({60, 40}, {100, 80}, {1, 1, 1, 0.5f});  // half see-through over the blue
  renderer->EndOverlay();
  FrameImage f = renderer->ReadFrame();
  // Pictures run from the top: screen y 15 is picture row 120 - 1 - 15.
  ExpectColor(testing::GlDrawTest::Pixel(f, 15, 104), {255, 0, 0});
  ExpectColor(testing::GlDrawTest::Pixel(f, 145, 14), {0, 255, 0});
  ExpectColor(testing::GlDrawTest::Pixel(f, 9, 104), {0, 0, 255}, 3, "just left of the red one");
  // Half white over blue gives 0.5 * 255, about 128, in red and green, while blue stays at 255.
  ExpectColor(testing::GlDrawTest::Pixel(f, 80, 60), {128, 128, 255}, 3, "blended");
}

TEST_F(GlOverlayTest, TextIsDrawnWithTheFontAndClipsHoldDrawingIn) {
  // The black background means that bright pixels can only come from the text or the red
  // rectangle.
  NewCamera({0, 0, -5}, {0, 0, 0, 1});
  renderer->DrawScene({160, 120});
  Painter2D& p = renderer->BeginOverlay();
  TextMetrics m = p.MeasureText("HERO", 32, FontStyle::Bold);
  EXPECT_GT(m.width, 60);
  p.DrawText("HERO", {10, 60}, 32, {1, 1, 1, 1}, FontStyle::Bold);
  p.PushClip({100, 0}, {120, 120});
  p.PushClip({0, 0}, {110, 50});  // nested: only x 100..110, y 0..50 remain
  p.FillRect({0, 0}, {160, 120}, {1, 0, 0, 1});
  p.PopClip();
  p.PopClip();
  renderer->EndOverlay();
  FrameImage f = renderer->ReadFrame();
  int lit = 0;
  // The baseline at screen y 60 is row 59 and y 85 is row 34, so this scans the band where the
  // capitals stand. The second scan starts at y 55, leaving a few pixels for soft edges under the
  // baseline.
  for (int y = 120 - 1 - 85; y <= 120 - 1 - 60; ++y)
    for (int x = 10; x < 10 + static_cast<int>(m.width); ++x)
      lit += testing::GlDrawTest::Pixel(f, x, y).x > 200;
  EXPECT_GT(lit, 150) << "letters above the baseline";
  int below = 0;
  for (int y = 120 - 1 - 55; y < 120; ++y)
    for (int x = 0; x < 100; ++x) below += testing::GlDrawTest::Pixel(f, x, y).x > 0;
  EXPECT_EQ(below, 0) << "no capital reaches below the baseline, the clip keeps the red right";
  // Row 100 is screen y 19, inside the inner clip's 0..50; row 30 below is y 89, above it. Without
  // nesting, x = 105 would be red at both heights.
  ExpectColor(testing::GlDrawTest::Pixel(f, 105, 100), {255, 0, 0});
  ExpectColor(testing::GlDrawTest::Pixel(f, 115, 100), {0, 0, 0}, 3, "outside the inner clip");
  ExpectColor(testing::GlDrawTest::Pixel(f, 105, 30), {0, 0, 0}, 3, "above the inner clip");
}

class GlTextureTest : public testing::GlDrawTest {
 protected:
  GlTextureTest() {
    // The process id keeps test processes running at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("hc-textures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "textures");
    previous_ = Assets::Root();
    Assets::SetRoot(root_);
  }
  ~GlTextureTest() override {
    // The asset root is shared by the whole process, so the earlier one is put back before the
    // folder it pointed to is deleted.
    Assets::SetRoot(previous_);
    std::filesystem::remove_all(root_);
  }
  std::filesystem::path root_, previous_;
};

TEST_F(GlTextureTest, MaterialTexturesAreReadFromTheAssetsWithUvZeroAtTheBottomLeft) {
  // 2 x 2, rows from the top: blue white / red green.
  const std::uint8_t pixels[] = {0,   0, 255, 255, 255, 255, 255, 255,
                                 255, 0, 0,   255, 0,   255, 0,   255};
  // The last argument is the length of a row in bytes: 2 pixels of 4 bytes each.
  ASSERT_TRUE(stbi_write_png((root_ / "textures" / "checker.png").c_str(), 2, 2, 4, pixels, 8));
  // A unit quad 1 / (2 tan 30) in front of a square 60 degree view fills it exactly.
  Camera* cam = NewCamera({0, 0, -0.8660254f}, {0, 0, 0, 1});
  // The near plane has to lie closer than the quad, which is only about 0.87 away, or the quad
  // would be cut off.
  cam->nearClipPlane = 0.1f;
  GameObject* quad = CreatePrimitive(PrimitiveType::Quad);
  Material* m = quad->GetComponent<MeshRenderer>()->material();
  m->shader = "Unlit/Texture";
  m->mainTexture = "checker";
  FrameImage f = Draw({120, 120});
  // With the quad filling 120 pixels, each texel covers 60, so 30 and 90 are texel centres, where
  // filtering between neighbours does not mix colours.
  ExpectColor(testing::GlDrawTest::Pixel(f, 30, 30), {0, 0, 255}, 4, "top left");
  ExpectColor(testing::GlDrawTest::Pixel(f, 90, 30), {255, 255, 255}, 4, "top right");
  ExpectColor(testing::GlDrawTest::Pixel(f, 30, 90), {255, 0, 0}, 4, "bottom left");
  ExpectColor(testing::GlDrawTest::Pixel(f, 90, 90), {0, 255, 0}, 4, "bottom right");
}

TEST_F(GlTextureTest, AMissingTextureDrawsWhite) {
  NewCamera({0, 0, -5});
  GameObject* box = CreatePrimitive(PrimitiveType::Box);
  Material* m = box->GetComponent<MeshRenderer>()->material();
  m->shader = "Unlit/Texture";
  m->mainTexture = "nowhere";
  std::vector<std::string> errors;
  {
    testing::LogCapture log;
    ExpectColor(Centre(Draw()), {255, 255, 255});
    // The second draw is there to show that the missing file is not reported again; the errors are
    // copied out while the capture is still alive.
    Draw();
    errors = log.errors();
  }
  ASSERT_EQ(errors.size(), 1u) << "reported once";
  EXPECT_NE(errors[0].find("textures/nowhere.png"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("texture \"nowhere\" is drawn white"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace hc
