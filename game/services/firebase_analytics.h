#pragma once

#include <string>

#include "engine/core/component.h"

// Formats the game's analytics event names and hands them to the analytics service. Long-lived:
// it survives scene loads from its first frame on.
class FirebaseAnalytics : public hc::Component {
 public:
  static hc::Ref<FirebaseAnalytics> Ins;

  void Awake() override;
  void Start() override;

  void LogEvent(std::string eventName);
  void LogEvent(const std::string& eventName, const std::string& paramName, const std::string& paramValue);
  void LogLevelStart(int levelNum);
  void LogLevelStartWithModeName(int levelNum, const std::string& modeName);
  void LogLevelModeSelection(std::string modeName);
  void LogLevelComplete(std::string levelNum);
  void LogLevelComplete(int levelNum);
  void LogLevelCompleteWithModeName(int levelNum, const std::string& modeName);
  void LogLevelFail(std::string levelNum);
  void LogLevelFail(int levelNum, const std::string& modeName);
  void LogAdShowing(std::string AdType);
};
