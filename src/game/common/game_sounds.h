#pragma once
// The game's sounds: the clip names, their registration and the scene's sound player.
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct GameSounds {
  GameSounds() = delete;

  static constexpr const char* kBackground = "bgSound";
  static constexpr const char* kVictory = "victory";
  static constexpr const char* kLose = "lose";
  static constexpr const char* kClick = "click";
  /// Played when a flying coin or gem reaches the currency bar.
  static constexpr const char* kCollect = "collect";

  /// The short sounds of the sound list: every unit's attack sound (from the unit table, in
  /// table order, without repeats), then the collect sound.
  [[nodiscard]] static std::vector<std::string> EffectNames();
};

/// Registers every clip of the game with the engine's clip registry.
void RegisterSounds();

/// Builds the scene's AudioManager under the parent: the looping music, the click and the two
/// jingles, and one template source per short sound. Registers the clips first.
engine::GameObject* BuildAudioManager(engine::GameObject* parent);

}  // namespace game
