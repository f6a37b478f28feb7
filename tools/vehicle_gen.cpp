// Generates the traffic vehicles: low-poly meshes for six cars, a truck's worth of parts and two
// motorbikes (assets/meshes/<Name>.json), their materials (assets/materials/) and one template
// per vehicle (assets/templates/Traffic<Name>.json) with its body, wheels, controller, traffic
// AI and remover, sized and weighted as the art direction gives. Deterministic: the same
// program writes the same files.
//
// usage: vehicle_gen <assets folder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>
#include <stb_image_write.h>

namespace {

using Json = nlohmann::json;

struct V3 {
  float x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(V3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr float kPi = 3.14159265358979f;

// Four decimals keep the files small and the output stable across compilers.
float Round4(float v) { return std::round(v * 10000.0f) / 10000.0f; }

// Triangles whose front faces outward: each triangle is turned so that its normal points away
// from the part's inside point given with it.
class MeshBuilder {
 public:
  int Add(V3 p) {
    points_.push_back(p);
    return static_cast<int>(points_.size()) - 1;
  }
  void Triangle(int a, int b, int c, V3 inside) {
    V3 n = Cross(points_[b] - points_[a], points_[c] - points_[a]);
    V3 centre = (points_[a] + points_[b] + points_[c]) * (1.0f / 3.0f);
    if (Dot(n, centre - inside) < 0) std::swap(b, c);
    triangles_.insert(triangles_.end(), {a, b, c});
  }
  void Quad(int a, int b, int c, int d, V3 inside) {
    Triangle(a, b, c, inside);
    Triangle(a, c, d, inside);
  }
  // An axis-aligned box between two corners.
  void Box(V3 lo, V3 hi) {
    V3 inside = (lo + hi) * 0.5f;
    // Each face gets its own corners so that the engine's smooth normals stay flat per face.
    auto face = [&](V3 a, V3 b, V3 c, V3 d) { Quad(Add(a), Add(b), Add(c), Add(d), inside); };
    face({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z});
    face({lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
    face({lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z});
    face({hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
    face({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});
    face({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z});
  }
  bool empty() const { return triangles_.empty(); }

  Json ToJson() const {
    Json vertices = Json::array(), triangles = Json::array();
    for (const V3& p : points_) {
      vertices.push_back(Round4(p.x));
      vertices.push_back(Round4(p.y));
      vertices.push_back(Round4(p.z));
    }
    for (int i : triangles_) triangles.push_back(i);
    return {{"vertices", vertices}, {"triangles", triangles}};
  }

 private:
  std::vector<V3> points_;
  std::vector<int> triangles_;
};

// A cross-section of a lofted body at one point along its length: bottom and top heights, half
// width, and how much its lower and upper edges are bevelled.
struct Station {
  float z, bottom, top, halfWidth;
};

// The eight corners of a station's cross-section, anticlockwise from the lower left seen from
// the front.
std::array<V3, 8> Octagon(const Station& s, float lowBevel, float topBevel) {
  float h = s.top - s.bottom;
  float lb = std::min(lowBevel, h * 0.3f), tb = std::min(topBevel, h * 0.45f);
  float w = s.halfWidth;
  return {{{-w, s.bottom + lb, s.z}, {-w + lb, s.bottom, s.z}, {w - lb, s.bottom, s.z}, {w, s.bottom + lb, s.z},
           {w, s.top - tb, s.z}, {w - tb, s.top, s.z}, {-w + tb, s.top, s.z}, {-w, s.top - tb, s.z}}};
}

// An octagonal tube through the stations (front to back order does not matter), capped at both
// ends; `topBevel` rounds the upper edges more than the lower ones, like a car's shoulders.
void Loft(MeshBuilder& m, const std::vector<Station>& stations, float lowBevel, float topBevel) {
  std::vector<std::array<int, 8>> rings;
  for (const Station& s : stations) {
    std::array<int, 8> ids{};
    for (std::size_t i = 0; i < 8; ++i) ids[i] = m.Add(Octagon(s, lowBevel, topBevel)[i]);
    rings.push_back(ids);
  }
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    const Station& a = stations[r];
    const Station& b = stations[r + 1];
    V3 inside{0, (a.bottom + a.top + b.bottom + b.top) * 0.25f, (a.z + b.z) * 0.5f};
    for (std::size_t i = 0; i < 8; ++i) {
      std::size_t j = (i + 1) % 8;
      m.Quad(rings[r][i], rings[r][j], rings[r + 1][j], rings[r + 1][i], inside);
    }
  }
  // End caps on their own corners, so that their normals stay flat.
  for (std::size_t end : {std::size_t{0}, stations.size() - 1}) {
    const Station& s = stations[end];
    std::size_t next = end == 0 ? 1 : end - 1;
    V3 inside{0, (s.bottom + s.top) * 0.5f, stations[next].z};
    int centre = m.Add({0, (s.bottom + s.top) * 0.5f, s.z});
    std::array<int, 8> ids{};
    for (std::size_t i = 0; i < 8; ++i) ids[i] = m.Add(Octagon(s, lowBevel, topBevel)[i]);
    for (std::size_t i = 0; i < 8; ++i) m.Triangle(centre, ids[i], ids[(i + 1) % 8], inside);
  }
}

// A wheel about the x axis: tyre tread and side walls, `segments` around.
void Tyre(MeshBuilder& m, float radius, float width, int segments) {
  float hw = width * 0.5f;
  float inner = radius * 0.62f;
  V3 inside{0, 0, 0};
  std::vector<int> outerL, outerR, innerL, innerR;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float y = std::cos(a), z = std::sin(a);
    outerL.push_back(m.Add({-hw, y * radius, z * radius}));
    outerR.push_back(m.Add({hw, y * radius, z * radius}));
    innerL.push_back(m.Add({-hw, y * inner, z * inner}));
    innerR.push_back(m.Add({hw, y * inner, z * inner}));
  }
  for (int i = 0; i < segments; ++i) {
    int j = (i + 1) % segments;
    auto si = static_cast<std::size_t>(i), sj = static_cast<std::size_t>(j);
    m.Quad(outerL[si], outerL[sj], outerR[sj], outerR[si], inside);
    m.Quad(outerL[si], outerL[sj], innerL[sj], innerL[si], {hw, 0, 0});
    m.Quad(outerR[si], outerR[sj], innerR[sj], innerR[si], {-hw, 0, 0});
  }
}

// The rims: a disc filling the tyre's hole on both sides, set a little into it.
void Rim(MeshBuilder& m, float radius, float width, int segments) {
  float inner = radius * 0.62f;
  for (float side : {-1.0f, 1.0f}) {
    float x = side * (width * 0.5f - 0.02f);
    int centre = m.Add({x + side * 0.01f, 0, 0});
    std::vector<int> ring;
    for (int i = 0; i < segments; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      ring.push_back(m.Add({x, std::cos(a) * inner, std::sin(a) * inner}));
    }
    for (int i = 0; i < segments; ++i)
      m.Triangle(centre, ring[static_cast<std::size_t>(i)], ring[static_cast<std::size_t>((i + 1) % segments)], {-side, 0, 0});
  }
}

// ---- the vehicles ----

struct Color {
  float r, g, b;
};

struct WheelSpec {
  float x, z;  // mount on the body, metres
  bool steer, drive;
};

// Everything that makes one vehicle: size and mass, the lofted body (z from the rear bumper at
// −length/2 forward), the window band, wheels and drive, and what it carries on top.
struct VehicleSpec {
  std::string name;
  bool motorbike = false;
  float length, width, height, mass;
  std::vector<Station> body;
  float lowBevel = 0.08f, topBevel = 0.22f;
  float windowFrom = 0, windowTo = 0, belt = 0, roofLine = 0;  // window band, z and heights
  std::vector<Station> cargo;   // a second painted box (the truck's load)
  float wheelRadius, wheelWidth;
  std::string wheelMesh;
  std::vector<WheelSpec> wheels;
  float maxTorque, topSpeed, maxSteer;
  std::vector<Color> paints;   // random paint; one entry for a livery
  std::string extra;           // "TaxiSign", "LightBar" or ""
};

// Car paint colours a city has: muted, with a few brighter ones.
const std::vector<Color> kCityPaints = {{0.62f, 0.1f, 0.09f}, {0.12f, 0.22f, 0.45f}, {0.85f, 0.85f, 0.82f},
                                        {0.08f, 0.08f, 0.09f}, {0.45f, 0.47f, 0.5f},  {0.2f, 0.38f, 0.26f},
                                        {0.7f, 0.55f, 0.25f},  {0.3f, 0.55f, 0.7f}};

// Stations given as (fraction of length from the rear, bottom, top, half width).
std::vector<Station> Profile(float length, std::initializer_list<std::array<float, 4>> points) {
  std::vector<Station> out;
  for (const auto& p : points) out.push_back({p[0] * length - length * 0.5f, p[1], p[2], p[3]});
  return out;
}

std::vector<WheelSpec> FourWheels(float track, float rearZ, float frontZ) {
  return {{-track, frontZ, true, false}, {track, frontZ, true, false},
          {-track, rearZ, false, true},  {track, rearZ, false, true}};
}

std::vector<VehicleSpec> Vehicles() {
  std::vector<VehicleSpec> v;
  VehicleSpec saloon;
  saloon.name = "Saloon";
  saloon.length = 4.6f, saloon.width = 1.8f, saloon.height = 1.45f, saloon.mass = 1400;
  saloon.body = Profile(4.6f, {{0.0f, 0.38f, 0.86f, 0.86f}, {0.04f, 0.32f, 0.96f, 0.9f}, {0.2f, 0.3f, 1.0f, 0.9f},
                               {0.3f, 0.3f, 1.38f, 0.9f},   {0.5f, 0.3f, 1.45f, 0.9f},   {0.66f, 0.3f, 1.0f, 0.9f},
                               {0.94f, 0.3f, 0.84f, 0.89f}, {1.0f, 0.38f, 0.74f, 0.84f}});
  saloon.topBevel = 0.3f;
  saloon.windowFrom = 0.19f * 4.6f - 2.3f, saloon.windowTo = 0.67f * 4.6f - 2.3f;
  saloon.belt = 0.98f, saloon.roofLine = 1.36f;
  saloon.wheelRadius = 0.33f, saloon.wheelWidth = 0.22f, saloon.wheelMesh = "CarWheel";
  saloon.wheels = FourWheels(0.78f, -1.38f, 1.38f);
  saloon.maxTorque = 260, saloon.topSpeed = 45, saloon.maxSteer = 35;
  saloon.paints = kCityPaints;
  v.push_back(saloon);

  VehicleSpec hatch = saloon;
  hatch.name = "Hatchback";
  hatch.length = 4.0f, hatch.width = 1.75f, hatch.height = 1.5f, hatch.mass = 1150;
  hatch.body = Profile(4.0f, {{0.0f, 0.38f, 1.0f, 0.84f}, {0.03f, 0.32f, 1.42f, 0.87f}, {0.1f, 0.3f, 1.5f, 0.875f},
                              {0.56f, 0.3f, 1.5f, 0.875f}, {0.72f, 0.3f, 1.0f, 0.875f}, {0.95f, 0.3f, 0.86f, 0.86f},
                              {1.0f, 0.38f, 0.76f, 0.82f}});
  hatch.windowFrom = 0.02f * 4.0f - 2.0f, hatch.windowTo = 0.73f * 4.0f - 2.0f;
  hatch.belt = 0.98f, hatch.roofLine = 1.42f;
  hatch.wheels = FourWheels(0.76f, -1.25f, 1.25f);
  hatch.maxTorque = 200, hatch.topSpeed = 42;
  v.push_back(hatch);

  VehicleSpec van = saloon;
  van.name = "Van";
  van.length = 5.2f, van.width = 2.0f, van.height = 2.3f, van.mass = 2300;
  van.body = Profile(5.2f, {{0.0f, 0.42f, 2.22f, 0.98f}, {0.02f, 0.38f, 2.3f, 1.0f}, {0.74f, 0.38f, 2.3f, 1.0f},
                            {0.88f, 0.38f, 1.3f, 1.0f}, {0.97f, 0.38f, 1.12f, 0.98f}, {1.0f, 0.45f, 1.0f, 0.94f}});
  van.topBevel = 0.12f;
  van.windowFrom = 0.7f * 5.2f - 2.6f, van.windowTo = 0.89f * 5.2f - 2.6f;
  van.belt = 1.3f, van.roofLine = 2.18f;
  van.wheelRadius = 0.36f, van.wheelWidth = 0.24f;
  van.wheels = FourWheels(0.85f, -1.75f, 1.65f);
  van.maxTorque = 380, van.topSpeed = 36, van.maxSteer = 33;
  v.push_back(van);

  VehicleSpec taxi = saloon;
  taxi.name = "Taxi";
  taxi.paints = {{0.95f, 0.75f, 0.1f}};
  taxi.extra = "TaxiSign";
  v.push_back(taxi);

  VehicleSpec police = saloon;
  police.name = "PoliceCar";
  police.paints = {{0.92f, 0.93f, 0.95f}};
  police.extra = "LightBar";
  police.maxTorque = 320, police.topSpeed = 55;
  v.push_back(police);

  VehicleSpec truck;
  truck.name = "Truck";
  truck.length = 8.0f, truck.width = 2.5f, truck.height = 3.2f, truck.mass = 7500;
  // The cab at the front; the load box behind it is the second, white part.
  truck.body = Profile(8.0f, {{0.74f, 0.6f, 2.9f, 1.2f}, {0.9f, 0.6f, 2.95f, 1.2f}, {0.97f, 0.6f, 2.2f, 1.2f},
                              {1.0f, 0.65f, 1.5f, 1.15f}});
  truck.cargo = Profile(8.0f, {{0.0f, 0.95f, 3.2f, 1.25f}, {0.71f, 0.95f, 3.2f, 1.25f}});
  truck.lowBevel = 0.06f, truck.topBevel = 0.1f;
  truck.windowFrom = 0.9f * 8.0f - 4.0f, truck.windowTo = 0.975f * 8.0f - 4.0f;
  truck.belt = 1.75f, truck.roofLine = 2.85f;
  truck.wheelRadius = 0.5f, truck.wheelWidth = 0.32f, truck.wheelMesh = "TruckWheel";
  truck.wheels = {{-1.0f, 2.7f, true, false}, {1.0f, 2.7f, true, false}, {-1.0f, -1.6f, false, true},
                  {1.0f, -1.6f, false, true}, {-1.0f, -2.9f, false, true}, {1.0f, -2.9f, false, true}};
  truck.maxTorque = 1400, truck.topSpeed = 25, truck.maxSteer = 30;
  truck.paints = {{0.15f, 0.3f, 0.55f}, {0.6f, 0.12f, 0.1f}, {0.2f, 0.4f, 0.25f}, {0.85f, 0.85f, 0.82f}};
  v.push_back(truck);

  VehicleSpec sport;
  sport.name = "SportBike";
  sport.motorbike = true;
  sport.length = 2.1f, sport.width = 0.8f, sport.height = 1.1f, sport.mass = 200;
  // Tank, seat and fairing as one narrow shape over the engine.
  sport.body = Profile(2.1f, {{0.12f, 0.72f, 0.86f, 0.12f}, {0.3f, 0.6f, 0.9f, 0.16f}, {0.5f, 0.42f, 1.0f, 0.2f},
                              {0.72f, 0.45f, 1.1f, 0.2f}, {0.86f, 0.55f, 1.0f, 0.17f}});
  sport.lowBevel = 0.05f, sport.topBevel = 0.08f;
  sport.wheelRadius = 0.31f, sport.wheelWidth = 0.16f, sport.wheelMesh = "BikeWheel";
  sport.wheels = {{0, 0.71f, true, false}, {0, -0.71f, false, true}};
  sport.maxTorque = 95, sport.topSpeed = 50, sport.maxSteer = 28;
  sport.paints = {{0.75f, 0.1f, 0.08f}, {0.1f, 0.25f, 0.6f}, {0.1f, 0.1f, 0.11f}, {0.95f, 0.6f, 0.1f}};
  v.push_back(sport);

  VehicleSpec scooter = sport;
  scooter.name = "Scooter";
  scooter.length = 1.9f, scooter.height = 1.15f, scooter.mass = 130;
  scooter.body = Profile(1.9f, {{0.1f, 0.5f, 0.82f, 0.16f}, {0.42f, 0.36f, 0.86f, 0.2f}, {0.62f, 0.32f, 0.5f, 0.18f},
                                {0.78f, 0.34f, 1.05f, 0.2f}, {0.88f, 0.4f, 1.15f, 0.16f}});
  scooter.wheelRadius = 0.26f, scooter.wheelWidth = 0.14f;
  scooter.wheels = {{0, 0.66f, true, false}, {0, -0.64f, false, true}};
  scooter.maxTorque = 45, scooter.topSpeed = 25;
  scooter.paints = {{0.55f, 0.75f, 0.7f}, {0.92f, 0.9f, 0.8f}, {0.75f, 0.2f, 0.25f}};
  v.push_back(scooter);
  return v;
}

float TopAt(const std::vector<Station>& body, float z) {
  for (std::size_t i = 0; i + 1 < body.size(); ++i) {
    if (z >= body[i].z && z <= body[i + 1].z) {
      float t = (z - body[i].z) / std::max(body[i + 1].z - body[i].z, 1e-4f);
      return body[i].top + (body[i + 1].top - body[i].top) * t;
    }
  }
  return body.back().top;
}

float HalfWidthAt(const std::vector<Station>& body, float z) {
  for (std::size_t i = 0; i + 1 < body.size(); ++i) {
    if (z >= body[i].z && z <= body[i + 1].z) {
      float t = (z - body[i].z) / std::max(body[i + 1].z - body[i].z, 1e-4f);
      return body[i].halfWidth + (body[i + 1].halfWidth - body[i].halfWidth) * t;
    }
  }
  return body.back().halfWidth;
}

// The window band: a skin just outside the body between the belt and the roof line, over the
// stretch of the body the windows take.
std::vector<Station> Windows(const VehicleSpec& s) {
  std::vector<Station> out;
  std::vector<float> zs = {s.windowFrom};
  for (const Station& b : s.body)
    if (b.z > s.windowFrom && b.z < s.windowTo) zs.push_back(b.z);
  zs.push_back(s.windowTo);
  for (float z : zs) {
    float top = std::min(TopAt(s.body, z) + 0.015f, s.roofLine);
    out.push_back({z, s.belt, std::max(top, s.belt + 0.05f), HalfWidthAt(s.body, z) + 0.015f});
  }
  return out;
}

// Getting in: the handle point stands this far out from the body's side and, on a car, this far
// behind the opened door's rear edge; the door is this long and hinges this far ahead of the seat.
constexpr float kHandleOffset = 0.6f;
constexpr float kDoorClearance = 0.4f;
constexpr float kDoorLength = 1.1f;
constexpr float kHingeAheadOfSeat = 0.65f;
constexpr float kDoorSkin = 0.05f;  // how far the door stands out of the body side
constexpr float kDoorOpenAngle = 45;  // degrees, as vehicle entry swings it

// The seat, along the body; a car's door hinges at its front edge.
float SeatZ(const VehicleSpec& s) { return s.motorbike ? -0.2f : (s.windowFrom + s.windowTo) * 0.5f + 0.2f; }
// Short of the bonnet's front on a cab over the wheels.
float HingeZ(const VehicleSpec& s) { return std::min(SeatZ(s) + kHingeAheadOfSeat, s.body.back().z - 0.25f); }

struct Parts {
  MeshBuilder body, glass, trim, head, tail, extraA, extraB, door, doorGlass;
};

Parts Build(const VehicleSpec& s) {
  Parts p;
  Loft(p.body, s.body, s.lowBevel, s.topBevel);
  if (!s.cargo.empty()) {
    Loft(p.extraA, s.cargo, s.lowBevel, s.topBevel);
    // The chassis rails under the load, from the rear to the cab.
    const Station& load = s.cargo.front();
    for (float side : {-1.0f, 1.0f})
      p.trim.Box({side * 0.75f - 0.12f, load.bottom - 0.3f, load.z}, {side * 0.75f + 0.12f, load.bottom, s.body.front().z + 0.3f});
  }
  const float rear = s.body.front().z, front = s.body.back().z;
  if (s.motorbike) {
    // Forks, handlebar, seat, exhaust and a headlight.
    float fz = s.wheels[0].z;
    p.trim.Box({-0.11f, s.wheelRadius, fz - 0.04f}, {-0.07f, s.height - 0.1f, fz + 0.04f});
    p.trim.Box({0.07f, s.wheelRadius, fz - 0.04f}, {0.11f, s.height - 0.1f, fz + 0.04f});
    p.trim.Box({-0.38f, s.height - 0.12f, fz - 0.1f}, {0.38f, s.height - 0.08f, fz - 0.05f});
    p.trim.Box({-0.17f, 0.85f, -0.55f}, {0.17f, 0.92f, 0.05f});
    p.trim.Box({0.14f, 0.28f, -0.8f}, {0.22f, 0.38f, 0.1f});
    p.head.Box({-0.07f, s.height - 0.32f, fz + 0.06f}, {0.07f, s.height - 0.2f, fz + 0.12f});
    p.tail.Box({-0.06f, 0.86f, rear - 0.03f}, {0.06f, 0.92f, rear + 0.02f});
    return p;
  }
  Loft(p.glass, Windows(s), 0.02f, s.topBevel * 0.6f);
  // The driver's door, from the sill to the window's lower edge, just outside the body's side.
  const float hinge = HingeZ(s), side = -HalfWidthAt(s.body, SeatZ(s));
  p.door.Box({side - kDoorSkin, s.body.back().bottom + 0.08f, hinge - kDoorLength}, {side + 0.005f, s.belt, hinge});
  // Its window, a little inside the frame, up to just under the roof line.
  const float windowTop = std::min(s.roofLine, TopAt(s.body, SeatZ(s))) - 0.05f;
  p.doorGlass.Box({side - kDoorSkin * 0.6f, s.belt, hinge - kDoorLength + 0.08f}, {side, windowTop, hinge - 0.08f});
  const float hw = s.body[s.body.size() / 2].halfWidth;
  const float bottom = s.body.back().bottom;
  // Bumpers, a dark sill line and the grille.
  p.trim.Box({-hw - 0.02f, bottom - 0.02f, front - 0.12f}, {hw + 0.02f, bottom + 0.2f, front + 0.05f});
  p.trim.Box({-hw - 0.02f, bottom - 0.02f, rear - 0.05f}, {hw + 0.02f, bottom + 0.2f, rear + 0.12f});
  p.trim.Box({-hw - 0.015f, bottom, rear + 0.3f}, {hw + 0.015f, bottom + 0.08f, front - 0.3f});
  float grilleTop = std::min(TopAt(s.body, front) - 0.08f, bottom + 0.55f);
  p.trim.Box({-hw * 0.45f, bottom + 0.24f, front - 0.02f}, {hw * 0.45f, grilleTop, front + 0.03f});
  // Head and tail lights at the corners.
  float lightY = std::min(grilleTop, TopAt(s.body, front) - 0.1f);
  for (float side : {-1.0f, 1.0f}) {
    float x0 = side * hw * 0.55f, x1 = side * hw * 0.92f;
    p.head.Box({std::min(x0, x1), lightY - 0.12f, front - 0.03f}, {std::max(x0, x1), lightY, front + 0.04f});
    float tailY = std::min(TopAt(s.body, rear) - 0.08f, bottom + 0.7f);
    p.tail.Box({std::min(x0, x1), tailY - 0.14f, rear - 0.04f}, {std::max(x0, x1), tailY, rear + 0.03f});
  }
  float roof = TopAt(s.body, (s.windowFrom + s.windowTo) * 0.5f);
  float mid = (s.windowFrom + s.windowTo) * 0.5f;
  if (s.extra == "TaxiSign") {
    p.extraA.Box({-0.35f, roof, mid - 0.12f}, {0.35f, roof + 0.22f, mid + 0.12f});
  } else if (s.extra == "LightBar") {
    p.trim.Box({-0.62f, roof, mid - 0.1f}, {0.62f, roof + 0.05f, mid + 0.1f});
    p.extraA.Box({-0.6f, roof + 0.05f, mid - 0.1f}, {-0.02f, roof + 0.15f, mid + 0.1f});
    p.extraB.Box({0.02f, roof + 0.05f, mid - 0.1f}, {0.6f, roof + 0.15f, mid + 0.1f});
  }
  return p;
}

// ---- files ----

bool WriteJson(const std::filesystem::path& path, const Json& j, bool compact) {
  std::ofstream f(path);
  if (!f) return false;
  f << (compact ? j.dump() : j.dump(2)) << "\n";
  return static_cast<bool>(f);
}

Json Material(Color c, bool emissive = false) {
  Json m = {{"shader", emissive ? "Unlit/Color" : "Standard"}, {"color", {c.r, c.g, c.b, 1}}};
  return m;
}

Json Renderer(const std::string& name, const std::string& mesh, const std::string& material) {
  return {{"name", name},
          {"components",
           {{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
            {{"type", "MeshRenderer"}, {"fields", {{"material", material}}}}}}};
}

// The traffic vehicles sit on this layer, which the cameras cull at 200 m.
constexpr int kTrafficLayer = 22;
// The seated hero's head top above his feet, and the room left under the roof.
constexpr float kSeatedHeadHeight = 1.38f;
constexpr float kRoofClearance = 0.05f;
// A rider's feet above the ground and how far ahead of the handle point he sits, so that his
// hands reach the grips; the pegs his feet are pinned to.
constexpr float kRiderFeetHeight = 0.1f;
constexpr float kRiderAhead = 0.17f;
constexpr float kPegHeight = 0.32f;
constexpr float kPegZ = -0.05f;
constexpr float kMinCameraDistance = 4;

Json Template(const VehicleSpec& s, const Parts& parts) {
  const float bottom = s.body.front().bottom;
  // The ride height: the body's underside clears the wheels' mounts by the suspension's rest.
  const float suspension = s.motorbike ? 0.15f : 0.22f;
  const float mountY = s.wheelRadius + suspension * 0.5f;
  const float shift = -mountY;  // the root sits at the wheel mounts' height
  float maxTop = 0;
  for (const Station& b : s.body) maxTop = std::max(maxTop, b.top);
  for (const Station& b : s.cargo) maxTop = std::max(maxTop, b.top);
  const float colliderBottom = bottom + 0.05f;
  Json children = Json::array();
  auto part = [&](const std::string& child, const MeshBuilder& mesh, const std::string& meshName,
                  const std::string& material) {
    if (mesh.empty()) return;
    Json r = Renderer(child, meshName, material);
    r["position"] = {0, Round4(shift), 0};
    children.push_back(r);
  };
  part("Body", parts.body, s.name + "Body", "VehiclePaint");
  if (!s.motorbike) {
    // The paint's finish, burnt when the car is wrecked.
    children.back()["components"].push_back(
        {{"type", "RandomMatColor"},
         {"fields", {{"bodyColors", {"vehicles/PaintGloss", "vehicles/PaintMatte"}}, {"destroyedTex", "vehicles/Burnt"}}}});
  }
  part("Glass", parts.glass, s.name + "Glass", "VehicleGlass");
  part("Trim", parts.trim, s.name + "Trim", "VehicleTrim");
  part("Headlights", parts.head, s.name + "Headlights", "VehicleHeadlight");
  part("Taillights", parts.tail, s.name + "Taillights", "VehicleTaillight");
  if (s.extra == "TaxiSign") part("TaxiSign", parts.extraA, s.name + "Sign", "TaxiSign");
  if (s.extra == "LightBar") {
    part("LightRed", parts.extraA, s.name + "LightRed", "PoliceLightRed");
    part("LightBlue", parts.extraB, s.name + "LightBlue", "PoliceLightBlue");
  }
  if (!s.cargo.empty()) part("Load", parts.extraA, s.name + "Load", "VehicleLoad");

  Json wheelFields = Json::array();
  Json wheels = Json::array();
  const char* names[] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight", "RearLeft2", "RearRight2"};
  for (std::size_t i = 0; i < s.wheels.size(); ++i) {
    const WheelSpec& w = s.wheels[i];
    std::string n = s.motorbike ? (i == 0 ? "Front" : "Rear") : names[i];
    Json collider = {{"radius", s.wheelRadius},
                     {"suspensionDistance", suspension},
                     {"mass", s.motorbike ? 12 : s.wheelRadius > 0.45f ? 60 : 20},
                     {"suspensionSpring",
                      {{"spring", Round4(s.mass * (s.motorbike ? 100.0f : 25.0f))},
                       {"damper", Round4(s.mass * (s.motorbike ? 10.0f : 3.0f))},
                       {"targetPosition", 0.5}}}};
    wheels.push_back({{"name", n},
                      {"position", {Round4(w.x), 0, Round4(w.z)}},
                      {"components", {{{"type", "WheelCollider"}, {"fields", collider}}}},
                      {"children", {Renderer("Model", s.wheelMesh, "VehicleTyre")}}});
    wheels.back()["children"][0]["children"] = {Renderer("Rim", s.wheelMesh + "Rim", "VehicleRim")};
    Json field = {{"collider", "./Wheels/" + n}, {"model", "./Wheels/" + n + "/Model"}};
    if (w.steer) field["steer"] = true;
    if (w.drive) field["drive"] = true;
    if (w.drive) field["handBrake"] = true;
    wheelFields.push_back(field);
  }
  children.push_back({{"name", "Wheels"}, {"children", wheels}});

  Json colors = Json::array();
  for (const Color& c : s.paints) colors.push_back({c.r, c.g, c.b, 1});
  Json panels = s.motorbike ? Json{"./Body"} : Json{"./Body", "./Door/Panel"};
  const float colliderTop = maxTop;
  Json controller = {{"wheels", wheelFields},
                     {"centerOfMass", {0, Round4((colliderBottom + colliderTop) * 0.35f + shift), 0}},
                     {"drivetrain", {{"maxTorque", s.maxTorque}}},
                     {"maxBrakeTorque", Round4(s.mass * 9.81f * s.wheelRadius * 0.9f / static_cast<float>(s.wheels.size()) * 1.6f)},
                     {"handBrakeTorque", Round4(s.mass * 9.81f * s.wheelRadius)},
                     {"maxSteerAngle", s.maxSteer},
                     {"topSpeed", s.topSpeed}};
  Json components = Json::array();
  components.push_back({{"type", "Rigidbody"}, {"fields", {{"mass", s.mass}, {"angularDrag", 0.5}}}});
  float halfWidth = 0;
  for (const Station& b : s.body) halfWidth = std::max(halfWidth, b.halfWidth);
  for (const Station& b : s.cargo) halfWidth = std::max(halfWidth, b.halfWidth);
  components.push_back({{"type", "BoxCollider"},
                        {"fields",
                         {{"size", {Round4(halfWidth * 2), Round4(colliderTop - colliderBottom), Round4(s.length)}},
                          {"center", {0, Round4((colliderTop + colliderBottom) * 0.5f + shift), 0}}}}});
  if (s.motorbike) {
    controller["drivetrain"]["gearRatios"] = {2.8, 1.9, 1.4, 1.1, 0.9};
    components.push_back({{"type", "MotorbikeController"}, {"fields", controller}});
  } else {
    controller["openDoorSound"] = "./DoorSounds/Open";
    controller["closeDoorSound"] = "./DoorSounds/Close";
    components.push_back({{"type", "CarController"}, {"fields", controller}});
    children.push_back({{"name", "DoorSounds"},
                        {"position", {Round4(-halfWidth), 0.3, 0.4}},
                        {"children",
                         {{{"name", "Open"},
                           {"components",
                            {{{"type", "AudioSource"}, {"fields", {{"clip", "sounds/CarDoorOpen.wav"}, {"playOnAwake", false}}}}}}},
                          {{"name", "Close"},
                           {"components",
                            {{{"type", "AudioSource"},
                              {"fields", {{"clip", "sounds/CarDoorClose.wav"}, {"playOnAwake", false}}}}}}}}}});
  }
  components.push_back({{"type", "TrafficAI"}, {"fields", {{"length", s.length}, {"body", "./Body"}}}});
  components.push_back({{"type", "RandomPaint"}, {"fields", {{"colors", colors}, {"panels", panels}}}});
  components.push_back({{"type", "DestroyGameObject"},
                        {"fields", {{"clearDistance", 150}, {"myRoot", "."}, {"myBody", "./Body"}, {"vehicle", true}}}});
  if (!s.motorbike) {
    // Shot or crushed to nothing, a car explodes into a wreck.
    components.push_back(
        {{"type", "HealthController"},
         {"fields", {{"maxHealth", 100}, {"onDead", {{{"target", "."}, {"type", "ExplodeGameObject"}, {"op", "Explode"}}}}}}});
    components.push_back({{"type", "ExplodeGameObject"},
                          {"fields", {{"explodeParticle", "Explosion"}, {"matDestroy", "VehicleBurnt"}}}});
  }
  // Where the hero gets in: the handle point on the ground beside the driver's side (a car's
  // just behind the opened door's edge), facing the vehicle, inside its trigger volume; the seat
  // he is put on, facing forward; the camera's extra view over the bonnet or the bars.
  const float seatZ = SeatZ(s);
  const float handleZ = s.motorbike ? seatZ : HingeZ(s) - kDoorLength * std::cos(kDoorOpenAngle * kPi / 180) - kDoorClearance;
  children.push_back({{"name", "HandleTrigger"},
                      {"tag", "HandleTrigger"},
                      {"position", {Round4(-halfWidth - kHandleOffset), Round4(shift), Round4(handleZ)}},
                      {"rotation", {0, 90, 0}},
                      {"components",
                       {{{"type", "BoxCollider"},
                         {"fields", {{"isTrigger", true}, {"center", {0, 0.9, 0}}, {"size", {1.6, 1.8, 1.6}}}}}}}});
  // The hero's feet: on a motorbike on the pegs, in a car low enough that his head clears the roof.
  const float seatY = s.motorbike ? kRiderFeetHeight : TopAt(s.body, seatZ) - kRoofClearance - kSeatedHeadHeight;
  children.push_back({{"name", "SitPoint"},
                      {"position", {s.motorbike ? 0.0f : Round4(-halfWidth * 0.4f), Round4(seatY + shift),
                                    Round4(s.motorbike ? seatZ + kRiderAhead : seatZ)}}});
  const float viewY = s.motorbike ? s.height + 0.25f : TopAt(s.body, seatZ) + 0.1f;
  children.push_back({{"name", "CameraViews"},
                      {"children", {{{"name", "Front"}, {"position", {0, Round4(viewY + shift), Round4(seatZ + 0.4f)}}}}}});
  Json view = {{"cameraViews", {"./CameraViews/Front"}},
               {"distance", Round4(std::max(kMinCameraDistance, s.length + 1.5f))},
               {"height", Round4(s.motorbike ? 1.2f : s.height * 0.9f)},
               {"Angle", 12}};
  if (s.motorbike) {
    // The rider's hands on the grips, feet on the pegs, eyes down the road.
    const float fz = s.wheels[0].z - 0.075f;
    const float gripY = s.height - 0.1f + shift;
    Json targets = Json::array();
    for (const auto& [name, x, y, z] : std::initializer_list<std::tuple<const char*, float, float, float>>{
             {"HandR", 0.33f, gripY, fz}, {"HandL", -0.33f, gripY, fz},
             {"FootR", 0.2f, kPegHeight + shift, kPegZ}, {"FootL", -0.2f, kPegHeight + shift, kPegZ},
             {"LookAt", 0, s.height + 0.6f + shift, s.length * 3}})
      targets.push_back({{"name", name}, {"position", {Round4(x), Round4(y), Round4(z)}}});
    children.push_back({{"name", "Rider"}, {"children", targets}});
    components.push_back({{"type", "BikeComponents"},
                          {"fields",
                           {{"handleTrigger", "./HandleTrigger"}, {"sitPoint", "./SitPoint"},
                            {"ikHandR", "./Rider/HandR"}, {"ikHandL", "./Rider/HandL"},
                            {"ikFootR", "./Rider/FootR"}, {"ikFootL", "./Rider/FootL"},
                            {"ikLookAt", true}, {"ikLookAtPos", "./Rider/LookAt"},
                            {"cameraViewSetting", view}}}});
  } else {
    // The driver's door swings on a hinge at its front edge, a skin just outside the body side.
    const float hingeZ = HingeZ(s);
    Json panel = Renderer("Panel", s.name + "Door", "VehiclePaint");
    panel["position"] = {Round4(HalfWidthAt(s.body, seatZ)), Round4(shift), Round4(-hingeZ)};
    Json pane = Renderer("Glass", s.name + "DoorGlass", "VehicleGlass");
    pane["position"] = panel["position"];
    children.push_back({{"name", "Door"},
                        {"position", {Round4(-HalfWidthAt(s.body, seatZ)), 0, Round4(hingeZ)}},
                        {"children", {panel, pane}}});
    components.push_back({{"type", "CarComponents"},
                          {"fields",
                           {{"handleTrigger", "./HandleTrigger"}, {"door", "./Door"}, {"sitPoint", "./SitPoint"},
                            {"cameraViewSetting", view}}}});
  }
  return {{"name", "Traffic" + s.name},
          {"tag", "Vehicle"},
          {"layer", kTrafficLayer},
          {"components", components},
          {"children", children}};
}

// The paint finishes and the burnt shell, as small tiles the paint's colour tints: a clean
// finish is near white with a faint sheen, a burnt one charcoal with rust and ash.
bool WriteFinish(const std::filesystem::path& file, unsigned seed, bool burnt, double sheen) {
  constexpr int kSize = 32;
  std::vector<unsigned char> rgb(kSize * kSize * 3);
  unsigned state = seed;
  auto noise = [&] {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
  };
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      double r, g, b;
      const double n = noise();
      if (burnt) {
        const double rust = std::max(0.0, std::sin(x * 0.45 + y * 0.2) * std::cos(y * 0.35) - 0.35) * 0.6;
        r = 0.09 + 0.05 * n + rust * 0.5;
        g = 0.08 + 0.04 * n + rust * 0.22;
        b = 0.07 + 0.04 * n + rust * 0.08;
        if (n > 0.93) r = g = b = 0.35;  // ash
      } else {
        const double v = 1.0 - sheen * (0.5 + 0.5 * std::cos(y * 0.2)) - 0.03 * n;
        r = g = b = v;
      }
      unsigned char* px = &rgb[(y * kSize + x) * 3];
      px[0] = static_cast<unsigned char>(std::lround(std::clamp(r, 0.0, 1.0) * 255));
      px[1] = static_cast<unsigned char>(std::lround(std::clamp(g, 0.0, 1.0) * 255));
      px[2] = static_cast<unsigned char>(std::lround(std::clamp(b, 0.0, 1.0) * 255));
    }
  }
  return stbi_write_png(file.string().c_str(), kSize, kSize, 3, rgb.data(), kSize * 3) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vehicle_gen <assets folder>\n");
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  for (const char* sub : {"meshes", "materials", "templates", "textures/vehicles"})
    std::filesystem::create_directories(assets / sub);
  int written = 0;
  auto mesh = [&](const std::string& name, const MeshBuilder& m) {
    if (m.empty()) return true;
    ++written;
    return WriteJson(assets / "meshes" / (name + ".json"), m.ToJson(), true);
  };
  bool ok = true;
  for (const VehicleSpec& s : Vehicles()) {
    Parts p = Build(s);
    ok = ok && mesh(s.name + "Body", p.body) && mesh(s.name + "Glass", p.glass) && mesh(s.name + "Trim", p.trim) &&
         mesh(s.name + "Headlights", p.head) && mesh(s.name + "Taillights", p.tail) && mesh(s.name + "Door", p.door) &&
         mesh(s.name + "DoorGlass", p.doorGlass);
    if (s.extra == "TaxiSign") ok = ok && mesh(s.name + "Sign", p.extraA);
    if (s.extra == "LightBar") ok = ok && mesh(s.name + "LightRed", p.extraA) && mesh(s.name + "LightBlue", p.extraB);
    if (!s.cargo.empty()) ok = ok && mesh(s.name + "Load", p.extraA);
    ok = ok && WriteJson(assets / "templates" / ("Traffic" + s.name + ".json"), Template(s, p), false);
  }
  const struct {
    const char* name;
    float radius, width;
  } wheels[] = {{"CarWheel", 0.33f, 0.22f}, {"TruckWheel", 0.5f, 0.32f}, {"BikeWheel", 0.31f, 0.16f}};
  for (const auto& w : wheels) {
    MeshBuilder tyre, rim;
    Tyre(tyre, w.radius, w.width, 14);
    Rim(rim, w.radius, w.width, 14);
    ok = ok && mesh(w.name, tyre) && mesh(std::string(w.name) + "Rim", rim);
  }
  const struct {
    const char* name;
    Color color;
    bool emissive;
  } materials[] = {{"VehiclePaint", {0.8f, 0.8f, 0.8f}, false},   {"VehicleGlass", {0.16f, 0.22f, 0.27f}, false},
                   {"VehicleTrim", {0.12f, 0.12f, 0.13f}, false},  {"VehicleTyre", {0.07f, 0.07f, 0.08f}, false},
                   {"VehicleRim", {0.62f, 0.63f, 0.65f}, false},   {"VehicleHeadlight", {1.0f, 0.96f, 0.82f}, true},
                   {"VehicleTaillight", {0.85f, 0.08f, 0.06f}, true}, {"TaxiSign", {1.0f, 0.85f, 0.25f}, true},
                   {"PoliceLightRed", {1.0f, 0.1f, 0.08f}, true},  {"PoliceLightBlue", {0.1f, 0.3f, 1.0f}, true},
                   {"VehicleLoad", {0.88f, 0.88f, 0.86f}, false},  {"VehicleBurnt", {0.09f, 0.08f, 0.07f}, false}};
  for (const auto& m : materials)
    ok = ok && WriteJson(assets / "materials" / (std::string(m.name) + ".json"), Material(m.color, m.emissive), true);
  const std::filesystem::path textures = assets / "textures" / "vehicles";
  ok = ok && WriteFinish(textures / "PaintGloss.png", 3, false, 0.08) &&
       WriteFinish(textures / "PaintMatte.png", 5, false, 0.02) && WriteFinish(textures / "Burnt.png", 7, true, 0);
  if (!ok) {
    std::fprintf(stderr, "vehicle_gen: cannot write into %s\n", assets.c_str());
    return 1;
  }
  std::printf("vehicle_gen: %d meshes, %zu templates\n", written, Vehicles().size());
  return 0;
}
