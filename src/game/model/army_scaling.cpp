#include "game/model/army_scaling.h"

#include <cmath>

#include "game/common/game_setting.h"

namespace game {

void ArmyScaling::ApplyResearch(Army& army, const Player& player) {
  const GameSetting& setting = GameSetting::Instance();
  army.atk = ResearchBonus(army.atk, player.ResearchAtk(), setting.researchAtkPercent);
  army.Hp() = ResearchBonus(army.Hp().Value(), player.ResearchHp(), setting.researchHealPercent);
}

int ArmyScaling::ResearchBonus(int value, int count, int percent) {
  const int factor = 1 + count * percent / 100;
  return static_cast<int>(static_cast<float>(value) * static_cast<float>(factor));
}

float ArmyScaling::PercentMap(int cycles) {
  const float step = 1.0f + static_cast<float>(GameSetting::Instance().percentAttrEnemy) / 100.0f;
  return static_cast<float>(std::pow(static_cast<double>(step), cycles));
}

void ArmyScaling::ApplyPercentMap(Army& army, float percentMap) {
  army.atk = ScaleUp(army.atk, percentMap);
  army.Hp() = ScaleUp(army.Hp().Value(), percentMap);
}

int ArmyScaling::ScaleUp(int value, float percentMap) {
  const float product = percentMap * static_cast<float>(value);
  return static_cast<int>(std::ceil(product));
}

}  // namespace game
