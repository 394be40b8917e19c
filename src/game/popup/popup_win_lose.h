#pragma once
// The result popup of "Popup_Win" and "Popup_Lose": reveals the coin reward, and on continue
// grants it and opens the get-ready popup for the way back. Parameter: the reward (int).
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
  /// The triple-reward button, revealed with the reward; its video flow comes with the ad adapter.
  engine::GameObject* btnVideoReward = nullptr;
  /// The continue button.
  engine::GameObject* txtContinue = nullptr;
  /// Countdown behaviour of the triple-reward button (set once that button has its video flow).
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

 protected:
  /// Hides the reward parts before the first showing.
  void Awake() override;
  /// A popup hidden during its reveal lifts the screen block the reveal raised.
  void OnDisable() override;

 private:
  void HideParts() const;
  void EndReveal();
  bool revealing_ = false;
  engine::Routine Reveal();
  engine::Task<> ContinueAsync();
};

}  // namespace game
