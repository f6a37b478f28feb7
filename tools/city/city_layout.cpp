/*
 * Plans the city as plain data, without geometry or files. MakeLayout walks the grid cell by cell,
 * sizes each block from the widths of its four roads, and lets BuildBlock cut built-on cells into
 * lots whose height and facade depend on the distance from the centre. One Random runs through the
 * whole walk, so adding, removing or reordering a draw changes the buildings that come after it.
 * Junctions and landmarks follow once the cells exist.
 */
#include "tools/city/city_layout.h"

#include <algorithm>
#include <cmath>

#include "tools/city/city_random.h"

namespace city {

bool IsAvenue(int line) { return line == 2 || line == 5 || line == 8; }
int LanesPerDirection(int line) { return IsAvenue(line) ? 2 : 1; }
double HalfRoad(int line) { return LanesPerDirection(line) * kLaneWidth; }
double HalfCorridor(int line) { return HalfRoad(line) + kSidewalkWidth; }

// The lowest storey is 4.5 m and the others 3.2 m, so 4 storeys from the ground reach 4.5 + 3 *
// 3.2 = 14.1 m. A volume standing on another gets a tall first storey too.
double Volume::top() const { return base + kGroundStorey + kStorey * (storeys - 1); }

double Building::height() const { return volumes.empty() ? 0 : volumes.back().top(); }

std::string Cell::name() const { return "Block" + std::to_string(i) + "_" + std::to_string(j); }
int Cell::district() const { return (j / 2) * (kCells / 2) + i / 2; }

namespace {

struct Special {
  int i, j;
  CellKind kind;
};
// Parks, the plaza and the parking lots; everything else off the river is built on.
constexpr Special kSpecials[] = {
    {5, 5, CellKind::Plaza},   {2, 3, CellKind::Park},    {7, 4, CellKind::Park},
    {3, 8, CellKind::Park},    {8, 9, CellKind::Park},    {6, 3, CellKind::Parking},
    {1, 6, CellKind::Parking},
};
// The two roundabouts sit where avenues meet.
constexpr int kRoundabouts[][2] = {{5, 5}, {8, 2}};
// The tallest tower, by the central roundabout.
constexpr int kSkylineTower[2] = {4, 4};

// How tall the city grows: downtown towers near the centre, low brick at the edges.
struct Zone {
  int minStoreys, maxStoreys;
  double glass, brick;  // chances of each facade; the rest is concrete
};
// kHalfCity is 640 m, so the first limit falls at about 205 m from the centre and the second at
// about 397 m.
Zone ZoneAt(double distanceFromCentre) {
  double d = distanceFromCentre / kHalfCity;
  if (d < 0.32) return {12, 44, 0.55, 0.0};
  if (d < 0.62) return {5, 16, 0.2, 0.35};
  return {3, 8, 0.0, 0.6};
}

Facade PickFacade(const Zone& zone, Random& random) {
  double r = random.Unit();
  if (r < zone.glass) return Facade::Glass;
  if (r < zone.glass + zone.brick) return Facade::Brick;
  return Facade::Concrete;
}

// Cuts [lo, hi] into `parts` pieces of roughly equal size.
std::vector<double> Splits(double lo, double hi, int parts, Random& random) {
  std::vector<double> at{lo};
  double step = (hi - lo) / parts;
  // An inner cut moves by at most 15% of a step, so the cuts stay in ascending order and no piece
  // is narrower than 0.7 of a step.
  for (int k = 1; k < parts; ++k) at.push_back(lo + step * k + random.Range(-0.15, 0.15) * step);
  at.push_back(hi);
  return at;
}

void BuildBlock(Cell& cell, Random& random) {
  const Rect& b = cell.block;
  Zone zone = ZoneAt(std::hypot(b.centre().x, b.centre().z));
  int nx = random.Int(2, 3), nz = random.Int(2, 3);
  std::vector<double> xs = Splits(b.x0, b.x1, nx, random), zs = Splits(b.z0, b.z1, nz, random);
  for (int a = 0; a < nx; ++a) {
    for (int c = 0; c < nz; ++c) {
      bool inner = a > 0 && a < nx - 1 && c > 0 && c < nz - 1;
      if (inner) continue;  // a courtyard
      Rect lot{xs[a], zs[c], xs[a + 1], zs[c + 1]};
      // Alleys between neighbours, a step back from the sidewalk now and then.
      double street = random.Chance(0.3) ? random.Range(1, 3) : 0;
      // Each lot gives up half of its own alley draw, so the gap between two neighbours is the
      // mean of two draws and lies between 1.5 and 4 m.
      double alley = random.Range(1.5, 4);
      Rect f{lot.x0 + (a == 0 ? street : alley / 2), lot.z0 + (c == 0 ? street : alley / 2),
             lot.x1 - (a == nx - 1 ? street : alley / 2), lot.z1 - (c == nz - 1 ? street : alley / 2)};
      Building building;
      building.name = cell.name() + "_" + std::to_string(a) + std::to_string(c);
      Volume v;
      v.footprint = f;
      v.storeys = random.Int(zone.minStoreys, zone.maxStoreys);
      v.facade = PickFacade(zone, random);
      // Chance is reached for glass facades only, so the facade also decides how many numbers this
      // lot draws.
      v.shops = v.facade != Facade::Glass || random.Chance(0.5);
      if (v.storeys >= 18 && random.Chance(0.6)) {
        // A setback tower over a podium.
        Volume upper = v;
        v.storeys = std::max(3, static_cast<int>(v.storeys * random.Range(0.3, 0.6)));
        // The cap at a quarter leaves the upper part at least half the podium's width and depth,
        // however narrow the lot.
        double inset = std::min({random.Range(3, 6), f.width() / 4, f.depth() / 4});
        upper.footprint = f.Inset(inset);
        // top() must be read after the podium's storeys are cut. With 30 storeys and a factor of
        // 0.5 the podium keeps 15, and the tower starts on its roof at 4.5 + 14 * 3.2 = 49.3 m
        // with the other 15.
        upper.base = v.top();
        upper.storeys -= v.storeys;
        upper.shops = false;
        upper.facade = random.Chance(0.6) ? Facade::Glass : v.facade;
        building.volumes = {v, upper};
      } else {
        building.volumes = {v};
      }
      cell.buildings.push_back(std::move(building));
    }
  }
}

void BuildSkylineTower(Cell& cell) {
  // Replaces the lot nearest the central roundabout (the cell's north-east corner).
  const Rect& b = cell.block;
  Rect f{b.x1 - 44, b.z1 - 44, b.x1 - 2, b.z1 - 2};
  auto overlaps = [&](const Building& other) {
    const Rect& o = other.volumes.front().footprint;
    return o.x1 > f.x0 - 3 && o.z1 > f.z0 - 3;
  };
  // This runs before the tower is added, or the tower would match its own test. Checking two sides
  // is enough because the tower fills the far corner of the block.
  std::erase_if(cell.buildings, overlaps);
  Building tower;
  tower.name = "SkylineTower";
  Volume podium{f, 0, 4, Facade::Concrete, true};
  Volume shaft{f.Inset(6), podium.top(), 38, Facade::Glass, false};
  Volume crown{f.Inset(11), shaft.top(), 14, Facade::Glass, false};
  tower.volumes = {podium, shaft, crown};
  cell.buildings.push_back(std::move(tower));
}

}  // namespace

Layout MakeLayout(std::uint64_t seed) {
  Random random(seed);
  Layout layout;
  for (int j = 0; j < kCells; ++j) {
    for (int i = 0; i < kCells; ++i) {
      Cell cell;
      cell.i = i;
      cell.j = j;
      cell.block = {LineAt(i) + HalfCorridor(i), LineAt(j) + HalfCorridor(j),
                    LineAt(i + 1) - HalfCorridor(i + 1), LineAt(j + 1) - HalfCorridor(j + 1)};
      cell.plinth = {LineAt(i) + HalfRoad(i), LineAt(j) + HalfRoad(j), LineAt(i + 1) - HalfRoad(i + 1),
                     LineAt(j + 1) - HalfRoad(j + 1)};
      if (j == kRiverRow) cell.kind = CellKind::River;
      for (const Special& s : kSpecials)
        if (s.i == i && s.j == j) cell.kind = s.kind;
      if (cell.kind == CellKind::Buildings) BuildBlock(cell, random);
      if (i == kSkylineTower[0] && j == kSkylineTower[1]) BuildSkylineTower(cell);
      layout.cells.push_back(std::move(cell));
    }
  }
  for (int j = 0; j <= kCells; ++j) {
    for (int i = 0; i <= kCells; ++i) {
      Junction junction;
      junction.i = i;
      junction.j = j;
      junction.arm[0] = i < kCells;
      junction.arm[1] = j < kCells;
      junction.arm[2] = i > 0;
      junction.arm[3] = j > 0;
      for (const auto& r : kRoundabouts)
        if (r[0] == i && r[1] == j) junction.roundabout = true;
      // Signal numbers run on without gaps in junction order. The four corner junctions have two
      // arms and stay uncontrolled.
      if (!junction.roundabout && junction.armCount() >= 3) junction.signal = layout.signalCount++;
      layout.junctions.push_back(junction);
    }
  }
  // cell() and junction() index the finished vectors, so the landmarks come last.
  layout.landmarks = {
      {"SkylineTower", layout.cell(kSkylineTower[0], kSkylineTower[1]).block.centre()},
      {"Obelisk", layout.junction(5, 5).centre()},
      // In the plaza's north-east corner, so the square itself stays open.
      {"ClockTower", {layout.cell(5, 5).block.x1 - 10, 0, layout.cell(5, 5).block.z1 - 10}},
  };
  return layout;
}

}  // namespace city
