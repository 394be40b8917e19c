#include "game/gameplay/bot/bot_templates.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/fsm/state_graph_builder.h"
#include "engine/fsm/state_graph_owner.h"
#include "game/gameplay/bot/bot_node.h"
#include "game/masterdata/army_data.h"

// The five enemy behaviours. The bot plays the player's economy: after sending units worth P meat
// it waits P times its seconds per meat point (the player earns one point every 3 s without food
// upgrades), so a stage's strength follows the prices of its age. Every graph starts in "Begin",
// which waits for the opening delay: the graph starts while the node is being made, before
// `BotManager` has configured it. Every graph keeps to the stage's nominal `count`: once the node
// has sent that many units it waits `kSlowFactor` times longer, so each stage can be finished.
// Waits use the time spent in the current state, so they follow the game speed.
namespace game {
namespace {

using engine::StateContext;
using engine::StateGraphBuilder;

constexpr const char* kCooldown = "cooldown";
constexpr const char* kGuardAt = "guardAt";
constexpr const char* kRallied = "rallied";
constexpr const char* kBaseHP = "baseHP";
constexpr const char* kSent = "Sent";
/// Seconds per meat point of a player without food upgrades.
constexpr double kPlayerSecondsPerMeat = 3.0;
/// A player unit nearer to the enemy base than this makes the bot defend.
constexpr float kGuardDistance = 6.0f;
/// Slow pace after the nominal count, as a multiple of the normal wait.
constexpr double kSlowFactor = 2.5;

BotNode& Node(StateContext& c) { return *c.Get<BotNode>(); }

bool Configured(StateContext& c) { return !Node(c).armyID.empty(); }

/// Meat price of one unit of `tier` (1 to 3); a missing tier costs its tier-1 units.
int TierPrice(const BotNode& node, int tier) {
  const ArmyData* table = ArmyData::Instance();
  auto price = [table](int id) {
    const ArmyInfo* info = table ? table->GetInfoByID(id) : nullptr;
    return info ? info->MeatRequair : 1;
  };
  if (node.armyID.empty()) return tier;
  if (node.countEnemyUsing() >= tier) return price(node.armyID[static_cast<std::size_t>(tier - 1)]);
  return tier * price(node.armyID[0]);
}

/// Waits as long as `meat` points take at `secondsPerMeat`, longer once the nominal count is out.
void Cooldown(StateContext& c, double meat, double secondsPerMeat) {
  BotNode& node = Node(c);
  const double wait = meat * secondsPerMeat * (node.countSpanEnemy >= node.count ? kSlowFactor : 1.0);
  c.blackboard.Set(kCooldown, static_cast<float>(wait));
}
bool CooledDown(StateContext& c) { return c.elapsed >= c.blackboard.Get<float>(kCooldown, 0.0f); }

/// Spawns one unit of `tier` (1 to 3), made up from tier-1 units when the stage lacks it; sets
/// the wait its price buys.
void SendTier(StateContext& c, int tier, double secondsPerMeat) {
  BotNode& node = Node(c);
  if (tier >= 3) {
    node.SpawEnemy3(1).Forget();
  } else if (tier == 2) {
    node.SpawEnemy2(1).Forget();
  } else {
    node.SpawEnemy1(1).Forget();
  }
  Cooldown(c, TierPrice(node, tier), secondsPerMeat);
  c.graph.SendEvent(kSent);
}

/// The enemy has nothing on the field while a player unit closes on its base, and it has not
/// defended within `gap` seconds (twice that at the slow pace).
bool Threatened(StateContext& c, double gap) {
  BotNode& node = Node(c);
  const double wait = node.countSpanEnemy >= node.count ? gap * 2 : gap;
  const float last = c.blackboard.Get<float>(kGuardAt, -1000.0f);
  return node.CountEnemy() == 0 && node.time - last >= wait && node.CheckDistance() < kGuardDistance;
}

void Guard(StateContext& c, int tier, double secondsPerMeat) {
  c.blackboard.Set(kGuardAt, Node(c).time);
  SendTier(c, tier, secondsPerMeat);
}

bool Opened(StateContext& c, double opening) { return Configured(c) && c.elapsed >= opening; }

// Level 1: one tier-1 unit at a time, a little slower than the player's economy, whatever the
// player does.
std::shared_ptr<const engine::StateGraph> SteadyGraph() {
  constexpr double kOpening = 3.0;
  constexpr double kSecondsPerMeat = 1.2 * kPlayerSecondsPerMeat;
  return StateGraphBuilder("BotSteady")
      .State("Begin")
      .When([](StateContext& c) { return Opened(c, kOpening); }, "Send")
      .State("Send")
      .OnEnter([](StateContext& c) { SendTier(c, 1, kSecondsPerMeat); })
      .On(kSent, "Wait")
      .State("Wait")
      .When(CooledDown, "Send")
      .Build();
}

// Level 2: answers the player's economy. Against a player with little meat and few units it is
// slower than the player, against a strong one a little faster, and a hoarding player meets
// tier-2 units. It defends its base when player units come close and nothing stands in their way.
std::shared_ptr<const engine::StateGraph> AnswerGraph() {
  constexpr double kOpening = 3.0;
  constexpr double kGuardGap = 8.0;
  constexpr double kWeak = 1.1 * kPlayerSecondsPerMeat;
  constexpr double kEven = 0.95 * kPlayerSecondsPerMeat;
  return StateGraphBuilder("BotAnswer")
      .State("Begin")
      .When([](StateContext& c) { return Opened(c, kOpening); }, "Assess")
      .State("Assess")
      .OnEnter([](StateContext& c) {
        const int status = Node(c).GetStatusMeat();
        c.graph.SendEvent(status >= 3 ? "High" : status == 2 ? "Even" : "Low");
      })
      .On("Low", "Light")
      .On("Even", "Medium")
      .On("High", "Heavy")
      .State("Light")
      .OnEnter([](StateContext& c) { SendTier(c, 1, kWeak); })
      .On(kSent, "Wait")
      .State("Medium")
      .OnEnter([](StateContext& c) { SendTier(c, 1, kEven); })
      .On(kSent, "Wait")
      .State("Heavy")
      .OnEnter([](StateContext& c) { SendTier(c, 2, kEven); })
      .On(kSent, "Wait")
      .State("Guard")
      .OnEnter([](StateContext& c) { Guard(c, 1, kWeak); })
      .On(kSent, "Wait")
      .State("Wait")
      .When(CooledDown, "Assess")
      .When([](StateContext& c) { return Threatened(c, kGuardGap); }, "Guard")
      .Build();
}

/// Tuning of the mixing bots (levels 3 to 5).
struct MixedPlan {
  const char* name;
  double opening;         ///< seconds before the first wave
  double secondsPerMeat;  ///< the bot's economy
  int points;             ///< tier points of a wave against a weak player; one more per economic step above 1
  int cap;                ///< most live enemy tier points a wave tops up to
  int guardTier;          ///< tier sent to defend the base
  double guardGap;        ///< seconds between two defences
  bool rally;             ///< sends one tier-3 unit the first time its base falls below half HP
};

// Levels 3 to 5: waves of random tiers worth a few points, more against a stronger player economy,
// never taking the enemy's live tier points above the cap. A wave of p points costs p tier-1 prices.
std::shared_ptr<const engine::StateGraph> MixedGraph(const MixedPlan& plan) {
  auto wave = [plan](StateContext& c) {
    BotNode& node = Node(c);
    const int status = node.GetStatusMeat();
    const int wanted = plan.points + (status > 1 ? status - 1 : 0);
    const int points = std::max(1, std::min(wanted, plan.cap - node.CountTotalEnemy()));
    node.RandomSpawn(wanted, plan.cap).Forget();
    Cooldown(c, points * TierPrice(node, 1), plan.secondsPerMeat);
    c.graph.SendEvent(kSent);
  };
  auto rally = [plan](StateContext& c) {
    if (!plan.rally || c.blackboard.Get<bool>(kRallied, false)) return false;
    const float full = c.blackboard.Get<float>(kBaseHP, 0.0f);
    return full > 0 && static_cast<float>(Node(c).HomeHPEnemy()) < full / 2;
  };
  return StateGraphBuilder(plan.name)
      .State("Begin")
      .When([plan](StateContext& c) { return Opened(c, plan.opening); }, "Wave")
      .OnExit([](StateContext& c) { c.blackboard.Set(kBaseHP, static_cast<float>(Node(c).HomeHPEnemy())); })
      .State("Wave")
      .OnEnter(wave)
      .On(kSent, "Wait")
      .State("Guard")
      .OnEnter([plan](StateContext& c) { Guard(c, plan.guardTier, plan.secondsPerMeat); })
      .On(kSent, "Wait")
      .State("Rally")
      .OnEnter([plan](StateContext& c) {
        c.blackboard.Set(kRallied, true);
        SendTier(c, 3, plan.secondsPerMeat);
      })
      .On(kSent, "Wait")
      .State("Wait")
      .When(CooledDown, "Wave")
      .When([plan](StateContext& c) { return Threatened(c, plan.guardGap); }, "Guard")
      .When(rally, "Rally")
      .Build();
}

engine::GameObject* BuildNode(engine::GameObject* parent, const std::string& name,
                              std::shared_ptr<const engine::StateGraph> graph) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  object->AddComponent<BotNode>();
  // After the node: the graph's first state runs as the owner is enabled.
  object->AddComponent<engine::StateGraphOwner>(std::move(graph));
  return object;
}

std::unique_ptr<const engine::Prefab> Template(int level, const std::shared_ptr<const engine::StateGraph>& graph) {
  const std::string name = "BotNode" + std::to_string(level);
  return std::make_unique<const engine::Prefab>(
      name, [name, graph](engine::GameObject* parent) { return BuildNode(parent, name, graph); });
}

}  // namespace

std::vector<const engine::Prefab*> BotTemplates() {
  // Built once and owned here to the end of the process.
  static const auto owned = [] {
    const MixedPlan hard{"BotMixed", 4.0, 0.95 * kPlayerSecondsPerMeat, 2, 6, 1, 8.0, false};
    const MixedPlan harder{"BotMixedRally", 3.5, 0.9 * kPlayerSecondsPerMeat, 3, 8, 2, 7.0, true};
    const MixedPlan hardest{"BotMixedSwarm", 3.0, 0.85 * kPlayerSecondsPerMeat, 3, 10, 3, 6.0, true};
    std::vector<std::unique_ptr<const engine::Prefab>> list;
    list.push_back(Template(1, SteadyGraph()));
    list.push_back(Template(2, AnswerGraph()));
    list.push_back(Template(3, MixedGraph(hard)));
    list.push_back(Template(4, MixedGraph(harder)));
    list.push_back(Template(5, MixedGraph(hardest)));
    return list;
  }();
  std::vector<const engine::Prefab*> templates;
  templates.reserve(owned.size());
  for (const auto& prefab : owned) templates.push_back(prefab.get());
  return templates;
}

}  // namespace game
