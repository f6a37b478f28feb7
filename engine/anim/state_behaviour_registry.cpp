/*
 * Keeps one table of state behaviour types by name and builds instances from it. Create looks the
 * entry's type up through Find, runs its factory and then writes the entry's JSON fields into the
 * new object one at a time. A type has to be added before an entry that names it is created.
 */
#include "engine/anim/state_behaviour_registry.h"

#include <map>
#include <stdexcept>

namespace hc {

namespace {
std::map<std::string, BehaviourType, std::less<>>& Types() {
  static std::map<std::string, BehaviourType, std::less<>> types;
  return types;
}
}  // namespace

void StateBehaviours::Add(BehaviourType type) {
  if (auto it = Types().find(type.name); it != Types().end()) {
    if (it->second.cppType != type.cppType)
      throw std::logic_error("state behaviour name \"" + type.name + "\" is registered for two different classes");
    return;
  }
  // The key needs its own copy, as the description moved in keeps its name too.
  std::string name = type.name;
  Types().emplace(std::move(name), std::move(type));
}

const BehaviourType* StateBehaviours::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : &it->second;
}

std::unique_ptr<StateMachineBehaviour> StateBehaviours::Create(const BehaviourEntry& entry) {
  const BehaviourType* type = Find(entry.type);
  if (!type) throw FieldError("no state behaviour type \"" + entry.type + "\" is registered");
  auto behaviour = type->create();
  FieldContext ctx;
  for (auto it = entry.fields.begin(); it != entry.fields.end(); ++it) {
    const auto* field = FindFieldIn(type->fields, it.key());
    if (!field || !field->set)
      throw FieldError("\"" + entry.type + "\" has no field \"" + it.key() + "\"");
    try {
      field->set(behaviour.get(), it.value(), ctx);
    } catch (const FieldError& e) {
      // Puts the key in front, so the message says which field failed.
      throw FieldError("fields." + it.key() + ": " + e.what());
    }
  }
  return behaviour;
}

}  // namespace hc
