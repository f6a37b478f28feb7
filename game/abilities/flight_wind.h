#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

// The wind heard while the hero flies: `wind` (a looping source) plays while the hcFlying on
// this object is in flight, from quietVolume hovering to loudVolume at fullSpeed and beyond, and
// stops when he lands.
class FlightWind : public hc::Component {
 public:
  hc::Ref<hc::AudioSource> wind;
  float fullSpeed = 8;  // metres per second
  float quietVolume = 0.15f;
  float loudVolume = 0.8f;

  void LateUpdate() override;
};
