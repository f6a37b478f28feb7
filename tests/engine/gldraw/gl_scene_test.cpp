/*
 * Builds small scenes through the engine, renders them with OpenGL and checks a few read-back
 * pixels against colours worked out by hand. A test places a camera and objects, then alternates
 * between changing a setting and calling Draw, which renders the scene again, so a check sees the
 * state left by the lines before it. Render settings are shared global state; the base fixture's
 * constructor resets them, which lets tests change fog, ambient light and sky without restoring
 * them. The default camera background is blue, so in scenes that keep it blue marks a pixel no
 * object covered.
 */
#include <gtest/gtest.h>

#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_object.h"
#include "tests/engine/gldraw/gl_test_context.h"

namespace hc {
namespace {

using testing::ExpectColor;

class GlSceneTest : public testing::GlDrawTest {
 protected:
  // Unlit/Color keeps the scene's lights out of the result, so the material colour can be read
  // back as it was set. Tests of lighting pass "Standard" instead.
  MeshRenderer* Shape(PrimitiveType type, Vec3 position, Vec4 color,
                      std::string shader = "Unlit/Color") {
    GameObject* go = CreatePrimitive(type);
    go->transform()->setPosition(position);
    auto* r = go->GetComponent<MeshRenderer>();
    r->material()->color = color;
    r->material()->shader = std::move(shader);
    return r;
  }
  Light* Sun(Vec3 euler, float intensity = 1) {
    GameObject* go = GameObject::Create("Sun");
    go->transform()->setEulerAngles(euler);
    auto* light = go->AddComponent<Light>();
    light->intensity = intensity;
    return light;
  }
};

TEST_F(GlSceneTest, AnUnlitBoxShowsItsColourInTheMiddleOfTheBackground) {
  NewCamera({0, 0, -5});
  Shape(PrimitiveType::Box, {0, 0, 0}, {1, 0, 0, 1});
  FrameImage frame = Draw();
  ASSERT_EQ(frame.width, 160);
  ASSERT_EQ(frame.height, 120);
  ExpectColor(Centre(frame), {255, 0, 0});
  ExpectColor(testing::GlDrawTest::Pixel(frame, 2, 2), {0, 0, 255});
}

TEST_F(GlSceneTest, BackFacesAreCulledAndMirroredObjectsStillShowTheirFront) {
  NewCamera({0, 0, -5});
  MeshRenderer* quad = Shape(PrimitiveType::Quad, {0, 0, 0}, {0, 1, 0, 1});
  ExpectColor(Centre(Draw()), {0, 255, 0}, 3, "facing the camera");
  quad->transform()->setEulerAngles({0, 180, 0});
  ExpectColor(Centre(Draw()), {0, 0, 255}, 3, "turned away");
  quad->transform()->setEulerAngles({0, 0, 0});
  // A scale of -1 in x reverses the winding of the triangles on screen. The renderer has to allow
  // for that, or the mirrored front would be culled as a back face.
  quad->transform()->setLocalScale({-1, 1, 1});
  ExpectColor(Centre(Draw()), {0, 255, 0}, 3, "mirrored");
}

TEST_F(GlSceneTest, TheSunLightsFacesTurnedToItAndTheAmbientLightTheRest) {
  NewCamera({0, 0, -5});
  Shape(PrimitiveType::Quad, {0, 0, 0}, {1, 1, 1, 1}, "Standard");
  RenderSettings::Look().ambientLight = {0.2f, 0.2f, 0.2f, 1};
  Light* sun = Sun({0, 0, 0}, 0.5f);  // shining along +z onto the quad's front
  // Ambient and sun add up before the conversion to bytes: (0.2 + 0.5) * 255 = 178.5, read as 179.
  // Ambient alone gives 0.2 * 255 = 51, which is also what green and blue keep under the red sun.
  ExpectColor(Centre(Draw()), {179, 179, 179}, 3, "lit: ambient 0.2 + sun 0.5");
  sun->transform()->setEulerAngles({0, 180, 0});
  ExpectColor(Centre(Draw()), {51, 51, 51}, 3, "sun behind: ambient only");
  sun->transform()->setEulerAngles({0, 0, 0});
  sun->color = {1, 0, 0, 1};
  ExpectColor(Centre(Draw()), {179, 51, 51}, 3, "red sun");
}

TEST_F(GlSceneTest, FogHidesWhatIsFarAway) {
  NewCamera({0, 0, -5});
  Shape(PrimitiveType::Box, {0, 0, 0}, {1, 0, 0, 1});
  RenderSettings::Look().fog = true;
  RenderSettings::Look().fogColor = {0, 1, 0, 1};
  RenderSettings::Look().fogMode = FogMode::Linear;
  RenderSettings::Look().fogStartDistance = 0;
  RenderSettings::Look().fogEndDistance = 9;  // the box's front is 4.5 away: half fog
  // 4.5 of 9 keeps half of the red and adds half of the green, 127.5 of each.
  ExpectColor(Centre(Draw()), {128, 128, 0}, 4);
  // The box now lies beyond the end distance, so the fog covers it completely.
  RenderSettings::Look().fogEndDistance = 2;
  ExpectColor(Centre(Draw()), {0, 255, 0});
}

TEST_F(GlSceneTest, ASkyCameraShowsTheGroundHorizonZenithAndTheSunWhereItShinesFrom) {
  SceneLook& look = RenderSettings::Look();
  look.skyZenithColor = {0, 0, 1, 1};
  look.skyHorizonColor = {0, 1, 0, 1};
  look.skyGroundColor = {1, 0, 0, 1};
  look.skyCloudCover = 0;
  Camera* camera = NewCamera({0, 0, 0});
  camera->clearFlags = CameraClearFlags::Sky;
  ExpectColor(Centre(Draw()), {0, 255, 0}, 16, "level: the horizon (the centre row is half a pixel off it)");
  // Pitch is positive downwards: -90 looks up and 90 looks down.
  camera->transform()->setEulerAngles({-90, 0, 0});
  ExpectColor(Centre(Draw()), {0, 0, 255}, 3, "straight up: the zenith");
  camera->transform()->setEulerAngles({90, 0, 0});
  ExpectColor(Centre(Draw()), {255, 0, 0}, 3, "straight down: the ground");

  // Looking up again puts the sun's disc in the middle of the frame. The zenith colour has no red
  // or green, so the sun alone can raise those channels.
  camera->transform()->setEulerAngles({-90, 0, 0});
  Light* sun = Sun({90, 0, 0});  // shining straight down, so it stands at the zenith
  sun->color = {1, 1, 1, 1};
  glm::ivec4 atSun = Centre(Draw());
  EXPECT_GT(atSun.x, 200) << "the sun's disc is bright in every channel";
  EXPECT_GT(atSun.y, 200);
  sun->intensity = 0;
  ExpectColor(Centre(Draw()), {0, 0, 255}, 3, "a sun that is out shows nothing");
}

TEST_F(GlSceneTest, TheSunCastsShadowsWhenAsked) {
  // Looking straight down on a floor with a box above it, the sun slanting in from -x.
  NewCamera({0, 10, 0}, {0, 0, 1, 1}, {90, 0, 0});
  Shape(PrimitiveType::Plane, {0, 0, 0}, {1, 1, 1, 1}, "Standard");
  MeshRenderer* box = Shape(PrimitiveType::Box, {0, 1, 0}, {1, 1, 1, 1}, "Standard");
  RenderSettings::Look().ambientLight = {0.2f, 0.2f, 0.2f, 1};
  // At 45 degrees a point at height h throws its shadow h further along +x. The box spans x from
  // -0.5 to 0.5 and heights from 0.5 to 1.5, so its shadow covers x from 0 to 2. Seen from above,
  // the box itself hides the floor only to about x = 0.6, which leaves 1.5 visible in the shadow
  // and -3 clear of both.
  Light* sun = Sun({45, 90, 0});  // travelling +x and down
  // The box's shadow falls on the floor around x = 1.5; screen right is +x.
  auto floorAt = [&](const FrameImage& f, float worldX) {
    // 0.57735 is tan 30, for half of a 60 degree field of view, so from 10 up the view spans 11.5
    // units in height and 15.4 in width. World x = 1.5 gives 160 * (0.5 + 1.5 / 15.4) = 95.6,
    // pixel 95, and x = -3 gives pixel 48.
    int x = static_cast<int>(f.width * (0.5f + worldX / (2 * 10 * 0.57735f * f.width / f.height)));
    return testing::GlDrawTest::Pixel(f, x, f.height / 2).x;
  };
  FrameImage without = Draw();
  EXPECT_NEAR(floorAt(without, 1.5f), floorAt(without, -3.0f), 2) << "no shadows by default";
  sun->shadows = true;
  FrameImage with = Draw();
  EXPECT_LT(floorAt(with, 1.5f), floorAt(with, -3.0f) - 60) << "the shadow darkens the floor";
  EXPECT_NEAR(floorAt(with, -3.0f), floorAt(without, -3.0f), 2) << "lit floor unchanged";
  // The sun still has shadows on; taking the box out as a caster is enough to light the floor
  // evenly again.
  box->castShadows = false;
  FrameImage uncast = Draw();
  EXPECT_NEAR(floorAt(uncast, 1.5f), floorAt(uncast, -3.0f), 2);
}

TEST_F(GlSceneTest, EachCameraDrawsIntoItsViewportInDepthOrder) {
  Camera* left = NewCamera({0, 0, -5}, {1, 0, 0, 1});
  // Rects are fractions of the frame: each camera gets 80 of the 160 columns, and columns 40 and
  // 120 are the middles of the halves.
  left->rect = {0, 0, 0.5f, 1};
  Camera* right = NewCamera({0, 0, -5}, {0, 1, 0, 1});
  right->rect = {0.5f, 0, 0.5f, 1};
  FrameImage f = Draw();
  ExpectColor(testing::GlDrawTest::Pixel(f, 40, 60), {255, 0, 0});
  ExpectColor(testing::GlDrawTest::Pixel(f, 120, 60), {0, 255, 0});
  // A full-screen camera drawn later that clears only depth keeps what is under it.
  Camera* overlay = NewCamera({0, 0, -5}, {1, 1, 1, 1});
  overlay->depth = 1;
  overlay->clearFlags = CameraClearFlags::Depth;
  Shape(PrimitiveType::Box, {0, 0, 0}, {1, 1, 0, 1});
  // With empty masks the two half cameras draw no objects, so the yellow box can come from the
  // overlay alone. Pixel (40, 10) lies outside the box: red there shows that the overlay's white
  // background was not painted.
  left->cullingMask = 0;
  right->cullingMask = 0;
  f = Draw();
  ExpectColor(testing::GlDrawTest::Pixel(f, 40, 10), {255, 0, 0});
  ExpectColor(Centre(f), {255, 255, 0});
}

TEST_F(GlSceneTest, ALayersCullingDistanceStopsItsObjectsBeingDrawn) {
  Camera* cam = NewCamera({0, 0, -5});
  MeshRenderer* box = Shape(PrimitiveType::Box, {0, 0, 5}, {1, 0, 0, 1});
  box->gameObject()->setLayer(22);
  // The box is 10 units from the camera, inside a limit of 20 and outside one of 5.
  cam->layerCullDistances[22] = 20;
  ExpectColor(Centre(Draw()), {255, 0, 0});
  cam->layerCullDistances[22] = 5;
  ExpectColor(Centre(Draw()), {0, 0, 255});
}

TEST_F(GlSceneTest, LinesAreRibbonsFacingTheCamera) {
  NewCamera({0, 0, -5});
  auto* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
  // At distance 5 one unit is about 20.8 pixels, so the ribbon is some 10 pixels tall around row
  // 60. Column 60 is about one unit left of the middle and still on it; row 20 is well above.
  line->startWidth = line->endWidth = 0.5f;
  line->startColor = line->endColor = {0, 1, 0, 1};
  FrameImage f = Draw();
  ExpectColor(Centre(f), {0, 255, 0});
  ExpectColor(testing::GlDrawTest::Pixel(f, 60, 60), {0, 255, 0});
  ExpectColor(testing::GlDrawTest::Pixel(f, 80, 20), {0, 0, 255}, 3, "above the line");
  line->setEnabled(false);
  ExpectColor(Centre(Draw()), {0, 0, 255});
}

TEST_F(GlSceneTest, ParticlesAreSoftDotsFacingTheCamera) {
  NewCamera({0, 0, -5});
  auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  // Emission is stopped first and the speed is zero, so the one particle from Emit stays in the
  // middle of the frame.
  sparks->Stop();
  sparks->startSize = 2;
  sparks->startSpeed = 0;
  sparks->startColor = {1, 1, 0, 1};
  sparks->Emit(1);
  FrameImage f = Draw();
  ExpectColor(Centre(f), {255, 255, 0}, 12, "the middle of the dot");
  // 15 pixels are about 0.7 units here, still inside a dot of size 2 but away from its
  // full-strength middle. Blue shows the background coming through, red shows that the dot is
  // still there.
  glm::ivec4 rim = testing::GlDrawTest::Pixel(f, 80 + 15, 60);
  EXPECT_GT(rim.z, 60) << "fading out towards the rim";
  EXPECT_GT(rim.x, 60);
}

}  // namespace
}  // namespace hc
