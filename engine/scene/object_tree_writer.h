#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"

namespace hc {

// Writes an object tree in the scene-file form ObjectTreeBuilder reads: name, tag, layer,
// active flag, local placement, every registered component with its settable fields, children.
// References inside the tree are written relative to its root ("./Child").
nlohmann::json WriteObjectTree(const GameObject& root);

}  // namespace hc
