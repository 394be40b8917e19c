#pragma once
// The enemy bot without a battlefield: fresh buses, game data and tables, a record of every unit
// that joins or leaves ArmyVM with the game time it happened, and helpers that make bot nodes and
// live units directly.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/core/game_object.h"
#include "engine/fsm/state_graph_owner.h"
#include "engine/io/resources.h"
#include "engine/loop/time.h"
#include "game/common/event_manager.h"
#include "game/common/request_manager.h"
#include "game/gameplay/bot/bot_node.h"
#include "game/masterdata/army_data.h"
#include "game/masterdata/stage_data.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/model/meat.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/home_vm.h"
#include "game/viewmodel/meat_vm.h"
#include "support/engine_fixture.h"
#include "support/game_data_fixture.h"

namespace support {

/// Forgets the buses, the battle's view models and the tables used by the bot.
inline void ResetBotWorld() {
  ResetGameDataForTests();
  game::EventManager::Reset();
  game::RequestManager::Reset();
  game::ArmyVM::Instance().Clear();
  game::HomeVM::Instance().Clear();
  game::MeatVM::Instance().Clear();
  game::ArmyData::ResetInstance();
  game::StageData::ResetInstance();
}

class BotTest : public support::EngineTest {
 protected:
  /// One change of ArmyVM.
  struct Change {
    std::shared_ptr<game::Army> army;
    game::BindingStatus status;
    double at;  ///< game time
  };

  BotTest() {
    ResetBotWorld();
    game::ArmyVM::Instance().OnBind(Recorder());
  }
  ~BotTest() override {
    game::ArmyVM::Instance().Unbind(Recorder());
    ResetBotWorld();
  }

  /// Units that joined ArmyVM, in order.
  [[nodiscard]] std::vector<Change> Spawned() const {
    std::vector<Change> out;
    for (const Change& c : changes) {
      if (c.status == game::BindingStatus::Add) out.push_back(c);
    }
    return out;
  }
  /// Type ids of the units that joined ArmyVM, in order.
  [[nodiscard]] std::vector<int> SpawnedIds() const {
    std::vector<int> ids;
    for (const Change& c : Spawned()) ids.push_back(c.army->armyID);
    return ids;
  }

  /// A bot node as `BotManager` configures one, on an object of its own, without a state graph.
  game::BotNode* MakeNode(std::vector<int> armyID, int age, int count = 10, float percentMap = 1.0f) {
    engine::GameObject* object = engine::GameObject::Create("BotNode");
    auto* node = object->AddComponent<game::BotNode>();
    node->armyID = std::move(armyID);
    node->age = age;
    node->count = count;
    node->percentMap = percentMap;
    return node;
  }

  /// A live unit of the type for the team, added to ArmyVM.
  std::shared_ptr<game::Army> AddUnit(int armyID, game::Team team) {
    auto army = std::make_shared<game::Army>(*game::ArmyData::Instance()->GetInfoByID(armyID), team);
    game::ArmyVM::Instance().AddModel(army);
    return army;
  }

  /// Kills every live unit of the team through the damage path's removal.
  void KillAll(game::Team team) {
    const auto models = game::ArmyVM::Instance().GetModels();
    for (const auto& army : models) {
      if (army->team == team) game::ArmyVM::Instance().RemoveModel(army);
    }
  }

  /// The shipped unit table with one row's meat price changed.
  static void UseMeatPrice(int armyID, int price) {
    engine::Json json = *engine::Resources::LoadJson(game::ArmyData::kResourceName);
    for (auto& row : json["_armyInfos"]) {
      if (row["armyID"] == armyID) row["MeatRequair"] = price;
    }
    ASSERT_TRUE(game::ArmyData::LoadFrom(json));
  }

  /// A stage table of `count` stages, each a copy of `row` with its Stage number.
  static void UseStages(int count, const engine::Json& row) {
    engine::Json json{{"data", engine::Json::array()}};
    for (int i = 0; i < count; ++i) {
      engine::Json copy = row;
      copy["Stage"] = i + 1;
      json["data"].push_back(copy);
    }
    ASSERT_TRUE(game::StageData::LoadFrom(json));
  }

  std::vector<Change> changes;

 private:
  game::ArmyVM::Action Recorder() {
    return {this, "BotTest.record", [this](std::shared_ptr<game::Army> army, game::BindingStatus status) {
              changes.push_back({std::move(army), status, engine::Time::GameTime()});
            }};
  }
};

}  // namespace support
