#pragma once

#include <string>
#include <vector>

// What each control of the running scene does, for the controls help and the remapping list.
// Read from the scene itself: every key binding (a field holding a keyboard key, a controller
// button and an on-screen button) of its live components, and the movement and look axes, each
// shown with the physical key that presses it now.
struct ControlLine {
  std::string action;   // "Third person: jump"
  std::string logical;  // the key the game reads: "Space"
  std::string physical;  // the key that presses it now: "K"
};

std::vector<ControlLine> SceneControls();
// The moving and looking lines, then one line per component: "Free climb: enter E, exit Space".
std::string DescribeSceneControls();
