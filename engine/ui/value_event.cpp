#include "engine/ui/value_event.h"


namespace hc::detail {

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
