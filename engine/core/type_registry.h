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

// A configurable field of a component type. Static fields ignore the instance.
struct FieldInfo {
  std::string name;
  bool isStatic = false;
  std::function<Json(const Component*)> get;
  std::function<void(Component*, const Json&, FieldContext&)> set;
};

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
  else if constexpr (std::is_enum_v<D>) return ArgKind::Int;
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

template <class A>
std::decay_t<A> ConvertArg(const OpArg& a) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, int>) return ArgAsInt(a);
  else if constexpr (std::is_enum_v<D>) return static_cast<D>(ArgAsInt(a));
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
class TypeBuilder {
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
    info_.fields.insert(info_.fields.end(), base->fields.begin(), base->fields.end());
    info_.ops.insert(info_.ops.end(), base->ops.begin(), base->ops.end());
    return *this;
  }

  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.get = [member](const Component* c) {
      return FieldCodec<M>::Write(static_cast<const T*>(c)->*member);
    };
    f.set = [member](Component* c, const Json& j, FieldContext& ctx) {
      FieldCodec<M>::Read(j, static_cast<T*>(c)->*member, ctx);
    };
    Replace(std::move(f));
    return *this;
  }

  template <class M>
  TypeBuilder& StaticField(std::string name, M* variable) {
    FieldInfo f;
    f.name = std::move(name);
    f.isStatic = true;
    f.get = [variable](const Component*) { return FieldCodec<M>::Write(*variable); };
    f.set = [variable](Component*, const Json& j, FieldContext& ctx) {
      FieldCodec<M>::Read(j, *variable, ctx);
    };
    Replace(std::move(f));
    return *this;
  }

  // A read-only view of a value (a property) for dumps and expectations.
  template <class F>
  TypeBuilder& Property(std::string name, F getter) {
    FieldInfo f;
    f.name = std::move(name);
    f.get = [getter](const Component* c) {
      auto v = getter(*static_cast<const T*>(c));
      return FieldCodec<decltype(v)>::Write(v);
    };
    Replace(std::move(f));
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

  const TypeInfo& Register() { return Registry::Get().Add(std::move(info_)); }

 private:
  void Replace(FieldInfo f) {
    std::erase_if(info_.fields, [&](const FieldInfo& o) { return o.name == f.name; });
    info_.fields.push_back(std::move(f));
  }
  TypeInfo info_;
};

}  // namespace hc

namespace hc::detail {
template <class T>
T* ComponentOn(GameObject* go) {
  return go ? go->GetComponent<T>() : nullptr;
}
}  // namespace hc::detail
