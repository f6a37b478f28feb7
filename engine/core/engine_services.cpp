#include "engine/core/engine_services.h"

#include <atomic>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"

namespace hc {

std::size_t detail::NextServiceSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void EngineServices::Add(std::size_t slot, const char* typeName, void* service,
                         std::unique_ptr<Held> holder, EngineSystem* system) {
  if (slot >= slots_.size()) slots_.resize(slot + 1, nullptr);
  if (slots_[slot])
    throw std::logic_error(std::string("engine service ") + typeName +
                           " is already installed; the first one stays");
  slots_[slot] = service;
  entries_.push_back({slot, system, std::move(holder)});
  if (system) engine_.AddSystem(system);
}

void EngineServices::Clear() {
  while (!entries_.empty()) {
    Entry last = std::move(entries_.back());
    entries_.pop_back();
    // Gone from the table before its destructor runs: what it calls on its way out finds no
    // half-destroyed service.
    slots_[last.slot] = nullptr;
    if (last.system) engine_.RemoveSystem(last.system);
    last.holder.reset();
  }
}

}  // namespace hc
