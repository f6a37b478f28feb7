/*
 * Keeps one event per name in a table held as a service of the current engine, and passes raises
 * and subscriptions to the event's own listener list.
 */
#include "engine/core/global_event.h"

#include <map>
#include <memory>

#include "engine/core/engine.h"

namespace hc {

namespace {
struct GlobalEventAssets {
  std::map<std::string, std::unique_ptr<GlobalEvent>> byName;
};
}  // namespace

GlobalEvent* GlobalEvent::Get(const std::string& name) {
  auto& slot = CurrentService<GlobalEventAssets>().byName[name];
  // Looking up a new name leaves an empty slot, filled just once.
  if (!slot) slot = std::make_unique<GlobalEvent>(name);
  return slot.get();
}

void GlobalEvent::Raise() {
  // Counted first, so subscribers already see this raise included.
  ++raiseCount_;
  subscribers_.Invoke();
}

GlobalEvent::SubscriptionId GlobalEvent::Subscribe(std::function<void()> listener) {
  return subscribers_.AddListener(std::move(listener));
}

void GlobalEvent::Unsubscribe(SubscriptionId id) { subscribers_.RemoveListener(id); }

}  // namespace hc
