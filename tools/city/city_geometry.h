#pragma once

#include <map>
#include <string>

#include "tools/city/city_layout.h"
#include "tools/city/city_textures.h"
#include "tools/city/mesh_builder.h"

namespace city {

// The city's drawn surfaces, one builder per material, for one render chunk.
enum class Surface { Brick, Concrete, Glass, Shops, Roof, Pavement, Road, Grass, Water, Markings };
// The material (assets/materials/<name>.json) and the mesh-name suffix of a surface.
const char* SurfaceName(Surface surface);

using SurfaceMeshes = std::map<Surface, MeshBuilder>;

// A building's walls (window grids by storey, shop fronts at street level), roofs and rooftop
// plant, into the drawn surfaces; and its closed shell into `solid` for the collider.
void AddBuilding(const Building& building, SurfaceMeshes& drawn, MeshBuilder& solid);

// The raised ground of a cell: the sidewalk ring with its kerb and the inside by kind (paving,
// grass with paths, a parking lot with its bays). River cells get their quays, the bridges'
// sidewalks and the water.
void AddCellGround(const Layout& layout, const Cell& cell, SurfaceMeshes& drawn);

// Carriageways between junctions with their lane markings and crossings, and the junctions
// (a roundabout's ring and island); a bridge's deck where a road crosses the river.
void AddRoadSegment(const Layout& layout, int line, bool alongX, int from, SurfaceMeshes& drawn);
void AddJunction(const Junction& junction, SurfaceMeshes& drawn);

// The paving and lawns around the city, beyond the outer roads: their tops (at kerb height).
std::vector<Rect> Outskirts();
void AddOutskirts(SurfaceMeshes& drawn);

// The bays of a parking lot, as the markings are painted: centre and facing.
std::vector<Placement> ParkingBays(const Cell& cell);

// Models used many times, drawn from the props atlas.
MeshBuilder StreetLampModel();
MeshBuilder TrafficLightModel();
// One lens of a traffic light, facing forward from its centre.
MeshBuilder SignalLampModel(tiles::Swatch colour);
MeshBuilder BenchModel();
MeshBuilder StreetSignModel();
MeshBuilder TreeModel();
MeshBuilder ConiferModel();
MeshBuilder RampModel();
MeshBuilder ObeliskModel();
MeshBuilder ClockTowerModel();

}  // namespace city
