/*
 * Resolves a path to a button and calls its pointer handlers directly, in the order a real press
 * and release would. No hit test takes part, so a button covered by other graphics is clicked as
 * well. Checks run from lookup to interactability, and the first that fails gives the error.
 */
#include "engine/ui/click_by_path.h"

#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"

namespace hc {

namespace {
// Like GameObject::Find with a path, but inactive objects count: an inactive button must be
// reported as such, not as missing.
GameObject* FindIncludingInactive(std::string_view path) {
  // "Canvas/Menu/Play" splits into the root "Canvas" and the rest "Menu/Play". Without a slash the
  // whole path is the root name.
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (Scene* scene : Engine::Current().loadedScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (root->destroyed() || root->name() != rootName) continue;
      if (slash == std::string_view::npos) return root;
      // Roots may share a name, so a failed lookup below one goes on to the next.
      if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
  }
  return nullptr;
}

bool Fail(std::string* error, const std::string& path, const char* what) {
  if (error) *error = path + ": " + what;
  return false;
}
}  // namespace

bool ClickByPath(const std::string& objectPath, std::string* error) {
  GameObject* object = FindIncludingInactive(objectPath);
  if (!object) return Fail(error, objectPath, "no such object");
  Button* button = object->GetComponent<Button>();
  if (!button) return Fail(error, objectPath, "no Button");
  if (!button->isActiveAndEnabled()) return Fail(error, objectPath, "not active");
  if (!button->interactable) return Fail(error, objectPath, "not interactable");

  EventSystem* events = EventSystem::current();
  if (!events) events = &EventSystem::ForScene(*object->scene());
  // Selection precedes the press, as in EventSystem::Press.
  events->SetSelectedGameObject(object);
  Vec2 at = button->ScreenRect().center();
  PointerEvent event{PointerEvent::kMouse, at, at, Vec2(0.0f)};
  button->OnPointerDown(event);
  button->OnPointerUp(event);
  button->OnPointerClick(event);
  return true;
}

}  // namespace hc
