#pragma once
// The texts of the game's notices and the parameters that show them.
#include <functional>

#include "game/popup/notication_param.h"

namespace game {

struct Notices {
  Notices() = delete;

  static constexpr const char* kTitle = "Notication";
  static constexpr const char* kNoInternet = "No internet connection. Try again later.";
  static constexpr const char* kSomethingWrong =
      "Something is wrong. Please check your internet connection and try again later.";
  static constexpr const char* kNoAds = "no ads available. \nTry again later.";
  static constexpr const char* kExitApp = "Exit App?";
  static constexpr const char* kDisconnected =
      "DISCONNECTED\nYou lost connection to the server, please check your internet.";

  /// An ok notice: title "Notication", the description, an "ok" button that hides
  /// "Popup_Notication", and no second button.
  [[nodiscard]] static NoticationParam Ok(std::string description);
  /// The exit confirmation: "Yes" quits the application, "No" hides "Popup_Notication".
  [[nodiscard]] static NoticationParam ExitApp();
  /// The lost-connection notice: "try again" hides "Popup_CheckInternet", then runs
  /// `tryAgainOnClick` (if given) 0.5 s of unscaled time later.
  [[nodiscard]] static NoticationParam Disconnected(std::function<void()> tryAgainOnClick);
};

}  // namespace game
