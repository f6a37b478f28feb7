/*
 * Turns a city layout into geometry, in metres with y up and +z as north, by appending quads,
 * boxes and prisms to one mesh per surface kind. The functions that add a building, a cell's
 * ground, a road segment, a junction or the outskirts read only their arguments and constants, so
 * none needs another to run first. Neighbouring pieces meet because they derive their edges from
 * the same helpers, such as HalfRoad and LineAt, and ground textures run on between them because
 * their uvs come from world position. Buildings also fill a separate solid mesh of plain boxes.
 * The prop models are built around their own origin and returned whole, for placing elsewhere.
 */
#include "tools/city/city_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tools/city/city_textures.h"

namespace city {

// The switch has no default, so a compiler can warn when a new Surface is left out. A value
// outside the enum falls through to the empty string.
const char* SurfaceName(Surface surface) {
  switch (surface) {
    case Surface::Brick: return "CityBrick";
    case Surface::Concrete: return "CityConcrete";
    case Surface::Glass: return "CityGlass";
    case Surface::Shops: return "CityShops";
    case Surface::Roof: return "CityRoof";
    case Surface::Pavement: return "CityPavement";
    case Surface::Road: return "CityRoad";
    case Surface::Grass: return "CityGrass";
    case Surface::Water: return "CityWater";
    // Painted lines share a name with the props because both take their colour from single
    // swatches.
    case Surface::Markings: return "CityProps";
  }
  return "";
}

namespace {

constexpr double kDeckBottom = -1.2;
constexpr double kRailHeight = 1.0;
constexpr double kIslandRadius = 5;
constexpr double kStopLineWidth = 0.4;
// Bay width and depth drive both the painted lines in AddCellGround and the positions in
// ParkingBays, so a change here moves the two together.
constexpr double kBayWidth = 2.6;
constexpr double kBayDepth = 5.2;
// Two centimetres of height for anything laid on another flat surface. At equal height the two
// would fight for the same depth and flicker.
constexpr double kMarkingLift = 0.02;

Surface FacadeSurface(Facade facade) {
  switch (facade) {
    case Facade::Brick: return Surface::Brick;
    case Facade::Glass: return Surface::Glass;
    // Concrete leaves the switch and shares the final return, which also serves as the fallback
    // for an unlisted value.
    case Facade::Concrete: break;
  }
  return Surface::Concrete;
}

// A flat rectangle at height y, its uvs the world position over `repeat` metres.
void Flat(MeshBuilder& m, const Rect& r, double y, double repeat, bool facingUp = true) {
  auto uv = [&](double x, double z) { return dvec2(x / repeat, z / repeat); };
  m.Quad({r.x0, y, r.z0}, {r.x1, y, r.z0}, {r.x1, y, r.z1}, {r.x0, y, r.z1}, {0, facingUp ? 1 : -1, 0},
         uv(r.x0, r.z0), uv(r.x1, r.z0), uv(r.x1, r.z1), uv(r.x0, r.z1));
}

// A vertical wall from p0 to p1 (at their heights y0..y1), facing `normal`, uv u along it.
void Wall(MeshBuilder& m, const dvec3& p0, const dvec3& p1, double y0, double y1, const dvec3& normal,
          double u0, double u1, double v0, double v1) {
  m.Quad({p0.x, y0, p0.z}, {p1.x, y0, p1.z}, {p1.x, y1, p1.z}, {p0.x, y1, p0.z}, normal, {u0, v0},
         {u1, v0}, {u1, v1}, {u0, v1});
}

// The four sides of a rectangle, each as (start, end, outward normal).
struct Side {
  dvec3 a, b, normal;
};
// Walks the outline so that each side starts where the previous one ended. The normals point
// outward only if x0 < x1 and z0 < z1.
std::array<Side, 4> SidesOf(const Rect& r) {
  return {{{{r.x0, 0, r.z0}, {r.x1, 0, r.z0}, {0, 0, -1}},
           {{r.x1, 0, r.z0}, {r.x1, 0, r.z1}, {1, 0, 0}},
           {{r.x1, 0, r.z1}, {r.x0, 0, r.z1}, {0, 0, 1}},
           {{r.x0, 0, r.z1}, {r.x0, 0, r.z0}, {-1, 0, 0}}}};
}

// Kerb faces around a raised rectangle, from the road up to its top.
void Kerbs(MeshBuilder& m, const Rect& r, double bottom, double top) {
  for (const Side& s : SidesOf(r)) {
    // The texture starts again at u = 0 on each side and keeps its true scale both ways, so a deep
    // quay wall repeats it downwards instead of stretching it.
    double length = glm::length(s.b - s.a);
    Wall(m, s.a, s.b, bottom, top, s.normal, 0, length / tiles::kPavement, 0,
         (top - bottom) / tiles::kPavement);
  }
}

void Facades(const Volume& v, SurfaceMeshes& drawn) {
  // This reference stays in use while other surfaces are looked up in the loop, so SurfaceMeshes
  // must keep references valid across operator[]. The ground and road functions rely on the same
  // thing.
  MeshBuilder& walls = drawn[FacadeSurface(v.facade)];
  for (const Side& s : SidesOf(v.footprint)) {
    double width = glm::length(s.b - s.a);
    // A whole number of bays, about 4 m each, is fitted to the wall so no window is cut at a
    // corner. A 30 m wall gives round(7.5) = 8 bays of 3.75 m, and a wall under 2 m still gets
    // one.
    double bays = std::max(1.0, std::round(width / 4));
    double u1 = bays / tiles::kFacadeBays;
    double y = v.base;
    if (v.shops) {
      double shops = std::max(1.0, std::round(width / tiles::kShopWidth));
      // One repeat of the shop texture covers two shop fronts, hence the division by 2.
      Wall(drawn[Surface::Shops], s.a, s.b, y, y + kGroundStorey, s.normal, 0, shops / 2, 0, 1);
    } else {
      Wall(walls, s.a, s.b, y, y + kGroundStorey, s.normal, 0, u1, 0, 1.0 / tiles::kFacadeStoreys);
    }
    y += kGroundStorey;
    // The storeys above in bands of one facade tile, so the windows line up with the floors.
    for (int done = 1; done < v.storeys; done += tiles::kFacadeStoreys) {
      int n = std::min(tiles::kFacadeStoreys, v.storeys - done);
      Wall(walls, s.a, s.b, y, y + n * kStorey, s.normal, 0, u1, 0,
           static_cast<double>(n) / tiles::kFacadeStoreys);
      y += n * kStorey;
    }
  }
}

// Callers pass the one uv for both corners of a shape, which gives it a single flat colour.
dvec2 Swatch(tiles::Swatch s) { return tiles::SwatchUv(s); }

}  // namespace

// The building needs at least one volume, because back() is read after the loop, and the last
// volume is taken as the topmost one that carries the roof details. Each volume gets its own roof,
// so the ledges left by a narrower volume above are covered.
void AddBuilding(const Building& building, SurfaceMeshes& drawn, MeshBuilder& solid) {
  for (std::size_t k = 0; k < building.volumes.size(); ++k) {
    const Volume& v = building.volumes[k];
    Facades(v, drawn);
    Flat(drawn[Surface::Roof], v.footprint, v.top(), tiles::kRoof);
    solid.Box({v.footprint.x0, v.base, v.footprint.z0}, {v.footprint.x1, v.top(), v.footprint.z1}, {0, 0}, {1, 1});
  }
  const Volume& top = building.volumes.back();
  const Rect& f = top.footprint;
  // This building is picked out by name, so renaming it in the layout would lose the spire. The
  // spire goes into the drawn mesh only, and the early return means no plant room is added.
  if (building.name == "SkylineTower") {
    // The spire that marks the city centre from anywhere.
    drawn[Surface::Markings].Prism(f.centre(top.top()), 1.2, 36, 6, Swatch(tiles::kMetal), Swatch(tiles::kMetal), 0.15);
    // Starts at 36, exactly where the spire below it ends.
    drawn[Surface::Markings].Prism(f.centre(top.top() + 36), 0.5, 1, 6, Swatch(tiles::kSignalRed), Swatch(tiles::kSignalRed));
    return;
  }
  if (top.storeys >= 5 && f.width() > 12 && f.depth() > 12) {
    // Plant room on the roof, off centre, for a silhouette that is not a plain box.
    double w = f.width() * 0.3, d = f.depth() * 0.25;
    // On a 20 by 20 roof the box is 6 by 5, standing 3 from the x0 edge and 4 from the z1 edge.
    // The fractions keep it inside the footprint at any size.
    dvec3 lo{f.x0 + f.width() * 0.15, top.top(), f.z1 - f.depth() * 0.2 - d};
    dvec3 hi = lo + dvec3(w, 3, d);
    drawn[Surface::Roof].Box(lo, hi, {0, 0}, {w / tiles::kRoof, 3 / tiles::kRoof});
    solid.Box(lo, hi, {0, 0}, {1, 1});
  }
}

void AddCellGround(const Layout& layout, const Cell& cell, SurfaceMeshes& drawn) {
  const Rect& p = cell.plinth;
  const Rect& b = cell.block;
  MeshBuilder& pave = drawn[Surface::Pavement];
  // A river cell has no raised block, so it builds its banks, bridge sidewalks and water here and
  // returns before the ordinary sidewalk ring.
  if (cell.kind == CellKind::River) {
    const double quay = 10;
    Rect south{p.x0, p.z0, p.x1, b.z0 + quay}, north{p.x0, b.z1 - quay, p.x1, p.z1};
    for (const Rect& q : {south, north}) {
      Flat(pave, q, kKerbHeight, tiles::kPavement);
      // The quay walls go down to the river bed rather than to road level, so they still show
      // below the water line.
      Kerbs(pave, q, kRiverBed, kKerbHeight);
      // A strip of lawn along each quay.
      Rect lawn{b.x0 + 2, q.z0 + 3, b.x1 - 2, q.z1 - 3};
      Flat(drawn[Surface::Grass], lawn, kKerbHeight + kMarkingLift, tiles::kGrass);
    }
    // The bridges' sidewalks, railed on the water side.
    Rect west{p.x0, south.z1, b.x0, north.z0}, east{b.x1, south.z1, p.x1, north.z0};
    for (const Rect& s : {west, east}) {
      Flat(pave, s, kKerbHeight, tiles::kPavement);
      Kerbs(pave, s, kDeckBottom, kKerbHeight);
      // The underside, facing down, closes the slab for a view from the water.
      Flat(pave, s, kDeckBottom, tiles::kPavement, false);
    }
    MeshBuilder& rails = drawn[Surface::Markings];
    dvec2 metal = Swatch(tiles::kMetal);
    rails.Box({west.x1 - 0.2, kKerbHeight, west.z0}, {west.x1, kKerbHeight + kRailHeight, west.z1}, metal, metal);
    rails.Box({east.x0, kKerbHeight, east.z0}, {east.x0 + 0.2, kKerbHeight + kRailHeight, east.z1}, metal, metal);
    // The water runs on under the bridges and out of town.
    double x0 = cell.i == 0 ? -kHalfGround : LineAt(cell.i);
    double x1 = cell.i == kCells - 1 ? kHalfGround : LineAt(cell.i + 1);
    Flat(drawn[Surface::Water], {x0, south.z1, x1, north.z0}, kWaterLevel, tiles::kWater);
    return;
  }
  // The sidewalk ring around the block, with its kerb.
  Flat(pave, {p.x0, p.z0, p.x1, b.z0}, kKerbHeight, tiles::kPavement);
  Flat(pave, {p.x0, b.z1, p.x1, p.z1}, kKerbHeight, tiles::kPavement);
  Flat(pave, {p.x0, b.z0, b.x0, b.z1}, kKerbHeight, tiles::kPavement);
  Flat(pave, {b.x1, b.z0, p.x1, b.z1}, kKerbHeight, tiles::kPavement);
  Kerbs(pave, p, 0, kKerbHeight);
  switch (cell.kind) {
    case CellKind::Park: {
      Flat(drawn[Surface::Grass], b, kKerbHeight, tiles::kGrass);
      // Paths across the park, meeting in the middle.
      dvec3 c = b.centre();
      // Both paths lie at one height and overlap in the middle square, where their world-position
      // uvs agree and so draw the same picture.
      Flat(pave, {b.x0, c.z - 2, b.x1, c.z + 2}, kKerbHeight + kMarkingLift, tiles::kPavement);
      Flat(pave, {c.x - 2, b.z0, c.x + 2, b.z1}, kKerbHeight + kMarkingLift, tiles::kPavement);
      break;
    }
    case CellKind::Parking: {
      const tiles::Column& col = tiles::kAsphalt;
      auto v = [](double z) { return z / tiles::kRoadRepeat; };
      // Written out instead of using Flat because u must stay inside the asphalt column of the
      // road texture. The 0.01 inset keeps sampling off the neighbouring columns, while v still
      // follows world z.
      drawn[Surface::Road].Quad({b.x0, kKerbHeight, b.z0}, {b.x1, kKerbHeight, b.z0},
                                {b.x1, kKerbHeight, b.z1}, {b.x0, kKerbHeight, b.z1}, {0, 1, 0},
                                {col.u0 + 0.01, v(b.z0)}, {col.u1 - 0.01, v(b.z0)},
                                {col.u1 - 0.01, v(b.z1)}, {col.u0 + 0.01, v(b.z1)});
      // Rows of bays facing aisles, lines painted between them.
      dvec2 white = Swatch(tiles::kWhite);
      double y = kKerbHeight + kMarkingLift;
      // A double row is 10.4 deep and followed by a 7 m aisle, so rows repeat every 17.4. In a
      // block 50 deep they start at 6 and 23.4; a third at 40.8 would pass the 6 m margin and is
      // dropped. ParkingBays must step through the same rows.
      for (double rowZ = b.z0 + 6; rowZ + 2 * kBayDepth < b.z1 - 6; rowZ += 2 * kBayDepth + 7) {
        for (double x = b.x0 + 6; x + kBayWidth < b.x1 - 6; x += kBayWidth) {
          drawn[Surface::Markings].Quad({x, y, rowZ}, {x + 0.12, y, rowZ}, {x + 0.12, y, rowZ + 2 * kBayDepth},
                                        {x, y, rowZ + 2 * kBayDepth}, {0, 1, 0}, white, white, white, white);
        }
        // The line along the middle of the double row, where the bays meet nose to nose.
        drawn[Surface::Markings].Quad({b.x0 + 6, y, rowZ + kBayDepth - 0.06}, {b.x1 - 6, y, rowZ + kBayDepth - 0.06},
                                      {b.x1 - 6, y, rowZ + kBayDepth + 0.06}, {b.x0 + 6, y, rowZ + kBayDepth + 0.06},
                                      {0, 1, 0}, white, white, white, white);
      }
      break;
    }
    case CellKind::Buildings:
    case CellKind::Plaza:
      Flat(pave, b, kKerbHeight, tiles::kPavement);
      break;
    case CellKind::River:
      break;
  }
  (void)layout;
}

namespace {

// A stretch of carriageway from `a` to `b` along one axis, `halfWidth` either side of the line,
// drawn with `col` across it; crossings at the ends that meet a signalled junction.
void Carriageway(MeshBuilder& road, const dvec3& a, const dvec3& b, double halfWidth,
                 const tiles::Column& col) {
  dvec3 along = glm::normalize(b - a);
  dvec3 side(along.z, 0, -along.x);
  auto vAt = [&](const dvec3& p) { return glm::dot(p, along) / tiles::kRoadRepeat; };
  road.Quad(a - side * halfWidth, a + side * halfWidth, b + side * halfWidth, b - side * halfWidth,
            {0, 1, 0}, {col.u0, vAt(a)}, {col.u1, vAt(a)}, {col.u1, vAt(b)}, {col.u0, vAt(b)});
}

// The uv axes are swapped compared with Carriageway: u runs along the road and v across it,
// measured from the centre line so the stripes are symmetric.
void Zebra(MeshBuilder& road, const dvec3& a, const dvec3& b, double halfWidth) {
  // Stripes run along the road: the picture's stripes go with v, laid across the road here.
  dvec3 along = glm::normalize(b - a);
  dvec3 side(along.z, 0, -along.x);
  const tiles::Column& z = tiles::kZebra;
  double v0 = -halfWidth / tiles::kRoadRepeat, v1 = halfWidth / tiles::kRoadRepeat;
  road.Quad(a - side * halfWidth, a + side * halfWidth, b + side * halfWidth, b - side * halfWidth,
            {0, 1, 0}, {z.u0, v0}, {z.u0, v1}, {z.u1, v1}, {z.u1, v0});
}

}  // namespace

// Draws the road between junction `from` and the next one on the same line, so `from` + 1 must
// also be a junction. `line` sets the width and the lane picture, while `from` indexes the roads
// that cross it.
void AddRoadSegment(const Layout& layout, int line, bool alongX, int from, SurfaceMeshes& drawn) {
  const Junction& ja = alongX ? layout.junction(from, line) : layout.junction(line, from);
  const Junction& jb = alongX ? layout.junction(from + 1, line) : layout.junction(line, from + 1);
  dvec3 dir = alongX ? dvec3(1, 0, 0) : dvec3(0, 0, 1);
  // Half the width of each crossing road, which is where the square drawn by AddJunction ends.
  // Without these gaps the road would overlap the junction.
  double startGap = HalfRoad(from), endGap = HalfRoad(from + 1);
  dvec3 a = ja.centre() + dir * startGap, b = jb.centre() - dir * endGap;
  double half = HalfRoad(line);
  const tiles::Column& col = IsAvenue(line) ? tiles::kAvenue : tiles::kStreet;
  MeshBuilder& road = drawn[Surface::Road];
  dvec3 lanesFrom = a, lanesTo = b;
  // A zebra takes the first kSidewalkWidth metres, in line with the sidewalks, and the lanes
  // shrink to make room. At a roundabout there is no crossing, and the lanes run right up to the
  // junction.
  if (!ja.roundabout) {
    lanesFrom = a + dir * kSidewalkWidth;
    Zebra(road, a, lanesFrom, half);
  }
  if (!jb.roundabout) {
    lanesTo = b - dir * kSidewalkWidth;
    Zebra(road, lanesTo, b, half);
  }
  Carriageway(road, lanesFrom, lanesTo, half, col);
  // Stop lines across the incoming half at each end.
  dvec3 side(dir.z, 0, -dir.x);  // right of `dir`
  dvec2 white = Swatch(tiles::kWhite);
  MeshBuilder& marks = drawn[Surface::Markings];
  auto stopLine = [&](const dvec3& at, const dvec3& towards, const dvec3& rightSide) {
    // The line reaches from the centre of the road to 0.3 short of the kerb, covering only the
    // lanes that approach the junction.
    dvec3 p0 = at + dvec3(0, kMarkingLift, 0), p1 = p0 + rightSide * (half - 0.3);
    dvec3 w = towards * kStopLineWidth;
    marks.Quad(p0, p1, p1 + w, p0 + w, {0, 1, 0}, white, white, white, white);
  };
  // Traffic towards jb keeps to `side` and traffic towards ja to the opposite one. Both lines lie
  // within the lanes, touching the edge of the zebra.
  if (!jb.roundabout) stopLine(lanesTo - dir * kStopLineWidth, dir, side);
  if (!ja.roundabout) stopLine(lanesFrom, dir, -side);
  // Over the river: a deck under the road and piers down to the bed.
  bool bridge = !alongX && from == kRiverRow;
  if (bridge) {
    // The deck stops 3 cm under the road, so its top does not coincide with the carriageway.
    dvec3 lo{a.x - half, kDeckBottom, a.z}, hi{b.x + half, -0.03, b.z};
    drawn[Surface::Pavement].Box(lo, hi, {0, 0}, {2 * half / tiles::kPavement, 1});
    double mid = (a.z + b.z) / 2;
    // The two piers stand 18 either side of mid-span, 3 m thick and 1 m in from each edge of the
    // deck, and reach from the bed to its underside.
    for (double dz : {-18.0, 18.0})
      drawn[Surface::Pavement].Box({a.x - half + 1, kRiverBed, mid + dz - 1.5},
                                   {a.x + half - 1, kDeckBottom, mid + dz + 1.5}, {0, 0}, {3, 3});
  }
}

void AddJunction(const Junction& junction, SurfaceMeshes& drawn) {
  dvec3 c = junction.centre();
  // The width in x belongs to the road along z, numbered i, and the depth in z to the road along
  // x, numbered j. A junction of unequal roads is therefore a rectangle.
  double hx = HalfRoad(junction.i), hz = HalfRoad(junction.j);
  const tiles::Column& col = tiles::kAsphalt;
  drawn[Surface::Road].Quad({c.x - hx, 0, c.z - hz}, {c.x + hx, 0, c.z - hz}, {c.x + hx, 0, c.z + hz},
                            {c.x - hx, 0, c.z + hz}, {0, 1, 0}, {col.u0 + 0.01, 0}, {col.u1 - 0.01, 0},
                            {col.u1 - 0.01, 1}, {col.u0 + 0.01, 1});
  if (junction.roundabout) {
    // The island: a kerbed lawn around the monument.
    drawn[Surface::Pavement].Prism(c, kIslandRadius, kKerbHeight * 2, 16, {0, 0}, {4, 0.2});
    // A thin disc on top of the island, 0.4 smaller in radius so that a rim of kerb stays visible.
    drawn[Surface::Grass].Prism(c + dvec3(0, kKerbHeight * 2, 0), kIslandRadius - 0.4, 0.01, 16, {0, 0}, {1, 1});
  }
}

namespace {

struct OutskirtParts {
  std::vector<Rect> walks, lawns;
};

// Splits the land beyond the outer roads into rectangles that do not overlap: a band of sidewalk,
// then lawn out to the edge of the ground. HalfRoad(0) serves for all four sides, so the outermost
// roads must be equally wide.
OutskirtParts OutskirtLayout() {
  const double edge = kHalfCity + HalfRoad(0);  // the outer roads' far kerb
  const double walk = edge + kSidewalkWidth;
  const double riverSouth = LineAt(kRiverRow) + HalfRoad(kRiverRow) + 10;
  const double riverNorth = LineAt(kRiverRow + 1) - HalfRoad(kRiverRow + 1) - 10;
  OutskirtParts parts;
  // The south and north strips take the corners, so the side strips added below run only between
  // them, in two parts that leave the river's course open.
  parts.walks = {{-walk, -walk, walk, -edge}, {-walk, edge, walk, walk}};
  parts.lawns = {{-kHalfGround, -kHalfGround, kHalfGround, -walk}, {-kHalfGround, walk, kHalfGround, kHalfGround}};
  for (double sign : {-1.0, 1.0}) {
    // On the negative side the order flips: with edge 100 and walk 104, the strip runs from -104
    // to -100. min and max keep x0 below x1, which the outward normals of SidesOf depend on.
    double w0 = std::min(sign * edge, sign * walk), w1 = std::max(sign * edge, sign * walk);
    double l0 = sign < 0 ? -kHalfGround : walk, l1 = sign < 0 ? -walk : kHalfGround;
    parts.walks.push_back({w0, -edge, w1, riverSouth});
    parts.walks.push_back({w0, riverNorth, w1, edge});
    parts.lawns.push_back({l0, -walk, l1, riverSouth});
    parts.lawns.push_back({l0, riverNorth, l1, walk});
  }
  return parts;
}

}  // namespace

// Returns the same rectangles that AddOutskirts draws, sidewalks first and lawns after, all with
// their tops at kKerbHeight.
std::vector<Rect> Outskirts() {
  OutskirtParts parts = OutskirtLayout();
  parts.walks.insert(parts.walks.end(), parts.lawns.begin(), parts.lawns.end());
  return parts.walks;
}

void AddOutskirts(SurfaceMeshes& drawn) {
  OutskirtParts parts = OutskirtLayout();
  for (const Rect& r : parts.walks) {
    Flat(drawn[Surface::Pavement], r, kKerbHeight, tiles::kPavement);
    // The sides go down to the river bed for all of the rectangles, since some of them form the
    // banks where the river leaves town.
    Kerbs(drawn[Surface::Pavement], r, kRiverBed, kKerbHeight);
  }
  for (const Rect& r : parts.lawns) {
    Flat(drawn[Surface::Grass], r, kKerbHeight, tiles::kGrass);
    Kerbs(drawn[Surface::Pavement], r, kRiverBed, kKerbHeight);
  }
}

// Gives the centre and heading of each bay, and an empty list for a cell that is not a car park.
std::vector<Placement> ParkingBays(const Cell& cell) {
  std::vector<Placement> bays;
  if (cell.kind != CellKind::Parking) return bays;
  const Rect& b = cell.block;
  for (double rowZ = b.z0 + 6; rowZ + 2 * kBayDepth < b.z1 - 6; rowZ += 2 * kBayDepth + 7) {
    // Stops one bay earlier than the painting loop, so that each bay has a line on both sides. A
    // block 50 wide gets 14 lines and 13 bays along each side of a double row.
    for (double x = b.x0 + 6; x + 2 * kBayWidth < b.x1 - 6; x += kBayWidth) {
      // Nose to nose: the south row faces north, the north row south.
      bays.push_back({{x + kBayWidth / 2, kKerbHeight, rowZ + kBayDepth / 2}, 0});
      bays.push_back({{x + kBayWidth / 2, kKerbHeight, rowZ + 1.5 * kBayDepth}, 180});
    }
  }
  return bays;
}

// Props: every part samples one swatch of the atlas, so a whole model is one draw.

MeshBuilder StreetLampModel() {
  MeshBuilder m;
  dvec2 metal = Swatch(tiles::kMetal), glow = Swatch(tiles::kLampGlow);
  m.Prism({0, 0, 0}, 0.14, 8, 6, metal, metal, 0.09);
  m.Box({-0.05, 7.7, 0}, {0.05, 7.85, 1.6}, metal, metal);
  m.Box({-0.22, 7.5, 1.3}, {0.22, 7.75, 2.0}, metal, metal);
  m.Box({-0.18, 7.45, 1.35}, {0.18, 7.5, 1.95}, glow, glow, true);
  return m;
}

MeshBuilder TrafficLightModel() {
  // Pole and head; the lenses are separate lamps, lit one at a time.
  MeshBuilder m;
  dvec2 metal = Swatch(tiles::kMetal), black = Swatch(tiles::kSignalBlack);
  m.Prism({0, 0, 0}, 0.1, 4.2, 6, metal, metal);
  m.Box({-0.2, 3.6, -0.15}, {0.2, 4.8, 0.15}, black, black);
  return m;
}

// Centred on its origin in x and y with its back at z = 0, so it can be set directly against the
// face of a signal head.
MeshBuilder SignalLampModel(tiles::Swatch colour) {
  MeshBuilder m;
  dvec2 lit = Swatch(colour);
  m.Box({-0.12, -0.12, 0}, {0.12, 0.12, 0.04}, lit, lit);
  return m;
}

MeshBuilder BenchModel() {
  MeshBuilder m;
  dvec2 wood = Swatch(tiles::kWood), metal = Swatch(tiles::kMetal);
  m.Box({-0.9, 0.42, -0.22}, {0.9, 0.48, 0.22}, wood, wood);
  m.Box({-0.9, 0.55, -0.26}, {0.9, 0.9, -0.2}, wood, wood);
  for (double x : {-0.75, 0.75}) m.Box({x - 0.04, 0, -0.24}, {x + 0.04, 0.55, 0.2}, metal, metal);
  return m;
}

MeshBuilder StreetSignModel() {
  MeshBuilder m;
  dvec2 metal = Swatch(tiles::kMetal), green = Swatch(tiles::kSignGreen), white = Swatch(tiles::kWhite);
  m.Prism({0, 0, 0}, 0.05, 3.2, 6, metal, metal);
  m.Box({-0.03, 2.7, 0}, {0.03, 2.95, 1.1}, green, green);
  // Slightly thicker than the green plate, so the white shows on both of its faces. The plate
  // below is turned at right angles to this one.
  m.Box({-0.04, 2.78, 0.1}, {0.04, 2.87, 1.0}, white, white);
  m.Box({0, 2.35, -0.03}, {1.1, 2.6, 0.03}, green, green);
  return m;
}

MeshBuilder TreeModel() {
  MeshBuilder m;
  dvec2 bark = Swatch(tiles::kBark), leaf = Swatch(tiles::kLeafLight), dark = Swatch(tiles::kLeafDark);
  m.Prism({0, 0, 0}, 0.22, 3.2, 6, bark, bark, 0.16);
  // A canopy of two stacked eight-sided domes.
  m.Prism({0, 2.6, 0}, 2.2, 2.6, 8, dark, dark, 2.6);
  m.Prism({0, 5.2, 0}, 2.6, 2.4, 8, leaf, leaf, 0.8);
  return m;
}

MeshBuilder ConiferModel() {
  MeshBuilder m;
  dvec2 bark = Swatch(tiles::kBark), leaf = Swatch(tiles::kLeafDark);
  m.Prism({0, 0, 0}, 0.2, 2, 6, bark, bark);
  m.Prism({0, 1.5, 0}, 2.2, 4, 8, leaf, leaf, 0.9);
  // Starts 1 m below the top of the lower tier, wider than that tier's tip, so it overhangs like a
  // skirt before closing to a point at 9.
  m.Prism({0, 4.5, 0}, 1.6, 4.5, 8, leaf, leaf, 0);
  return m;
}

MeshBuilder RampModel() {
  // A wedge 4 wide, 10 long, rising 1.8 towards +z, then a flat top 3 long.
  MeshBuilder m;
  dvec2 uv0{0, 0}, uv1{2, 5};
  const double w = 2, len = 10, h = 1.8, flat = 3;
  dvec3 a{-w, 0, 0}, b{w, 0, 0}, c{w, h, len}, d{-w, h, len};
  dvec3 e{w, h, len + flat}, f{-w, h, len + flat}, g{w, 0, len + flat}, k{-w, 0, len + flat};
  // The normal is at right angles to the slope direction (0, h, len), since h * len - len * h = 0.
  // It is not of unit length. The slope climbs 1.8 over 10, about 10 degrees.
  m.Quad(a, b, c, d, {0, len, -h}, uv0, {uv1.x, 0}, uv1, {0, uv1.y});
  m.Quad(d, c, e, f, {0, 1, 0}, uv0, {uv1.x, 0}, uv1, {0, uv1.y});
  m.Quad(g, k, f, e, {0, 0, 1}, uv0, {uv1.x, 0}, uv1, {0, uv1.y});
  for (double s : {-1.0, 1.0}) {
    dvec3 n{s, 0, 0};
    dvec3 bottom0{s * w, 0, 0}, top0{s * w, h, len}, top1{s * w, h, len + flat}, bottom1{s * w, 0, len + flat};
    // Each flank is a triangle under the slope and a rectangle under the flat top. The underside
    // has no face.
    m.Triangle(bottom0, dvec3(s * w, 0, len), top0, n, uv0, uv1, uv1);
    m.Quad(dvec3(s * w, 0, len), bottom1, top1, top0, n, uv0, {uv1.x, 0}, uv1, {0, uv1.y});
  }
  return m;
}

MeshBuilder ObeliskModel() {
  MeshBuilder m;
  dvec2 stone = Swatch(tiles::kStone), bronze = Swatch(tiles::kBronze);
  m.Box({-2.2, 0, -2.2}, {2.2, 1.6, 2.2}, stone, stone);
  m.Prism({0, 1.6, 0}, 1.6, 24, 4, stone, stone, 0.9);
  // Begins at the height and radius where the shaft ends, 1.6 + 24 = 25.6 and 0.9, and closes to a
  // point at 28.
  m.Prism({0, 25.6, 0}, 0.9, 2.4, 4, bronze, bronze, 0);
  return m;
}

MeshBuilder ClockTowerModel() {
  MeshBuilder m;
  dvec2 stone = Swatch(tiles::kStone), roof = Swatch(tiles::kBronze), face = Swatch(tiles::kWhite);
  m.Box({-4, 0, -4}, {4, 30, 4}, stone, stone);
  m.Box({-4.4, 30, -4.4}, {4.4, 31, 4.4}, stone, stone);
  for (const dvec3& n : {dvec3(1, 0, 0), dvec3(-1, 0, 0), dvec3(0, 0, 1), dvec3(0, 0, -1)}) {
    // The clock faces stand 2 cm proud of the tower wall at 4, so they do not coincide with it.
    // Each is 4.4 square and centred 25 up.
    dvec3 c = n * 4.02 + dvec3(0, 25, 0);
    dvec3 side(n.z, 0, -n.x);
    m.Quad(c - side * 2.2 - dvec3(0, 2.2, 0), c + side * 2.2 - dvec3(0, 2.2, 0),
           c + side * 2.2 + dvec3(0, 2.2, 0), c - side * 2.2 + dvec3(0, 2.2, 0), n, face, face, face, face);
  }
  m.Prism({0, 31, 0}, 6.2, 9, 4, roof, roof, 0);
  return m;
}

}  // namespace city
