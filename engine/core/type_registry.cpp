/*
 * Keeps one process-wide table of component types, looked up by name or by C++ class, and converts
 * loosely typed operation arguments into what a bound method takes. Types enter through
 * Registry::Add and are handed out as pointers afterwards. CallOperation goes from a component to
 * its type, then to the named operation, whose stored call runs the ArgAs conversions before the
 * method itself.
 */
#include "engine/core/type_registry.h"

#include <cmath>

namespace hc {

const FieldInfo* TypeInfo::FindField(std::string_view field) const { return FindFieldIn(fields, field); }

const OpInfo* TypeInfo::FindOp(std::string_view op) const {
  for (const auto& o : ops)
    if (o.name == op) return &o;
  return nullptr;
}

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

const TypeInfo* Registry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Registry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

// The description is moved to the heap before it is indexed, so pointers from Find stay valid as
// the maps grow. byName_ owns it and byType_ only points at it; the reference is taken first
// because owned is empty after the emplace.
TypeInfo& Registry::Add(TypeInfo info) {
  if (auto it = byName_.find(info.name); it != byName_.end()) {
    if (it->second->cppType != info.cppType)
      throw std::logic_error("type name \"" + info.name + "\" is registered for two different classes");
    return *it->second;
  }
  auto owned = std::make_unique<TypeInfo>(std::move(info));
  TypeInfo& ref = *owned;
  byType_[ref.cppType] = &ref;
  byName_.emplace(ref.name, std::move(owned));
  return ref;
}

const TypeInfo* FindTypeInfo(std::type_index type) { return Registry::Get().Find(type); }

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "no argument";
    case ArgKind::Int: return "an int";
    case ArgKind::Float: return "a float";
    case ArgKind::Bool: return "a bool";
    case ArgKind::Text: return "a text";
    case ArgKind::Object: return "an object";
  }
  return "?";
}

namespace detail {
namespace {
[[noreturn]] void BadArg(const char* wanted) {
  throw std::runtime_error(std::string("argument is not ") + wanted);
}
}  // namespace

// Accepts a float only when it is whole: 2.0 gives 2, while 2.5 falls through to BadArg. A bool
// becomes 1 or 0 and an empty argument 0. ArgAsEnum builds on this before it checks the value.
int ArgAsInt(const OpArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* f = std::get_if<float>(&a); f && std::floor(*f) == *f) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
  if (std::holds_alternative<std::monostate>(a)) return 0;
  BadArg("an int");
}

float ArgAsFloat(const OpArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (std::holds_alternative<std::monostate>(a)) return 0.0f;
  BadArg("a float");
}

// Of the ints only 0 and 1 pass; 2 throws rather than counting as true, and floats are refused.
bool ArgAsBool(const OpArg& a) {
  if (auto* b = std::get_if<bool>(&a)) return *b;
  if (auto* i = std::get_if<int>(&a); i && (*i == 0 || *i == 1)) return *i == 1;
  if (std::holds_alternative<std::monostate>(a)) return false;
  BadArg("a bool");
}

std::string ArgAsText(const OpArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  if (std::holds_alternative<std::monostate>(a)) return {};
  BadArg("a text");
}

GameObject* ArgAsObject(const OpArg& a) {
  if (auto* r = std::get_if<Ref<GameObject>>(&a)) return r->get();
  if (std::holds_alternative<std::monostate>(a)) return nullptr;
  BadArg("an object");
}
}  // namespace detail

void CallOperation(Component& target, const std::string& op, const OpArg& arg) {
  const TypeInfo* type = target.type();
  if (!type) throw std::runtime_error("component on " + target.gameObject()->path() + " has no registered type");
  const OpInfo* info = type->FindOp(op);
  if (!info) throw std::runtime_error(type->name + " has no operation \"" + op + "\"");
  // Runtime errors from the conversion and from the operation itself both get the type and
  // operation in front, as in "Foo.Jump: argument is not an int"; other exceptions pass unchanged.
  try {
    info->call(target, arg);
  } catch (const std::runtime_error& e) {
    throw std::runtime_error(type->name + "." + op + ": " + e.what());
  }
}

}  // namespace hc
