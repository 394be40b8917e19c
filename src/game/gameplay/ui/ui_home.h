#pragma once
// The home screen of the game scene, shown outside a battle, with its two gift buttons: the
// newbie gift (the SDK's first-reward popup, for a player offered it who has not taken it) and
// the online gift (a rewarded video after a server-driven cooldown; the server grants its gems).
#include <any>

#include "engine/async/task.h"
#include "engine/core/object.h"
#include "game/gameplay/ui/ui_controller.h"

namespace engine {
class GameObject;
}

namespace game {

class AutoShowButton;

/// The home screen. Its play button opens the get-ready popup, which starts the battle; its
/// navigation buttons open the shop, the upgrade screen and the research screen. It keeps the
/// newbie gift button in step with the profile: after an ad, after the newbie gift popup closed
/// and when the network comes back (while it is active).
class UIHome : public UIController {
 public:
  /// The online gift button; its cooldown key and reward-amount key are set by the scene.
  engine::WeakRef<AutoShowButton> onlineGiftButton;
  /// The newbie gift button, hidden until a profile shows the gift offered and not taken.
  engine::WeakRef<engine::GameObject> newbieGiftButton;

  /// The newbie gift button: opens the SDK's first-reward popup.
  void OpenNewbieGift();
  /// The online gift button: plays the rewarded video (position Shop, the button's cooldown key);
  /// on success hides the button for its new cooldown and reloads the profile for the gems.
  void OnClickButtonOnlineReward();

  /// The play button: shows "Popup_ReadyStart" with {`EventID::OnStartGame`, no callback}.
  void StartGame();
  /// Opens the shop through the screen manager (which hides this screen).
  void OpenShop();
  /// Opens the upgrade screen through the screen manager.
  void OpenUpgrade();
  /// Opens the research screen through the screen manager.
  void OpenRearch();

  /// Refreshes the newbie gift button, then waits one frame.
  engine::Routine OnShow() override;
  /// Waits one frame.
  engine::Routine OnHide() override;

 protected:
  /// Registers the SDK handlers (newbie gift popup closed, rewarded interstitial).
  void Awake() override;
  /// Refreshes the newbie gift button and listens for `InternetConnected`.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// Waits (once a frame) for a profile, then shows the newbie gift button exactly when the gift
  /// is offered and not taken.
  engine::Task<> RefreshNewbieGiftButton();
  /// Reloads the profile, then refreshes the newbie gift button.
  engine::Task<> ReloadAndRefreshAsync();
  engine::Task<> OnlineRewardAsync() const;
  /// `InternetConnected`: reloads the profile (unless the payload is ProfileReloaded), then
  /// refreshes the newbie gift button.
  void OnReconnectedInternet(const std::any& parameters);
  /// SDK handlers.
  void OnCloseFirstRewardPopUp();
  void OnRewardInterstitialShowing();
  void OnRewardInterstitialWatched(bool result);
};

}  // namespace game
