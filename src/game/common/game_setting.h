#pragma once
// Fixed tuning numbers of the game that are not part of any balance table.

namespace game {

/// One shared block of fixed tuning values, made on first use of `Instance()`.
class GameSetting {
 public:
  /// The shared settings.
  [[nodiscard]] static GameSetting& Instance();

  /// Percent by which enemy units grow stronger per completed cycle of stages.
  int percentAttrEnemy = 20;
  /// Gem price of one research.
  int moneyResearch = 20;
  /// Unit attack bonus percent per attack research.
  int researchAtkPercent = 1;
  /// Unit HP bonus percent per HP research.
  int researchHealPercent = 1;
  /// Player-base HP bonus percent per base research.
  int researchBasePercent = 5;
  /// Coins granted by the shop's free coin reward.
  int freeCoinReward = 2000;
};

}  // namespace game
