#pragma once
// Where sounds actually play. The engine starts with a silent NullAudioBackend;
// the desktop front end installs a real one. Voices are numbered by the backend; AudioSource
// decides when a voice has ended (from its clip's length) and releases it with Stop.
#include <memory>

namespace engine {

class AudioClip;

class AudioBackend {
 public:
  /// A playing sound; 0 means none.
  using Voice = int;

  virtual ~AudioBackend() = default;

  /// Starts a sound at a volume from 0 to 1, looping or once; returns its voice.
  virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
  /// Changes the volume of a playing voice.
  virtual void SetVolume(Voice voice, float volume) = 0;
  /// Stops (or releases) a voice; harmless for a voice that already ended or is unknown.
  virtual void Stop(Voice voice) = 0;

  /// The installed backend.
  [[nodiscard]] static AudioBackend& Current();
  /// Installs a backend (null puts a fresh NullAudioBackend back) and returns it. Voices of the
  /// backend installed before are forgotten, not stopped.
  template <class T>
  static T* Install(std::unique_ptr<T> backend) {
    T* raw = backend.get();
    InstallBackend(std::move(backend));
    return raw;
  }
  /// Counts installations, so voices of a replaced backend are never sent to its successor.
  [[nodiscard]] static unsigned Generation();

 private:
  static void InstallBackend(std::unique_ptr<AudioBackend> backend);
};

}  // namespace engine
