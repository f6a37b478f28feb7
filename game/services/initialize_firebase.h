#pragma once

#include "engine/core/component.h"

// Starts the analytics service on the first frame once its dependencies check out.
class InitializeFirebase : public hc::Component {
 public:
  void Start() override;
};
