#pragma once
// The shop screen of the game scene, opened from home and from the currency bar outside a battle:
// free coins and free gems for rewarded videos, each behind its cooldown, and the two offerwalls.
#include "engine/async/task.h"
#include "game/gameplay/ui/ui_controller.h"

namespace engine {
class Text;
}

namespace game {

class CooldownButton;

/// The shop screen. The free coins are granted here from the configured amount; the free gems are
/// granted by the server and arrive with the reloaded profile.
class UIShop : public UIController {
 public:
  /// Cooldown keys of the two free-reward videos, and the configuration key of the gem amount.
  static constexpr const char* kCoinCooldown = "shopCoinRewardCD";
  static constexpr const char* kGemCooldown = "shopGemRewardCD";
  static constexpr const char* kGemAmountKey = "rate";
  /// Ready texts of the two free-reward buttons.
  static constexpr const char* kCoinReadyText = "GET FREE";
  static constexpr const char* kGemReadyText = "FREE REWARD 1";

  /// The free coin button.
  CooldownButton* buttonFreeCoin = nullptr;
  /// The free gem button.
  CooldownButton* buttonDiamondAds = nullptr;
  /// Shows the number of free coins.
  engine::Text* coinDailyReward = nullptr;

  /// The free coin button: a rewarded video, then the configured coins fly into the bar.
  engine::Task<> GetCoinFree();
  /// The free gem button: a rewarded video, then the profile is reloaded with the server's gems.
  engine::Task<> GetGemFree();
  /// Opens the Tapjoy offerwall.
  engine::Task<> GetTapjoy();
  /// Opens the Fyber offerwall.
  engine::Task<> GetFyber();
  /// The back button: `UIControlManager::Back` with this screen.
  void Back();

  /// Click entries of the four buttons: start the flows above without waiting for them.
  void OnClickCoinFree();
  void OnClickGemFree();
  void OnClickTapjoy();
  void OnClickFyber();

  /// No routine: showing takes one frame.
  engine::Routine OnShow() override { return {}; }
  /// No routine: hiding takes one frame.
  engine::Routine OnHide() override { return {}; }

 protected:
  /// Reads both cooldowns into their buttons and shows the free coin amount.
  void OnEnable() override;

 private:
  /// Points the free coin button at the SDK's countdown; its completion repeats this.
  void InitFreeCoinButton();
  /// Points the free gem button at the SDK's countdown; its completion repeats this.
  void InitFreeGemButton();
  /// Whether the game is online; shows the no-connection notice when it is not.
  [[nodiscard]] static bool CheckOnline();
  /// Shows the Tapjoy or the Fyber offerwall behind the busy overlay; after a wall that was shown
  /// the profile is reloaded, bringing the gems the server credited for the offers completed there.
  static engine::Task<> ShowOfferwall(bool tapjoy);
};

}  // namespace game
