#pragma once

#include <map>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_handler.h"

namespace hc {

class GameObject;
class Scene;

// Routes the pointer to the interface. A component, on an object "EventSystem" that every scene
// with an enabled canvas gets on demand, so that it lives and dies with its scene. In the Update
// phase the current one reads mouse button 0 and the touches from the input state, finds the
// topmost raycast target under each press and sends press, drag, release and click to the
// handlers above it (see PointerHandler). It runs headless too: scripted input drives it.
class EventSystem : public Component {
 public:
  // Movement, in pixels from the press, after which a press becomes a drag.
  static constexpr float kDragThreshold = 10.0f;

  // The one that routes: the active scene's, else the first live one; null when none exists.
  static EventSystem* current();
  // The scene's event system, created when the scene has none.
  static EventSystem& ForScene(Scene& scene);

  // The selectable control pressed last (it stays selected when it is deactivated).
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }
  // The button the arrow keys have moved to (see KeyNavigation); the pointer's press clears it.
  GameObject* focusedGameObject() const { return focused_.get(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Pointer {
    Ref<Component> press;  // the handler that took the press
    Ref<Component> drag;   // the handler that takes a drag
    PointerEvent event;
    bool dragging = false;
    bool clicks = true;  // a drag by another handler cancels the click
  };

  void Press(int pointerId, Vec2 position);
  void Move(int pointerId, Vec2 position);
  void Release(int pointerId, Vec2 position);

  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
  Ref<GameObject> focused_;
};

}  // namespace hc
