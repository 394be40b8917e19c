/*
 * Adjusts a unit's attack and HP in place, for the player's research and for repeated map cycles.
 * Research works in whole percents and cuts toward zero, whereas the map factor is a float power
 * whose product is rounded up. Each call scales the current values, so applying one twice
 * compounds it.
 */
#include "game/model/army_scaling.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "game/common/game_setting.h"

namespace game {

void ArmyScaling::ApplyResearch(Army& army, const Player& player) {
  const GameSetting& setting = GameSetting::Instance();
  army.atk = ResearchBonus(army.atk, player.ResearchAtk(), setting.researchAtkPercent);
  army.Hp() = ResearchBonus(army.Hp().Value(), player.ResearchHp(), setting.researchHealPercent);
}

// Counts add up rather than compound: value 50 with count 3 and percent 7 gives 50 × 121 ÷ 100 =
// 60.
int ArmyScaling::ResearchBonus(int value, int count, int percent) {
  // value × (100 + count × percent) ÷ 100 in 64 bits: exact, so 100 × 1.07 stays 107 instead of
  // falling to 106 through a binary fraction. Division in C++ cuts toward zero.
  const std::int64_t scaled = static_cast<std::int64_t>(value) *
                              (100 + static_cast<std::int64_t>(count) * static_cast<std::int64_t>(percent)) / 100;
  // A result past the int range stops at its limit, so the cast cannot change it.
  return static_cast<int>(
      std::clamp<std::int64_t>(scaled, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// With `percentAttrEnemy` at 20, two cycles give 1.2 × 1.2 = 1.44, and zero cycles give 1.
float ArmyScaling::PercentMap(int cycles) {
  const float step = 1.0f + static_cast<float>(GameSetting::Instance().percentAttrEnemy) / 100.0f;
  return static_cast<float>(std::pow(static_cast<double>(step), cycles));
}

void ArmyScaling::ApplyPercentMap(Army& army, float percentMap) {
  army.atk = ScaleUp(army.atk, percentMap);
  army.Hp() = ScaleUp(army.Hp().Value(), percentMap);
}

// Rounding up lets small stats grow too: 3 × 1.25 = 3.75 becomes 4 rather than 3.
int ArmyScaling::ScaleUp(int value, float percentMap) {
  const float product = percentMap * static_cast<float>(value);
  return static_cast<int>(std::ceil(product));
}

}  // namespace game
