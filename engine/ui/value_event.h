#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/field_codec.h"
#include "engine/core/op_arg.h"

namespace hc {

namespace detail {
// Runs one scene binding with the given argument; a missing target is skipped and a failing
// call is logged, as for events without arguments.
std::vector<EventBinding> ReadBindings(const nlohmann::json& j, FieldContext& ctx);
nlohmann::json WriteBindings(const std::vector<EventBinding>& bindings);
}  // namespace detail

// An event that carries a value (a slider's float, a toggle's bool): bindings from the scene
// data plus listeners added at run time, run in that order. A binding without a constant
// argument receives the value; one with a constant argument keeps it.
template <class T>
requires std::constructible_from<OpArg, T>
class ValueEvent {
 public:
  using ListenerId = Event::ListenerId;

  void Invoke(T value) const {
    // Copies: a listener may add or remove listeners while the event runs.
    auto bindings = bindings_;
    auto listeners = listeners_;
    for (const auto& b : bindings) {
      InvokeBinding(b,
                            std::holds_alternative<std::monostate>(b.arg) ? OpArg(value) : b.arg);
    }
    for (const auto& [id, fn] : listeners) fn(value);
  }

  ListenerId AddListener(std::function<void(T)> listener) {
    ListenerId id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [&](const auto& l) { return l.first == id; });
  }
  // Removes the run-time listeners only; the scene bindings stay.
  void RemoveAllListeners() { listeners_.clear(); }

  void AddBinding(EventBinding binding) { bindings_.push_back(std::move(binding)); }
  void SetBindings(std::vector<EventBinding> bindings) { bindings_ = std::move(bindings); }
  const std::vector<EventBinding>& bindings() const { return bindings_; }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  std::vector<EventBinding> bindings_;
  std::vector<std::pair<ListenerId, std::function<void(T)>>> listeners_;
  ListenerId nextId_ = 1;
};

// The same scene data as an event without arguments; "arg" may be left out to pass the value.
template <class T>
struct FieldCodec<ValueEvent<T>> {
  static nlohmann::json Write(const ValueEvent<T>& e) {
    return detail::WriteBindings(e.bindings());
  }
  static void Read(const nlohmann::json& j, ValueEvent<T>& e, FieldContext& ctx) {
    e.SetBindings(detail::ReadBindings(j, ctx));
  }
};

}  // namespace hc
