#pragma once

#include <set>
#include <string>

#include "engine/core/component.h"
#include "kits/character/damage.h"

// A wave of fire that runs level the way it faces, at `speed` for `range` metres,
// and hurts through the character kit's health everything it passes within `radius`, once each
// (objects tagged ignoreTag, the one who threw it, are spared). At the end of its run its
// particle systems stop emitting; their last flames die away on their own.
class FireWave : public hc::Component {
 public:
  // People (objects tagged "Human") that fire waves have burnt since the game started.
  static int peopleBurnt;

  float speed = 10;
  float range = 20;
  float radius = 1.6f;
  hc::character::Damage damage;
  std::string ignoreTag = "Player";

  float travelled() const { return travelled_; }
  int hitCount() const { return static_cast<int>(hit_.size()); }

  void Update() override;

 private:
  void Burn();
  void Die();

  float travelled_ = 0;
  bool done_ = false;
  std::set<const hc::Object*> hit_;
};
