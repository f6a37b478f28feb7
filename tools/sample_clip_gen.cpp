// Writes the sample humanoid's clips (assets/animators/SampleHumanoid.json plays them):
//   sample_clip_gen <folder>      (the game's are in assets/clips)
// Each clip is sines over one cycle, keyed eight times a cycle, so the output is the same on
// every run. Rotations are on top of a bind pose that stands upright with the arms hanging
// down, facing +z: pitch (x) swings a limb forward or back, roll (z) lifts it sideways.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;
constexpr double kPi = std::numbers::pi;
constexpr int kKeysPerCycle = 8;

// Degrees of pitch (x) and roll (z) of a bone at a phase of the cycle (0..2 pi).
struct Swing {
  double pitch = 0;
  double roll = 0;
};
using BoneCurve = std::function<Swing(double phase)>;

// Adding 0 turns -0 into 0.
double Round(double v) { return std::round(v * 1e5) / 1e5 + 0.0; }

// [x, y, z, w] of the rotation: roll first, then pitch.
Json Rotation(const Swing& s) {
  double p = s.pitch * kPi / 360, r = s.roll * kPi / 360;
  // q = qx(pitch) * qz(roll)
  double w = std::cos(p) * std::cos(r), x = std::sin(p) * std::cos(r);
  double y = -std::sin(p) * std::sin(r), z = std::cos(p) * std::sin(r);
  return Json::array({Round(x), Round(y), Round(z), Round(w)});
}

struct ClipRecipe {
  double length = 1;
  bool loop = true;
  std::map<std::string, BoneCurve> bones;
  // Hips offset at a phase: travel along the cycle plus bob.
  std::function<std::vector<double>(double phase)> hips;
  Json events = Json::array();
};

Json Build(const ClipRecipe& recipe) {
  Json times = Json::array();
  for (int k = 0; k <= kKeysPerCycle; ++k) {
    times.push_back(Round(recipe.length * k / kKeysPerCycle));
  }
  Json bones = Json::object();
  for (const auto& [name, curve] : recipe.bones) {
    Json rotations = Json::array();
    for (int k = 0; k <= kKeysPerCycle; ++k)
      rotations.push_back(Rotation(curve(2 * kPi * k / kKeysPerCycle)));
    bones[name] = {{"times", times}, {"rotations", rotations}};
  }
  Json clip = {{"length", recipe.length}, {"loop", recipe.loop}, {"bones", bones}};
  if (recipe.hips) {
    Json positions = Json::array();
    for (int k = 0; k <= kKeysPerCycle; ++k) {
      Json p = Json::array();
      for (double v : recipe.hips(2 * kPi * k / kKeysPerCycle)) p.push_back(Round(v));
      positions.push_back(p);
    }
    clip["hips"] = {{"times", times}, {"positions", positions}};
  }
  if (!recipe.events.empty()) clip["events"] = recipe.events;
  return clip;
}

Json FootSteps(double length) {
  // A foot strikes when its leg is furthest forward: a quarter and three quarters through.
  return Json::array({{{"time", Round(length * 0.25)}, {"function", "FootStep"}, {"argument", "Left"}},
                      {{"time", Round(length * 0.75)}, {"function", "FootStep"}, {"argument", "Right"}}});
}

// A gait: legs swing by `leg` degrees (forward is negative pitch), knees bend up to `knee` in the
// swing, arms swing against the legs by `arm`, elbows hold `elbow`, the chest leans `lean`.
ClipRecipe Gait(double length, double speed, double leg, double knee, double arm, double elbow,
              double lean, double bob) {
  ClipRecipe c;
  c.length = length;
  auto legSwing = [leg](double side) {
    return [leg, side](double p) { return Swing{-leg * side * std::sin(p), 0}; };
  };
  auto kneeBend = [knee](double side) {
    return [knee, side](double p) {
      return Swing{knee * std::max(0.0, -side * std::sin(p - 0.6)) + knee * 0.15, 0};
    };
  };
  auto armSwing = [arm](double side) {
    return [arm, side](double p) { return Swing{arm * side * std::sin(p), 0}; };
  };
  c.bones["LeftUpperLeg"] = legSwing(1);
  c.bones["RightUpperLeg"] = legSwing(-1);
  c.bones["LeftLowerLeg"] = kneeBend(1);
  c.bones["RightLowerLeg"] = kneeBend(-1);
  c.bones["LeftUpperArm"] = armSwing(1);
  c.bones["RightUpperArm"] = armSwing(-1);
  c.bones["LeftLowerArm"] = [elbow](double) { return Swing{-elbow, 0}; };
  c.bones["RightLowerArm"] = [elbow](double) { return Swing{-elbow, 0}; };
  c.bones["Chest"] = [lean](double p) { return Swing{lean + 1.5 * std::sin(2 * p), 0}; };
  double travel = speed * length;
  c.hips = [travel, bob](double p) {
    return std::vector<double>{0, -bob * std::abs(std::cos(p)), travel * p / (2 * kPi)};
  };
  c.events = FootSteps(length);
  return c;
}

// Sideways steps towards `side` (-1 left, +1 right): the legs open and close on roll.
ClipRecipe Strafe(double side) {
  ClipRecipe c;
  c.length = 1;
  c.bones["LeftUpperLeg"] = [side](double p) { return Swing{0, 12 * side * std::sin(p)}; };
  c.bones["RightUpperLeg"] = [side](double p) { return Swing{0, -12 * side * std::sin(p)}; };
  c.bones["LeftLowerLeg"] = [](double p) { return Swing{10 * std::max(0.0, std::sin(p)), 0}; };
  c.bones["RightLowerLeg"] = [](double p) { return Swing{10 * std::max(0.0, -std::sin(p)), 0}; };
  c.hips = [side](double p) {
    return std::vector<double>{1.4 * side * p / (2 * kPi), -0.015 * std::abs(std::cos(p)), 0};
  };
  c.events = FootSteps(c.length);
  return c;
}

ClipRecipe Idle() {
  ClipRecipe c;
  c.length = 2;
  c.bones["Chest"] = [](double p) { return Swing{1.5 * std::sin(p), 0}; };
  c.bones["LeftUpperArm"] = [](double p) { return Swing{0, -4 - std::sin(p)}; };
  c.bones["RightUpperArm"] = [](double p) { return Swing{0, 4 + std::sin(p)}; };
  return c;
}

// The right arm lifts overhead (roll towards +x) and the hand waves; plays once.
ClipRecipe Wave() {
  ClipRecipe c;
  c.length = 1.5;
  c.loop = false;
  c.bones["RightUpperArm"] = [](double p) { return Swing{0, 150 * std::sin(p / 2)}; };
  c.bones["RightLowerArm"] = [](double p) { return Swing{0, 25 * std::sin(3 * p) * std::sin(p / 2)}; };
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_clip_gen <output folder>\n");
    return 2;
  }
  std::filesystem::path folder = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::pair<const char*, ClipRecipe> clips[] = {
      {"SampleIdle", Idle()},
      // Walk 1.4 m/s and run 4.5 m/s: the hips travel that far each cycle, so feet do not slide.
      {"SampleWalk", Gait(1.0, 1.4, 25, 30, 20, 15, 2, 0.03)},
      {"SampleRun", Gait(0.7, 4.5, 40, 70, 35, 80, 8, 0.06)},
      {"SampleStrafeLeft", Strafe(-1)},
      {"SampleStrafeRight", Strafe(1)},
      {"SampleWave", Wave()},
  };
  for (const auto& [name, recipe] : clips) {
    std::filesystem::path path = folder / (std::string(name) + ".json");
    std::ofstream out(path);
    out << Build(recipe).dump() << "\n";
    if (!out) {
      std::fprintf(stderr, "sample_clip_gen: cannot write %s\n", path.c_str());
      return 1;
    }
    std::printf("%s\n", path.c_str());
  }
  return 0;
}
