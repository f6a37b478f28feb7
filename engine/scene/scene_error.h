#pragma once

#include "engine/platform/json_node.h"

namespace hc {

// A scene or template file that cannot be built is reported like any other data file: the
// file, the place inside it ("objects[2].components[0].fields.speed") and what is wrong.
using SceneError = JsonError;

}  // namespace hc
