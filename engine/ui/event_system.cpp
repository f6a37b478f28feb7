/*
 * Turns mouse and touch input into handler calls. Press looks up the press and drag handlers once
 * and stores them under the pointer's id; Move and Release work from that record, so a gesture
 * stays with its handlers even when the pointer leaves them. Release ends the record. Key
 * navigation runs between the mouse and the touches and shares the focus with them.
 */
#include "engine/ui/event_system.h"

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_graphics.h"
#include "engine/ui/graphic.h"
#include "engine/ui/key_navigation.h"

namespace hc {

namespace {
struct EventSystemList {
  std::vector<Ref<EventSystem>> instances;
};
std::vector<Ref<EventSystem>>& Instances() { return CurrentService<EventSystemList>().instances; }

PointerHandler* AsHandler(Component* c) { return dynamic_cast<PointerHandler*>(c); }

// The first active and enabled handler on the object or its parents that `wanted` accepts.
template <class Wanted>
Component* HandlerAbove(GameObject* object, Wanted wanted) {
  for (Transform* t = object ? object->transform() : nullptr; t; t = t->parent()) {
    for (const auto& c : t->gameObject()->components()) {
      PointerHandler* h = AsHandler(c.get());
      if (h && c->isActiveAndEnabled() && wanted(*h)) return c.get();
    }
  }
  return nullptr;
}

GameObject* HitObjectAt(Vec2 position) {
  Graphic* hit = RaycastAt(position);
  return hit ? hit->gameObject() : nullptr;
}

Component* PressHandlerOn(GameObject* object) {
  return HandlerAbove(object, [](const PointerHandler&) { return true; });
}

Component* DragHandlerOn(GameObject* object) {
  return HandlerAbove(object, [](const PointerHandler& h) { return h.Drags(); });
}
}  // namespace

EventSystem* EventSystem::current() {
  // Dead references go first, so that every entry used below, including the front one, is live.
  auto& all = Instances();
  std::erase_if(all, [](const Ref<EventSystem>& e) { return !e; });
  if (all.empty()) return nullptr;
  Scene* active = Engine::Current().activeScene();
  for (const auto& e : all) {
    if (e->gameObject()->scene() == active) return e.get();
  }
  return all.front().get();
}

EventSystem& EventSystem::ForScene(Scene& scene) {
  for (const auto& e : Instances()) {
    if (e && e->gameObject()->scene() == &scene) return *e;
  }
  // An instance registers itself only in Awake, so one that has not woken yet is found among the
  // scene's objects. Without this search the scene would get a second one.
  for (const auto& object : scene.objects()) {
    if (auto* e = object->GetComponent<EventSystem>()) return *e;
  }
  return *GameObject::Create("EventSystem", &scene)->AddComponent<EventSystem>();
}

void EventSystem::Awake() { Instances().push_back(this); }

void EventSystem::OnDestroy() {
  std::erase_if(Instances(), [this](const Ref<EventSystem>& e) { return !e || e.get() == this; });
}

void EventSystem::Update() {
  // With several scenes loaded each may have an instance; only one may route, or a press would be
  // handled twice.
  if (current() != this) return;
  const InputState& input = Input::Current();
  Vec2 mouse = input.mousePosition();
  if (input.GetMouseButtonDown(0))
    Press(PointerEvent::kMouse, mouse);
  else if (input.GetMouseButton(0))
    Move(PointerEvent::kMouse, mouse);
  // Tested apart from the press, so a press and release within one frame still make a click.
  if (input.GetMouseButtonUp(0)) Release(PointerEvent::kMouse, mouse);
  // Cleared before the key step, so a key in the same frame starts without a focus.
  if (input.GetMouseButtonDown(0)) focused_ = nullptr;
  GameObject* focus = focused_.get();
  KeyNavigation::Step(focus);
  focused_ = focus;
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    switch (touch.phase) {
      case TouchPhase::Began:
        Press(touch.fingerId, touch.position);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Move(touch.fingerId, touch.position);
        break;
      case TouchPhase::Ended:
        Release(touch.fingerId, touch.position);
        break;
    }
  }
}

void EventSystem::Press(int pointerId, Vec2 position) {
  Pointer p;
  p.event = {pointerId, position, position, Vec2(0.0f)};
  GameObject* hit = HitObjectAt(position);
  Component* press = PressHandlerOn(hit);
  // The two can differ: on a button inside a scroll list, the button takes the press and the list
  // takes the drag.
  p.press = press;
  p.drag = DragHandlerOn(hit);
  // Stored even when nothing was hit, replacing any record left under this id.
  pointers_[pointerId] = p;
  if (!press) return;
  if (AsHandler(press)->Selects()) selected_ = press->gameObject();
  AsHandler(press)->OnPointerDown(p.event);
}

void EventSystem::Move(int pointerId, Vec2 position) {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  p.event.delta = position - p.event.position;
  p.event.position = position;
  Component* drag = p.drag.get();
  if (!drag) return;
  // Measured from the press, not the last position, so slow movement counts too: at 4 pixels a
  // frame in a straight line, the drag begins in the third frame, at 12.
  if (!p.dragging && glm::length(position - p.event.pressPosition) >= kDragThreshold) {
    p.dragging = true;
    if (drag != p.press.get()) p.clicks = false;
    AsHandler(drag)->OnBeginDrag(p.event);
  }
  if (p.dragging && p.event.delta != Vec2(0.0f)) AsHandler(drag)->OnDrag(p.event);
}

void EventSystem::Release(int pointerId, Vec2 position) {
  // Brings the position up to date first; this last step may still begin a drag and so cancel the
  // click.
  Move(pointerId, position);
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end()) return;
  // The record is copied and removed before the callbacks run, so they see a finished gesture.
  Pointer p = it->second;
  pointers_.erase(it);
  if (Component* press = p.press.get()) {
    AsHandler(press)->OnPointerUp(p.event);
    // The handlers are compared, not the graphics hit: releasing over another graphic of the same
    // button still clicks.
    if (p.clicks && PressHandlerOn(HitObjectAt(position)) == press)
      AsHandler(press)->OnPointerClick(p.event);
  }
  if (Component* drag = p.drag.get(); drag && p.dragging) AsHandler(drag)->OnEndDrag(p.event);
}

}  // namespace hc
