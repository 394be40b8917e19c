#include "game/gameplay/bot/bot_templates.h"

#include <memory>
#include <string>

#include "engine/fsm/state_graph_builder.h"
#include "engine/fsm/state_graph_owner.h"
#include "engine/game_object.h"
#include "engine/prefab.h"
#include "game/gameplay/bot/bot_node.h"

// The five enemy behaviours. Every graph starts in "Begin", which waits for the opening delay:
// the graph starts while the node is being made, before `BotManager` has configured it. Every
// graph keeps to the stage's nominal `count`: once the node has sent that many units it only
// sends at the slow pace, so each stage can be finished. Waits use the time spent in the current
// state, so they follow the game speed.
namespace game {
namespace {

using engine::StateContext;
using engine::StateGraphBuilder;

constexpr const char* kCooldown = "cooldown";
constexpr const char* kGuardAt = "guardAt";
constexpr const char* kRallied = "rallied";
constexpr const char* kSent = "Sent";
/// A player unit nearer to the enemy base than this makes the bot defend.
constexpr float kGuardDistance = 6.0f;
/// Slow pace after the nominal count, as a multiple of the normal interval.
constexpr double kSlowFactor = 2.5;

BotNode& Node(StateContext& c) { return *c.Get<BotNode>(); }

bool Configured(StateContext& c) { return !Node(c).armyID.empty(); }

/// The interval between sends: `normal`, or the slow pace once the nominal count is out.
double Pace(BotNode& node, double normal) {
  return node.countSpanEnemy >= node.count ? normal * kSlowFactor : normal;
}

void Cooldown(StateContext& c, double seconds) { c.blackboard.Set(kCooldown, static_cast<float>(seconds)); }
bool CooledDown(StateContext& c) { return c.elapsed >= c.blackboard.Get<float>(kCooldown, 0.0f); }

/// The enemy has nothing on the field while a player unit closes on its base, and it has not
/// defended within `gap` seconds (twice that at the slow pace).
bool Threatened(StateContext& c, double gap) {
  BotNode& node = Node(c);
  const double wait = node.countSpanEnemy >= node.count ? gap * 2 : gap;
  const float last = c.blackboard.Get<float>(kGuardAt, -1000.0f);
  return node.CountEnemy() == 0 && node.time - last >= wait && node.CheckDistance() < kGuardDistance;
}

/// Spawns one unit of `tier` (1 to 3), the tier made up from tier-1 units when the stage lacks it.
void SendTier(BotNode& node, int tier) {
  if (tier >= 3) {
    node.SpawEnemy3(1).Forget();
  } else if (tier == 2) {
    node.SpawEnemy2(1).Forget();
  } else {
    node.SpawEnemy1(1).Forget();
  }
}

void Guard(StateContext& c, int tier) {
  BotNode& node = Node(c);
  c.blackboard.Set(kGuardAt, node.time);
  SendTier(node, tier);
  Cooldown(c, 1.0);
  c.graph.SendEvent(kSent);
}

// Level 1: one tier-1 unit at a steady pace, whatever the player does.
std::shared_ptr<const engine::StateGraph> SteadyGraph() {
  constexpr double kOpening = 3.0;
  constexpr double kInterval = 7.0;
  return StateGraphBuilder("BotSteady")
      .State("Begin")
      .When([](StateContext& c) { return Configured(c) && c.elapsed >= kOpening; }, "Send")
      .State("Send")
      .OnEnter([](StateContext& c) {
        BotNode& node = Node(c);
        node.SpawEnemy1(1).Forget();
        Cooldown(c, Pace(node, kInterval));
        c.graph.SendEvent(kSent);
      })
      .On(kSent, "Wait")
      .State("Wait")
      .When(CooledDown, "Send")
      .Build();
}

// Level 2: answers the player's economy. A player holding little meat and few units meets single
// tier-1 units; a strong one meets them faster, and a hoarding one meets tier-2 units. Defends
// its base when player units come close and nothing stands in their way.
std::shared_ptr<const engine::StateGraph> AnswerGraph() {
  constexpr double kOpening = 3.0;
  constexpr double kGuardGap = 8.0;
  return StateGraphBuilder("BotAnswer")
      .State("Begin")
      .When([](StateContext& c) { return Configured(c) && c.elapsed >= kOpening; }, "Assess")
      .State("Assess")
      .OnEnter([](StateContext& c) {
        const int status = Node(c).GetStatusMeat();
        c.graph.SendEvent(status >= 3 ? "High" : status == 2 ? "Even" : "Low");
      })
      .On("Low", "Light")
      .On("Even", "Medium")
      .On("High", "Heavy")
      .State("Light")
      .OnEnter([](StateContext& c) {
        Node(c).SpawEnemy1(1).Forget();
        Cooldown(c, Pace(Node(c), 8.0));
        c.graph.SendEvent(kSent);
      })
      .On(kSent, "Wait")
      .State("Medium")
      .OnEnter([](StateContext& c) {
        Node(c).SpawEnemy1(1).Forget();
        Cooldown(c, Pace(Node(c), 6.0));
        c.graph.SendEvent(kSent);
      })
      .On(kSent, "Wait")
      .State("Heavy")
      .OnEnter([](StateContext& c) {
        Node(c).SpawEnemy2(1).Forget();
        Cooldown(c, Pace(Node(c), 8.0));
        c.graph.SendEvent(kSent);
      })
      .On(kSent, "Wait")
      .State("Guard")
      .OnEnter([](StateContext& c) { Guard(c, 1); })
      .On(kSent, "Wait")
      .State("Wait")
      .When(CooledDown, "Assess")
      .When([](StateContext& c) { return Threatened(c, kGuardGap); }, "Guard")
      .Build();
}

/// Tuning of the mixing bots (levels 3 to 5).
struct MixedPlan {
  const char* name;
  double opening;   ///< seconds before the first wave
  double interval;  ///< seconds between waves at the normal pace
  int points;       ///< tier points of a wave against a weak player; one more per economic step above 1
  int cap;          ///< most live enemy tier points a wave tops up to
  int guardTier;    ///< tier sent to defend the base
  double guardGap;  ///< seconds between two defences
  bool rally;       ///< sends one tier-3 unit the first time its base falls below half HP
};

// Levels 3 to 5: waves of random tiers worth a few points, more against a stronger player economy,
// never taking the enemy's live tier points above the cap.
std::shared_ptr<const engine::StateGraph> MixedGraph(const MixedPlan& plan) {
  auto wave = [plan](StateContext& c) {
    BotNode& node = Node(c);
    const int status = node.GetStatusMeat();
    const int points = plan.points + (status > 1 ? status - 1 : 0);
    node.RandomSpawn(points, plan.cap).Forget();
    Cooldown(c, Pace(node, plan.interval));
    c.graph.SendEvent(kSent);
  };
  auto rally = [plan](StateContext& c) {
    BotNode& node = Node(c);
    if (!plan.rally || c.blackboard.Get<bool>(kRallied, false)) return false;
    const float full = c.blackboard.Get<float>("baseHP", 0.0f);
    return full > 0 && static_cast<float>(node.HomeHPEnemy()) < full / 2;
  };
  return StateGraphBuilder(plan.name)
      .State("Begin")
      .When([plan](StateContext& c) { return Configured(c) && c.elapsed >= plan.opening; }, "Wave")
      .OnExit([](StateContext& c) { c.blackboard.Set("baseHP", static_cast<float>(Node(c).HomeHPEnemy())); })
      .State("Wave")
      .OnEnter(wave)
      .On(kSent, "Wait")
      .State("Guard")
      .OnEnter([plan](StateContext& c) { Guard(c, plan.guardTier); })
      .On(kSent, "Wait")
      .State("Rally")
      .OnEnter([](StateContext& c) {
        c.blackboard.Set(kRallied, true);
        Node(c).SpawEnemy3(1).Forget();
        Cooldown(c, 2.0);
        c.graph.SendEvent(kSent);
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

const engine::Prefab& Template(int level, std::shared_ptr<const engine::StateGraph> graph) {
  const std::string name = "BotNode" + std::to_string(level);
  auto* prefab = new engine::Prefab(name, [name, graph](engine::GameObject* parent) {
    return BuildNode(parent, name, graph);
  });
  return *prefab;  // templates live to the end of the process
}

}  // namespace

std::vector<const engine::Prefab*> BotTemplates() {
  static const std::vector<const engine::Prefab*> templates = [] {
    const MixedPlan hard{"BotMixed", 4.0, 8.0, 2, 6, 1, 8.0, false};
    const MixedPlan harder{"BotMixedRally", 3.5, 7.0, 3, 8, 2, 7.0, true};
    const MixedPlan hardest{"BotMixedSwarm", 3.0, 6.0, 3, 10, 3, 6.0, true};
    return std::vector<const engine::Prefab*>{&Template(1, SteadyGraph()), &Template(2, AnswerGraph()),
                                              &Template(3, MixedGraph(hard)), &Template(4, MixedGraph(harder)),
                                              &Template(5, MixedGraph(hardest))};
  }();
  return templates;
}

}  // namespace game
