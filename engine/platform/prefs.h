#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/prefs_store.h"
#include "engine/platform/status.h"

namespace hc {

// The process-wide preferences store the game reads and writes. Until Open is called, and after
// Close, it is a store in memory only.
class Prefs {
 public:
  // Flushes and replaces the current store by one backed by `file`.
  static void Open(const std::filesystem::path& file);
  // Flushes the current store and goes back to an empty store in memory.
  static void Close();
  static PrefsStore& Store();

  static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.0f);
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static Status Flush();
};

}  // namespace hc
