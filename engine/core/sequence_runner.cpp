/*
 * Keeps one entry per started sequence and resumes it when the wait in its slot is over. Start
 * runs a sequence to its first wait; after that, the timed and end-of-frame passes call Resume,
 * which ends in Finish once the coroutine is done. Stopped entries are only marked at first, and
 * Compact erases them after a pass.
 */
#include "engine/core/sequence_runner.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/log.h"

namespace hc {

std::uint64_t SequenceRunner::Start(Component& owner, Sequence sequence) {
  if (!sequence.valid() || !owner.isActiveAndEnabled()) return 0;
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = &owner;
  entry->ownerKey = &owner;
  entry->sequence = std::move(sequence);
  entry->sequence.handle().promise().slot = &entry->slot;
  entry->slot.resumePoint = entry->sequence.handle();
  // Entries sit behind unique_ptr, so this reference survives the vector growing when the sequence
  // starts others.
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  std::uint64_t id = e.id;
  Resume(e);
  return id;
}

void SequenceRunner::Resume(Entry& e) {
  e.slot.kind = WaitKind::None;
  auto point = e.slot.resumePoint;
  e.running = true;
  ++depth_;
  point.resume();
  --depth_;
  e.running = false;
  // A coroutine that stops itself cannot be destroyed while it runs, so Stop only marks it and its
  // frame is released here.
  if (e.stopped) {
    e.sequence = Sequence();
    return;
  }
  if (e.sequence.done()) Finish(e);
}

void SequenceRunner::Finish(Entry& e) {
  auto& promise = e.sequence.handle().promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      std::string where = e.owner ? e.owner->gameObject()->path() : std::string("a destroyed object");
      log::EngineError("sequence of " + where + " failed: " + ex.what());
    }
  }
  e.stopped = true;
  e.sequence = Sequence();
}

void SequenceRunner::Stop(std::uint64_t id) {
  for (auto& e : entries_) {
    if (e->id != id || e->stopped) continue;
    e->stopped = true;
    if (!e->running) e->sequence = Sequence();
  }
}

void SequenceRunner::StopAll(const Component& owner) {
  for (auto& e : entries_) {
    if (e->ownerKey != &owner || e->stopped) continue;
    e->stopped = true;
    if (!e->running) e->sequence = Sequence();
  }
}

void SequenceRunner::ResumeTimed(const Clock& clock) {
  // Sequences started during this pass wait for the next frame.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    // A wait is never resumed in the frame that asked for it: Wait(0) requested in frame 10 comes
    // due in frame 11.
    if (e.stopped || e.running || e.slot.frame >= clock.frameCount) continue;
    bool due = false;
    switch (e.slot.kind) {
      case WaitKind::GameTime: due = clock.time >= e.slot.until; break;
      case WaitKind::RealTime: due = clock.realtime >= e.slot.until; break;
      case WaitKind::NextFrame: due = true; break;
      default: break;
    }
    if (due) Resume(e);
  }
  Compact();
}

void SequenceRunner::ResumeEndOfFrame(const Clock& clock) {
  inEndOfFrame_ = true;
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.running || e.slot.kind != WaitKind::EndOfFrame) continue;
    if (e.slot.frame <= clock.frameCount) Resume(e);
  }
  inEndOfFrame_ = false;
  Compact();
}

void SequenceRunner::Compact() {
  // During a resume, entries are still referenced further up the call stack, so erasing waits for
  // a later pass.
  if (depth_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
}

}  // namespace hc
