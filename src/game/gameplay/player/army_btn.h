#pragma once
// One spawn button of the battle screen: sends a unit of its kind for its meat price.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/color.h"

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace game {

class Army;
class Player;
struct ArmyInfo;

/// A spawn button for one unlock record of the player's age. It is shown while the kind is
/// unlocked, and then is interactable (price in yellow) exactly while the meat covers the price.
class ArmyBtn : public engine::Component {
 public:
  /// Price colour when affordable.
  static constexpr engine::Color kAffordable{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
  /// Price colour when not.
  static constexpr engine::Color kTooExpensive{1.0f, 0.0f, 0.0f, 1.0f};

  /// Holds the unit's portrait.
  engine::Transform* containerModel = nullptr;
  /// The button; its object is shown only while the kind is unlocked.
  engine::WeakRef<engine::Button> btnBuy;
  /// Shows the price.
  engine::WeakRef<engine::Text> meatRequire;
  /// The player.
  std::shared_ptr<Player> player;
  /// The unlock record from `ArmyUnlockVM`.
  std::shared_ptr<Army> army;
  /// Its configuration row.
  const ArmyInfo* info = nullptr;

  /// Takes the record, makes the portrait, shows the price and follows the unlocked flag (from
  /// the moment the button wakes).
  void SetUp(std::shared_ptr<Army> army);
  /// Stops following the unlocked flag and the meat.
  void UnSetUp();
  /// Shows the button (following the meat) or hides it.
  void SetOpen(bool isOpen);
  /// Colours the price and sets the button's interactable flag for this meat amount.
  void SetBtn(int amount) const;
  /// The button's click: sends one unit of the kind when the meat covers the price.
  void SpamArmy();

 protected:
  /// Starts following a record handed over before the button woke.
  void Awake() override;
  void OnDestroy() override;

 private:
  /// Follows the record's unlocked flag (and through it the meat) and shows its state.
  void Follow();
  void FollowMeat(bool follow);
  bool _followsOpen = false;
  bool _followsMeat = false;
};

}  // namespace game
