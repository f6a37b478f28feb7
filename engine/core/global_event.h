#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/field_codec.h"

namespace hc {

// A shared event asset named in the scene data; raising it calls its subscribers in order, with
// the same safety as any event when a subscriber subscribes, unsubscribes or ends a scene.
// Assets live as long as their engine, so a subscription made in one scene still sees raises
// from objects that survive scene loads.
class GlobalEvent {
 public:
  using SubscriptionId = Event<>::ListenerId;

  // The asset of that name, created on first use.
  static GlobalEvent* Get(const std::string& name);

  const std::string& name() const { return name_; }
  void Raise();
  SubscriptionId Subscribe(std::function<void()> listener);
  void Unsubscribe(SubscriptionId id);
  std::size_t subscriberCount() const { return subscribers_.listenerCount(); }
  // How many times it was raised (automation and tests read it).
  std::uint64_t raiseCount() const { return raiseCount_; }

  explicit GlobalEvent(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  Event<> subscribers_;
  std::uint64_t raiseCount_ = 0;
};

// A field holding a global event is written in the scene data as the asset's name.
template <>
struct FieldCodec<GlobalEvent*> {
  static nlohmann::json Write(const GlobalEvent* e) {
    return e ? nlohmann::json(e->name()) : nlohmann::json(nullptr);
  }
  static void Read(const nlohmann::json& j, GlobalEvent*& e, FieldContext&) {
    if (j.is_null()) {
      e = nullptr;
      return;
    }
    if (!j.is_string()) detail::ThrowFieldError("a global event name", j);
    e = GlobalEvent::Get(j.get<std::string>());
  }
};

}  // namespace hc
