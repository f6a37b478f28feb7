#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/ui/rect_layout.h"
#include "engine/ui/text.h"

// Where to go: a HUD marker over the level's next objective (the lit ring, then the end point),
// saying what it is and how far it is from the hero. Kept on the screen: an objective behind
// the camera or beyond an edge pins the marker to the edge nearest its direction, and never
// under the banner strip at the top. Hidden while the level has nothing left to reach.
class ObjectiveMarker : public hc::Component {
 public:
  hc::Ref<hc::RectLayout> marker;
  hc::Ref<hc::Text> label;
  // Margins of the screen the marker keeps to, as fractions of its width and height; the top
  // one keeps it below the banner.
  float sideMargin = 0.06f;
  float bottomMargin = 0.1f;
  float topMargin = 0.2f;
  // Metres above the objective's origin that the marker points at.
  float height = 2.5f;
  // What the marker says, e.g. "Ring 2 of 3 - 42 m"; read only.
  std::string shown;
  float distance = 0;

  void LateUpdate() override;
};
