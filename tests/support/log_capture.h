#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace hc::testing {

// Every log line written while it lives; the default sink is back when it ends. Lines may come
// from worker threads, so they are read as copies taken under a lock.
class LogCapture {
 public:
  using Entry = std::pair<log::Level, std::string>;

  LogCapture() {
    log::SetSink([this](log::Level level, std::string_view line) {
      std::lock_guard lock(mutex_);
      entries_.emplace_back(level, line);
    });
  }
  ~LogCapture() { log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<Entry> entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
  }
  std::vector<std::string> lines() const { return Texts(true, true, true); }
  // The game's own lines, ordinary and error, without the engine's failures.
  std::vector<std::string> gameLines() const { return Texts(true, true, false); }
  // Error lines of the game and the engine.
  std::vector<std::string> errors() const { return Texts(false, true, true); }
  std::vector<std::string> engineErrors() const { return Texts(false, false, true); }

  std::size_t CountContaining(std::string_view text) const {
    std::lock_guard lock(mutex_);
    std::size_t n = 0;
    for (const auto& [level, line] : entries_) n += line.find(text) != std::string::npos;
    return n;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
  }

 private:
  std::vector<std::string> Texts(bool info, bool error, bool engineError) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [level, line] : entries_) {
      const bool wanted = level == log::Level::Info        ? info
                          : level == log::Level::Error     ? error
                                                           : engineError;
      if (wanted) out.push_back(line);
    }
    return out;
  }

  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace hc::testing
