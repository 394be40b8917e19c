/*
 * Holds the process-wide backend and a count of installations, which callers compare with a saved
 * count to tell whether a voice still belongs to the current backend.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/null_audio_backend.h"

namespace engine {
namespace {
struct Installed {
  std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
  unsigned generation = 0;
};
Installed& State() {
  static Installed installed;
  return installed;
}
}  // namespace

AudioBackend& AudioBackend::Current() { return *State().backend; }

unsigned AudioBackend::Generation() { return State().generation; }

void AudioBackend::InstallBackend(std::unique_ptr<AudioBackend> backend) {
  auto& s = State();
  // The assignment destroys the previous backend, so references obtained from Current() before it
  // dangle.
  s.backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  ++s.generation;
}

}  // namespace engine
