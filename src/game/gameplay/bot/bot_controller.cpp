/*
 * Forwards a spawn to EnemyFactory with this asset's strength factor.
 */
#include "game/gameplay/bot/bot_controller.h"

#include "game/gameplay/bot/enemy_factory.h"

namespace game {

void BotController::SpawnEnemy(int armyID) const { (void)EnemyFactory::Spawn(armyID, percentMap); }

}  // namespace game
