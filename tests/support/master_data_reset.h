#pragma once
// Forgets every cached balance table, so a test starts from the files (or its own fixture).
#include "game/masterdata/army_data.h"
#include "game/masterdata/evolution_data.h"
#include "game/masterdata/home_data.h"
#include "game/masterdata/reward_meat_data.h"
#include "game/masterdata/sprite_data.h"
#include "game/masterdata/stage_data.h"
#include "game/masterdata/upgrade_data.h"

namespace support {

inline void ResetMasterDataTables() {
  game::ArmyData::ResetInstance();
  game::EvolutionData::ResetInstance();
  game::HomeData::ResetInstance();
  game::RewardMeatData::ResetInstance();
  game::SpriteData::ResetInstance();
  game::StageData::ResetInstance();
  game::UpgradeData::ResetInstance();
}

}  // namespace support
