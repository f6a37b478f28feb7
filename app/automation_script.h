#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/key_code.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/prefs_value.h"
#include "engine/platform/status.h"

namespace hc::app {

// An automation script, {"scene": "...", "steps": [...]}, checked in full before it runs so
// that a typo fails at once, naming the file and the step.

// Scripts are written by hand; a file past this size is refused before it is read in full.
inline constexpr std::size_t kMaxScriptBytes = 1u << 20;

// "type" names the first live component of a registered type; "object" narrows the search to
// the object at that path from a root.
struct ComponentQuery {
  std::string type;
  std::string object;  // empty: any live object
};

struct FieldQuery {
  ComponentQuery component;
  std::string name;
};

// What an "expect" or "until" step checks.
struct SceneIs {
  std::string name;
};
struct PrefIs {
  std::string key;
  PrefValue value;
};
struct ActiveIs {
  std::string path;
  bool value = true;
};
// Equal to `value` (numbers within 1e-4), or a number within [min, max]. With `index`, the
// element of a list field (a position's 0, 1, 2 for x, y, z) is compared.
struct FieldIs {
  FieldQuery field;
  std::optional<int> index{};
  std::optional<nlohmann::json> value{};
  std::optional<double> min{};
  std::optional<double> max{};
};
// A path relative to the data folder.
struct FileExists {
  std::filesystem::path path;
  bool exists = true;
};
// The interface element at `path` lies wholly on the screen ("on_screen") and also wholly
// outside the rectangle of a banner ad that shows ("clear_of_banner", which fails when none does).
struct ClearOfBanner {
  std::string path;
  bool bannerShown = true;
};
using Expectation = std::variant<SceneIs, PrefIs, ActiveIs, FieldIs, FileExists, ClearOfBanner>;

// The steps. Holds and waits count real (unscaled) seconds of frames. An input step waits for
// its hold to end unless `wait` is false: then the hold starts and the script goes on, the hold
// lasting `hold` seconds or, without one, until a release step.
struct WaitStep {
  double seconds = 0;
};
struct FramesStep {
  std::int64_t count = 0;
};
struct UntilStep {
  Expectation expectation;
  double timeout = 10;
};
struct KeyStep {
  KeyCode key = KeyCode::None;
  float hold = 0;
  bool wait = true;
};
struct MouseStep {
  int button = 0;
  float x = 0.5f, y = 0.5f;  // viewport coordinates, 0..1 from the bottom-left
  float hold = 0;
  bool wait = true;
};
struct AxisStep {
  std::string name;
  float value = 0;
  float hold = 0;
  bool wait = true;
};
// Ends the holds of a key (mouse buttons are the keys Mouse0..Mouse2) or, when `axis` is
// given, of that axis.
struct ReleaseStep {
  KeyCode key = KeyCode::None;
  std::string axis{};
};
struct TextStep {
  std::string text;
};
struct ClickStep {
  std::string path;
};
// The argument as written: an int, float, bool or text; a text is an object path when the
// operation takes an object.
struct CallStep {
  ComponentQuery target;
  std::string op;
  nlohmann::json arg{};
};
// Places a copy of a template (a test double, a target) in the active scene, named `name`
// when given.
struct SpawnStep {
  std::string templateName;
  std::string name{};
  std::array<float, 3> position{};
  std::array<float, 3> rotation{};  // Euler degrees
};
struct SetPrefStep {
  std::string key;
  PrefValue value;
};
struct SetFieldStep {
  FieldQuery field;
  nlohmann::json value;
};
struct ExpectStep {
  Expectation expectation;
};
// Paths relative to the data folder unless absolute.
struct DumpStep {
  std::filesystem::path path;
};
struct ScreenshotStep {
  std::filesystem::path path;
};

using Step = std::variant<WaitStep, FramesStep, UntilStep, KeyStep, MouseStep, AxisStep, ReleaseStep,
                          TextStep, ClickStep, CallStep, SpawnStep, SetPrefStep, SetFieldStep, ExpectStep, DumpStep,
                          ScreenshotStep>;

struct Script {
  std::string source;    // the file, for messages
  std::string scene{};   // empty: the scene the run starts in
  std::vector<Step> steps{};
};

// The step's key in the script ("wait", "expect", ...).
const char* StepKind(const Step& step);

// Errors read "<source> at steps[3].key: ..." with what was wrong.
Result<Script> ParseScript(const nlohmann::json& json, const std::string& source);
Result<Script> LoadScript(const std::filesystem::path& file);

}  // namespace hc::app
