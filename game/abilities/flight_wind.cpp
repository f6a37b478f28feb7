/*
 * Matches the wind's volume and play state to the flight flag and the body's speed on every
 * LateUpdate.
 */
#include "game/abilities/flight_wind.h"

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody.h"
#include "game/abilities/hc_flying.h"

void FlightWind::LateUpdate() {
  if (!wind) return;
  const auto* flight = GetComponent<hcFlying>();
  if (!flight || !flight->isFlyingState) {
    if (wind->isPlaying()) wind->Stop();
    return;
  }
  const auto* body = GetComponent<hc::Rigidbody>();
  const float speed = body ? hc::Magnitude(body->velocity()) : 0.0f;
  // With fullSpeed 8 and the default volumes, 4 m/s gives 0.5 and a volume of 0.475; a fullSpeed
  // of zero means loudVolume.
  const float share = fullSpeed > 0 ? hc::mathf::Clamp01(speed / fullSpeed) : 1.0f;
  wind->volume = hc::mathf::Lerp(quietVolume, loudVolume, share);
  if (!wind->isPlaying()) wind->Play();
}
