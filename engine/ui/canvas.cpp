#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

namespace hc {

namespace {
// Enabled canvases, kept so that drawing and hit tests need not search every object.
struct CanvasList {
  std::vector<Ref<Canvas>> enabled;
};
std::vector<Ref<Canvas>>& EnabledCanvases() { return CurrentService<CanvasList>().enabled; }

// Where an object stands in the loaded scenes: scene, root, then sibling positions downwards.
// Keys compare in tree order.
class TreeOrder {
 public:
  using Key = std::vector<int>;

  Key KeyOf(const GameObject& object) {
    Key key;
    const Transform* t = object.transform();
    for (; t->parent(); t = t->parent()) key.push_back(t->GetSiblingIndex());
    const GameObject* root = t->gameObject();
    key.push_back(RootIndex(*root));
    key.push_back(SceneIndex(root->scene()));
    std::reverse(key.begin(), key.end());
    return key;
  }

 private:
  int SceneIndex(const Scene* scene) {
    if (scenes_.empty()) scenes_ = Engine::Current().loadedScenes();
    auto it = std::find(scenes_.begin(), scenes_.end(), scene);
    return static_cast<int>(it - scenes_.begin());
  }
  int RootIndex(const GameObject& root) {
    auto& roots = roots_[root.scene()];
    if (roots.empty()) roots = root.scene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), &root);
    return static_cast<int>(it - roots.begin());
  }

  std::vector<Scene*> scenes_;
  std::map<const Scene*, std::vector<GameObject*>> roots_;
};
}  // namespace

float Canvas::ScaleFactor() const {
  Vec2 screen = ScreenPixels().size();
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  float w = std::log2(screen.x / referenceResolution.x);
  float h = std::log2(screen.y / referenceResolution.y);
  float match = mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(w + (h - w) * match);
}

Rect Canvas::ScreenPixels() {
  glm::ivec2 size = Input::Current().screenSize();
  return Rect{{0.0f, 0.0f}, {static_cast<float>(size.x), static_cast<float>(size.y)}};
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = object.transform(); t; t = t->parent()) {
    if (auto* c = t->gameObject()->GetComponent<Canvas>()) root = c;
  }
  return root;
}

std::vector<Canvas*> Canvas::EnabledRootsInDrawOrder() {
  auto& all = EnabledCanvases();
  std::erase_if(all, [](const Ref<Canvas>& c) { return !c; });
  std::vector<Canvas*> roots;
  for (const auto& c : all) {
    if (RootOf(*c->gameObject()) == c.get()) roots.push_back(c.get());
  }
  // Tree order is looked up only to break ties of sort order.
  TreeOrder order;
  std::sort(roots.begin(), roots.end(), [&](Canvas* a, Canvas* b) {
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    return order.KeyOf(*a->gameObject()) < order.KeyOf(*b->gameObject());
  });
  return roots;
}

void Canvas::OnEnable() {
  EnabledCanvases().push_back(this);
  // A scene with an interface needs something to route the pointer to it.
  EventSystem::ForScene(*gameObject()->scene());
}

void Canvas::OnDisable() {
  std::erase_if(EnabledCanvases(), [this](const Ref<Canvas>& c) { return !c || c.get() == this; });
}

}  // namespace hc
