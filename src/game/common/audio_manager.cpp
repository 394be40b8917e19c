/*
 * Plays the scene's sounds and keeps their volumes in step with the two settings switches. Awake
 * registers the instance and binds the listeners; OnDestroy undoes both. The fixed sources are
 * played directly, while PlaySound finds a template by name, takes a copy from the pool, refreshes
 * it, plays it and schedules its return. Prefabs for the copies are cached per source, so repeated
 * plays of a sound spawn from the same one.
 */
#include "game/common/audio_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/loop/scheduler.h"
#include "game/common/pool_manager.h"
#include "game/common/setting.h"

namespace game {

namespace {
float VolumeOf(bool isOpen) { return isOpen ? 1.0f : 0.0f; }

void Play(engine::AudioSource* source) {
  if (source) source->Play();
}

void SetVolume(engine::AudioSource* source, float volume) {
  if (source) source->SetVolume(volume);
}

// Built anew for binding and for unbinding: the same owner and method make the two delegates
// match, so none has to be stored.
engine::Delegate<void(bool)> AudioListener(AudioManager* owner) {
  return engine::Delegate<void(bool)>(owner, &AudioManager::OnVolumeAudioChange);
}
engine::Delegate<void(bool)> SoundListener(AudioManager* owner) {
  return engine::Delegate<void(bool)>(owner, &AudioManager::OnVolumeSoundChange);
}
}  // namespace

void AudioManager::Awake() {
  _instance = this;
  Setting& setting = Setting::Instance();
  setting.openAudio().OnBind(AudioListener(this));
  setting.openSound().OnBind(SoundListener(this));
  // Applies the current switch values at once; sources still null at this point are skipped.
  OnVolumeAudioChange(setting.openAudio().Value());
  OnVolumeSoundChange(setting.openSound().Value());
}

void AudioManager::OnDestroy() {
  Setting& setting = Setting::Instance();
  setting.openAudio().UnBind(AudioListener(this));
  setting.openSound().UnBind(SoundListener(this));
  // Another manager may have registered since, and its registration must survive this one's end.
  if (_instance.get() == this) _instance = nullptr;
}

void AudioManager::OnVolumeAudioChange(bool isOpen) const { SetVolume(bgSound, VolumeOf(isOpen)); }

void AudioManager::OnVolumeSoundChange(bool isOpen) {
  const float volume = VolumeOf(isOpen);
  SetVolume(button, volume);
  SetVolume(victory, volume);
  SetVolume(lose, volume);
  // Only templates change here; copies already playing keep the volume they were started with.
  for (const Sound& sound : soundList) SetVolume(sound.soundEffect, volume);
}

void AudioManager::PlayVitory() const { Play(victory); }
void AudioManager::PlayLose() const { Play(lose); }
void AudioManager::PlayButton() const { Play(button); }
void AudioManager::PlayBackground() const { Play(bgSound); }
void AudioManager::StopBackground() const {
  if (bgSound) bgSound->Stop();
}

const engine::Prefab* AudioManager::CopyTemplate(engine::AudioSource* source) {
  auto& prefab = copyTemplates_[source];
  if (!prefab) {
    // The factory can run after the source is gone, so it holds a weak reference; it then builds
    // an object named "Sound" without a clip.
    engine::WeakRef<engine::AudioSource> from(source);
    prefab = std::make_unique<engine::Prefab>(source->gameObject()->Name(), [from](engine::GameObject* parent) {
      auto* go = engine::GameObject::Create(from ? from->gameObject()->Name() : "Sound", parent);
      auto* copy = go->AddComponent<engine::AudioSource>();
      if (from) {
        copy->SetClip(from->clip());
        copy->SetVolume(from->Volume());
        copy->SetLoop(from->Loop());
      }
      return go;
    });
  }
  return prefab.get();
}

void AudioManager::PlaySound(const std::string& name) {
  const Sound* sound = nullptr;
  for (const Sound& entry : soundList) {
    if (entry.name == name) {
      sound = &entry;
      break;
    }
  }
  if (!sound || !sound->soundEffect) return;
  engine::AudioSource* source = sound->soundEffect;
  const engine::Prefab* prefab = CopyTemplate(source);
  PoolManager* pool = PoolManager::Instance();
  engine::GameObject* copy = pool ? pool->Spawn(prefab) : prefab->Instantiate(gameObject());
  auto* player = copy ? copy->GetComponent<engine::AudioSource>() : nullptr;
  if (!player) return;
  // A reused copy still has the volume of its last play. If that was 1 and the switch has since
  // set the template to 0, this brings the copy to 0.
  player->SetClip(source->clip());
  player->SetVolume(source->Volume());
  player->Play();
  // The copy, the pool and this manager can each be destroyed during the delay, so the callback
  // checks weak references.
  engine::WeakRef<engine::GameObject> played(copy);
  engine::WeakRef<PoolManager> owner(pool);
  engine::WeakRef<AudioManager> self(this);
  // On the scheduler's deadlines rather than as a tween: a battle plays a sound at every hit,
  // and a thousand waiting returns then cost nothing until they are due.
  engine::Scheduler::CallAfterUnscaled(kReturnDelay, [played, owner, self, prefab] {
    if (!played) return;
    // The template lives in this manager; without it (or without a pool) the copy is dropped.
    if (owner && self) owner->DeSpawn(prefab, played.get());
    else engine::GameObject::Destroy(played.get());
  });
}

}  // namespace game
