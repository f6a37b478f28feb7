/*
 * Ties a component's response to a global event between OnEnable and OnDisable.
 */
#include "engine/core/global_event_listener.h"

namespace hc {

void GlobalEventListener::OnEnable() {
  if (!event) return;
  // Remembered separately, so OnDisable leaves the event joined here even if the field changes
  // meanwhile.
  subscribedTo_ = event;
  Ref<GlobalEventListener> self(this);
  subscription_ = event->Subscribe([self] {
    if (self) self->response.Invoke();
  });
}

void GlobalEventListener::OnDisable() {
  if (subscribedTo_) subscribedTo_->Unsubscribe(subscription_);
  subscribedTo_ = nullptr;
}

}  // namespace hc
