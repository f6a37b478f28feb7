#pragma once

#include <string>
#include <string_view>

#include "app/automation_script.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/status.h"

namespace hc::app {

// Finding what a script names in the loaded scenes.

// The object at a path from a root ("Canvas/Menu/PlayButton"), in scene order, inactive ones
// included (a script may ask whether something is inactive); null when there is none.
GameObject* FindObjectByPath(std::string_view path);

// The first live component of the query's type: on an active object of the loaded scenes, or
// on the query's object (active or not). The error says which part was not found.
Result<Component*> FindComponent(const ComponentQuery& query);

// A field of a component, by name. A static field needs no live component unless the query names
// an object.
struct FieldTarget {
  const FieldInfo* field = nullptr;
  Component* component = nullptr;  // null for a static field read without an instance
};
Result<FieldTarget> FindField(const FieldQuery& query);

// Resolves object paths inside field values ("frame": "Canvas/Menu").
FieldContext PathContext();

}  // namespace hc::app
