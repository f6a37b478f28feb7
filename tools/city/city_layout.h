#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/city/mesh_builder.h"

namespace city {

// The city's plan in world metres (x east, z north, y up). Roads run on grid lines kPitch
// apart; line k lies at LineAt(k) both ways. Cell (i, j) is the square between lines i, i + 1 in
// x and j, j + 1 in z; each holds one block (buildings, a park, the plaza, a parking lot) or a
// stretch of the river.
inline constexpr int kCells = 10;
inline constexpr double kPitch = 128;
inline constexpr double kHalfCity = kCells * kPitch / 2;
inline constexpr double kLaneWidth = 3.5;
inline constexpr double kSidewalkWidth = 4;
inline constexpr double kKerbHeight = 0.15;
inline constexpr double kGroundStorey = 4.5;
inline constexpr double kStorey = 3.2;
// The river fills this row of cells; every road across it is a bridge.
inline constexpr int kRiverRow = 7;
inline constexpr double kWaterLevel = -2.5;
inline constexpr double kRiverBed = -6;
// The city's ground reaches this far out so that its edge hides in the fog.
inline constexpr double kHalfGround = 1000;

inline double LineAt(int k) { return -kHalfCity + kPitch * k; }
// Avenues carry two lanes each way, streets one.
bool IsAvenue(int line);
int LanesPerDirection(int line);
// Half the width of the carriageway; the sidewalks lie beyond it.
double HalfRoad(int line);
double HalfCorridor(int line);

struct Rect {
  double x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  double width() const { return x1 - x0; }
  double depth() const { return z1 - z0; }
  dvec3 centre(double y = 0) const { return {(x0 + x1) / 2, y, (z0 + z1) / 2}; }
  Rect Inset(double d) const { return {x0 + d, z0 + d, x1 - d, z1 - d}; }
};

enum class Facade { Brick, Concrete, Glass };

// One tower of a building: a box from `base` up `storeys` floors over `footprint`.
struct Volume {
  Rect footprint;
  double base = 0;
  int storeys = 0;
  Facade facade = Facade::Concrete;
  bool shops = false;  // the lowest floor is a row of shop fronts
  double top() const;
};

struct Building {
  std::string name;
  std::vector<Volume> volumes;  // bottom first; later ones stand on earlier ones
  double height() const;
};

enum class CellKind { Buildings, Park, Plaza, Parking, River };

struct Cell {
  int i = 0, j = 0;
  CellKind kind = CellKind::Buildings;
  Rect block;   // inside the sidewalks
  Rect plinth;  // the block with the sidewalks around it, raised by the kerb
  std::vector<Building> buildings;
  std::string name() const;
  int district() const;  // render chunks of 2 x 2 cells
};

struct Junction {
  int i = 0, j = 0;
  bool roundabout = false;
  int signal = -1;  // index in the signal list, -1 when uncontrolled
  bool arm[4] = {};  // east, north, west, south
  dvec3 centre() const { return {LineAt(i), 0, LineAt(j)}; }
  int armCount() const { return arm[0] + arm[1] + arm[2] + arm[3]; }
};

// Where something stands and which way it faces: degrees about y, 0 facing +z, 90 facing +x.
struct Placement {
  dvec3 position;
  double heading = 0;
};

// A landmark the player finds his way by.
struct Landmark {
  std::string name;
  dvec3 position;
};

struct Layout {
  std::vector<Cell> cells;          // row by row, i fastest
  std::vector<Junction> junctions;  // (kCells + 1)^2, i fastest
  std::vector<Landmark> landmarks;
  const Cell& cell(int i, int j) const { return cells[j * kCells + i]; }
  const Junction& junction(int i, int j) const { return junctions[j * (kCells + 1) + i]; }
  int signalCount = 0;
};

Layout MakeLayout(std::uint64_t seed);

}  // namespace city
