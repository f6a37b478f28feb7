#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/platform/status.h"
#include "engine/render/mesh.h"

namespace hc {

// A generated model part stored as `assets/meshes/<Name>.json`:
//   {"vertices": [x, y, z, ...], "normals": [...], "uv": [u, v, ...], "triangles": [i, ...]}
// "normals" and "uv" may be left out; smooth normals are computed then.
Result<MeshPtr> ReadMeshFile(const std::filesystem::path& path, const std::string& name);
// The same from parsed JSON; `source` names it in errors.
Result<MeshPtr> MeshFromJson(const nlohmann::json& json, const std::string& name,
                             const std::string& source);

}  // namespace hc
