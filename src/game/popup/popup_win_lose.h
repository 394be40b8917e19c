#pragma once
// The result popup of "Popup_Win" and "Popup_Lose": reveals the coin reward, offers a rewarded
// video that triples it, and on continue (after an interstitial when its cooldown allows and no
// video was watched) grants it and opens the get-ready popup for the way back. Parameter: the
// reward (int).
#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/vector.h"
#include "game/popup/popup_hooks.h"
#include "game/popup/popup_script.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class CooldownButton;

class PopupWinLose : public PopupScript, public IPopupBeginShow, public IPopupEndHide {
 public:
  /// The win or lose banner.
  engine::GameObject* title = nullptr;
  /// The reward caption.
  engine::GameObject* txtReward = nullptr;
  /// The coin icon.
  engine::GameObject* rewardIcon = nullptr;
  /// The counting reward number.
  engine::Text* rewardText = nullptr;
  /// Cooldown type of the triple-reward video, cooldown type and placement of the continue
  /// interstitial.
  static constexpr const char* kDoubleRewardCD = "doubleRewardCD";
  static constexpr const char* kBackToMainCD = "backToMainCD";
  static constexpr const char* kInterstitialPlacement = "win_lose";
  /// Label of the triple-reward button when it may be pressed.
  static constexpr const char* kVideoRewardLabel = "REWARD ADS X3";
  /// The reward factor of the video.
  static constexpr int kVideoRewardFactor = 3;

  /// The triple-reward button, revealed with a reward above 0.
  engine::GameObject* btnVideoReward = nullptr;
  /// The continue button.
  engine::GameObject* txtContinue = nullptr;
  /// Countdown behaviour of the triple-reward button ("doubleRewardCD").
  CooldownButton* doubleCoinButton = nullptr;
  /// The reward to grant.
  int money = 0;
  /// Set once the reward video has been watched; lasts for the life of the popup.
  bool isShowReward = false;
  /// The title's resting world position, taken at each showing.
  engine::Vector3 rootPosTitle{};

  /// Takes the reward, blocks the screen and starts the reveal.
  void OnBeginShow() override;
  /// Hides the reward parts again.
  void OnEndHide() override;
  /// Grants the reward and opens the get-ready popup with OnEndGame.
  void OnClickContinue();
  /// The triple-reward button: plays the rewarded video; once watched, triples the reward and
  /// continues at once (without the interstitial).
  void OnClickVideoReward();

 protected:
  /// Hides the reward parts before the first showing.
  void Awake() override;
  /// A popup hidden during its reveal lifts the screen block the reveal raised.
  void OnDisable() override;

 private:
  void HideParts() const;
  void EndReveal();
  bool revealing_ = false;
  /// A continue is under way (its interstitial may be playing); a second press does nothing.
  bool continuing_ = false;
  engine::Routine Reveal();
  engine::Task<> ContinueAsync();
  engine::Task<> VideoRewardAsync();
  /// Sets the triple-reward button up from the cooldown left; again when its countdown ends.
  void SetUpVideoRewardButton();
  /// The continue interstitial, when no video was watched and its cooldown is over.
  engine::Task<> ContinueInterstitialAsync() const;
};

}  // namespace game
