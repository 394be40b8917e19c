/*
 * Tracks the voices a source has started and ends them by the clock. Start stamps a Sound with the
 * backend generation and an end time; Update releases the expired ones, and Release skips voices
 * whose backend has been replaced. Changes to the held sounds are followed by RefreshIdle, which
 * keeps the idle flag in step.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/loop/time.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  auto& backend = AudioBackend::Current();
  const unsigned generation = AudioBackend::Generation();
  if (main_playing_ && main_.generation == generation) backend.SetVolume(main_.voice, volume_);
  // The scale may exceed 1, hence the clamp: volume 0.5 with scale 3 gives 1.5, sent as 1.
  for (const Sound& s : one_shots_)
    if (s.generation == generation) backend.SetVolume(s.voice, std::clamp(volume_ * s.scale, 0.0f, 1.0f));
}

bool AudioSource::CanPlay(const std::shared_ptr<const AudioClip>& clip) const {
  return clip && !clip->IsEmpty() && !IsDestroyed() && gameObject()->ActiveInHierarchy();
}

AudioSource::Sound AudioSource::Start(const AudioClip& clip, float volume, bool loop, float scale) {
  Sound s;
  s.voice = AudioBackend::Current().Play(clip, volume, loop);
  s.generation = AudioBackend::Generation();
  s.scale = scale;
  if (!loop) s.endsAt = Time::UnscaledTime() + clip.Length();
  return s;
}

void AudioSource::Release(const Sound& sound) {
  if (sound.generation == AudioBackend::Generation()) AudioBackend::Current().Stop(sound.voice);
}

bool AudioSource::Ended(const Sound& sound) { return Time::UnscaledTime() >= sound.endsAt; }

void AudioSource::Play() {
  // Released before CanPlay is asked, so a Play that cannot start anything still silences the old
  // sound.
  if (main_playing_) {
    Release(main_);
    main_playing_ = false;
  }
  if (CanPlay(clip_)) {
    main_ = Start(*clip_, volume_, loop_, 1);
    main_playing_ = true;
  }
  RefreshIdle();
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!CanPlay(clip)) return;
  const float scale = std::max(0.0f, volumeScale);
  one_shots_.push_back(Start(*clip, std::clamp(volume_ * scale, 0.0f, 1.0f), false, scale));
  RefreshIdle();
}

void AudioSource::Stop() {
  if (main_playing_) Release(main_);
  main_playing_ = false;
  for (const Sound& s : one_shots_) Release(s);
  one_shots_.clear();
  RefreshIdle();
}

// The clock is checked as well, since main_playing_ stays set until the next Update.
bool AudioSource::IsPlaying() const { return main_playing_ && !Ended(main_); }

void AudioSource::Update() {
  if (main_playing_ && Ended(main_)) {
    Release(main_);
    main_playing_ = false;
  }
  // remove_if applies the predicate exactly once to each element, so releasing inside it stops
  // each ended voice once.
  auto ended = std::remove_if(one_shots_.begin(), one_shots_.end(), [](const Sound& s) {
    if (!Ended(s)) return false;
    Release(s);
    return true;
  });
  one_shots_.erase(ended, one_shots_.end());
  RefreshIdle();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
