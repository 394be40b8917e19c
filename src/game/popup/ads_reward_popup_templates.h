#pragma once
// The game's template of the SDK's first-reward popup (the newbie gift), registered under
// "AdsFirstRewardPopup", and the facade's opener of that popup.
namespace game {

struct AdsRewardPopupTemplates {
  AdsRewardPopupTemplates() = delete;

  /// Canvas order of the popup: above the game's popups, below the loading screen.
  static constexpr int kSortOrder = 120;
  /// The dialog's text; "[Reward]" becomes the configured gem amount.
  static constexpr const char* kContent = "Watch a video and get [Reward] gems!";

  /// Registers the template (once) and makes ZunboSupport::ShowPopUpFirstReward() open it.
  static void Register();
};

}  // namespace game
