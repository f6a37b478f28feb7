#pragma once

#include "engine/core/component.h"
#include "engine/render/mesh_filter.h"

// Gives the MeshCollider on its object the triangles of a drawn mesh when it wakes: scene data
// names drawing meshes, while a collider's mesh is set from code. The source may sit on another
// object of the tree (a car's body panel under its root); its placement at that moment is
// carried into the collider's space.
class ColliderMeshFromFilter : public hc::Component {
 public:
  hc::Ref<hc::MeshFilter> source;

  void Awake() override;
};
