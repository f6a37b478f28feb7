/*
 * Executes a parsed script against a running game. RunScript hands the steps in order to one
 * Runner, whose Do overload for the step's type acts on the scene, preferences, files or scripted
 * input and pulls frames through the host when the step takes time. Failures come back as an
 * Outcome, so the script goes on after them. When the host refuses a frame, the runner keeps the
 * reason and cuts that step short, and RunScript fails the remaining steps without running them.
 */
#include "app/automation.h"

#include <cmath>
#include <exception>
#include <optional>

#include <fmt/format.h>

#include "app/expectation.h"
#include "app/scene_query.h"
#include "app/state_dump.h"
#include "engine/core/type_registry.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/file_io.h"
#include "engine/platform/prefs.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/click_by_path.h"

namespace hc::app {

namespace {

using Json = nlohmann::json;
using Failure = std::optional<std::string>;

// The outcome of one step: passed, failed with a reason, or cut short because the run ended.
struct Outcome {
  // Empty means the step passed. A stopped outcome carries a reason here too, so it counts as
  // failed.
  Failure failure;
  bool stopped = false;
};

class Runner {
 public:
  explicit Runner(AutomationHost& host) : host_(host) {}

  Outcome Run(const Step& step) {
    try {
      return std::visit([this](const auto& s) { return Do(s); }, step);
    } catch (const std::exception& e) {
      // Turns an exception that a step did not handle itself into a failure of that step, so the
      // next ones still run.
      return Fail(fmt::format("failed: {}", e.what()));
    }
  }
  const std::string& whyStopped() const { return whyStopped_; }

 private:
  static Outcome Pass() { return {}; }
  static Outcome Fail(std::string why) { return Outcome{std::move(why)}; }
  static Outcome FromCheck(Failure failure) { return Outcome{std::move(failure)}; }
  Outcome Stopped() { return Outcome{fmt::format("not finished: {}", whyStopped_), true}; }

  std::int64_t FramesFor(double seconds) const {
    // Rounds up to whole frames: at 0.01 s a frame, 0.025 s takes 3. The 1e-6 absorbs float error:
    // 0.01f is slightly below 0.01, so 0.1 s divides to about 10.0000002, which would otherwise
    // round up to 11 frames instead of 10.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil(seconds / host_.frameSeconds - 1e-6)));
  }
  bool Frame() { return host_.runFrame(&whyStopped_); }
  Outcome RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i)
      if (!Frame()) return Stopped();
    return Pass();
  }
  // Input requests start at the next frame; a waiting step lasts until its own request is
  // released, while holds started without waiting go on beside it.
  Outcome RunWhilePending(ScriptedInput::Request request, bool wait = true) {
    // Without waiting, the step passes before any frame has run, and the request takes effect in
    // the frames of later steps.
    while (wait && host_.input.Pending(request))
      if (!Frame()) return Stopped();
    return Pass();
  }

  Outcome Do(const WaitStep& s) { return RunFrames(FramesFor(s.seconds)); }
  Outcome Do(const FramesStep& s) { return RunFrames(s.count); }

  Outcome Do(const UntilStep& s) {
    const std::int64_t budget = FramesFor(s.timeout);
    // The check comes before the frame, so a condition that already holds passes without running
    // one. A timeout of 10 s at 1/60 s a frame allows 600 frames and 601 checks, the last one
    // after the final frame.
    for (std::int64_t frame = 0;; ++frame) {
      Failure last = Check(s.expectation);
      if (!last) return Pass();
      if (frame >= budget) return Fail(fmt::format("timed out after {} s: {}", s.timeout, *last));
      if (!Frame()) return Stopped();
    }
  }

  Outcome Do(const KeyStep& s) { return RunWhilePending(host_.input.HoldKey(s.key, s.hold), s.wait); }
  Outcome Do(const MouseStep& s) {
    return RunWhilePending(host_.input.MouseButton(s.button, s.x, s.y, s.hold), s.wait);
  }
  Outcome Do(const AxisStep& s) {
    // An unknown axis would only fail inside the frame's input poll: refuse it here.
    try {
      host_.inputState.GetAxisRaw(s.name);
    } catch (const std::invalid_argument&) {
      return Fail(fmt::format("no input axis \"{}\"", s.name));
    }
    return RunWhilePending(host_.input.HoldAxis(s.name, s.value, s.hold), s.wait);
  }
  Outcome Do(const ReleaseStep& s) {
    // A non-empty axis name decides which kind of hold is released; the key is looked at only
    // without one.
    if (!s.axis.empty()) {
      if (!host_.input.ReleaseAxis(s.axis)) return Fail(fmt::format("axis \"{}\" is not held", s.axis));
    } else if (!host_.input.ReleaseKey(s.key)) {
      return Fail(fmt::format("key \"{}\" is not held", KeyName(s.key)));
    }
    return Pass();
  }
  Outcome Do(const TextStep& s) { return RunWhilePending(host_.input.TypeText(s.text)); }

  Outcome Do(const ClickStep& s) {
    std::string error;
    if (!ClickByPath(s.path, &error)) return Fail(error);
    return Pass();
  }

  Outcome Do(const CallStep& s) {
    // The component is looked up when the step runs, so it may be one that an earlier step brought
    // into the scene.
    auto target = FindComponent(s.target);
    if (!target) return Fail(target.Error());
    Component& c = *target.Value();
    const OpInfo* op = c.type()->FindOp(s.op);
    if (!op) return Fail(fmt::format("{} has no operation \"{}\"", c.type()->name, s.op));
    OpArg arg;
    // The order of these tests matters. A text for an object operation must be resolved as a path
    // before the plain text case takes it, and is_number is also true for integers, so those come
    // first: 3 is passed as an int, 3.0 as a float. A null argument matches no case and leaves arg
    // as constructed.
    if (op->arg == ArgKind::Object && s.arg.is_string()) {
      GameObject* go = FindObjectByPath(s.arg.get<std::string>());
      if (!go) return Fail(fmt::format("no object at \"{}\" for the argument", s.arg.get<std::string>()));
      arg = Ref<GameObject>(go);
    } else if (s.arg.is_boolean()) {
      arg = s.arg.get<bool>();
    } else if (s.arg.is_number_integer()) {
      arg = s.arg.get<int>();
    } else if (s.arg.is_number()) {
      arg = s.arg.get<float>();
    } else if (s.arg.is_string()) {
      arg = s.arg.get<std::string>();
    }
    try {
      CallOperation(c, s.op, arg);
    } catch (const std::runtime_error& e) {
      // Reports the operation's own message, without the "failed:" prefix that Run adds to
      // exceptions reaching it.
      return Fail(e.what());
    }
    return Pass();
  }

  Outcome Do(const SpawnStep& s) {
    const Vec3 at{s.position[0], s.position[1], s.position[2]};
    GameObject* made = InstantiateTemplate(s.templateName, at, Euler(s.rotation[0], s.rotation[1], s.rotation[2]));
    if (!made) return Fail(fmt::format("template \"{}\" could not be placed", s.templateName));
    if (!s.name.empty()) made->setName(s.name);
    return Pass();
  }

  Outcome Do(const SetPrefStep& s) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The setter follows the type the script named: a 1 given as "int" goes through SetInt,
          // a 1 given as "float" through SetFloat.
          if constexpr (std::is_same_v<V, std::int32_t>) Prefs::SetInt(s.key, v);
          else if constexpr (std::is_same_v<V, float>) Prefs::SetFloat(s.key, v);
          else Prefs::SetString(s.key, v);
        },
        s.value);
    return Pass();
  }

  Outcome Do(const SetFieldStep& s) {
    auto target = FindField(s.field);
    if (!target) return Fail(target.Error());
    const FieldInfo& field = *target.Value().field;
    std::string name = s.field.component.type + "." + s.field.name;
    if (!field.set) return Fail(fmt::format("{} is read-only", name));
    FieldContext ctx = PathContext();
    try {
      field.set(target.Value().component, s.value, ctx);
    } catch (const FieldError& e) {
      // The refused value is printed as JSON, so the text "5" and the number 5 can be told apart
      // in the message.
      return Fail(fmt::format("{} was not set to {}: {}", name, s.value.dump(), e.what()));
    }
    return Pass();
  }

  Outcome Do(const ExpectStep& s) { return FromCheck(Check(s.expectation)); }

  Outcome Do(const DumpStep& s) {
    std::filesystem::path file = s.path.is_absolute() ? s.path : DataFolder::Path() / s.path;
    Status written = WriteFileAtomic(file, DumpState().dump(2) + "\n");
    if (!written) return Fail(written.Message());
    return Pass();
  }

  Outcome Do(const ScreenshotStep& s) {
    // Calling an empty std::function would throw, so the missing writer is reported here in words
    // that help the script's author.
    if (!host_.screenshot)
      return Fail(fmt::format("a headless run draws nothing, so \"{}\" was not written; run in window mode "
                              "(SDL_VIDEODRIVER=offscreen draws without a display)",
                              s.path.string()));
    std::filesystem::path file = s.path.is_absolute() ? s.path : DataFolder::Path() / s.path;
    std::error_code ec;
    // This overload does not throw; whether the step passed is judged from the status of the
    // screenshot itself.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    Status written = host_.screenshot(file);
    if (!written) return Fail(written.Message());
    return Pass();
  }

  AutomationHost& host_;
  // Filled by runFrame when it returns false, and read afterwards both by Stopped and by RunScript
  // for the steps left over.
  std::string whyStopped_;
};

}  // namespace

std::string ScriptReport::Summary() const {
  return fmt::format("script: {} steps, {} passed, {} failed", steps, passed, failed);
}

ScriptReport RunScript(const Script& script, AutomationHost& host, std::ostream& out) {
  ScriptReport report;
  report.steps = static_cast<int>(script.steps.size());
  Runner runner(host);
  bool ended = false;
  for (std::size_t i = 0; i < script.steps.size(); ++i) {
    const Step& step = script.steps[i];
    // Once ended is set, the runner is not called again. If the run ends during steps[1] of five
    // and steps[0] had passed, the report has 1 passed and 4 failed.
    Outcome outcome = ended ? Outcome{fmt::format("not run: {}", runner.whyStopped()), true} : runner.Run(step);
    ended = ended || outcome.stopped;
    if (!outcome.failure) {
      ++report.passed;
      continue;
    }
    ++report.failed;
    std::string line = fmt::format("{}: steps[{}] {}: {}", script.source, i, StepKind(step), *outcome.failure);
    // std::endl flushes, so the failure can be seen while later steps are still running.
    out << line << std::endl;
    report.failures.push_back(std::move(line));
  }
  out << report.Summary() << std::endl;
  return report;
}

}  // namespace hc::app
