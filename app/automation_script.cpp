/*
 * Turns script JSON into typed steps. LoadScript reads the file, and ParseScript walks the step
 * list, where ReadStep picks the step type by the key that is present and the smaller readers fill
 * in nested parts. A wrong key or value raises a JsonError from wherever it is found. ParseScript
 * catches it and returns a failed Result, so a script is accepted whole or not at all.
 */
#include "app/automation_script.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include <fmt/format.h>

#include "engine/platform/json_file.h"
#include "engine/platform/json_node.h"

namespace hc::app {

namespace {

using Json = nlohmann::json;

// A missing "object" becomes an empty string, which stands for any live object in the query.
ComponentQuery ReadComponentQuery(const JsonNode& j) {
  auto object = j.Find("object");
  return ComponentQuery{.type = j.Name("type"), .object = object ? object->AsName() : std::string()};
}

FieldQuery ReadFieldQuery(const JsonNode& j) {
  return FieldQuery{.component = ReadComponentQuery(j), .name = j.Name("name")};
}

// One of "int", "float" or "text", beside the key that names the preference.
PrefValue ReadPrefValue(const JsonNode& j) {
  // The three bools add up as integers: {"int": 1, "text": "a"} gives 2 and is refused, as is a
  // preference with none of them, which gives 0.
  int given = j.Has("int") + j.Has("float") + j.Has("text");
  if (given != 1) j.Fail("needs exactly one of \"int\", \"float\" or \"text\"");
  // AsInt is given the int32 limits, so the cast cannot change the number.
  if (auto i = j.Find("int"))
    return static_cast<std::int32_t>(
        i->AsInt(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  if (auto f = j.Find("float")) return f->AsFloat();
  return j.Text("text");
}

double NonNegative(const JsonNode& j, std::string_view key, double fallback) {
  auto v = j.Find(key);
  if (!v) return fallback;
  // Written as a negated >= so that NaN, for which every comparison is false, would be refused
  // along with negative numbers.
  if (!(v->AsNumber() >= 0)) v->Expected("a number of at least 0");
  return v->AsNumber();
}

// A hold in seconds beside "wait": a waiting hold defaults to a tap, one that does not wait
// lasts until a "release" step unless it says how long.
float HoldSeconds(const JsonNode& j, bool wait) {
  if (!j.Has("hold")) return wait ? 0.0f : ScriptedInput::kUntilReleased;
  auto hold = j.At("hold");
  if (!(hold.AsFloat() >= 0)) hold.Expected("a number of seconds of at least 0");
  return hold.AsFloat();
}

KeyCode ReadKey(const JsonNode& j) {
  std::string name = j.AsName();
  auto key = FindKey(name);
  // Fail must not return, because the next line dereferences key.
  if (!key) j.Fail(fmt::format("\"{}\" is not a key name", name));
  return *key;
}

// A file inside the data folder: relative, and never climbing out of it.
std::filesystem::path DataFile(const JsonNode& j) {
  std::filesystem::path p = j.AsName();
  if (p.is_absolute()) j.Fail("should be relative to the data folder");
  // Compares whole path parts, so the file name "a..b" is accepted, while "a/../b" is refused even
  // though it would stay inside the folder.
  for (const auto& part : p)
    if (part == "..") j.Fail("should stay inside the data folder (no \"..\")");
  return p;
}

// The first key found picks the kind of check, and ExpectOnlyKeys then refuses anything foreign to
// it, so an object holding both "scene" and "pref" fails instead of having one ignored.
Expectation ReadExpectation(const JsonNode& j) {
  if (j.Has("scene")) {
    j.ExpectOnlyKeys({"scene"});
    return SceneIs{j.Name("scene")};
  }
  if (j.Has("pref")) {
    j.ExpectOnlyKeys({"pref", "int", "float", "text"});
    return PrefIs{j.Name("pref"), ReadPrefValue(j)};
  }
  if (j.Has("active")) {
    j.ExpectOnlyKeys({"active", "value"});
    return ActiveIs{j.Name("active"), j.Bool("value", true)};
  }
  if (j.Has("field")) {
    j.ExpectOnlyKeys({"field", "index", "value", "min", "max"});
    JsonNode f = j.At("field");
    f.ExpectOnlyKeys({"type", "name", "object"});
    FieldIs e{.field = ReadFieldQuery(f)};
    if (auto index = j.Find("index")) e.index = static_cast<int>(index->AsInt(0, 1 << 20));
    if (auto value = j.Find("value")) {
      if (j.Has("min") || j.Has("max")) j.Fail("takes either \"value\" or \"min\"/\"max\"");
      // Kept as raw JSON, since the type of the field is not known while parsing.
      e.value = value->json();
    } else {
      // One bound is enough and leaves the other side open. Equal bounds are accepted; only a
      // "min" above "max" is an error.
      if (!j.Has("min") && !j.Has("max")) j.Fail("needs \"value\", \"min\" or \"max\"");
      if (auto min = j.Find("min")) e.min = min->AsNumber();
      if (auto max = j.Find("max")) e.max = max->AsNumber();
      if (e.min && e.max && *e.min > *e.max) j.Fail("has \"min\" above \"max\"");
    }
    return e;
  }
  if (auto file = j.Find("file")) {
    j.ExpectOnlyKeys({"file", "exists"});
    return FileExists{DataFile(*file), j.Bool("exists", true)};
  }
  if (j.Has("clear_of_banner")) {
    j.ExpectOnlyKeys({"clear_of_banner"});
    // Both interface checks share one type; the flag says whether a showing banner is required as
    // well.
    return ClearOfBanner{j.Name("clear_of_banner"), true};
  }
  if (j.Has("on_screen")) {
    j.ExpectOnlyKeys({"on_screen"});
    return ClearOfBanner{j.Name("on_screen"), false};
  }
  j.Fail("needs one of \"scene\", \"pref\", \"active\", \"field\", \"file\", \"clear_of_banner\" or \"on_screen\"");
}

// Picks the step type by its key, in a fixed order of tests. The ExpectOnlyKeys call in each
// branch makes an object with two step keys an error, so the order decides which message appears,
// not which step silently wins. A new step type needs a branch here, an alternative in Step and an
// entry in StepKind.
Step ReadStep(const JsonNode& j) {
  j.ExpectObject();
  // A key step may say "wait": false, so it is told apart from a wait step first.
  if (auto key = j.Find("key")) {
    j.ExpectOnlyKeys({"key", "hold", "wait"});
    bool wait = j.Bool("wait", true);
    return KeyStep{ReadKey(*key), HoldSeconds(j, wait), wait};
  }
  if (j.Has("wait")) {
    j.ExpectOnlyKeys({"wait"});
    return WaitStep{NonNegative(j, "wait", 0)};
  }
  if (auto frames = j.Find("frames")) {
    j.ExpectOnlyKeys({"frames"});
    return FramesStep{frames->AsInt(0)};
  }
  if (j.Has("until")) {
    j.ExpectOnlyKeys({"until", "timeout"});
    UntilStep s{.expectation = ReadExpectation(j.At("until"))};
    if (auto timeout = j.Find("timeout")) {
      s.timeout = timeout->AsNumber();
      // Zero is refused here, unlike for a plain wait. Without "timeout" the default in UntilStep
      // stands.
      if (!(s.timeout > 0)) timeout->Expected("a number of seconds above 0");
    }
    return s;
  }
  if (j.Has("mouse")) {
    j.ExpectOnlyKeys({"mouse"});
    JsonNode m = j.At("mouse");
    m.ExpectOnlyKeys({"button", "x", "y", "hold", "wait"});
    MouseStep s;
    if (auto button = m.Find("button"))
      s.button = static_cast<int>(button->AsInt(0, kMouseButtonCount - 1));
    // Each slot points into s, so a coordinate that is left out keeps its default of 0.5, the
    // middle of the viewport.
    for (auto [key, slot] : {std::pair{"x", &s.x}, std::pair{"y", &s.y}}) {
      auto v = m.Find(key);
      if (!v) continue;
      *slot = v->AsFloat();
      if (*slot < 0 || *slot > 1) v->Expected("a viewport coordinate from 0 to 1");
    }
    // Read before the hold, because the default length of the hold depends on it.
    s.wait = m.Bool("wait", true);
    s.hold = HoldSeconds(m, s.wait);
    return s;
  }
  if (j.Has("axis")) {
    j.ExpectOnlyKeys({"axis"});
    JsonNode a = j.At("axis");
    a.ExpectOnlyKeys({"name", "value", "hold", "wait"});
    bool wait = a.Bool("wait", true);
    return AxisStep{a.Name("name"), a.Float("value"), HoldSeconds(a, wait), wait};
  }
  if (auto release = j.Find("release")) {
    j.ExpectOnlyKeys({"release"});
    // A plain text names a key; an object is needed to name an axis.
    if (release->json().is_string()) return ReleaseStep{.key = ReadKey(*release)};
    release->ExpectOnlyKeys({"axis"});
    return ReleaseStep{.axis = release->Name("axis")};
  }
  if (j.Has("text")) {
    j.ExpectOnlyKeys({"text"});
    return TextStep{j.Name("text")};
  }
  if (j.Has("click")) {
    j.ExpectOnlyKeys({"click"});
    return ClickStep{j.Name("click")};
  }
  if (j.Has("call")) {
    j.ExpectOnlyKeys({"call"});
    JsonNode c = j.At("call");
    c.ExpectOnlyKeys({"type", "op", "arg", "object"});
    CallStep s{.target = ReadComponentQuery(c), .op = c.Name("op")};
    if (auto arg = c.Find("arg")) {
      s.arg = arg->json();
      // Only the shape is checked here. Which kind the operation takes is known once the step runs
      // and has found its component, so lists and objects are refused now and the rest is kept as
      // written.
      if (!s.arg.is_null() && !s.arg.is_boolean() && !s.arg.is_number() && !s.arg.is_string())
        arg->Expected("an int, a float, a bool, a text or an object path");
    }
    return s;
  }
  if (j.Has("spawn")) {
    j.ExpectOnlyKeys({"spawn"});
    JsonNode sp = j.At("spawn");
    sp.ExpectOnlyKeys({"template", "name", "position", "rotation"});
    SpawnStep s{.templateName = sp.Name("template"), .name = sp.Text("name", "")};
    // Position and rotation are read alike into the arrays of s; one that is left out stays at
    // three zeros.
    for (auto [key, out] : {std::pair{"position", &s.position}, std::pair{"rotation", &s.rotation}}) {
      auto v = sp.Find(key);
      if (!v) continue;
      std::vector<JsonNode> items = v->Items();
      if (items.size() != 3) v->Expected("three numbers");
      for (std::size_t i = 0; i < 3; ++i) (*out)[i] = items[i].AsFloat();
    }
    return s;
  }
  if (j.Has("set_pref")) {
    j.ExpectOnlyKeys({"set_pref"});
    JsonNode p = j.At("set_pref");
    p.ExpectOnlyKeys({"key", "int", "float", "text"});
    return SetPrefStep{p.Name("key"), ReadPrefValue(p)};
  }
  if (j.Has("set")) {
    j.ExpectOnlyKeys({"set"});
    JsonNode s = j.At("set");
    s.ExpectOnlyKeys({"type", "name", "value", "object"});
    // The value is passed on unchecked; the field's own setter accepts or refuses it when the step
    // runs.
    return SetFieldStep{ReadFieldQuery(s), s.At("value").json()};
  }
  if (j.Has("expect")) {
    j.ExpectOnlyKeys({"expect"});
    return ExpectStep{ReadExpectation(j.At("expect"))};
  }
  if (j.Has("dump")) {
    j.ExpectOnlyKeys({"dump"});
    // Unlike the "file" expectation, this path does not go through DataFile, so it may be
    // absolute.
    return DumpStep{j.Name("dump")};
  }
  if (j.Has("screenshot")) {
    j.ExpectOnlyKeys({"screenshot"});
    return ScreenshotStep{j.Name("screenshot")};
  }
  j.Fail("is no known step (wait, frames, until, key, mouse, axis, release, text, click, call, spawn, "
         "set_pref, set, expect, dump, screenshot)");
}

}  // namespace

const char* StepKind(const Step& step) {
  // Indexed by the variant's position, so the names must stand in the order of the alternatives in
  // Step: SpawnStep is number 10 and gives "spawn". The static_assert compares only the counts, so
  // reordering Step means reordering this list by hand.
  static constexpr const char* kinds[] = {"wait",  "frames", "until", "key",      "mouse", "axis",
                                          "release", "text", "click", "call", "spawn", "set_pref", "set",
                                          "expect", "dump", "screenshot"};
  static_assert(std::size(kinds) == std::variant_size_v<Step>);
  return kinds[step.index()];
}

Result<Script> ParseScript(const Json& json, const std::string& source) {
  Script script{.source = source};
  try {
    JsonNode top(json, source);
    top.ExpectOnlyKeys({"scene", "steps"});
    if (auto scene = top.Find("scene")) script.scene = scene->AsName();
    // Reading stops at the first bad step, so the error names that one only.
    for (const JsonNode& step : top.At("steps").Items()) script.steps.push_back(ReadStep(step));
  } catch (const JsonError& e) {
    return Result<Script>::Failure(e.what());
  }
  return script;
}

Result<Script> LoadScript(const std::filesystem::path& file) {
  auto json = ReadJsonFile(file, kMaxScriptBytes);
  if (!json) return Result<Script>::Failure(json.Error());
  // The file path becomes the script's source, which prefixes both parse errors and the lines
  // printed for failed steps.
  return ParseScript(json.Value(), file.string());
}

}  // namespace hc::app
