#pragma once
// The enemy side of the battle: makes the stage's bot at battle start, removes it at the stop, and
// answers the stage questions of the request bus.
#include <any>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/common/request_manager.h"

namespace engine {
class Prefab;
}

namespace game {

class BotNode;
struct StageInfo;

/// Placed under the enemy base. At `OnStartGame` it instantiates the `BotNode` template of the
/// current stage's bot level and configures it from the stage row; at `OnStopGame` it destroys it.
/// It answers `GetBotCurCount`, `GetEnemyCurAge`, `GetMaxMap` and `GetCurStageReward` from the stage
/// table, whether or not a bot exists.
class BotManager : public engine::Component {
 public:
  /// Constant reward growth per completed cycle of stages (not the enemy strength percent).
  static constexpr double kRewardCycleFactor = 1.2;

  /// `BotNode` templates; element `Level` - 1 serves the stages of that bot level.
  std::vector<const engine::Prefab*> botLevel;
  /// The bot of the current battle, or empty.
  engine::WeakRef<BotNode> botNode;

  /// Bus handler (`OnStartGame`): creates and configures the bot of the current stage.
  void StartGame(const std::any& obj);
  /// Bus handler (`OnStopGame`): destroys the bot; its pending spawns are cancelled with it.
  void OnEndGame(const std::any& obj);

  /// Request handler: the current stage's `Count`.
  void GetBotCurCount(const std::any& obj, const RequestManager::Reply& reply);
  /// Request handler: the current stage's enemy `Age`.
  void GetEnemyCurAge(const std::any& obj, const RequestManager::Reply& reply);
  /// Request handler: the number of stages.
  void GetMaxMap(const std::any& obj, const RequestManager::Reply& reply);
  /// Request handler: the stage reward times 1.2 to the power of the completed cycles, cut to an int.
  void GetCurStageReward(const std::any& obj, const RequestManager::Reply& reply);

  /// Instantiates `botLevel[level - 1]` as a child of this object; null (logged) when the level
  /// has no template.
  BotNode* CreateBotWithLevel(int level);

  /// The player's current map level (0 without a player).
  [[nodiscard]] static int LevelMapCurrent();
  /// Completed passes through the stage list at `levelMap` (0 when there are no stages).
  [[nodiscard]] static int Cycles(int levelMap);
  /// The reward `GetCurStageReward` answers for `levelMap` (0 without a stage).
  [[nodiscard]] static int StageReward(int levelMap);

 protected:
  /// Registers the two bus handlers and the four request handlers.
  void Awake() override;
  /// Removes them again.
  void OnDestroy() override;

 private:
  [[nodiscard]] static const StageInfo* CurrentStage();
};

}  // namespace game
