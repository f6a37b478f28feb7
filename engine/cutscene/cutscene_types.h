#pragma once

namespace hc {

// Registers the cut-scene component (CutScene) with its steps and operations.
void RegisterCutSceneTypes();

}  // namespace hc
