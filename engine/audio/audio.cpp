/*
 * Holds the current engine's audio backend and keeps its clock in step with real time. Calls
 * through Audio::Backend first advance the backend to the present, so positions are up to date
 * even between frames. Replacing the backend destroys the old one and restarts the time count.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/platform/log.h"

namespace hc {

namespace {

// The current engine's backend. Its clock follows the engine's real-time clock: at frame step 1,
// and on every use of the backend between frames.
class AudioOutput final : public EngineSystem {
 public:
  explicit AudioOutput(Engine& engine)
      : engine_(engine), syncedTo_(engine.clock().unscaledTime) {}

  AudioBackend& backend() {
    Sync();
    return *backend_;
  }
  // Leaves the clock alone, so asking which backend is in use moves no sound on.
  AudioBackend* current() const { return backend_.get(); }
  // A new backend starts from now.
  void Replace(std::unique_ptr<AudioBackend> backend) {
    backend_ = std::move(backend);
    // Without this the new backend's first Advance would include time from before it existed.
    syncedTo_ = engine_.clock().unscaledTime;
  }

  void BeginFrame(float) override { Sync(); }

 private:
  void Sync() {
    const double now = engine_.clock().unscaledTime;
    // Several uses at the same clock time advance the backend just once.
    if (now <= syncedTo_) return;
    backend_->Advance(now - syncedTo_);
    syncedTo_ = now;
  }

  Engine& engine_;
  std::unique_ptr<AudioBackend> backend_ = std::make_unique<SilentAudioBackend>();
  double syncedTo_;
};

AudioOutput& Output() { return CurrentService<AudioOutput>(); }

}  // namespace

AudioBackend& Audio::Backend() { return Output().backend(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // Set before the swap, so the new backend never plays at another volume.
  backend->SetListenerVolume(AudioListener::volume());
  Output().Replace(std::move(backend));
}

SilentAudioBackend& Audio::UseSilentBackend() {
  auto silent = std::make_unique<SilentAudioBackend>();
  // Taken before ownership moves away; it stays valid until the backend is next replaced.
  SilentAudioBackend& ref = *silent;
  SetBackend(std::move(silent));
  return ref;
}

SilentAudioBackend* Audio::Silent() { return dynamic_cast<SilentAudioBackend*>(Output().current()); }

bool Audio::OpenDevice() {
  auto device = MixerAudioBackend::Open();
  if (!device) {
    log::EngineError(device.Error() + "; the game runs on without sound");
    return false;
  }
  SetBackend(std::move(device).Value());
  return true;
}

}  // namespace hc
