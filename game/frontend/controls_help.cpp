/*
 * Lists controls by reflection: it walks the loaded scenes' active objects, reads the registered
 * fields of their enabled components as JSON and keeps those shaped like a key binding.
 * SceneControls returns them as lines, and DescribeSceneControls folds those lines into text
 * grouped by component.
 */
#include "game/frontend/controls_help.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/input/input.h"

namespace {

// "jumpInput" -> "Jump", "enterVehicleInput" -> "Enter vehicle", "FreeClimb" -> "Free climb".
std::string Words(const std::string& name) {
  std::string base = name;
  // The length test leaves a field named just "Input" whole instead of cutting it to nothing.
  if (base.size() > 5 && base.ends_with("Input")) base.resize(base.size() - 5);
  std::string out;
  for (char c : base) {
    // Each capital after the first character starts a word, so a run of capitals is split:
    // "HUDInput" becomes "H u d".
    if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) {
      out += ' ';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += c;
    }
  }
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// Bindings are known by shape, not by type: exactly these three members. Only the keyboard one has
// to be a string, as it is the one read later.
bool IsKeyBinding(const nlohmann::json& j) {
  return j.is_object() && j.size() == 3 && j.contains("keyboard") && j.contains("joystick") && j.contains("mobile") &&
         j["keyboard"].is_string();
}

std::string PhysicalName(const std::string& logical) {
  std::optional<hc::KeyCode> key = hc::FindKey(logical);
  // A name that is no known key is shown as it stands.
  if (!key) return logical;
  return std::string(hc::KeyName(hc::Input::Current().remap().PhysicalFor(*key)));
}

}  // namespace

std::vector<ControlLine> SceneControls(const std::vector<ControlGroupName>& names) {
  std::vector<ControlLine> lines;
  std::set<std::string> seen;
  for (hc::Scene* scene : hc::Engine::Current().loadedScenes()) {
    for (const auto& object : scene->objects()) {
      if (!object->activeInHierarchy() || object->destroyed()) continue;
      for (const auto& component : object->components()) {
        const hc::TypeInfo* type = component->type();
        if (!type || !component->enabled()) continue;
        for (const hc::FieldInfo& field : type->fields) {
          if (field.isStatic) continue;
          const nlohmann::json value = field.get(component.get());
          if (!IsKeyBinding(value)) continue;
          const std::string logical = value["keyboard"].get<std::string>();
          if (logical.empty()) continue;
          std::string group = Words(type->name);
          // The loop runs on after a match, so the last entry for a type wins.
          for (const ControlGroupName& named : names)
            if (named.type == type->name) group = named.name;
          const std::string action = group + ": " + Words(field.name);
          // Several components of one type with the same key give one line; the same action on
          // another key gets its own.
          if (!seen.insert(action + "|" + logical).second) continue;
          lines.push_back({action, logical, PhysicalName(logical)});
        }
      }
    }
  }
  return lines;
}

std::string DescribeSceneControls(const std::vector<ControlGroupName>& names) {
  std::string text = "Move: " + PhysicalName("W") + " " + PhysicalName("A") + " " + PhysicalName("S") + " " +
                     PhysicalName("D") + " or the arrows\nLook: the mouse (wheel zooms)\n";
  // One line per component: "Free climb: enter E, exit Space".
  std::string group;
  for (const ControlLine& line : SceneControls(names)) {
    // SceneControls puts ": " into each action, so the search finds it. "Free climb: Enter" splits
    // into "Free climb" and "Enter", then shown as "enter".
    const std::size_t colon = line.action.find(": ");
    const std::string owner = line.action.substr(0, colon);
    std::string what = line.action.substr(colon + 2);
    if (!what.empty()) what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    // Compares with the previous line only, so a group that turns up again later starts a second
    // line.
    if (owner != group) {
      text += (group.empty() ? "" : "\n") + owner + ": ";
      group = owner;
    } else {
      text += ", ";
    }
    text += what + " " + line.physical;
  }
  return text + "\n";
}
