/*
 * Connects the battle events and the stage requests to the stage table. Awake registers the
 * handlers and OnDestroy removes them. StartGame turns the player's map level into a stage row,
 * instantiates the matching bot template and copies the row's settings onto the node; OnEndGame
 * destroys that node. The request handlers read the table again on each call and never consult the
 * bot.
 */
#include "game/gameplay/bot/bot_manager.h"

#include <cmath>
#include <string>

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "game/common/event_manager.h"
#include "game/gameplay/bot/bot_node.h"
#include "game/masterdata/stage_data.h"
#include "game/model/army_scaling.h"
#include "game/model/player.h"
#include "game/viewmodel/player_vm.h"

namespace game {
namespace {

using Handler = void (BotManager::*)(const std::any&, const RequestManager::Reply&);

// Awake and OnDestroy both build their delegates through these helpers, so the one removed names
// the same object and method as the one added.
engine::Delegate<void(std::any)> StartHandler(BotManager* self) { return {self, &BotManager::StartGame}; }
engine::Delegate<void(std::any)> StopHandler(BotManager* self) { return {self, &BotManager::OnEndGame}; }

struct RequestEntry {
  RequestID id;
  Handler handler;
};

// Drives both registration and removal, so a new request needs just one row here. Removal goes by
// id alone.
constexpr RequestEntry kRequests[] = {
    {RequestID::GetBotCurCount, &BotManager::GetBotCurCount},
    {RequestID::GetEnemyCurAge, &BotManager::GetEnemyCurAge},
    {RequestID::GetMaxMap, &BotManager::GetMaxMap},
    {RequestID::GetCurStageReward, &BotManager::GetCurStageReward},
};

const StageInfo* StageAt(int levelMap) {
  const StageData* table = StageData::Instance();
  return table ? table->GetStage(levelMap) : nullptr;
}

}  // namespace

void BotManager::Awake() {
  EventManager::Resgister(EventID::OnStartGame, StartHandler(this));
  EventManager::Resgister(EventID::OnStopGame, StopHandler(this));
  for (const RequestEntry& entry : kRequests) RequestManager::Register(entry.id, {this, entry.handler});
}

void BotManager::OnDestroy() {
  EventManager::UnResgister(EventID::OnStartGame, StartHandler(this));
  EventManager::UnResgister(EventID::OnStopGame, StopHandler(this));
  for (const RequestEntry& entry : kRequests) RequestManager::UnRegister(entry.id);
}

int BotManager::LevelMapCurrent() {
  auto player = PlayerVM::Instance().Player();
  return player ? player->levelMapCurrent().Value() : 0;
}

// Integer division counts full passes: with 10 stages, level 9 gives 0, level 10 gives 1 and level
// 25 gives 2. The check on stages also prevents a division by zero.
int BotManager::Cycles(int levelMap) {
  const StageData* table = StageData::Instance();
  const int stages = table ? table->CountStage() : 0;
  return stages > 0 ? levelMap / stages : 0;
}

// The fraction is cut, not rounded. With 10 stages, level 25 has 2 completed cycles, so a row
// reward of 55 becomes 55 * 1.44 = 79.2 and 79 is returned.
int BotManager::StageReward(int levelMap) {
  const StageInfo* stage = StageAt(levelMap);
  if (!stage) return 0;
  const auto factor = static_cast<float>(std::pow(kRewardCycleFactor, Cycles(levelMap)));
  return static_cast<int>(factor * static_cast<float>(stage->Reward));
}

const StageInfo* BotManager::CurrentStage() { return StageAt(LevelMapCurrent()); }

void BotManager::StartGame(const std::any& /*obj*/) {
  const int levelMap = LevelMapCurrent();
  const StageInfo* stage = StageAt(levelMap);
  if (!stage) {
    engine::Log::Error("Bot: no stage for map level " + std::to_string(levelMap));
    return;
  }
  // One bot per battle: a bot left over from a battle that never stopped goes first.
  if (BotNode* old = botNode.get()) engine::GameObject::Destroy(old->gameObject());
  BotNode* node = CreateBotWithLevel(stage->Level);
  // Stored even when null, so that the reference does not keep naming the bot that was just
  // destroyed.
  botNode = node;
  if (!node) return;
  // These settings are written after Instantiate has returned, so BotNode code that runs during
  // instantiation cannot see them.
  node->percentMap = ArmyScaling::PercentMap(Cycles(levelMap));
  node->age = stage->Age;
  node->count = stage->Count;
  if (auto ids = stage->ParseArmyIDs()) {
    node->armyID = std::move(*ids);
  } else {
    engine::Log::Error("Bot: stage " + std::to_string(stage->Stage) + " has unit list \"" + stage->ArmyIDs +
                       "\" that is not a list of numbers");
    // Emptying the list keeps the bot from using unit ids that came with its template.
    node->armyID.clear();
  }
}

void BotManager::OnEndGame(const std::any& /*obj*/) {
  // The whole object made from the template goes, not just the BotNode component.
  if (BotNode* node = botNode.get()) engine::GameObject::Destroy(node->gameObject());
  botNode = nullptr;
}

BotNode* BotManager::CreateBotWithLevel(int level) {
  // Levels start at 1. The range is tested on the signed value before the cast, because level 0
  // would otherwise turn into a huge index; an empty slot counts as a missing template.
  if (level < 1 || level > static_cast<int>(botLevel.size()) || !botLevel[static_cast<std::size_t>(level - 1)]) {
    engine::Log::Error("Bot: no bot template for level " + std::to_string(level));
    return nullptr;
  }
  engine::GameObject* object = botLevel[static_cast<std::size_t>(level - 1)]->Instantiate(gameObject());
  BotNode* node = object ? object->GetComponent<BotNode>() : nullptr;
  if (!node) engine::Log::Error("Bot: the template of level " + std::to_string(level) + " has no BotNode");
  return node;
}

// This and the other stage answers reply 0 when there is no stage or table, so a requester gets a
// reply either way.
void BotManager::GetBotCurCount(const std::any& /*obj*/, const RequestManager::Reply& reply) {
  const StageInfo* stage = CurrentStage();
  reply(stage ? stage->Count : 0);
}

void BotManager::GetEnemyCurAge(const std::any& /*obj*/, const RequestManager::Reply& reply) {
  const StageInfo* stage = CurrentStage();
  reply(stage ? stage->Age : 0);
}

void BotManager::GetMaxMap(const std::any& /*obj*/, const RequestManager::Reply& reply) {
  const StageData* table = StageData::Instance();
  reply(table ? table->CountStage() : 0);
}

void BotManager::GetCurStageReward(const std::any& /*obj*/, const RequestManager::Reply& reply) {
  reply(StageReward(LevelMapCurrent()));
}

}  // namespace game
