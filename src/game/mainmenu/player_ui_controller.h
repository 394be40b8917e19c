#pragma once
// The currency bar: the player's coins, gems and map number, the settings and shop buttons, and
// the coin and gem flights into the counters.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/vector.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace zunbo {
class ZunboUser;
}

namespace game {

class FlyMoneyUI;
class Player;

class PlayerUIController : public engine::Component {
 public:
  /// The registered bar, or null.
  [[nodiscard]] static PlayerUIController* Instance() { return _instance.get(); }

  engine::Text* coin = nullptr;
  engine::Text* gem = nullptr;
  engine::Text* map = nullptr;
  /// The area in whose local space the flights are placed.
  engine::RectTransform* containerRect = nullptr;
  FlyMoneyUI* flyCoinUI = nullptr;
  FlyMoneyUI* flyDiamondUI = nullptr;
  /// A coin or gem flight is running; meanwhile changes of that value leave its counter alone.
  bool flyingCoin = false;
  bool flyingGem = false;

  /// Set by a screen before a profile reload that should bring gems; never cleared.
  [[nodiscard]] bool WaitEarnGem() const { return waitEarnGem_; }
  void SetWaitEarnGem(bool value) { waitEarnGem_ = value; }

  /// Flies `amount` coins from a screen point into the coin counter.
  void PlayCoinFX(int amount, engine::Vector2 screenPoint);
  /// Flies `amount` gems into the gem counter; `callback` runs after the last one arrived.
  void PlayDiamondFX(int amount, engine::Vector2 screenPoint, std::function<void()> callback = {});
  /// Shows "Popup_Setting".
  void OpenOpupSeting();
  /// During a battle shows "Popup_Shop", otherwise opens the shop screen.
  void OpenShop();
  /// After a profile reload: flies the gem difference when gems are awaited, then takes the
  /// profile's gem total.
  void OnUserReload();

  void OnCoinChange(int value) const;
  void OnGemChange(int value) const;
  void OnMapChange(int value) const;

 protected:
  /// Registers the bar and subscribes to the profile's reload.
  void Awake() override;
  /// Subscribes to the player's coins, gems and map level and shows them.
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void PlayFX(bool gems, int amount, engine::Vector2 screenPoint, std::function<void()> callback);
  void OnArrived(bool gems, int shown, bool isLast, const std::function<void()>& callback);
  /// The screen point in containerRect's local space (no camera); false when it cannot be mapped.
  [[nodiscard]] bool ScreenPointToLocal(engine::Vector2 screenPoint, engine::Vector2& local) const;

  bool waitEarnGem_ = false;
  std::shared_ptr<Player> player_;
  zunbo::ZunboUser* user_ = nullptr;
  static inline engine::WeakRef<PlayerUIController> _instance;
};

}  // namespace game
