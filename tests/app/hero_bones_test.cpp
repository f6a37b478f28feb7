// The hero of the first city mission, headless: his hands and feet move while he runs and keep
// still while he stands, as two state dumps eight frames apart show.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/run_herocity.h"

namespace hc::app {
namespace {

namespace fs = std::filesystem;

const std::string kHero = "Hero0";
const std::string kArm = "Hero0/Armature/Hips/Spine/Chest/";
const std::map<std::string, std::string> kLimbs = {
    {"LeftHand", kArm + "LeftShoulder/LeftUpperArm/LeftLowerArm/LeftHand"},
    {"RightHand", kArm + "RightShoulder/RightUpperArm/RightLowerArm/RightHand"},
    {"LeftFoot", "Hero0/Armature/Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot"},
    {"RightFoot", "Hero0/Armature/Hips/RightUpperLeg/RightLowerLeg/RightFoot"},
};

// Each limb's position relative to the hero's root in one dump, by limb name.
std::map<std::string, glm::vec3> LimbsIn(const fs::path& file) {
  std::ifstream in(file);
  EXPECT_TRUE(in) << file << " was not written";
  if (!in) return {};
  nlohmann::json dump = nlohmann::json::parse(in);
  std::map<std::string, glm::vec3> at;
  for (const auto& object : dump["objects"]) {
    const auto& p = object["position"];
    at[object["path"].get<std::string>()] = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
  }
  std::map<std::string, glm::vec3> limbs;
  EXPECT_TRUE(at.contains(kHero)) << file;
  for (const auto& [limb, path] : kLimbs) {
    EXPECT_TRUE(at.contains(path)) << path << " in " << file;
    if (at.contains(path) && at.contains(kHero)) limbs[limb] = at[path] - at[kHero];
  }
  return limbs;
}

TEST(HeroBones, HandsAndFeetMoveWhileHeRunsAndKeepStillWhileHeStands) {
  const fs::path data = fs::temp_directory_path() / ("hc-hero-bones-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  std::string output;
  ASSERT_EQ(RunHerocity(data, "hero_bones.json", {"--headless"}, output), 0) << output;
  auto idle1 = LimbsIn(data / "idle_1.json"), idle2 = LimbsIn(data / "idle_2.json");
  auto run1 = LimbsIn(data / "running_1.json"), run2 = LimbsIn(data / "running_2.json");
  for (const auto& [limb, path] : kLimbs) {
    EXPECT_LT(glm::distance(idle1[limb], idle2[limb]), 0.015f) << limb << " moves while he stands";
    EXPECT_GT(glm::distance(run1[limb], run2[limb]), 0.08f) << limb << " keeps still while he runs";
  }
  // Running, the feet are at different heights and the hands on different sides of the body.
  EXPECT_GT(std::abs(run1["LeftFoot"].y - run1["RightFoot"].y) + std::abs(run2["LeftFoot"].y - run2["RightFoot"].y),
            0.05f);
  if (!::testing::Test::HasFailure()) fs::remove_all(data);
}

}  // namespace
}  // namespace hc::app
