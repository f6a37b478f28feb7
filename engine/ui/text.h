#pragma once

#include <array>
#include <string>

#include "engine/core/enum_members.h"
#include "engine/ui/graphic.h"

namespace hc {

// Where the lines of a label sit in its rectangle.
enum class TextAlignment {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
constexpr auto MembersOf(TextAlignment) {
  return std::to_array<EnumMember<TextAlignment>>({
      {TextAlignment::UpperLeft, "UpperLeft"},
      {TextAlignment::UpperCenter, "UpperCenter"},
      {TextAlignment::UpperRight, "UpperRight"},
      {TextAlignment::MiddleLeft, "MiddleLeft"},
      {TextAlignment::MiddleCenter, "MiddleCenter"},
      {TextAlignment::MiddleRight, "MiddleRight"},
      {TextAlignment::LowerLeft, "LowerLeft"},
      {TextAlignment::LowerCenter, "LowerCenter"},
      {TextAlignment::LowerRight, "LowerRight"},
  });
}

// A text label drawn in its rectangle in `color`. With rich text, markup tags ("<color=#ff0>",
// "<b>") style the text instead of showing.
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 14;  // reference pixels
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool richText = true;
};

}  // namespace hc
