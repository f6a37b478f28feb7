#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/global_event.h"

namespace hc {

// Subscribes a scene's response to a global event while enabled.
class GlobalEventListener : public Component {
 public:
  GlobalEvent* event = nullptr;
  Event<> response;

  void OnEnable() override;
  void OnDisable() override;

 private:
  GlobalEvent* subscribedTo_ = nullptr;
  GlobalEvent::SubscriptionId subscription_ = 0;
};

}  // namespace hc
