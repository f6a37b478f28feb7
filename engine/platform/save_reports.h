#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "engine/platform/prefs_value.h"

// Durable saves as they complete. A listener learns what reached the disk, so that a tool can
// compare the disk with the game's last finished save after the process was killed.
namespace hc::save_reports {

// `bytes` of a whole-file write, or null `prefs`; the preferences flushed, or empty `bytes`.
struct Save {
  const std::filesystem::path& file;
  std::string_view bytes;
  const PrefEntries* prefs = nullptr;
};

// Called after the save is durable, from the saving thread (background writers too), one call
// at a time.
using Listener = std::function<void(const Save&)>;

// Replaces the listener; an empty one stops the reports.
void SetListener(Listener listener);

void FileSaved(const std::filesystem::path& file, std::string_view bytes);
void PrefsSaved(const std::filesystem::path& file, const PrefEntries& entries);

}  // namespace hc::save_reports
