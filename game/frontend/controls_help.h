#pragma once

#include <string>
#include <vector>

#include "engine/core/field_codec.h"

// What each control of the running scene does, for the controls help and the remapping list.
// Read from the scene itself: every key binding (a field holding a keyboard key, a controller
// button and an on-screen button) of its live components, and the movement and look axes, each
// shown with the physical key that presses it now.
struct ControlLine {
  std::string action;   // "Third person: jump"
  std::string logical;  // the key the game reads: "Space"
  std::string physical;  // the key that presses it now: "K"
};

// What the help calls a component's controls, by its type name ("Flight" for a flying
// component); types not named are called by their own name in words.
struct ControlGroupName {
  std::string type;
  std::string name;

  static void Describe(hc::RecordBuilder<ControlGroupName>& b) {
    b.Field("type", &ControlGroupName::type).Field("name", &ControlGroupName::name);
  }
};

std::vector<ControlLine> SceneControls(const std::vector<ControlGroupName>& names = {});
// The moving and looking lines, then one line per component: "Free climb: enter E, exit Space".
std::string DescribeSceneControls(const std::vector<ControlGroupName>& names = {});
