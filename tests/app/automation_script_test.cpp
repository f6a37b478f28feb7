/*
 * Checks how automation scripts are read from JSON into typed steps, and how bad ones are refused.
 * ParseScript gets JSON that is already parsed plus a name to use in messages, while LoadScript
 * starts from a file and so also meets malformed, oversized and absent input. Both return a result
 * that holds either the script or an error text, and the tests compare the texts because whoever
 * writes a script has little else to find a mistake with.
 */
#include "app/automation_script.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace hc::app {
namespace {

using Json = nlohmann::json;

// The steps stand in the same order as the kinds listed below, and the later checks pick them by
// index, so a step inserted in the middle shifts them all. Release steps are read in the next
// test.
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
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(s.steps.size(), 14u);
  std::vector<std::string> kinds;
  for (const Step& step : s.steps) kinds.push_back(StepKind(step));
  EXPECT_EQ(kinds, (std::vector<std::string>{"wait", "frames", "until", "key", "mouse", "axis", "text", "click",
                                             "call", "set_pref", "set", "expect", "dump", "screenshot"}));
  // std::get throws if the step holds another type, so each of these lines checks the kind of step
  // as well as its value.
  EXPECT_EQ(std::get<UntilStep>(s.steps[2]).timeout, 20);
  EXPECT_EQ(std::get<KeyStep>(s.steps[3]).key, KeyCode::LeftShift);
  const auto& mouse = std::get<MouseStep>(s.steps[4]);
  EXPECT_EQ(mouse.button, 1);
  EXPECT_FLOAT_EQ(mouse.y, 0.75f);
  EXPECT_EQ(std::get<CallStep>(s.steps[8]).target.object, "Canvas/Menu");
  // The explicit 32-bit type makes sure the preference is compared as an integer, as the "int" key
  // in the script asks.
  EXPECT_EQ(std::get<SetPrefStep>(s.steps[9]).value, PrefValue(std::int32_t{100}));
  // Two variants are nested here: the step is an expectation, and the expectation is one about a
  // field.
  const auto& range = std::get<FieldIs>(std::get<ExpectStep>(s.steps[11]).expectation);
  EXPECT_EQ(range.min, 5);
  EXPECT_EQ(range.max, 90);
  // A range and an exact value exclude each other, so with "min" and "max" given the value stays
  // empty.
  EXPECT_FALSE(range.value);
}

// Covers how "hold" and "wait" combine. Without a hold time, a step that does not wait keeps the
// input down until a release step, while one that waits holds for 0 seconds. A given time is kept
// either way, as with the 2 seconds for Space.
TEST(AutomationScript, HoldsThatDoNotWaitLastUntilReleasedUnlessTimed) {
  auto script = ParseScript(Json::parse(R"({"steps": [
    {"key": "W", "wait": false}, {"key": "Space", "hold": 2, "wait": false}, {"key": "F"},
    {"mouse": {"button": 0, "wait": false}}, {"axis": {"name": "Mouse X", "value": 1, "wait": false}},
    {"release": "W"}, {"release": "Mouse0"}, {"release": {"axis": "Mouse X"}}]})"),
                            "s.json");
  ASSERT_TRUE(script) << script.Error();
  const auto& steps = script.Value().steps;
  ASSERT_EQ(steps.size(), 8u);
  const auto& w = std::get<KeyStep>(steps[0]);
  EXPECT_FALSE(w.wait);
  EXPECT_EQ(w.hold, ScriptedInput::kUntilReleased);
  EXPECT_EQ(std::get<KeyStep>(steps[1]).hold, 2.0f);
  EXPECT_TRUE(std::get<KeyStep>(steps[2]).wait);
  EXPECT_EQ(std::get<KeyStep>(steps[2]).hold, 0.0f);
  EXPECT_EQ(std::get<MouseStep>(steps[3]).hold, ScriptedInput::kUntilReleased);
  EXPECT_FALSE(std::get<AxisStep>(steps[4]).wait);
  EXPECT_EQ(StepKind(steps[5]), std::string("release"));
  EXPECT_EQ(std::get<ReleaseStep>(steps[5]).key, KeyCode::W);
  // A mouse button is released by its key name, although it was pressed by number in a mouse step.
  EXPECT_EQ(std::get<ReleaseStep>(steps[6]).key, KeyCode::Mouse0);
  // An axis has no key name, so its release is written as an object.
  EXPECT_EQ(std::get<ReleaseStep>(steps[7]).axis, "Mouse X");
}

// Each script here is well-formed JSON, so the refusal has to come from ParseScript itself. The
// expected text is only a part of the message, which lets most rows leave out the file name. Steps
// are counted from 0: in the row with two steps the bad wait is the second, reported as steps[1].
// The preference of 3000000000 is a whole number but lies above 2147483647, the largest a 32-bit
// integer holds.
TEST(AutomationScript, RefusesMistakesNamingTheFileAndStep) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {R"([])", "s.json: expected an object, got []"},
      {R"({"scene": "A"})", "s.json: missing \"steps\""},
      {R"({"steps": [], "scenes": "A"})", "s.json: unknown key \"scenes\""},
      {R"({"steps": [{"jump": 1}]})", "s.json at steps[0]: is no known step"},
      {R"({"steps": [{"frames": 1}, {"wait": -1}]})", "s.json at steps[1].wait: expected a number of at least 0, got -1"},
      {R"({"steps": [{"frames": 2.5}]})", "at steps[0].frames: expected a whole number of at least 0, got 2.5"},
      {R"({"steps": [{"key": "Spacebar"}]})", "at steps[0].key: \"Spacebar\" is not a key name"},
      {R"({"steps": [{"key": "F", "hodl": 1}]})", "at steps[0]: unknown key \"hodl\""},
      {R"({"steps": [{"key": "F", "wait": "no"}]})", "at steps[0].wait: expected true or false, got \"no\""},
      {R"({"steps": [{"mouse": {"button": 3}}]})", "at steps[0].mouse.button: expected a whole number from 0 to 2, got 3"},
      {R"({"steps": [{"mouse": {"x": 1.5}}]})", "at steps[0].mouse.x: expected a viewport coordinate from 0 to 1"},
      {R"({"steps": [{"axis": {"name": "Mouse X"}}]})", "at steps[0].axis: missing \"value\""},
      {R"({"steps": [{"axis": {"name": "Mouse X", "value": 1, "hold": -1, "wait": false}}]})",
       "at steps[0].axis.hold: expected a number of seconds of at least 0, got -1"},
      {R"({"steps": [{"release": "Spacebar"}]})", "at steps[0].release: \"Spacebar\" is not a key name"},
      {R"({"steps": [{"release": {"key": "W"}}]})", "at steps[0].release: unknown key \"key\""},
      {R"({"steps": [{"release": 1}]})", "at steps[0].release: expected an object, got 1"},
      {R"({"steps": [{"until": {"scene": "A"}, "timeout": 0}]})", "at steps[0].timeout: expected a number of seconds above 0"},
      {R"({"steps": [{"until": {"level": 3}}]})", "at steps[0].until: needs one of"},
      {R"({"steps": [{"call": {"type": "A"}}]})", "at steps[0].call: missing \"op\""},
      {R"({"steps": [{"call": {"type": "A", "op": "B", "arg": [1]}}]})", "at steps[0].call.arg: expected an int, a float"},
      {R"({"steps": [{"spawn": {"template": "A", "position": [1, 2]}}]})", "at steps[0].spawn.position: expected three numbers"},
      {R"({"steps": [{"spawn": {"name": "A"}}]})", "at steps[0].spawn"},
      {R"({"steps": [{"set_pref": {"key": "Coins", "int": 1, "text": "x"}}]})", "at steps[0].set_pref: needs exactly one of"},
      {R"({"steps": [{"set_pref": {"key": "Coins", "int": 3000000000}}]})",
       "at steps[0].set_pref.int: expected a whole number from -2147483648 to 2147483647, got 3000000000"},
      {R"({"steps": [{"set": {"type": "A", "name": "b"}}]})", "at steps[0].set: missing \"value\""},
      {R"({"steps": [{"expect": {"pref": "Coins"}}]})", "at steps[0].expect: needs exactly one of"},
      {R"({"steps": [{"expect": {"field": {"type": "A", "name": "b"}}}]})", "at steps[0].expect: needs \"value\", \"min\" or \"max\""},
      {R"({"steps": [{"expect": {"field": {"type": "A", "name": "b"}, "value": 1, "max": 2}}]})", "takes either"},
      {R"({"steps": [{"expect": {"field": {"type": "A", "name": "b"}, "min": 3, "max": 2}}]})", "has \"min\" above \"max\""},
      {R"({"steps": [{"expect": {"field": {"type": "A", "name": "b"}, "index": 1.5, "min": 0}}]})",
       "at steps[0].expect.index: expected a whole number"},
      {R"({"steps": [{"expect": {"active": "A", "value": 1}}]})", "at steps[0].expect.value: expected true or false, got 1"},
      {R"({"steps": [{"expect": {"file": "/etc/passwd"}}]})", "at steps[0].expect.file: should be relative"},
      {R"({"steps": [{"expect": {"file": "../prefs.sqlite"}}]})", "should stay inside the data folder"},
      {R"({"steps": [{"expect": {"scene": ""}}]})", "at steps[0].expect.scene: expected a non-empty text, got \"\""},
  };
  for (const auto& c : cases) {
    auto script = ParseScript(Json::parse(c.script), "s.json");
    // The first script that is wrongly accepted ends the test, since there would be no error to
    // read; a wrong text below only counts as a failure and the loop goes on.
    ASSERT_FALSE(script) << c.script;
    EXPECT_NE(script.Error().find(c.error), std::string::npos) << c.script << "\n  gave: " << script.Error();
  }
}

// Input that would overflow a number, the stack or memory must end in an error message. The second
// text opens 100000 brackets: four levels are open before column 56, where they start, so column
// 308 holds the 253rd bracket and opens level 257, one more than allowed. The third is well-formed
// and goes over the size limit only through its padding.
TEST(AutomationScript, HostileFilesAreRefusedBeforeTheyRun) {
  const auto file = std::filesystem::temp_directory_path() / ("hc-hostile-" + std::to_string(::getpid()) + ".json");
  const struct {
    std::string text, error;
  } cases[] = {
      {R"({"steps": [{"wait": 1e400}]})", "malformed JSON at line 1, column 21: the number 1e400 is beyond the range"},
      {R"({"steps": [{"set": {"type": "A", "name": "b", "value": )" + std::string(100000, '[') ,
       "malformed JSON at line 1, column 308: nested deeper than 256 levels"},
      {R"({"steps": [{"wait": 1}], "pad": ")" + std::string(kMaxScriptBytes, ' ') + "\"}",
       "is larger than 1048576 bytes; it was not read"},
  };
  for (const auto& c : cases) {
    // The temporary stream is flushed and closed at the end of this statement, so the loader sees
    // the whole text; opening it again also clears the previous case.
    std::ofstream(file) << c.text;
    auto script = LoadScript(file);
    // Only the start of the text is printed, as one of the cases is over a megabyte long.
    ASSERT_FALSE(script) << c.text.substr(0, 80);
    EXPECT_NE(script.Error().find(c.error), std::string::npos) << script.Error();
  }
  std::filesystem::remove(file);
  // This device never ends, so the loader has to stop by counting what it reads; waiting for the
  // end of the file would hang the test.
  auto endless = LoadScript("/dev/zero");
  ASSERT_FALSE(endless);
  EXPECT_NE(endless.Error().find("\"/dev/zero\" is larger than 1048576 bytes"), std::string::npos) << endless.Error();
}

TEST(AutomationScript, DamagedFileNamesTheFileAndLine) {
  auto file = std::filesystem::temp_directory_path() / ("hc-script-" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << "{\"steps\": [\n  {\"wait\": 1},\n  {\"wait\" 2}\n]}";
  auto script = LoadScript(file);
  // Removed before the checks, so a failing one leaves nothing behind, and the last check can use
  // the same path as a file that does not exist.
  std::filesystem::remove(file);
  ASSERT_FALSE(script);
  EXPECT_NE(script.Error().find(file.string() + ": malformed JSON at line 3"), std::string::npos) << script.Error();
  EXPECT_FALSE(LoadScript(file));
}

}  // namespace
}  // namespace hc::app
