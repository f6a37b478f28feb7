/*
 * Finds objects, components and fields in the loaded scenes by the names a script gives. FindField
 * builds on FindComponent, which goes through FindObjectByPath when the query names an object, and
 * failures come back as text naming the missing part. The results are plain pointers into the live
 * scenes.
 */
#include "app/scene_query.h"

#include <fmt/format.h>

#include "engine/core/engine.h"

namespace hc::app {

namespace {

const TypeInfo* FindType(const std::string& name, std::string* error) {
  const TypeInfo* type = Registry::Get().Find(name);
  if (!type) *error = fmt::format("no component type \"{}\" is registered", name);
  return type;
}

}  // namespace

GameObject* FindObjectByPath(std::string_view path) {
  if (path.empty()) return nullptr;
  auto slash = path.find('/');
  // Without a slash, substr takes the whole path. Root names may repeat: for "A/B", a root A
  // without a B is passed over and the next A is tried.
  std::string_view rootName = path.substr(0, slash);
  for (Scene* scene : Engine::Current().loadedScenes()) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (root->name() != rootName) continue;
      if (slash == std::string_view::npos) return root;
      Transform* t = root->transform()->Find(path.substr(slash + 1));
      if (t && !t->gameObject()->destroyed()) return t->gameObject();
    }
  }
  return nullptr;
}

Result<Component*> FindComponent(const ComponentQuery& query) {
  using R = Result<Component*>;
  std::string error;
  const TypeInfo* type = FindType(query.type, &error);
  if (!type) return R::Failure(error);
  if (!query.object.empty()) {
    GameObject* go = FindObjectByPath(query.object);
    if (!go) return R::Failure(fmt::format("no object at \"{}\"", query.object));
    Component* c = go->GetComponent(*type);
    if (!c) return R::Failure(fmt::format("no {} on \"{}\"", query.type, query.object));
    return c;
  }
  for (Scene* scene : Engine::Current().loadedScenes()) {
    for (const auto& go : scene->objects()) {
      if (!go->activeInHierarchy() || go->destroyed()) continue;
      if (Component* c = go->GetComponent(*type)) return c;
    }
  }
  return R::Failure(fmt::format("no live {} in the loaded scenes", query.type));
}

Result<FieldTarget> FindField(const FieldQuery& query) {
  using R = Result<FieldTarget>;
  std::string error;
  const TypeInfo* type = FindType(query.component.type, &error);
  if (!type) return R::Failure(error);
  // Looked up before the component, so that a misspelt field is reported as such even when nothing
  // of the type is live.
  const FieldInfo* field = type->FindField(query.name);
  if (!field) return R::Failure(fmt::format("{} has no field \"{}\"", query.component.type, query.name));
  auto component = FindComponent(query.component);
  if (!component) {
    // Only a query without an object falls back to a null component; a static field asked of a
    // named object still fails if the object or its component is not there.
    if (field->isStatic && query.component.object.empty()) return FieldTarget{field, nullptr};
    return R::Failure(component.Error());
  }
  return FieldTarget{field, component.Value()};
}

FieldContext PathContext() {
  return FieldContext{.resolve = [](const std::string& path) { return FindObjectByPath(path); }};
}

}  // namespace hc::app
