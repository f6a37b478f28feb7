#include "engine/render/primitive_mesh.h"

#include <array>
#include <cmath>
#include <functional>

namespace hc {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
  std::vector<Vec3> vertices;
  std::vector<Vec3> normals;
  std::vector<Vec2> uv;
  std::vector<std::uint32_t> triangles;

  std::uint32_t Add(Vec3 p, Vec3 n, Vec2 t) {
    vertices.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    triangles.insert(triangles.end(), {a, b, c});
  }

  // A (columns+1) x (rows+1) grid of vertices from point(i, j); i grows along the texture's u
  // and j along its v. The front is the side cross(dv, du) points to, so a grid whose u runs to
  // the right and v up as seen from the front gets clockwise triangles.
  void Grid(int columns, int rows, const std::function<void(int, int, Vec3&, Vec3&)>& point) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    for (int j = 0; j <= rows; ++j) {
      for (int i = 0; i <= columns; ++i) {
        Vec3 p, n;
        point(i, j, p, n);
        Add(p, n, {static_cast<float>(i) / columns, static_cast<float>(j) / rows});
      }
    }
    auto at = [&](int i, int j) {
      return base + static_cast<std::uint32_t>(j * (columns + 1) + i);
    };
    for (int j = 0; j < rows; ++j) {
      for (int i = 0; i < columns; ++i) {
        Triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
        Triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
      }
    }
  }

  // A flat rectangle centred on `center`, texture u along `u` and v along `v` (half sizes).
  void Face(Vec3 center, Vec3 u, Vec3 v, int divisions = 1) {
    Vec3 n = Normalized(glm::cross(v, u));
    Grid(divisions, divisions, [&](int i, int j, Vec3& p, Vec3& normal) {
      float s = 2.0f * i / divisions - 1, t = 2.0f * j / divisions - 1;
      p = center + u * s + v * t;
      normal = n;
    });
  }

  // A disc of `radius` at height y facing up (or down), as a fan.
  void Cap(float y, float radius, int segments, bool up) {
    Vec3 n(0, up ? 1.0f : -1.0f, 0);
    std::uint32_t center = Add({0, y, 0}, n, {0.5f, 0.5f});
    std::vector<std::uint32_t> ring;
    for (int k = 0; k <= segments; ++k) {
      float phi = 2 * kPi * k / segments;
      float c = std::cos(phi), s = std::sin(phi);
      ring.push_back(Add({radius * c, y, radius * s}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
    }
    for (int k = 0; k < segments; ++k) {
      if (up)
        Triangle(center, ring[k + 1], ring[k]);
      else
        Triangle(center, ring[k], ring[k + 1]);
    }
  }

  MeshPtr Finish(std::string_view name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

constexpr int kSegments = 24;
constexpr int kRings = 16;

// A lat-long sphere of radius 0.5 whose lower and upper halves are moved by `lowerY` and
// `upperY`; with a gap between them the equator is stretched into a cylinder (the capsule).
void RoundBody(Builder& b, float lowerY, float upperY, float totalHeight) {
  const int half = kRings / 2;
  // Rings from the bottom pole to the top one; the equator appears once per half.
  std::vector<std::pair<float, float>> rings;  // latitude, y offset
  for (int j = 0; j <= half; ++j) rings.push_back({-kPi / 2 + kPi * j / kRings, lowerY});
  for (int j = (lowerY == upperY ? 1 : 0) + half; j <= kRings; ++j)
    rings.push_back({-kPi / 2 + kPi * j / kRings, upperY});
  const int rows = static_cast<int>(rings.size()) - 1;
  b.Grid(kSegments, rows, [&](int i, int j, Vec3& p, Vec3& n) {
    float phi = 2 * kPi * i / kSegments;
    auto [theta, offset] = rings[static_cast<std::size_t>(j)];
    n = {std::cos(theta) * std::cos(phi), std::sin(theta), std::cos(theta) * std::sin(phi)};
    p = n * 0.5f + Vec3(0, offset, 0);
  });
  // Grid() spaced v evenly by ring; for the capsule follow the height instead.
  if (lowerY != upperY) {
    auto first = b.uv.size() - static_cast<std::size_t>((rows + 1) * (kSegments + 1));
    for (std::size_t k = first; k < b.uv.size(); ++k)
      b.uv[k].y = b.vertices[k].y / totalHeight + 0.5f;
  }
}

}  // namespace

std::string_view PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere:
      return "Sphere";
    case PrimitiveType::Capsule:
      return "Capsule";
    case PrimitiveType::Cylinder:
      return "Cylinder";
    case PrimitiveType::Box:
      return "Box";
    case PrimitiveType::Plane:
      return "Plane";
    case PrimitiveType::Quad:
      return "Quad";
  }
  return "";
}

std::optional<PrimitiveType> FindPrimitive(std::string_view name) {
  for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                          PrimitiveType::Box, PrimitiveType::Plane, PrimitiveType::Quad})
    if (PrimitiveName(t) == name) return t;
  return std::nullopt;
}

MeshPtr BuildPrimitiveMesh(PrimitiveType type) {
  Builder b;
  switch (type) {
    case PrimitiveType::Box: {
      const float h = 0.5f;
      // Each face's u is its right and v its up as seen from outside.
      b.Face({0, 0, -h}, {h, 0, 0}, {0, h, 0});
      b.Face({0, 0, h}, {-h, 0, 0}, {0, h, 0});
      b.Face({h, 0, 0}, {0, 0, h}, {0, h, 0});
      b.Face({-h, 0, 0}, {0, 0, -h}, {0, h, 0});
      b.Face({0, h, 0}, {h, 0, 0}, {0, 0, h});
      b.Face({0, -h, 0}, {h, 0, 0}, {0, 0, -h});
      break;
    }
    case PrimitiveType::Quad:
      b.Face({0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0});
      break;
    case PrimitiveType::Plane:
      b.Face({0, 0, 0}, {5, 0, 0}, {0, 0, 5}, 10);
      break;
    case PrimitiveType::Sphere:
      RoundBody(b, 0, 0, 1);
      break;
    case PrimitiveType::Capsule:
      RoundBody(b, -0.5f, 0.5f, 2);
      break;
    case PrimitiveType::Cylinder: {
      const float r = 0.5f;
      b.Grid(kSegments, 1, [&](int i, int j, Vec3& p, Vec3& n) {
        float phi = 2 * kPi * i / kSegments;
        n = {std::cos(phi), 0, std::sin(phi)};
        p = {r * n.x, j == 0 ? -1.0f : 1.0f, r * n.z};
      });
      b.Cap(1, r, kSegments, true);
      b.Cap(-1, r, kSegments, false);
      break;
    }
  }
  return b.Finish(PrimitiveName(type));
}

}  // namespace hc
