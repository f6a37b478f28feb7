#include "engine/ui/value_event.h"

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/log.h"

namespace hc::detail {

void InvokeBinding(const EventBinding& binding, const OpArg& arg) {
  GameObject* go = binding.target.get();
  if (!go) return;
  const TypeInfo* type = Registry::Get().Find(binding.type);
  Component* c = type ? go->GetComponent(*type) : nullptr;
  if (!c) {
    log::EngineError("event binding: no " + binding.type + " on " + go->path());
    return;
  }
  try {
    CallOperation(*c, binding.op, arg);
  } catch (const std::exception& e) {
    log::EngineError("event binding on " + go->path() + " failed: " + e.what());
  }
}

// The binding list is parsed and checked exactly as an event's.
std::vector<EventBinding> ReadBindings(const nlohmann::json& j, FieldContext& ctx) {
  Event parsed;
  FieldCodec<Event>::Read(j, parsed, ctx);
  return parsed.bindings();
}

nlohmann::json WriteBindings(const std::vector<EventBinding>& bindings) {
  Event e;
  for (const auto& b : bindings) e.AddBinding(b);
  return FieldCodec<Event>::Write(e);
}

}  // namespace hc::detail
