#pragma once

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hc {

class GameObject;

// What reading a field may need from its surroundings: resolving object paths.
struct FieldContext {
  std::function<GameObject*(const std::string& path)> resolve;
};

// FieldCodec<T>: how a field type is written to JSON and read back from it (field_codec.h).
template <class T, class Enable = void>
struct FieldCodec;

// One configurable field, reached through an `Owner` (the described type or a base of it).
// Static fields ignore the owner; read-only views (properties) have no `set`.
template <class Owner>
struct FieldDescription {
  std::string name;
  bool isStatic = false;
  std::function<nlohmann::json(const Owner*)> get;
  std::function<void(Owner*, const nlohmann::json&, FieldContext&)> set;
};

template <class Owner>
const FieldDescription<Owner>* FindFieldIn(const std::vector<FieldDescription<Owner>>& fields,
                                           std::string_view name) {
  auto it =
      std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.name == name; });
  return it == fields.end() ? nullptr : &*it;
}

// The one way fields are described, for component types, plain records and state behaviours:
//   builder.Field("speed", &Foo::speed).StaticField("ins", &Foo::ins).Property("isDead", getter)
// `Self` is the builder the calls chain on; fields of `T` are stored as fields of `Owner`.
// Describing a name again replaces the earlier description (a derived type overriding a base).
template <class Self, class Owner, class T>
class FieldDescriber {
 public:
  template <class M>
  Self& Field(std::string name, M T::*member) {
    return Add({std::move(name), false,
                [member](const Owner* o) { return FieldCodec<M>::Write(Cast(o)->*member); },
                [member](Owner* o, const nlohmann::json& j, FieldContext& ctx) {
                  FieldCodec<M>::Read(j, Cast(o)->*member, ctx);
                }});
  }

  // A value shared by every object of the type rather than held by one.
  template <class M>
  Self& StaticField(std::string name, M* variable) {
    return StaticField(std::move(name), [variable]() -> M& { return *variable; });
  }

  // The same for a shared value that lives elsewhere (e.g. with the current engine):
  // `access()` returns a reference to it each time the field is read or written.
  template <class Access>
    requires std::is_invocable_v<Access>
  Self& StaticField(std::string name, Access access) {
    using M = std::remove_reference_t<std::invoke_result_t<Access>>;
    return Add({std::move(name), true,
                [access](const Owner*) { return FieldCodec<M>::Write(access()); },
                [access](Owner*, const nlohmann::json& j, FieldContext& ctx) {
                  FieldCodec<M>::Read(j, access(), ctx);
                }});
  }

  // A read-only view of a value, for dumps and expectations.
  template <class F>
  Self& Property(std::string name, F getter) {
    return Add({std::move(name),
                false,
                [getter](const Owner* o) {
                  auto v = getter(*Cast(o));
                  return FieldCodec<decltype(v)>::Write(v);
                },
                {}});
  }

  std::vector<FieldDescription<Owner>> fields;

 protected:
  Self& Add(FieldDescription<Owner> f) {
    std::erase_if(fields, [&](const auto& o) { return o.name == f.name; });
    fields.push_back(std::move(f));
    return static_cast<Self&>(*this);
  }

 private:
  static const T* Cast(const Owner* o) { return static_cast<const T*>(o); }
  static T* Cast(Owner* o) { return static_cast<T*>(o); }
};

}  // namespace hc
