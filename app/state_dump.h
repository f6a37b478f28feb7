#pragma once

#include <nlohmann/json.hpp>

namespace hc::app {

// The running game as JSON, for scripts' "dump" steps:
//   {"scene", "time", "realtime", "timeScale", "prefs": {key: value},
//    "objects": [{"path", "name", "tag", "layer", "active", "position",
//                 "components": [{"type", "enabled", "fields": {...}}]}]}
// Objects come in tree order (each root, then its children depth first), scene by scene;
// "active" is active in the hierarchy and "position" the world position. Every registered
// component is listed with all its fields, static ones and read-only properties included.
nlohmann::json DumpState();

}  // namespace hc::app
