#pragma once
// The model of a base.
#include <memory>

#include "game/common/team.h"
#include "game/model/charactor.h"

namespace game {

/// Identifier of a base; kept with the model, never set or read in battle.
using HomeID = int;

/// A base: the model units attack when nothing stands in their way.
class Home : public Charactor {
 public:
  Home() : Charactor(/*isBase=*/true) {}

  /// Never set or read in battle.
  HomeID homeID = 0;
  /// The side of the base.
  Team team = Team::None;

  /// One hit by `army`: nothing when HP is already 0 or less; HP -= `army.atk`; `onBehurt`; the
  /// hit that brings HP to 0 or below emits `OnStopGame` with this base's `team`.
  void CauseDamage(std::shared_ptr<Army> army) override;
};

}  // namespace game
