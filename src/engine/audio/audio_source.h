#pragma once
// Plays clips on the installed AudioBackend: one main clip (Play, Stop, IsPlaying) and any number
// of overlapping one-shots. Volume runs from 0 to 1 and reaches sounds already playing, so a muted
// source keeps playing silently. A clip played once ends after its length in real time (unscaled,
// so game speed and pause do not stretch it). Deactivating or destroying the object stops all of
// its sounds; an inactive source does not start any. A source that plays nothing costs the frame
// nothing.
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioSource() { SetIdle(true); }
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) { SetIdle(true); }

  /// The main clip; a new one is heard from the next Play().
  [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }

  /// Volume from 0 to 1 (values outside are clamped); applies to sounds already playing.
  [[nodiscard]] float Volume() const { return volume_; }
  void SetVolume(float volume);

  /// Whether the main clip loops; read by the next Play().
  [[nodiscard]] bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  /// Starts the main clip from its beginning (stopping it first when it plays). Nothing plays
  /// without a clip, with an empty clip or on an inactive object.
  void Play();
  /// Plays a clip once over whatever plays, at Volume() times `volumeScale`; not reported by IsPlaying().
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
  /// Stops the main clip and every one-shot.
  void Stop();
  /// Whether the main clip is playing (a looping one until stopped).
  [[nodiscard]] bool IsPlaying() const;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Sound {
    AudioBackend::Voice voice = 0;
    unsigned generation = 0;                                  // of the backend that plays it
    float scale = 1;                                          // one-shot volume scale
    double endsAt = std::numeric_limits<double>::infinity();  // unscaled time; infinity when looping
  };
  bool CanPlay(const std::shared_ptr<const AudioClip>& clip) const;
  Sound Start(const AudioClip& clip, float volume, bool loop, float scale);
  static void Release(const Sound& sound);
  static bool Ended(const Sound& sound);
  /// The frame's update has sounds to end only while one plays.
  void RefreshIdle() { SetIdle(!main_playing_ && one_shots_.empty()); }

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool main_playing_ = false;
  Sound main_;
  std::vector<Sound> one_shots_;
};

}  // namespace engine
