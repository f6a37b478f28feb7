// libFuzzer target: the animator controller reader on arbitrary text, and every layer of what
// it reads played for a while with its parameters switched. Clips named in the input are read
// from assets/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller_reader.h"
#include "engine/anim/animator_parameters.h"
#include "engine/anim/layer_state_machine.h"
#include "engine/core/engine.h"
#include "engine/scene/assets.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hc::Assets::SetRoot(HC_ASSETS_DIR);
  hc::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json json = hc::fuzz::ParseJsonInput(data, size);
  if (json.is_discarded()) return 0;
  // Clips are cached by the engine; a fresh one per input keeps the inputs apart.
  hc::Engine engine;
  auto read = hc::ReadAnimatorController(json, "Fuzz", "animators/Fuzz.json");
  if (!read) {
    if (read.Error().rfind("animators/Fuzz.json", 0) != 0) std::abort();
    return 0;
  }
  const hc::AnimatorController& controller = *read.Value();
  hc::AnimatorParameters parameters;
  parameters.Reset(controller);
  std::vector<hc::StateEvent> events;
  for (std::size_t l = 0; l < controller.layers.size(); ++l) {
    hc::LayerStateMachine machine(controller.layers[l], static_cast<int>(l));
    for (int step = 0; step < 16; ++step) {
      // Flip one parameter a step so that conditions of every kind come true at some point.
      if (!controller.parameters.empty()) {
        const int p = step % static_cast<int>(controller.parameters.size());
        parameters.SetBool(p, !parameters.GetBool(p));
        parameters.SetInt(p, step - 8);
        parameters.SetFloat(p, static_cast<float>(step) / 8 - 1);
      }
      machine.Step(0.1f, parameters, events);
      events.clear();
    }
  }
  return 0;
}
