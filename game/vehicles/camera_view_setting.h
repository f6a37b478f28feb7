#pragma once

#include <vector>

#include "engine/core/field_codec.h"
#include "engine/core/transform.h"

// How the vehicle camera frames one car or motorbike: the view points it can switch between and
// its distance, height and angle.
struct CameraViewSetting {
  std::vector<hc::Ref<hc::Transform>> cameraViews;
  float distance = 5;
  float height = 1;
  float Angle = 20;

  static void Describe(hc::RecordBuilder<CameraViewSetting>& b) {
    b.Field("cameraViews", &CameraViewSetting::cameraViews)
        .Field("distance", &CameraViewSetting::distance)
        .Field("height", &CameraViewSetting::height)
        .Field("Angle", &CameraViewSetting::Angle);
  }
};
