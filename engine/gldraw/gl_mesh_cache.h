#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "engine/render/mesh.h"

namespace hc {

// A mesh uploaded to the GPU: positions, normals and uvs interleaved, 32-bit indices.
struct GlMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ebo = 0;
  GLsizei indexCount = 0;
  std::uint64_t version = 0;
  std::weak_ptr<Mesh> source;
};

// Uploads meshes on first use and again whenever they change; forgets the ones that died.
class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  // Null for a mesh that cannot be drawn (its problem is logged once).
  const GlMesh* Get(const MeshPtr& mesh);
  // Frees what was uploaded for meshes that no longer exist.
  void Sweep();

 private:
  void Upload(const Mesh& mesh, GlMesh& gl);

  std::unordered_map<const Mesh*, GlMesh> meshes_;
  std::set<std::string> reported_;
};

}  // namespace hc
