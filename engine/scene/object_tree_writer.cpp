/*
 * Writes a live object and its descendants as JSON that ObjectTreeBuilder can read back, which is
 * how Instantiate copies objects. WriteObject recurses through the children, while WriteObjectTree
 * sets up the scope for relative references around the whole walk.
 */
#include "engine/scene/object_tree_writer.h"

#include "engine/core/field_codec.h"
#include "engine/core/type_registry.h"

namespace hc {

namespace {
nlohmann::json WriteObject(const GameObject& go) {
  nlohmann::json j = {{"name", go.name()}};
  // Tag, layer and active flag are written only when they differ from "Untagged", 0 and true; the
  // builder leaves a new object's own values alone when a key is absent.
  if (go.tag() != "Untagged") j["tag"] = go.tag();
  if (go.layer() != 0) j["layer"] = go.layer();
  if (!go.activeSelf()) j["active"] = false;
  const Transform& t = *go.transform();
  j["position"] = FieldCodec<Vec3>::Write(t.localPosition());
  j["rotation"] = FieldCodec<Quat>::Write(t.localRotation());
  j["scale"] = FieldCodec<Vec3>::Write(t.localScale());
  nlohmann::json comps = nlohmann::json::array();
  for (const auto& c : go.components()) {
    const TypeInfo* type = c->type();
    if (!type || type->cppType == typeid(Transform)) continue;
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& f : type->fields) {
      // Fields without a setter must be left out, because the builder refuses them as read-only
      // and the copy would fail.
      if (f.isStatic || !f.set) continue;
      fields[f.name] = f.get(c.get());
    }
    nlohmann::json cj = {{"type", type->name}, {"fields", fields}};
    if (!c->enabled()) cj["enabled"] = false;
    comps.push_back(cj);
  }
  if (!comps.empty()) j["components"] = comps;
  nlohmann::json children = nlohmann::json::array();
  for (const Transform* child : t.children()) children.push_back(WriteObject(*child->gameObject()));
  if (!children.empty()) j["children"] = children;
  return j;
}
}  // namespace

nlohmann::json WriteObjectTree(const GameObject& root) {
  // Has to stay alive until WriteObject returns, since references are written during the
  // recursion.
  RelativePathScope relative(&root);
  return WriteObject(root);
}

}  // namespace hc
