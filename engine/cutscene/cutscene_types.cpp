/*
 * Describes CutScene to the type registry, so that its steps can be set as data and Play and Skip
 * called by name; it has to run before the type is looked up.
 */
#include "engine/cutscene/cutscene_types.h"

#include "engine/core/type_registry.h"
#include "engine/cutscene/cut_scene.h"

namespace hc {

void RegisterCutSceneTypes() {
  TypeBuilder<CutScene>("CutScene")
      .Field("steps", &CutScene::steps)
      .Field("playOnEnable", &CutScene::playOnEnable)
      .Property("isPlaying", [](const CutScene& c) { return c.isPlaying(); })
      .Property("currentStep", [](const CutScene& c) { return static_cast<int>(c.currentStep()); })
      .Op("Play", &CutScene::Play)
      .Op("Skip", &CutScene::Skip)
      .Register();
}

}  // namespace hc
