/*
 * Forwards static queries to the mesh of the current NavWorld, looked up anew on each call, so a
 * replaced mesh is picked up at once. A missing world or mesh makes every query return false.
 */
#include "engine/nav/nav_mesh.h"

#include "engine/nav/nav_world.h"

namespace hc {

namespace {
const NavMeshData* CurrentMesh() {
  const NavWorld* world = NavWorld::Find();
  return world ? world->mesh() : nullptr;
}
}  // namespace

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) {
  // Cleared first, so a query without a mesh does not leave an earlier hit behind.
  hit = {};
  const NavMeshData* mesh = CurrentMesh();
  return mesh && mesh->SamplePosition(source, maxDistance, areaMask, hit);
}

bool NavMesh::CalculatePath(const Vec3& source, const Vec3& target, int areaMask, NavMeshPath& path) {
  path.Clear();
  const NavMeshData* mesh = CurrentMesh();
  if (!mesh) return false;
  mesh->CalculatePath(source, target, areaMask, path);
  return path.status != NavMeshPathStatus::PathInvalid;
}

bool NavMesh::RandomPoint(const Vec3& center, float radius, int areaMask, Vec3& point) {
  const NavMeshData* mesh = CurrentMesh();
  // Without a mesh, `point` keeps the caller's value.
  return mesh && mesh->RandomPoint(center, radius, areaMask, point);
}

}  // namespace hc
