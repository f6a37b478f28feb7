#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/platform/json_node.h"

namespace hc {

// Builds object trees from JSON (scene files, templates, clones) in two passes: first every
// object and component, then every field, so that references by path can point anywhere in the
// file. Lifecycle callbacks wait until Finish(); a failure leaves nothing behind.
//
// An object: {"name", "tag", "layer", "active", "position", "rotation" (Euler degrees),
//   "scale", "components": [{"type", "enabled", "fields": {...}}], "children": [...],
//   "template": "Name" (the template's tree, with this entry's keys laid over it),
//   "overrides": [{"path": "Child/Grandchild", "type": "T", "fields": {...}}]}
// Paths: "Root/Child" from a root of the scene being built (then of any loaded scene);
// "./Child" from the root of the file (template or clone) the reference is written in.
class ObjectTreeBuilder {
 public:
  ObjectTreeBuilder(Scene& scene, std::string source);
  ~ObjectTreeBuilder();

  // Builds each entry of a JSON array of objects under `parent` (null: scene roots); `place` is
  // where the array sits in the source, for messages. A mistake throws SceneError.
  std::vector<GameObject*> BuildList(const nlohmann::json& objects, Transform* parent,
                                     const std::string& place);
  GameObject* BuildTemplate(const std::string& templateName, Transform* parent);
  // Assigns every pending field (throws SceneError), then lets the new objects wake up in tree
  // order. A builder that is not activated removes what it made.
  void AssignFields();
  void Activate();
  void Finish() {
    AssignFields();
    Activate();
  }
  void Abort();

 private:
  struct PendingFields {
    Ref<Component> component;
    nlohmann::json fields;
    std::string place;
    Ref<GameObject> fileRoot;
  };
  GameObject* BuildObject(const JsonNode& entry, Transform* parent, GameObject* fileRoot, int depth);
  GameObject* Resolve(const std::string& path, GameObject* fileRoot) const;
  void ApplyFields(const PendingFields& pending);

  Scene& scene_;
  std::string source_;
  std::vector<Ref<GameObject>> roots_;  // the objects built at the top of each call
  std::vector<PendingFields> pending_;
  bool finished_ = false;
};

// A template's JSON tree from templates/<name>.json, parsed once and kept.
const nlohmann::json& LoadTemplateJson(const std::string& name);

}  // namespace hc
