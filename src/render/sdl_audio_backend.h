#pragma once
// The engine's audio backend over SDL_mixer. No sound files exist, so each clip plays a sound
// made in memory by ToneSynth and kept per clip name: a short tone for one-shots, a soft chord
// for looping clips (the music). Volume, looping and stopping follow the engine's calls; the
// game's music and sound switches mute by volume, so a muted sound keeps playing unheard.
// The device is opened quietly: only the sound servers and sound cards this machine has are
// tried (ALSA, which prints its own errors, only with a card present), and without any the
// game plays silently on the engine's null backend.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "render/tone_synth.h"

namespace render {

class SdlAudioBackend : public engine::AudioBackend {
 public:
  /// Mixer channels, the most sounds heard at once.
  static constexpr int kChannels = 32;

  /// What the machine offers for sound, as far as the driver choice goes.
  struct Machine {
    /// $SDL_AUDIODRIVER: the user's own choice, tried alone.
    std::string requested;
    bool pipewire = false;   // a PipeWire socket in $XDG_RUNTIME_DIR
    bool pulse = false;      // a PulseAudio socket ($PULSE_SERVER or in $XDG_RUNTIME_DIR)
    bool soundCard = false;  // ALSA sees a card (/dev/snd, /proc/asound/cards)
  };
  /// This machine.
  [[nodiscard]] static Machine Probe();
  /// The SDL audio drivers to try, in order; empty when there is nothing to play on.
  [[nodiscard]] static std::vector<std::string> DriversFor(const Machine& machine);

  /// Opens the first audio device of the drivers this machine has; null (logged once) when
  /// there is none.
  [[nodiscard]] static std::unique_ptr<SdlAudioBackend> Open();
  /// Installs an SDL backend when a device opens, else a fresh NullAudioBackend; returns whether
  /// real sound is on.
  static bool InstallOrFallback();

  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;  // owns the device and the sound buffers
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  Voice Play(const engine::AudioClip& clip, float volume, bool loop) override;
  void SetVolume(Voice voice, float volume) override;
  void Stop(Voice voice) override;

  /// Sounds made so far (one per clip name and kind).
  [[nodiscard]] std::size_t CachedSounds() const { return sounds_.size(); }
  /// Voices still attached to a mixer channel.
  [[nodiscard]] std::size_t ActiveVoices() const { return voice_channel_.size(); }

 private:
  explicit SdlAudioBackend(ToneSynth::Format format);
  /// Starts SDL's audio on one driver and opens the mixer on it; false (logged) when either fails.
  static bool OpenDriver(const std::string& driver, ToneSynth::Format format);

  struct Sound {
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  Mix_Chunk* SoundFor(const engine::AudioClip& clip, bool loop);
  [[nodiscard]] int ChannelOf(Voice voice) const;

  ToneSynth::Format format_;
  std::map<std::string, Sound> sounds_;
  std::map<Voice, int> voice_channel_;
  std::vector<Voice> channel_voice_;  // the voice each channel plays now, 0 for none
  Voice next_ = 1;
};

}  // namespace render
