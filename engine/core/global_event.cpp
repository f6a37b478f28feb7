#include "engine/core/global_event.h"

#include <map>

namespace hc {

GlobalEvent* GlobalEvent::Get(const std::string& name) {
  static std::map<std::string, std::unique_ptr<GlobalEvent>> assets;
  auto& slot = assets[name];
  if (!slot) slot = std::make_unique<GlobalEvent>(name);
  return slot.get();
}

void GlobalEvent::Raise() {
  ++raiseCount_;
  auto subscribers = subscribers_;
  for (const auto& [id, fn] : subscribers) fn();
}

GlobalEvent::SubscriptionId GlobalEvent::Subscribe(std::function<void()> listener) {
  SubscriptionId id = nextId_++;
  subscribers_.emplace_back(id, std::move(listener));
  return id;
}

void GlobalEvent::Unsubscribe(SubscriptionId id) {
  std::erase_if(subscribers_, [&](const auto& s) { return s.first == id; });
}

}  // namespace hc
