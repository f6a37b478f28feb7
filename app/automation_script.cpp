#include "app/automation_script.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>

#include "engine/platform/json_file.h"
#include "engine/input/key_code.h"
#include "engine/scene/assets.h"

namespace hc::app {

namespace {

using Json = nlohmann::json;

// A mistake in the script; `what` already names the place inside it.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One JSON object of the script and where it sits ("steps[3].mouse").
class Reader {
 public:
  Reader(const Json& j, std::string place) : j_(j), place_(std::move(place)) {
    if (!j_.is_object()) Fail("", "should be a JSON object");
  }

  [[noreturn]] void Fail(std::string_view key, std::string_view what) const {
    std::string where = key.empty() ? place_ : place_ + "." + std::string(key);
    throw ScriptError(fmt::format("{}: {}", where, what));
  }

  // Every key must be one of `allowed`: a misspelt key is a mistake, not an option left out.
  void OnlyKeys(std::initializer_list<std::string_view> allowed) const {
    for (auto it = j_.begin(); it != j_.end(); ++it) {
      bool known = false;
      for (auto a : allowed) known = known || it.key() == a;
      if (!known) Fail(it.key(), "unknown key");
    }
  }

  bool Has(std::string_view key) const { return j_.contains(key); }
  const Json& At(std::string_view key) const {
    if (!Has(key)) Fail(key, "is missing");
    return j_.at(std::string(key));
  }
  std::string Place(std::string_view key) const { return place_ + "." + std::string(key); }

  std::string Text(std::string_view key) const {
    const Json& v = At(key);
    if (!v.is_string() || v.get<std::string>().empty()) Fail(key, "should be a non-empty text");
    return v.get<std::string>();
  }
  std::string OptionalText(std::string_view key) const { return Has(key) ? Text(key) : std::string(); }

  double Number(std::string_view key) const {
    const Json& v = At(key);
    if (!v.is_number()) Fail(key, "should be a number");
    return v.get<double>();
  }
  double NonNegative(std::string_view key, double fallback) const {
    if (!Has(key)) return fallback;
    double v = Number(key);
    if (!(v >= 0) || !std::isfinite(v)) Fail(key, "should be a number of at least 0");
    return v;
  }
  bool Bool(std::string_view key, bool fallback) const {
    if (!Has(key)) return fallback;
    const Json& v = At(key);
    if (!v.is_boolean()) Fail(key, "should be true or false");
    return v.get<bool>();
  }

 private:
  const Json& j_;
  std::string place_;
};

ComponentQuery ReadComponentQuery(const Reader& r) {
  return ComponentQuery{.type = r.Text("type"), .object = r.OptionalText("object")};
}

FieldQuery ReadFieldQuery(const Reader& r) {
  return FieldQuery{.component = ReadComponentQuery(r), .name = r.Text("name")};
}

// One of "int", "float" or "text", beside `keyName`.
PrefValue ReadPrefValue(const Reader& r) {
  int given = r.Has("int") + r.Has("float") + r.Has("text");
  if (given != 1) r.Fail("", "needs exactly one of \"int\", \"float\" or \"text\"");
  if (r.Has("int")) {
    const Json& v = r.At("int");
    if (!v.is_number_integer() || v.get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        v.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
      r.Fail("int", "should be a 32-bit integer");
    return static_cast<std::int32_t>(v.get<std::int64_t>());
  }
  if (r.Has("float")) return static_cast<float>(r.Number("float"));
  const Json& v = r.At("text");
  if (!v.is_string()) r.Fail("text", "should be a text");
  return v.get<std::string>();
}

// A file inside the data folder: relative, and never climbing out of it.
std::filesystem::path DataFile(const Reader& r, std::string_view key) {
  std::filesystem::path p = r.Text(key);
  if (p.is_absolute()) r.Fail(key, "should be relative to the data folder");
  for (const auto& part : p)
    if (part == "..") r.Fail(key, "should stay inside the data folder (no \"..\")");
  return p;
}

Expectation ReadExpectation(const Json& j, const std::string& place) {
  Reader r(j, place);
  if (r.Has("scene")) {
    r.OnlyKeys({"scene"});
    return SceneIs{r.Text("scene")};
  }
  if (r.Has("pref")) {
    r.OnlyKeys({"pref", "int", "float", "text"});
    return PrefIs{r.Text("pref"), ReadPrefValue(r)};
  }
  if (r.Has("active")) {
    r.OnlyKeys({"active", "value"});
    return ActiveIs{r.Text("active"), r.Bool("value", true)};
  }
  if (r.Has("field")) {
    r.OnlyKeys({"field", "value", "min", "max"});
    Reader f(r.At("field"), r.Place("field"));
    f.OnlyKeys({"type", "name", "object"});
    FieldIs e{.field = ReadFieldQuery(f)};
    if (r.Has("value")) {
      if (r.Has("min") || r.Has("max")) r.Fail("", "takes either \"value\" or \"min\"/\"max\"");
      e.value = r.At("value");
    } else {
      if (!r.Has("min") && !r.Has("max")) r.Fail("", "needs \"value\", \"min\" or \"max\"");
      if (r.Has("min")) e.min = r.Number("min");
      if (r.Has("max")) e.max = r.Number("max");
      if (e.min && e.max && *e.min > *e.max) r.Fail("", "has \"min\" above \"max\"");
    }
    return e;
  }
  if (r.Has("file")) {
    r.OnlyKeys({"file", "exists"});
    return FileExists{DataFile(r, "file"), r.Bool("exists", true)};
  }
  r.Fail("", "needs one of \"scene\", \"pref\", \"active\", \"field\" or \"file\"");
}

float Seconds(const Reader& r, std::string_view key) { return static_cast<float>(r.NonNegative(key, 0)); }

Step ReadStep(const Json& j, const std::string& place) {
  Reader r(j, place);
  if (r.Has("wait")) {
    r.OnlyKeys({"wait"});
    return WaitStep{r.NonNegative("wait", 0)};
  }
  if (r.Has("frames")) {
    r.OnlyKeys({"frames"});
    const Json& v = r.At("frames");
    if (!v.is_number_integer() || v.get<std::int64_t>() < 0) r.Fail("frames", "should be a whole number of at least 0");
    return FramesStep{v.get<std::int64_t>()};
  }
  if (r.Has("until")) {
    r.OnlyKeys({"until", "timeout"});
    UntilStep s{.expectation = ReadExpectation(r.At("until"), r.Place("until"))};
    if (r.Has("timeout")) {
      s.timeout = r.Number("timeout");
      if (!(s.timeout > 0) || !std::isfinite(s.timeout)) r.Fail("timeout", "should be a number of seconds above 0");
    }
    return s;
  }
  if (r.Has("key")) {
    r.OnlyKeys({"key", "hold"});
    std::string name = r.Text("key");
    auto key = FindKey(name);
    if (!key) r.Fail("key", fmt::format("\"{}\" is not a key name", name));
    return KeyStep{*key, Seconds(r, "hold")};
  }
  if (r.Has("mouse")) {
    r.OnlyKeys({"mouse"});
    Reader m(r.At("mouse"), r.Place("mouse"));
    m.OnlyKeys({"button", "x", "y", "hold"});
    MouseStep s;
    if (m.Has("button")) {
      const Json& b = m.At("button");
      if (!b.is_number_integer() || b.get<int>() < 0 || b.get<int>() >= kMouseButtonCount)
        m.Fail("button", "should be 0 (left), 1 (right) or 2 (middle)");
      s.button = b.get<int>();
    }
    for (auto [key, slot] : {std::pair{"x", &s.x}, std::pair{"y", &s.y}}) {
      if (!m.Has(key)) continue;
      double v = m.Number(key);
      if (v < 0 || v > 1) m.Fail(key, "should be a viewport coordinate from 0 to 1");
      *slot = static_cast<float>(v);
    }
    s.hold = Seconds(m, "hold");
    return s;
  }
  if (r.Has("axis")) {
    r.OnlyKeys({"axis"});
    Reader a(r.At("axis"), r.Place("axis"));
    a.OnlyKeys({"name", "value", "hold"});
    return AxisStep{a.Text("name"), static_cast<float>(a.Number("value")), Seconds(a, "hold")};
  }
  if (r.Has("text")) {
    r.OnlyKeys({"text"});
    return TextStep{r.Text("text")};
  }
  if (r.Has("click")) {
    r.OnlyKeys({"click"});
    return ClickStep{r.Text("click")};
  }
  if (r.Has("call")) {
    r.OnlyKeys({"call"});
    Reader c(r.At("call"), r.Place("call"));
    c.OnlyKeys({"type", "op", "arg", "object"});
    CallStep s{.target = ReadComponentQuery(c), .op = c.Text("op")};
    if (c.Has("arg")) {
      s.arg = c.At("arg");
      if (!s.arg.is_null() && !s.arg.is_boolean() && !s.arg.is_number() && !s.arg.is_string())
        c.Fail("arg", "should be an int, a float, a bool, a text or an object path");
    }
    return s;
  }
  if (r.Has("set_pref")) {
    r.OnlyKeys({"set_pref"});
    Reader p(r.At("set_pref"), r.Place("set_pref"));
    p.OnlyKeys({"key", "int", "float", "text"});
    return SetPrefStep{p.Text("key"), ReadPrefValue(p)};
  }
  if (r.Has("set")) {
    r.OnlyKeys({"set"});
    Reader s(r.At("set"), r.Place("set"));
    s.OnlyKeys({"type", "name", "value", "object"});
    return SetFieldStep{ReadFieldQuery(s), s.At("value")};
  }
  if (r.Has("expect")) {
    r.OnlyKeys({"expect"});
    return ExpectStep{ReadExpectation(r.At("expect"), r.Place("expect"))};
  }
  if (r.Has("dump")) {
    r.OnlyKeys({"dump"});
    return DumpStep{r.Text("dump")};
  }
  if (r.Has("screenshot")) {
    r.OnlyKeys({"screenshot"});
    return ScreenshotStep{r.Text("screenshot")};
  }
  r.Fail("", "is no known step (wait, frames, until, key, mouse, axis, text, click, call, set_pref, "
             "set, expect, dump, screenshot)");
}

}  // namespace

const char* StepKind(const Step& step) {
  static constexpr const char* kinds[] = {"wait", "frames", "until", "key",     "mouse",  "axis", "text",
                                          "click", "call",  "set_pref", "set", "expect", "dump", "screenshot"};
  static_assert(std::size(kinds) == std::variant_size_v<Step>);
  return kinds[step.index()];
}

Result<Script> ParseScript(const Json& json, const std::string& source) {
  using R = Result<Script>;
  Script script{.source = source};
  try {
    Reader top(json, "script");
    top.OnlyKeys({"scene", "steps"});
    script.scene = top.OptionalText("scene");
    const Json& steps = top.At("steps");
    if (!steps.is_array()) top.Fail("steps", "should be a list of steps");
    for (std::size_t i = 0; i < steps.size(); ++i)
      script.steps.push_back(ReadStep(steps[i], fmt::format("steps[{}]", i)));
  } catch (const ScriptError& e) {
    return R::Failure(fmt::format("{}: {}", source, e.what()));
  }
  return script;
}

Result<Script> LoadScript(const std::filesystem::path& file) {
  auto json = ReadJsonFile(file);
  if (!json) return Result<Script>::Failure(json.Error());
  return ParseScript(json.Value(), file.string());
}

}  // namespace hc::app
