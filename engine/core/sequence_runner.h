#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace hc {

class Component;
struct Clock;

// Runs the timed sequences of all components and resumes each when its wait is over.
class SequenceRunner {
 public:
  // Starts a sequence owned by a component; it runs at once up to its first wait.
  std::uint64_t Start(Component& owner, Sequence sequence);
  void Stop(std::uint64_t id);
  void StopAll(const Component& owner);

  // Frame step 3: game-time, real-time and next-frame waits that are over.
  void ResumeTimed(const Clock& clock);
  // Frame step 6: end-of-frame waits.
  void ResumeEndOfFrame(const Clock& clock);

  std::size_t size() const { return entries_.size(); }
  bool inEndOfFramePhase() const { return inEndOfFrame_; }

 private:
  struct Entry {
    std::uint64_t id;
    Ref<Component> owner;
    const Component* ownerKey;
    Sequence sequence;
    WaitSlot slot;
    bool running = false;
    bool stopped = false;
  };
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::uint64_t nextId_ = 1;
  bool inEndOfFrame_ = false;
  int depth_ = 0;
};

}  // namespace hc
