#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/field_codec.h"
#include "engine/core/game_object.h"
#include "engine/core/op_arg.h"
#include "engine/core/type_lookup.h"

namespace hc {

using Json = nlohmann::json;

// A configurable field of a component type.
using FieldInfo = FieldDescription<Component>;

// A bindable operation: no argument or one int, float, bool, text or object.
struct OpInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const OpArg&)> call;
};

// One registered component type: its name, factory, fields and operations. The scene loader,
// event bindings, delayed calls by name and automation all go through this.
struct TypeInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Component>(const TypeInfo*)> create;
  std::function<bool(const Component&)> matches;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;

  const FieldInfo* FindField(std::string_view field) const;
  const OpInfo* FindOp(std::string_view op) const;
};

class Registry {
 public:
  static Registry& Get();

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  std::vector<const TypeInfo*> All() const;

  // Registering a type again (every test registers what it needs) keeps the first description;
  // a name already taken by another C++ type throws std::logic_error.
  TypeInfo& Add(TypeInfo info);

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
};

// Calls a named operation on a component, converting the argument to the operation's kind.
// Throws std::runtime_error naming the type and operation when it cannot.
void CallOperation(Component& target, const std::string& op, const OpArg& arg);

namespace detail {
template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgKind::Int;
  else if constexpr (DescribedEnum<D>) return ArgKind::Int;
  else if constexpr (std::is_same_v<D, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::Text;
  else if constexpr (std::is_pointer_v<D>) return ArgKind::Object;
  else static_assert(sizeof(A) == 0, "unsupported operation argument type");
}

int ArgAsInt(const OpArg& a);
float ArgAsFloat(const OpArg& a);
bool ArgAsBool(const OpArg& a);
std::string ArgAsText(const OpArg& a);
GameObject* ArgAsObject(const OpArg& a);

// An enumeration argument is one of its declared values.
template <DescribedEnum E>
E ArgAsEnum(const OpArg& a) {
  const int value = ArgAsInt(a);
  if (!NameOf(static_cast<E>(value)).empty()) return static_cast<E>(value);
  throw std::runtime_error("argument " + std::to_string(value) + " is not " + ListOfMembers<E>());
}

template <class A>
std::decay_t<A> ConvertArg(const OpArg& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgAsInt(a);
  else if constexpr (std::is_enum_v<D>) return ArgAsEnum<D>(a);
  else if constexpr (std::is_same_v<D, float>) return ArgAsFloat(a);
  else if constexpr (std::is_same_v<D, bool>) return ArgAsBool(a);
  else if constexpr (std::is_same_v<D, std::string>) return ArgAsText(a);
  else if constexpr (std::is_same_v<D, GameObject*>) return ArgAsObject(a);
  else {
    GameObject* go = ArgAsObject(a);
    return go ? go->GetComponent<std::remove_pointer_t<D>>() : nullptr;
  }
}
}  // namespace detail

// Describes a component type T for the registry:
//   TypeBuilder<Foo>("Foo").Field("speed", &Foo::speed).Op("Jump", &Foo::Jump).Register();
template <class T>
class TypeBuilder : public FieldDescriber<TypeBuilder<T>, Component, T> {
 public:
  explicit TypeBuilder(std::string name) {
    info_.name = std::move(name);
    info_.cppType = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
      info_.create = [](const TypeInfo* t) { return MakeComponent<T>(t); };
    }
    info_.matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  }

  // Takes over the fields and operations of a registered base type.
  template <class B>
  TypeBuilder& Base() {
    const TypeInfo* base = Registry::Get().Find(typeid(B));
    if (!base) throw std::logic_error("base type of " + info_.name + " is not registered");
    this->fields.insert(this->fields.end(), base->fields.begin(), base->fields.end());
    info_.ops.insert(info_.ops.end(), base->ops.begin(), base->ops.end());
    return *this;
  }

  template <class R, class... A>
  TypeBuilder& Op(std::string name, R (T::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "bindable operations take at most one argument");
    OpInfo op;
    op.name = std::move(name);
    if constexpr (sizeof...(A) == 0) {
      op.arg = ArgKind::None;
      op.call = [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); };
    } else {
      op.arg = detail::ArgKindOf<A...>();
      op.call = [fn](Component& c, const OpArg& a) {
        (static_cast<T&>(c).*fn)(detail::ConvertArg<A...>(a));
      };
    }
    std::erase_if(info_.ops, [&](const OpInfo& o) { return o.name == op.name; });
    info_.ops.push_back(std::move(op));
    return *this;
  }

  const TypeInfo& Register() {
    info_.fields = std::move(this->fields);
    return Registry::Get().Add(std::move(info_));
  }

 private:
  TypeInfo info_;
};

}  // namespace hc

namespace hc::detail {
template <class T>
T* ComponentOn(GameObject* go) {
  return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace hc::detail
