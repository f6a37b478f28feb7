#pragma once

#include <string>
#include <variant>

#include "engine/core/object.h"

namespace hc {

class GameObject;

// The argument of a bindable operation: none, or one int, float, bool, text or object.
enum class ArgKind { None, Int, Float, Bool, Text, Object };
using OpArg = std::variant<std::monostate, int, float, bool, std::string, Ref<GameObject>>;

const char* ArgKindName(ArgKind kind);

}  // namespace hc
