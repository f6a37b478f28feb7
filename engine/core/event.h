#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/object.h"
#include "engine/core/op_arg.h"

namespace hc {

class GameObject;

// A call that the scene data binds to an event: an operation of the first component of a type
// on a target object, with an optional constant argument.
struct EventBinding {
  Ref<GameObject> target;
  std::string type;
  std::string op;
  OpArg arg;
};

// Calls a binding's operation with `arg`; a dead target or a missing component is reported and
// skipped. Every kind of event runs its bindings through this.
void InvokeBinding(const EventBinding& binding, const OpArg& arg);

// An event without arguments: bindings from the scene data plus listeners added at run time.
// Raising it runs the bindings, then the listeners, in the order they were added.
class Event {
 public:
  using ListenerId = std::uint64_t;

  void Invoke() const;
  ListenerId AddListener(std::function<void()> listener);
  void RemoveListener(ListenerId id);
  // Removes the run-time listeners only; the scene bindings stay.
  void RemoveAllListeners();

  void AddBinding(EventBinding binding) { bindings_.push_back(std::move(binding)); }
  const std::vector<EventBinding>& bindings() const { return bindings_; }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<EventBinding> bindings_;
  std::vector<std::pair<ListenerId, std::function<void()>>> listeners_;
  ListenerId nextId_ = 1;
};

// Scene data: [{"target": "Canvas/Result", "type": "GameHandler", "op": "LevelUP", "arg": 0}]
template <>
struct FieldCodec<Event> {
  static nlohmann::json Write(const Event& e);
  static void Read(const nlohmann::json& j, Event& e, FieldContext& ctx);
};

}  // namespace hc
