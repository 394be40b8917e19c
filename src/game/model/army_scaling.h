#pragma once
// How a spawned unit's attack and HP are raised: the player's research, the enemy's cycle factor.
#include "game/model/army.h"
#include "game/model/player.h"

namespace game {

/// Stat scaling applied by the spawners to a fresh `Army` before it joins `ArmyVM`. `rageAtk`,
/// `speed` and `durationSkill` are never scaled.
class ArmyScaling {
 public:
  ArmyScaling() = delete;

  /// A player unit: `atk` raised by the player's `ResearchAtk` with `researchAtkPercent`, HP by
  /// `ResearchHp` with `researchHealPercent` (see `ResearchBonus`).
  static void ApplyResearch(Army& army, const Player& player);
  /// `value` × (1 + count × percent ÷ 100) with the percentage as a real number, cut toward zero
  /// (computed exactly in whole numbers: 50 with 3 researches of 1 % gives 51). Each research adds
  /// the percent the research screen announces.
  [[nodiscard]] static int ResearchBonus(int value, int count, int percent);

  /// The enemy's strength factor after `cycles` completed cycles of stages: (1 + `percentAttrEnemy`
  /// ÷ 100) raised to `cycles`, in single precision (1, 1.2, 1.44, ... with the default 20).
  [[nodiscard]] static float PercentMap(int cycles);
  /// An enemy unit: `atk` = ⌈percentMap × atk⌉ and HP = ⌈percentMap × HP⌉.
  static void ApplyPercentMap(Army& army, float percentMap);
  /// ⌈percentMap × value⌉, the product in single precision (1.2 × 7 gives 9).
  [[nodiscard]] static int ScaleUp(int value, float percentMap);
};

}  // namespace game
