#pragma once

#include <array>
#include <chrono>
#include <memory>

#include "engine/core/engine_system.h"
#include "engine/platform/status.h"
#include "engine/render/overlay_painter.h"

struct ImGuiContext;

namespace hc::app {

// Window mode's frame-time overlay, shown and hidden with F3: frames per second, the time from
// one frame to the next, the time each frame's own work took (everything up to the overlay,
// waiting for OpenGL to finish drawing), and graphs of the last few seconds. Dear ImGui draws it
// over everything else. It is made, drawn and destroyed while the window's OpenGL context is
// current; as a system it must come after the input system.
class FrameTimeOverlay final : public EngineSystem, public OverlayPainter {
 public:
  static constexpr int kHistory = 240;

  // Fails, saying why, when ImGui's OpenGL backend cannot start on the current context.
  static Result<std::unique_ptr<FrameTimeOverlay>> Create();
  ~FrameTimeOverlay() override;
  FrameTimeOverlay(const FrameTimeOverlay&) = delete;
  FrameTimeOverlay& operator=(const FrameTimeOverlay&) = delete;

  void BeginFrame(float unscaledDeltaTime) override;
  void Paint(Painter2D& painter) override;

  bool visible() const { return visible_; }

 private:
  explicit FrameTimeOverlay(ImGuiContext* context) : context_(context) {}
  void Record(float intervalMs, float busyMs);

  using Clock = std::chrono::steady_clock;
  ImGuiContext* context_;
  bool visible_ = false;
  Clock::time_point frameStart_{};
  float lastIntervalMs_ = 0.0f;
  std::array<float, kHistory> intervals_{};
  std::array<float, kHistory> busy_{};
  int next_ = 0;
  int count_ = 0;
};

}  // namespace hc::app
