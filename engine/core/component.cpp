/*
 * Forwards a component's requests to its GameObject or to the current Engine, which holds the
 * sequences, the delayed calls and the clock. The Engine calls need a living Engine, as
 * Engine::Current throws without one.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace hc {

Component::~Component() = default;

// gameObject_ is null until the component is attached, so this and the accessors below cannot be
// used in a constructor.
Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(const std::string& t) const { return gameObject_->CompareTag(t); }

void Component::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // SyncComponent decides whether callbacks run; on an inactive object only the flag changes.
  Engine::Current().SyncComponent(*this);
}

std::uint64_t Component::StartSequence(Sequence sequence) {
  return Engine::Current().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(std::uint64_t id) { Engine::Current().sequences().Stop(id); }
void Component::StopAllSequences() { Engine::Current().sequences().StopAll(*this); }

void Component::Invoke(const std::string& operation, float delaySeconds) {
  Engine& e = Engine::Current();
  // The due time is absolute game time, and -1 stands where InvokeRepeating passes its interval.
  e.invokes().Add(*this, operation, e.clock().time + delaySeconds, -1);
}

void Component::InvokeRepeating(const std::string& operation, float delaySeconds,
                                float repeatSeconds) {
  Engine& e = Engine::Current();
  e.invokes().Add(*this, operation, e.clock().time + delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(const std::string& operation) {
  Engine::Current().invokes().Cancel(*this, operation);
}
void Component::CancelInvoke() { Engine::Current().invokes().CancelAll(*this); }
bool Component::IsInvoking(const std::string& operation) const {
  return Engine::Current().invokes().Pending(*this, operation);
}

}  // namespace hc
