#pragma once
// The badge on the home screen's research button: shown while the player can pay for a research.
#include <memory>

#include "engine/core/component.h"

namespace game {

class Player;

class ShowNotiResearch : public engine::Component {
 public:
  /// The player whose gems are followed.
  std::shared_ptr<Player> player;

  /// Shows the badge's own object exactly when `gem` ≥ the research price.
  void CheckGem(int gem);

 protected:
  /// Follows the player's gems and applies the current amount.
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _bound = false;
};

}  // namespace game
