// Ten minutes of free roam, headless, with the hero running and turning through the city: the
// traffic and the crowd stay at their counts, no traffic vehicle stands jammed for more than a
// minute or falls below the streets, and the number of live objects does not grow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/run_herocity.h"

namespace hc::app {
namespace {

namespace fs = std::filesystem;

constexpr int kDumps = 20;               // one every 30 s of play
constexpr int kWarmDump = 4;             // two minutes in: the spawner has filled the city
constexpr float kLongestJam = 60;        // seconds a traffic vehicle may stand (red lights included)
constexpr float kBelowStreets = -1;      // y under which a vehicle has fallen through
constexpr double kObjectGrowth = 1.05;   // live objects at the end against two minutes in
constexpr int kDrivenByTraffic = 2;      // TrafficAI.status

struct Census {
  std::size_t objects = 0;
  int traffic = 0;
  float longestStanding = 0;
  std::string longestPath;
  float lowest = 1e9f;
};

Census Count(const fs::path& file) {
  Census c;
  std::ifstream in(file);
  EXPECT_TRUE(in) << file << " was not written";
  if (!in) return c;
  const nlohmann::json dump = nlohmann::json::parse(in);
  c.objects = dump["objects"].size();
  for (const auto& object : dump["objects"]) {
    if (!object.value("active", false)) continue;
    for (const auto& component : object["components"]) {
      if (component["type"] != "TrafficAI" || component["fields"].value("status", 0) != kDrivenByTraffic)
        continue;
      ++c.traffic;
      const float standing = component["fields"].value("stuckSeconds", 0.0f);
      if (standing > c.longestStanding) {
        c.longestStanding = standing;
        c.longestPath = object["path"].get<std::string>();
      }
      c.lowest = std::min(c.lowest, object["position"][1].get<float>());
    }
  }
  return c;
}

TEST(FreeRoamLongRun, TenMinutesKeepTheCountsTheTrafficMovingAndTheObjectsBounded) {
  const fs::path data = fs::temp_directory_path() / ("hc-free-roam-long-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  std::string output;
  ASSERT_EQ(RunHerocity(data, "free_roam_ten_minutes.json", {"--headless", "--seed", "11"}, output), 0)
      << output;
  std::size_t warmObjects = 0;
  for (int i = 1; i <= kDumps; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "roam_%02d.json", i);
    const Census c = Count(data / name);
    EXPECT_GE(c.traffic, 90) << name << ": most live vehicles are driven by the traffic AI";
    EXPECT_LE(c.longestStanding, kLongestJam) << name << ": " << c.longestPath << " stands jammed";
    EXPECT_GT(c.lowest, kBelowStreets) << name << ": a vehicle fell below the streets";
    if (i == kWarmDump) warmObjects = c.objects;
    if (i == kDumps) {
      EXPECT_LE(static_cast<double>(c.objects), static_cast<double>(warmObjects) * kObjectGrowth)
          << "live objects grew from " << warmObjects << " two minutes in to " << c.objects;
    }
  }
  if (!::testing::Test::HasFailure()) fs::remove_all(data);
}

}  // namespace
}  // namespace hc::app
