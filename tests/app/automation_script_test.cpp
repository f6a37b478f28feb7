#include "app/automation_script.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace hc::app {
namespace {

using Json = nlohmann::json;

TEST(AutomationScript, ReadsEveryStepType) {
  auto script = ParseScript(Json::parse(R"({"scene": "0_Splash", "steps": [
    {"wait": 1.5}, {"frames": 10}, {"until": {"scene": "3_LevelSelection"}, "timeout": 20},
    {"key": "LeftShift", "hold": 0.5}, {"mouse": {"button": 1, "x": 0.25, "y": 0.75, "hold": 0.1}},
    {"axis": {"name": "Mouse X", "value": 1, "hold": 0.5}}, {"text": "p"},
    {"click": "Canvas/Menu/PlayButton"},
    {"call": {"object": "Canvas/Menu", "type": "MainMenu", "op": "PlayGame", "arg": 0}},
    {"set_pref": {"key": "Coins", "int": 100}}, {"set": {"type": "CarMotor", "name": "hasDriver", "value": true}},
    {"expect": {"field": {"type": "CarMotor", "name": "velocity"}, "min": 5, "max": 90}},
    {"dump": "state.json"}, {"screenshot": "shot.png"}]})"),
                            "s.json");
  ASSERT_TRUE(script) << script.Error();
  const Script& s = script.Value();
  EXPECT_EQ(s.scene, "0_Splash");
  ASSERT_EQ(s.steps.size(), 14u);
  std::vector<std::string> kinds;
  for (const Step& step : s.steps) kinds.push_back(StepKind(step));
  EXPECT_EQ(kinds, (std::vector<std::string>{"wait", "frames", "until", "key", "mouse", "axis", "text", "click",
                                             "call", "set_pref", "set", "expect", "dump", "screenshot"}));
  EXPECT_EQ(std::get<UntilStep>(s.steps[2]).timeout, 20);
  EXPECT_EQ(std::get<KeyStep>(s.steps[3]).key, KeyCode::LeftShift);
  const auto& mouse = std::get<MouseStep>(s.steps[4]);
  EXPECT_EQ(mouse.button, 1);
  EXPECT_FLOAT_EQ(mouse.y, 0.75f);
  EXPECT_EQ(std::get<CallStep>(s.steps[8]).target.object, "Canvas/Menu");
  EXPECT_EQ(std::get<SetPrefStep>(s.steps[9]).value, PrefValue(std::int32_t{100}));
  const auto& range = std::get<FieldIs>(std::get<ExpectStep>(s.steps[11]).expectation);
  EXPECT_EQ(range.min, 5);
  EXPECT_EQ(range.max, 90);
  EXPECT_FALSE(range.value);
}

TEST(AutomationScript, RefusesMistakesNamingTheFileAndStep) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {R"([])", "s.json: script: should be a JSON object"},
      {R"({"scene": "A"})", "s.json: script.steps: is missing"},
      {R"({"steps": [], "scenes": "A"})", "script.scenes: unknown key"},
      {R"({"steps": [{"jump": 1}]})", "s.json: steps[0]: is no known step"},
      {R"({"steps": [{"frames": 1}, {"wait": -1}]})", "steps[1].wait: should be a number of at least 0"},
      {R"({"steps": [{"frames": 2.5}]})", "steps[0].frames: should be a whole number"},
      {R"({"steps": [{"key": "Spacebar"}]})", "steps[0].key: \"Spacebar\" is not a key name"},
      {R"({"steps": [{"key": "F", "hodl": 1}]})", "steps[0].hodl: unknown key"},
      {R"({"steps": [{"mouse": {"button": 3}}]})", "steps[0].mouse.button: should be 0 (left)"},
      {R"({"steps": [{"mouse": {"x": 1.5}}]})", "steps[0].mouse.x: should be a viewport coordinate"},
      {R"({"steps": [{"axis": {"name": "Mouse X"}}]})", "steps[0].axis.value: is missing"},
      {R"({"steps": [{"until": {"scene": "A"}, "timeout": 0}]})", "steps[0].timeout: should be a number of seconds above 0"},
      {R"({"steps": [{"until": {"level": 3}}]})", "steps[0].until: needs one of"},
      {R"({"steps": [{"call": {"type": "A"}}]})", "steps[0].call.op: is missing"},
      {R"({"steps": [{"call": {"type": "A", "op": "B", "arg": [1]}}]})", "steps[0].call.arg: should be an int"},
      {R"({"steps": [{"set_pref": {"key": "Coins", "int": 1, "text": "x"}}]})", "steps[0].set_pref: needs exactly one of"},
      {R"({"steps": [{"set_pref": {"key": "Coins", "int": 3000000000}}]})", "steps[0].set_pref.int: should be a 32-bit integer"},
      {R"({"steps": [{"set": {"type": "A", "name": "b"}}]})", "steps[0].set.value: is missing"},
      {R"({"steps": [{"expect": {"pref": "Coins"}}]})", "steps[0].expect: needs exactly one of"},
      {R"({"steps": [{"expect": {"field": {"type": "A", "name": "b"}}}]})", "steps[0].expect: needs \"value\", \"min\" or \"max\""},
      {R"({"steps": [{"expect": {"field": {"type": "A", "name": "b"}, "value": 1, "max": 2}}]})", "takes either"},
      {R"({"steps": [{"expect": {"field": {"type": "A", "name": "b"}, "min": 3, "max": 2}}]})", "has \"min\" above \"max\""},
      {R"({"steps": [{"expect": {"active": "A", "value": 1}}]})", "steps[0].expect.value: should be true or false"},
      {R"({"steps": [{"expect": {"file": "/etc/passwd"}}]})", "steps[0].expect.file: should be relative"},
      {R"({"steps": [{"expect": {"file": "../prefs.sqlite"}}]})", "should stay inside the data folder"},
      {R"({"steps": [{"expect": {"scene": ""}}]})", "steps[0].expect.scene: should be a non-empty text"},
  };
  for (const auto& c : cases) {
    auto script = ParseScript(Json::parse(c.script), "s.json");
    ASSERT_FALSE(script) << c.script;
    EXPECT_NE(script.Error().find(c.error), std::string::npos) << c.script << "\n  gave: " << script.Error();
  }
}

TEST(AutomationScript, DamagedFileNamesTheFileAndLine) {
  auto file = std::filesystem::temp_directory_path() / ("hc-script-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << "{\"steps\": [\n  {\"wait\": 1},\n  {\"wait\" 2}\n]}";
  auto script = LoadScript(file);
  std::filesystem::remove(file);
  ASSERT_FALSE(script);
  EXPECT_NE(script.Error().find(file.string() + ": malformed JSON at line 3"), std::string::npos) << script.Error();
  EXPECT_FALSE(LoadScript(file));
}

}  // namespace
}  // namespace hc::app
