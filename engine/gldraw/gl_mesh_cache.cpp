/*
 * Keeps GPU copies of meshes, keyed by address. Get checks through the weak pointer that the entry
 * is for the same object and by version that it is current, and otherwise has Upload refill the
 * buffers. Sweep, the destructor and Get itself can free entries, so a returned pointer lasts only
 * as long as its entry.
 */
#include "engine/gldraw/gl_mesh_cache.h"

#include <vector>

#include "engine/platform/log.h"

namespace hc {

namespace {

void Free(GlMesh& gl) {
  glDeleteBuffers(1, &gl.vbo);
  glDeleteBuffers(1, &gl.ebo);
  glDeleteVertexArrays(1, &gl.vao);
  gl = {};
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [mesh, gl] : meshes_) Free(gl);
}

const GlMesh* GlMeshCache::Get(const MeshPtr& mesh) {
  if (!mesh) return nullptr;
  auto it = meshes_.find(mesh.get());
  if (it != meshes_.end() && it->second.source.lock() != mesh) {
    Free(it->second);  // an old mesh at the same address
    meshes_.erase(it);
    it = meshes_.end();
  }
  if (it != meshes_.end() && it->second.version == mesh->version())
    return it->second.indexCount > 0 ? &it->second : nullptr;

  GlMesh& gl = meshes_[mesh.get()];
  gl.source = mesh;
  // Stored before the check below, so a mesh with a problem is not examined again until its
  // version changes; the lookup above then returns null through indexCount 0.
  gl.version = mesh->version();
  if (std::string problem = mesh->Problem(); !problem.empty()) {
    // insert tells whether the text is new, so meshes with the same message log it once between
    // them.
    if (reported_.insert(problem).second) log::EngineError(problem + "; not drawn");
    gl.indexCount = 0;
    return nullptr;
  }
  Upload(*mesh, gl);
  return gl.indexCount > 0 ? &gl : nullptr;
}

void GlMeshCache::Upload(const Mesh& mesh, GlMesh& gl) {
  if (!gl.vao) {
    glGenVertexArrays(1, &gl.vao);
    glGenBuffers(1, &gl.vbo);
    glGenBuffers(1, &gl.ebo);
  }
  const auto& v = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& uv = mesh.uv();
  std::vector<float> data;
  data.reserve(v.size() * 8);
  // Normals and uvs must be empty or as long as the vertices, since all are read with the same
  // index.
  for (std::size_t i = 0; i < v.size(); ++i) {
    Vec3 normal = n.empty() ? Vec3(0, 1, 0) : n[i];
    Vec2 t = uv.empty() ? Vec2(0) : uv[i];
    data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, t.x, t.y});
  }
  glBindVertexArray(gl.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gl.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
               GL_STATIC_DRAW);
  // The element buffer binding is stored in the vertex array, so gl.vao has to be bound at this
  // point.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl.ebo);
  const auto& t = mesh.triangles();
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(t.size() * sizeof(std::uint32_t)),
               t.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(6 * sizeof(float)));
  // No per-vertex colour: attribute 3 reads the constant set before drawing.
  glDisableVertexAttribArray(3);
  glBindVertexArray(0);
  gl.indexCount = static_cast<GLsizei>(t.size());
}

void GlMeshCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.source.expired()) {
      Free(it->second);
      // erase invalidates the iterator and returns the next entry, so only the other branch
      // advances.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace hc
