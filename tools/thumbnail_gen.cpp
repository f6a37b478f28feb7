// Renders the thumbnails of a template's models as PNG files:
//   thumbnail_gen <assets folder> <template> <sprite prefix>
// Every child of the template's root that draws something becomes
// textures/sprites/<prefix><child name, lower case>.png: its meshes (assets/meshes) in their
// materials' colours (assets/materials), seen from the front, a little from above and to the
// right, lit by one key light over soft ambient, on transparency. The picture is drawn 4x4 times
// larger and averaged down, so edges are smooth. The output is the same on every run.
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Side of the finished picture in pixels. With kSub samples per pixel along each axis, the drawing
// buffer is 128 * 4 = 512 samples wide and 16 samples are averaged into one pixel.
constexpr int kSize = 128;
constexpr int kSub = 4;
// Two margins of 0.1 leave 0.8 of the 512 samples, about 409.6, for the model's longer side.
constexpr float kMargin = 0.1f;  // of the picture, on each side

// Collect fills corners and normals in the space of the child being drawn; Render turns its own
// copy into view space.
struct Triangle {
  std::array<glm::vec3, 3> corners;
  std::array<glm::vec3, 3> normals;
  glm::vec3 colour;
  bool unlit;
};

// A missing file and malformed JSON both end in an exception derived from std::exception, which
// main reports.
Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return Json::parse(in);
}

// A key that is present must hold at least three numbers; the fallback covers a missing key, not a
// short array.
glm::vec3 Vec(const Json& object, const char* key, glm::vec3 fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// The engine's order: roll (z), then pitch (x), then yaw (y).
glm::mat4 Local(const Json& object) {
  const glm::vec3 euler = glm::radians(Vec(object, "rotation", {0, 0, 0}));
  // The rightmost factor acts on a vector first, so the roll stands last in the product.
  const glm::quat q = glm::angleAxis(euler.y, glm::vec3(0, 1, 0)) * glm::angleAxis(euler.x, glm::vec3(1, 0, 0)) *
                      glm::angleAxis(euler.z, glm::vec3(0, 0, 1));
  // Read from right to left: scale, rotate, then move. Another order would let the scale or the
  // rotation alter the position.
  return glm::translate(glm::mat4(1), Vec(object, "position", {0, 0, 0})) * glm::mat4_cast(q) *
         glm::scale(glm::mat4(1), Vec(object, "scale", {1, 1, 1}));
}

// The triangles an object and its children draw, in the space `parent` maps to.
void Collect(const fs::path& assets, const Json& object, const glm::mat4& parent, std::vector<Triangle>& out) {
  const glm::mat4 world = parent * Local(object);
  std::string mesh, material;
  // If an object has several components of one type, the last one decides the mesh or the
  // material.
  for (const Json& c : object.value("components", Json::array())) {
    if (c.value("type", "") == "MeshFilter") mesh = c["fields"].value("mesh", "");
    if (c.value("type", "") == "MeshRenderer") material = c["fields"].value("material", "");
  }
  // An object without a mesh adds no triangles itself, but its transform still reaches its
  // children below.
  if (!mesh.empty()) {
    const Json m = ReadJson(assets / "meshes" / (mesh + ".json"));
    const Json mat = ReadJson(assets / "materials" / (material + ".json"));
    const glm::vec3 colour{mat["color"][0].get<float>(), mat["color"][1].get<float>(), mat["color"][2].get<float>()};
    const bool unlit = mat.value("shader", "") == "Unlit/Color";
    const auto& v = m["vertices"];
    std::vector<glm::vec3> points;
    // Vertices are a flat x, y, z list. Testing i + 2 drops an incomplete last point: 7 numbers
    // give 2 points. The points are transformed before the normals are computed, so uneven scaling
    // needs no separate normal matrix.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3)
      points.push_back(glm::vec3(world * glm::vec4(v[i].get<float>(), v[i + 1].get<float>(), v[i + 2].get<float>(), 1)));
    const std::vector<int> tris = m["triangles"].get<std::vector<int>>();
    // Corners shared by triangles get the average of their faces' normals: smooth surfaces.
    std::vector<glm::vec3> normals(points.size(), glm::vec3(0));
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      // The cross product is as long as twice the face's area, so larger faces weigh more in the
      // sum: legs of 2 and 1 at a right angle add a vector of length 2.
      const glm::vec3 n = glm::cross(points[tris[i + 1]] - points[tris[i]], points[tris[i + 2]] - points[tris[i]]);
      for (int k = 0; k < 3; ++k) normals[tris[i + k]] += n;
    }
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      Triangle t{{points[tris[i]], points[tris[i + 1]], points[tris[i + 2]]}, {}, colour, unlit};
      for (int k = 0; k < 3; ++k) {
        const glm::vec3 n = normals[tris[i + k]];
        // Faces that cancel out or have no area leave a zero sum, and normalizing that would give
        // NaN.
        t.normals[k] = glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 0, 1);
      }
      out.push_back(t);
    }
  }
  for (const Json& child : object.value("children", Json::array())) Collect(assets, child, world, out);
}

// Draws the triangles into a kSize square, seen from the front (+z), turned and tilted a little.
std::vector<unsigned char> Render(std::vector<Triangle> triangles) {
  // The turn about y acts first and swings the front to the left, which shows the model's right
  // side; the tilt about x then tips the top towards the viewer.
  const glm::mat4 view = glm::rotate(glm::mat4(1), glm::radians(12.0f), glm::vec3(1, 0, 0)) *
                         glm::rotate(glm::mat4(1), glm::radians(-28.0f), glm::vec3(0, 1, 0));
  // The limits start inverted so that the first corner replaces both. This needs at least one
  // triangle, which main ensures.
  glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  for (Triangle& t : triangles)
    for (int k = 0; k < 3; ++k) {
      t.corners[k] = glm::vec3(view * glm::vec4(t.corners[k], 1));
      // The zero fourth component marks a direction. The view is a pure rotation, so the same
      // matrix serves corners and normals.
      t.normals[k] = glm::normalize(glm::vec3(view * glm::vec4(t.normals[k], 0)));
      low = glm::min(low, t.corners[k]);
      high = glm::max(high, t.corners[k]);
    }
  const int big = kSize * kSub;
  const glm::vec2 centre = (glm::vec2(low) + glm::vec2(high)) * 0.5f;
  // One scale for both axes keeps the proportions. A model 2 units wide and 1 high gets about
  // 204.8 samples per unit and fills 409.6 by 204.8 samples.
  const float extent = std::max(high.x - low.x, high.y - low.y);
  const float pixelsPerUnit = big * (1 - 2 * kMargin) / extent;
  // Rows grow downwards, so y is flipped. z stays in view units for the depth test, and nothing
  // shrinks with distance.
  auto toScreen = [&](glm::vec3 p) {
    return glm::vec3((p.x - centre.x) * pixelsPerUnit + big * 0.5f, (centre.y - p.y) * pixelsPerUnit + big * 0.5f, p.z);
  };
  // Points from the surface towards the light, in view space, so the light keeps its place
  // relative to the viewer.
  const glm::vec3 light = glm::normalize(glm::vec3(-0.4f, 0.7f, 0.6f));
  // A larger z is nearer to the viewer, so the buffer starts at the lowest value.
  std::vector<float> depth(static_cast<std::size_t>(big) * big, -std::numeric_limits<float>::max());
  std::vector<glm::vec4> colour(static_cast<std::size_t>(big) * big, glm::vec4(0));
  for (const Triangle& t : triangles) {
    const glm::vec3 a = toScreen(t.corners[0]), b = toScreen(t.corners[1]), c = toScreen(t.corners[2]);
    // Twice the signed area; the sign follows the winding. Dividing the weights by it makes them
    // positive inside for both windings, so back faces are drawn too.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle seen edge-on covers nothing and would cause a division by almost zero.
    if (std::abs(area) < 1e-6f) continue;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(big - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        // Each weight is the share of the area opposite its corner. For a (0,0), b (4,0), c (0,4)
        // the area term is 16, and the sample at (1.5, 0.5) gets weights 0.5, 0.375 and 0.125.
        const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        const float z = w0 * a.z + w1 * b.z + w2 * c.z;
        const std::size_t i = static_cast<std::size_t>(y) * big + x;
        // At equal depth the triangle drawn first stays, so the order from Collect settles ties
        // the same way on every run.
        if (z <= depth[i]) continue;
        depth[i] = z;
        glm::vec3 n = glm::normalize(w0 * t.normals[0] + w1 * t.normals[1] + w2 * t.normals[2]);
        if (n.z < 0) n = -n;  // the side of a thin part that faces the viewer
        // Ambient light alone gives 0.38 and a surface facing the light gives 1. At 60 degrees
        // from the light it is 0.38 + 0.62 * 0.5 = 0.69.
        const float lit = t.unlit ? 1.0f : 0.38f + 0.62f * std::max(0.0f, glm::dot(n, light));
        colour[i] = glm::vec4(glm::min(t.colour * lit, glm::vec3(1)), 1);
      }
  }
  std::vector<unsigned char> rgba(static_cast<std::size_t>(kSize) * kSize * 4);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      glm::vec4 sum(0);
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const glm::vec4 s = colour[static_cast<std::size_t>(y * kSub + sy) * big + x * kSub + sx];
          // Weighting by alpha keeps empty samples from darkening the colour at the edges.
          sum += glm::vec4(glm::vec3(s) * s.a, s.a);
        }
      const float coverage = sum.a / (kSub * kSub);
      // Dividing by the covered samples gives the colour at full strength: 4 red samples of 16
      // become pure red with alpha 64, not a dark red.
      const glm::vec3 rgb = sum.a > 0 ? glm::vec3(sum) / sum.a : glm::vec3(0);
      unsigned char* p = &rgba[(static_cast<std::size_t>(y) * kSize + x) * 4];
      for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>(std::lround(rgb[k] * 255));
      p[3] = static_cast<unsigned char>(std::lround(coverage * 255));
    }
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: thumbnail_gen <assets folder> <template> <sprite prefix>\n");
    return 2;
  }
  const fs::path assets = argv[1];
  const std::string prefix = argv[3];
  try {
    const Json root = ReadJson(assets / "templates" / (std::string(argv[2]) + ".json"));
    int written = 0;
    for (const Json& child : root.value("children", Json::array())) {
      std::vector<Triangle> triangles;
      // Collect multiplies the child's own transform back in, so starting from its inverse cancels
      // it. The child is drawn in its own space, however it is placed, turned or scaled in the
      // template.
      Collect(assets, child, glm::inverse(Local(child)) * glm::mat4(1), triangles);
      if (triangles.empty()) continue;
      std::string name = child.value("name", "");
      // std::tolower is undefined for negative values, hence the unsigned char parameter.
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      const fs::path file = assets / "textures" / "sprites" / (prefix + name + ".png");
      const std::vector<unsigned char> rgba = Render(std::move(triangles));
      // The last argument is the length of a row in bytes. A failed write ends the run, and
      // pictures written before it stay.
      if (!stbi_write_png(file.c_str(), kSize, kSize, 4, rgba.data(), kSize * 4)) {
        std::fprintf(stderr, "thumbnail_gen: cannot write %s\n", file.c_str());
        return 1;
      }
      ++written;
    }
    std::printf("thumbnail_gen: %d thumbnails from %s\n", written, argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "thumbnail_gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
