/*
 * Turns a finished Layout into the asset files of the scene: meshes, materials, templates and the
 * road data. CityWriter builds a tree of Nodes, one branch per part of the city, and WriteNode
 * prints that tree as the City template. Drawing and collision take separate ways: Districts
 * merges the visible surfaces into meshes per render chunk, while Ground and Blocks lay out
 * colliders that must match them in place and height. Streets collects benches and parking bays as
 * it places furniture, so it has to run before RoadNetwork is called. Nodes refer to meshes,
 * materials and other nodes by name, so those strings must agree.
 */
#include "tools/city/city_scene.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/city/city_geometry.h"
#include "tools/city/city_random.h"
#include "tools/city/road_network.h"

namespace city {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A seed apart from the layout's, so a change to the props' draws leaves the buildings as they
// are.
constexpr std::uint64_t kPropSeed = 77;
// Street furniture lives on its own layer, so cameras can stop drawing it at a shorter distance.
constexpr int kPropLayer = 10;
constexpr double kLampSpacing = 28;
constexpr double kLampInset = 0.6;
constexpr double kTreeInset = 1.6;
constexpr double kParkTreeSpacing = 14;
constexpr double kBenchSpacing = 12;

// Two decimals are a centimetre for positions. Rounding -0.004 gives -0.0, which json would print
// with its sign, so zero is returned plain.
double Round(double v, double scale = 100) {
  double r = std::round(v * scale) / scale;
  return r == 0 ? 0.0 : r;
}
json Vec(const dvec3& v) { return json::array({Round(v.x), Round(v.y), Round(v.z)}); }

// The turn about y, 0..360 degrees, that points an object's forward (+z) along `forward`.
double HeadingOf(const dvec3& forward) {
  // x comes first in atan2 because 0 degrees is +z and 90 is +x. For -x it gives -90, which
  // becomes 270.
  double heading = std::atan2(forward.x, forward.z) * 180 / std::numbers::pi;
  return heading < 0 ? heading + 360 : heading;
}

// An object tree written one object per line, children indented, so the file reads (and diffs)
// as the city's outline.
struct Node {
  json head;  // name, tag, layer, position, components ... (everything but children)
  std::vector<Node> children;
};

// Splices the children into the head's own dump: the text loses its closing brace, gains a
// children list and gets the brace back at the end. The head must be a json object for this to
// work. No newline follows a node, because its parent writes the comma and the line break after
// it.
void WriteNode(std::ostream& out, const Node& node, int depth) {
  std::string pad(static_cast<std::size_t>(depth) * 2, ' ');
  std::string head = node.head.dump();
  if (node.children.empty()) {
    out << pad << head;
    return;
  }
  head.pop_back();  // the closing brace
  out << pad << head << (node.head.empty() ? "" : ", ") << "\"children\": [\n";
  for (std::size_t k = 0; k < node.children.size(); ++k) {
    WriteNode(out, node.children[k], depth + 1);
    out << (k + 1 < node.children.size() ? ",\n" : "\n");
  }
  out << pad << "]}";
}

Node Named(const std::string& name) { return {json{{"name", name}}, {}}; }

Node Use(const std::string& templateName, const Placement& at, double scale = 1) {
  json head = {{"template", templateName}, {"position", Vec(at.position)}};
  if (at.heading != 0) head["rotation"] = json::array({0, Round(at.heading, 10), 0});
  if (scale != 1) head["scale"] = json::array({Round(scale), Round(scale), Round(scale)});
  return {head, {}};
}

json Drawn(const std::string& mesh, const std::string& material, bool castShadows) {
  json renderer = {{"type", "MeshRenderer"}, {"fields", {{"material", material}}}};
  if (!castShadows) renderer["fields"]["castShadows"] = false;
  return json::array({{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}}, renderer});
}

// Takes opposite corners and stores middle and size: (-0.15, 0, -0.15) and (0.15, 8, 0.15) become
// centre (0, 4, 0) and size (0.3, 8, 0.3). lo must be the smaller corner on every axis, or a size
// turns negative.
json Box(const dvec3& lo, const dvec3& hi) {
  return {{"type", "BoxCollider"}, {"fields", {{"center", Vec((lo + hi) * 0.5)}, {"size", Vec(hi - lo)}}}};
}

void WriteJson(const fs::path& path, const json& value, int indent = -1) {
  std::ofstream out(path);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  out << value.dump(indent) << "\n";
}

class CityWriter {
 public:
  CityWriter(const Layout& layout, const fs::path& assets) : layout_(layout), assets_(assets), random_(kPropSeed) {}

  // The draws from random_ all happen inside Streets and its helpers, so moving the other parts
  // changes only the order of the children. The folders come first because opening a stream does
  // not create them.
  void Write() {
    fs::create_directories(assets_ / "meshes");
    fs::create_directories(assets_ / "materials");
    fs::create_directories(assets_ / "templates");
    fs::create_directories(assets_ / "resources");
    WriteMaterials();
    WritePropTemplates();
    Node root{json{{"name", "City"}}, {}};
    root.children.push_back(Atmosphere());
    root.children.push_back(Sun());
    root.children.push_back(Ground());
    root.children.push_back(Districts());
    root.children.push_back(Blocks());
    root.children.push_back(Streets());
    root.children.push_back(Signals());
    root.children.push_back(Landmarks());
    root.children.push_back(Navigation());
    std::ofstream out(assets_ / "templates" / "City.json");
    WriteNode(out, root, 0);
    out << "\n";
    WriteJson(assets_ / "resources" / "CityRoads.json", RoadNetwork(layout_, benches_, parking_));
  }

 private:
  void WriteMaterials() {
    struct Entry {
      Surface surface;
      const char* texture;
    };
    const Entry entries[] = {
        {Surface::Brick, "city/FacadeBrick"},   {Surface::Concrete, "city/FacadeConcrete"},
        {Surface::Glass, "city/FacadeGlass"},   {Surface::Shops, "city/Shopfront"},
        {Surface::Roof, "city/Roof"},           {Surface::Pavement, "city/Pavement"},
        {Surface::Road, "city/Road"},           {Surface::Grass, "city/Grass"},
        {Surface::Water, "city/Water"},         {Surface::Markings, "city/Props"},
    };
    // The file is named after SurfaceName, the same string Drawn gets as its material, so each
    // Surface needs an entry here.
    for (const Entry& e : entries)
      WriteJson(assets_ / "materials" / (std::string(SurfaceName(e.surface)) + ".json"),
                {{"shader", "Standard"}, {"color", {1, 1, 1, 1}}, {"mainTexture", e.texture}});
    // Lit signal lenses glow whatever the sun does.
    WriteJson(assets_ / "materials" / "CitySignalLamp.json",
              {{"shader", "Unlit/Texture"}, {"color", {1, 1, 1, 1}}, {"mainTexture", "city/Props"}});
  }

  void WriteMesh(const std::string& name, const MeshBuilder& mesh) { mesh.Write(assets_ / "meshes" / (name + ".json")); }

  // A prop: its model, drawn from the props atlas, and a box around its solid part.
  void PropTemplate(const std::string& name, const MeshBuilder& model, const dvec3& lo, const dvec3& hi,
                    const std::string& tag = "") {
    WriteMesh(name, model);
    json t = {{"name", name}, {"layer", kPropLayer}};
    if (!tag.empty()) t["tag"] = tag;
    json components = Drawn(name, SurfaceName(Surface::Markings), true);
    components.push_back(Box(lo, hi));
    t["components"] = components;
    WriteJson(assets_ / "templates" / (name + ".json"), t, 2);
  }

  // The signal head's three lenses are lamps of their own, switched by the vehicle kit's
  // TrafficLightLamp to show one signal's phase; which one is set where the light is placed.
  void TrafficLightTemplate() {
    WriteMesh("TrafficLight", TrafficLightModel());
    json t = {{"name", "TrafficLight"}, {"layer", kPropLayer}};
    json components = Drawn("TrafficLight", SurfaceName(Surface::Markings), true);
    components.push_back(Box({-0.2, 0, -0.2}, {0.2, 4.8, 0.2}));
    // The three paths name the children made below, so a lens renamed there must be renamed here
    // too.
    components.push_back({{"type", "TrafficLightLamp"},
                          {"fields", {{"redLamp", "./Red"}, {"amberLamp", "./Amber"}, {"greenLamp", "./Green"}}}});
    t["components"] = components;
    struct Lens {
      const char* name;
      tiles::Swatch colour;
      double height;
    };
    const Lens lenses[] = {{"Red", tiles::kSignalRed, 4.55}, {"Amber", tiles::kSignalAmber, 4.17},
                           {"Green", tiles::kSignalGreen, 3.79}};
    json children = json::array();
    for (const Lens& lens : lenses) {
      std::string mesh = std::string("SignalLamp") + lens.name;
      WriteMesh(mesh, SignalLampModel(lens.colour));
      children.push_back({{"name", lens.name},
                          {"layer", kPropLayer},
                          {"position", {0, lens.height, 0.15}},
                          {"components", Drawn(mesh, "CitySignalLamp", false)}});
    }
    t["children"] = children;
    WriteJson(assets_ / "templates" / "TrafficLight.json", t, 2);
  }

  // The boxes start at y 0, so a prop's origin is its foot and placing it at kKerbHeight stands it
  // on the sidewalk. They can be much narrower than the model: a Tree blocks 0.5 m by 0.5 m up to
  // 3.2 m.
  void WritePropTemplates() {
    PropTemplate("StreetLamp", StreetLampModel(), {-0.15, 0, -0.15}, {0.15, 8, 0.15});
    TrafficLightTemplate();
    PropTemplate("Bench", BenchModel(), {-0.9, 0, -0.26}, {0.9, 0.9, 0.22});
    PropTemplate("StreetSign", StreetSignModel(), {-0.06, 0, -0.06}, {0.06, 3.2, 0.06});
    PropTemplate("Tree", TreeModel(), {-0.25, 0, -0.25}, {0.25, 3.2, 0.25});
    PropTemplate("Conifer", ConiferModel(), {-0.25, 0, -0.25}, {0.25, 2, 0.25});
    WriteMesh("CityRamp", RampModel());
    // A box collider would turn the slope into a block, so the ramp collides with its own mesh.
    // Unlike the other props it is tagged Ground and stays off kPropLayer.
    json ramp = {{"name", "CityRamp"}, {"tag", "Ground"},
                 {"components", Drawn("CityRamp", SurfaceName(Surface::Pavement), true)}};
    ramp["components"].push_back({{"type", "MeshCollider"}});
    ramp["components"].push_back({{"type", "ColliderMeshFromFilter"}, {"fields", {{"source", "."}}}});
    WriteJson(assets_ / "templates" / "CityRamp.json", ramp, 2);
  }

  // Fog and sky share one horizon colour, so distant ground fades into the sky without a visible
  // edge. Giving either its own value would bring that edge back.
  Node Atmosphere() {
    // Haze that thickens past a few hundred metres into the horizon's colour, under a summer
    // sky with fair-weather clouds.
    const json horizon = {0.74, 0.8, 0.86, 1};
    Node n = Named("Atmosphere");
    n.head["components"] = json::array({{{"type", "RenderSettings"},
                                         {"fields",
                                          {{"ambientLight", {0.42, 0.45, 0.5, 1}},
                                           {"fog", true},
                                           {"fogMode", 1},
                                           {"fogColor", horizon},
                                           {"fogStartDistance", 180},
                                           {"fogEndDistance", 900},
                                           {"skyHorizonColor", horizon},
                                           {"skyZenithColor", {0.27, 0.49, 0.84, 1}},
                                           {"skyGroundColor", {0.5, 0.52, 0.54, 1}},
                                           {"skyCloudCover", 0.45}}}}});
    return n;
  }

  Node Sun() {
    Node n = Named("Sun");
    n.head["rotation"] = {48, -35, 0};
    n.head["components"] = json::array({{{"type", "Light"},
                                         {"fields",
                                          {{"color", {1, 0.95, 0.86, 1}},
                                           {"intensity", 1.05},
                                           {"shadows", true},
                                           {"shadowDistance", 140}}}}});
    return n;
  }

  // The walkers' navigation mesh: sized for a person, and coarse enough that the whole city
  // and its outskirts bake in one go.
  Node Navigation() {
    // agentClimb of 0.4 m has to stay above the 0.15 m kerbs, or road and sidewalk would fall
    // apart into separate areas. The 0.3 m roundabout islands are within it as well.
    Node n = Named("Navigation");
    n.head["components"] = json::array({{{"type", "NavMeshSettings"},
                                         {"fields", {{"agentRadius", 0.45}, {"agentHeight", 1.9},
                                                     {"agentClimb", 0.4}, {"cellSize", 0.4},
                                                     {"cellHeight", 0.2}}}}});
    return n;
  }

  Node Ground() {
    Node g = Named("Ground");
    const double south = LineAt(kRiverRow) + HalfRoad(kRiverRow);
    const double north = LineAt(kRiverRow + 1) - HalfRoad(kRiverRow + 1);
    // These nodes carry no position, so the box corners are world coordinates.
    auto slab = [&](const std::string& name, const dvec3& lo, const dvec3& hi) {
      Node n = Named(name);
      n.head["tag"] = "Ground";
      n.head["components"] = json::array({Box(lo, hi)});
      g.children.push_back(n);
    };
    // Under the roads; the raised blocks and sidewalks have their own.
    slab("South", {-kHalfGround, -2, -kHalfGround}, {kHalfGround, 0, south});
    slab("North", {-kHalfGround, -2, north}, {kHalfGround, 0, kHalfGround});
    slab("RiverBed", {-kHalfGround, kRiverBed - 1, south}, {kHalfGround, kRiverBed, north});
    for (int i = 0; i <= kCells; ++i) {
      // The decks span the channel with their tops at 0, level with the slabs on both banks. They
      // are only as wide as the carriageway; Blocks adds the sidewalks of the river cells beside
      // them.
      double x = LineAt(i), h = HalfRoad(i);
      slab("Bridge" + std::to_string(i), {x - h, -1.2, south}, {x + h, 0, north});
    }
    Node out = Named("Outskirts");
    out.head["tag"] = "Ground";
    json boxes = json::array();
    for (const Rect& r : Outskirts()) boxes.push_back(Box({r.x0, kRiverBed, r.z0}, {r.x1, kKerbHeight, r.z1}));
    out.head["components"] = boxes;
    g.children.push_back(out);
    for (const Junction& j : layout_.junctions) {
      if (!j.roundabout) continue;
      dvec3 c = j.centre();
      Node island = Named("Island" + std::to_string(j.i) + "_" + std::to_string(j.j));
      island.head["tag"] = "Ground";
      // Seven metres square and two kerbs high, 0.3 m. Landmarks sets the obelisk and the conifer
      // at this same height, so the two must change together.
      island.head["components"] = json::array({Box(c + dvec3(-3.5, 0, -3.5), c + dvec3(3.5, 2 * kKerbHeight, 3.5))});
      g.children.push_back(island);
    }
    return g;
  }

  // Cells two by two share one set of meshes per Surface, which gives 5 by 5 chunks over the ten
  // rows and columns. The buildings' closed shells go into a separate mesh per cell, which Blocks
  // picks up by the name written here.
  Node Districts() {
    std::map<int, SurfaceMeshes> districts;
    for (const Cell& cell : layout_.cells) {
      SurfaceMeshes& drawn = districts[cell.district()];
      AddCellGround(layout_, cell, drawn);
      MeshBuilder solid;
      for (const Building& b : cell.buildings) AddBuilding(b, drawn, solid);
      if (!solid.empty()) WriteMesh("City" + cell.name() + "Solid", solid);
    }
    // Repeats the formula of Cell::district and has to change with it. A point on a grid line
    // falls in the cell to its north or east; the last line at 640 gives (640 + 640) / 128 = 10,
    // which the clamp brings back to 9.
    auto districtOf = [](double x, double z) {
      int i = std::clamp(static_cast<int>((x + kHalfCity) / kPitch), 0, kCells - 1);
      int j = std::clamp(static_cast<int>((z + kHalfCity) / kPitch), 0, kCells - 1);
      return (j / 2) * (kCells / 2) + i / 2;
    };
    for (int line = 0; line <= kCells; ++line) {
      for (int from = 0; from < kCells; ++from) {
        double mid = (LineAt(from) + LineAt(from + 1)) / 2;
        AddRoadSegment(layout_, line, true, from, districts[districtOf(mid, LineAt(line))]);
        AddRoadSegment(layout_, line, false, from, districts[districtOf(LineAt(line), mid)]);
      }
    }
    for (const Junction& j : layout_.junctions) AddJunction(j, districts[districtOf(j.centre().x, j.centre().z)]);
    // The outskirts go with the corner districts' neighbours: a chunk of their own.
    SurfaceMeshes outskirts;
    AddOutskirts(outskirts);
    Node root = Named("Districts");
    auto add = [&](const std::string& name, const SurfaceMeshes& meshes) {
      Node d = Named(name);
      for (const auto& [surface, mesh] : meshes) {
        if (mesh.empty()) continue;
        std::string meshName = name + SurfaceName(surface);
        WriteMesh(meshName, mesh);
        bool flat = surface == Surface::Road || surface == Surface::Pavement || surface == Surface::Grass ||
                    surface == Surface::Water;
        Node part = Named(SurfaceName(surface));
        part.head["components"] = Drawn(meshName, SurfaceName(surface), !flat);
        d.children.push_back(part);
      }
      root.children.push_back(d);
    };
    for (const auto& [k, meshes] : districts) add("CityDistrict" + std::to_string(k), meshes);
    add("CityOutskirts", outskirts);
    return root;
  }

  Node Blocks() {
    Node root = Named("Blocks");
    for (const Cell& cell : layout_.cells) {
      Node block = Named(cell.name());
      const Rect& p = cell.plinth;
      const Rect& b = cell.block;
      Node walk = Named("Sidewalk");
      walk.head["tag"] = "Ground";
      if (cell.kind == CellKind::River) {
        // The quays reach 10 m into the block from either bank and stand on the river bed. Streets
        // puts benches 9 m and trees 5 m in, so a narrower quay could leave them over the water.
        // The last two boxes are the bridges' sidewalks, only as deep as the decks at -1.2, which
        // leaves the river open below.
        const double quay = 10;
        walk.head["components"] = json::array({
            Box({p.x0, kRiverBed, p.z0}, {p.x1, kKerbHeight, b.z0 + quay}),
            Box({p.x0, kRiverBed, b.z1 - quay}, {p.x1, kKerbHeight, p.z1}),
            Box({p.x0, -1.2, b.z0 + quay}, {b.x0, kKerbHeight, b.z1 - quay}),
            Box({b.x1, -1.2, b.z0 + quay}, {p.x1, kKerbHeight, b.z1 - quay}),
        });
      } else {
        walk.head["components"] = json::array({Box({p.x0, -0.5, p.z0}, {p.x1, kKerbHeight, p.z1})});
      }
      block.children.push_back(walk);
      if (!cell.buildings.empty()) {
        // Every building of the block in one static mesh collider: walls to climb, roofs to
        // stand on.
        Node buildings = Named("Buildings");
        // Districts draws these walls already, so the node has a MeshFilter but no renderer. The
        // source path is made of the node names Blocks, cell.name() and Buildings; renaming one of
        // them breaks the link.
        buildings.head["tag"] = "FreeClimb";
        buildings.head["components"] = json::array({
            {{"type", "MeshFilter"}, {"fields", {{"mesh", "City" + cell.name() + "Solid"}}}},
            {{"type", "MeshCollider"}},
            {{"type", "ColliderMeshFromFilter"}, {"fields", {{"source", "./Blocks/" + cell.name() + "/Buildings"}}}},
        });
        block.children.push_back(buildings);
      }
      root.children.push_back(block);
    }
    return root;
  }

  // Lamps along a kerb (and trees between them on avenues), facing the road.
  void Kerbside(Node& street, const dvec3& a, const dvec3& b, const dvec3& outward, bool trees) {
    // a and b must differ, or there is no direction to divide out. Lamps start 10 m in and stop 10
    // m short: a 121 m side gets them at 10, 38, 66 and 94, and trees, half a spacing later, at
    // 24, 52, 80 and 108. outward points to the road, so subtracting it moves a prop back onto the
    // sidewalk.
    double length = glm::length(b - a);
    dvec3 along = (b - a) / length;
    double heading = HeadingOf(outward);
    for (double s = 10; s <= length - 10; s += kLampSpacing) {
      dvec3 at = a + along * s - outward * kLampInset;
      street.children.push_back(Use("StreetLamp", {{at.x, kKerbHeight, at.z}, heading}));
      if (trees && s + kLampSpacing / 2 <= length - 10) {
        dvec3 t = a + along * (s + kLampSpacing / 2) - outward * kTreeInset;
        street.children.push_back(Use("Tree", {{t.x, kKerbHeight, t.z}, random_.Range(0, 360)}, random_.Range(0.8, 1.1)));
      }
    }
  }

  void Park(Node& n, const Cell& cell) {
    const Rect& b = cell.block;
    dvec3 c = b.centre();
    // Trees start on a 14 m grid and shift by up to 3 m each way. The margins of 6 and 4 m are
    // larger than that shift, so none is placed outside the block.
    for (double x = b.x0 + 6; x < b.x1 - 4; x += kParkTreeSpacing) {
      for (double z = b.z0 + 6; z < b.z1 - 4; z += kParkTreeSpacing) {
        double px = x + random_.Range(-3, 3), pz = z + random_.Range(-3, 3);
        if (std::abs(px - c.x) < 5 || std::abs(pz - c.z) < 5) continue;  // the paths
        bool conifer = random_.Chance(0.3);
        n.children.push_back(Use(conifer ? "Conifer" : "Tree", {{px, kKerbHeight, pz}, random_.Range(0, 360)},
                                 random_.Range(0.8, 1.3)));
      }
    }
    // Benches facing the east-west path from both sides.
    for (double x = b.x0 + 8; x < b.x1 - 8; x += kBenchSpacing) {
      // The gap of 6 m either side of the middle keeps benches off the crossing path. Heading 180
      // faces -z, so the bench north of the path looks south at it and the other looks north.
      if (std::abs(x - c.x) < 6) continue;
      Bench(n, {{x, kKerbHeight, c.z + 3}, 180});
      Bench(n, {{x, kKerbHeight, c.z - 3}, 0});
    }
  }

  // Benches must be placed through here, because the second line is how RoadNetwork learns of
  // them. The position counts as world coordinates, which holds because the nodes in Streets have
  // no position of their own.
  void Bench(Node& n, const Placement& at) {
    n.children.push_back(Use("Bench", at));
    benches_.push_back(at);
  }

  Node Streets() {
    Node root = Named("Streets");
    for (const Cell& cell : layout_.cells) {
      Node n = Named(cell.name());
      const Rect& p = cell.plinth;
      const Rect& b = cell.block;
      if (cell.kind == CellKind::River) {
        // Along the quays' roadsides, and benches looking over the water.
        Kerbside(n, {p.x0, 0, p.z0}, {p.x1, 0, p.z0}, {0, 0, -1}, false);
        Kerbside(n, {p.x1, 0, p.z1}, {p.x0, 0, p.z1}, {0, 0, 1}, false);
        for (double x = b.x0 + 10; x < b.x1 - 10; x += 20) {
          Bench(n, {{x, kKerbHeight, b.z0 + 9}, 0});
          Bench(n, {{x, kKerbHeight, b.z1 - 9}, 180});
          n.children.push_back(Use("Tree", {{x + 10, kKerbHeight, b.z0 + 5}, random_.Range(0, 360)}));
          n.children.push_back(Use("Tree", {{x + 10, kKerbHeight, b.z1 - 5}, random_.Range(0, 360)}));
        }
      } else {
        auto avenue = [](int line) { return IsAvenue(line); };
        // The four sides lie on lines j, i + 1, j + 1 and i, and each gets trees only if its own
        // line is an avenue. River cells skip their west and east sides, which are bridge
        // sidewalks.
        Kerbside(n, {p.x0, 0, p.z0}, {p.x1, 0, p.z0}, {0, 0, -1}, avenue(cell.j));
        Kerbside(n, {p.x1, 0, p.z0}, {p.x1, 0, p.z1}, {1, 0, 0}, avenue(cell.i + 1));
        Kerbside(n, {p.x1, 0, p.z1}, {p.x0, 0, p.z1}, {0, 0, 1}, avenue(cell.j + 1));
        Kerbside(n, {p.x0, 0, p.z1}, {p.x0, 0, p.z0}, {-1, 0, 0}, avenue(cell.i));
      }
      if (cell.kind == CellKind::Park) Park(n, cell);
      if (cell.kind == CellKind::Plaza) Plaza(n, cell);
      if (cell.kind == CellKind::Parking) {
        // No node is made for a bay; the list only goes to RoadNetwork.
        for (const Placement& bay : ParkingBays(cell)) parking_.push_back(bay);
        n.children.push_back(Use("CityRamp", {{b.x0 + 4, kKerbHeight, b.z1 - 18}, 90}));
      }
      root.children.push_back(n);
    }
    // A street sign at a corner of every signalled junction.
    Node signs = Named("Signs");
    for (const Junction& j : layout_.junctions) {
      if (j.signal < 0) continue;
      dvec3 c = j.centre() + dvec3(HalfRoad(j.i) + 1.2, kKerbHeight, HalfRoad(j.j) + kSidewalkWidth + 2.5);
      signs.children.push_back(Use("StreetSign", {c, 0}));
    }
    root.children.push_back(signs);
    return root;
  }

  void Plaza(Node& n, const Cell& cell) {
    // Trees and benches line the west and east sides; the middle stays open for the crowds
    // (and the missions' courses). A ramp waits in the south-west corner.
    const Rect& b = cell.block;
    // The rows end 20 m short of the north edge, which leaves room for the clock tower: the last
    // tree stands at z = 91, its bench at 97, and the tower's box begins at 106.1. A bench is 6 m
    // on from its tree, halfway to the next, and 2.5 m nearer the middle.
    for (double x : {b.x0 + 5, b.x1 - 5}) {
      double facing = x < b.centre().x ? 90 : 270;
      for (double z = b.z0 + 8; z < b.z1 - 20; z += 12) {
        n.children.push_back(Use("Tree", {{x, kKerbHeight, z}, random_.Range(0, 360)}, 1.1));
        Bench(n, {{x + (facing == 90 ? 2.5 : -2.5), kKerbHeight, z + 6}, facing});
      }
    }
    n.children.push_back(Use("CityRamp", {{b.x0 + 14, kKerbHeight, b.z0 + 4}, 0}));
  }

  Node Signals() {
    Node root = Named("Signals");
    for (const Junction& j : layout_.junctions) {
      if (j.signal < 0) continue;
      Node s = Named("Signal" + std::to_string(j.signal));
      s.head["position"] = Vec(j.centre());
      // Headings count as Junction::arm does: 0 east, 1 north, 2 west, 3 south. Eastbound traffic
      // comes in over the west arm, (0 + 2) % 4 = 2, so a junction without that arm gets no light
      // for it.
      for (int heading = 0; heading < 4; ++heading) {
        // Traffic heading this way arrives from the arm behind it.
        int arm = (heading + 2) % 4;
        if (!j.arm[arm]) continue;
        // The light is a child of a node at the junction's centre, so its post has to be given
        // relative to that.
        dvec3 post = SignalPost(j, heading) - j.centre();
        // The lenses face the oncoming traffic.
        double facing = std::fmod(heading * -90.0 + 270 + 360, 360);
        Node light = Use("TrafficLight", {post, facing});
        // East-west traffic gets phase 0 and north-south phase 1, so both lights of one road show
        // the same phase.
        int phase = heading % 2;
        light.head["name"] = "Phase" + std::to_string(phase) + "Heading" + std::to_string(heading);
        light.head["overrides"] = json::array(
            {{{"type", "TrafficLightLamp"}, {"fields", {{"signal", j.signal}, {"phase", phase}}}}});
        s.children.push_back(light);
      }
      root.children.push_back(s);
    }
    return root;
  }

  Node Landmarks() {
    Node root = Named("Landmarks");
    WriteMesh("CityObelisk", ObeliskModel());
    WriteMesh("CityClockTower", ClockTowerModel());
    // The names must match those in MakeLayout. SkylineTower has no branch here since it is a
    // building like the others, drawn by Districts and given its collider by Blocks.
    for (const Landmark& l : layout_.landmarks) {
      if (l.name == "Obelisk") {
        Node n = Named("Obelisk");
        n.head["tag"] = "FreeClimb";
        n.head["position"] = Vec(l.position + dvec3(0, 2 * kKerbHeight, 0));
        json c = Drawn("CityObelisk", SurfaceName(Surface::Markings), true);
        c.push_back(Box({-2.2, 0, -2.2}, {2.2, 26, 2.2}));
        n.head["components"] = c;
        root.children.push_back(n);
      } else if (l.name == "ClockTower") {
        Node n = Named("ClockTower");
        n.head["tag"] = "FreeClimb";
        n.head["position"] = Vec(l.position + dvec3(0, kKerbHeight, 0));
        json c = Drawn("CityClockTower", SurfaceName(Surface::Markings), true);
        c.push_back(Box({-4.4, 0, -4.4}, {4.4, 31, 4.4}));
        n.head["components"] = c;
        root.children.push_back(n);
      }
    }
    for (const Junction& j : layout_.junctions) {
      // The roundabout at (5, 5) already carries the obelisk, which leaves a conifer for the one
      // at (8, 2).
      if (!j.roundabout || (j.i == 5 && j.j == 5)) continue;
      root.children.push_back(Use("Conifer", {j.centre() + dvec3(0, 2 * kKerbHeight, 0), 0}, 1.6));
    }
    return root;
  }

  // Held by reference, so the layout must outlive the writer.
  const Layout& layout_;
  fs::path assets_;
  Random random_;
  std::vector<Placement> benches_, parking_;
};

}  // namespace

void WriteCity(const Layout& layout, const std::filesystem::path& assets) { CityWriter(layout, assets).Write(); }

}  // namespace city
