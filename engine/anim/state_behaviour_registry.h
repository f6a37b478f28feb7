#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/state_machine_behaviour.h"
#include "engine/core/field_codec.h"

namespace hc {

// A state behaviour type by the name controllers use: its factory and configurable fields.
struct BehaviourType {
  std::string name;
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<StateMachineBehaviour>()> create;
  std::vector<FieldDescription<StateMachineBehaviour>> fields;
};

// Every state behaviour type of the run, registered by name before controllers naming them load.
class StateBehaviours {
 public:
  // Registering a type again keeps the first description; a name already taken by another
  // C++ type throws std::logic_error.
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
class BehaviourTypeBuilder : public FieldDescriber<BehaviourTypeBuilder<T>, StateMachineBehaviour, T> {
 public:
  explicit BehaviourTypeBuilder(std::string name) {
    type_.name = std::move(name);
    type_.cppType = typeid(T);
    type_.create = [] { return std::make_unique<T>(); };
  }
  void Register() {
    type_.fields = std::move(this->fields);
    StateBehaviours::Add(std::move(type_));
  }

 private:
  BehaviourType type_;
};

}  // namespace hc
