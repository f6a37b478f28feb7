#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/automation_script.h"
#include "engine/input/input_state.h"
#include "engine/input/scripted_input.h"
#include "engine/platform/status.h"

namespace hc::app {

// What a script drives: the scripted input source of the running engine and a way to run one
// frame. The game loop, tests and benchmarks each provide one.
struct AutomationHost {
  ScriptedInput& input;
  InputState& inputState;  // axis names are checked against it before a hold starts
  float frameSeconds = 1.0f / 60.0f;  // the fixed real frame time
  // Runs one frame; returns false, with the reason, once the run has ended (quit, frame limit).
  std::function<bool(std::string* whyStopped)> runFrame;
  // Writes the last frame shown as a PNG file; empty where nothing is drawn (headless).
  std::function<Status(const std::filesystem::path& file)> screenshot = nullptr;
};

struct ScriptReport {
  int steps = 0;
  int passed = 0;
  int failed = 0;
  std::vector<std::string> failures;  // one line per failed step, as printed
  bool Ok() const { return failed == 0; }
  // "script: N steps, N passed, N failed"
  std::string Summary() const;
};

// Runs the steps in order between frames. Input steps last until their hold is released, or
// only start it when they do not wait; "release" ends a hold at the next frame;
// "wait", "frames" and "until" run frames; every other step acts between two frames. Relative
// "dump" and "screenshot" files are in the data folder; a screenshot makes its folder. A failed
// step is printed at once ("<file>: steps[3] expect: ...") and the script goes on; once the run
// has ended, the steps left count as failed. The summary line is printed last.
ScriptReport RunScript(const Script& script, AutomationHost& host, std::ostream& out);

}  // namespace hc::app
