#pragma once
// The scene's music and sound player: background music, click, victory and defeat jingles, and
// named short sounds played from copies out of the object pool so several can overlap. The two
// sound switches of the settings mute and unmute them by volume.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/prefab.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class AudioManager : public engine::Component {
 public:
  /// A named short sound.
  struct Sound {
    std::string name;
    /// Template source, copied for each play; its volume follows the sound-effect switch.
    engine::AudioSource* soundEffect = nullptr;
  };

  /// Real seconds after which a played copy goes back to the pool.
  static constexpr float kReturnDelay = 2.0f;

  /// The registered player, or null.
  [[nodiscard]] static AudioManager* Instance() { return _instance.get(); }

  engine::AudioSource* bgSound = nullptr;
  engine::AudioSource* button = nullptr;
  engine::AudioSource* victory = nullptr;
  engine::AudioSource* lose = nullptr;
  std::vector<Sound> soundList;

  /// Plays a copy of the first sound of that exact name at its template's volume, returned to
  /// the pool 2 s of real time later. An unknown name plays nothing.
  void PlaySound(const std::string& name);
  void PlayVitory() const;
  void PlayLose() const;
  void PlayButton() const;
  void PlayBackground() const;
  void StopBackground() const;
  /// Music volume: 1 when on, else 0 (the track keeps playing).
  void OnVolumeAudioChange(bool isOpen) const;
  /// Volume of the click, the jingles and every sound template: 1 when on, else 0.
  void OnVolumeSoundChange(bool isOpen);

 protected:
  /// Registers, subscribes to the two switches and applies their values.
  void Awake() override;
  void OnDestroy() override;

 private:
  /// The template that copies a sound's source (made on first play of that sound).
  const engine::Prefab* CopyTemplate(engine::AudioSource* source);

  std::map<engine::AudioSource*, std::unique_ptr<engine::Prefab>> copyTemplates_;
  static inline engine::WeakRef<AudioManager> _instance;
};

}  // namespace game
