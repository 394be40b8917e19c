#pragma once
// The start scene "Login": the persistent loading screen (SceneLoader with its dialog), the
// LoginManager that logs in and loads "GamePlay", and a popup layer for the exit confirmation.
#include "engine/ui/color.h"

namespace game {

/// Names of the scene's objects, for tools and tests.
struct LoginScene {
  LoginScene() = delete;

  static constexpr const char* kLoginManager = "LoginManager";
  static constexpr const char* kCanvas = "Canvas";
  /// The loading screen's root (kept across scene loads).
  static constexpr const char* kSceneLoader = "SceneLoader";
  static constexpr const char* kSliderLoader = "SliderLoader";
  static constexpr const char* kTxtProgress = "TxtProgress";
  /// The loader's own dialog.
  static constexpr const char* kPopup = "Popup";
  /// The loading screen draws above the game's canvas and popups; the start scene's popups draw
  /// above it.
  static constexpr int kLoaderSortOrder = 150;
  static constexpr int kPopupSortOrder = 200;
  /// The loading screen's backdrop, over the whole screen.
  static constexpr engine::Color kBackdrop{0.07f, 0.08f, 0.12f, 1};
};

/// Registers the scenes "Login" and "GamePlay" with the engine's scene manager. Safe to call
/// more than once.
void RegisterLoginScene();

}  // namespace game
