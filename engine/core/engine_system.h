#pragma once

namespace hc {

// A subsystem the engine drives at fixed points of its frame (input, physics, animation,
// drawing). Systems register with the engine; the engine never knows their concrete types.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;

  // Frame step 1: sample input so that went-down and went-up flags hold for this frame.
  virtual void BeginFrame(float /*unscaledDeltaTime*/) {}
  // Frame step 2, once per fixed step after every FixedUpdate: advance the simulation.
  virtual void FixedStep(float /*fixedDeltaTime*/) {}
  // Frame step 2, after FixedStep: deliver contact and trigger callbacks.
  virtual void AfterFixedStep() {}
  // Frame step 3, after the Starts that are due and before the first Update: the tween pass.
  virtual void BeforeUpdate() {}
  // Frame step 3, after Update, the due delayed calls and the timed sequences, before
  // LateUpdate: the navigation agents move.
  virtual void AfterUpdate(float /*deltaTime*/) {}
  // Frame step 4, after every LateUpdate: the animator pass.
  virtual void AfterLateUpdate(float /*deltaTime*/) {}
  // Frame step 5: drawing (skipped headless).
  virtual void Render() {}
  // Frame step 6, after pending destroys: last chance to drop per-frame state.
  virtual void EndFrame() {}
};

}  // namespace hc
