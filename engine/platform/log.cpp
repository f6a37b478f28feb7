/*
 * Sends log lines to the installed sink, or to stdout and stderr when there is none. Info and
 * Error first test an atomic switch, EngineError skips it, and all three meet in Emit, where one
 * mutex keeps lines whole and guards the sink.
 */
#include "engine/platform/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <utility>

namespace hc::log {
namespace {

std::atomic<bool> enabled{true};
std::mutex mutex;
Sink sink;  // guarded by mutex; empty means the default streams

void WriteLine(std::FILE* stream, std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}

void Emit(Level level, std::string_view line) {
  std::lock_guard lock(mutex);
  // Written before the sink runs, so the line is out even if the sink throws.
  if (level == Level::EngineError) WriteLine(stderr, line);
  if (sink) {
    // The lock is still held, so a sink must not log or call SetSink itself.
    sink(level, line);
  } else if (level != Level::EngineError) {
    WriteLine(level == Level::Info ? stdout : stderr, line);
  }
}

}  // namespace

void Info(std::string_view line) {
  if (enabled.load(std::memory_order_relaxed)) Emit(Level::Info, line);
}

void Error(std::string_view line) {
  if (enabled.load(std::memory_order_relaxed)) Emit(Level::Error, line);
}

void EngineError(std::string_view line) { Emit(Level::EngineError, line); }

void SetEnabled(bool value) { enabled.store(value, std::memory_order_relaxed); }

bool Enabled() { return enabled.load(std::memory_order_relaxed); }

void SetSink(Sink value) {
  std::lock_guard lock(mutex);
  sink = std::move(value);
}

}  // namespace hc::log
