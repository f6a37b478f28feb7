#pragma once

#include "engine/anim/animation_curve.h"
#include "engine/anim/animation_curve_codec.h"
#include "engine/anim/animator.h"
#include "engine/core/field_codec.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"

// One enterable place of a car: where a character stands to use it, the seat it leads to, and
// the door that swings while a character gets in or out. A door with its own animator animates
// itself; otherwise its angle in degrees follows a curve of the seconds since `startTime`.
struct EntryPoint {
  hc::Ref<hc::Transform> entryPoint;
  float seatHeight = 0;
  bool driver = false;
  bool leftSide = false;
  bool hasDoor = false;
  hc::Ref<hc::Animator> animator;
  hc::Ref<hc::Transform> doorModel;
  // In the door's local space.
  hc::Vec3 hingeAxis{0, 1, 0};
  hc::AnimationCurve enterCurve;
  hc::AnimationCurve exitCurve;
  bool enter = false;
  bool exit = false;
  float startTime = 0;
  float curveDuration = 0;

  static void Describe(hc::RecordBuilder<EntryPoint>& b) {
    b.Field("entryPoint", &EntryPoint::entryPoint)
        .Field("seatHeight", &EntryPoint::seatHeight)
        .Field("driver", &EntryPoint::driver)
        .Field("leftSide", &EntryPoint::leftSide)
        .Field("hasDoor", &EntryPoint::hasDoor)
        .Field("animator", &EntryPoint::animator)
        .Field("doorModel", &EntryPoint::doorModel)
        .Field("hingeAxis", &EntryPoint::hingeAxis)
        .Field("enterCurve", &EntryPoint::enterCurve)
        .Field("exitCurve", &EntryPoint::exitCurve)
        .Field("enter", &EntryPoint::enter)
        .Field("exit", &EntryPoint::exit)
        .Field("startTime", &EntryPoint::startTime)
        .Field("curveDuration", &EntryPoint::curveDuration);
  }
};
