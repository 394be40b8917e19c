#pragma once
// A backend that plays nothing and records every sound started, with its volume, its loop flag
// and whether it has been stopped, so that tests can check what was heard.
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

class RecordingAudioBackend : public AudioBackend {
 public:
  struct Record {
    Voice voice = 0;
    std::string clip;
    /// Volume when it started.
    float startVolume = 0;
    /// Volume now (after SetVolume calls).
    float volume = 0;
    bool loop = false;
    bool stopped = false;
  };

  Voice Play(const AudioClip& clip, float volume, bool loop) override;
  void SetVolume(Voice voice, float volume) override;
  void Stop(Voice voice) override;

  /// Every sound started, in order.
  [[nodiscard]] const std::vector<Record>& Played() const { return records_; }
  /// The sounds not stopped yet.
  [[nodiscard]] std::vector<Record> Playing() const;
  /// The record of a voice, or null.
  [[nodiscard]] const Record* Find(Voice voice) const;
  void Clear() { records_.clear(); }

 private:
  Record* Mutable(Voice voice);

  std::vector<Record> records_;
  Voice next_ = 1;
};

}  // namespace engine
