// A long run of battles on the real scenes leaves nothing behind: what lives after the second
// battle (objects, routines, waits, tweens, listeners, stored records) is all that lives after
// many more.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "engine/app/application.h"
#include "engine/async/routine.h"
#include "engine/core/world.h"
#include "engine/loop/main_loop.h"
#include "engine/loop/scheduler.h"
#include "engine/tween/tween.h"
#include "game/common/event_manager.h"
#include "game/model/army.h"
#include "game/model/home.h"
#include "game/model/meat.h"
#include "game/model/player.h"
#include "game/sim/battle_simulator.h"
#include "game/viewmodel/army_vm.h"
#include "game/viewmodel/home_vm.h"
#include "game/viewmodel/meat_vm.h"
#include "game/viewmodel/player_vm.h"
#include "platform/analytics/simulated_analytics_service.h"
#include "sdk/analytics/zunbo_fire_base_init.h"
#include "sdk/modules/save/data_save.h"

namespace game {
namespace {

using Counts = std::map<std::string, std::size_t>;

template <class B>
std::size_t Bindings(const B& bindable) {
  return bindable.TextCount() + bindable.ActionCount();
}

/// What lives in the process between two battles, by kind.
Counts LiveCounts() {
  const engine::World& world = engine::World::Get();
  std::size_t eventListeners = 0;
  for (EventID id : {EventID::OnStartGame, EventID::OnStopGame, EventID::OnEndGame, EventID::InternetConnected,
                     EventID::InternetDisconnected})
    eventListeners += EventManager::Count(id);
  const auto player = PlayerVM::Instance().Player();
  const auto meat = MeatVM::Instance().Meat();
  const auto analytics = std::dynamic_pointer_cast<platform::SimulatedAnalyticsService>(
      zunbo::ZunboFireBaseInit::Service());
  return {
      {"objects", world.Objects().size()},
      {"components", world.ComponentCount()},
      {"routines", engine::RoutineRunner::Count()},
      {"waits", engine::Scheduler::Count()},
      {"tweens", engine::TweenManager::Count()},
      {"event listeners", eventListeners},
      {"application listeners",
       engine::Application::focusChanged().Size() + engine::Application::pauseChanged().Size() +
           engine::Application::quitting().Size() + engine::Application::deepLinkActivated().Size()},
      {"unit models", ArmyVM::Instance().GetModels().size()},
      {"unit listeners", ArmyVM::Instance().ActionCount()},
      {"base models", HomeVM::Instance().GetModels().size()},
      {"player bindings", Bindings(player->Coin()) + Bindings(player->Gem()) + Bindings(player->Exp()) +
                              Bindings(player->Age()) + Bindings(player->levelMapCurrent()) +
                              Bindings(player->FoodUpgrade()) + Bindings(player->HpBaseUpgrade()) +
                              Bindings(player->Research())},
      {"meat bindings", Bindings(meat->amount()) + Bindings(meat->progress())},
      {"saved entries", zunbo::DataSave::datas().size()},
      {"analytics events", analytics ? analytics->Events().size() : 0},
  };
}

TEST(BattleSimulator, ALongRunOfBattlesLeavesNoMoreLivingAfterTheLastThanAfterTheSecond) {
  // Ranged units too (the second kind): their shots overlap and outlive the units that fire them.
  // The stages go round from the last, which the player loses, so by the second battle the save
  // holds the records of a defeat and of a win.
  SimOptions options;
  options.policy = SimPolicy::Greedy;
  options.units = 2;
  BattleSimulator sim(options);
  ASSERT_TRUE(sim.Boot());
  constexpr int kBattles = 20;
  constexpr int kStages = 5;
  Counts second;
  for (int battle = 1; battle <= kBattles; ++battle) {
    PlayerVM::Instance().Player()->SetLevelCurMap((battle + kStages - 2) % kStages);
    engine::MainLoop::Tick();
    auto played = sim.PlayBattle();
    ASSERT_TRUE(played) << "battle " << battle << ": " << played.error();
    if (battle <= 2) {
      EXPECT_EQ(played.value().win, battle == 2) << "battle " << battle;
    }
    if (battle == 2) second = LiveCounts();
  }
  EXPECT_EQ(LiveCounts(), second);
}

}  // namespace
}  // namespace game
