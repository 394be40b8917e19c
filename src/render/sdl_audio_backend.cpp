/*
 * Picks an audio driver that suits the machine, opens SDL_mixer on it and plays synthesised clips
 * on the mixer's channels. Opening runs from Probe through DriversFor to OpenDriver, and the first
 * driver that opens wins. After that, two tables tie voices to channels: voice_channel_ finds the
 * channel of a voice, and channel_voice_ tells which voice owns a channel. Play, Stop and
 * SetVolume have to keep both in step, since the mixer hands the same channels out again and
 * again.
 */
#include "render/sdl_audio_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/base/log.h"

namespace render {
namespace {

// NaN would pass through the clamp and has no meaningful rounding, so non-finite volumes become
// silence. SDL_mixer's full volume is 128, which makes 0.5 come out as 64.
int MixVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudioBackend::Machine SdlAudioBackend::Probe() {
  Machine machine;
  std::error_code ec;
  if (const char* requested = std::getenv("SDL_AUDIODRIVER")) machine.requested = requested;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::filesystem::path run = runtime != nullptr ? runtime : "";
  // Without the check for an empty folder the path would be relative, and a file of that name in
  // the current folder would count as a socket.
  machine.pipewire = !run.empty() && std::filesystem::exists(run / "pipewire-0", ec);
  const char* pulseServer = std::getenv("PULSE_SERVER");
  machine.pulse = (pulseServer != nullptr && *pulseServer != '\0') ||
                  (!run.empty() && std::filesystem::exists(run / "pulse" / "native", ec));
  std::ifstream cards("/proc/asound/cards");
  std::string first;
  std::getline(cards, first);
  // A failed open or read leaves the stream false, so a missing cards file counts as no card.
  machine.soundCard = std::filesystem::is_directory("/dev/snd", ec) && cards && !first.empty() &&
                      first.find("no soundcards") == std::string::npos;
  return machine;
}

std::vector<std::string> SdlAudioBackend::DriversFor(const Machine& machine) {
  // A variable that is set but empty counts as no choice, and the probed drivers are used.
  if (!machine.requested.empty()) return {machine.requested};
  std::vector<std::string> drivers;
  if (machine.pipewire) drivers.emplace_back("pipewire");
  if (machine.pulse) drivers.emplace_back("pulseaudio");
  if (machine.soundCard) drivers.emplace_back("alsa");
  return drivers;
}

bool SdlAudioBackend::OpenDriver(const std::string& driver, ToneSynth::Format format) {
  SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The mixer converts to whatever the device takes; the sounds are made in this format.
  if (Mix_OpenAudioDevice(format.rate, AUDIO_S16SYS, format.channels, 1024, nullptr, 0) != 0) {
    // Undoes the init above, so that the next driver tried gets a start of its own.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
  // SDL's own audio messages stay out of the terminal; a failure is told once, below.
  SDL_LogSetPriority(SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_CRITICAL);
  const ToneSynth::Format format;
  const std::vector<std::string> drivers = DriversFor(Probe());
  for (const std::string& driver : drivers) {
    if (OpenDriver(driver, format)) {
      // Has to match the size of channel_voice_, which is indexed by mixer channel.
      Mix_AllocateChannels(kChannels);
      return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(format));
    }
  }
  engine::Log::Info(drivers.empty()
                        ? std::string("Audio: no sound server or sound card here; playing silently")
                        : "Audio: no sound device opened (" + std::string(SDL_GetError()) + "); playing silently");
  return nullptr;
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
  // Order matters: playback stops before the chunks go, and the chunks go before the mixer closes.
  // Mix_FreeChunk leaves the sample memory alone, as it belongs to the vectors in sounds_, which
  // are destroyed after this body.
  Mix_HaltChannel(-1);
  for (auto& [name, sound] : sounds_) Mix_FreeChunk(sound.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::SoundFor(const engine::AudioClip& clip, bool loop) {
  // The suffix keeps the chord and the tone of one name apart. The length is not in the key, so
  // the first clip played under a name sets how long its tone is.
  const std::string key = clip.Name() + (loop ? "#loop" : "#once");
  if (auto it = sounds_.find(key); it != sounds_.end()) return it->second.chunk;
  Sound sound;
  sound.samples = loop ? ToneSynth::Chord(clip.Name(), format_) : ToneSynth::Tone(clip.Name(), clip.Length(), format_);
  // The length is in bytes, so 1,000 samples are passed as 2,000. The samples are not copied.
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
  // A number is used up even when nothing will sound. Stop and SetVolume find no channel for such
  // a voice and do nothing.
  const Voice voice = next_++;
  if (clip.IsEmpty()) return voice;
  Mix_Chunk* chunk = SoundFor(clip, loop);
  if (chunk == nullptr) return voice;
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return voice;  // every channel busy: this one is not heard
  // A channel keeps the volume of its last sound, so each new voice has to set its own.
  Mix_Volume(channel, MixVolume(volume));
  // Nothing here is told when a sound ends, so a finished voice stays in the tables until it is
  // stopped or its channel is reused. If voice 5 ended on channel 3 and voice 9 now gets it, the
  // entry of 5 is erased and 3 belongs to 9.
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
  // Outside the check, so an unknown or already stopped voice is simply a no-op.
  voice_channel_.erase(voice);
}

}  // namespace render
