/*
 * Drives door hinges from animation curves, timed from each entry point's startTime; whoever
 * raises enter or exit must set that time too. Places with their own animator are left alone.
 */
#include "game/vehicles/car_model_control.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"

void CarModelControl::Start() {
  carMotor = GetComponent<CarMotor>();
  collider = GetComponent<hc::MeshCollider>();
}

void CarModelControl::LateUpdate() {
  const float now = hc::Time::time();
  for (EntryPoint& place : entryPoints) {
    if (!place.hasDoor || place.animator || !(place.enter || place.exit)) continue;
    // Past its duration the swing ends: both flags drop and the door stays at the last angle set.
    if (now > place.startTime + place.curveDuration) {
      place.enter = false;
      place.exit = false;
      continue;
    }
    if (!place.doorModel) continue;
    // Exit wins when both flags are up.
    const hc::AnimationCurve& curve = place.exit ? place.exitCurve : place.enterCurve;
    place.doorModel->setLocalRotation(hc::AngleAxis(curve.Evaluate(now - place.startTime), place.hingeAxis));
  }
}
