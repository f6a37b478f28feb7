#include "engine/scene/object_tree_builder.h"

#include <map>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_error.h"

namespace hc {

namespace {
constexpr int kMaxTemplateDepth = 16;
const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",
                                           "position", "rotation", "scale",   "components",
                                           "children", "template", "overrides"};

std::string TemplateFile(const std::string& name) { return "templates/" + name + ".json"; }

// Lays an instance's keys over its template's tree: scalars replace, lists append.
nlohmann::json MergeOverTemplate(const nlohmann::json& tmpl, const nlohmann::json& instance) {
  nlohmann::json merged = tmpl;
  for (auto it = instance.begin(); it != instance.end(); ++it) {
    if (it.key() == "template") continue;
    if ((it.key() == "components" || it.key() == "children" || it.key() == "overrides") &&
        merged.contains(it.key())) {
      for (const auto& e : it.value()) merged[it.key()].push_back(e);
    } else {
      merged[it.key()] = it.value();
    }
  }
  return merged;
}
}  // namespace

const nlohmann::json& LoadTemplateJson(const std::string& name) {
  static std::map<std::string, nlohmann::json> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string file = TemplateFile(name);
  if (name.empty() || name.find("..") != std::string::npos) throw SceneError(file, "", "bad template name");
  auto json = ReadJsonFile(Assets::PathOf(file));
  if (!json) throw SceneError(file, "", json.Error());
  if (!json.Value().is_object()) throw SceneError(file, "", "a template is one object");
  return cache.emplace(name, std::move(json).Value()).first->second;
}

ObjectTreeBuilder::ObjectTreeBuilder(Scene& scene, std::string source)
    : scene_(scene), source_(std::move(source)) {
  Engine::Current().SuspendLifecycle();
}

ObjectTreeBuilder::~ObjectTreeBuilder() {
  if (!finished_) Abort();
}

std::vector<GameObject*> ObjectTreeBuilder::BuildList(const nlohmann::json& objects,
                                                      Transform* parent, const std::string& place) {
  if (!objects.is_array()) throw SceneError(source_, place, "expected a list of objects");
  std::vector<GameObject*> built;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    built.push_back(BuildObject(objects[i], parent, place + "[" + std::to_string(i) + "]", nullptr, 0));
  }
  return built;
}

GameObject* ObjectTreeBuilder::BuildTemplate(const std::string& templateName, Transform* parent) {
  nlohmann::json entry = {{"template", templateName}};
  return BuildObject(entry, parent, "", nullptr, 0);
}

GameObject* ObjectTreeBuilder::BuildObject(const nlohmann::json& entryIn, Transform* parent,
                                           const std::string& place, GameObject* fileRoot,
                                           int depth) {
  if (!entryIn.is_object()) throw SceneError(source_, place, "expected an object");
  const nlohmann::json* entry = &entryIn;
  nlohmann::json merged;
  std::string source = source_;
  bool startsFile = false;
  if (entryIn.contains("template")) {
    if (!entryIn["template"].is_string()) throw SceneError(source_, place + ".template", "expected a template name");
    if (depth >= kMaxTemplateDepth) throw SceneError(source_, place, "templates nest too deep (a template using itself?)");
    std::string name = entryIn["template"].get<std::string>();
    const nlohmann::json* tmpl;
    try {
      tmpl = &LoadTemplateJson(name);
    } catch (const SceneError& e) {
      throw SceneError(source_, place, std::string("template \"") + name + "\": " + e.what());
    }
    merged = MergeOverTemplate(*tmpl, entryIn);
    entry = &merged;
    startsFile = true;
  }
  for (auto it = entry->begin(); it != entry->end(); ++it) {
    if (!kObjectKeys.contains(it.key())) throw SceneError(source_, place, "unknown key \"" + it.key() + "\"");
  }

  std::string name = "GameObject";
  if (entry->contains("name")) {
    if (!(*entry)["name"].is_string()) throw SceneError(source_, place + ".name", "expected a text");
    name = (*entry)["name"].get<std::string>();
  }
  const bool topLevel = fileRoot == nullptr;
  GameObject* go = GameObject::Create(name, &scene_);
  if (topLevel) roots_.emplace_back(go);
  if (startsFile || !fileRoot) fileRoot = go;
  if (parent) go->transform()->SetParent(parent, false);

  FieldContext noRefs;
  try {
    if (entry->contains("tag")) go->setTag((*entry)["tag"].get<std::string>());
    if (entry->contains("layer")) {
      int layer = (*entry)["layer"].get<int>();
      if (layer < 0 || layer >= GameObject::kLayerCount) throw FieldError("layer must be 0..31");
      go->setLayer(layer);
    }
    Vec3 v;
    Quat q;
    if (entry->contains("position")) {
      FieldCodec<Vec3>::Read((*entry)["position"], v, noRefs);
      go->transform()->setLocalPosition(v);
    }
    if (entry->contains("rotation")) {
      FieldCodec<Quat>::Read((*entry)["rotation"], q, noRefs);
      go->transform()->setLocalRotation(q);
    }
    if (entry->contains("scale")) {
      FieldCodec<Vec3>::Read((*entry)["scale"], v, noRefs);
      go->transform()->setLocalScale(v);
    }
    if (entry->contains("active")) go->SetActive((*entry)["active"].get<bool>());
  } catch (const nlohmann::json::exception& e) {
    throw SceneError(source_, place, std::string("bad object attribute: ") + e.what());
  } catch (const FieldError& e) {
    throw SceneError(source_, place, e.what());
  }

  if (entry->contains("components")) {
    const auto& comps = (*entry)["components"];
    if (!comps.is_array()) throw SceneError(source_, place + ".components", "expected a list");
    for (std::size_t i = 0; i < comps.size(); ++i) {
      std::string cplace = place + ".components[" + std::to_string(i) + "]";
      const auto& c = comps[i];
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        throw SceneError(source_, cplace, "a component needs a text \"type\"");
      std::string typeName = c["type"].get<std::string>();
      const TypeInfo* type = Registry::Get().Find(typeName);
      if (!type) throw SceneError(source_, cplace, "unknown component type \"" + typeName + "\"");
      Component* comp = typeName == "Transform" ? go->transform() : go->AddComponent(*type);
      if (c.contains("enabled")) {
        if (!c["enabled"].is_boolean()) throw SceneError(source_, cplace + ".enabled", "expected a boolean");
        comp->setEnabled(c["enabled"].get<bool>());
      }
      if (c.contains("fields")) pending_.push_back({comp, c["fields"], cplace + ".fields", fileRoot});
    }
  }
  if (entry->contains("children")) {
    const auto& children = (*entry)["children"];
    if (!children.is_array()) throw SceneError(source_, place + ".children", "expected a list");
    for (std::size_t i = 0; i < children.size(); ++i) {
      BuildObject(children[i], go->transform(), place + ".children[" + std::to_string(i) + "]",
                  fileRoot, depth + (startsFile ? 1 : 0));
    }
  }
  if (entry->contains("overrides")) {
    const auto& overrides = (*entry)["overrides"];
    for (std::size_t i = 0; i < overrides.size(); ++i) {
      std::string oplace = place + ".overrides[" + std::to_string(i) + "]";
      const auto& o = overrides[i];
      if (!o.is_object() || !o.contains("type") || !o["type"].is_string())
        throw SceneError(source_, oplace, "an override needs \"path\", \"type\" and \"fields\"");
      std::string path = o.value("path", "");
      Transform* t = path.empty() ? go->transform() : go->transform()->Find(path);
      if (!t) throw SceneError(source_, oplace, "no object at \"" + path + "\"");
      const TypeInfo* type = Registry::Get().Find(o["type"].get<std::string>());
      Component* comp = type ? t->gameObject()->GetComponent(*type) : nullptr;
      if (!comp) throw SceneError(source_, oplace, "no " + o["type"].get<std::string>() + " at \"" + path + "\"");
      pending_.push_back({comp, o.value("fields", nlohmann::json::object()), oplace + ".fields", go});
    }
  }
  return go;
}

GameObject* ObjectTreeBuilder::Resolve(const std::string& path, GameObject* fileRoot) const {
  if (path.rfind("./", 0) == 0) {
    if (!fileRoot) return nullptr;
    Transform* t = fileRoot->transform()->Find(path.substr(2));
    return t ? t->gameObject() : nullptr;
  }
  if (path == ".") return fileRoot;
  auto slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
  auto search = [&](const Scene& s) -> GameObject* {
    for (GameObject* root : s.GetRootGameObjects()) {
      if (root->name() != rootName) continue;
      Transform* t = rest.empty() ? root->transform() : root->transform()->Find(rest);
      if (t) return t->gameObject();
    }
    return nullptr;
  };
  if (GameObject* go = search(scene_)) return go;
  for (Scene* s : Engine::Current().loadedScenes()) {
    if (s == &scene_) continue;
    if (GameObject* go = search(*s)) return go;
  }
  return nullptr;
}

void ObjectTreeBuilder::ApplyFields(const PendingFields& p) {
  Component* comp = p.component.get();
  if (!comp) return;
  if (!p.fields.is_object()) throw SceneError(source_, p.place, "expected an object of fields");
  const TypeInfo* type = comp->type();
  GameObject* fileRoot = p.fileRoot.get();
  FieldContext ctx{[this, fileRoot](const std::string& path) { return Resolve(path, fileRoot); }};
  for (auto it = p.fields.begin(); it != p.fields.end(); ++it) {
    const FieldInfo* field = type->FindField(it.key());
    std::string fplace = p.place + "." + it.key();
    if (!field) throw SceneError(source_, fplace, type->name + " has no field \"" + it.key() + "\"");
    if (!field->set) throw SceneError(source_, fplace, "field \"" + it.key() + "\" is read-only");
    try {
      field->set(comp, it.value(), ctx);
    } catch (const FieldError& e) {
      throw SceneError(source_, fplace, e.what());
    }
  }
}

void ObjectTreeBuilder::AssignFields() {
  for (const auto& p : pending_) ApplyFields(p);
  pending_.clear();
}

void ObjectTreeBuilder::Activate() {
  if (finished_) return;
  finished_ = true;
  Engine& engine = Engine::Current();
  engine.ResumeLifecycle();
  for (auto& root : roots_) {
    if (GameObject* go = root.get()) engine.SyncHierarchy(*go);
  }
}

void ObjectTreeBuilder::Abort() {
  if (finished_) return;
  Engine& engine = Engine::Current();
  finished_ = true;
  engine.ResumeLifecycle();
  // Nothing has woken up yet, so this runs no game code.
  for (auto& root : roots_) engine.DestroyImmediate(root.get());
  roots_.clear();
}

}  // namespace hc
