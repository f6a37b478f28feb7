#include "engine/render/mesh_file.h"

#include <set>

#include "engine/platform/json_file.h"
#include "engine/scene/assets.h"

namespace hc {

namespace {

class MeshFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The numbers of `key`, whose count must be a multiple of `stride`; empty when the key is absent
// and optional.
std::vector<double> Numbers(const nlohmann::json& json, const char* key, std::size_t stride,
                            bool required) {
  auto it = json.find(key);
  if (it == json.end()) {
    if (required) throw MeshFileError(std::string(key) + ": missing");
    return {};
  }
  if (!it->is_array()) throw MeshFileError(std::string(key) + ": expected an array of numbers");
  std::vector<double> out;
  out.reserve(it->size());
  for (std::size_t i = 0; i < it->size(); ++i) {
    const auto& v = (*it)[i];
    if (!v.is_number())
      throw MeshFileError(std::string(key) + "[" + std::to_string(i) + "]: expected a number, got " +
                          v.dump());
    out.push_back(v.get<double>());
  }
  if (out.size() % stride != 0)
    throw MeshFileError(std::string(key) + ": " + std::to_string(out.size()) +
                        " numbers, not a multiple of " + std::to_string(stride));
  return out;
}

std::vector<Vec3> Triples(const std::vector<double>& n) {
  std::vector<Vec3> out;
  out.reserve(n.size() / 3);
  for (std::size_t i = 0; i < n.size(); i += 3)
    out.emplace_back(static_cast<float>(n[i]), static_cast<float>(n[i + 1]),
                     static_cast<float>(n[i + 2]));
  return out;
}

std::vector<Vec2> Pairs(const std::vector<double>& n) {
  std::vector<Vec2> out;
  out.reserve(n.size() / 2);
  for (std::size_t i = 0; i < n.size(); i += 2)
    out.emplace_back(static_cast<float>(n[i]), static_cast<float>(n[i + 1]));
  return out;
}

std::vector<std::uint32_t> Indices(const std::vector<double>& n) {
  std::vector<std::uint32_t> out;
  out.reserve(n.size());
  for (std::size_t i = 0; i < n.size(); ++i) {
    double v = n[i];
    if (v < 0 || v > 4294967295.0 || v != static_cast<double>(static_cast<std::uint64_t>(v)))
      throw MeshFileError("triangles[" + std::to_string(i) + "]: expected a vertex index, got " +
                          std::to_string(v));
    out.push_back(static_cast<std::uint32_t>(v));
  }
  return out;
}

void CheckKeys(const nlohmann::json& json) {
  static const std::set<std::string> known = {"vertices", "normals", "uv", "triangles"};
  for (const auto& [key, value] : json.items())
    if (!known.contains(key)) throw MeshFileError(key + ": unknown key");
}

}  // namespace

Result<MeshPtr> MeshFromJson(const nlohmann::json& json, const std::string& name,
                             const std::string& source) {
  try {
    if (!json.is_object()) throw MeshFileError("expected an object with \"vertices\" and \"triangles\"");
    CheckKeys(json);
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    mesh->SetVertices(Triples(Numbers(json, "vertices", 3, true)));
    mesh->SetTriangles(Indices(Numbers(json, "triangles", 3, true)));
    mesh->SetUVs(Pairs(Numbers(json, "uv", 2, false)));
    auto normals = Numbers(json, "normals", 3, false);
    if (normals.empty()) {
      mesh->RecalculateNormals();
    } else {
      mesh->SetNormals(Triples(normals));
    }
    if (std::string problem = mesh->Problem(); !problem.empty()) throw MeshFileError(problem);
    return mesh;
  } catch (const MeshFileError& e) {
    return Result<MeshPtr>::Failure(source + ": " + e.what());
  }
}

Result<MeshPtr> ReadMeshFile(const std::filesystem::path& path, const std::string& name) {
  auto json = ReadJsonFile(path);
  if (!json) return Result<MeshPtr>::Failure(json.Error());
  return MeshFromJson(json.Value(), name, path.string());
}

}  // namespace hc
