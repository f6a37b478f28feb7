#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "kits/tween/tween.h"
#include "kits/tween/tween_record.h"

namespace hc::tween {

// Steps every live tween once per frame, in the Update phase. It is a component rather than an
// engine system because systems have no hook in that phase; it sits on a kit-owned object
// ("TweenRunner") that survives scene loads, made on first use, so it ends with its engine.
class TweenRunner final : public Component {
 public:
  // The current engine's runner, made if there is none yet.
  static TweenRunner& Get();
  // The current engine's runner, or null: queries and cancels never make one.
  static TweenRunner* Find();

  // Takes a filled-in record, gives it its id and birth frame, and returns its handle.
  Tween Start(TweenRecord record);

  void Cancel(std::uint64_t id);
  // Every tween whose target is `target` or, for a scene object, one of its components.
  void CancelAll(const Object& target);
  bool IsTweening(const Object& target) const;
  bool IsTweening(std::uint64_t id) const;
  std::size_t liveCount() const;

  void Update() override;

 private:
  void Step(TweenRecord& tween, float deltaTime);

  std::vector<std::shared_ptr<TweenRecord>> tweens_;
};

}  // namespace hc::tween
