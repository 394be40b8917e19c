#pragma once
// The silent backend of headless runs (the simulator, the scripted demo, benchmarks) and the
// engine's default: it plays nothing and keeps only which voices are live, in slots found by
// index and reused once freed, so its cost does not grow with the number of sounds ever played.
#include <cstdint>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
 public:
  Voice Play(const AudioClip& clip, float volume, bool loop) override;
  /// Nothing to change on a silent voice; unknown and ended voices are ignored alike.
  void SetVolume(Voice voice, float volume) override;
  void Stop(Voice voice) override;

  /// Voices started and not stopped yet.
  [[nodiscard]] std::size_t LiveVoices() const { return slots_.size() - free_.size(); }
  /// Whether the voice is live (false for one stopped, one of a reused slot, or an unknown one).
  [[nodiscard]] bool IsLive(Voice voice) const;

 private:
  /// A voice number is its slot's index plus one in the low bits and the slot's use count above
  /// them, so a stale number never reaches the slot's next voice.
  static constexpr int kSlotBits = 20;
  static constexpr std::uint32_t kSlotMask = (1u << kSlotBits) - 1;
  struct Slot {
    std::uint32_t use = 0;  // counts the slot's voices
    bool live = false;
  };
  /// The live slot of a voice, or null.
  Slot* Find(Voice voice);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
