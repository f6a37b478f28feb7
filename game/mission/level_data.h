#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/status.h"

// The saved progress of one game mode. Per-level arrays are indexed by level number - 1. The
// member order is the order of the members in the progress file.
class LevelData {
 public:
  LevelData() = default;
  LevelData(std::vector<std::int32_t> stars, std::int32_t highScore, std::vector<bool> levels,
            bool isGameStartedFirstTime)
      : Stars(std::move(stars)),
        highScore(highScore),
        Levels(std::move(levels)),
        IsGameStartedFirstTime(isGameStartedFirstTime) {}

  void setStars(std::vector<std::int32_t> stars) { Stars = std::move(stars); }
  const std::vector<std::int32_t>& getStars() const { return Stars; }
  void setHighScore(std::int32_t score) { highScore = score; }
  std::int32_t getHighScore() const { return highScore; }
  void setLevels(std::vector<bool> levels) { Levels = std::move(levels); }
  const std::vector<bool>& getLevels() const { return Levels; }
  void setIsGameStartedFirstTime(bool value) { IsGameStartedFirstTime = value; }
  bool getIsGameStartedFirstTime() const { return IsGameStartedFirstTime; }

  bool operator==(const LevelData&) const = default;

 private:
  std::vector<std::int32_t> Stars;  // 0 to 3 per level
  std::int32_t highScore = 0;
  std::vector<bool> Levels;  // unlocked per level
  bool IsGameStartedFirstTime = false;
};

// The code library that progress files name as the home of LevelData.
inline constexpr std::string_view kLevelDataLibrary =
    "HeroCity.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// One LevelData as an MS-NRBF stream: header, library, class record, the Stars array (object 3),
// the Levels array (object 4), MessageEnd.
std::string EncodeLevelData(const LevelData& data);

// Accepts any library name and the arrays before or after the class record; a null array reads
// as empty. Fails unless the root is a LevelData class record with members of the right types.
hc::Result<LevelData> DecodeLevelData(std::string_view bytes);

// The longest mode that names a progress file: with ".dat" and the suffixes of its temporary and
// damaged copies it stays well inside the 255 bytes a file name may have.
inline constexpr std::size_t kLongestModeName = 128;

// dataFolder/<mode>.dat, or nothing when `mode` is not a plain file name (a path separator,
// "..", a control character, more than kLongestModeName bytes). An empty mode gives ".dat".
std::optional<std::filesystem::path> LevelDataPath(const std::filesystem::path& dataFolder, std::string_view mode);

// Replaces the file whole, or leaves the previous one untouched on failure.
hc::Status SaveLevelData(const std::filesystem::path& path, const LevelData& data);
// Fails on a missing or unreadable file and on content that is not a LevelData.
hc::Result<LevelData> LoadLevelData(const std::filesystem::path& path);
