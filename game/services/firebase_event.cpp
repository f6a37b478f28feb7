/*
 * Listens to the button found in Awake and logs eventName through FirebaseAnalytics::Ins on a
 * click. Without a button nothing is hooked up, and without an analytics instance the click logs
 * nothing.
 */
#include "game/services/firebase_event.h"

#include "engine/core/game_object.h"

#include "game/services/firebase_analytics.h"

void FirebaseEvent::Awake() { btnComp = GetComponent<hc::Button>(); }

void FirebaseEvent::OnEnable() {
  if (!btnComp) return;
  hc::Ref<FirebaseEvent> self(this);
  btnComp->onClick.AddListener([self] {
    if (self) self->CheckEvent();
  });
}

void FirebaseEvent::OnDisable() {
  if (btnComp && onButtonClick) btnComp->onClick.RemoveAllListeners();
}

void FirebaseEvent::CheckEvent() {
  if (FirebaseAnalytics* analytics = FirebaseAnalytics::Ins.get()) analytics->LogEvent(eventName);
}
