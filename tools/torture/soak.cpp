// The soak test: plays missions, free roam and the physics car in a loop, headless, for a number
// of minutes, samples the game's resident memory and open descriptors every 10 s and reports how
// they grew after the warm-up (the first quarter of the run).
//
// usage: soak --game PATH --work DIR [--minutes N] [--seed N]
// Exit 0 when the game played to the end of the time and quit cleanly.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "tools/torture/game_process.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

constexpr int kSampleSeconds = 10;

struct Options {
  fs::path game;
  fs::path work;
  double minutes = 20;
  std::uint64_t seed = 1;
};

struct Sample {
  double seconds = 0;
  long rssKiB = 0;
  long descriptors = 0;
};

constexpr const char* kUsage = "soak --game PATH --work DIR [--minutes N] [--seed N]";

Options Parse(int argc, char** argv) {
  Options o;
  torture::ReadOptions(argc, argv, kUsage,
                       {{"--game", [&](const std::string& v) { o.game = v; }},
                        {"--work", [&](const std::string& v) { o.work = v; }},
                        {"--minutes", [&](const std::string& v) { o.minutes = std::stod(v); }},
                        {"--seed", [&](const std::string& v) { o.seed = std::stoull(v); }}});
  if (o.game.empty() || o.work.empty()) torture::Refuse(kUsage, "--game and --work are needed");
  if (!(o.minutes > 0)) torture::Refuse(kUsage, "--minutes must be positive");
  return o;
}

void Add(Json& steps, Json step) { steps.push_back(std::move(step)); }

// One round from the main menu: the first city mission walked to its end, free roam walked and
// looked around in traffic, the physics car driven off its ramp; each returns to the menu.
void Round(Json& steps) {
  Add(steps, {{"until", {{"scene", "5_MainScene"}}}, {"timeout", 30}});
  Add(steps, {{"frames", 2}});
  Add(steps, {{"click", "Canvas/Modes/CityButton"}});
  Add(steps, {{"until", {{"scene", "3_LevelSelection"}}}, {"timeout", 10}});
  Add(steps, {{"frames", 2}});
  Add(steps, {{"click", "Canvas/LevelList/Content/1"}});
  Add(steps, {{"until", {{"scene", "1_CityMissions"}}}, {"timeout", 60}});
  Add(steps, {{"frames", 5}});
  Add(steps, {{"key", "W"}, {"hold", 14}});
  Add(steps, {{"until", {{"active", "Result/Success"}, {"value", true}}}, {"timeout", 10}});
  Add(steps, {{"call", {{"type", "GameHandler"}, {"op", "Home"}, {"arg", 0}}}});

  Add(steps, {{"until", {{"scene", "5_MainScene"}}}, {"timeout", 30}});
  Add(steps, {{"frames", 2}});
  Add(steps, {{"click", "Canvas/Modes/FreeRoamButton"}});
  Add(steps, {{"until", {{"scene", "6_FreeMode"}}}, {"timeout", 60}});
  Add(steps, {{"frames", 5}});
  Add(steps, {{"axis", {{"name", "Mouse X"}, {"value", 0.3}, {"hold", 6}, {"wait", false}}}});
  Add(steps, {{"key", "W"}, {"hold", 40}});
  Add(steps, {{"key", "Space"}, {"hold", 0.2}});
  Add(steps, {{"wait", 20}});
  Add(steps, {{"click", "HUD/PauseButton"}});
  Add(steps, {{"click", "Menus/Paused/Home"}});

  Add(steps, {{"until", {{"scene", "5_MainScene"}}}, {"timeout", 30}});
  Add(steps, {{"frames", 2}});
  Add(steps, {{"click", "Canvas/Modes/TestDriveButton"}});
  Add(steps, {{"until", {{"scene", "3_LevelSelection"}}}, {"timeout", 10}});
  Add(steps, {{"frames", 2}});
  Add(steps, {{"click", "Canvas/LevelList/Content/1"}});
  Add(steps, {{"until", {{"scene", "7_PhysicsCar"}}}, {"timeout", 60}});
  Add(steps, {{"frames", 30}});
  Add(steps, {{"mouse", {{"button", 0}, {"x", 0.609}, {"y", 0.5}, {"hold", 0.1}}}});
  Add(steps, {{"wait", 4}});
  Add(steps, {{"mouse", {{"button", 1}, {"x", 0.645}, {"y", 0.51}, {"hold", 0.1}}}});
  Add(steps, {{"wait", 5}});
  Add(steps, {{"key", "UpArrow"}, {"hold", 3}});
  Add(steps, {{"wait", 3}});
  // The level selection's store outlives its scene and leads back to the menu.
  Add(steps, {{"call", {{"type", "LevelManger"}, {"op", "MainMenu"}, {"arg", 0}}}});
}

Json SoakScript(int rounds) {
  Json steps = Json::array();
  for (int i = 0; i < rounds; ++i) Round(steps);
  return Json{{"scene", "5_MainScene"}, {"steps", steps}};
}

long StatusField(pid_t pid, const std::string& field) {
  std::ifstream status(fmt::format("/proc/{}/status", pid));
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  return -1;
}

long Descriptors(pid_t pid) {
  long count = 0;
  std::error_code error;
  for (auto it = fs::directory_iterator(fmt::format("/proc/{}/fd", pid), error); !error && it != fs::directory_iterator();
       it.increment(error))
    ++count;
  return count;
}

std::string Mb(long kib) { return fmt::format("{:.1f} MB", static_cast<double>(kib) / 1024.0); }

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  std::error_code error;
  fs::remove_all(o.work, error);
  fs::create_directories(o.work / "data");
  const fs::path script = o.work / "soak.json";
  const fs::path output = o.work / "game-output.txt";
  // More rounds than the time allows (a round is some 100 s of game time, played faster than
  // real time): the run is ended by the clock, not by the script.
  std::ofstream(script) << SoakScript(static_cast<int>(o.minutes * 20) + 10).dump() << "\n";

  pid_t pid = torture::StartGame(o.game,
                                 {"--headless", "--data-dir", (o.work / "data").string(), "--seed",
                                  std::to_string(o.seed), "--script", script.string()},
                                 output);

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double total = o.minutes * 60;
  std::vector<Sample> samples;
  bool endedEarly = false;
  int status = 0;
  for (int tick = 1;; ++tick) {
    const auto due = start + std::chrono::seconds(tick * kSampleSeconds);
    while (Clock::now() < due && !endedEarly) {
      if (::waitpid(pid, &status, WNOHANG) == pid) endedEarly = true;
      else std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (endedEarly) break;
    Sample s{std::chrono::duration<double>(Clock::now() - start).count(), StatusField(pid, "VmRSS"), Descriptors(pid)};
    samples.push_back(s);
    std::cout << fmt::format("{:6.0f} s  rss {:>9}  descriptors {}", s.seconds, Mb(s.rssKiB), s.descriptors) << std::endl;
    if (s.seconds >= total) break;
  }
  if (!endedEarly) {
    ::kill(pid, SIGTERM);  // a clean quit: the game flushes and exits
    ::waitpid(pid, &status, 0);
  }

  std::ifstream played(output);
  int failedSteps = 0;
  for (std::string line; std::getline(played, line);)
    if (line.find(": steps[") != std::string::npos && line.find("not run:") == std::string::npos &&
        line.find("not finished:") == std::string::npos)
      ++failedSteps;

  if (samples.empty()) {
    std::cout << "the game ended before the first sample; see " << output << "\n";
    return 1;
  }
  const Sample& first = samples.front();
  const Sample& warm = samples[std::min(samples.size() - 1, samples.size() / 4)];
  const Sample& last = samples.back();
  long peak = 0;
  for (const Sample& s : samples) peak = std::max(peak, s.rssKiB);
  const double minutesAfterWarmUp = std::max(1e-9, (last.seconds - warm.seconds) / 60);
  std::cout << fmt::format(
      "\n| | start | after warm-up | end | peak |\n|---|---:|---:|---:|---:|\n"
      "| RSS | {} | {} | {} | {} |\n| descriptors | {} | {} | {} | |\n\n"
      "after warm-up ({:.0f} s): RSS {:+.1f} MB ({:+.2f} MB/min), descriptors {:+d}; {} samples, {} failed steps\n",
      Mb(first.rssKiB), Mb(warm.rssKiB), Mb(last.rssKiB), Mb(peak), first.descriptors, warm.descriptors,
      last.descriptors, warm.seconds, static_cast<double>(last.rssKiB - warm.rssKiB) / 1024.0,
      static_cast<double>(last.rssKiB - warm.rssKiB) / 1024.0 / minutesAfterWarmUp,
      static_cast<int>(last.descriptors - warm.descriptors), samples.size(), failedSteps);
  if (endedEarly) {
    std::cout << "the game ended before the time was up (status " << status << "); see " << output << "\n";
    return 1;
  }
  return 0;
}
