// Generates the city the game is played in:
//   city_gen <assets folder>      (the game's is assets/)
// A 1.28 km square of avenues and streets on a grid, a river with its bridges, two roundabouts,
// blocks of buildings from 3 to 56 storeys, parks, a plaza and parking lots, with the road
// network the traffic drives. The same seed gives the same city on every run and machine.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "tools/city/city_layout.h"
#include "tools/city/city_scene.h"
#include "tools/city/city_textures.h"

namespace {
constexpr std::uint64_t kCitySeed = 2024;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: city_gen <assets folder>\n");
    return 2;
  }
  try {
    const std::filesystem::path assets = argv[1];
    city::WriteTextures(assets / "textures" / "city");
    city::WriteCity(city::MakeLayout(kCitySeed), assets);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "city_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
