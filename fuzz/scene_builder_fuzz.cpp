// libFuzzer target: the object tree builder on arbitrary scene and template text, with every
// engine component type registered. Templates named in the input are read from assets/.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/anim/anim_types.h"
#include "engine/core/core_types.h"
#include "engine/core/engine.h"
#include "engine/cutscene/cutscene_types.h"
#include "engine/physics/physics_types.h"
#include "engine/render/render_types.h"
#include "engine/scene/assets.h"
#include "engine/scene/object_tree_builder.h"
#include "engine/scene/scene_error.h"
#include "engine/ui/ui_types.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hc::Assets::SetRoot(HC_ASSETS_DIR);
  hc::RegisterCoreTypes();
  hc::RegisterUiTypes();
  hc::RegisterPhysicsTypes();
  hc::RegisterAnimTypes();
  hc::RegisterRenderTypes();
  hc::RegisterCutSceneTypes();
  hc::fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const nlohmann::json json = hc::fuzz::ParseJsonInput(data, size);
  if (json.is_discarded()) return 0;
  hc::Engine engine;
  hc::ObjectTreeBuilder builder(*engine.activeScene(), "fuzz.json");
  try {
    // A scene file holds its objects in "objects"; a template file is one object.
    if (json.is_object() && json.contains("objects")) {
      builder.BuildList(json["objects"], nullptr, "objects");
    } else {
      builder.BuildList(nlohmann::json::array({json}), nullptr, "objects");
    }
    builder.Finish();
  } catch (const hc::SceneError& e) {
    if (std::string_view(e.what()).rfind("fuzz.json", 0) != 0) std::abort();
    builder.Abort();
    return 0;
  }
  // What was built wakes up and lives through a frame.
  engine.Frame(1.0f / 60);
  return 0;
}
