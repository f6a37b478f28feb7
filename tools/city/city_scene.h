#pragma once

#include <filesystem>

#include "tools/city/city_layout.h"

namespace city {

// Writes the whole city under the assets folder: the chunk and prop meshes (meshes/), the
// materials (materials/City*.json), the prop templates and the City template that scenes use
// (templates/), and the road network (resources/CityRoads.json).
void WriteCity(const Layout& layout, const std::filesystem::path& assets);

}  // namespace city
