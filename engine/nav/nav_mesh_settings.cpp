/*
 * Ties the navigation mesh to the component's life: Start asks the loader for the mesh of the
 * scene's file, and OnDestroy takes it away again.
 */
#include "engine/nav/nav_mesh_settings.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/nav/nav_mesh_loader.h"
#include "engine/nav/nav_world.h"
#include "engine/platform/log.h"
#include "engine/scene/assets.h"

namespace hc {

void NavMeshSettings::Start() {
  const Scene* scene = gameObject()->scene();
  if (!scene || scene->path().empty()) {
    log::EngineError("navigation: NavMeshSettings on " + gameObject()->name() +
                     " is not in a scene loaded from a file; no navigation mesh is loaded");
    return;
  }
  NavMeshLoader::Current().Load(Assets::PathOf(scene->path()), settings());
}

void NavMeshSettings::OnDestroy() {
  // Drop comes first, or a finished build could still be installed after the mesh is removed.
  if (NavMeshLoader* loader = FindService<NavMeshLoader>()) loader->Drop();
  if (NavWorld* world = NavWorld::Find()) world->SetMesh(nullptr);
}

}  // namespace hc
