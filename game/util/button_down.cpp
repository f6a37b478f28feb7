/*
 * Turns pointer events into a held flag; the latest instance to wake replaces the published one.
 */
#include "game/util/button_down.h"

hc::Ref<ButtonDown> ButtonDown::instandown;

void ButtonDown::Awake() { instandown = this; }

void ButtonDown::OnPointerDown(const hc::PointerEvent& /*event*/) { buttonPressed = true; }

void ButtonDown::OnPointerUp(const hc::PointerEvent& /*event*/) { buttonPressed = false; }
