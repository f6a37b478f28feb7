/*
 * Describes Transform and GlobalEventListener to the type registry, with Transform's values given
 * as getters and the listener's as member pointers; each chain ends in Register.
 */
#include "engine/core/core_types.h"

#include "engine/core/global_event_listener.h"
#include "engine/core/type_registry.h"

namespace hc {

void RegisterCoreTypes() {
  // The operation name differs from the method: "SetActive" calls Transform::SetObjectActive.
  TypeBuilder<Transform>("Transform")
      .Property("localPosition", [](const Transform& t) { return t.localPosition(); })
      .Property("position", [](const Transform& t) { return t.position(); })
      .Property("localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); })
      .Property("up", [](const Transform& t) { return t.up(); })
      .Property("localScale", [](const Transform& t) { return t.localScale(); })
      .Op("SetActive", &Transform::SetObjectActive)
      .Register();
  TypeBuilder<GlobalEventListener>("GlobalEventListener")
      .Field("event", &GlobalEventListener::event)
      .Field("response", &GlobalEventListener::response)
      .Register();
}

}  // namespace hc
