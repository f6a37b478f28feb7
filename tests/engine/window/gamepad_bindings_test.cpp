#include "engine/window/gamepad_bindings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace hc {
namespace {

class GamepadBindingsFileTest : public ::testing::Test {
 protected:
  std::string FileText() const {
    std::ifstream in(folder / GamepadBindings::kFileName);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& text) {
    std::ofstream(folder / GamepadBindings::kFileName) << text;
  }

  testing::TempFolder temp;
  std::filesystem::path folder = temp.Path();
  testing::LogCapture log;
};

TEST_F(GamepadBindingsFileTest, TheFirstRunWritesTheDefaultsForThePlayerToEdit) {
  GamepadBindings b = GamepadBindings::LoadOrCreate(folder);
  EXPECT_EQ(b.ToJson(), GamepadBindings::Defaults().ToJson());
  auto written = nlohmann::json::parse(FileText());
  EXPECT_EQ(written["axes"]["leftx"]["axis"], "Horizontal");
  EXPECT_EQ(written["axes"]["lefty"]["invert"], true);
  EXPECT_EQ(written["buttons"]["a"], "Space");
  EXPECT_EQ(written["buttons"]["righttrigger"], "Mouse1");
  EXPECT_TRUE(log.errors().empty());
}

TEST_F(GamepadBindingsFileTest, ThePlayersEditsAreUsed) {
  Write(R"({"deadZone": 0.1, "axes": {"rightx": {"axis": "Mouse X"}},
             "buttons": {"y": "LeftShift"}})");
  GamepadBindings b = GamepadBindings::LoadOrCreate(folder);
  EXPECT_FLOAT_EQ(b.deadZone, 0.1f);
  ASSERT_EQ(b.axes.size(), 1u);
  EXPECT_EQ(b.axes[0].stick, SDL_CONTROLLER_AXIS_RIGHTX);
  EXPECT_EQ(b.axes[0].axis, "Mouse X");
  ASSERT_EQ(b.buttons.size(), 1u);
  EXPECT_EQ(b.buttons[0], std::make_pair(SDL_CONTROLLER_BUTTON_Y, KeyCode::LeftShift));
}

TEST_F(GamepadBindingsFileTest, ADamagedFileIsReportedAndLeftAloneWhileTheDefaultsAreUsed) {
  Write(R"({"buttons": {"a": "Jump"}})");
  GamepadBindings b = GamepadBindings::LoadOrCreate(folder);
  EXPECT_EQ(b.ToJson(), GamepadBindings::Defaults().ToJson());
  ASSERT_EQ(log.errors().size(), 1u);
  EXPECT_NE(log.errors()[0].find("controller_bindings.json at buttons.a: expected a key name, got \"Jump\""),
            std::string::npos)
      << log.errors()[0];
  EXPECT_EQ(FileText(), R"({"buttons": {"a": "Jump"}})");
  Write("{not json");
  GamepadBindings::LoadOrCreate(folder);
  ASSERT_EQ(log.errors().size(), 2u);
  EXPECT_NE(log.errors()[1].find("controller_bindings.json"), std::string::npos) << log.errors()[1];
}

TEST(GamepadBindingsTest, EveryActionAndPowerHasAButtonOfItsOwn) {
  GamepadBindings b = GamepadBindings::Defaults();
  std::set<KeyCode> keys;
  for (const auto& [button, key] : b.buttons) EXPECT_TRUE(keys.insert(key).second) << KeyName(key) << " twice";
  for (const auto& [trigger, key] : b.triggers) EXPECT_TRUE(keys.insert(key).second) << KeyName(key) << " twice";
  // Jump and climb, leave flight, take off, dive, grappling hook, fire wave, punch or fire, laser,
  // aim, vehicle, sprint, pause.
  for (KeyCode key : {KeyCode::Space, KeyCode::X, KeyCode::F, KeyCode::LeftControl, KeyCode::Q, KeyCode::G,
                      KeyCode::Mouse0, KeyCode::Mouse1, KeyCode::Z, KeyCode::E, KeyCode::LeftShift, KeyCode::Escape})
    EXPECT_TRUE(keys.count(key)) << KeyName(key) << " has no button";
  auto triggers = GamepadBindings::FromJson(nlohmann::json::parse(R"({"buttons": {"righttrigger": "R"}})"));
  ASSERT_TRUE(triggers) << triggers.Error();
  ASSERT_EQ(triggers.Value().triggers.size(), 1u);
  EXPECT_EQ(triggers.Value().triggers[0].second, KeyCode::R);
}

TEST(GamepadBindingsTest, BadEntriesNameThePlaceAndTheValue) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"([])", "controller_bindings.json: expected an object, got []"},
      {R"({"deadzone": 0.1})", "controller_bindings.json: unknown key \"deadzone\""},
      {R"({"deadZone": 1.5})", "controller_bindings.json at deadZone: expected a number from 0 to below 1, got 1.5"},
      {R"({"axes": {"leftz": {"axis": "Horizontal"}}})", "controller_bindings.json at axes.leftz: not a controller stick"},
      {R"({"axes": {"leftx": "Horizontal"}})", "controller_bindings.json at axes.leftx: expected an object, got \"Horizontal\""},
      {R"({"axes": {"leftx": {"axis": "Horizontal", "invert": 1}}})",
       "controller_bindings.json at axes.leftx.invert: expected true or false, got 1"},
      {R"({"axes": {"leftx": {"axis": "Horizontal", "inverted": true}}})",
       "controller_bindings.json at axes.leftx: unknown key \"inverted\""},
      {R"({"buttons": {"z": "Space"}})", "controller_bindings.json at buttons.z: not a controller button"},
      {R"({"buttons": {"a": 3}})", "controller_bindings.json at buttons.a: expected a key name, got 3"},
  };
  for (const Case& c : cases) {
    auto parsed = GamepadBindings::FromJson(nlohmann::json::parse(c.json));
    ASSERT_FALSE(parsed) << c.json;
    EXPECT_EQ(parsed.Error().rfind(c.error, 0), 0u) << parsed.Error();
  }
  auto same = GamepadBindings::FromJson(GamepadBindings::Defaults().ToJson());
  ASSERT_TRUE(same) << same.Error();
  EXPECT_EQ(same.Value().ToJson(), GamepadBindings::Defaults().ToJson());
}

}  // namespace
}  // namespace hc
