#include "render/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/base/log.h"

namespace render {
namespace {

int MixVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Info(std::string("Audio: no audio driver (") + SDL_GetError() + "), sound off");
    return nullptr;
  }
  // The mixer converts to whatever the device takes; the sounds are made in this format.
  const ToneSynth::Format format;
  if (Mix_OpenAudioDevice(format.rate, AUDIO_S16SYS, format.channels, 1024, nullptr, 0) != 0) {
    engine::Log::Info(std::string("Audio: no audio device (") + Mix_GetError() + "), sound off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(format));
}

bool SdlAudioBackend::InstallOrFallback() {
  if (auto backend = Open()) {
    engine::AudioBackend::Install(std::move(backend));
    return true;
  }
  engine::AudioBackend::Install(std::make_unique<engine::NullAudioBackend>());
  return false;
}

SdlAudioBackend::SdlAudioBackend(ToneSynth::Format format)
    : format_(format), channel_voice_(static_cast<std::size_t>(kChannels), 0) {}

SdlAudioBackend::~SdlAudioBackend() {
  Mix_HaltChannel(-1);
  for (auto& [name, sound] : sounds_) Mix_FreeChunk(sound.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::SoundFor(const engine::AudioClip& clip, bool loop) {
  const std::string key = clip.Name() + (loop ? "#loop" : "#once");
  if (auto it = sounds_.find(key); it != sounds_.end()) return it->second.chunk;
  Sound sound;
  sound.samples = loop ? ToneSynth::Chord(clip.Name(), format_) : ToneSynth::Tone(clip.Name(), clip.Length(), format_);
  sound.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound.samples.data()),
                                  static_cast<Uint32>(sound.samples.size() * sizeof(std::int16_t)));
  if (sound.chunk == nullptr) {
    engine::Log::Error("Audio: cannot make the sound of " + clip.Name() + ": " + Mix_GetError());
    return nullptr;
  }
  // The chunk points into the vector's buffer, which a move into the map keeps in place.
  return sounds_.emplace(key, std::move(sound)).first->second.chunk;
}

int SdlAudioBackend::ChannelOf(Voice voice) const {
  auto it = voice_channel_.find(voice);
  if (it == voice_channel_.end()) return -1;
  // A channel reused by a later voice no longer belongs to this one.
  return channel_voice_[static_cast<std::size_t>(it->second)] == voice ? it->second : -1;
}

engine::AudioBackend::Voice SdlAudioBackend::Play(const engine::AudioClip& clip, float volume, bool loop) {
  const Voice voice = next_++;
  if (clip.IsEmpty()) return voice;
  Mix_Chunk* chunk = SoundFor(clip, loop);
  if (chunk == nullptr) return voice;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return voice;  // every channel busy: this one is not heard
  Mix_Volume(channel, MixVolume(volume));
  if (const Voice previous = channel_voice_[static_cast<std::size_t>(channel)]) voice_channel_.erase(previous);
  channel_voice_[static_cast<std::size_t>(channel)] = voice;
  voice_channel_[voice] = channel;
  return voice;
}

void SdlAudioBackend::SetVolume(Voice voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudioBackend::Stop(Voice voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) {
    Mix_HaltChannel(channel);
    channel_voice_[static_cast<std::size_t>(channel)] = 0;
  }
  voice_channel_.erase(voice);
}

}  // namespace render
