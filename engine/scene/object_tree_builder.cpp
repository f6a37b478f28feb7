/*
 * Turns JSON entries into objects in a scene. BuildObject lays an entry over its template if it
 * names one, creates the object with its components and children, and queues field values in
 * pending_. AssignFields then sets those values, looking up reference paths through Resolve now
 * that the objects exist. The constructor suspends lifecycle callbacks, and either Activate or
 * Abort resumes them, once per builder. Parsed templates are shared between builders through a
 * cache held as an engine service.
 */
#include "engine/scene/object_tree_builder.h"

#include <map>
#include <optional>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/type_registry.h"
#include "engine/platform/json_file.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene_error.h"

namespace hc {

namespace {
// Limits templates used inside the children of other templates, which the circle check in
// LoadTemplateJson does not see. Entries at depth 0 to 15 may name a template; one at depth 16
// fails.
constexpr int kMaxTemplateDepth = 16;

std::string TemplateFile(const std::string& name) { return "templates/" + name + ".json"; }

bool IsListKey(const std::string& key) { return key == "components" || key == "children" || key == "overrides"; }

// Template files by name, each read once per engine.
struct TemplateCache {
  std::map<std::string, nlohmann::json> templates;
  std::set<std::string> loading;  // the chain of templates being read, to refuse circles
};

// Lays an instance's keys over its template's tree: scalars replace, lists append.
nlohmann::json MergeOverTemplate(const nlohmann::json& tmpl, const JsonNode& instance) {
  // With template components [A] and instance components [B] the result is [A, B]. Appending also
  // puts the instance's overrides after the template's, so they are applied later and win. The
  // instance's "template" key is dropped, as it has been dealt with by this merge.
  nlohmann::json merged = tmpl;
  for (const auto& [key, value] : instance.Members()) {
    if (key == "template") continue;
    if (IsListKey(key) && merged.contains(key) && merged[key].is_array()) {
      for (const JsonNode& e : value.Items()) merged[key].push_back(e.json());
    } else {
      merged[key] = value.json();
    }
  }
  return merged;
}

// Reads a transform value with its field codec, the place added to the codec's message.
template <class T>
T ReadWithCodec(const JsonNode& node) {
  T value{};
  FieldContext noRefs;
  try {
    FieldCodec<T>::Read(node.json(), value, noRefs);
  } catch (const FieldError& e) {
    node.Fail(e.what());
  }
  return value;
}
}  // namespace

// The returned reference stays valid while further templates are loaded, because inserting into a
// std::map does not move its existing entries.
const nlohmann::json& LoadTemplateJson(const std::string& name) {
  TemplateCache& templates = CurrentService<TemplateCache>();
  auto& cache = templates.templates;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  std::string file = TemplateFile(name);
  if (!Assets::IsPlainName(name)) throw SceneError(file, "", "bad template name");
  auto json = ReadJsonFile(Assets::PathOf(file));
  if (!json) throw SceneError(file, "", json.Error());
  const JsonNode root(json.Value(), file);
  root.ExpectObject();
  nlohmann::json tree = json.Value();
  // A template may start from another one: its keys are laid over that template's tree.
  if (auto base = root.Find("template")) {
    const std::string baseName = base->AsName();
    // If A starts from B and B from A, loading A marks A, then B, then reaches A again, which is
    // not cached yet; the second insert fails and the circle is reported instead of recursing
    // without end.
    if (!templates.loading.insert(name).second) base->Fail("templates start from each other in a circle");
    try {
      tree = MergeOverTemplate(LoadTemplateJson(baseName), root);
    } catch (...) {
      // The mark must go on failure too, or the next attempt to load this template would be
      // reported as a circle.
      templates.loading.erase(name);
      throw;
    }
    templates.loading.erase(name);
  }
  // The cached tree already has its base templates merged in. A template that failed does not get
  // here, so a later request reads its file again.
  return cache.emplace(name, std::move(tree)).first->second;
}

ObjectTreeBuilder::ObjectTreeBuilder(Scene& scene, std::string source)
    : scene_(scene), source_(std::move(source)) {
  // Objects made from here on stay asleep until Activate. Every builder has to end in Activate or
  // Abort to balance this call.
  Engine::Current().SuspendLifecycle();
}

ObjectTreeBuilder::~ObjectTreeBuilder() {
  // Covers both an exception on the way and a caller that did not activate: whatever was built is
  // removed.
  if (!finished_) Abort();
}

// Each entry is passed on with no file root, so it becomes the root of its own "./" paths and is
// tracked in roots_, even when it is built under a parent.
std::vector<GameObject*> ObjectTreeBuilder::BuildList(const nlohmann::json& objects,
                                                      Transform* parent, const std::string& place) {
  std::vector<GameObject*> built;
  for (const JsonNode& entry : JsonNode(objects, source_, place).Items())
    built.push_back(BuildObject(entry, parent, nullptr, 0));
  return built;
}

GameObject* ObjectTreeBuilder::BuildTemplate(const std::string& templateName, Transform* parent) {
  // Wrapping the name in an entry sends a bare template through the same merging and checks as one
  // named in a scene file.
  nlohmann::json entry = {{"template", templateName}};
  return BuildObject(JsonNode(entry, source_), parent, nullptr, 0);
}

GameObject* ObjectTreeBuilder::BuildObject(const JsonNode& given, Transform* parent, GameObject* fileRoot,
                                           int depth) {
  given.ExpectObject();
  nlohmann::json merged;
  std::optional<JsonNode> mergedEntry;
  // Points at the entry as given or at the merged one; mergedEntry is declared out here so that it
  // outlives the block that fills it.
  const JsonNode* entry = &given;
  bool startsFile = false;
  if (auto templateName = given.Find("template")) {
    std::string name = templateName->AsName();
    if (depth >= kMaxTemplateDepth) given.Fail("templates nest too deep (a template using itself?)");
    const nlohmann::json* tmpl = nullptr;
    try {
      tmpl = &LoadTemplateJson(name);
    } catch (const SceneError& e) {
      // Reports the failure at the entry that uses the template and keeps the template file's own
      // message inside it.
      given.Fail(std::string("template \"") + name + "\": " + e.what());
    }
    merged = MergeOverTemplate(*tmpl, given);
    mergedEntry.emplace(merged, source_, given.place());
    entry = &*mergedEntry;
    startsFile = true;
  }
  // Checked after merging, so an unknown key that came from the template is refused as well.
  entry->ExpectOnlyKeys({"name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                         "children", "template", "overrides"});

  const bool topLevel = fileRoot == nullptr;
  GameObject* go = GameObject::Create(entry->Text("name", "GameObject"), &scene_);
  // Tracked as soon as it exists, so a mistake further down still gets it removed. Descendants
  // need no entry, as they are parented to it.
  if (topLevel) roots_.emplace_back(go);
  // An object that comes from a template starts a new scope for "./" paths; its plain children
  // inherit that scope.
  if (startsFile || !fileRoot) fileRoot = go;
  // Parented before placement, so the position, rotation and scale below are set as local values
  // under this parent.
  if (parent) go->transform()->SetParent(parent, false);

  if (auto tag = entry->Find("tag")) go->setTag(tag->AsText());
  if (auto layer = entry->Find("layer")) go->setLayer(static_cast<int>(layer->AsInt(0, GameObject::kLayerCount - 1)));
  if (auto position = entry->Find("position")) go->transform()->setLocalPosition(ReadWithCodec<Vec3>(*position));
  if (auto rotation = entry->Find("rotation")) go->transform()->setLocalRotation(ReadWithCodec<Quat>(*rotation));
  if (auto scale = entry->Find("scale")) go->transform()->setLocalScale(ReadWithCodec<Vec3>(*scale));
  if (auto active = entry->Find("active")) go->SetActive(active->AsBool());

  for (const JsonNode& c : entry->List("components")) {
    c.ExpectOnlyKeys({"type", "enabled", "fields"});
    std::string typeName = c.Name("type");
    const TypeInfo* type = Registry::Get().Find(typeName);
    if (!type) c.Fail("unknown component type \"" + typeName + "\"");
    // A type with no create function cannot be added. Transform is let through because the object
    // already has one, and its entry configures that one instead of adding another.
    if (!type->create && typeName != "Transform")
      c.Fail("\"" + typeName + "\" is an abstract type: name one of its kinds");
    Component* comp = typeName == "Transform" ? go->transform() : go->AddComponent(*type);
    if (auto enabled = c.Find("enabled")) comp->setEnabled(enabled->AsBool());
    // Only queued here, since a field may refer to an object that has not been built yet.
    if (auto fields = c.Find("fields")) pending_.push_back({comp, fields->json(), fields->place(), fileRoot});
  }
  // Depth grows only below an entry that came from a template, so plain nesting of children does
  // not use up the limit.
  for (const JsonNode& child : entry->List("children"))
    BuildObject(child, go->transform(), fileRoot, depth + (startsFile ? 1 : 0));
  // Overrides come after the children, so their paths can find them and their values are queued
  // later. If a template's child has speed 2 and an override says 5, AssignFields sets 2 and then
  // 5.
  for (const JsonNode& o : entry->List("overrides")) {
    o.ExpectOnlyKeys({"path", "type", "fields"});
    std::string path = o.Text("path", "");
    std::string typeName = o.Name("type");
    Transform* t = path.empty() ? go->transform() : go->transform()->Find(path);
    if (!t) o.Fail("no object at \"" + path + "\"");
    const TypeInfo* type = Registry::Get().Find(typeName);
    Component* comp = type ? t->gameObject()->GetComponent(*type) : nullptr;
    if (!comp) o.Fail("no " + typeName + " at \"" + path + "\"");
    auto fields = o.Find("fields");
    pending_.push_back({comp, fields ? fields->json() : nlohmann::json::object(),
                        fields ? fields->place() : o.place() + ".fields", go});
  }
  return go;
}

// Gives null when nothing matches. "." is the file root itself and "./Door" is looked up below it.
// "Level/Door/Handle" splits at the first slash into the root name "Level" and the rest
// "Door/Handle"; with no slash the whole path is a root name.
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
      // If the rest of the path is not found here, the search goes on to the next root, as several
      // roots may share a name.
      if (t) return t->gameObject();
    }
    return nullptr;
  };
  // The scene being built goes first: during a scene switch the old one is still loaded and may
  // have roots of the same names.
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
  const TypeInfo* type = comp->type();
  GameObject* fileRoot = p.fileRoot.get();
  FieldContext ctx{[this, fileRoot](const std::string& path) { return Resolve(path, fileRoot); }};
  for (const auto& [key, value] : JsonNode(p.fields, source_, p.place).Members()) {
    // Unknown and read-only fields are both errors, so a misspelt key stops the build instead of
    // being ignored.
    const FieldInfo* field = type->FindField(key);
    if (!field) value.Fail(type->name + " has no field \"" + key + "\"");
    if (!field->set) value.Fail("field \"" + key + "\" is read-only");
    try {
      field->set(comp, value.json(), ctx);
    } catch (const FieldError& e) {
      value.Fail(e.what());
    }
  }
}

void ObjectTreeBuilder::AssignFields() {
  // Applied in the order queued, which is what lets a later override replace an earlier value. The
  // queue is emptied afterwards, so a second call does nothing.
  for (const auto& p : pending_) ApplyFields(p);
  pending_.clear();
}

void ObjectTreeBuilder::Activate() {
  if (finished_) return;
  // Set before anything wakes, so that the destructor will not abort a tree that has begun to run.
  finished_ = true;
  Engine& engine = Engine::Current();
  engine.ResumeLifecycle();
  for (auto& root : roots_) {
    // Waking one root can run code that destroys another, so each reference is checked again
    // before its turn.
    if (GameObject* go = root.get()) engine.SyncHierarchy(*go);
  }
}

// Does nothing after Activate or an earlier Abort, so the destructor may follow an explicit call.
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
