#include "engine/audio/audio.h"

#include "engine/audio/audio_listener.h"
#include "engine/audio/mixer_audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/engine_system.h"
#include "engine/platform/log.h"

namespace hc {

namespace {

std::unique_ptr<AudioBackend>& Current() {
  static std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
  return backend;
}

// Keeps the backend's clock on the current engine's real-time clock: at frame step 1 once it
// is one of the engine's systems, and on every use of the backend before that.
class AudioClock : public EngineSystem {
 public:
  static AudioClock& Get() {
    static AudioClock clock;
    return clock;
  }

  void Sync() {
    if (!Engine::Exists()) return;
    Engine& engine = Engine::Current();
    const double now = engine.clock().unscaledTime;
    if (engine.id() != engineId_) {
      engineId_ = engine.id();
      syncedTo_ = now;
      engine.AddSystem(this);
      return;
    }
    if (now > syncedTo_) {
      Current()->Advance(now - syncedTo_);
      syncedTo_ = now;
    }
  }
  // A new backend starts from now.
  void Restart() {
    if (Engine::Exists() && Engine::Current().id() == engineId_)
      syncedTo_ = Engine::Current().clock().unscaledTime;
  }
  void BeginFrame(float) override { Sync(); }

 private:
  std::uint64_t engineId_ = 0;
  double syncedTo_ = 0;
};

}  // namespace

AudioBackend& Audio::Backend() {
  AudioClock::Get().Sync();
  return *Current();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend->SetListenerVolume(AudioListener::volume());
  Current() = std::move(backend);
  AudioClock::Get().Restart();
}

SilentAudioBackend& Audio::UseSilentBackend() {
  auto silent = std::make_unique<SilentAudioBackend>();
  SilentAudioBackend& ref = *silent;
  SetBackend(std::move(silent));
  return ref;
}

SilentAudioBackend* Audio::Silent() { return dynamic_cast<SilentAudioBackend*>(Current().get()); }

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
