/*
 * Registers the game's clips and assembles the scene's sound player from them. BuildAudioManager
 * registers first, then creates one child object with a source per sound and hands the sources to
 * the AudioManager. EffectNames feeds both the registration and the sound list, so each template's
 * clip name has been registered before it is loaded.
 */
#include "game/common/game_sounds.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "game/common/audio_manager.h"
#include "game/masterdata/army_data.h"

namespace game {

namespace {
// Clip lengths in seconds: one pass of the music loop, the jingles and the short effects.
constexpr float kMusicLength = 120.0f;
constexpr float kJingleLength = 3.0f;
constexpr float kClickLength = 0.15f;
constexpr float kEffectLength = 0.5f;

// The name serves twice: as the object's name and as the key its clip is loaded by.
engine::AudioSource* MakeSource(const char* name, engine::GameObject* parent, bool loop = false) {
  auto* go = engine::GameObject::Create(name, parent);
  auto* source = go->AddComponent<engine::AudioSource>(engine::AudioClip::Load(name));
  source->SetLoop(loop);
  return source;
}
}  // namespace

// Units sharing a sound give one entry: table sounds "a", "", "b", "a" yield "a", "b" and then the
// collect sound. Without a unit table only the collect sound remains.
std::vector<std::string> GameSounds::EffectNames() {
  std::vector<std::string> names;
  if (const ArmyData* table = ArmyData::Instance()) {
    for (const ArmyInfo& info : table->ArmyInfos()) {
      if (info.sound.empty() || std::find(names.begin(), names.end(), info.sound) != names.end()) continue;
      names.push_back(info.sound);
    }
  }
  names.emplace_back(kCollect);
  return names;
}

void RegisterSounds() {
  engine::AudioClip::Register(GameSounds::kBackground, kMusicLength);
  engine::AudioClip::Register(GameSounds::kVictory, kJingleLength);
  engine::AudioClip::Register(GameSounds::kLose, kJingleLength);
  engine::AudioClip::Register(GameSounds::kClick, kClickLength);
  for (const std::string& name : GameSounds::EffectNames()) engine::AudioClip::Register(name, kEffectLength);
}

engine::GameObject* BuildAudioManager(engine::GameObject* parent) {
  RegisterSounds();
  engine::GameObject* root = nullptr;
  AudioManager* audio = nullptr;
  {
    // AudioManager's Awake sets volumes only on sources already assigned when it runs, so the
    // fields and the sound list are filled within this scope, and the music is started after it
    // closes.
    engine::World::ConstructionScope scope;
    root = engine::GameObject::Create("AudioManager", parent);
    audio = root->AddComponent<AudioManager>();
    audio->bgSound = MakeSource(GameSounds::kBackground, root, true);
    audio->button = MakeSource(GameSounds::kClick, root);
    audio->victory = MakeSource(GameSounds::kVictory, root);
    audio->lose = MakeSource(GameSounds::kLose, root);
    // The short sounds are templates: copies play them, so their holder stays inactive.
    auto* templates = engine::GameObject::Create("Sounds", root);
    templates->SetActive(false);
    for (const std::string& name : GameSounds::EffectNames())
      audio->soundList.push_back(AudioManager::Sound{name, MakeSource(name.c_str(), templates)});
  }
  // The music starts with the scene.
  audio->PlayBackground();
  return root;
}

}  // namespace game
