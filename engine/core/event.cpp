/*
 * Runs the calls that scene data binds to events and converts those bindings to and from JSON. On
 * reading, type and operation names are checked against the registry, but the binding keeps the
 * names; each raise looks the type up again and finds the component on the target. A binding
 * without an argument holds the empty variant state, which Event::Invoke replaces with the event's
 * own value.
 */
#include "engine/core/event.h"

#include "engine/core/type_registry.h"
#include "engine/platform/log.h"

namespace hc {

void InvokeBinding(const EventBinding& binding, const OpArg& arg) {
  GameObject* go = binding.target.get();
  if (!go) return;
  const TypeInfo* type = Registry::Get().Find(binding.type);
  Component* c = type ? go->GetComponent(*type) : nullptr;
  if (!c) {
    log::EngineError("event binding: no " + binding.type + " on " + go->path());
    return;
  }
  // A std::exception from the operation ends here, so Event::Invoke goes on to the remaining
  // bindings and listeners.
  try {
    CallOperation(*c, binding.op, arg);
  } catch (const std::exception& e) {
    log::EngineError("event binding on " + go->path() + " failed: " + e.what());
  }
}

namespace {
nlohmann::json ArgToJson(const OpArg& a) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>) return nullptr;
        else if constexpr (std::is_same_v<V, Ref<GameObject>>) return detail::PathOfObject(v.get());
        else return v;
      },
      a);
}

// The argument's JSON type picks its kind; "argObject" names an object path.
OpArg ArgFromJson(const nlohmann::json& b, FieldContext& ctx) {
  // Checked first, so "argObject" wins when "arg" is present too.
  if (b.contains("argObject")) {
    return Ref<GameObject>(detail::ResolveObjectPath(b["argObject"].get<std::string>(), ctx));
  }
  if (!b.contains("arg") || b["arg"].is_null()) return std::monostate{};
  const auto& a = b["arg"];
  if (a.is_boolean()) return a.get<bool>();
  // Must precede the is_number test, which also accepts integers: 2 becomes an int, 2.0 a float.
  if (a.is_number_integer()) return a.get<int>();
  if (a.is_number()) return a.get<float>();
  if (a.is_string()) return a.get<std::string>();
  detail::ThrowFieldError("an argument of int, float, bool or text", a);
}
}  // namespace

namespace detail {

nlohmann::json WriteBindings(const std::vector<EventBinding>& bindings) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& b : bindings) {
    nlohmann::json j = {{"target", PathOfObject(b.target.get())}, {"type", b.type}, {"op", b.op}};
    // An object goes under its own key because its path is plain text, which under "arg" would be
    // read back as a string.
    if (std::holds_alternative<Ref<GameObject>>(b.arg)) {
      j["argObject"] = ArgToJson(b.arg);
    } else if (!std::holds_alternative<std::monostate>(b.arg)) {
      j["arg"] = ArgToJson(b.arg);
    }
    out.push_back(j);
  }
  return out;
}

// The list is returned only once every entry has passed, so a bad entry leaves the event's
// existing bindings as they were.
std::vector<EventBinding> ReadBindings(const nlohmann::json& j, FieldContext& ctx) {
  if (!j.is_array()) ThrowFieldError("a list of bindings", j);
  std::vector<EventBinding> bindings;
  for (std::size_t i = 0; i < j.size(); ++i) {
    const auto& b = j[i];
    std::string where = "binding " + std::to_string(i) + ": ";
    // The contains tests come first because indexing a const JSON object with a missing key is
    // undefined.
    if (!b.is_object() || !b.contains("target") || !b.contains("type") || !b.contains("op") ||
        !b["target"].is_string() || !b["type"].is_string() || !b["op"].is_string()) {
      throw FieldError(where + "needs text fields \"target\", \"type\" and \"op\"");
    }
    EventBinding binding;
    binding.type = b["type"].get<std::string>();
    binding.op = b["op"].get<std::string>();
    const TypeInfo* type = Registry::Get().Find(binding.type);
    if (!type) throw FieldError(where + "unknown type \"" + binding.type + "\"");
    const OpInfo* op = type->FindOp(binding.op);
    if (!op) throw FieldError(where + binding.type + " has no operation \"" + binding.op + "\"");
    try {
      binding.target = ResolveObjectPath(b["target"].get<std::string>(), ctx);
      binding.arg = ArgFromJson(b, ctx);
    } catch (const FieldError& err) {
      // Adds the zero-based position: an error in the second entry starts with "binding 1: ".
      throw FieldError(where + err.what());
    }
    bindings.push_back(std::move(binding));
  }
  return bindings;
}

}  // namespace detail

}  // namespace hc
