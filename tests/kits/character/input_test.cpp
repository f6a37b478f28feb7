/*
 * Covers input at two levels. The binding tests read a GenericInput, which joins a keyboard key, a
 * joystick button and a mobile button by name, frame by frame. The manager tests check how the
 * hero's input component passes movement, actions and camera control on, and how its two locks
 * hold them back. Input given between frames becomes visible only in the next one, so a frame
 * always runs before a result is expected.
 */
#include <gtest/gtest.h>

#include <vector>

#include "character_fixture.h"
#include "kits/character/generic_input.h"
#include "kits/character/virtual_buttons.h"

namespace hc::character::testing {
namespace {

using InputManagerTest = CharacterTest;

// Held and went-down of one binding.
struct Reading {
  // True on all frames while the button is pressed; down is true on the first of them alone.
  bool held;
  bool down;
  friend bool operator==(const Reading&, const Reading&) = default;
};

// Records a binding over several frames so that a whole press can be compared as one sequence.
class InputBindingTest : public CharacterTest {
 protected:
  // The binding's reading on each of the frames that follow.
  std::vector<Reading> Sample(const GenericInput& binding, int frames) {
    std::vector<Reading> out;
    for (int i = 0; i < frames; ++i) {
      // The frame runs before the reading, so the first entry already shows input given just
      // before the call.
      Frames(1);
      out.push_back({binding.GetButton(), binding.GetButtonDown()});
    }
    return out;
  }
};

TEST_F(InputBindingTest, KeyboardKeyIsHeldAndGoesDownOnce) {
  const GenericInput jump{"Space", "A", "Jump"};
  // Held for two frames: the first reads held and down, the second held only, and the last two
  // neither.
  script.HoldKey(KeyCode::Space, 2 * kFrame);
  EXPECT_EQ(Sample(jump, 4),
            (std::vector<Reading>{{true, true}, {true, false}, {false, false}, {false, false}}));
}

TEST_F(InputBindingTest, MobileAndJoystickButtonsByName) {
  const GenericInput jump{"Space", "A", "Jump"};
  VirtualButtons::Mobile().Press("Jump");
  EXPECT_FALSE(jump.GetButton());  // a press shows from the next frame
  auto pressed = Sample(jump, 2);
  VirtualButtons::Mobile().Release("Jump");
  auto released = Sample(jump, 1);
  EXPECT_EQ(pressed, (std::vector<Reading>{{true, true}, {true, false}}));
  EXPECT_EQ(released, (std::vector<Reading>{{false, false}}));

  // The joystick's "A" is not the keyboard's A, nor another binding's mobile "A".
  const GenericInput strafe{"A", "", ""};
  VirtualButtons::Joystick().Press("A");
  Frames(1);
  EXPECT_TRUE(jump.GetButtonDown());
  EXPECT_FALSE(strafe.GetButton());
  // Without this release the joystick would keep the binding held, and the last two frames sampled
  // below would not read as up.
  VirtualButtons::Joystick().Release("A");

  // A press and release within one frame is down for one frame, then up.
  VirtualButtons::Mobile().Press("Jump");
  VirtualButtons::Mobile().Release("Jump");
  EXPECT_EQ(Sample(jump, 3), (std::vector<Reading>{{true, true}, {false, false}, {false, false}}));
}

TEST_F(InputBindingTest, UnknownOrEmptyNamesAreNeverPressed) {
  const GenericInput bad{"Spacebar", "", ""};
  const GenericInput none{};
  // The real Space key is held, so a misspelt name that still matched it would show here.
  script.HoldKey(KeyCode::Space, 0.2f);
  Frames(2);
  EXPECT_FALSE(bad.GetButton());
  EXPECT_FALSE(bad.GetButtonDown());
  EXPECT_FALSE(none.GetButton());
}

TEST_F(InputManagerTest, BasicLockHoldsMovementWhileTheUpdateEventRunsItOnDemand) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Seconds(0.2f);
  int updates = 0;
  bool moveOnDemand = false;
  hero.input->onUpdate.AddListener([&] {
    ++updates;
    if (moveOnDemand) hero.input->MoveInput();
  });
  hero.input->SetLockBasicInput(true);
  // Three seconds of W cover both halves of the test; only the listener's behaviour changes
  // between them.
  script.HoldKey(KeyCode::W, 3);
  Seconds(1);
  // One event per frame at 60 frames a second: the lock does not stop the event.
  EXPECT_EQ(updates, 60);
  EXPECT_NEAR(hero.object->transform()->position().z, 0, 0.01f);
  EXPECT_EQ(hero.cc->input, vec3::zero);

  // A listener running the movement step moves it through the lock.
  moveOnDemand = true;
  Seconds(1);
  EXPECT_GT(hero.object->transform()->position().z, 2);
}

TEST_F(InputManagerTest, AllInputLockHoldsActionsAndCameraUntilReleased) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Seconds(0.3f);
  hero.input->SetLockAllInput(true);
  // Locking all input sets the basic lock with it.
  EXPECT_TRUE(hero.input->lockBasicInput);
  const float yaw = hero.camera->mouseX;
  script.TapKey(KeyCode::Space);
  script.HoldAxis("Mouse X", 1, 0.2f);
  // This outlasts the 0.2 s axis hold, so no locked input is left over for the second half.
  Seconds(0.3f);
  EXPECT_FALSE(hero.cc->isJumping);
  EXPECT_FLOAT_EQ(hero.camera->mouseX, yaw);

  // Releasing all input releases the basic lock too.
  hero.input->SetLockAllInput(false);
  EXPECT_FALSE(hero.input->lockBasicInput);
  script.TapKey(KeyCode::Space);
  script.HoldAxis("Mouse X", 1, 0.2f);
  // Six frames are enough to start the jump and turn the camera, and short enough to catch him
  // still jumping.
  Seconds(0.1f);
  EXPECT_TRUE(hero.cc->isJumping);
  EXPECT_NE(hero.camera->mouseX, yaw);
}

TEST_F(InputManagerTest, CameraStateChangesByName) {
  Floor();
  Hero hero = MakeHero({0, 0, 0});
  Frames(2);
  hero.input->ChangeCameraState("Flying", false);
  EXPECT_EQ(hero.camera->currentStateName(), "Flying");
  // No frame runs in between: unblended, the new distance applies at once.
  EXPECT_FLOAT_EQ(hero.camera->currentState().defaultDistance, 5);
}

}  // namespace
}  // namespace hc::character::testing
