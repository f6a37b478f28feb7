/*
 * Walks the running engine and writes what it finds as one JSON value. DumpState gathers the
 * preferences and the clock, then AddTree goes down from each root of each loaded scene, adding
 * one entry per object with ComponentJson for its components. It reads Engine::Current(), so an
 * engine must exist.
 */
#include "app/state_dump.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/prefs.h"
#include "engine/scene/scene_manager.h"

namespace hc::app {

namespace {

using Json = nlohmann::json;

Json PrefJson(const PrefValue& v) {
  return std::visit([](const auto& x) { return FieldCodec<std::decay_t<decltype(x)>>::Write(x); }, v);
}

Json ComponentJson(const Component& c) {
  Json fields = Json::object();
  for (const FieldInfo& f : c.type()->fields) {
    // A getter that throws costs only its own field, which gets {"error": message} in place of a
    // value; the rest of the dump goes on.
    try {
      fields[f.name] = f.get(&c);
    } catch (const std::exception& e) {
      fields[f.name] = Json{{"error", e.what()}};
    }
  }
  return {{"type", c.type()->name}, {"enabled", c.enabled()}, {"fields", std::move(fields)}};
}

void AddTree(const GameObject& go, Json& out) {
  // Leaves out the destroyed object's children too, since the recursion below is not reached.
  // Inactive objects stay in, with "active" false.
  if (go.destroyed()) return;
  Json components = Json::array();
  // ComponentJson reads the type's fields, so a component without a type is skipped.
  for (const auto& c : go.components())
    if (c->type()) components.push_back(ComponentJson(*c));
  Vec3 p = go.transform()->position();
  out.push_back({{"path", go.path()},
                 {"name", go.name()},
                 {"tag", go.tag()},
                 {"layer", go.layer()},
                 {"active", go.activeInHierarchy()},
                 {"position", {p.x, p.y, p.z}},
                 {"components", std::move(components)}});
  for (const Transform* child : go.transform()->children()) AddTree(*child->gameObject(), out);
}

}  // namespace

Json DumpState() {
  const Engine& engine = Engine::Current();
  const Clock& clock = engine.clock();
  Json prefs = Json::object();
  for (const auto& [key, value] : Prefs::Store().Entries()) prefs[key] = PrefJson(value);
  Json objects = Json::array();
  for (Scene* scene : engine.loadedScenes())
    for (const GameObject* root : scene->GetRootGameObjects()) AddTree(*root, objects);
  return {{"scene", SceneManager::ActiveSceneName()},
          {"time", clock.time},
          {"realtime", clock.realtime},
          {"timeScale", FieldCodec<float>::Write(clock.timeScale)},
          {"prefs", std::move(prefs)},
          {"objects", std::move(objects)}};
}

}  // namespace hc::app
