/*
 * Checks the mapping from physical keys to the logical keys that the game reads, and the mouse
 * look settings. Physical key events pass through the remap before they become key state, while
 * logical events go straight in; axes read logical keys and so follow a remap. A remap keeps only
 * changed keys and converts to and from JSON text.
 */
#include "engine/input/key_remap.h"

#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace hc {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(KeyRemapTest, AMovedKeyPressesItsActionAndNoLongerItsOwn) {
  InputState s;
  // The first argument is the logical key, the second the physical key that now presses it.
  s.remap().Set(KeyCode::Space, KeyCode::K);
  s.QueuePhysicalKeyDown(KeyCode::Space);
  s.BeginFrame(kDt);
  EXPECT_FALSE(s.GetKey(KeyCode::Space));
  s.QueuePhysicalKeyDown(KeyCode::K);
  s.BeginFrame(kDt);
  // K now jumps, and still presses its own logical key: the conflict the settings warn about.
  EXPECT_TRUE(s.GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(s.GetKey(KeyCode::K));
  // Physical Space has not been released, yet K is reported: physicalKeyDown names the key that
  // went down in this frame, or None.
  EXPECT_EQ(s.physicalKeyDown(), KeyCode::K);
  EXPECT_EQ(s.remap().ConflictsOf(KeyCode::Space), std::vector<KeyCode>{KeyCode::K});
  s.QueuePhysicalKeyUp(KeyCode::K);
  s.BeginFrame(kDt);
  EXPECT_TRUE(s.GetKeyUp(KeyCode::Space));
  EXPECT_EQ(s.physicalKeyDown(), KeyCode::None);
  // A controller presses logical keys: the keyboard's remap leaves it alone.
  s.QueueKeyDown(KeyCode::Space);
  s.BeginFrame(kDt);
  EXPECT_TRUE(s.GetKey(KeyCode::Space));
}

TEST(KeyRemapTest, MovementAxesFollowTheRemap) {
  InputState s;
  s.remap().Set(KeyCode::W, KeyCode::I);
  s.QueuePhysicalKeyDown(KeyCode::I);
  s.BeginFrame(kDt);
  EXPECT_EQ(s.GetAxisRaw("Vertical"), 1.0f);
}

TEST(KeyRemapTest, KeepsOnlyChangedKeysAsTextAndSkipsUnknownNames) {
  KeyRemap remap;
  EXPECT_TRUE(remap.empty());
  remap.Set(KeyCode::Space, KeyCode::Mouse1);
  // Mapping a key to itself is no change and leaves no entry in the text.
  remap.Set(KeyCode::W, KeyCode::W);
  const KeyRemap back = KeyRemap::FromText(remap.ToText());
  EXPECT_EQ(back.PhysicalFor(KeyCode::Space), KeyCode::Mouse1);
  EXPECT_EQ(back.PhysicalFor(KeyCode::W), KeyCode::W);
  EXPECT_EQ(remap.ToText(), R"({"Space":"Mouse1"})");
  std::string error;
  const KeyRemap partial = KeyRemap::FromText(R"({"Space": "K", "Jump": "L", "E": 5})", &error);
  EXPECT_EQ(partial.PhysicalFor(KeyCode::Space), KeyCode::K);
  EXPECT_EQ(partial.PhysicalFor(KeyCode::E), KeyCode::E);
  // Jump is no key name and 5 is no string. Both entries are skipped and named, in alphabetical
  // order and not in that of the text, while Space still takes effect.
  EXPECT_NE(error.find("E, Jump"), std::string::npos) << error;
  EXPECT_TRUE(KeyRemap::FromText("not json", &error).empty());
  EXPECT_FALSE(error.empty());
}

TEST(MouseLookTest, TheFirstPointerPositionIsNoMotion) {
  InputState s;
  // With no earlier position to measure from, this would otherwise read as a jump of 900 by 700.
  s.QueueMouseMove({900.0f, 700.0f});
  s.BeginFrame(kDt);
  EXPECT_EQ(s.GetAxisRaw("Mouse Y"), 0.0f);
  s.QueueMouseMove({910.0f, 700.0f});
  s.BeginFrame(kDt);
  EXPECT_GT(s.GetAxisRaw("Mouse X"), 0.0f);
}

TEST(MouseLookTest, SensitivityInvertAndCapturedMotion) {
  InputState s;
  s.SetMouseLook(2.0f, true);
  // The two motions add up to (4, 4), the same as the single motion below, so the readings differ
  // only by the settings: x by a factor of 2 and y by -2.
  s.QueueMouseMotion({3.0f, 4.0f});
  s.QueueMouseMotion({1.0f, 0.0f});
  s.BeginFrame(kDt);
  const float x = s.GetAxisRaw("Mouse X");
  const float y = s.GetAxisRaw("Mouse Y");
  s.SetMouseLook(1.0f, false);
  s.QueueMouseMotion({4.0f, 4.0f});
  s.BeginFrame(kDt);
  EXPECT_FLOAT_EQ(x, 2.0f * s.GetAxisRaw("Mouse X"));
  EXPECT_FLOAT_EQ(y, -2.0f * s.GetAxisRaw("Mouse Y"));
  // A captured pointer moves the axes but not the pointer.
  EXPECT_EQ(s.mousePosition(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace hc
