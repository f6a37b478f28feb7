/*
 * Makes new object trees at run time, from a live object or from a template file. A live object is
 * first written out as JSON and built again from it, while a template is built by name. BuildOne
 * runs both through the same steps (build, assign fields, place, activate), so a copy has its
 * field values, parent and pose before its components wake.
 */
#include "engine/scene/instantiate.h"

#include "engine/core/engine.h"
#include "engine/platform/log.h"
#include "engine/scene/object_tree_builder.h"
#include "engine/scene/object_tree_writer.h"
#include "engine/scene/scene_error.h"

namespace hc {

namespace {
// A parent decides the scene; otherwise the active scene is used, and if there is none an
// "Untitled" one is created with -1 as its build position, the value SwitchTo gives a scene
// outside the build list.
Scene& TargetScene(Transform* parent) {
  Engine& engine = Engine::Current();
  if (parent) return *parent->gameObject()->scene();
  return engine.activeScene() ? *engine.activeScene() : engine.CreateScene("Untitled", -1);
}

// Builds one tree; `place` runs between building and waking (placement, parenting).
template <class Build, class Place>
GameObject* BuildOne(const std::string& source, Transform* parent, Build build, Place place) {
  try {
    // The builder lives inside the try block, so when a step throws, its destructor removes the
    // partial tree before the handler logs the error.
    ObjectTreeBuilder builder(TargetScene(parent), source);
    GameObject* go = build(builder);
    builder.AssignFields();
    place(*go);
    builder.Activate();
    return go;
  } catch (const SceneError& e) {
    log::EngineError(std::string(e.what()) + "; nothing was instantiated");
    return nullptr;
  }
}
}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  nlohmann::json tree = WriteObjectTree(original);
  // The JSON holds local placement, so the world pose has to be taken from the original itself.
  Vec3 worldPos = original.transform()->position();
  Quat worldRot = original.transform()->rotation();
  return BuildOne(
      "copy of " + original.path(), parent,
      [&](ObjectTreeBuilder& b) { return b.BuildList(nlohmann::json::array({tree}), nullptr, "copy")[0]; },
      [&](GameObject& go) {
        // For an original at local x 1 under an unrotated, unscaled parent at x 10, a copy without
        // a parent lands at x 11. Under a new parent at x 5 it stays at 11 if worldPositionStays,
        // and otherwise keeps local x 1 and lands at 6.
        if (!parent) {
          go.transform()->SetPositionAndRotation(worldPos, worldRot);
        } else if (worldPositionStays) {
          go.transform()->SetPositionAndRotation(worldPos, worldRot);
          go.transform()->SetParent(parent, true);
        } else {
          go.transform()->SetParent(parent, false);
        }
      });
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
  nlohmann::json tree = WriteObjectTree(original);
  return BuildOne(
      "copy of " + original.path(), parent,
      [&](ObjectTreeBuilder& b) { return b.BuildList(nlohmann::json::array({tree}), nullptr, "copy")[0]; },
      [&](GameObject& go) {
        // Parenting comes first: it keeps the local pose, so a world pose set before it would be
        // shifted by the parent.
        go.transform()->SetParent(parent, false);
        go.transform()->SetPositionAndRotation(position, rotation);
      });
}

GameObject* InstantiateTemplate(const std::string& name, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
  return BuildOne(
      "templates/" + name + ".json", parent,
      [&](ObjectTreeBuilder& b) { return b.BuildTemplate(name, nullptr); },
      [&](GameObject& go) {
        go.transform()->SetParent(parent, false);
        go.transform()->SetPositionAndRotation(position, rotation);
      });
}

}  // namespace hc
