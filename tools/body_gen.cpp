// Builds the game's people as rigid low-poly parts, one per bone:
//   body_gen <assets folder>
// writes assets/meshes/<Build>_<Part>.json (part meshes in their bone's space), the cloth, skin
// and glow colours as assets/materials/<Name>.json, and one body template per look as
// assets/templates/<Look>Body.json: an "Armature" object holding the bone hierarchy with every
// part's renderer, the look's hair, headwear, cape and props, and a "HeadMount" on the head for
// glasses, hats and masks; the shop's accessories as assets/templates/HeadAccessories.json, worn
// on the playable heroes' mounts.
//
// A build fixes the shapes and bone lengths of one kind of body at its own height; a look picks a
// build, scales it uniformly to the person's height and dresses it (colours, sleeves, hair,
// headwear, cape). Bones are placed with identity rotations, limbs hanging straight down and the
// body facing +z, so a clip's rotation keys are the bones' rotations themselves. Character roots
// stand at the feet. Everything is computed from the tables below: the same files on every run.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
V3 Cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

const V3 kX{1, 0, 0}, kY{0, 1, 0}, kZ{0, 0, 1};

// Prints a number short and the same on every machine.
std::string Num(double v) {
  if (std::abs(v) < 5e-5) v = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

std::string Vec(V3 v) { return "[" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + "]"; }

// ---------------------------------------------------------------------------------------------
// Meshes

// Triangles whose corners run clockwise seen from the front, the engine's front faces: the
// cross product (b - a) x (c - a) points out of the surface.
struct Mesh {
  std::vector<V3> vertices;
  std::vector<int> triangles;
  bool flat = false;  // faceted: every triangle gets its own corners, so normals are not shared

  int Add(V3 p) {
    vertices.push_back(p);
    return static_cast<int>(vertices.size()) - 1;
  }
  void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }
  // The same surface reflected across x = 0 (the left side's part from the right's).
  Mesh Mirrored() const {
    Mesh m = *this;
    for (V3& p : m.vertices) p.x = -p.x;
    for (std::size_t i = 0; i < m.triangles.size(); i += 3) std::swap(m.triangles[i + 1], m.triangles[i + 2]);
    return m;
  }
  void Append(const Mesh& other) {
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (int i : other.triangles) triangles.push_back(base + i);
  }
};

// One cross-section of a loft: at `along` on the loft's axis, an ellipse of half sizes `a` (along
// the loft's u axis) and `b` (along v), centred at (`cu`, `cv`). `tilt` lifts the v side of the
// ring along the axis (a hairline higher at the front than at the back).
struct Ring {
  double along, a, b, cu = 0, cv = 0, tilt = 0;
};

// A closed tube through rings ordered along axis `w`, capped with a point at both ends; `u` is
// the axis of each ring's `a`. `sides` corners per ring, the first on +u; `phase` turns them
// (half a side for boxy parts whose faces should meet the axes).
Mesh Loft(const std::vector<Ring>& rings, V3 w, V3 u, int sides, double phase = 0) {
  const V3 v = Cross(u, w);
  Mesh m;
  auto point = [&](const Ring& r, double a, double b) {
    return w * (r.along + r.tilt * b) + u * (r.cu + a) + v * (r.cv + b);
  };
  std::vector<std::vector<int>> index;
  for (const Ring& r : rings) {
    std::vector<int> row;
    for (int j = 0; j < sides; ++j) {
      double phi = 2 * std::numbers::pi * (j + phase) / sides;
      row.push_back(m.Add(point(r, r.a * std::cos(phi), r.b * std::sin(phi))));
    }
    index.push_back(row);
  }
  for (std::size_t i = 0; i + 1 < rings.size(); ++i)
    for (int j = 0; j < sides; ++j) {
      int k = (j + 1) % sides;
      m.Triangle(index[i][j], index[i + 1][j], index[i][k]);
      m.Triangle(index[i + 1][j], index[i + 1][k], index[i][k]);
    }
  int first = m.Add(point(rings.front(), 0, 0));
  int last = m.Add(point(rings.back(), 0, 0));
  for (int j = 0; j < sides; ++j) {
    int k = (j + 1) % sides;
    m.Triangle(index.front()[j], index.front()[k], first);
    m.Triangle(index.back()[j], last, index.back()[k]);
  }
  return m;
}

// A box of half sizes `half` around `centre`, as a four-sided loft along y.
Mesh Box(V3 centre, V3 half) {
  const double s = std::numbers::sqrt2;
  std::vector<Ring> rings = {{centre.y - half.y, half.x * s, half.z * s, centre.x, centre.z},
                             {centre.y + half.y, half.x * s, half.z * s, centre.x, centre.z}};
  Mesh m = Loft(rings, kY, kX, 4, 0.5);
  m.flat = true;
  return m;
}

std::string MeshJson(const Mesh& in) {
  std::vector<V3> vertices;
  std::vector<int> triangles;
  if (in.flat) {
    for (int i : in.triangles) {
      vertices.push_back(in.vertices[i]);
      triangles.push_back(static_cast<int>(vertices.size()) - 1);
    }
  } else {
    vertices = in.vertices;
    triangles = in.triangles;
  }
  std::ostringstream out;
  out << "{\"vertices\": [";
  for (std::size_t i = 0; i < vertices.size(); ++i)
    out << (i ? ",\n  " : "\n  ") << Num(vertices[i].x) << ", " << Num(vertices[i].y) << ", "
        << Num(vertices[i].z);
  out << "],\n\"triangles\": [";
  for (std::size_t i = 0; i < triangles.size(); ++i)
    out << (i == 0 ? "\n  " : i % 12 == 0 ? ",\n  " : ", ") << triangles[i];
  out << "]}\n";
  return out.str();
}

// ---------------------------------------------------------------------------------------------
// Builds: shapes and bone lengths of one kind of body, in metres at the build's own height.

enum class Style { Human, Robot };

struct Build {
  std::string name;
  Style style = Style::Human;
  double height;          // top of the head above the soles
  double hipWidth;        // half distance between the hip joints
  double shoulderWidth;   // half distance between the shoulder joints
  double chestWidth, chestDepth, waistWidth, waistDepth, pelvisWidth, pelvisDepth;
  double upperArm, lowerArm, hand, armThickness;
  double upperLeg, lowerLeg, ankle, legThickness;
  double neck;
  double bust = 0;        // depth added to the front of the chest
};

// Derived bone offsets (parent space, identity rotations) of a build.
struct Skeleton {
  double hipsY, spine, chest, neckBase, headBase, head, shoulderY, clavicle;
};

Skeleton SkeletonOf(const Build& b) {
  Skeleton s;
  s.head = b.height / 8;  // heroic proportions: eight heads tall
  s.hipsY = b.ankle + b.lowerLeg + b.upperLeg + 0.05 * b.height / 1.85;
  s.headBase = b.height - s.head;
  double torso = s.headBase - b.neck - s.hipsY;  // hips bone to the base of the neck
  s.spine = 0.2 * torso;
  s.chest = 0.3 * torso;
  s.neckBase = torso - s.spine - s.chest;  // from the chest bone
  s.shoulderY = s.neckBase - 0.05 * b.height / 1.85;
  s.clavicle = 0.4 * b.shoulderWidth;
  return s;
}

const std::vector<Build>& Builds() {
  // name, style, height, hip, shoulder, chest w/d, waist w/d, pelvis w/d, arm lengths and
  // thickness, leg lengths, ankle height, thickness, neck, bust
  static const std::vector<Build> builds = {
      {"Heroic", Style::Human, 1.85, 0.1, 0.215, 0.2, 0.125, 0.14, 0.1, 0.165, 0.11,
       0.31, 0.27, 0.18, 0.062, 0.46, 0.45, 0.08, 0.088, 0.09},
      {"Heroine", Style::Human, 1.78, 0.095, 0.18, 0.165, 0.105, 0.115, 0.085, 0.165, 0.105,
       0.29, 0.255, 0.17, 0.05, 0.45, 0.44, 0.075, 0.082, 0.085, 0.035},
      {"Titan", Style::Human, 1.95, 0.12, 0.25, 0.25, 0.155, 0.19, 0.13, 0.195, 0.13,
       0.32, 0.28, 0.19, 0.078, 0.46, 0.46, 0.085, 0.105, 0.095},
      {"Average", Style::Human, 1.78, 0.095, 0.19, 0.17, 0.11, 0.145, 0.1, 0.155, 0.1,
       0.3, 0.26, 0.18, 0.05, 0.44, 0.43, 0.075, 0.075, 0.09},
      {"Slim", Style::Human, 1.7, 0.09, 0.17, 0.15, 0.095, 0.12, 0.085, 0.155, 0.1,
       0.28, 0.25, 0.17, 0.044, 0.43, 0.42, 0.07, 0.07, 0.09, 0.03},
      {"Heavy", Style::Human, 1.76, 0.105, 0.2, 0.2, 0.15, 0.2, 0.16, 0.185, 0.135,
       0.29, 0.26, 0.18, 0.058, 0.42, 0.42, 0.075, 0.09, 0.08},
      {"Robot", Style::Robot, 1.95, 0.11, 0.24, 0.23, 0.15, 0.15, 0.11, 0.18, 0.12,
       0.32, 0.3, 0.17, 0.065, 0.47, 0.46, 0.09, 0.085, 0.08},
  };
  return builds;
}

Mesh LimbLoft(double length, double top, double middle, double bottom, bool robot) {
  if (robot) {
    Mesh m = Mesh{};
    m.Append(Box({0, -length * 0.5, 0}, {top * 0.9, length * 0.42, top * 0.9}));
    m.Append(Box({0, 0, 0}, {top * 0.7, top * 0.7, top * 0.7}));  // the joint
    m.flat = true;
    return m;
  }
  return Loft({{-length - bottom * 0.4, bottom * 0.6, bottom * 0.6},
               {-length, bottom, bottom},
               {-length * 0.6, middle, middle},
               {-length * 0.2, top, top * 0.95},
               {top * 0.3, top * 0.8, top * 0.8},
               {top * 0.7, top * 0.35, top * 0.35}},
              kY, kX, 8);
}

// The part meshes of a build, by part name (the bones of both sides share one part).
std::map<std::string, Mesh> PartsOf(const Build& b) {
  const Skeleton s = SkeletonOf(b);
  const bool robot = b.style == Style::Robot;
  std::map<std::string, Mesh> parts;
  const double t = b.armThickness, l = b.legThickness;

  if (robot) {
    parts["Pelvis"] = Box({0, -0.02, 0}, {b.pelvisWidth, 0.09, b.pelvisDepth});
    parts["Abdomen"] = Box({0, s.spine * 0.5, 0}, {b.waistWidth, s.spine * 0.55, b.waistDepth});
    Mesh chest = Box({0, s.chest * 0.6, 0}, {b.chestWidth, s.chest * 0.75, b.chestDepth});
    chest.Append(Box({0, s.chest * 1.25, 0}, {b.chestWidth * 1.15, 0.05, b.chestDepth * 0.9}));
    parts["Chest"] = chest;
    parts["Neck"] = Box({0, b.neck * 0.5, 0}, {0.045, b.neck * 0.6, 0.045});
    Mesh head = Box({0, s.head * 0.45, 0.01}, {0.1, s.head * 0.42, 0.11});
    head.Append(Box({0, s.head * 0.95, -0.01}, {0.015, 0.04, 0.06}));  // the crest
    parts["Head"] = head;
  } else {
    parts["Pelvis"] = Loft({{-0.13, b.pelvisWidth * 0.55, b.pelvisDepth * 0.6},
                            {-0.07, b.pelvisWidth, b.pelvisDepth},
                            {0.03, b.pelvisWidth * 0.98, b.pelvisDepth * 0.98},
                            {0.1, b.waistWidth * 0.95, b.waistDepth * 0.95}},
                           kY, kX, 10);
    parts["Abdomen"] = Loft({{-0.02, b.waistWidth * 0.95, b.waistDepth * 0.95},
                             {s.spine * 0.5, b.waistWidth, b.waistDepth},
                             {s.spine + 0.03, (b.waistWidth + b.chestWidth) * 0.5,
                              (b.waistDepth + b.chestDepth) * 0.5}},
                            kY, kX, 10);
    parts["Chest"] = Loft({{-0.02, (b.waistWidth + b.chestWidth) * 0.5,
                            (b.waistDepth + b.chestDepth) * 0.5},
                           {s.chest * 0.45, b.chestWidth, b.chestDepth + b.bust * 0.5, 0,
                            b.bust * 0.5},
                           {s.chest * 0.95, b.chestWidth * 1.04, b.chestDepth * 0.95},
                           {s.neckBase * 0.85, b.shoulderWidth * 1.02, b.chestDepth * 0.8},
                           {s.neckBase + 0.02, 0.07, 0.06}},
                          kY, kX, 10);
    parts["Neck"] = Loft({{-0.01, 0.055, 0.055}, {b.neck + 0.03, 0.05, 0.05, 0, 0.005}}, kY, kX, 8);
    const double h = s.head;
    Mesh head = Loft({{0, 0.04, 0.045, 0, 0.03},
                      {h * 0.12, 0.06, 0.072, 0, 0.022},
                      {h * 0.35, 0.076, 0.092, 0, 0.012},
                      {h * 0.6, 0.082, 0.1, 0, 0.006},
                      {h * 0.82, 0.077, 0.093, 0, 0.002},
                      {h * 0.95, 0.055, 0.065},
                      {h, 0.022, 0.026}},
                     kY, kX, 10);
    // A nose, so the face's way reads from behind the hero too.
    head.Append(Loft({{0.085, 0.012, 0.01, 0, -h * 0.42},
                      {0.112, 0.014, 0.018, 0, -h * 0.47},
                      {0.124, 0.004, 0.004, 0, -h * 0.5}},
                     kZ, kX, 4, 0.5));
    parts["Head"] = head;
  }
  if (robot) {
    parts["Shoulder"] = Box({s.clavicle * 0.5, 0, 0}, {s.clavicle * 0.5 + 0.03, 0.05, 0.06});
    parts["UpperArm"] = LimbLoft(b.upperArm, t * 1.1, t, t * 0.85, true);
    parts["UpperArm"].Append(Box({0, 0.01, 0}, {t * 1.5, t * 1.2, t * 1.4}));  // shoulder armour
    parts["LowerArm"] = LimbLoft(b.lowerArm, t * 0.9, t * 0.85, t * 0.75, true);
    parts["Hand"] = Box({0, -b.hand * 0.45, 0}, {t * 0.55, b.hand * 0.45, t * 0.8});
    parts["UpperLeg"] = LimbLoft(b.upperLeg, l * 1.1, l, l * 0.85, true);
    parts["LowerLeg"] = LimbLoft(b.lowerLeg, l * 0.9, l * 0.9, l * 0.8, true);
    parts["Foot"] = Box({0, -b.ankle * 0.5, 0.06}, {0.06, b.ankle * 0.5, 0.14});
  } else {
    // The clavicle carries the deltoid: a round mass over the shoulder joint.
    parts["Shoulder"] = Loft({{-s.clavicle * 0.2, 0.045, 0.045},
                              {s.clavicle * 0.6, 0.055, 0.055},
                              {s.clavicle + t * 0.7, t * 0.78, t * 0.9},
                              {s.clavicle + t * 1.3, t * 0.35, t * 0.35}},
                             kX, kY, 8);
    parts["UpperArm"] = LimbLoft(b.upperArm, t, t * 0.95, t * 0.78, false);
    parts["LowerArm"] = LimbLoft(b.lowerArm, t * 0.82, t * 0.8, t * 0.6, false);
    // Palm and fingers as one mitten, flat across the palm; a thumb on the front.
    Mesh hand = Loft({{-b.hand, t * 0.2, t * 0.5}, {-b.hand * 0.75, t * 0.45, t * 0.85},
                      {-b.hand * 0.35, t * 0.55, t * 0.95}, {0.01, t * 0.45, t * 0.7}},
                     kY, kX, 8);
    hand.Append(Loft({{-b.hand * 0.55, t * 0.18, t * 0.18, 0, t * 0.75},
                      {-b.hand * 0.2, t * 0.25, t * 0.25, 0, t * 0.75}},
                     kY, kX, 6));
    parts["Hand"] = hand;
    parts["UpperLeg"] = LimbLoft(b.upperLeg, l, l * 0.9, l * 0.68, false);
    Mesh lower = Loft({{-b.lowerLeg - 0.02, l * 0.4, l * 0.4},
                       {-b.lowerLeg, l * 0.5, l * 0.5},
                       {-b.lowerLeg * 0.55, l * 0.62, l * 0.66, 0, -0.006},
                       {-b.lowerLeg * 0.25, l * 0.75, l * 0.82, 0, -0.012},
                       {0.02, l * 0.68, l * 0.7},
                       {0.05, l * 0.3, l * 0.3}},
                      kY, kX, 8);
    parts["LowerLeg"] = lower;
    // A shoe: sole flat on the ground, toe along +z.
    const double a = b.ankle, toe = 0.19 * b.height / 1.85, heel = 0.06 * b.height / 1.85;
    // Rings are (half width, half height) resting on the ground a below the ankle; their v axis
    // points down, so a ring's centre sits at a - half height.
    auto sole = [&](double along, double halfWidth, double halfHeight) {
      return Ring{along, halfWidth, halfHeight, 0, a - halfHeight};
    };
    parts["Foot"] = Loft({sole(-heel - 0.015, 0.035, a * 0.35), sole(-heel, 0.045, a * 0.6),
                          sole(0.02, 0.05, a * 0.62), sole(toe * 0.6, 0.052, a * 0.42),
                          sole(toe, 0.04, a * 0.3), sole(toe + 0.02, 0.02, a * 0.12)},
                         kZ, kX, 8);
  }
  // The clavicle's part reaches out along +x: the right one as built, the left one mirrored.
  parts["RightShoulder"] = parts["Shoulder"];
  parts["LeftShoulder"] = parts["Shoulder"].Mirrored();
  parts.erase("Shoulder");
  return parts;
}

// ---------------------------------------------------------------------------------------------
// Clothes, hair, headwear and props: meshes shared by every build, fitted by scale.

std::map<std::string, Mesh> Accessories() {
  std::map<std::string, Mesh> m;
  const double h = 1.85 / 8;  // sized for the heroic head and scaled to others in the template
  // Hair over the crown and the back of the head, its edge high at the forehead.
  m["HairShort"] = Loft({{h * 0.51, 0.09, 0.108, 0, -0.006, 0.45},
                         {h * 0.64, 0.091, 0.109, 0, -0.004, 0.3},
                         {h * 0.85, 0.086, 0.102, 0, -0.002, 0.12},
                         {h * 1.0, 0.062, 0.074},
                         {h * 1.06, 0.025, 0.03}},
                        kY, kX, 10);
  Mesh longHair = m["HairShort"];
  longHair.Append(Loft({{-0.1, 0.085, 0.035, 0, -0.075}, {h * 0.3, 0.095, 0.05, 0, -0.085},
                        {h * 0.7, 0.09, 0.06, 0, -0.07}},
                       kY, kX, 8));
  m["HairLong"] = longHair;
  Mesh bun = m["HairShort"];
  bun.Append(Loft({{h * 0.55, 0.03, 0.03, 0, -0.13}, {h * 0.7, 0.045, 0.045, 0, -0.14},
                   {h * 0.85, 0.03, 0.03, 0, -0.13}},
                  kY, kX, 8));
  m["HairBun"] = bun;
  m["Helmet"] = Loft({{h * 0.36, 0.095, 0.112, 0, -0.01, 0.52},
                      {h * 0.5, 0.1, 0.118, 0, -0.006, 0.35},
                      {h * 0.75, 0.098, 0.115, 0, -0.002, 0.1},
                      {h * 0.98, 0.075, 0.088},
                      {h * 1.1, 0.03, 0.035}},
                     kY, kX, 12);
  // The visor: a curved band across the eyes.
  // The loft runs along x with its v axis pointing back (-z): the ends sweep back round the face.
  m["Visor"] = Loft({{-0.085, 0.018, 0.012, 0, 0.05}, {-0.05, 0.024, 0.014, 0, 0.016},
                     {0, 0.026, 0.014, 0, 0}, {0.05, 0.024, 0.014, 0, 0.016},
                     {0.085, 0.018, 0.012, 0, 0.05}},
                    kX, kY, 6);
  // A cap with a peak, for pedestrians.
  Mesh cap = Loft({{h * 0.62, 0.09, 0.107, 0, -0.004, 0.2}, {h * 0.9, 0.087, 0.1},
                   {h * 1.04, 0.06, 0.07}, {h * 1.1, 0.02, 0.02}},
                  kY, kX, 10);
  cap.Append(Loft({{h * 0.68, 0.07, 0.05, 0, 0.1}, {h * 0.71, 0.07, 0.05, 0, 0.1}}, kY, kX, 8));
  m["Cap"] = cap;
  // A cape from the shoulders to the backs of the knees, flaring out behind.
  m["Cape"] = Loft({{-0.85, 0.3, 0.018, 0, -0.32}, {-0.5, 0.26, 0.02, 0, -0.22},
                    {-0.15, 0.22, 0.025, 0, -0.16}, {0.12, 0.2, 0.03, 0, -0.14},
                    {0.22, 0.16, 0.04, 0, -0.11}},
                   kY, kX, 10);
  m["Belt"] = Loft({{-0.03, 1, 1}, {0.03, 1, 1}}, kY, kX, 10);
  // The chest emblem: a flat diamond.
  m["Emblem"] = Loft({{-0.004, 0.06, 0.05}, {0.006, 0.06, 0.05}, {0.008, 0.04, 0.03}}, kZ, kX, 4,
                     0);
  // A skirt hanging from the waist.
  m["Skirt"] = Loft({{-0.4, 0.2, 0.16}, {-0.2, 0.18, 0.14}, {0.06, 0.15, 0.11}}, kY, kX, 10);
  // Props held in the right hand, along the hand's length (-y), grip at the origin.
  Mesh rifle = Box({0, -0.25, 0.035}, {0.025, 0.45, 0.035});                 // body and barrel
  rifle.Append(Box({0, 0.25, 0.01}, {0.022, 0.14, 0.055}));                  // stock
  rifle.Append(Box({0, -0.05, 0.1}, {0.018, 0.035, 0.05}));                  // magazine
  rifle.Append(Box({0, -0.2, -0.035}, {0.012, 0.06, 0.02}));                 // sight
  m["Rifle"] = rifle;
  Mesh pistol = Box({0, -0.08, 0.03}, {0.018, 0.1, 0.03});
  pistol.Append(Box({0, 0.02, 0.0}, {0.016, 0.03, 0.06}));
  m["Pistol"] = pistol;
  // The drone: a flat body ring, four arms with rotor discs and an eye that turns on the head.
  Mesh drone = Loft({{-0.1, 0.2, 0.2}, {-0.02, 0.32, 0.32}, {0.06, 0.3, 0.3}, {0.12, 0.16, 0.16}},
                    kY, kX, 8, 0.5);
  drone.flat = true;
  for (int i = 0; i < 4; ++i) {
    const V3 dir = i == 0 ? kX : i == 1 ? kZ : i == 2 ? kX * -1 : kZ * -1;
    const V3 arm = dir * 0.45;
    drone.Append(Box(arm * 0.7, {0.03 + std::abs(dir.x) * 0.14, 0.025, 0.03 + std::abs(dir.z) * 0.14}));
    Mesh rotor = Loft({{0.03, 0.2, 0.2, arm.x, arm.z}, {0.05, 0.2, 0.2, arm.x, arm.z}}, kY, kX, 10);
    drone.Append(rotor);
  }
  drone.flat = true;
  m["DroneBody"] = drone;
  Mesh eye = Loft({{-0.1, 0.02, 0.02}, {-0.06, 0.09, 0.09}, {0.02, 0.1, 0.1}, {0.06, 0.06, 0.06}},
                  kY, kX, 8);
  m["DroneEye"] = eye;
  m["DroneLens"] = Loft({{0.07, 0.05, 0.04}, {0.1, 0.045, 0.035}, {0.105, 0.02, 0.015}}, kZ, kX, 8);
  m["RobotEyes"] = Box({0, 0, 0}, {0.075, 0.014, 0.01});
  m["RobotCore"] = Box({0, 0, 0}, {0.05, 0.05, 0.012});
  return m;
}

// ---------------------------------------------------------------------------------------------
// Accessories the playable heroes buy in the shop and wear in play: glasses, hats and masks,
// built around the head mount (the middle of the face at eye height, +z forward) at the heroic
// head's size; the mount scales them to other heads. Item 0 of every kind is nothing at all,
// what a new player wears. Hats clear a helmet, glasses sit before a visor.

struct AccessoryPart {
  std::string name, material;
  Mesh mesh;
};

struct Accessory {
  std::string name;  // "Glasses1": its kind and its index in the shop's list
  std::vector<AccessoryPart> parts;
};

// An open band round the head, from `bottom` to `top` on y: an elliptical wall of half sizes `a`
// (x) and `b` (z), centred `forward` before the head's axis, `thickness` thick.
Mesh Band(double bottom, double top, double a, double b, double forward, double thickness, int sides) {
  Mesh m;
  m.flat = true;
  auto ring = [&](double y, double grow) {
    std::vector<int> row;
    for (int j = 0; j < sides; ++j) {
      const double phi = 2 * std::numbers::pi * j / sides;
      row.push_back(m.Add({(a + grow) * std::cos(phi), y, forward + (b + grow) * std::sin(phi)}));
    }
    return row;
  };
  // Walls out, top, in, bottom: each quad between two consecutive rings faces out of the band.
  const std::vector<std::vector<int>> rings = {ring(bottom, 0), ring(top, 0), ring(top, -thickness),
                                               ring(bottom, -thickness)};
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const std::vector<int>& lo = rings[r];
    const std::vector<int>& hi = rings[(r + 1) % rings.size()];
    for (int j = 0; j < sides; ++j) {
      const int k = (j + 1) % sides;
      m.Triangle(lo[j], hi[j], lo[k]);
      m.Triangle(hi[j], hi[k], lo[k]);
    }
  }
  return m;
}

// Two lenses along z at eye height, `half` their half sizes, centred `apart` from the nose.
Mesh Lenses(double apart, double halfWidth, double halfHeight, double front, double depth) {
  Mesh m;
  for (int side = -1; side <= 1; side += 2)
    m.Append(Loft({{front - depth, halfWidth, halfHeight, side * apart, -0.006},
                   {front, halfWidth * 0.96, halfHeight * 0.96, side * apart, -0.006}},
                  kZ, kX, 12));
  return m;
}

// The bridge over the nose and the temples back over the ears.
Mesh GlassesFrame(double front, double halfSpan) {
  Mesh m = Box({0, 0.012, front + 0.002}, {0.014, 0.003, 0.003});
  for (int side = -1; side <= 1; side += 2)
    m.Append(Box({side * halfSpan, 0.012, front - 0.06}, {0.003, 0.004, 0.062}));
  return m;
}

std::vector<Accessory> HeadAccessories() {
  std::vector<Accessory> all;
  const double front = 0.124;  // lenses just before the tip of the nose
  // Glasses.
  all.push_back({"Glasses0", {}});
  Mesh aviatorFrame = GlassesFrame(front, 0.09);
  aviatorFrame.Append(Box({0, 0.029, front - 0.002}, {0.078, 0.003, 0.004}));
  all.push_back({"Glasses1", {{"Lenses", "VisorDark", Lenses(0.043, 0.032, 0.025, front, 0.006)},
                              {"Frame", "SuitGold", aviatorFrame}}});
  all.push_back({"Glasses2", {{"Rims", "SuitBlack", Lenses(0.04, 0.029, 0.029, front - 0.002, 0.004)},
                              {"Lenses", "LensBlue", Lenses(0.04, 0.024, 0.024, front + 0.001, 0.004)},
                              {"Frame", "SuitBlack", GlassesFrame(front, 0.09)}}});
  // A wrap-around band across the eyes; the loft runs along x with its v axis pointing back.
  all.push_back({"Glasses3", {{"Band", "GlowMagenta",
                               Loft({{-0.1, 0.018, 0.01, 0.006, -0.03}, {-0.07, 0.022, 0.012, 0.006, -0.095},
                                     {0, 0.026, 0.012, 0.006, -front - 0.004}, {0.07, 0.022, 0.012, 0.006, -0.095},
                                     {0.1, 0.018, 0.01, 0.006, -0.03}},
                                    kX, kY, 6)}}});
  // Hats.
  all.push_back({"Hat0", {}});
  Mesh capPeak = Loft({{0.05, 0.085, 0.075, 0, 0.11}, {0.058, 0.082, 0.072, 0, 0.11}}, kY, kX, 12);
  all.push_back({"Hat1", {{"Crown", "SuitRed",
                           Loft({{0.045, 0.106, 0.124, 0, -0.004}, {0.095, 0.102, 0.12}, {0.135, 0.086, 0.1},
                                 {0.163, 0.05, 0.058}, {0.172, 0.012, 0.012}},
                                kY, kX, 12)},
                          {"Peak", "SuitWhite", capPeak},
                          {"Button", "SuitWhite", Box({0, 0.175, 0}, {0.012, 0.006, 0.012})}}});
  all.push_back({"Hat2", {{"Brim", "SuitBlack", Loft({{0.06, 0.17, 0.185}, {0.072, 0.168, 0.183}}, kY, kX, 16)},
                          {"Crown", "SuitBlack",
                           Loft({{0.06, 0.106, 0.122}, {0.15, 0.1, 0.115}, {0.27, 0.11, 0.126}, {0.272, 0.04, 0.045}},
                                kY, kX, 16)},
                          {"Band", "SuitRed", Loft({{0.072, 0.108, 0.124}, {0.104, 0.106, 0.122}}, kY, kX, 16)}}});
  Mesh crown = Band(0.07, 0.125, 0.106, 0.124, 0, 0.008, 20);
  Mesh gems;
  for (int i = 0; i < 5; ++i) {
    // Points around the band, the first over the forehead.
    const double angle = 2 * std::numbers::pi * i / 5;
    const double x = 0.1 * std::sin(angle), z = 0.118 * std::cos(angle);
    crown.Append(Loft({{0.12, 0.02, 0.02, x, z}, {0.19, 0.003, 0.003, x, z}}, kY, kX, 4, 0.5));
    gems.Append(Box({x * 1.06, 0.097, z * 1.06}, {0.012, 0.012, 0.012}));
  }
  all.push_back({"Hat3", {{"Band", "SuitGold", crown}, {"Gems", "GlowRed", gems}}});
  // Masks.
  all.push_back({"Mask0", {}});
  Mesh tails;
  for (int side = -1; side <= 1; side += 2)
    tails.Append(Box({side * 0.02, -0.03, -0.114}, {0.012, 0.045, 0.004}));
  all.push_back({"Mask1", {{"Band", "SuitRed",
                            Band(-0.014, 0.03, 0.091, 0.109, 0.008, 0.008, 16)},
                           {"Tails", "SuitRed", tails},
                           {"Eyes", "SuitWhite", Lenses(0.036, 0.022, 0.012, 0.121, 0.006)}}});
  // A scarf over the mouth and nose, with its knot's point hanging down in front.
  all.push_back({"Mask2", {{"Scarf", "SuitGreen",
                            Loft({{-0.135, 0.058, 0.066, 0, 0.01}, {-0.09, 0.069, 0.082, 0, 0.024},
                                  {-0.04, 0.085, 0.102, 0, 0.016}, {-0.014, 0.087, 0.106, 0, 0.014},
                                  {-0.01, 0.08, 0.098, 0, 0.012}},
                                 kY, kX, 14)},
                           {"Point", "SuitGreen", Loft({{0.085, 0.045, 0.05, 0, 0.12}, {0.092, 0.04, 0.045, 0, 0.12}},
                                                       kZ, kX, 3, 0.75)}}});
  Mesh filters;
  for (int side = -1; side <= 1; side += 2)
    filters.Append(Loft({{0.085, 0.022, 0.022, side * 0.055, 0.068}, {0.125, 0.024, 0.024, side * 0.055, 0.068},
                         {0.13, 0.016, 0.016, side * 0.055, 0.068}},
                        kZ, kX, 10));
  all.push_back({"Mask3", {{"Snout", "SuitSilver",
                            Loft({{0.07, 0.05, 0.04, 0, 0.045}, {0.12, 0.045, 0.036, 0, 0.048},
                                  {0.152, 0.03, 0.026, 0, 0.05}, {0.158, 0.015, 0.012, 0, 0.05}},
                                 kZ, kX, 10)},
                           {"Filters", "SuitBlack", filters},
                           {"Strap", "SuitBlack",
                            Band(-0.03, -0.016, 0.088, 0.106, 0.01, 0.006, 16)}}});
  return all;
}

// ---------------------------------------------------------------------------------------------
// Colours

struct Colour {
  std::string name;
  double r, g, b;
  bool glow = false;  // drawn unlit, so it shines in shade too
};

const std::vector<Colour>& Palette() {
  static const std::vector<Colour> palette = {
      // skin tones
      {"SkinLight", 0.93, 0.76, 0.64}, {"SkinTan", 0.8, 0.6, 0.45},
      {"SkinBrown", 0.58, 0.39, 0.27}, {"SkinDark", 0.38, 0.25, 0.18},
      // hair
      {"HairBlack", 0.08, 0.07, 0.07}, {"HairBrown", 0.32, 0.2, 0.11},
      {"HairBlond", 0.85, 0.7, 0.38}, {"HairGrey", 0.62, 0.62, 0.6},
      {"HairWhite", 0.92, 0.93, 0.95},
      // saturated hero and enemy colours
      {"SuitBlue", 0.08, 0.22, 0.78}, {"SuitRed", 0.85, 0.08, 0.1},
      {"SuitGold", 1.0, 0.75, 0.05}, {"SuitBlack", 0.07, 0.07, 0.09},
      {"SuitPurple", 0.5, 0.12, 0.72}, {"SuitTeal", 0.0, 0.7, 0.68},
      {"SuitGreen", 0.12, 0.62, 0.15}, {"SuitOrange", 1.0, 0.42, 0.05},
      {"SuitSilver", 0.78, 0.8, 0.85}, {"SuitWhite", 0.95, 0.95, 0.95},
      {"RacingGreen", 0.2, 0.55, 0.35},
      {"RobotSteel", 0.36, 0.38, 0.42}, {"RobotDark", 0.16, 0.17, 0.2},
      {"RobotRed", 0.8, 0.1, 0.08}, {"DroneShell", 0.85, 0.86, 0.88},
      // muted city clothes
      {"ClothCharcoal", 0.24, 0.25, 0.27}, {"ClothNavy", 0.2, 0.24, 0.34},
      {"ClothDenim", 0.3, 0.37, 0.48}, {"ClothKhaki", 0.6, 0.55, 0.42},
      {"ClothOlive", 0.38, 0.4, 0.28}, {"ClothBrick", 0.55, 0.3, 0.26},
      {"ClothCream", 0.84, 0.8, 0.7}, {"ClothGrey", 0.52, 0.53, 0.55},
      {"ClothPlum", 0.42, 0.3, 0.4}, {"ClothMustard", 0.68, 0.56, 0.28},
      {"ClothSage", 0.5, 0.58, 0.5}, {"ClothBrown", 0.36, 0.27, 0.2},
      {"ShoeBlack", 0.1, 0.1, 0.11}, {"ShoeBrown", 0.3, 0.2, 0.13},
      {"ShoeWhite", 0.85, 0.85, 0.83},
      // glows
      {"GlowRed", 1.0, 0.15, 0.1, true}, {"GlowCyan", 0.3, 0.95, 1.0, true},
      {"GlowYellow", 1.0, 0.9, 0.3, true}, {"VisorDark", 0.1, 0.14, 0.2},
      {"GlowMagenta", 1.0, 0.25, 0.8, true}, {"LensBlue", 0.55, 0.8, 0.95},
  };
  return palette;
}

// ---------------------------------------------------------------------------------------------
// Looks: who wears what

enum class Hair { None, Short, Long, Bun };
enum class Headwear { None, Helmet, Cap };

struct Look {
  std::string name;
  std::string build;
  double height;
  std::string skin, top, sleeves, hands, legs, shins, feet;  // colours per body region
  Hair hair = Hair::None;
  std::string hairColour = "";
  Headwear headwear = Headwear::None;
  std::string headwearColour = "", visor = "";
  std::string cape = "", belt = "", emblem = "", skirt = "";  // empty: none
  bool props = false;                     // rifle and pistol in the right hand (playable heroes)
  bool robot = false;
};

const std::vector<Look>& Looks() {
  // name, build, height, skin, top, sleeves (lower arms), hands, legs, shins, feet
  static const std::vector<Look> looks = {
      // Playable heroes: saturated, each with its own silhouette.
      {"HeroCharacter", "Heroic", 1.85, "SkinLight", "SuitBlue", "SuitBlue", "SuitSilver",
       "SuitBlue", "SuitSilver", "SuitSilver", Hair::Short, "HairBlack", Headwear::None, "", "",
       "SuitOrange", "SuitSilver", "SuitOrange", "", true},
      {"HeroVolt", "Heroic", 1.82, "SkinBrown", "SuitBlack", "SuitGold", "SuitGold", "SuitBlack",
       "SuitBlack", "SuitGold", Hair::None, "", Headwear::Helmet, "SuitGold", "GlowCyan", "",
       "SuitGold", "SuitGold", "", true},
      {"HeroNova", "Heroine", 1.76, "SkinTan", "SuitPurple", "SuitPurple", "SuitTeal", "SuitPurple",
       "SuitTeal", "SuitTeal", Hair::Long, "HairWhite", Headwear::None, "", "", "SuitTeal",
       "SuitTeal", "SuitWhite", "", true},
      {"HeroTitan", "Titan", 1.95, "SkinDark", "SuitGreen", "SkinDark", "SuitOrange", "SuitBlack",
       "SuitBlack", "SuitOrange", Hair::Short, "HairBlack", Headwear::None, "", "", "",
       "SuitOrange", "SuitOrange", "", true},
      // The physics car's driver: racing overalls and a helmet.
      {"Driver", "Average", 1.8, "SkinTan", "RacingGreen", "RacingGreen", "ShoeBlack",
       "RacingGreen", "RacingGreen", "ShoeBlack", Hair::None, "", Headwear::Helmet, "SuitWhite",
       "VisorDark", "", "ShoeBlack", "", ""},
      // Pedestrians: muted city clothes, many sizes.
      {"PedestrianOffice", "Average", 1.8, "SkinLight", "ClothCharcoal", "ClothCharcoal",
       "SkinLight", "ClothCharcoal", "ClothCharcoal", "ShoeBlack", Hair::Short, "HairBrown"},
      {"PedestrianJogger", "Slim", 1.68, "SkinBrown", "ClothBrick", "SkinBrown", "SkinBrown",
       "ClothGrey", "SkinBrown", "ShoeWhite", Hair::Bun, "HairBlack"},
      {"PedestrianStudent", "Average", 1.72, "SkinTan", "ClothOlive", "ClothOlive", "SkinTan",
       "ClothDenim", "ClothDenim", "ShoeWhite", Hair::None, "", Headwear::Cap, "ClothNavy"},
      {"PedestrianElder", "Heavy", 1.65, "SkinLight", "ClothCream", "ClothCream", "SkinLight",
       "ClothBrown", "ClothBrown", "ShoeBrown", Hair::Short, "HairGrey"},
      {"PedestrianWorker", "Heavy", 1.84, "SkinDark", "ClothMustard", "SkinDark", "SkinDark",
       "ClothNavy", "ClothNavy", "ShoeBrown", Hair::Short, "HairBlack"},
      {"PedestrianShopper", "Slim", 1.64, "SkinLight", "ClothPlum", "ClothPlum", "SkinLight",
       "ClothCharcoal", "SkinLight", "ShoeBlack", Hair::Long, "HairBrown", Headwear::None, "", "",
       "", "", "", "ClothCharcoal"},
      {"PedestrianTourist", "Average", 1.9, "SkinTan", "ClothSage", "SkinTan", "SkinTan",
       "ClothKhaki", "SkinTan", "ShoeBrown", Hair::Short, "HairBlond"},
      {"PedestrianNurse", "Slim", 1.7, "SkinDark", "ClothNavy", "ClothNavy", "SkinDark",
       "ClothNavy", "ClothNavy", "ShoeWhite", Hair::Long, "HairBlack"},
      // Enemies.
      {"EnemyRobot", "Robot", 1.95, "RobotSteel", "RobotSteel", "RobotDark", "RobotDark",
       "RobotDark", "RobotSteel", "RobotDark", Hair::None, "", Headwear::None, "", "GlowRed", "",
       "RobotRed", "GlowRed", "", false, true},
  };
  return looks;
}

// ---------------------------------------------------------------------------------------------
// Templates

// Writes an object tree as indented JSON, one object per line where it fits.
class TreeWriter {
 public:
  struct Object {
    std::string name;
    V3 position = {};
    std::string mesh = "", material = "";
    V3 scale{1, 1, 1};
    bool active = true;
  };
  void Open(const Object& o) {
    if (!first_) text_.back() += ",";
    Line("{\"name\": \"" + o.name + "\"");
    first_ = true;
    std::string s;
    if (!o.active) s += ", \"active\": false";
    const V3 position = o.position, scale = o.scale;
    const std::string &mesh = o.mesh, &material = o.material;
    if (position.x != 0 || position.y != 0 || position.z != 0) s += ", \"position\": " + Vec(position);
    if (scale.x != 1 || scale.y != 1 || scale.z != 1) s += ", \"scale\": " + Vec(scale);
    if (!mesh.empty())
      s += ", \"components\": [{\"type\": \"MeshFilter\", \"fields\": {\"mesh\": \"" + mesh +
           "\"}}, {\"type\": \"MeshRenderer\", \"fields\": {\"material\": \"" + material + "\"}}]";
    text_.back() += s;
    open_.push_back(false);
  }
  // A use of another template, as a leaf.
  void Template(const std::string& templateName, const std::string& name) {
    if (!first_) text_.back() += ",";
    Line("{\"template\": \"" + templateName + "\", \"name\": \"" + name + "\"}");
    first_ = false;
  }
  // The next objects are children of the one opened last.
  void Children() {
    text_.back() += ", \"children\": [";
    open_.back() = true;
    first_ = true;
    ++depth_;
  }
  void Close() {
    if (open_.back()) {
      --depth_;
      text_.back() += "]";
    }
    text_.back() += "}";
    open_.pop_back();
    first_ = false;
  }
  std::string Text() const {
    std::string all;
    for (const auto& l : text_) all += l + "\n";
    return all;
  }

 private:
  void Line(const std::string& s) { text_.push_back(std::string(depth_ * 2, ' ') + s); }
  std::vector<std::string> text_;
  std::vector<bool> open_;
  bool first_ = true;
  int depth_ = 0;
};

struct Output {
  fs::path root;
  std::set<std::string> colours = {};  // materials used
  int files = 0;

  void Write(const fs::path& relative, const std::string& text) {
    fs::path path = root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
    ++files;
  }
};

// The body template of one look.
std::string BodyTemplate(const Look& look, Output& out) {
  const Build* build = nullptr;
  for (const Build& b : Builds())
    if (b.name == look.build) build = &b;
  const Build& b = *build;
  const Skeleton s = SkeletonOf(b);
  const double scale = look.height / b.height;
  auto part = [&](const std::string& p) { return b.name + "_" + p; };
  auto use = [&](const std::string& colour) {
    out.colours.insert(colour);
    return colour;
  };

  TreeWriter w;
  w.Open({"Armature", {}, "", "", {scale, scale, scale}});
  w.Children();
  w.Open({"Hips", {0, s.hipsY, 0}, part("Pelvis"), use(look.legs)});
  w.Children();
  if (!look.belt.empty()) {
    w.Open({"Belt", {0, 0.07, 0}, "Belt", use(look.belt),
           {b.waistWidth * 1.08, 1, b.waistDepth * 1.1}});
    w.Close();
  }
  if (!look.skirt.empty()) {
    w.Open({"Skirt", {}, "Skirt", use(look.skirt)});
    w.Close();
  }
  w.Open({"Spine", {0, s.spine, 0}, part("Abdomen"), use(look.top)});
  w.Children();
  w.Open({"Chest", {0, s.chest, 0}, part("Chest"), use(look.top)});
  w.Children();
  if (!look.emblem.empty()) {
    w.Open({"Emblem", {0, s.chest * 0.7, b.chestDepth + b.bust}, "Emblem", use(look.emblem)});
    w.Close();
  }
  if (look.robot) {
    w.Open({"Core", {0, s.chest * 0.55, b.chestDepth + 0.005}, "RobotCore", use(look.emblem)});
    w.Close();
  }
  if (!look.cape.empty()) {
    w.Open({"Cape", {0, 0, -0.01}, "Cape", use(look.cape),
           {b.shoulderWidth / 0.215, 1, 1}});
    w.Close();
  }
  w.Open({"Neck", {0, s.neckBase, 0}, part("Neck"), use(look.skin)});
  w.Children();
  w.Open({"Head", {0, b.neck, 0}, part("Head"), use(look.skin)});
  w.Children();
  const double headScale = s.head / (1.85 / 8);
  const V3 fit{headScale, headScale, headScale};
  if (look.hair != Hair::None) {
    const char* mesh = look.hair == Hair::Short ? "HairShort" : look.hair == Hair::Long ? "HairLong" : "HairBun";
    w.Open({"Hair", {}, mesh, use(look.hairColour), fit});
    w.Close();
  }
  if (look.headwear == Headwear::Helmet) {
    w.Open({"Helmet", {}, "Helmet", use(look.headwearColour), fit});
    w.Close();
    w.Open({"Visor", {0, s.head * 0.5, 0.105 * headScale}, "Visor", use(look.visor), fit});
    w.Close();
  } else if (look.headwear == Headwear::Cap) {
    w.Open({"Cap", {}, "Cap", use(look.headwearColour), fit});
    w.Close();
  }
  if (look.robot) {
    w.Open({"Eyes", {0, s.head * 0.55, 0.12}, "RobotEyes", use(look.visor)});
    w.Close();
  }
  // Glasses, hats and masks are put here: the middle of the face, at eye height. The playable
  // heroes carry the shop's accessories on it, fitted to the head.
  if (look.props) {
    w.Open({"HeadMount", {0, s.head * 0.5, 0.0}, "", "", fit});
    w.Children();
    w.Template("HeadAccessories", "Accessories");
  } else {
    w.Open({"HeadMount", {0, s.head * 0.5, 0.0}});
  }
  w.Close();
  w.Close();  // Head
  w.Close();  // Neck
  for (int side = -1; side <= 1; side += 2) {
    const std::string n = side < 0 ? "Left" : "Right";
    w.Open({n + "Shoulder", {side * (b.shoulderWidth - s.clavicle), s.shoulderY, 0},
           part(n + "Shoulder"), use(look.top)});
    w.Children();
    w.Open({n + "UpperArm", {side * s.clavicle, 0, 0}, part("UpperArm"), use(look.top)});
    w.Children();
    w.Open({n + "LowerArm", {0, -b.upperArm, 0}, part("LowerArm"), use(look.sleeves)});
    w.Children();
    w.Open({n + "Hand", {0, -b.lowerArm, 0}, part("Hand"), use(look.hands)});
    if (look.props && side > 0) {
      // The playable heroes' weapons, shown by the inventory when equipped.
      w.Children();
      w.Open({"Rifle", {0, -b.hand * 0.5, 0.02}, "Rifle", use("SuitBlack"), {1, 1, 1}, false});
      w.Close();
      w.Open({"Pistol", {0, -b.hand * 0.5, 0.02}, "Pistol", use("SuitBlack"), {1, 1, 1}, false});
      w.Close();
    }
    w.Close();
    w.Close();
    w.Close();
    w.Close();
  }
  w.Close();  // Chest
  w.Close();  // Spine
  for (int side = -1; side <= 1; side += 2) {
    const std::string n = side < 0 ? "Left" : "Right";
    w.Open({n + "UpperLeg", {side * b.hipWidth, -0.05 * b.height / 1.85, 0}, part("UpperLeg"),
           use(look.legs)});
    w.Children();
    w.Open({n + "LowerLeg", {0, -b.upperLeg, 0}, part("LowerLeg"), use(look.shins)});
    w.Children();
    w.Open({n + "Foot", {0, -b.lowerLeg, 0}, part("Foot"), use(look.feet)});
    w.Close();
    w.Close();
    w.Close();
  }
  w.Close();  // Hips
  w.Close();  // Armature
  return w.Text();
}

// The accessories on a hero's head mount, every one hidden until a choice shows it.
std::string AccessoriesTemplate(Output& out) {
  TreeWriter w;
  w.Open({"Accessories"});
  w.Children();
  for (const Accessory& accessory : HeadAccessories()) {
    w.Open({accessory.name, {}, "", "", {1, 1, 1}, false});
    if (!accessory.parts.empty()) w.Children();
    for (const AccessoryPart& part : accessory.parts) {
      out.colours.insert(part.material);
      w.Open({part.name, {}, "Acc_" + accessory.name + "_" + part.name, part.material});
      w.Close();
    }
    w.Close();
  }
  w.Close();
  return w.Text();
}

// The drone: a body on "Hips" that bobs and tilts, and an eye on "Head" that turns to look.
std::string DroneTemplate(Output& out) {
  out.colours.insert("DroneShell");
  out.colours.insert("RobotDark");
  out.colours.insert("GlowRed");
  TreeWriter w;
  w.Open({"Armature"});
  w.Children();
  w.Open({"Hips", {0, 0, 0}, "DroneBody", "DroneShell"});
  w.Children();
  w.Open({"Head", {0, -0.12, 0}, "DroneEye", "RobotDark"});
  w.Children();
  w.Open({"Lens", {}, "DroneLens", "GlowRed"});
  w.Close();
  w.Open({"HeadMount", {0, 0, 0.1}});
  w.Close();
  w.Close();
  w.Close();
  w.Close();
  return w.Text();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: body_gen <assets folder>\n");
    return 2;
  }
  Output out{argv[1]};
  for (const Build& b : Builds())
    for (const auto& [name, mesh] : PartsOf(b))
      out.Write("meshes/" + b.name + "_" + name + ".json", MeshJson(mesh));
  for (const auto& [name, mesh] : Accessories()) out.Write("meshes/" + name + ".json", MeshJson(mesh));
  for (const Look& look : Looks()) out.Write("templates/" + look.name + "Body.json", BodyTemplate(look, out));
  out.Write("templates/EnemyDroneBody.json", DroneTemplate(out));
  for (const Accessory& accessory : HeadAccessories())
    for (const AccessoryPart& part : accessory.parts)
      out.Write("meshes/Acc_" + accessory.name + "_" + part.name + ".json", MeshJson(part.mesh));
  out.Write("templates/HeadAccessories.json", AccessoriesTemplate(out));
  for (const Colour& c : Palette()) {
    if (!out.colours.contains(c.name)) continue;
    out.Write("materials/" + c.name + ".json",
              std::string("{\"shader\": \"") + (c.glow ? "Unlit/Color" : "Standard") +
                  "\", \"color\": [" + Num(c.r) + ", " + Num(c.g) + ", " + Num(c.b) + ", 1]}\n");
  }
  for (const std::string& name : out.colours) {
    bool known = false;
    for (const Colour& c : Palette()) known |= c.name == name;
    if (!known) {
      std::fprintf(stderr, "body_gen: colour \"%s\" is not in the palette\n", name.c_str());
      return 1;
    }
  }
  std::printf("body_gen: %d files under %s\n", out.files, out.root.c_str());
  return 0;
}
