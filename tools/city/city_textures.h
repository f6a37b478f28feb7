#pragma once

#include <filesystem>

#include "tools/city/mesh_builder.h"

namespace city {

// Where the texture tiles repeat, so that meshes and pictures agree.
namespace tiles {
// A facade tile is four window bays wide and four storeys tall.
inline constexpr int kFacadeBays = 4;
inline constexpr int kFacadeStoreys = 4;
// A shop-front tile is two shops wide and the ground floor tall.
inline constexpr double kShopWidth = 8;
// Pavement slabs, roof gravel, grass and water repeat every so many metres.
inline constexpr double kPavement = 2;
inline constexpr double kRoof = 4;
inline constexpr double kGrass = 8;
inline constexpr double kWater = 16;
// The road picture: columns across (u), repeating along the road every kRoadRepeat metres (v).
inline constexpr double kRoadRepeat = 12;
struct Column {
  double u0, u1;
};
inline constexpr Column kAvenue{0.0, 0.4};    // four lanes, 14 m
inline constexpr Column kStreet{0.4, 0.6};    // two lanes, 7 m
inline constexpr Column kAsphalt{0.6, 0.8};   // plain, for junctions and lots
inline constexpr Column kZebra{0.8, 1.0};     // crossing stripes, striped along v
inline constexpr double kZebraPeriod = 1.0;   // metres per white and grey stripe pair
// The props atlas: 4 x 4 swatches of flat colour.
enum Swatch {
  kMetal, kLampGlow, kWood, kBark, kLeafDark, kLeafLight, kSignGreen, kWhite,
  kSignalBlack, kSignalRed, kSignalAmber, kSignalGreen, kStone, kBronze, kAwning, kRubber
};
// The centre of a swatch, where every vertex of a flat-coloured part samples.
dvec2 SwatchUv(Swatch swatch);
}  // namespace tiles

// Draws every city texture into `folder` (assets/textures/city).
void WriteTextures(const std::filesystem::path& folder);

}  // namespace city
