/*
 * Builds a mesh from JSON in stages: flat number lists are read and checked for length, grouped
 * into vectors or indices, and set on a new mesh, which is then checked as a whole. A JsonError at
 * any stage becomes a failed Result, so callers never receive a half-built mesh.
 */
#include "engine/render/mesh_file.h"

#include <limits>
#include <optional>

#include "engine/platform/json_file.h"
#include "engine/platform/json_node.h"

namespace hc {

namespace {

// The numbers of `key`, whose count must be a multiple of `stride`; empty when the key is absent
// and optional.
std::vector<double> Numbers(const JsonNode& mesh, const char* key, std::size_t stride, bool required) {
  auto list = required ? std::optional<JsonNode>(mesh.At(key)) : mesh.Find(key);
  if (!list) return {};
  std::vector<double> out;
  out.reserve(list->json().is_array() ? list->json().size() : 0);
  for (const JsonNode& v : list->Items()) out.push_back(v.AsNumber());
  if (out.size() % stride != 0)
    list->Fail(std::to_string(out.size()) + " numbers, not a multiple of " + std::to_string(stride));
  return out;
}

// Reads three numbers per step without a bounds check; the caller must pass a multiple of 3, which
// Numbers ensures with stride 3.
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

std::vector<std::uint32_t> Indices(const JsonNode& mesh) {
  JsonNode list = mesh.At("triangles");
  std::vector<std::uint32_t> out;
  for (const JsonNode& index : list.Items()) {
    const nlohmann::json& v = index.json();
    // Negative and fractional numbers are refused. The range is checked before the cast, as
    // 4294967296 would otherwise wrap to 0 and pass for a valid index.
    if (!v.is_number_unsigned() || v.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max())
      index.Expected("a vertex index");
    out.push_back(static_cast<std::uint32_t>(v.get<std::uint64_t>()));
  }
  if (out.size() % 3 != 0) list.Fail(std::to_string(out.size()) + " numbers, not a multiple of 3");
  return out;
}

}  // namespace

Result<MeshPtr> MeshFromJson(const nlohmann::json& json, const std::string& name,
                             const std::string& source) {
  try {
    JsonNode top(json, source);
    top.ExpectOnlyKeys({"vertices", "normals", "uv", "triangles"});
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name;
    // Vertices and triangles are set first because RecalculateNormals computes from both.
    mesh->SetVertices(Triples(Numbers(top, "vertices", 3, true)));
    mesh->SetTriangles(Indices(top));
    mesh->SetUVs(Pairs(Numbers(top, "uv", 2, false)));
    auto normals = Numbers(top, "normals", 3, false);
    // An empty "normals" list counts as a missing one.
    if (normals.empty()) {
      mesh->RecalculateNormals();
    } else {
      mesh->SetNormals(Triples(normals));
    }
    // Catches what the separate lists cannot show, such as an index past the last vertex or 3 uvs
    // for 4 vertices.
    if (std::string problem = mesh->Problem(); !problem.empty()) top.Fail(problem);
    return mesh;
  } catch (const JsonError& e) {
    return Result<MeshPtr>::Failure(e.what());
  }
}

Result<MeshPtr> ReadMeshFile(const std::filesystem::path& path, const std::string& name) {
  auto json = ReadJsonFile(path);
  if (!json) return Result<MeshPtr>::Failure(json.Error());
  return MeshFromJson(json.Value(), name, path.string());
}

}  // namespace hc
