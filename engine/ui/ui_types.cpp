/*
 * Describes the interface components to the type registry, one builder chain per type, each ended
 * by Register. A Field is tied to a data member, a Property to a function that computes its value,
 * and an Op to a method. Fields bound to private state go around the setters, so the components
 * themselves bring such values in order later, in Awake or OnEnable.
 */
#include "engine/ui/ui_types.h"

#include "engine/core/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"

namespace hc {

// Slider and Toggle declare this function a friend, which lets it take the addresses of value_ and
// isOn_; moving those chains into another function would not compile.
void RegisterUiTypes() {
  // The scale factor is computed by the canvas, so it is a property with a getter instead of a
  // stored field.
  TypeBuilder<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortOrder", &Canvas::sortOrder)
      .Property("scaleFactor", [](const Canvas& c) { return c.ScaleFactor(); })
      .Register();
  // The anchors, pivot, position and size are the stored inputs; screenRect is worked out from
  // them on request and handed over as a Vec4.
  TypeBuilder<RectLayout>("RectLayout")
      .Field("anchorMin", &RectLayout::anchorMin)
      .Field("anchorMax", &RectLayout::anchorMax)
      .Field("pivot", &RectLayout::pivot)
      .Field("anchoredPosition", &RectLayout::anchoredPosition)
      .Field("sizeDelta", &RectLayout::sizeDelta)
      .Property("screenRect", [](const RectLayout& l) { return l.ScreenRect().AsVec4(); })
      .Register();
  TypeBuilder<HorizontalLayoutGroup>("HorizontalLayoutGroup")
      .Field("spacing", &HorizontalLayoutGroup::spacing)
      .Field("paddingLeft", &HorizontalLayoutGroup::paddingLeft)
      .Field("paddingRight", &HorizontalLayoutGroup::paddingRight)
      .Field("paddingTop", &HorizontalLayoutGroup::paddingTop)
      .Field("paddingBottom", &HorizontalLayoutGroup::paddingBottom)
      .Field("fitContentWidth", &HorizontalLayoutGroup::fitContentWidth)
      .Register();

  // Image, Text and Button name this type as their Base below, so color and raycastTarget are
  // listed here once and not again in their chains.
  TypeBuilder<Graphic>("Graphic")
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget)
      .Register();
  // Fill methods: 0 horizontal, 1 vertical, 2 radial.
  TypeBuilder<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillAmount", &Image::fillAmount_)
      .Field("fillMethod", &Image::fillMethod)
      .Field("preserveAspect", &Image::preserveAspect)
      .Register();
  // Alignments: 0..8, upper left to lower right, row by row.
  TypeBuilder<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("richText", &Text::richText)
      .Register();
  // The events are fields, so their bindings belong to the button's data, while Click is an
  // operation that can be called by name.
  TypeBuilder<Button>("Button")
      .Base<Graphic>()
      .Field("interactable", &Button::interactable)
      .Field("sprite", &Button::sprite)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("onClick", &Button::onClick)
      .Field("onPointerDown", &Button::onPointerDown)
      .Field("onPointerUp", &Button::onPointerUp)
      .Property("pressed", [](const Button& b) { return b.pressed(); })
      .Op("Click", &Button::Click)
      .Register();

  // "value" is bound to value_ directly, with no clamping and no event; Awake later clamps it.
  // SetValue goes through setValue, so it clamps, moves the visuals and raises onValueChanged on a
  // change.
  TypeBuilder<Slider>("Slider")
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("interactable", &Slider::interactable)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Op("SetValue", &Slider::setValue)
      .Register();
  TypeBuilder<ToggleGroup>("ToggleGroup")
      .Field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
      .Register();
  // "isOn" is bound to isOn_ directly, past the group's rules and the check mark, which OnEnable
  // then updates. SetIsOn applies both and notifies.
  TypeBuilder<Toggle>("Toggle")
      .Field("isOn", &Toggle::isOn_)
      .Field("interactable", &Toggle::interactable)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Op("SetIsOn", &Toggle::setIsOn)
      .Register();
  // The scroll position is not stored in a field of its own: it is read through the getter and
  // changed through the operation, which clamps to 0..1.
  TypeBuilder<ScrollRect>("ScrollRect")
      .Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("wheelStep", &ScrollRect::wheelStep)
      .Field("wheelAxis", &ScrollRect::wheelAxis)
      .Property("horizontalNormalizedPosition",
                [](const ScrollRect& s) { return s.horizontalNormalizedPosition(); })
      .Op("SetHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition)
      .Register();
  // The selected object is wrapped in a Ref before it is handed out.
  TypeBuilder<EventSystem>("EventSystem")
      .Property("currentSelectedGameObject",
                [](const EventSystem& e) { return Ref<GameObject>(e.currentSelectedGameObject()); })
      .Register();
}

}  // namespace hc
