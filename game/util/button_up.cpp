/*
 * Holds a flag between pointer down and pointer up; each waking instance takes over instanup.
 */
#include "game/util/button_up.h"

hc::Ref<ButtonUp> ButtonUp::instanup;

void ButtonUp::Awake() { instanup = this; }

void ButtonUp::OnPointerDown(const hc::PointerEvent& /*event*/) { buttonPressed = true; }

void ButtonUp::OnPointerUp(const hc::PointerEvent& /*event*/) { buttonPressed = false; }
