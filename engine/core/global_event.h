#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_codec.h"

namespace hc {

// A shared event asset named in the scene data; raising it calls its subscribers in order.
// Assets live for the whole run, so a subscription made in one scene still sees raises from
// objects that survive scene loads.
class GlobalEvent {
 public:
  using SubscriptionId = std::uint64_t;

  // The asset of that name, created on first use.
  static GlobalEvent* Get(const std::string& name);

  const std::string& name() const { return name_; }
  void Raise();
  SubscriptionId Subscribe(std::function<void()> listener);
  void Unsubscribe(SubscriptionId id);
  std::size_t subscriberCount() const { return subscribers_.size(); }
  // How many times it was raised (automation and tests read it).
  std::uint64_t raiseCount() const { return raiseCount_; }

  explicit GlobalEvent(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
  std::vector<std::pair<SubscriptionId, std::function<void()>>> subscribers_;
  SubscriptionId nextId_ = 1;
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
