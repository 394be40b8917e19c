#pragma once
// Names of the game's scenes.

namespace game {
namespace Constans {

/// The scene names. "Login" is where the application starts; "GamePlay" holds the home screen and
/// the battle; "MainMenu" is a name kept with the others that nothing loads.
struct Scene {
  static constexpr const char* MainMenu = "MainMenu";
  static constexpr const char* GamePlay = "GamePlay";
  static constexpr const char* Login = "Login";
};

}  // namespace Constans
}  // namespace game
