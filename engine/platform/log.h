#pragma once

#include <functional>
#include <string_view>

// The debug log: ordinary lines and error lines from the game, which the game can switch off,
// and engine failures, which stay visible whatever the switch says.
namespace hc::log {

enum class Level { Info, Error, EngineError };

// Receives every line that is not dropped. Called under the log's lock, from any thread.
using Sink = std::function<void(Level, std::string_view)>;

void Info(std::string_view line);
void Error(std::string_view line);
// Always printed to stderr and always passed to the sink, even while the log is switched off.
void EngineError(std::string_view line);

// While disabled, Info and Error lines are dropped.
void SetEnabled(bool enabled);
bool Enabled();

// Replaces where lines go; an empty sink restores the default (Info to stdout, errors to stderr).
void SetSink(Sink sink);

}  // namespace hc::log
