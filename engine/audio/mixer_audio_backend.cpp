/*
 * Plays clips on SDL_mixer channels and keeps a clock beside each voice. Play builds a Voice;
 * Start gets its samples from Convert, claims a channel and records the voice id in channelOwner_.
 * When pitch or looping changes, Apply goes through Halt and Start again, resuming at the clock's
 * position. The mixer may hand a finished channel to another sound, so later calls check
 * OwnsChannel before touching a voice's channel. Advance has to be called regularly: it moves the
 * clocks and removes voices whose channel has ended.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/log.h"

namespace hc {

namespace {

constexpr int kDeviceFrequency = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannelCount = 32;
// Pitch changes smaller than this keep the playing samples.
constexpr float kPitchTolerance = 0.005f;

// Maps 0..1 onto the mixer's integer scale of 0 to 128, so 0.5 becomes 64; values outside the
// range are clamped first.
int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Samples in the device's format and the mixer chunk that plays them. Freeing the chunk halts
// every channel still playing it, so the samples never go away under the mixer.
struct MixerAudioBackend::DeviceSound {
  std::vector<Uint8> bytes;
  // The chunk points into `bytes` without copying, so `bytes` must not be resized once the chunk
  // exists.
  Mix_Chunk* chunk = nullptr;
  // The destructor body runs before `bytes` is destroyed, so the channels are halted while their
  // samples still exist.
  ~DeviceSound() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

Result<std::unique_ptr<MixerAudioBackend>> MixerAudioBackend::Open() {
  using R = Result<std::unique_ptr<MixerAudioBackend>>;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    return R::Failure(std::string("sound device: SDL cannot start its audio: ") + SDL_GetError());
  }
  if (Mix_OpenAudio(kDeviceFrequency, MIX_DEFAULT_FORMAT, kDeviceChannels, kChunkFrames) < 0) {
    // Copied before the shutdown below, which may change SDL's error text.
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return R::Failure("sound device: SDL_mixer cannot open it: " + why);
  }
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // The device may open with other values than those requested, and Convert has to target what it
  // really uses.
  Mix_QuerySpec(&frequency, &format, &channels);
  Mix_AllocateChannels(kFirstChannelCount);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency),
      format_(format),
      channels_(channels),
      channelOwner_(kFirstChannelCount, 0) {}

MixerAudioBackend::~MixerAudioBackend() {
  // The order matters: channels stop first, then the chunks are freed while the mixer is still
  // open, and only then does the device close.
  Mix_HaltChannel(-1);
  voices_.clear();
  converted_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<MixerAudioBackend::DeviceSound> MixerAudioBackend::Convert(const AudioClip& clip,
                                                                           std::size_t startFrame,
                                                                           bool loop, float pitch) {
  const std::size_t ch = static_cast<std::size_t>(clip.channels());
  const auto& all = clip.samples();
  startFrame = std::min(startFrame, clip.frames());
  std::vector<std::int16_t> samples(all.begin() + static_cast<std::ptrdiff_t>(startFrame * ch),
                                    all.end());
  // A loop resumed at frame 3 of 10 gets frames 3 to 9 followed by 0 to 2, so repeating the chunk
  // repeats the whole clip. Without looping only the tail is kept.
  if (loop)
    samples.insert(samples.end(), all.begin(),
                   all.begin() + static_cast<std::ptrdiff_t>(startFrame * ch));
  // Nothing is left when a sound that does not loop starts at its end; Start then fails and the
  // voice is dropped.
  if (samples.empty()) return nullptr;

  // Pitch is applied by declaring another source rate: a 22050 Hz clip at pitch 2 is treated as
  // 44100 Hz and so lasts half as long. The lower limit of 1 keeps the rate positive.
  int sourceRate = std::max(1, static_cast<int>(std::lround(clip.frequency() * pitch)));
  SDL_AudioCVT cvt;
  int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()),
                                 sourceRate, format_, static_cast<Uint8>(channels_), frequency_);
  if (needed < 0) {
    log::EngineError("sound device: cannot convert \"" + clip.name() + "\" (" + SDL_GetError() +
                     "); it stays silent");
    return nullptr;
  }
  auto sound = std::make_shared<DeviceSound>();
  cvt.len = static_cast<int>(samples.size() * sizeof(std::int16_t));
  // SDL converts in place and may need len_mult times the input size while it works; the buffer is
  // cut to the real length afterwards.
  sound->bytes.resize(static_cast<std::size_t>(cvt.len) *
                      static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(sound->bytes.data(), samples.data(), static_cast<std::size_t>(cvt.len));
  if (needed > 0) {
    cvt.buf = sound->bytes.data();
    if (SDL_ConvertAudio(&cvt) < 0) {
      log::EngineError("sound device: cannot convert \"" + clip.name() + "\" (" + SDL_GetError() +
                       "); it stays silent");
      return nullptr;
    }
    sound->bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    sound->bytes.resize(static_cast<std::size_t>(cvt.len));
  }
  sound->chunk = Mix_QuickLoad_RAW(sound->bytes.data(), static_cast<Uint32>(sound->bytes.size()));
  if (!sound->chunk) {
    log::EngineError("sound device: cannot load \"" + clip.name() + "\" (" + Mix_GetError() +
                     "); it stays silent");
    return nullptr;
  }
  return sound;
}

// Used for first plays and for restarts: the clock's position picks the first frame, so 1.5 s into
// a 44100 Hz clip is frame 66150. On false the caller must discard the voice.
bool MixerAudioBackend::Start(VoiceId id, Voice& v) {
  const std::size_t startFrame = static_cast<std::size_t>(v.clock.position * v.clip->frequency());
  const bool whole = startFrame == 0 && std::abs(v.settings.pitch - 1.0f) <= kPitchTolerance;
  if (whole) {
    // A failed conversion leaves a null entry, so the next start of this clip tries again.
    auto& cached = converted_[v.clip];
    if (!cached) cached = Convert(*v.clip, 0, false, 1.0f);
    v.sound = cached;
  } else {
    v.sound = Convert(*v.clip, startFrame, v.settings.loop, v.settings.pitch);
  }
  if (!v.sound) return false;
  // Records the rate of the samples, not the requested pitch: a whole clip asked for at 1.003
  // plays the shared 1.0 samples, and Apply compares against that.
  v.soundPitch = whole ? 1.0f : v.settings.pitch;
  v.soundLoops = v.settings.loop;

  const int loops = v.settings.loop ? -1 : 0;
  int channel = Mix_PlayChannel(-1, v.sound->chunk, loops);
  if (channel < 0) {
    // Every channel is busy: make room rather than drop the sound.
    int count = Mix_AllocateChannels(-1) * 2;
    Mix_AllocateChannels(count);
    // Grows together with the mixer, for example from 32 to 64, because channel numbers index this
    // list directly.
    channelOwner_.resize(static_cast<std::size_t>(count), 0);
    channel = Mix_PlayChannel(-1, v.sound->chunk, loops);
  }
  if (channel < 0) {
    log::EngineError("sound device: cannot play \"" + v.clip->name() + "\" (" + Mix_GetError() +
                     ")");
    return false;
  }
  Mix_Volume(channel, MixVolume(v.settings.volume));
  // A paused voice restarted by Apply must stay paused on its new channel.
  if (v.clock.paused) Mix_Pause(channel);
  channelOwner_[static_cast<std::size_t>(channel)] = id;
  v.channel = channel;
  return true;
}

// A voice keeps its channel number after its sound ends, so the number alone proves nothing; the
// id in channelOwner_ must match too. An owner of 0 means no voice.
bool MixerAudioBackend::OwnsChannel(VoiceId id, const Voice& v) const {
  return v.channel >= 0 && channelOwner_[static_cast<std::size_t>(v.channel)] == id;
}

void MixerAudioBackend::Halt(VoiceId id, const Voice& v) {
  if (!OwnsChannel(id, v)) return;
  Mix_HaltChannel(v.channel);
  channelOwner_[static_cast<std::size_t>(v.channel)] = 0;
}

VoiceId MixerAudioBackend::Play(const AudioClip& clip, const VoiceSettings& settings) {
  if (clip.frames() == 0) return 0;
  VoiceId id = NextVoiceId();
  Voice v;
  // Only the address is kept, so the clip must outlive the voice; a restart reads its samples
  // again.
  v.clip = &clip;
  v.clock.length = clip.length();
  v.clock.pitch = settings.pitch;
  v.clock.loop = settings.loop;
  v.settings = settings;
  if (!Start(id, v)) return 0;
  voices_.emplace(id, std::move(v));
  return id;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Halt(voice, it->second);
  voices_.erase(it);
}

void MixerAudioBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  // The clock is paused even when the channel is no longer owned, and Advance keeps a paused voice
  // alive.
  v.clock.paused = paused;
  if (!OwnsChannel(voice, v)) return;
  if (paused) {
    Mix_Pause(v.channel);
  } else {
    Mix_Resume(v.channel);
  }
}

void MixerAudioBackend::Apply(VoiceId voice, const VoiceSettings& settings) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v.settings = settings;
  v.clock.pitch = settings.pitch;
  v.clock.loop = settings.loop;
  // Compared with the converted rate, not the last setting, so small steps add up: from 1.0, a
  // change to 1.003 keeps the samples and a further one to 1.006 restarts them.
  const bool rateChanged = std::abs(settings.pitch - v.soundPitch) > kPitchTolerance * v.soundPitch;
  if (rateChanged || settings.loop != v.soundLoops) {
    Halt(voice, v);
    if (!Start(voice, v)) voices_.erase(it);
    return;
  }
  if (OwnsChannel(voice, v)) Mix_Volume(v.channel, MixVolume(settings.volume));
}

bool MixerAudioBackend::IsActive(VoiceId voice) const { return voices_.count(voice) > 0; }

double MixerAudioBackend::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0 : it->second.clock.position;
}

void MixerAudioBackend::SetListenerVolume(float volume) { Mix_MasterVolume(MixVolume(volume)); }

void MixerAudioBackend::Advance(double seconds) {
  // The device says when a sound has ended; the clock only tells where it is.
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    // A sound's clock may reach the clip's end slightly before the device does; the voice then
    // stays until its channel stops playing.
    v.clock.Advance(seconds);
    const bool owned = OwnsChannel(it->first, v);
    if (v.clock.paused || (owned && Mix_Playing(v.channel))) {
      ++it;
      continue;
    }
    // Clears the owner so that this channel is not taken for a playing voice's.
    if (owned) channelOwner_[static_cast<std::size_t>(v.channel)] = 0;
    it = voices_.erase(it);
  }
}

}  // namespace hc
