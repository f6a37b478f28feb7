/*
 * Stores delayed calls and runs those whose time has come, using the component and operation name
 * as the key. Cancelling only marks an entry; the marked ones, and those whose owner is gone, are
 * erased at the end of RunDue.
 */
#include "engine/core/invoke_queue.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/type_registry.h"
#include "engine/platform/log.h"

namespace hc {

void InvokeQueue::Add(Component& owner, const std::string& operation, double due, double repeat) {
  calls_.push_back({Ref<Component>(&owner), &owner, operation, due, repeat});
}

void InvokeQueue::Cancel(const Component& owner, const std::string& operation) {
  // Marks rather than erases, since RunDue may be in the middle of a pass that holds indices into
  // this list.
  for (auto& c : calls_)
    if (c.ownerKey == &owner && c.operation == operation) c.cancelled = true;
}

void InvokeQueue::CancelAll(const Component& owner) {
  for (auto& c : calls_)
    if (c.ownerKey == &owner) c.cancelled = true;
}

bool InvokeQueue::Pending(const Component& owner, const std::string& operation) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.ownerKey == &owner && c.operation == operation && c.owner;
  });
}

void InvokeQueue::RunDue(double now) {
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < calls_.size(); ++i)
    if (!calls_[i].cancelled && calls_[i].due <= now) due.push_back(i);
  // Stable, so calls due at the same time run in the order they were added.
  std::stable_sort(due.begin(), due.end(),
                   [&](std::size_t a, std::size_t b) { return calls_[a].due < calls_[b].due; });
  // Calls added while running wait for the next pass; indices stay valid because we only
  // append during the pass.
  for (std::size_t i : due) {
    Call& call = calls_[i];
    Component* target = call.owner.get();
    // An earlier call in this pass may have cancelled this one or destroyed its owner.
    if (call.cancelled || !target) {
      call.cancelled = true;
      continue;
    }
    if (call.repeat > 0) {
      // Counts from the due time, not from now: due 1.0 with repeat 0.5, run at 1.2, is next due
      // at 1.5. It runs once per pass, however late.
      call.due += call.repeat;
    } else {
      // Set before the call, so the operation no longer finds itself pending and may queue itself
      // again.
      call.cancelled = true;
    }
    // Copied because the operation may add calls, and a growing vector would leave `call`
    // dangling.
    std::string op = call.operation;
    try {
      CallOperation(*target, op, std::monostate{});
    } catch (const std::exception& e) {
      log::EngineError("delayed call \"" + op + "\" on " + target->gameObject()->path() +
                       " failed: " + e.what());
    }
  }
  std::erase_if(calls_, [](const Call& c) { return c.cancelled || !c.owner; });
}

}  // namespace hc
