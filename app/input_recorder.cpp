#include "app/input_recorder.h"

#include <fmt/format.h>
#include <fmt/std.h>

#include "app/state_dump.h"
#include "engine/input/key_code.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"

namespace hc::app {

namespace {

using Json = nlohmann::json;
using Type = InputEvent::Type;

constexpr const char* kMouseX = "Mouse X";
constexpr const char* kMouseY = "Mouse Y";
constexpr const char* kWheel = "Mouse ScrollWheel";

bool IsMouseButton(KeyCode key) { return key >= KeyCode::Mouse0 && key <= KeyCode::Mouse2; }

std::filesystem::path FinalDumpName(const std::filesystem::path& script) {
  return script.stem().string() + ".final.json";
}

}  // namespace

InputRecorder::InputRecorder(InputState& state, std::string scene) : state_(state), scene_(std::move(scene)) {
  state_.SetAppliedListener([this](const InputEvent& event) { frameEvents_.push_back(event); });
}

InputRecorder::~InputRecorder() { state_.SetAppliedListener(nullptr); }

void InputRecorder::Emit(Json step) {
  CatchUpTo(framesRun_ - 1);
  steps_.push_back(std::move(step));
}

// Input steps start at the next frame: the frames before the one that took the input in run
// first.
void InputRecorder::CatchUpTo(std::int64_t framesBefore) {
  if (framesBefore > framesInSteps_) steps_.push_back({{"frames", framesBefore - framesInSteps_}});
  framesInSteps_ = framesBefore;
}

void InputRecorder::FrameRan() {
  ++framesRun_;
  std::vector<InputEvent> events;
  events.swap(frameEvents_);
  std::string typed;
  bool moved = false;
  bool wheeled = false;
  for (const InputEvent& event : events) {
    moved = moved || event.type == Type::MouseMove || event.type == Type::MouseMotion;
    wheeled = wheeled || event.type == Type::MouseWheel;
    Record(event, typed);
  }
  RecordMotion(moved, wheeled);
  // A text step takes its one frame itself, so it comes after the frame's other steps.
  if (!typed.empty()) {
    Emit({{"text", typed}});
    framesInSteps_ = framesRun_;
  }
}

void InputRecorder::Record(const InputEvent& event, std::string& typed) {
  switch (event.type) {
    case Type::KeyDown: {
      // Scripts press physical keys, which the replaying run's key remap turns into the same
      // logical keys; a key pressed directly (a pad's) is replayed as itself.
      const KeyCode key = event.physical != KeyCode::None ? event.physical : event.key;
      const std::string name(KeyName(key));
      if (!heldKeys_.insert(name).second) return;
      if (IsMouseButton(key)) {
        const glm::vec2 screen(state_.screenSize());
        const glm::vec2 at = glm::clamp(pointer_ / screen, glm::vec2(0.0f), glm::vec2(1.0f));
        Emit({{"mouse", {{"button", static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0)},
                         {"x", at.x}, {"y", at.y}, {"wait", false}}}});
      } else {
        Emit({{"key", name}, {"wait", false}});
      }
      return;
    }
    case Type::KeyUp: {
      const std::string name(KeyName(event.physical != KeyCode::None ? event.physical : event.key));
      if (heldKeys_.erase(name)) Emit({{"release", name}});
      return;
    }
    case Type::MouseMove:
    case Type::MouseWarp:
      pointer_ = event.position;
      return;
    case Type::MouseMotion:  // a captured pointer stays put; its motion reaches the axes
      return;
    case Type::Text:
      typed += event.text;
      return;
    case Type::AxisOverride:
      heldAxes_.insert(event.text);
      Emit({{"axis", {{"name", event.text}, {"value", event.value}, {"wait", false}}}});
      return;
    case Type::AxisRelease:
      if (heldAxes_.erase(event.text)) Emit({{"release", {{"axis", event.text}}}});
      return;
    case Type::MouseWheel:
      return;
    case Type::TouchBegan:
    case Type::TouchMoved:
    case Type::TouchEnded:
      touchesSeen_ = true;
      return;
  }
}

// Motion and the wheel reach the game through their axes: a run of moving frames becomes a hold
// of the axis, changed to the value each frame read and released at the first still frame.
// (A release and a new hold in one frame would put the new value off by a frame.)
void InputRecorder::RecordMotion(bool moved, bool wheeled) {
  auto follow = [this](const char* axis, bool active) {
    if (heldAxes_.contains(axis)) return;
    auto held = motion_.find(axis);
    if (!active) {
      if (held == motion_.end()) return;
      motion_.erase(held);
      Emit({{"release", {{"axis", axis}}}});
      return;
    }
    const float value = state_.GetAxisRaw(axis);
    if (held != motion_.end() && held->second == value) return;
    motion_[axis] = value;
    Emit({{"axis", {{"name", axis}, {"value", value}, {"wait", false}}}});
  };
  follow(kMouseX, moved);
  follow(kMouseY, moved);
  follow(kWheel, wheeled);
}

Status InputRecorder::Finish(const std::filesystem::path& file) {
  CatchUpTo(framesRun_);
  const std::filesystem::path dumpName = FinalDumpName(file);
  // One step a line: long recordings stay readable and small (a script is at most 1 MiB).
  std::string text = "{\"scene\": " + Json(scene_).dump() + ", \"steps\": [\n";
  for (const Json& step : steps_) text += "  " + step.dump() + ",\n";
  text += "  " + Json{{"dump", dumpName.string()}}.dump() + "\n]}\n";
  if (touchesSeen_) log::EngineError(fmt::format("--record: touches are not recorded in {}", file));
  if (Status written = WriteFileAtomic(file, text); !written)
    return Status::Failure("--record: " + written.Message());
  if (Status dumped = WriteFileAtomic(DataFolder::Path() / dumpName, DumpState().dump(2) + "\n"); !dumped)
    return Status::Failure("--record: " + dumped.Message());
  return Status();
}

}  // namespace hc::app
