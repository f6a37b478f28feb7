/*
 * Turns a co_await on a wait into a record in the sequence's slot: what it waits for, until when,
 * and which coroutine to resume. SequenceRunner later reads that slot.
 */
#include "engine/core/sequence.h"

#include "engine/core/engine.h"

namespace hc {

void WaitAwaiter::await_suspend(Sequence::Handle h) const noexcept {
  WaitSlot* slot = h.promise().slot;
  if (!slot) return;
  Engine& engine = Engine::Current();
  const Clock& clock = engine.clock();
  slot->kind = kind;
  // In a nested sequence this is the inner coroutine, so resuming goes straight there, not to the
  // outer one.
  slot->resumePoint = h;
  slot->frame = clock.frameCount;
  switch (kind) {
    case WaitKind::GameTime: slot->until = clock.time + seconds; break;
    case WaitKind::RealTime: slot->until = clock.realtime + seconds; break;
    case WaitKind::EndOfFrame:
      // Asked for during the end-of-frame pass itself: the next frame's end.
      if (engine.sequences().inEndOfFramePhase()) slot->frame += 1;
      break;
    default: break;
  }
}

WaitAwaiter Wait(double seconds) { return {WaitKind::GameTime, seconds}; }
WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::RealTime, seconds}; }
WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

}  // namespace hc
