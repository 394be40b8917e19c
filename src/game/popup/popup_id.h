#pragma once
// Identifiers of the game's popups. Popup templates set the same strings on their controllers;
// identifiers compare as exact, case-sensitive strings.

namespace game {

/// Named constants of the game. Other groups of constants (scene names) live beside this one in
/// their own headers.
namespace Constans {

/// The popup identifiers.
struct PopupID {
  static constexpr const char* PopupBattle = "Popup_Battle";
  static constexpr const char* PopupShop = "Popup_Shop";
  static constexpr const char* PopupUpgrade = "Popup_Upgrade";
  static constexpr const char* PopupReadyStart = "Popup_ReadyStart";
  static constexpr const char* PopupLose = "Popup_Lose";
  static constexpr const char* PopupWin = "Popup_Win";
  static constexpr const char* PopupSetting = "Popup_Setting";
  static constexpr const char* PopupNotication = "Popup_Notication";
  static constexpr const char* PopupCheckInternet = "Popup_CheckInternet";
  static constexpr const char* PopupInfoResearch = "Popup_InfoResearch";
};

}  // namespace Constans
}  // namespace game
