#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "engine/platform/status.h"

namespace hc::app {

// Records the input a run takes in (keyboard, mouse buttons, mouse motion and wheel, typed text,
// forced axes; whatever drove them) as an automation script that plays the same input into the
// same frames. Replayed with the same seed on the same data, the run repeats: the script's last
// step dumps the state under the name the recorded run's own final dump has.
// Touches are not recorded.
class InputRecorder {
 public:
  // Listens to `state` until destroyed; `scene` is the scene the run opened first.
  InputRecorder(InputState& state, std::string scene);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  // After each frame of the run: turns what the frame's input took in into steps.
  void FrameRan();

  // Writes the script to `file` and this run's final state to "<file's stem>.final.json" in the
  // data folder, where the replay's last step writes its own.
  Status Finish(const std::filesystem::path& file);

 private:
  void Emit(nlohmann::json step);
  void CatchUpTo(std::int64_t framesBefore);
  void Record(const InputEvent& event, std::string& typed);
  void RecordMotion(bool moved, bool wheeled);

  InputState& state_;
  std::string scene_;
  nlohmann::json steps_ = nlohmann::json::array();
  std::vector<InputEvent> frameEvents_;
  std::int64_t framesRun_ = 0;
  std::int64_t framesInSteps_ = 0;  // frames the steps so far run
  std::set<std::string> heldKeys_;
  std::set<std::string> heldAxes_;           // forced by the run's own input
  std::map<std::string, float> motion_;      // mouse axes held for motion, at their last value
  glm::vec2 pointer_{0.0f};
  bool touchesSeen_ = false;
};

}  // namespace hc::app
