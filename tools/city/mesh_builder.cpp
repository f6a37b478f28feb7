/*
 * Collects triangles with texture coordinates and writes them as a JSON mesh. Quad and Triangle
 * add corners and pick the index order that turns the face towards the given normal; Box and Prism
 * are built from them. Faces do not share corners, and positions_ and uvs_ grow in step, so one
 * index serves both. Methods that copy another builder shift its indices by the vertex count taken
 * before the copy.
 */
#include "tools/city/mesh_builder.h"

#include <cmath>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace city {

namespace {

// Clockwise seen from the front means cross(b - a, c - a) points to the front.
bool FacesFront(const dvec3& a, const dvec3& b, const dvec3& c, const dvec3& normal) {
  return glm::dot(glm::cross(b - a, c - a), normal) > 0;
}

// A scale of 1000 gives three decimals and 10000 gives four. With 1000, -0.0004 rounds to -0 and
// comes out as 0, while 100.000 is cut back only as far as the point and stays 100.
std::string Number(double v, double scale) {
  double r = std::round(v * scale) / scale;
  if (r == 0) r = 0;  // no "-0"
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", scale >= 10000 ? 4 : 3, r);
  std::string s(text);
  // Trailing zeros say nothing.
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

}  // namespace

// Corners must go round the edge in order, as the split runs from a to c. The winding is judged
// from a, b and c alone, so d should lie in their plane.
void MeshBuilder::Quad(const dvec3& a, const dvec3& b, const dvec3& c, const dvec3& d,
                       const dvec3& normal, dvec2 uvA, dvec2 uvB, dvec2 uvC, dvec2 uvD) {
  unsigned base = static_cast<unsigned>(positions_.size());
  positions_.insert(positions_.end(), {a, b, c, d});
  uvs_.insert(uvs_.end(), {uvA, uvB, uvC, uvD});
  if (FacesFront(a, b, c, normal))
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    indices_.insert(indices_.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

void MeshBuilder::Triangle(const dvec3& a, const dvec3& b, const dvec3& c, const dvec3& normal,
                           dvec2 uvA, dvec2 uvB, dvec2 uvC) {
  unsigned base = static_cast<unsigned>(positions_.size());
  positions_.insert(positions_.end(), {a, b, c});
  uvs_.insert(uvs_.end(), {uvA, uvB, uvC});
  if (FacesFront(a, b, c, normal))
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
  else
    indices_.insert(indices_.end(), {base, base + 2, base + 1});
}

// lo must be the smaller corner on each axis, because the normals are fixed per side. Each face
// gets the whole uv rectangle, with v upwards on the sides.
void MeshBuilder::Box(const dvec3& lo, const dvec3& hi, dvec2 uv0, dvec2 uv1, bool withBottom) {
  dvec2 u00 = uv0, u10{uv1.x, uv0.y}, u11 = uv1, u01{uv0.x, uv1.y};
  // Sides.
  Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z}, {0, 0, -1},
       u00, u10, u11, u01);
  Quad({hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}, {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {0, 0, 1},
       u00, u10, u11, u01);
  Quad({lo.x, lo.y, hi.z}, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {-1, 0, 0},
       u00, u10, u11, u01);
  Quad({hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {hi.x, hi.y, lo.z}, {1, 0, 0},
       u00, u10, u11, u01);
  Quad({lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}, {0, 1, 0},
       u00, u10, u11, u01);
  if (withBottom)
    Quad({lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z},
         {0, -1, 0}, u00, u10, u11, u01);
}

// centre is the middle of the base: the box is built from y = 0 up, turned, then moved. At 90
// degrees a point on +z lands on +x. Turning keeps the winding, so the indices need only the
// shift.
void MeshBuilder::TurnedBox(const dvec3& centre, const dvec3& size, double yawDegrees, dvec2 uv0,
                            dvec2 uv1) {
  MeshBuilder local;
  local.Box({-size.x / 2, 0, -size.z / 2}, {size.x / 2, size.y, size.z / 2}, uv0, uv1);
  // Yaw turns +z towards +x (the engine's rotation about y).
  double a = yawDegrees * std::numbers::pi / 180;
  double c = std::cos(a), s = std::sin(a);
  auto turn = [&](const dvec3& p) { return dvec3(p.x * c + p.z * s, p.y, -p.x * s + p.z * c); };
  unsigned base = static_cast<unsigned>(positions_.size());
  for (const dvec3& p : local.positions_) positions_.push_back(turn(p) + centre);
  uvs_.insert(uvs_.end(), local.uvs_.begin(), local.uvs_.end());
  for (unsigned i : local.indices_) indices_.push_back(base + i);
}

// radius reaches the corners, so four sides of radius 1 make a square about 1.41 wide. A negative
// topRadius means straight sides; 0 makes a point, where half of each quad collapses and no cap is
// added. sides must be at least 3, and the bottom stays open.
void MeshBuilder::Prism(const dvec3& centre, double radius, double height, int sides, dvec2 uv0,
                        dvec2 uv1, double topRadius) {
  if (topRadius < 0) topRadius = radius;
  dvec3 top = centre + dvec3(0, height, 0);
  for (int k = 0; k < sides; ++k) {
    // Corners start half a side round, so that four sides line up with the axes.
    double a0 = std::numbers::pi * (2 * k + 1) / sides, a1 = std::numbers::pi * (2 * k + 3) / sides;
    dvec3 d0(std::cos(a0), 0, std::sin(a0)), d1(std::cos(a1), 0, std::sin(a1));
    dvec3 mid = glm::normalize(d0 + d1);
    dvec3 out = glm::normalize(mid * height + dvec3(0, radius - topRadius, 0));
    Quad(centre + d0 * radius, centre + d1 * radius, top + d1 * topRadius, top + d0 * topRadius,
         out, uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y});
    if (topRadius > 0) Triangle(top, top + d0 * topRadius, top + d1 * topRadius, {0, 1, 0}, uv0, uv1, uv1);
  }
}

// other must be a different builder, since the loops read its arrays while growing this one's.
void MeshBuilder::Append(const MeshBuilder& other, const dvec3& offset) {
  unsigned base = static_cast<unsigned>(positions_.size());
  for (const dvec3& p : other.positions_) positions_.push_back(p + offset);
  uvs_.insert(uvs_.end(), other.uvs_.begin(), other.uvs_.end());
  for (unsigned i : other.indices_) indices_.push_back(base + i);
}

// The folder must already exist, as opening the file does not create it.
void MeshBuilder::Write(const std::filesystem::path& path) const {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out << "{\"vertices\": [";
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    const dvec3& p = positions_[i];
    out << (i ? "," : "") << Number(p.x, 1000) << ',' << Number(p.y, 1000) << ','
        << Number(p.z, 1000);
  }
  out << "],\n\"uv\": [";
  for (std::size_t i = 0; i < uvs_.size(); ++i)
    out << (i ? "," : "") << Number(uvs_[i].x, 10000) << ',' << Number(uvs_[i].y, 10000);
  out << "],\n\"triangles\": [";
  for (std::size_t i = 0; i < indices_.size(); ++i) out << (i ? "," : "") << indices_[i];
  out << "]}\n";
}

}  // namespace city
