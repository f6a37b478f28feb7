#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/engine_system.h"
#include "engine/core/object.h"
#include "kits/tween/tween.h"
#include "kits/tween/tween_record.h"

namespace hc::tween {

// Steps every live tween once per frame, just before the Update pass. One of the engine's
// services, made on first use, so its tweens end with their engine.
class TweenRunner final : public EngineSystem {
 public:
  // The current engine's runner, made if there is none yet.
  static TweenRunner& Get();
  // The current engine's runner, or null: queries and cancels never make one.
  static TweenRunner* Find();

  // Takes a filled-in record, gives it its id and birth frame, and returns its handle.
  Tween Add(TweenRecord record);

  void Cancel(std::uint64_t id);
  // Every tween whose target is `target` or, for a scene object, one of its components.
  void CancelAll(const Object& target);
  bool IsTweening(const Object& target) const;
  bool IsTweening(std::uint64_t id) const;
  std::size_t liveCount() const;

  void BeforeUpdate() override;

 private:
  void Step(TweenRecord& tween, float deltaTime);

  std::vector<std::shared_ptr<TweenRecord>> tweens_;
  std::uint64_t lastId_ = 0;
};

}  // namespace hc::tween
