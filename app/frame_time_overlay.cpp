/*
 * Measures how long frames take and draws the figures with a Dear ImGui context of its own.
 * BeginFrame stamps the start of a frame and the interval since the one before; Paint, later in
 * the same frame, measures the work done since that stamp, stores both numbers in a ring buffer
 * and draws it. Nothing is stored while the overlay is hidden.
 */
#include "app/frame_time_overlay.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <numeric>
#include <string>

#include "engine/input/input.h"

namespace hc::app {

namespace {

float Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<float, std::milli>(d).count();
}

}  // namespace

Result<std::unique_ptr<FrameTimeOverlay>> FrameTimeOverlay::Create() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGuiContext* context = ImGui::CreateContext();
  // CreateContext leaves an already current context in place, so the switch has to be explicit.
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing to remember between runs
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui::DestroyContext(context);
    // Destroying the current context leaves none current, so the caller's is put back afterwards.
    ImGui::SetCurrentContext(previous);
    return Result<std::unique_ptr<FrameTimeOverlay>>::Failure(
        "the frame-time overlay: Dear ImGui's OpenGL backend does not start on this context");
  }
  return std::unique_ptr<FrameTimeOverlay>(new FrameTimeOverlay(context));
}

FrameTimeOverlay::~FrameTimeOverlay() {
  // The backend shuts down whichever context is current, so this one must be selected first.
  ImGui::SetCurrentContext(context_);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

void FrameTimeOverlay::BeginFrame(float) {
  const Clock::time_point now = Clock::now();
  // A zero time point means that no frame has started yet; the interval then stays 0 and Paint
  // records nothing.
  if (frameStart_ != Clock::time_point{}) lastIntervalMs_ = Milliseconds(now - frameStart_);
  frameStart_ = now;
  if (Input::Current().GetKeyDown(KeyCode::F3)) {
    visible_ = !visible_;
    // Showing the overlay starts a fresh history. `next_` can stay where it is, because Paint
    // counts back from it.
    count_ = 0;
    lastIntervalMs_ = 0.0f;  // the frame before was not measured
  }
}

// Overwrites the oldest entry once the ring is full; `count_` then stays at kHistory.
void FrameTimeOverlay::Record(float intervalMs, float busyMs) {
  intervals_[next_] = intervalMs;
  busy_[next_] = busyMs;
  next_ = (next_ + 1) % kHistory;
  count_ = std::min(count_ + 1, kHistory);
}

void FrameTimeOverlay::Paint(Painter2D& painter) {
  if (!visible_) return;
  // ImGui draws straight to OpenGL: pushing a clip makes the painter send what it holds first,
  // so that the overlay lands on top of it. Waiting for OpenGL to finish it all makes the
  // frame's work include the drawing, not just handing it over.
  const glm::ivec2 screen = painter.screenSize();
  painter.PushClip({0, 0}, glm::vec2(screen));
  painter.PopClip();
  glFinish();
  if (lastIntervalMs_ > 0.0f) Record(lastIntervalMs_, Milliseconds(Clock::now() - frameStart_));

  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(screen.x), static_cast<float>(screen.y));
  // ImGui needs a positive time step, and the interval is 0 on the first frame and on the one that
  // shows the overlay.
  io.DeltaTime = std::max(lastIntervalMs_ / 1000.0f, 1e-4f);
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();

  // The history in order, oldest first.
  std::array<float, kHistory> frames{};
  std::array<float, kHistory> work{};
  for (int i = 0; i < count_; ++i) {
    // Adding kHistory keeps the index from going negative. With `next_` 1 and `count_` 3, the
    // entries read are 238, 239 and 0.
    int from = (next_ - count_ + i + kHistory) % kHistory;
    frames[i] = intervals_[from];
    work[i] = busy_[from];
  }
  auto mean = [this](const std::array<float, kHistory>& v) {
    // Only the first `count_` entries hold measurements; the zeros after them would pull the mean
    // down.
    return count_ ? std::accumulate(v.begin(), v.begin() + count_, 0.0f) / count_ : 0.0f;
  };
  const float frameMs = mean(frames);
  const float workMs = mean(work);
  const float worst = count_ ? *std::max_element(frames.begin(), frames.begin() + count_) : 0.0f;
  // Both graphs share this scale, so their heights compare directly. It grows only for a frame
  // slower than 33.4 ms, so small jitter does not fill the graph.
  const float top = std::max(33.4f, worst);

  ImGui::SetNextWindowPos(ImVec2(10, 10));
  ImGui::SetNextWindowBgAlpha(0.7f);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                      ImGuiWindowFlags_AlwaysAutoResize |
                                      ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
  if (ImGui::Begin("Frame time", nullptr, kFlags)) {
    const std::string rate =
        fmt::format("{:.0f} fps   frame {:.2f} ms   worst {:.2f} ms   {}x{}",
                    frameMs > 0 ? 1000.0f / frameMs : 0.0f, frameMs, worst, screen.x, screen.y);
    const std::string cost = fmt::format("work {:.2f} ms a frame, drawing included", workMs);
    ImGui::TextUnformatted(rate.c_str());
    ImGui::TextUnformatted(cost.c_str());
    ImGui::PlotLines("##frame", frames.data(), count_, 0, "frame (ms)", 0.0f, top, ImVec2(360, 56));
    ImGui::PlotLines("##work", work.data(), count_, 0, "work (ms)", 0.0f, top, ImVec2(360, 56));
    ImGui::TextDisabled("last %d frames; F3 hides this", count_);
  }
  // ImGui requires End after each Begin, even one that returned false, so this stays outside the
  // if.
  ImGui::End();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace hc::app
