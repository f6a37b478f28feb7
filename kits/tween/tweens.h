#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "kits/tween/ease.h"
#include "kits/tween/tween.h"

namespace hc::tween {

// Tweens of values, texts and delayed calls. Each is tied to a target and ends silently, with no
// further callbacks, once the target is destroyed; a null target ties it to nothing. Every
// tween counts game time unless told otherwise, eases linearly unless told otherwise, and starts
// counting on the frame after the one it was started in.

using FloatSetter = std::function<void(float)>;
using TextSetter = std::function<void(const std::string&)>;

struct TextOptions {
  // Markup tags ("<color=#ff0>", "</b>") appear whole and take no part in the typing.
  bool richText = false;
  // Digits not yet typed show rolling random digits; every other character stands from the start.
  bool scramble = false;
};

// Calls `call` after `seconds`, as the tween's completion.
Tween DelayedCall(Object* target, float seconds, std::function<void()> call);

// Writes from..to into `setter` at every step; the last write is exactly `to`.
Tween Value(Object* target, float from, float to, float seconds, FloatSetter setter);

// A Value tween of an image's fill amount: what it writes is kept within 0..1.
Tween FillAmount(Object* target, float from, float to, float seconds, FloatSetter setter);

// Types `to` out character by character over `seconds`; the last write is exactly `to`.
Tween Text(Object* target, std::string to, float seconds, TextSetter setter,
           TextOptions options = {});

// A tween by its id, or every tween on a target (a scene object's include its components'):
// stopped where they are, without callbacks.
void Cancel(std::uint64_t id);
void CancelAll(const Object* target);
bool IsTweening(std::uint64_t id);
bool IsTweening(const Object* target);

}  // namespace hc::tween
