#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "kits/tween/ease.h"
#include "kits/tween/tween_record.h"

namespace hc::tween {

// Handle to a started tween, with fluent setters: Move(...).setEase(Ease::Linear).setOnComplete(f).
// A tween starts counting on the frame after the one it was started in, so setters chained
// right after starting it apply from its first step. Once the tween is over every setter is a
// no-op; an empty handle (a tween that could not start) behaves the same.
class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<TweenRecord>& record);

  // 0 for an empty handle; ids are never reused.
  std::uint64_t id() const { return id_; }
  // Waiting out its delay or running: not completed, cancelled or gone with its target.
  bool running() const;

  Tween& setEase(Ease ease);
  Tween& setDelay(float seconds);
  // Count the tween (delay included) in real time, unaffected by the time scale.
  Tween& setIgnoreTimeScale(bool ignore);
  // Called after every step with the eased progress (0 at the start, 1 at the end).
  Tween& setOnUpdate(std::function<void(float)> onUpdate);
  // Called once, after the last step; never for a cancelled tween or one whose target died.
  Tween& setOnComplete(std::function<void()> onComplete);
  // Plays the tween `count` times, restarting from the start each time; 0 or less: forever.
  Tween& setLoopCount(int count);
  // Goes to the end and back `roundTrips` times, ending at the start; 0 or less: forever.
  Tween& setLoopPingPong(int roundTrips = 0);

  // Stops it where it is, without callbacks.
  void Cancel();

 private:
  std::weak_ptr<TweenRecord> record_;
  std::uint64_t id_ = 0;
};

}  // namespace hc::tween
