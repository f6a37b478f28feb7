#pragma once

#include <vector>

#include "engine/core/bounds.h"
#include "engine/core/math.h"

namespace hc {

// A solid oriented box: everything inside it is filled, so no walkable floor is left in its
// interior. `axes` are its half-extent vectors in world space.
struct NavSolid {
  Vec3 center{0, 0, 0};
  Vec3 axes[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};
  int area = 0;
};

// A jump between two points of the mesh that the surface does not connect.
struct NavLink {
  Vec3 start{0, 0, 0};
  Vec3 end{0, 0, 0};
  float radius = 0.5f;  // how near the mesh each end must lie
  bool bidirectional = false;
  int area = 0;
};

// The world-space input of a navigation mesh build: triangles (walkable meshes and mesh
// colliders) and solid boxes (box-like colliders), each with a navigation area, and the links.
// A plain value: it is gathered on the main thread and built on a worker.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three vertex indices each, front faces clockwise
  std::vector<unsigned char> triangleAreas;
  std::vector<NavSolid> solids;
  std::vector<NavLink> links;

  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, int area);
  bool empty() const { return triangles.empty() && solids.empty(); }
  // The box around every triangle and solid; zero-sized at the origin when empty.
  Bounds bounds() const;
};

// The axis-aligned box around a solid.
Bounds BoundsOf(const NavSolid& solid);

// Gathers the geometry of every loaded scene: enabled static colliders that are not triggers
// (those on rigid bodies move, so they are left out) and meshes drawn under a NavMeshModifier,
// with the area of their nearest modifier; and every enabled NavMeshLink.
NavGeometry CollectNavGeometry();

}  // namespace hc
