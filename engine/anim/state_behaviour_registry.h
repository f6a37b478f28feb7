#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/field_codec.h"

namespace hc {

// A state behaviour type by the name controllers use: its factory and configurable fields.
struct BehaviourType {
  struct Field {
    std::string name;
    std::function<void(StateMachineBehaviour&, const nlohmann::json&, FieldContext&)> set;
  };
  std::string name;
  std::function<std::unique_ptr<StateMachineBehaviour>()> create;
  std::vector<Field> fields;
};

// Every state behaviour type of the run, registered by name before controllers naming them load.
class StateBehaviours {
 public:
  // Registering a name twice keeps the first description.
  static void Add(BehaviourType type);
  static const BehaviourType* Find(std::string_view name);
  // A new behaviour of the entry's type with its fields set. Throws FieldError for an unknown
  // type, an unknown field or a value its field cannot take.
  static std::unique_ptr<StateMachineBehaviour> Create(const BehaviourEntry& entry);
};

// Describes a behaviour type:
//   BehaviourTypeBuilder<RootMotionOff>("RootMotionOff").Field("ColliderTestTime",
//   &RootMotionOff::ColliderTestTime).Register();
template <class T>
class BehaviourTypeBuilder {
 public:
  explicit BehaviourTypeBuilder(std::string name) {
    type_.name = std::move(name);
    type_.create = [] { return std::make_unique<T>(); };
  }
  template <class M>
  BehaviourTypeBuilder& Field(std::string name, M T::*member) {
    type_.fields.push_back({std::move(name), [member](StateMachineBehaviour& b,
                                                      const nlohmann::json& j, FieldContext& ctx) {
                              FieldCodec<M>::Read(j, static_cast<T&>(b).*member, ctx);
                            }});
    return *this;
  }
  void Register() { StateBehaviours::Add(std::move(type_)); }

 private:
  BehaviourType type_;
};

}  // namespace hc
