#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

// Keeps its object's forward axis pointing at `target`.
class LookAt final : public hc::Component {
 public:
  hc::Ref<hc::Transform> target;

  void Update() override;
};
