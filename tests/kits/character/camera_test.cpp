/*
 * Drives the third-person camera of the hero templates through real engine frames and reads back
 * its distance, angles and state. Each test lays a floor, builds the hero and runs two frames
 * before touching the camera, because the camera takes up its target only once frames run. Wheel
 * and mouse input is queued or scripted first and shows in the camera after the frames that
 * follow. Long runs of frames let eased values settle before they are compared.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "character_fixture.h"

namespace hc::character::testing {
namespace {

using CameraTest = CharacterTest;

TEST_F(CameraTest, SwitchesStateByNameAtOnceOrBlended) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Frames(2);
  ThirdPersonCamera& camera = *hero.camera;
  ASSERT_EQ(camera.currentStateName(), "Default");
  EXPECT_NEAR(camera.distance, 3, 1e-3f);

  // A blended change renames the state at once but moves its values over time: after one frame the
  // default distance lies strictly between 3 and 5.
  ASSERT_TRUE(camera.ChangeState("Flying", true));
  EXPECT_EQ(camera.currentStateName(), "Flying");
  Frames(1);
  EXPECT_TRUE(camera.isBlending());
  EXPECT_GT(camera.currentState().defaultDistance, 3);
  EXPECT_LT(camera.currentState().defaultDistance, 5);
  Seconds(3);
  EXPECT_FALSE(camera.isBlending());
  EXPECT_FLOAT_EQ(camera.currentState().defaultDistance, 5);
  EXPECT_NEAR(camera.distance, 5, 0.01f);
  EXPECT_FLOAT_EQ(camera.GetComponent<Camera>()->fieldOfView, 70);

  // Without blending the state's values are in place before a frame runs, but the field of view on
  // the Camera component is read only after the next one.
  ASSERT_TRUE(camera.ChangeState("Default", false));
  EXPECT_FALSE(camera.isBlending());
  EXPECT_FLOAT_EQ(camera.currentState().defaultDistance, 3);
  Frames(1);
  EXPECT_FLOAT_EQ(camera.GetComponent<Camera>()->fieldOfView, 60);

  // An unknown name is refused and leaves the current state alone.
  EXPECT_FALSE(camera.ChangeState("Underwater", true));
  EXPECT_EQ(camera.currentStateName(), "Default");
}

TEST_F(CameraTest, TheWheelZoomsWithinItsLimits) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Frames(2);
  ThirdPersonCamera& camera = *hero.camera;
  Input::Current().QueueMouseWheel(-0.25f);  // toward the player: farther
  Frames(1);
  EXPECT_FLOAT_EQ(camera.zoom, 1.5f);
  Seconds(3);
  // Zoom scales the state's distance: 3 * 1.5 = 4.5, reached by easing.
  EXPECT_NEAR(camera.distance, 4.5f, 0.01f);
  for (int i = 0; i < 10; ++i) {
    Input::Current().QueueMouseWheel(1.0f);
    Frames(1);
  }
  EXPECT_FLOAT_EQ(camera.zoom, camera.minZoom);
}

TEST_F(CameraTest, PulledInBeforeAWallAndEasesBackOut) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Frames(2);
  // The box is 0.2 thick around z = -1.5, so its face toward the hero is at z = -1.4, between him
  // and the camera's resting place at z = -3.
  GameObject* wall = Box("Wall", {0, 2, -1.5f}, {6, 4, 0.2f});
  Frames(2);
  ThirdPersonCamera& camera = *hero.camera;
  const Vec3 at = camera.transform()->position();
  EXPECT_GT(at.z, -1.4f);
  EXPECT_LT(camera.distance, 1.4f);
  // Still looking at the hero from behind.
  EXPECT_LT(at.z, 0);

  wall->SetActive(false);
  Frames(1);
  // One frame after the wall goes, the camera must still be close in; snapping straight back to 3
  // would fail here.
  EXPECT_LT(camera.distance, 2);
  Seconds(3);
  EXPECT_NEAR(camera.distance, 3, 0.01f);
  EXPECT_NEAR(camera.transform()->position().z, -3, 0.01f);
}

TEST_F(CameraTest, TheMouseOrbitsWithinThePitchLimits) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Frames(2);
  ThirdPersonCamera& camera = *hero.camera;
  script.HoldAxis("Mouse X", 1, 0.5f);
  Seconds(0.5f);
  // 90 degrees over 30 frames is about 3 degrees a frame, so the tolerance allows for one frame
  // more or less.
  EXPECT_NEAR(camera.mouseX, 90, 3);
  // The camera now looks along +x from the hero's -x side.
  EXPECT_LT(camera.transform()->position().x, -2);
  EXPECT_GT(camera.transform()->forward().x, 0.9f);

  script.HoldAxis("Mouse Y", -1, 1);
  Seconds(1);
  EXPECT_FLOAT_EQ(camera.mouseY, camera.currentState().yMaxLimit);
}

}  // namespace
}  // namespace hc::character::testing
